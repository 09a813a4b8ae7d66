#pragma once

#include "puzzle/extras/forms/target_cells.h"
#include "ui/form.h"

namespace Quillo::UI {

/// Opens a level by showing its targets, which then fly into the HUD. It serves once: its cells are gone
/// after.
class UILevelTargetForm : public UIFormBase {
 public:
  void Show() override;
  void PreInAnim() override;
  void PostInAnim() override;
  void PostOutAnim() override;

  std::vector<Ref<UI::UITarget>> UITarget;
  std::vector<TargetInfo> targetData;

  REFLECT(UILevelTargetForm, (UIFormBase), UITarget)

 private:
  void SendTargetsToHud();

  bool has_come_in_ = false;
};

}  // namespace Quillo::UI
