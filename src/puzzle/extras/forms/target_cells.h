#pragma once

#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "puzzle/view/scene_view.h"

namespace Quillo::UI {

/// A target and how many of it the level asks for.
class UITarget : public Component {
 public:
  void ShowTarget(const TargetInfo& target);

  Ref<SceneObject> Bg;
  Ref<Image> TargetImage;
  Ref<Text> NumText;

  REFLECT(UITarget, (), Bg, TargetImage, NumText)
};

/// A target and how many are missing, or a tick.
class UIMoreMovesTarget : public Component {
 public:
  void ShowTarget(const TargetInfo& target);

  Ref<Image> TargetImage;
  Ref<SceneObject> Check;
  Ref<Text> Count;

  REFLECT(UIMoreMovesTarget, (), TargetImage, Check, Count)
};

/// A target with a tick or a cross.
class UIQuitTipTarget : public Component {
 public:
  void ShowTarget(const TargetInfo& target);

  Ref<Image> TargetImage;
  Ref<SceneObject> Check;
  Ref<SceneObject> Cross;

  REFLECT(UIQuitTipTarget, (), TargetImage, Check, Cross)
};

/// Those of the running level, with the counts that the HUD last heard of.
const std::vector<TargetInfo>& RunningTargets();

/// Shows as many targets as there are cells, and hides the spare cells.
template <class Cell>
void ShowTargets(const std::vector<Ref<Cell>>& cells, const std::vector<TargetInfo>& targets) {
  for (size_t slot = 0; slot < cells.size(); ++slot) {
    cells[slot]->Object()->SetActive(slot < targets.size());
    if (slot < targets.size()) cells[slot]->ShowTarget(targets[slot]);
  }
}

}  // namespace Quillo::UI
