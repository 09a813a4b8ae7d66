/*
 * Turns four events into motion on the puzzle screen: two fade the board in and out, and two play
 * the level header's states.
 */
#include "puzzle/view/puzzle_canvas.h"

#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "engine/scene/registry.h"
#include "puzzle/extras/level_inspector.h"
#include "puzzle/view/scene_view.h"

REGISTER_COMPONENT(PuzzleCanvas);

namespace {

constexpr float kFadeInDelay = 0.2f;
constexpr float kFadeInTime = 0.4f;
constexpr float kFadeOutTime = 0.6f;

}  // namespace

void PuzzleCanvas::OnEnable() {
  Listen<PanRootFadeInEvent>(this, [this] { FadeBoardIn(); });
  Listen<PanRootFadeOutEvent>(this, [this] { FadeBoardOut(); });
  Listen<ShowInspectorBarEvent>(this, [this] { PlayHeader("in"); });
  Listen<HideInspectorBarEvent>(this, [this] { PlayHeader("out"); });
}

void PuzzleCanvas::FadeBoardIn() {
  // The alpha drops to 0 before the board is switched on; otherwise it would show at its old alpha
  // through the 0.2 seconds of delay.
  PanRoot->PanCanvsGroup->Alpha = 0;
  PanRoot->Object()->SetActive(true);
  Tweens::Fade(PanRoot->PanCanvsGroup, 1, kFadeInTime).SetDelay(kFadeInDelay);
}

void PuzzleCanvas::FadeBoardOut() {
  // The board is switched off only when the fade has ended, or it would vanish at once.
  Tweens::Fade(PanRoot->PanCanvsGroup, 0, kFadeOutTime).OnComplete([root = PanRoot] {
    root->Object()->SetActive(false);
  });
}

void PuzzleCanvas::PlayHeader(std::string_view state) {
  if (LevelInspector && LevelInspector->RootAnim) LevelInspector->RootAnim->Play(state);
}
