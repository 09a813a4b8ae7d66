#pragma once

#include <array>
#include <functional>

#include "puzzle/core/board/directions.h"
#include "puzzle/core/level/level_data.h"
#include "puzzle/match/poppable.h"
#include "puzzle/match/poppable_list.h"

class MK_GameBlockGenerator;
class MK_GamePuzzleBlock;
class MK_GamePuzzleTelepotBlock;
class MK_PuzzleBlockDropNodeFinder;
class MK_PuzzleBlockLastPopInfoHolder;
class MK_PuzzleBlockNodeGenerator;

/// One cell of a board: a fixed place that holds at most one node, and any number of layers.
/// It is itself an element of its layer list, one that never pops and refuses nothing.
class MK_PuzzleBlockInstance final : public IPoppable, public Tracked {
 public:
  /// A neighbour in the way that nodes fall: the adjacent cell, or the other end of a teleport.
  struct DropNeighbourBlock {
    MK_PuzzleBlockInstance* Block = nullptr;
    PuzzleDir Dir = PuzzleDir::None;
    bool IsTelePot = false;
  };
  using PriorityList = std::vector<MK_DroppingPriority>;
  using PropList = std::vector<MK_NodeInitProp>;

  static constexpr std::array Dir = {PuzzleDir::Down,   PuzzleDir::Left,     PuzzleDir::Up,
                                     PuzzleDir::Right,  PuzzleDir::DownLeft, PuzzleDir::DownRight,
                                     PuzzleDir::UpLeft, PuzzleDir::UpRight};

  MK_PuzzleBlockInstance(FastVector2Int coord, const MK_LevelData::BlockData& data, MK_PuzzleBoard* board);
  MK_PuzzleBlockInstance(const MK_PuzzleBlockInstance&) = delete;

  void ResetWithData(const MK_LevelData::BlockData& data);
  void BindBlockView(MK_GamePuzzleBlock* view);
  void UpdateBlock(float deltaTime);
  /// Whether the cell was pulling a node, or waiting to, at its last update.
  bool IsPulling() const { return _isPulling; }
  bool IsLocked() const;
  /// Locks are counted: each needs its own unlock.
  void Lock(bool locked);

  // The node on the cell.
  void Stay(MK_PuzzleNodeInstance* node);
  void Leave() { Leave(StayingNode); }
  void Leave(MK_PuzzleNodeInstance* node);
  /// These make a node with its view, or null. They do not put it on the cell.
  MK_PuzzleNodeInstance* GenerateSpecificNode(MK_NodeKey* key);
  MK_PuzzleNodeInstance* GenerateNewNode(const PropList* avoided = nullptr);
  MK_PuzzleNodeInstance* GenerateStartUpNode(const PropList* refused, const PlacedColours* placed);
  /// The cell's node. A generator offers the same waiting node until it is taken, or null when it has run
  /// dry.
  MK_PuzzleNodeInstance* GetNodeInOrGenerate();
  /// As a generator does, whatever the cell holds: the waiting node, or a new one that waits in the cell
  /// until it falls out of it.
  MK_PuzzleNodeInstance* GetPendingOrGenerate();
  /// Replaces the cell's node. The old one counts for its target unless it goes silently.
  MK_PuzzleNodeInstance* ExecuteKey(MK_NodeKey* key, bool disappearSilently = false);
  void TryGenerateNode(MK_NodeKey* key, bool disappearSilently = false);
  /// Puts a node that the player did not make in the place of the cell's node, which counts toward no goal.
  MK_PuzzleNodeInstance* PlaceKey(MK_NodeKey* key);

  // What kind of cell it is.
  bool IsSceneBlock() const { return !InvalidBlock && !Generating; }
  bool IsActiveSceneBlock() const { return IsSceneBlock() && _isCurrentBlock; }
  bool IsEmtpyBlock() const { return !StayingNode && IsSceneBlock(); }
  /// Whether it lies in the region in play.
  bool IsCurrentBlock() const { return _isCurrentBlock; }
  void MarkAsCurrentBlock(bool current) { _isCurrentBlock = current; }
  bool IsInitSpecified() const;
  bool IsPresetGroup() const;
  bool CanColloctNow() const;
  bool CanSpreadFoam() const;
  bool HasLayer(PopableElementType type) const;
  bool IsWaterDropStayingBlock() const;
  bool IsFoodBagStayingBlock() const;
  bool IsJellyStayingBlock() const { return HasLayer(PopableElementType::Jelly); }
  bool IsWallPaperStayingBlock() const { return HasLayer(PopableElementType::WallPaper); }
  bool IsJigsawBoardBlock() const { return HasLayer(PopableElementType::JigsawBoard); }
  bool IsSpreadingIceBlock() const { return HasLayer(PopableElementType::SpreadingIce); }

