#pragma once

#include <optional>
#include <vector>

#include "engine/ui/scroll_area.h"
#include "foundation/prelude.h"

/// Enlarges the page nearest the middle of the vertical scroll area on its object, and glides to whole pages.
class UIScrollCentering : public Component, public DragHandler {
 public:
  void InitPageArray();
  /// Without `withMove` it jumps there.
  void SetCurrentPosition(int index, bool withMove);
  int CalculateCurrentPageIndex() const;
  void SetGridScale(int index);
  void ToPrevious() { SetCurrentPageIndex(currentPage - 1); }
  void ToNext() { SetCurrentPageIndex(currentPage + 1); }
  int GetCurrentPageIndex() const { return currentPage; }
  void SetCurrentPageIndex(int index);
  int GetTotalPages() const { return pageCount; }
  /// For the next start.
  void SetInitialPage(int index) { initialPage = index; }

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

  float scrollSpeed = 8;
  /// Its children are the pages, but for the first `inactiveChild`.
  Ref<SceneObject> uUIGrid;
  int inactiveChild = 0;
  bool NeedPlayScrollSound = false;
  int initialPage = 0;
  Vec3 centeringScale{1.1f};
  /// The page nearest the middle.
  int paramIndex = 0;

  REFLECT(UIScrollCentering, (), scrollSpeed, uUIGrid, inactiveChild, NeedPlayScrollSound, initialPage,
          centeringScale, ToPrevious, ToNext)

 private:
  void Glide();

  Ref<ScrollArea> scrollRect;
  Ref<SceneObject> rectContent;
  std::vector<Ref<SceneObject>> gridElement;
  /// Normalized scroll positions.
  std::vector<float> pageArray;
  /// None once it has arrived.
  std::optional<float> targetPagePosition;
  bool isDrag = false;
  int pageCount = 0;
  int currentPage = 0;
  /// The page that is enlarged.
  int _lastPage = -1;
};
