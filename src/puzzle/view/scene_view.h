#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/canvas.h"
#include "foundation/component_ex.h"
#include "puzzle/core/level/level_data.h"
#include "puzzle/view/anim_sequences.h"

class BlockGrid;
class MK_GamePuzzleBlock;

/// One counter of the level header.
struct TargetInfo {
  const Sprite* Icon = nullptr;
  int Count = 0;
  MK_GameTargetType Type = MK_GameTargetType::None;
  /// Nothing counts for it in the region in play: it is a goal of a region (or a board) further on.
  bool Waiting = false;
};

/// The view of the scene model. It holds the level's boards, slides from one region to the next, and feeds
/// the level header.
class MK_GamePuzzleScene : public ComponentEx {
 public:
  using Boards = std::vector<MK_PuzzleBoard*>;

  void OnCreate() override;
  void OnDestroy() override;

  void Bind(MK_PuzzleSceneInstance* scene) { SceneInstance = scene; }
  /// Places the boards, and starts the opening pan from the last region to the first.
  void InitScene(const Boards& boards);
  void ReloadScene(const Boards& boards);
  void LeaveScene();

  void JumpToLast(MK_PuzzleBoard* board);
  void JumpToCur(MK_PuzzleBoard* board);
  void StartMoveTo(MK_PuzzleBoard* board);
  void StartMoveTo(Vec3 position);
  bool IsMoving() const { return _isMoving; }
  bool IsNavigating() const { return _isNavigating; }
  void ShakePan();

  // Of the board in play.
  MK_PuzzleBoard* CurrentBoard() const;
  MK_GamePuzzleBlock* GetGameBlock(int x, int y) const;
  const BlockGrid* BlockGrids() const;
  SceneObject* GetGridLayer(std::string_view name) const;

  MK_GameNodeAniSeqManager* AniSeqManager() { return &_aniSeqManager; }

  /// Fills in the header's data. The first `DropOut` target is taken out of the caller's list.
  void InitLevelData(const MK_GameData* data, TargetList& targets);
  void NotifyTargetCountChange(int index, int count, bool changed);
  /// Marks the counters that wait for a later region, as `board` comes into play with its current region.
  void ShowLiveTargets(const MK_PuzzleBoard* board);
  void UpdateBonusCoin(int coin, float delay);

  /// Its alpha fades the whole board.
  Ref<CanvasGroup> PanCanvsGroup;
  Ref<SceneObject> BoardGroupRoot;
  Ref<CanvasScaler> scaler;
  Ref<Animator> PanAnim;
  MK_PuzzleSceneInstance* SceneInstance = nullptr;

  // What the level header shows: its title, the moves and the counters.
  std::string Level;
  int Limit = 0;
  std::vector<TargetInfo> Targets;

  REFLECT(MK_GamePuzzleScene, (), PanCanvsGroup, BoardGroupRoot, scaler, PanAnim)

 private:
  Routine NavigateBoards(Boards boards);
  static void UpdateBonusCoinInternal(int coin);
  /// A goal with `left` still to collect that nothing counts for while `board` is in play.
  bool Waits(MK_GameTargetType type, int left, const MK_PuzzleBoard& board) const;

  MK_GameNodeAniSeqManager _aniSeqManager;
  /// When each counter last sparkled.
  std::map<int, float> _targetEffTimers;
  bool _isNavigating = false;
  bool _isMoving = false;
};
