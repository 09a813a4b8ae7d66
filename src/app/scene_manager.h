#pragma once

#include <map>
#include <memory>

#include "foundation/singleton.h"

namespace Quillo::UI {
class UIMainStatusBarForm;
}

// Within `Quillo`, this namespace hides the engine's class: write `engine::Scene` there.
namespace Quillo::Scene {

/// Each is named as the engine scene that holds it.
enum class SceneType { None, EntranceScene, MainScene, PuzzleScene };
REFLECT_ENUM(SceneType, None, EntranceScene, MainScene, PuzzleScene)

/// What happens on arriving in a part of the game, and on leaving it.
class SceneBase : public Tracked {
 public:
  virtual ~SceneBase() = default;
  virtual void EnterScene();
  virtual void ExitScene() {}
};

/// Knows which part of the game the player is in, and moves between them.
class DollsSceneManager : public ManagerBase {
 public:
  DollsSceneManager();

  /// Before any `Init`, a bare manager that is in no scene.
  static DollsSceneManager* Instance();
  static bool HasInstance() { return instance_; }
  /// Leaves the current scene, if any, enters the start scene, and opens the status bar out of view.
  void Init() override;

  /// The one way to change scene. Input is locked until it is done, and another request meanwhile is refused.
  void SwitchScene(SceneType sceneType, float delay = 0, bool hasFade = false);
  bool IsSwitching() const { return switching_; }

  // The steps of a switch.
  void ExitCurScene();
  void ChangeCurScene(SceneType sceneType);
  void EnterScene(SceneType sceneType);

  SceneType StartScene = SceneType::EntranceScene;
  SceneType CurSceneType = SceneType::None;
  SceneBase* CurScene = nullptr;
  Ref<UI::UIMainStatusBarForm> MainStatusBarForm;
  /// From leaving a level until the next check for the rating prompt.
  bool IsComeBackMainFromLevel = false;

  REFLECT(DollsSceneManager, (), StartScene)

 private:
  void LoadScene(SceneType sceneType, bool hasFade);
  void FinishSwitch(bool hasFade);

  static inline Ref<DollsSceneManager> instance_;

  std::map<SceneType, std::unique_ptr<SceneBase>> SceneDic;
  bool switching_ = false;
};

}  // namespace Quillo::Scene
