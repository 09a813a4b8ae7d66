#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "puzzle/core/level/level_data.h"
#include "puzzle/elements/dropping/generator.h"

/// What a cell starts with and, for a generator cell, what it creates when a neighbour pulls from it.
class MK_PuzzleBlockNodeGenerator {
 public:
  using Props = std::vector<MK_NodeInitProp>;
  using Paths = std::vector<BlockList>;

  /// The two sets belong to the board, and must outlive the cell.
  void Init(MK_PuzzleBlockInstance* block, const MK_LevelData::DropSet* dropSet,
            const MK_LevelData::InitSet* initSet, const MK_LevelData::BlockData& data);

  // Each gives null when there is nothing to draw. `placed` balances the colours, and may be null.
  MK_NodeKey* GenerateNodeKey(const Props& notAcceptable);
  /// With `derive`, a random colour keeps the type of the start-up prop.
  MK_NodeKey* GenerateStartUpNodeKey(const Props& notAcceptable, bool derive,
                                     const PlacedColours* placed) const;
  MK_NodeKey* GenerateDefaultNodeKey(const Props& notAcceptable, const PlacedColours* placed) const;

  const MK_NodeInitProp& InitProp() const { return _InitProp; }
  /// Negative hit points keep the old ones.
  void ResetInitProp(NodeType type, NodeValue value, int hitPoint);
  bool IsInitSpecified() const { return _InitProp.IsSpecified(); }
  bool IsPresetGroup() const { return _InitProp.IsPreset(); }
  bool IsInitDiscolorBall() const { return _InitProp.Type == NodeType::DiscolorBall; }
  bool IsInitJigsawPiece() const { return _InitProp.Type == NodeType::JigsawPiece; }

  /// The cell's drop set; the default one when its id names none.
  const MK_LevelData::DropSetConfig* DropConfig() const { return _dropConfig; }
  /// An id that names no set changes nothing.
  void ResetDropSetId(int id);
  /// What the generator's box shows.
  Props GetHighlightTypes() const;

  /// A generator cell offers the same node to everyone until it has left.
  bool HavePendingNode() const { return _pendingNode != nullptr; }
  MK_PuzzleNodeInstance* GetPendingNode() const { return _pendingNode; }
  void PushPendingNode(MK_PuzzleNodeInstance* node);
  MK_PuzzleNodeInstance* PopPendingNode() { return std::exchange(_pendingNode, nullptr); }

  bool ShouldGenerateDropCollect(int setId) const;
  void UseDrop(int setId) const;
  /// For each straight way out of the cell, the cells that a fall would pass after the first.
  Paths GetAllBlocksUnderGenerator() const;
  MK_PuzzleBoard* Board() const;

 private:
  /// Once a cascade runs long, gives a node that matches by colour the board's colours' even chances, and
  /// makes an item a plain node of one of them.
  MK_NodeKey* Evened(MK_NodeKey* key, const Props& notAcceptable) const;

  MK_PuzzleBlockInstance* _ownerBlock = nullptr;
  const MK_LevelData::DropSet* drop_sets_ = nullptr;
  const MK_LevelData::InitSet* _defaultDropConfig = nullptr;
  int _dropSetID = -1;
  const MK_LevelData::DropSetConfig* _dropConfig = nullptr;
  std::unique_ptr<MK_IGenerator> generator;
  MK_NodeInitProp _InitProp;
  MK_PuzzleNodeInstance* _pendingNode = nullptr;
};
