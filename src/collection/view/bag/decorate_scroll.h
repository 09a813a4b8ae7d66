#pragma once

#include <functional>
#include <vector>

#include "engine/ui/layout.h"
#include "engine/ui/scroll_area.h"
#include "foundation/prelude.h"

namespace Quillo::UI {

/// Spreads the bag's cells evenly over the scroll area on its object, and snaps it to whole cells.
class UIDecorateScroll : public Component, public DragHandler {
 public:
  /// After the cells have changed. Goes back to the first page.
  void Init();
  int curPage() const { return _curPage; }
  /// Glides to it. A page that does not exist is ignored.
  void SetCurPage(int page);
  /// `pos` is a normalized position. Of two pages as near, the later wins.
  void FindNearlyPage(float pos);
  void AddChangePageCallBack(std::function<void(int)> callback) { ChangePageCallBack = std::move(callback); }

  void OnCreate() override;
  void OnUpdate() override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

  /// A drag shorter than the first distance keeps the page. With `sliderMultPage`, one of the second goes to
  /// an end.
  bool sliderMultPage = false;
  float sliderOnePageDis = 0;
  float sliderMultPageDis = 0;
  /// Of the glide, in seconds.
  float duration = 0;
  /// Someone else is moving the content.
  bool isMove = false;
  Vec2 ViewportSize;
  Ref<ScrollArea> scrollRect;
  Ref<GridLayout> layout;

  REFLECT(UIDecorateScroll, (), sliderMultPage, sliderOnePageDis, sliderMultPageDis, duration)

 private:
  void CheckSize();
  void CalcEachPageNUPos();

  int totalPage = 0;
  int perPageCount = 0;
  int _curPage = 0;
  std::vector<float> eachPageNUPos;
  float targetNUPos = 0;
  /// The template's.
  float minSpacing = 0;
  float min_padding_ = 0;
  Vec2 beginMousePos;
  bool isDrag = false;
  /// The glide's progress.
  float coe = 0;
  std::function<void(int)> ChangePageCallBack;
};

}  // namespace Quillo::UI
