#pragma once

#include "engine/scene/component.h"
#include "foundation/events.h"
#include "foundation/prelude.h"

class MK_GamePuzzleScene;
class MK_LevelInspectorManager;

struct PanRootFadeInEvent : OrvaneGameEvent {};
struct PanRootFadeOutEvent : OrvaneGameEvent {};
struct ShowInspectorBarEvent : OrvaneGameEvent {};
struct HideInspectorBarEvent : OrvaneGameEvent {};

/// The puzzle screen. It brings the board and the level header in and out when the level's forms say so.
class PuzzleCanvas : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override { DisownCallbacks(); }

  Ref<SceneObject> BG;
  Ref<MK_GamePuzzleScene> PanRoot;
  Ref<MK_LevelInspectorManager> LevelInspector;

  REFLECT(PuzzleCanvas, (), BG, PanRoot, LevelInspector)

 private:
  void FadeBoardIn();
  void FadeBoardOut();
  void PlayHeader(std::string_view state);
};
