/*
 * Makes a few cells act as an endless list by shifting the content and then handing the cells
 * other items. Init stores the items, makes the cells and measures the step that all later layout
 * relies on. Drags and Turn both go through SetCurPage, which refills the cells around the new
 * middle item, and both end in Settle, which glides the content back to zero. isDrag and
 * isTweening keep a drag, a turn and a glide from overlapping.
 */
#include "ui/widgets/carousel.h"

#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"

REGISTER_COMPONENT(InfiniteLoopScrollItem);
REGISTER_COMPONENT(InfiniteLoopAutoAdsorbScrollView);

void InfiniteLoopAutoAdsorbScrollView::Init(std::vector<InfiniteLoopScrollItemData> data) {
  if (CellList.empty()) return Log::Error("[InfiniteLoopAutoAdsorbScrollView]CellList is null!");
  ItemData = std::move(data);
  totalPage = static_cast<int>(ItemData.size());
  // Must come before the sizes below, which need CellInstantiateCount.
  CreateCells();

  const int axis = Axis();
  const float step = CellList.front()->RectTransform()->Size()[axis] + Spacing[axis];
  ScrollDistance = step / 2;
  Vec2 size = content->SizeDelta();
  size[axis] = step * CellInstantiateCount + Padding.Sum()[axis] - Spacing[axis];
  content->SetSizeDelta(size);
  content->SetAnchoredPosition(Vec2(0));
  SetCurPage(0);
}

void InfiniteLoopAutoAdsorbScrollView::SetCurPage(int page) {
  // Wrap divides by totalPage, so an empty list has to stop here.
  if (totalPage == 0) return;
  _curPage = Wrap(page);
  // The callback runs before the cells are refilled.
  if (ChangePageCallBack) ChangePageCallBack(_curPage);
  LayOutCells();
}

void InfiniteLoopAutoAdsorbScrollView::OnBeginDrag(const PointerEvent& event) {
  // A drag begun during the glide is refused as a whole, since OnDrag and OnEndDrag go by isDrag.
  if (isTweening || totalPage == 0) return;
  isDrag = true;
  beginPos = Canvas::ScreenToLocal(content->Parent(), event.position);
}

void InfiniteLoopAutoAdsorbScrollView::OnDrag(const PointerEvent& event) {
  if (!isDrag) return;
  const int axis = Axis();
  endPos = Canvas::ScreenToLocal(content->Parent(), event.position);
  Vec2 offset = content->AnchoredPosition();
  offset[axis] += endPos[axis] - std::exchange(beginPos, endPos)[axis];
  if (ScrollDistance > 0 && std::abs(offset[axis]) > ScrollDistance) {
    // Moving the content back by whole cells keeps every item where it is on the screen.
    const int cells = static_cast<int>(std::round(offset[axis] / Step()));
    // With a step of 200, an offset of 130 rounds to one cell: the offset becomes -70 and the page
    // goes back by one.
    offset[axis] -= cells * Step();
    SetCurPage(_curPage - cells);
  }
  content->SetAnchoredPosition(offset);
}

void InfiniteLoopAutoAdsorbScrollView::Turn(int steps) {
  if (isDrag || isTweening || totalPage == 0 || steps == 0) return;
  SetCurPage(_curPage + steps);
  // The items start where they stood, and glide into their new places.
  Vec2 offset = content->AnchoredPosition();
  offset[Axis()] += steps * Step();
  content->SetAnchoredPosition(offset);
  Settle();
}

void InfiniteLoopAutoAdsorbScrollView::OnEndDrag(const PointerEvent&) {
  if (!std::exchange(isDrag, false)) return;
  Settle();
}

void InfiniteLoopAutoAdsorbScrollView::Settle() {
  isTweening = true;
  Tweens::AnchoredMove(content, Vec2(0), duration).SetEase(moveCurve).OnComplete([this] {
    isTweening = false;
  });
}

void InfiniteLoopAutoAdsorbScrollView::CreateCells() {
  const InfiniteLoopScrollItem* first = CellList.front();
  const float cell_size = std::max(first->RectTransform()->Size()[Axis()], 1.f);
  // A window of 500 and cells of 200 give 3 + 2 = 5 cells, with the middle one at index 2.
  CellInstantiateCount = static_cast<int>(std::ceil(ViewWindow->Size()[Axis()] / cell_size)) + 2;
  while (std::ssize(CellList) < CellInstantiateCount)
    CellList.push_back(Instantiate(first, first->Object()->Parent()));
  ShowingIndex.assign(CellInstantiateCount, 0);
  MiddleShowingIndex = (CellInstantiateCount - 1) / 2;
}

void InfiniteLoopAutoAdsorbScrollView::LayOutCells() {
  for (int i = 0; i < CellInstantiateCount; ++i) {
    const int from_middle = i - MiddleShowingIndex;
    // With 5 items and page 0, the cell two before the middle shows item 3. When there are fewer
    // items than cells, items repeat.
    ShowingIndex[i] = Wrap(_curPage + from_middle);
    CellList[i]->Init(ItemData[ShowingIndex[i]]);
    Vec2 position = CellList[i]->RectTransform()->AnchoredPosition();
    position[Axis()] = Step() * from_middle + (Axis() == 0 ? Padding.Left : -Padding.Top);
    CellList[i]->RectTransform()->SetAnchoredPosition(position);
  }
}