  // What all its layers allow.
  bool CanAllStatuesDrop() const;
  bool CanAllPopableSwitch() const;
  bool CanAllStatusChangeKey() const;
  bool CanAllStatusCanMatch() const;
  bool CanAllStatusSpreadGrass() const;
  bool CanAllStatesPopNeighbour(MK_PuzzlePoppingMethod* popMethod) const;
  /// Whether the cell is "bare": in play, and under nothing that holds its node.
  bool CanAllStatuesSwitch() const { return IsActiveSceneBlock() && CanAllPopableSwitch(); }
  bool CanAllStatuesSwitch(PuzzleDir dir) const;
  bool CanMoveInDir(PuzzleDir dir) const;
  /// Whether a node may pass to `other`, which lies in that direction.
  bool CanMoveInDir(const MK_PuzzleBlockInstance* other, PuzzleDir dir) const;

  // Neighbours.
  MK_PuzzleBlockInstance* GetCoordNeighbour(PuzzleDir dir) const;
  bool IsNeighbourBlock(const MK_PuzzleBlockInstance* other) const;
  bool IsNeighbourBlockInExchangeGlove(const MK_PuzzleBlockInstance* other) const;
  /// `accept` is also asked about the null beyond the grid.
  BlockList GetNeighbourSameTypeBlocks(const std::function<bool(MK_PuzzleBlockInstance*)>& accept) const;
  BlockList GetActiveNeighbours(bool needReachable) const;
  BlockList GetActiveNeighboursInExchangeGlove() const;

  // The way that nodes fall.
  /// The cells, among `blocks`, that a node would fall through from `start`.
  static BlockList GetDropPath(MK_PuzzleBlockInstance* start, const BlockList& blocks, bool skipNodeCheck,
                               bool noLow);
  const PriorityList& DropInPriority() const;
  const PriorityList& DropOutPriority() const;
  void InitDropOutPriority();
  void SortPriority();
  bool CanDropFrom(MK_PuzzleBlockInstance* block, DropPriorityType priority) const;
  bool CanBeDroppedInto(MK_PuzzleNodeInstance* node, PuzzleDir from) const;
  bool CanPassBlock(MK_PuzzleNodeInstance* node, PuzzleDir from) const;

  // Teleports.
  void InitTeleport(const MK_LevelData::BlockData& data);
  void AddLogicNeighbour(MK_PuzzleBlockInstance* block, PuzzleDir dir);
  const DropNeighbourBlock* GetDropLogicNeighbourBlock(PuzzleDir dir) const;
  MK_PuzzleBlockInstance* GetDropLogicNeighbour(PuzzleDir dir) const {
    return GetDropNeighbourBlock(dir).Block;
  }
  DropNeighbourBlock GetDropNeighbourBlock(PuzzleDir dir) const;
  /// The way in which nodes move into an entrance, and the opposite of that in which they leave an exit.
  PuzzleDir GetTeleportInDir() const;
  PuzzleDir GetTeleportOutDir() const;

  PopableElementType PopableType() const override { return PopableElementType::Block; }
  PopedResult PopSelf(MK_PuzzlePoppingMethod* popMethod, MK_PuzzleNodeInstance* source,
                      bool forcePop) override;
  void PopTarget(MK_PuzzlePoppingMethod*, MK_PuzzleBlockInstance*) override {}
  InfluenceParam Influence(const InfluenceParam&) override { return {}; }
  bool CanDrop() const override { return true; }
  bool CanSwitch() const override { return true; }
  bool CanChangeKey() const override { return true; }
  bool CanMatch() const override { return true; }
  bool CanSpreadGrass() const override { return true; }
  bool CanSwitchInDirection(PuzzleDir) const override { return true; }

  MK_PuzzleBoard* const ParentBoard;
  const FastVector2Int Coord;
  const int Index;
  MK_PuzzleBlockDropNodeFinder* const DropNodeFinder;
  MK_PuzzleBlockNodeGenerator* const NodeGenerator;
  MK_PuzzleBlockLastPopInfoHolder* const LastPopInfo;

  MK_PuzzleNodeInstance* StayingNode = nullptr;
  /// The cell and its layers, in the order in which they pop.
  MK_IPoppableList PuzzleStatuses;
  /// The layers that the level puts on the cell and its node.
  std::vector<MK_PopableElementConfig> blockStatusList;

  /// A source of nodes, outside the field.
  bool Generating = false;
  /// A hole.
  bool InvalidBlock = true;
  bool CanShuffleBlock = true;
  bool CanBecomePCorn = true;
  bool IsBoosterSkip = true;
  /// A collectable leaves the board here.
  bool CanDropCollect = false;
  int PresetGroupID = -1;
  int BlockGroupID = -1;
  int EffectState = -1;
  int WindGroupID = -1;
  int JigsawBoardID = -1;
  int TeleportInID = -1;
  int TeleportOutID = -1;

  Ref<MK_GamePuzzleBlock> SceneBlock;
  Ref<MK_GamePuzzleTelepotBlock> TeleportBlock;
  Ref<MK_GameBlockGenerator> GeneratorBlock;

 private:
  bool CanMoveDiagonally(const MK_PuzzleBlockInstance* other, PuzzleDir dir) const;
  /// The first list with an ordinary way, along a chain of cells that only teleport.
  const PriorityList* GetFinder(PuzzleDir teleport) const;
  static PuzzleDir GetTeleDir(const PriorityList* list);

  std::vector<DropNeighbourBlock> mDropLogicNeighbourBlocks;
  bool _isCurrentBlock = false;
  bool _isPulling = false;
};
