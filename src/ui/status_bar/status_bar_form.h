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
  /// Brings the bars back in the main scene once no screen or dialog of its own has been up for a moment.
  void OnUpdate() override;

  Ref<UIStatusBarTopLeft> TopLeft;
  Ref<UIStatusBarTopRight> TopRight;
  Ref<UIStatusBarBottomLeft> BottomLeft;
  Ref<UIStatusBarBottomRight> BottomRight;

  REFLECT(UIMainStatusBarForm, (UIFormBase), TopLeft, TopRight, BottomLeft, BottomRight)

 private:
  void InitBars();
  void Slide(StatusBarState state);
  SceneObject* DecorateTab(std::string_view name) const;

  /// How long the bars may stay out with no screen of the main scene up, as while a photo is taken before
  /// its screen comes. Past that, the screen that sent them out has gone without calling them back (one
  /// opened over another that was leaving could), and the house alone would answer.
  static constexpr float kOutAloneSeconds = 1;

  bool is_in_ = false;
  float out_alone_ = 0;
};

}  // namespace Quillo::UI
