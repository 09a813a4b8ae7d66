/*
 * Fills one form cell from a TargetInfo, in three variants: a plain count, a count that gives way
 * to a tick at zero, and a tick or a cross. The header's ShowTargets calls these, and
 * RunningTargets supplies the list.
 */
#include "puzzle/extras/forms/target_cells.h"

#include "engine/scene/registry.h"
#include "puzzle/core/level_root.h"

namespace Quillo::UI {

REGISTER_COMPONENT(UITarget);
REGISTER_COMPONENT(UIMoreMovesTarget);
REGISTER_COMPONENT(UIQuitTipTarget);

void UITarget::ShowTarget(const TargetInfo& target) {
  Bg->SetActive(true);
  TargetImage->Picture = target.Icon;
  NumText->Value = std::to_string(target.Count);
}

void UIMoreMovesTarget::ShowTarget(const TargetInfo& target) {
  TargetImage->Picture = target.Icon;
  Check->SetActive(target.Count <= 0);
  Count->Object()->SetActive(target.Count > 0);
  Count->Value = std::to_string(target.Count);
}

void UIQuitTipTarget::ShowTarget(const TargetInfo& target) {
  TargetImage->Picture = target.Icon;
  Check->SetActive(target.Count <= 0);
  Cross->SetActive(target.Count > 0);
}

const std::vector<TargetInfo>& RunningTargets() {
  // A reference is returned, so the empty list must outlive the call.
  static const std::vector<TargetInfo> kNone;
  const MK_GamePuzzleScene* view = MK_GameMain::GameScene();
  return view ? view->Targets : kNone;
}

}  // namespace Quillo::UI
