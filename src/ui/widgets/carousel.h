#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/input/pointer.h"
#include "engine/ui/layout.h"
#include "foundation/prelude.h"

struct InfiniteLoopScrollItemData {
  std::string Content;
};

/// A cell of the carousel. It is given another item whenever the carousel turns.
class InfiniteLoopScrollItem : public Component {
 public:
  virtual void Init(const InfiniteLoopScrollItemData& /*data*/) {}
  SceneObject* RectTransform() const { return Object(); }
};

/// An endless wheel of items, shown by a few recycled cells, that snaps to the one in the middle.
class InfiniteLoopAutoAdsorbScrollView : public Component, public DragHandler {
 public:
  enum class ScrollDirection { Horizontal, Vertical };
  REFLECT_NESTED_ENUM(ScrollDirection, Horizontal, Vertical)

  /// Fills it, and reports item 0.
  void Init(std::vector<InfiniteLoopScrollItemData> data);
  int curPage() const { return _curPage; }
  /// Puts that item in the middle, and reports it.
  void SetCurPage(int page);
  /// Slides that many items on: positive brings in those to the right, or below. Bound to arrow buttons.
  void Turn(int steps);
  /// Replaces the one before.
  void AddChangePageCallBack(std::function<void(int)> callback) { ChangePageCallBack = std::move(callback); }

  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

  ScrollDirection Direction = ScrollDirection::Horizontal;
  Margins Padding;
  Vec2 Spacing;
  /// The template gives the first cell.
  std::vector<Ref<InfiniteLoopScrollItem>> CellList;
  Ref<SceneObject> ViewWindow;
  Ref<SceneObject> content;
  /// Of the snap, in seconds.
  float duration = 0;
  Curve moveCurve;
  /// The item in each cell.
  std::vector<int> ShowingIndex;

  REFLECT(InfiniteLoopAutoAdsorbScrollView, (), Direction, Padding, Spacing, CellList, ViewWindow, content,
          duration, moveCurve, Turn)

 private:
  int Axis() const { return Direction == ScrollDirection::Horizontal ? 0 : 1; }
  /// From one cell to the next: rightwards, or downwards.
  float Step() const { return (Axis() == 0 ? 2 : -2) * ScrollDistance; }
  int Wrap(int item) const { return (item % totalPage + totalPage) % totalPage; }
  void CreateCells();
  void LayOutCells();
  /// Glides the content back to rest.
  void Settle();

  int totalPage = 0;
  int _curPage = 0;
  Vec2 beginPos, endPos;
  bool isDrag = false;
  bool isTweening = false;
  std::function<void(int)> ChangePageCallBack;
  int CellInstantiateCount = 0;
  std::vector<InfiniteLoopScrollItemData> ItemData;
  int MiddleShowingIndex = 0;
  /// Half a cell's step.
  float ScrollDistance = 0;
};
