#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/canvas.h"
#include "foundation/pools/pools.h"
#include "foundation/prelude.h"

/// The root of a scene that keeps pools.
class MK_StageScene : public Component {
 public:
  enum class MK_SceneType { None, GameStarting, GameLoading, GameMainMenu, GamePuzzleMain, Count };
  REFLECT_NESTED_ENUM(MK_SceneType, None, GameStarting, GameLoading, GameMainMenu, GamePuzzleMain, Count)

  static constexpr int DefaultSortingOrder = 1100;

  /// The one created last.
  static MK_StageScene* GetCurrentScene() { return smCurrentScene; }
  SceneObject* GetFaderLayer() const { return FaderLayer; }

  /// Lifts an object out of its canvas's draw order, until `RemoveCanvasOverrides`.
  void AddComponentOveride(SceneObject* object, int sortingOrder = DefaultSortingOrder, int sortingLayer = 0);
  void RemoveCanvasOverrides();

  void OnCreate() override { smCurrentScene = this; }

  MK_SceneType CurrentSceneType = MK_SceneType::None;
  std::vector<Ref<ClonePoolEx>> Pools;
  Ref<SceneObject> FaderLayer;

  REFLECT(MK_StageScene, (), CurrentSceneType, Pools, FaderLayer)

 protected:
  /// Pools that are filled in the background, once the game has started.
  std::vector<PoolConfig> unimportantPools;

 private:
  static inline Ref<MK_StageScene> smCurrentScene;

  std::vector<Ref<Canvas>> OverideCanvasPool;
};
