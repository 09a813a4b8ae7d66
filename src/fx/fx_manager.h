#pragma once

#include <string>
#include <vector>

#include "foundation/singleton.h"
#include "fx/fx_object.h"

namespace Torvik::Construct {

/// Shows effects from "Fx/" by name, and returns each to the pool when it has finished.
class MK_FxManager : public OrvaneFramework::Singleton<MK_FxManager> {
 public:
  /// Null when the template is missing or the pool is not ready.
  MK_FxObject* ShowFx(const std::string& fxName, Vec3 worldPos);
  /// In the interface, `sortOrderAdd` above that canvas.
  MK_FxObject* ShowUIFx(const std::string& fxName, Vec3 worldPos, const Canvas* canvasBefore,
                        int sortOrderAdd);
  SceneObject* LoadPrefab(const std::string& fxName);

  /// Lets the effect run out. Both ignore null.
  void DisposeFx(MK_FxObject* fx);
  void QuickDisposeFx(MK_FxObject* fx);
  void CheckFxDestroy();
  void UpdateLogic() { CheckFxDestroy(); }
  /// Empties the pool, and forgets all effects.
  void UnloadAll();
  /// For previews outside the frame loop: steps every effect by the real time since the last call.
  void EditorUpdate();

  // Effects are cloned when they are shown, so these do nothing.
  void Preload(const std::string& /*fxName*/, int /*count*/) {}
  SceneObject* CreateInstance(const std::string& /*fxName*/, Vec3 /*worldPos*/) { return nullptr; }

  void OnCreate() override;

 private:
  void Forget(const MK_FxObject* fx);

  std::vector<Ref<MK_FxObject>> _fxList;
  /// Milliseconds of the boot clock.
  int64_t _lastUpdateTime = 0;
};

/// Has finished effects collected. It also hosts routines that must outlive a scene.
class MK_UpdateManager : public OrvaneFramework::Singleton<MK_UpdateManager> {
 public:
  /// Fixed steps from one collection to the next.
  static constexpr int FixedUpdateMax = 3;

  static void CheckInstanceExist() { Instance(); }

  void OnFixedUpdate() override;

 private:
  int _fixedUpdateIndex = 0;
};

}  // namespace Torvik::Construct
