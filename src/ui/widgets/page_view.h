#pragma once

#include <functional>
#include <vector>

#include "engine/ui/layout.h"
#include "engine/ui/scroll_area.h"
#include "foundation/prelude.h"

/// Snaps the scroll area on its object to whole pages. The content has a grid layout, and a child for each
/// page.
class AutoAdsorbScrollView : public Component, public DragHandler {
 public:
  /// Again after the pages have changed.
  void Init();
  int curPage() const { return _curPage; }
  /// Reports the page, and glides to it.
  void SetCurPage(int page);
  /// Replaces the one before.
  void AddChangePageCallBack(std::function<void(int)> callback) { ChangePageCallBack = std::move(callback); }

  void OnCreate() override;
  void OnUpdate() override;
  void OnDisable() override { isDrag = false; }
  void OnBeginDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

  int totalPage = 0;
  /// Whether a drag of `sliderMultPageDis` pixels jumps to the first or the last page.
  bool sliderMultPage = false;
  /// A drag of fewer pixels keeps the page.
  float sliderOnePageDis = 0;
  float sliderMultPageDis = 0;
  /// Of the glide, in seconds.
  float duration = 0;

  REFLECT(AutoAdsorbScrollView, (), sliderMultPage, sliderOnePageDis, sliderMultPageDis, duration)

 private:
  void PickNearestPage();
  float PositionOf(int page) const;

  Ref<ScrollArea> scrollRect;
  Ref<SceneObject> content;
  Ref<GridLayout> layout;
  int _curPage = 0;
  /// Normalized scroll positions.
  std::vector<float> eachPageNUPos;
  float targetNUPos = 0;
  Vec2 beginMousePos, endMousePos;
  bool isDrag = false;
  std::function<void(int)> ChangePageCallBack;
  /// The glide's progress.
  float coe = 0;
};

/// The dot of one page.
class UICarouselIndicator : public Component {
 public:
  Ref<SceneObject> Background;
  Ref<SceneObject> Check;

  REFLECT(UICarouselIndicator, (), Background, Check)
};

/// A row of dots that marks the current page. The template gives the first dot.
class UICarouselIndicatorGroup : public Component {
 public:
  void InitDots(int count, int current);
  void SetDotsIndex(int current);

  std::vector<Ref<UICarouselIndicator>> carouselIndicatorList;
  int index = 0;

  REFLECT(UICarouselIndicatorGroup, (), carouselIndicatorList)
};
