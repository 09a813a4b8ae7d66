#pragma once

#include <map>
#include <string>

#include "engine/anim/curve.h"
#include "puzzle/core/level/game_level.h"
#include "puzzle/core/stage_scene.h"

class MK_GamePuzzleScene;
class MK_PuzzleSwitchNodeManager;

/// The root of the puzzle scene. It starts and steps the level controller, shows what the controller's states
/// ask for, books the result, and lends the views their pools and layers.
class MK_GameMain final : public MK_StageScene {
 public:
  using LimitType = ::LimitType;

  struct ElementPool {
    ::PopableElementType PopableElementType{};
    ::PoolConfig PoolConfig;
    REFLECT(ElementPool, (), PopableElementType, PoolConfig)
  };
  struct NodePool {
    ::NodeType NodeType{};
    ::PoolConfig PoolConfig;
    REFLECT(NodePool, (), NodeType, PoolConfig)
  };

  /// Both are null outside the puzzle scene.
  static MK_GameMain* Instance() { return mSelf; }
  static MK_GamePuzzleScene* GameScene();
  int LeftMoves() const;

  // For the views.
  /// Null when the pools have no such object.
  SceneObject* LoadObject(const std::string& name, Vec3 position = {});
  static void UnloadObject(SceneObject* node);
  void AddToUnImportantPool(PopableElementType type);
  void AddToUnImportantPool(NodeType type);
  /// Made on first use.
  SceneObject* GetPopEffLayer(const std::string& key);
  Vec2 GetBlockSize(int scene = 0) const;
  void FetchTargetPosition();
  /// Where a collected piece flies to. False when it is not wanted any more.
  bool GetTargetPosition(MK_GameTargetType type, Vec3& position) const;
  bool GetTargetPosition(const MK_PuzzleNodeInstance* node, Vec3& position) const;

  // The course of a level.
  void OnGameStart();
  void OnGameEnd();
  void OpenLevelCompleteView();
  void StartLastBonus();
  void OpenSuccessPanel();
  void OpenMoreMovePanel();
  void OpenRetryPanel();
  static void DoWhileLevelSuccess();
  static void DoWhileLevelFailed(bool retry);
  /// Stops everything. Call it before switching to another scene.
  void LeaveScene();

  void OnCreate() override;
  void OnStart() override;
  /// After the HUD, which the level fills as it starts.
  int StartOrder() const override { return 100; }
  void OnUpdate() override;
  void OnDestroy() override;

  bool IsRunning = false;
  Ref<MK_PuzzleSwitchNodeManager> SwitchNodeManager;

  Ref<MK_GamePuzzleScene> _gamePuzzleScene;
  /// Its third child is the parent of the effect layers.
  Ref<SceneObject> TopLayer;
  /// Where things fly.
  Ref<SceneObject> ShadowLayer;
  /// How matched nodes slide into a new item.
  Curve MergingItem;
  float MergingItemDuration = 0.4f;
  float coinChangeTime = 1.5f;
  float startLoadCD = 1;
  std::vector<ElementPool> PopableElementRequirePoolNames;
  std::vector<NodePool> NodeRequirePoolNames;
  bool Force99Move = false;

  REFLECT(MK_GameMain, (MK_StageScene), _gamePuzzleScene, TopLayer, ShadowLayer, MergingItem,
          MergingItemDuration, coinChangeTime, startLoadCD, PopableElementRequirePoolNames,
          NodeRequirePoolNames, Force99Move)

 private:
  void PrepareLevel();
  /// For a level that cannot be loaded.
  void AbandonLevel();
  static Routine ReturnHome();
  void QueuePool(const PoolConfig& pool);
  void RecordLevelBeginTime();
  void CheckVideo();

  static inline Ref<MK_GameMain> mSelf;

  std::map<MK_GameTargetType, Vec3> _cachedTargetPosition;
  std::map<std::string, Ref<SceneObject>> mEffRoots;
};
