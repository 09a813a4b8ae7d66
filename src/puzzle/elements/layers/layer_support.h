#pragma once

#include "puzzle/core/controller.h"
#include "puzzle/core/scene/scene_model.h"
#include "puzzle/elements/layer.h"
#include "puzzle/match/level_schedule.h"
#include "puzzle/match/pop_group.h"
#include "puzzle/view/layer_view.h"
#include "puzzle/view/tiles/joined_tiles.h"
#include "puzzle/view/view_support.h"

/// What the layers' source files share. Not for headers.
namespace puzzle_layers {

using Block = MK_PuzzleBlockInstance;
using GroupType = MK_PuzzlePopGroupType;
using Kind = PopableElementType;
using Method = MK_PuzzlePoppingMethod;
using Node = MK_PuzzleNodeInstance;
using Target = MK_GameTargetType;

inline MK_PuzzleSceneInstance* SceneModel() { return MK_PuzzleGameMain::MK_PuzzleScene(); }

inline bool IsBy(const Method* method, GroupType type) { return method->PoppingGroup->GroupType() == type; }

inline PopedResult ResultFor(int life) { return {life <= 0 ? PopResult::Destroy : PopResult::NotDestroy}; }

/// Null when the cell is missing or has no such layer.
template <class Layer>
Layer* LayerOn(const Block* block, Kind kind) {
  return block ? static_cast<Layer*>(block->PuzzleStatuses.Find(kind)) : nullptr;
}

/// The layer's view alone reacts.
inline InfluenceParam Swallow(MK_GamePuzzleState* view, const InfluenceParam& influence) {
  if (view) view->DoInfluenceAni(influence);
  return {.LastResult = InfluenceResult::Swallow};
}

/// A colour clear that a layer absorbs still sparkles on the node.
inline void ShowAbsorbedColourClear(const Method* method, const Node* node) {
  if (IsBy(method, GroupType::ItemAllChanger) && node && node->SceneNode)
    MK_GamePuzzleEffect::PlayItemAllNodePopEffect(node->SceneNode);
}

inline void MoveUnderNodes(const MK_GamePuzzleState* view, const Block* block) {
  puzzle_view::PlaceOnCell(view->Object(), block, MK_GamePuzzleBoard::BLOCK_UPPER_LAYER);
  view->Object()->SetAsFirstSibling();
}

/// Brings the joined tiles around the cell in step with the cells that have that layer.
inline void RefreshTiles(Block* block, const std::string& tile, Kind kind) {
  MK_SpliceUtility::Refresh(block, tile, [kind](const Block* cell) { return cell->HasLayer(kind); });
}

/// The layers of that kind in the square of four cells whose upper left is `anchor`.
inline std::vector<const MK_PuzzleState*> LayersInSquare(const Block* anchor, Kind kind) {
  std::vector<const MK_PuzzleState*> layers;
  for (const PuzzleDir dir : MK_SpliceUtility::_combineDirList) {
    const Block* const cell =
        anchor->ParentBoard->GetBlock(anchor->Coord + MK_PuzzleDirUtility::ToOffset(dir));
    if (const auto* layer = LayerOn<MK_PuzzleState>(cell, kind)) layers.push_back(layer);
  }
  return layers;
}

}  // namespace puzzle_layers
