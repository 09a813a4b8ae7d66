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
  OrvaneEventManager* const events = OrvaneEventManager::Instance();
  events->AddListener<PanRootFadeInEvent>(this, [this](const auto&) { FadeBoardIn(); });
  events->AddListener<PanRootFadeOutEvent>(this, [this](const auto&) { FadeBoardOut(); });
  events->AddListener<ShowInspectorBarEvent>(this, [this](const auto&) { PlayHeader("in"); });
  events->AddListener<HideInspectorBarEvent>(this, [this](const auto&) { PlayHeader("out"); });
}

void PuzzleCanvas::FadeBoardIn() {
  PanRoot->PanCanvsGroup->Alpha = 0;
  PanRoot->Object()->SetActive(true);
  Tweens::Fade(PanRoot->PanCanvsGroup, 1, kFadeInTime).SetDelay(kFadeInDelay);
}

void PuzzleCanvas::FadeBoardOut() {
  Tweens::Fade(PanRoot->PanCanvsGroup, 0, kFadeOutTime).OnComplete([root = PanRoot] {
    root->Object()->SetActive(false);
  });
}

void PuzzleCanvas::PlayHeader(std::string_view state) {
  if (LevelInspector && LevelInspector->RootAnim) LevelInspector->RootAnim->Play(state);
}
