#pragma once

#include "ui/status_bar/corner_bars.h"

namespace Quillo::UI {

/// The four corner bars around the main scene. It is never closed: `ChangeStatusBarEvent` slides it in and
/// out.
class UIMainStatusBarForm : public UIFormBase {
 public:
  /// Null for a button that is elsewhere, or whose form is not open.
  SceneObject* GetTutorialButton(HighLightButton button) const;
  /// A cell of the open decoration form, or null.
  SceneObject* GetDecorateCell(int index) const;

  void Open(const UIUserData& /*userData*/) override { InitBars(); }
  void PreInAnim() override {}
  void PostInAnim() override;
  void PreOutAnim() override {}
  void PostOutAnim() override {}

  void OnEnable() override;
  void OnDisable() override { StopListening(this); }

  Ref<UIStatusBarTopLeft> TopLeft;
  Ref<UIStatusBarTopRight> TopRight;
  Ref<UIStatusBarBottomLeft> BottomLeft;
  Ref<UIStatusBarBottomRight> BottomRight;

  REFLECT(UIMainStatusBarForm, (UIFormBase), TopLeft, TopRight, BottomLeft, BottomRight)

 private:
  void InitBars();
  void Slide(StatusBarState state);
  SceneObject* DecorateTab(std::string_view name) const;
};

}  // namespace Quillo::UI
