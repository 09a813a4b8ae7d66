/*
 * Snaps a horizontal scroll area to pages and marks the current page with dots. Init gives each
 * page a normalized position from 0 to 1. The end of a drag chooses a page and restarts the glide,
 * and OnUpdate then moves the area toward targetNUPos whenever no drag is on. The dots know
 * nothing of the scroll view: their owner passes them a count and an index.
 */
#include "ui/widgets/page_view.h"

#include "engine/base/time.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"

REGISTER_COMPONENT(AutoAdsorbScrollView);
REGISTER_COMPONENT(UICarouselIndicator);
REGISTER_COMPONENT(UICarouselIndicatorGroup);

void AutoAdsorbScrollView::Init() {
  totalPage = content->ChildCount();
  const int steps = std::max(totalPage - 1, 0);
  const float width =
      (layout->CellSize.x + layout->Spacing.x) * steps + layout->Padding.Sum().x - layout->Spacing.x;
  content->SetSizeDelta({width, content->SizeDelta().y});

  eachPageNUPos.assign(totalPage, 0);
  // Five pages get 0, 0.25, 0.5, 0.75 and 1. A single page never enters the loop, so nothing is
  // divided by zero.
  for (int page = 1; page < totalPage; ++page) eachPageNUPos[page] = static_cast<float>(page) / steps;

  scrollRect->Horizontal = true;
  scrollRect->Vertical = false;
  layout->Padding.Right = layout->Padding.Left;
  layout->ChildAlignment = Alignment::Center;
  layout->Rows = 1;
}

void AutoAdsorbScrollView::SetCurPage(int page) {
  // With no pages the upper bound is -1, and the outer max still yields 0.
  _curPage = std::max(0, std::min(page, totalPage - 1));
  if (ChangePageCallBack) ChangePageCallBack(_curPage);
  targetNUPos = PositionOf(_curPage);
}

void AutoAdsorbScrollView::OnCreate() {
  scrollRect = GetComponent<ScrollArea>();
  content = scrollRect->Content;
  layout = content->GetComponent<GridLayout>();
  // Init uses content and layout, so both must be found first.
  Init();
}

void AutoAdsorbScrollView::OnUpdate() {
  if (isDrag) return;
  // The lerp starts from the present position, so the glide slows toward its end. With a duration
  // of 0.5 and frames of 0.1 seconds, 80%, 48% and then 19% of the way remain. A zero duration
  // jumps.
  coe = duration > 0 ? coe + Time::Delta() / duration : 1;
  scrollRect->SetHorizontalPosition(Lerp(scrollRect->NormalizedPosition().x, targetNUPos, coe));
}

void AutoAdsorbScrollView::OnBeginDrag(const PointerEvent& event) {
  isDrag = true;
  beginMousePos = event.position;
}

void AutoAdsorbScrollView::OnEndDrag(const PointerEvent& event) {
  isDrag = false;
  coe = 0;
  endMousePos = event.position;
  const Vec2 drag = endMousePos - beginMousePos;
  Log::Info("滑动距离为：({:.1f}, {:.1f})", drag.x, drag.y);
  // Tested first, because a long drag would usually pass the one-page test too.
  if (sliderMultPage && std::abs(drag.x) >= sliderMultPageDis) {
    SetCurPage(drag.x > 0 ? 0 : totalPage - 1);
  } else if (std::abs(drag.x) >= sliderOnePageDis) {
    PickNearestPage();
  }
  targetNUPos = PositionOf(_curPage);
}

void AutoAdsorbScrollView::PickNearestPage() {
  const float position = scrollRect->NormalizedPosition().x;
  float best = INFINITY;
  for (int page = 0; page < totalPage; ++page) {
    const float distance = std::abs(PositionOf(page) - position);
    // At equal distances the later page wins.
    if (distance > best) continue;
    best = distance;
    SetCurPage(page);
  }
}

float AutoAdsorbScrollView::PositionOf(int page) const {
  return eachPageNUPos.empty() ? 0 : eachPageNUPos[std::min(page, totalPage - 1)];
}

void UICarouselIndicatorGroup::InitDots(int count, int current) {
  if (carouselIndicatorList.empty()) return;
  const UICarouselIndicator* first = carouselIndicatorList.front();
  while (std::ssize(carouselIndicatorList) < count) {
    carouselIndicatorList.push_back(Instantiate(first, first->Object()->Parent()));
  }
  // Surplus dots are hidden, not destroyed, so a later and larger count can use them again.
  for (int i = 0; UICarouselIndicator * dot : carouselIndicatorList) dot->Object()->SetActive(i++ < count);
  SetDotsIndex(current);
}

void UICarouselIndicatorGroup::SetDotsIndex(int current) {
  index = current;
  for (int i = 0; UICarouselIndicator * dot : carouselIndicatorList) {
    const bool is_current = i++ == current;
    dot->Check->SetActive(is_current);
    dot->Background->SetActive(!is_current);
  }
}
