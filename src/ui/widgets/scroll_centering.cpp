/*
 * Scrolls a vertical list so that one page rests in the centre, and enlarges that page.
 * InitPageArray gives the pages their scroll positions, which the nearest-page search and the
 * glide both use. targetPagePosition holds a value only while there is somewhere to glide to:
 * choosing a page sets it, and a new drag or the arrival clears it.
 */
#include "ui/widgets/scroll_centering.h"

#include "engine/anim/tween.h"
#include "engine/base/time.h"
#include "engine/scene/registry.h"

REGISTER_COMPONENT(UIScrollCentering);

void UIScrollCentering::InitPageArray() {
  pageCount = std::max(uUIGrid->ChildCount() - inactiveChild, 0);
  pageArray.clear();
  gridElement.clear();
  for (int page = 0; page < pageCount; ++page) {
    // Position 1 is the top, so three pages get 1, 0.5 and 0. The max keeps a single page from
    // dividing by zero.
    pageArray.push_back(1 - static_cast<float>(page) / std::max(pageCount - 1, 1));
    gridElement.push_back(rectContent->Child(inactiveChild + page));
  }
}

void UIScrollCentering::SetCurrentPosition(int index, bool withMove) {
  if (pageCount == 0) return;
  // Sets targetPagePosition, which the jump below reads.
  SetCurrentPageIndex(index);
  isDrag = false;
  if (!withMove) scrollRect->SetVerticalPosition(*targetPagePosition);
  SetGridScale(currentPage);
}

int UIScrollCentering::CalculateCurrentPageIndex() const {
  const float position = scrollRect->NormalizedPosition().y;
  const auto nearest =
      std::ranges::min_element(pageArray, {}, [=](float page) { return std::abs(page - position); });
  // With no pages this is 0.
  return static_cast<int>(nearest - pageArray.begin());
}

void UIScrollCentering::SetGridScale(int index) {
  constexpr float kSeconds = 0.3f;
  // Remembered so that OnUpdate starts the scale tweens only when the nearest page changes, not in
  // every frame.
  _lastPage = index;
  for (int page = 0; page < pageCount; ++page) {
    if (gridElement[page])
      Tweens::Scale(gridElement[page], page == index ? centeringScale : Vec3(1), kSeconds);
  }
}

void UIScrollCentering::SetCurrentPageIndex(int index) {
  if (pageCount == 0) return;
  currentPage = std::clamp(index, 0, pageCount - 1);
  targetPagePosition = pageArray[currentPage];
}

void UIScrollCentering::OnCreate() {
  scrollRect = GetComponent<ScrollArea>();
  rectContent = Object()->Child(0);
}

void UIScrollCentering::OnStart() {
  InitPageArray();
  paramIndex = initialPage;
  SetCurrentPosition(initialPage, false);
}

void UIScrollCentering::OnUpdate() {
  if (targetPagePosition && !isDrag) Glide();
  paramIndex = CalculateCurrentPageIndex();
  // During a glide currentPage stays at the destination; otherwise it follows the scrolling.
  if (!targetPagePosition) currentPage = paramIndex;
  if (paramIndex != _lastPage) SetGridScale(paramIndex);
}

void UIScrollCentering::OnBeginDrag(const PointerEvent&) {
  isDrag = true;
  targetPagePosition.reset();
}

void UIScrollCentering::OnEndDrag(const PointerEvent&) {
  isDrag = false;
  SetCurrentPageIndex(CalculateCurrentPageIndex());
}

void UIScrollCentering::Glide() {
  constexpr float kNearEnough = 1e-4f;
  // Covers a share of the remaining way: a speed of 10 and a frame of 0.02 seconds cover 20% of
  // it.
  const float position =
      Lerp(scrollRect->NormalizedPosition().y, *targetPagePosition, scrollSpeed * Time::Delta());
  scrollRect->SetVerticalPosition(position);
  // Such steps only draw nearer, so a small distance has to count as arrival.
  if (std::abs(position - *targetPagePosition) < kNearEnough) targetPagePosition.reset();
}
