/*
 * Turns level data and throws into layers, and layer kinds into spawned views, by looking up a row
 * of `kLayerKinds`. The `CreatePopable` overloads use that row's maker for cells or for nodes, and
 * node layers pass through `MakeOnNode`, which refuses a misplaced drop. The layer comes from
 * `LevelArena` without a view; `CreateGamePopable` gets the view on its own, and neither call
 * binds the two.
 */
#include "puzzle/elements/layer_factory.h"

#include <algorithm>
#include <string>

#include "foundation/game_debug.h"
#include "puzzle/core/arena.h"
#include "puzzle/core/board/block.h"
#include "puzzle/core/level_root.h"
#include "puzzle/core/nodes/node.h"
#include "puzzle/elements/layers/drops.h"
#include "puzzle/elements/layers/jigsaw.h"
#include "puzzle/elements/layers/popsicle.h"
#include "puzzle/elements/layers/simple_layers.h"
#include "puzzle/elements/layers/spreading_ice.h"
#include "puzzle/elements/layers/wallpaper.h"
#include "puzzle/view/layer_view.h"

namespace {

using Kind = PopableElementType;

/// Makes a layer that starts with `kLife`, whatever the level says.
template <class Layer, int kLife, class Base, class Host>
Base* Fixed(int, Host* owner) {
  // The unnamed `int` gives this the same signature as `Counted`, so that both fit the table's
  // function pointers. A water drop configured with a parameter of 5 still starts with 1 life.
  return LevelArena::New<Layer>(NodeState::None, kLife, owner);
}

/// Makes a layer from the level's parameter: its life, or a brick's walls.
template <class Layer, class Base, class Host>
Base* Counted(int param, Host* owner) {
  // The parameter goes in as it is: jelly with a parameter of 3 starts with 3 lives.
  return LevelArena::New<Layer>(NodeState::None, param, owner);
}

/// One kind of layer. It lies on cells or on nodes, and has a maker for just that.
struct LayerKind {
  Kind type;
  /// The pooled template of its view, if it has one.
  const char* view = nullptr;
  // Null when the kind does not lie on cells; the cell overload of `CreatePopable` then gives
  // null.
  MK_BlockPuzzleState* (*on_cell)(int param, MK_PuzzleBlockInstance*) = nullptr;
  // Null when the kind does not lie on nodes, which `MakeOnNode` checks before it looks at the
  // node's type.
  MK_NodePuzzleState* (*on_node)(int param, MK_PuzzleNodeInstance*) = nullptr;
  /// For a drop, which a launcher can throw and which sticks to normal nodes only: the error when it is
  /// misplaced, and what the line after it names.
  const char* misplaced = nullptr;
  // Goes into the warning's text, so a row that sets `misplaced` needs it too.
  const char* name = nullptr;
  /// Level data cannot place it.
  bool thrown_only = false;
};

// A field left out of a row keeps its null or false default, and that default has a meaning: no
// `view` means nothing to spawn, no `on_node` means not for nodes. `misplaced` also marks the
// kinds that a launcher can throw, so setting or clearing it changes more than the error text.
constexpr LayerKind kLayerKinds[] = {
    {.type = Kind::Grass, .on_cell = Fixed<MK_Grass, 0>},
    {.type = Kind::Chain, .view = "Fendl_Chain", .on_cell = Counted<MK_Chain>},
    {.type = Kind::Ice, .view = "Fendl_Ice", .on_cell = Counted<MK_Ice>},
    {.type = Kind::Jelly, .view = "Fendl_Jelly", .on_cell = Counted<MK_Jelly>},
    {.type = Kind::Brick, .view = "Fendl_Brick", .on_cell = Counted<MK_Brick>},
    {.type = Kind::Hidden, .view = "Fendl_SubPopsicle", .on_cell = Fixed<MK_SubPopsicle, 0>},
    {.type = Kind::NoHidden, .on_cell = Fixed<MK_NoHidden, 0>},
    {.type = Kind::WallPaper, .view = "Fendl_WallPaperFX", .on_cell = Fixed<MK_PuzzleStateWallPaper, 0>},
    {.type = Kind::JigsawBoard,
     .view = "Fendl_PuzzleStateJigsawBoard",
     .on_cell = Fixed<MK_PuzzleStateJigsawBoard, 0>},
    {.type = Kind::SpreadingIce, .view = "Fendl_SpreadingIce", .on_cell = Counted<MK_SpreadingIce>},
    {.type = Kind::WaterDrop2, .view = "Fendl_WaterDrop2", .on_cell = Fixed<MK_PuzzleStateWaterDrop2, 1>},
    {.type = Kind::FoodBag, .view = "Fendl_FoodBag", .on_node = Counted<MK_PuzzleStateFoodBag>},
    {.type = Kind::WaterDrop,
     .view = "Fendl_WaterDrop",
     .on_node = Fixed<MK_PuzzleStateWaterDrop, 1>,
     .misplaced = "配置错误:未能将水滴配置在普通珠子上",
     .name = "a water drop"},
    {.type = Kind::PaintDrop,
     .view = "Fendl_PaintDrop",
     .on_node = Fixed<MK_PuzzleStatePaintDrop, 1>,
     .misplaced = "配置错误:未能将油漆滴配置在普通珠子上",
     .name = "a paint drop",
     .thrown_only = true},
    {.type = Kind::RazidazeBoxDrop,
     .view = "Fendl_RazidazeBoxDrop",
     .on_node = Fixed<MK_PuzzleStateRazidazeBoxDrop, 1>,
     .misplaced = "配置错误:未能将神秘盒喷溅配置在普通珠子上",
     .name = "a mystery box's drop",
     .thrown_only = true},
};

/// An empty row for what is no layer.
LayerKind RowOf(Kind type) {
  // Takes the first match, so a second row for the same type would never be reached.
  const auto row = std::ranges::find(kLayerKinds, type, &LayerKind::type);
  // The fallback row has null makers and a null view, so callers need no separate test for a kind
  // that was not found.
  return row != std::end(kLayerKinds) ? *row : LayerKind{.type = type};
}

MK_NodePuzzleState* MakeOnNode(const LayerKind& kind, int param, MK_PuzzleNodeInstance* node) {
  if (!kind.on_node || !node) return nullptr;
  // Kinds without `misplaced`, such as the food bag, go on any type of node.
  if (kind.misplaced && node->Type != NodeType::Normal) {
    // A node that stands on no cell is logged with default coordinates.
    const FastVector2Int at = node->StayingBlock ? node->StayingBlock->Coord : FastVector2Int();
    GameDebug::LogError(kind.misplaced);
    Log::Warning("{} goes only on a plain node, not on the {} at cell ({}, {})", kind.name,
                 EnumName(node->Type), at.x, at.y);
    return nullptr;
  }
  return kind.on_node(param, node);
}

}  // namespace

