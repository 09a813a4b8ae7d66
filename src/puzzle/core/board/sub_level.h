#pragma once

#include "foundation/utility/grid.h"
#include "puzzle/core/board/block_enumerator.h"
#include "puzzle/core/scene/targets.h"

class MK_PuzzleBlockDropGenerator;

/// A region of a board: a rectangle of cells with its own targets. One region is in play at a time.
class MK_PuzzleBoardSubLevel final : public IPuzzleTargetHandlerOwner {
 public:
  MK_PuzzleBoardSubLevel();

  void Init(const MK_SubLevelData& data);
  void InitBlocks(MK_PuzzleBoard* board);
  void InitTarget() { LoadTarget(_data->Targets); }
  void LoadTarget(const TargetList& targets) { TargetHandler->Init(targets, this); }
  void InitGenerator();
  /// Brings its cells into play, or takes them out.
  void SetEnabled(bool enabled);

  TargetList GetTargets() const { return TargetHandler->GetTargets(); }
  bool ResponseFor(const MK_PuzzleBlockInstance* block) const override;
  bool ContainsBlock(int x, int y) const { return Rect.Contains(x, y); }
  bool ContainsBlock(FastVector2Int coord) const { return ContainsBlock(coord.x, coord.y); }
  MK_PuzzleBoardActiveBlockEnumerator GetBlockEnumrator() const { return BlockEnumerator(_blocks); }
  Vec2 GetCenterPosition() const { return Rect.Center(); }

  /// Whether the region asks for collectables to leave it, and has not counted this one yet.
  bool CanAddDropOut(const MK_PuzzleNodeInstance* node) const;
  void AddDropOut(MK_PuzzleNodeInstance* node) { _dropOuts.push_back(node); }

  FastRectInt Rect;
  MK_PuzzleTargetHandler* const TargetHandler;
  MK_PuzzleBlockDropGenerator* const DropGenerator;
  /// Whether the first row (the lowest on the screen) and the last are all holes.
  bool isTopRowInvalid = true;
  bool isBottomRowInvalid = true;

 private:
  const MK_SubLevelData* _data = nullptr;
  MK_PuzzleBoard* _parent = nullptr;
  BlockList _blocks;
  NodeList _dropOuts;
};
