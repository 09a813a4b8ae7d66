#pragma once

#include <map>
#include <string>

#include "foundation/utility/grid.h"
#include "puzzle/core/board/block_enumerator.h"
#include "puzzle/core/level/level_data.h"
#include "puzzle/core/scene/targets.h"

class MK_GamePuzzleBlock;
class MK_GamePuzzleBoard;
class MK_GamePuzzleNode;
class MK_JigsawBoardManager;
class MK_PaintDropManager;
class MK_PanStateManager;
class MK_PopCornManager;
class MK_PuzzleBoardSubLevel;
class MK_PuzzleNodeHolder;
class MK_SpreadingIceManager;
class MK_WallPaperManager;

/// One board of a level: its grid of cells, its regions, and what is counted over the whole of it.
class MK_PuzzleBoard final : public IPuzzleTargetHandlerOwner, public Tracked {
 public:
  using LayerTypes = std::vector<PopableElementType>;

  MK_PuzzleBoard();
  MK_PuzzleBoard(const MK_PuzzleBoard&) = delete;

  /// Builds cells, layers and start-up nodes. The layers' views and the large nodes follow a moment later.
  void Init(MK_PuzzleSceneInstance* scene, MK_GameLevelData* data, bool useCommon, int boostLimit,
            bool usePreset);
  /// Whether that second half is done.
  bool IsReady() const { return ready_; }
  /// The codes that analytics know the planted items by.
  static std::string ItemTypesToBAString(const std::vector<NodeType>& types);

  // Lookups. Those that give a pointer give null outside the grid.
  const BlockList& Blocks() const { return _blocks; }
  /// The cells of the region in play, holes and generators included.
  const BlockList& ActiveBlocks() const { return GetActiveBlockEnumerator().GetAllBlocks(); }
  const MK_GameLevelData* Data() const { return _data; }
  int CoordToIndex(int x, int y) const { return x + y * Width; }
  int CoordToIndex(FastVector2Int coord) const { return CoordToIndex(coord.x, coord.y); }
  FastVector2Int IndexToCoord(int index) const { return {index % Width, index / Width}; }
  bool IsCoordValid(int x, int y) const { return x >= 0 && x < Width && y >= 0 && y < Height; }
  bool IsCoordActive(int x, int y) const;
  bool IsCoordActive(FastVector2Int coord) const { return IsCoordActive(coord.x, coord.y); }
  MK_PuzzleBlockInstance* GetBlock(int x, int y) const {
    return IsCoordValid(x, y) ? _blocks[CoordToIndex(x, y)] : nullptr;
  }
  MK_PuzzleBlockInstance* GetBlock(FastVector2Int coord) const { return GetBlock(coord.x, coord.y); }
  MK_PuzzleBlockInstance* GetBlock(int index) const;
  MK_GamePuzzleBlock* GetGameBlock(int x, int y) const;
  MK_PuzzleNodeInstance* GetNodeIn(int index) const;
  MK_PuzzleNodeInstance* GetNodeIn(FastVector2Int coord) const;
  MK_PuzzleBlockInstance* GetNeighbour(const MK_PuzzleBlockInstance* block, int dx, int dy) const;
  MK_PuzzleBlockInstance* GetCoordNeighbour(const MK_PuzzleBlockInstance* block, PuzzleDir dir) const;
  MK_PuzzleBoardActiveBlockEnumerator GetActiveBlockEnumerator() const;
  MK_PuzzleBoardAllBlockEnumerator GetAllBlockEnumerator() const { return BlockEnumerator(_blocks); }

  // Locks, counted for each cell. Nothing falls into, out of or through a locked cell.
  void LockBlock(int x, int y);
  void UnLockBlock(int x, int y);
  bool IsLocked(int x, int y) const { return IsCoordValid(x, y) && _LockStatus[CoordToIndex(x, y)] > 0; }
  void LockAll();
  void UnLockAll();

  // What limits the generators: nodes ever made, nodes alive, and what the region still asks for.
  void AddNodeType(NodeType type);
  void TryRemoveNodeType(NodeType type);
  void RemoveCurrentNodeType(NodeType type);
  int GetNodeTypeCount(NodeType type) const;
  int GetCurrentNodeTypeCount(NodeType type) const;
  void GenerateTarget(MK_GameTargetType type);
  bool CanGenerateTarget(MK_GameTargetType type) const;

  // Collectables.
  bool CanDropCollect(int dropSetId) const;
  void UesDrop(int dropSetId);
  void DropOut(MK_GameTargetType type);
  bool CanSubLevelAddDropOut(const MK_PuzzleNodeInstance* node) const;
  void SublevelAddDropOut(MK_PuzzleNodeInstance* node);

