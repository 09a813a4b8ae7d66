/*
 * Snaps the bag's strip to pages, where one page is a shift by one cell. Init fits the spacing to
 * the view and spreads the page positions from 0 to 1, page changes choose a target among them,
 * and the frame update eases towards it unless a drag or a move from outside is under way.
 */
#include "collection/view/bag/decorate_scroll.h"

#include "engine/base/time.h"
#include "engine/scene/registry.h"

namespace Quillo::UI {

REGISTER_COMPONENT(UIDecorateScroll);

void UIDecorateScroll::Init() {
  CheckSize();
  // Ten children with four in view have a perPageCount of 3, which gives 7 pages.
  totalPage = scrollRect->Content->ChildCount() - perPageCount;
  CalcEachPageNUPos();
  scrollRect->Horizontal = true;
  scrollRect->Vertical = false;
  _curPage = 0;
  targetNUPos = 0;
  if (ChangePageCallBack) ChangePageCallBack(_curPage);
}

void UIDecorateScroll::SetCurPage(int page) {
  if (page < 0 || page >= std::ssize(eachPageNUPos)) return;
  _curPage = page;
  targetNUPos = eachPageNUPos[page];
  coe = 0;
}

void UIDecorateScroll::FindNearlyPage(float pos) {
  if (eachPageNUPos.empty()) return;
  int nearest = 0;
  for (int page = 1; page < std::ssize(eachPageNUPos); ++page) {
    // On a tie the later page wins.
    if (std::abs(eachPageNUPos[page] - pos) <= std::abs(eachPageNUPos[nearest] - pos)) nearest = page;
  }
  SetCurPage(nearest);
  if (ChangePageCallBack) ChangePageCallBack(_curPage);
}

void UIDecorateScroll::OnCreate() {
  scrollRect = GetComponent<ScrollArea>();
  layout = scrollRect->Content->GetComponent<GridLayout>();
  // The template's values are kept because CheckSize overwrites the layout, and a repeated Init
  // must not build on its own results.
  minSpacing = layout->Spacing.x;
  min_padding_ = layout->Padding.Sum().x;
}

void UIDecorateScroll::OnUpdate() {
  if (isDrag || isMove || !scrollRect->IsEnabled()) return;
  // With no duration the factor reaches 1 in a single frame.
  coe += duration > 0 ? Time::Delta() / duration : 1;
  scrollRect->SetHorizontalPosition(Lerp(scrollRect->NormalizedPosition().x, targetNUPos, coe));
}

void UIDecorateScroll::OnBeginDrag(const PointerEvent& event) {
  isDrag = true;
  beginMousePos = event.position;
}

void UIDecorateScroll::OnEndDrag(const PointerEvent& event) {
  isDrag = false;
  coe = 0;
  const float distance = event.position.x - beginMousePos.x;
  // A long swipe to the right goes to the first page, one to the left to the last. A swipe too
  // short for either branch keeps the old target, and the strip glides back.
  if (sliderMultPage && std::abs(distance) >= sliderMultPageDis) {
    SetCurPage(distance > 0 ? 0 : totalPage - 1);
  } else if (std::abs(distance) >= sliderOnePageDis) {
    FindNearlyPage(scrollRect->NormalizedPosition().x);
  }
}

void UIDecorateScroll::CheckSize() {
  ViewportSize = Object()->Size();
  const float cell = layout->CellSize.x;
  const float after_first = ViewportSize.x - cell - min_padding_;
  // A view of 800, cells of 200, spacing 10 and padding 20 leave 580 after the first cell; 580 /
  // 210 rounds up to 3 in view. Each then gets 800 / 3, so the spacing is about 66.7 and the
  // margin 33.
  const int in_view = std::max(1, static_cast<int>(std::ceil(after_first / (cell + minSpacing))));
  perPageCount = in_view - 1;

  const float spacing = std::max(0.f, ViewportSize.x / static_cast<float>(in_view) - cell);
  const float margin = std::trunc(spacing / 2);
  layout->Padding = {margin, margin, 0, 0};
  layout->Spacing.x = spacing;
  Layout::Rebuild(scrollRect->Content);
}

void UIDecorateScroll::CalcEachPageNUPos() {
  eachPageNUPos.clear();
  // Five pages lie at 0, 0.25, 0.5, 0.75 and 1. When all cells fit with room to spare the list
  // stays empty, and page changes do nothing.
  for (int page = 0; page < totalPage; ++page) eachPageNUPos.push_back(InverseLerp(0, totalPage - 1, page));
}

}  // namespace Quillo::UI