MK_BlockPuzzleState* PopableStatusFactory::CreatePopable(const MK_PopableElementConfig& config,
                                                         MK_PuzzleBlockInstance* block) {
  // Comes before the lookup, so the call is made also for a kind that then yields no layer.
  MK_GameMain::Instance()->AddToUnImportantPool(config.Type);
  const LayerKind kind = RowOf(config.Type);
  return kind.on_cell ? kind.on_cell(config.Param, block) : nullptr;
}

MK_NodePuzzleState* PopableStatusFactory::CreatePopable(const MK_PopableElementConfig& config,
                                                        MK_PuzzleNodeInstance* node) {
  MK_GameMain::Instance()->AddToUnImportantPool(config.Type);
  const LayerKind kind = RowOf(config.Type);
  // A paint drop in level data ends here as null, without the misplacement error. A water drop
  // goes on, as level data may place it too.
  return kind.thrown_only ? nullptr : MakeOnNode(kind, config.Param, node);
}

MK_NodePuzzleState* PopableStatusFactory::CreatePopable(PopableElementType type,
                                                        MK_PuzzleNodeInstance* node) {
  const LayerKind kind = RowOf(type);
  // The 1 merely fills the parameter: the rows with `misplaced` use `Fixed`, which ignores it. A
  // food bag gives null here, though level data can put it on a node.
  return kind.misplaced ? MakeOnNode(kind, 1, node) : nullptr;
}

MK_GamePuzzleState* PopableStatusFactory::CreateGamePopable(PopableElementType type, NodeValue value) {
  const LayerKind kind = RowOf(type);
  if (!kind.view) return nullptr;
  std::string name = kind.view;
  // The colour's enum name completes the template's name, so a paint drop shows only if an object
  // exists under that joined name.
  if (type == Kind::PaintDrop) name += EnumName(value);
  const SceneObject* view = MK_GameMain::Instance()->LoadObject(name);
  return view ? view->GetComponent<MK_GamePuzzleState>() : nullptr;
}