  // Regions.
  MK_PuzzleBoardSubLevel* CurrentSubLevel() const { return _subLevelList[_currentSubLevelIndex]; }
  int CurrentSubRegion() const { return _currentSubLevelIndex; }
  int GetSubRegionCount() const { return static_cast<int>(_subLevelList.size()); }
  TargetList GetSubRegionTargets(int index) const;
  const FastRectInt& ActiveRect() const;
  TargetList SubTarget() const { return GetSubRegionTargets(_currentSubLevelIndex); }
  /// Where the view shows a region's centre.
  Vec3 GetPosition(const MK_PuzzleBoardSubLevel* subLevel) const;
  std::vector<Vec3> GetPositions() const;
  Vec3 GetLastPosition() const { return GetPosition(_subLevelList.back()); }
  Vec3 GetCurPosition() const { return GetPosition(CurrentSubLevel()); }
  bool ResponseFor(const MK_PuzzleBlockInstance*) const override { return false; }
  bool IsBoardTargetFinish() const { return TargetHandler->IsTargetsComplete(); }
  bool IsBoardTargetWillComplete() const { return TargetHandler->IsTargetsWillComplete(); }
  bool IsBoardActiveRectChange() const;
  void ChangeActiveRect();
  /// Pops what is left of the finished region.
  void FinalPop();
  void ResetFinalPop() { _isDuringFinalPop = false; }
  bool IsInFinalPop() const { return _isDuringFinalPop; }
  /// Pops the matches that lie ready in the region.
  void PopBoardNormal();

  // The frame and the turn.
  void UpdateBlocks(float deltaTime);
  void OnStartGame();
  void UpdateNewTurn();
  void OnEndTurn();
  void OnPuzzleEnd();
  /// Whether foam or spreading ice may grow this turn, and the growing.
  bool CheckExpanding();
  void UpdateExpanding();
  /// Reshuffles a board without a move. If that cannot help, the level is lost.
  void MakeLegalBoard();
  /// Whether a swap can make a match, now or after a reshuffle. Leaves the board as it is.
  bool CanTakeAMove();
  void ResetBoard();

  // Picks.
  BlockList GetActiveNormalBlocks() const;
  BlockList GetActiveItemBlocks(NodeType type) const;
  /// Up to `count` cells on which a boost may land.
  BlockList GetRandomBareBlock(int count) const;
  MK_PuzzleNodeInstance* GetRandNormalNode() const;

  // Layers that a node throws during play.
  void GenerateBlockPuzzleState(const MK_PopableElementConfig& config, MK_GamePuzzleNode* launcher,
                                const BlockList& blocks);
  /// Without `nodes`, it picks `count` of them.
  void GenerateNodePuzzleState(PopableElementType type, int count, MK_GamePuzzleNode* launcher,
                               const LayerTypes& excluded, const NodeList* nodes = nullptr, float delay = 0,
                               float gap = 0);
  NodeList FindNewNodePuzzleStateTargets(PopableElementType type, int count, MK_GamePuzzleNode* launcher,
                                         const LayerTypes& excluded) const;

  int Width = 0;
  int Height = 0;
  /// The start-up colours, after the difficulty control.
  MK_LevelData::InitSet InitProp;
  const MK_LevelData::DropSet* DropProp = nullptr;
  const MK_LevelData::DropLimits* Limits = nullptr;
  Vec2 Offset;
  Ref<MK_GamePuzzleBoard> BoardView;

  MK_PuzzleNodeHolder* const NodeHolder;
  MK_PuzzleTargetHandler* const TargetHandler;
  MK_PanStateManager* const PanStateManager;
  MK_WallPaperManager* const WallManager;
  MK_JigsawBoardManager* const JigsawManager;
  MK_SpreadingIceManager* const SpreadIceManager;
  MK_PaintDropManager* const PaintManager;
  MK_PopCornManager* const PCornManager;

 private:
  void InitDefaultProp();
  void CreateSubLevel();
  void CreateView();
  void InitBlocks();
  void DealRandomGroups();
  void InitTeleport();
  void InitBlockDropPriority();
  void InitBlockStatus();
  void InitTarget();
  void PopulateTargetMax();
  void InitNodeView(bool useCommon, int boostLimit, bool usePreset);
  void InitNodeStatus();
  void InitPlaneDifficult();

  void PostInit();
  void InitPanView();
  void InitNodeExtraView();
  void PostInitBlockStatus();
  void InitSubLevelGenerator();
  void PostRefreshNode();

  void ForEachNode(void (MK_PuzzleNodeInstance::*hook)()) const;

  MK_PuzzleSceneInstance* _parent = nullptr;
  MK_GameLevelData* _data = nullptr;
  BlockList _blocks;
  std::vector<int> _LockStatus;
  std::vector<MK_PuzzleBoardSubLevel*> _subLevelList;
  int _currentSubLevelIndex = 0;
  std::map<NodeType, int> GeneratedType;
  std::map<NodeType, int> CurrentGeneratedType;
  std::map<MK_GameTargetType, int> TargetMax;
  bool _isDuringFinalPop = false;
  bool ready_ = false;
};
