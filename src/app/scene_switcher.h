#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "foundation/singleton.h"

namespace Torvik::Construct {

class ISceneSwitchListener {
 public:
  virtual void OnSceneExit(const std::string& sceneName, const std::string& nextScene) = 0;
  virtual void OnSceneEnter(const std::string& sceneName, const std::string& prevScene) = 0;

 protected:
  ~ISceneSwitchListener() = default;
};

/// Changes the engine's scene by way of an empty one, so that the old scene has gone before the new one
/// comes.
class MK_SceneSwitcher : public SimpleSingleton<MK_SceneSwitcher> {
 public:
  static constexpr std::string_view EmptyScene = "Empty";

  /// False, and no callback, while another switch runs. Also, with an error in the log, for an unknown scene.
  bool SwitchScene(std::string name, std::function<void()> OnSwitchComplete = {});
  /// The new name from the moment that a switch begins.
  const std::string& GetCurrentSceneName() const { return _pendingSceneName; }

  void AddListener(ISceneSwitchListener* listener);
  void RemoveListener(ISceneSwitchListener* listener) { std::erase(_listenerList, listener); }

  bool IsSwitching = false;

 private:
  Routine Switch(std::string name, std::function<void()> on_complete);

  std::vector<ISceneSwitchListener*> _listenerList;
  std::string _currentSceneName;
  std::string _pendingSceneName;
};

}  // namespace Torvik::Construct

/// Stands in the empty scene, and sees to it that the switcher exists.
class MK_EmptyScene : public Component {
 public:
  void OnCreate() override;
};

/// A button's target that loads a scene directly, and arms the back key.
class MK_SceneSwitchBehaviour : public Component {
 public:
  void SwitchScene();

  int sceneIndex = 0;

  REFLECT(MK_SceneSwitchBehaviour, (), sceneIndex, SwitchScene)
};
