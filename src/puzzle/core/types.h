#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/prelude.h"

class MK_PuzzleBlockInstance;
class MK_PuzzleBoard;
class MK_PuzzleNodeInstance;
class MK_PuzzleSceneInstance;

using BlockList = std::vector<MK_PuzzleBlockInstance*>;
using NodeList = std::vector<MK_PuzzleNodeInstance*>;

// Level files and sheets spell these enumerations by name, so names and values are part of their formats.
// clang-format off

/// What stands in a cell. `HV1` means "either line item" in comparisons; `Preset` is a level file's placeholder.
enum class NodeType {
  None = -1, Normal, SubSnowMan, DropCollect, LockedNone, Foam, Nut, DiscolorBall, PropBlocker = 9, Gift = 11,
  Cracker, SnowMan, Cross, H1, V1, HV1, Area3, All, Merged_HV1, Merged_HV3, Merged_Area5, Merged_HV1_Cross,
  Merged_Area3_Cross, Merged_Cross_Cross, Merged_All_All, Merged_All_Changing, Launcher, Preset, Cherry, Paint,
  MusicBox, MusicBoxEmpty, DogRock, RazidazeBox, FoodBag1, FoodBag2, JigsawPiece, PCornBox, PCornBar, PCornPiece,
  SubPCornBox, SubPCornBar, HardFoam = 46, ColorRocket, SubBoulder, Boulder, Jupiter, Launcher2, EmptyCherry, Count
};
REFLECT_ENUM(NodeType,
  None, Normal, SubSnowMan, DropCollect, LockedNone, Foam, Nut, DiscolorBall, PropBlocker, Gift,
  Cracker, SnowMan, Cross, H1, V1, HV1, Area3, All, Merged_HV1, Merged_HV3, Merged_Area5, Merged_HV1_Cross,
  Merged_Area3_Cross, Merged_Cross_Cross, Merged_All_All, Merged_All_Changing, Launcher, Preset, Cherry, Paint,
  MusicBox, MusicBoxEmpty, DogRock, RazidazeBox, FoodBag1, FoodBag2, JigsawPiece, PCornBox, PCornBar, PCornPiece,
  SubPCornBox, SubPCornBar, HardFoam, ColorRocket, SubBoulder, Boulder, Jupiter, Launcher2, EmptyCherry, Count)

/// A node's colour.
enum class NodeValue { None = -1, Purple, Yellow, Green, Blue, Red, Cyan, Count };
REFLECT_ENUM(NodeValue, None, Purple, Yellow, Green, Blue, Red, Cyan, Count)

/// What a pop can hit: the node, the cell, or a layer on either.
enum class PopableElementType {
  None, Node, Box, Block, Grass, Chain, Ice, Cookie, Cracker, Snowman, WallPaper, Hidden, NoHidden, Jelly, Launcher,
  WaterDrop, Brick, FoodBag, PaintDrop, PaintBox, RazidazeBoxDrop, JigsawBoard, SpreadingIce, WaterDrop2, Count
};
REFLECT_ENUM(PopableElementType,
  None, Node, Box, Block, Grass, Chain, Ice, Cookie, Cracker, Snowman, WallPaper, Hidden, NoHidden, Jelly, Launcher,
  WaterDrop, Brick, FoodBag, PaintDrop, PaintBox, RazidazeBoxDrop, JigsawBoard, SpreadingIce, WaterDrop2, Count)

/// What a level asks for. The colours are not in `NodeValue` order. `DropOut` has no counter on the screen.
enum class MK_GameTargetType {
  None = -1, Blue, Green, Purple, Red, Yellow, Cyan, DropCollect, Egg, Cake, Foam, Score, EggHouse, PropBlocker,
  MagicBall, ItemHV, ItemArea, ItemAll, ItemCross, LockedPig, SnowMan, ClearGrass, Nut, ClearIce, FindHidden,
  WaterDrop, Jelly, DropOut, Cherry, Paint, MusicBox, DogRock, SpreadingIce, PopCorn, CatCherry, ColorRocket, Boulder,
  DiscolorBall, WaterDrop2, Count
};
REFLECT_ENUM(MK_GameTargetType,
  None, Blue, Green, Purple, Red, Yellow, Cyan, DropCollect, Egg, Cake, Foam, Score, EggHouse, PropBlocker,
  MagicBall, ItemHV, ItemArea, ItemAll, ItemCross, LockedPig, SnowMan, ClearGrass, Nut, ClearIce, FindHidden,
  WaterDrop, Jelly, DropOut, Cherry, Paint, MusicBox, DogRock, SpreadingIce, PopCorn, CatCherry, ColorRocket, Boulder,
  DiscolorBall, WaterDrop2, Count)

// clang-format on

/// The base of the scene model, and the home of its directions.
class MK_PuzzleScene {
 public:
  /// y grows upwards. An exit cell receives through `TeleportFrom`; an entrance sends through `TeleportTo`.
  enum class PuzzleDir {
    Down,
    Left,
    Up,
    Right,
    Count,
    DownLeft,
    DownRight,
    UpLeft,
    UpRight,
    TeleportFrom,
    TeleportTo,
    None
  };
  REFLECT_NESTED_ENUM(PuzzleDir, Down, Left, Up, Right, Count, DownLeft, DownRight, UpLeft, UpRight,
                      TeleportFrom, TeleportTo, None)
};
using PuzzleDir = MK_PuzzleScene::PuzzleDir;

/// A lower value goes first.
enum class DropPriorityType { Highest = -10, High = 0, Low = 1 };
REFLECT_ENUM(DropPriorityType, Highest, High, Low)

/// One way into or out of a cell for falling nodes.
struct MK_DroppingPriority {
  MK_DroppingPriority() = default;
  MK_DroppingPriority(PuzzleDir dir, DropPriorityType priority) : _dir(dir), _priority(priority) {}

  PuzzleDir _dir = PuzzleDir::None;
  DropPriorityType _priority = DropPriorityType::High;
  Vec2 _overrideOffset;
};

/// A layer to put on a cell or a node. `Param` is its life, or a brick's sides.
struct MK_PopableElementConfig {
  MK_PopableElementConfig Clone() const { return *this; }
  std::string ToString() const;
  bool operator==(const MK_PopableElementConfig&) const = default;

  PopableElementType Type = PopableElementType::None;
  int Param = 1;

  REFLECT(MK_PopableElementConfig, (), Type, Param)
};

/// All that describes a node to be made.
struct MK_NodeInitProp {
  MK_NodeInitProp() = default;
  MK_NodeInitProp(NodeType type, NodeValue value, int hit_point = 1)
      : Type(type), Value(value), HitPoint(hit_point) {}

  void Reset() { *this = {}; }
  void Copy(const MK_NodeInitProp& from) { *this = from; }
  MK_NodeInitProp Clone() const { return *this; }
  bool Equals(const MK_NodeInitProp& other) const { return *this == other; }
  bool operator==(const MK_NodeInitProp&) const = default;
  int GetHashCode() const;
  /// False when the start-up fill still has to choose a colour.
  bool IsSpecified() const;
  bool IsPreset() const { return Type == NodeType::Preset; }

  NodeType Type = NodeType::Normal;
  NodeValue Value = NodeValue::None;
  int HitPoint = 1;

  REFLECT(MK_NodeInitProp, (), Type, Value, HitPoint)
};

/// The recipe for a node. Keys live in the `LevelArena`: a node keeps the one it was made from.
struct MK_NodeKey {
  /// The effect of a node changed in place by a merge.
  static constexpr const char* LocalEffName = "LocalEff";

  MK_NodeKey() = default;
  MK_NodeKey(NodeType type, NodeValue value) : Prop(type, value) {}
  explicit MK_NodeKey(const MK_NodeInitProp& prop) : Prop(prop) {}

  void AddPopables(const std::vector<MK_PopableElementConfig>& configs);

  MK_NodeInitProp Prop;
  /// For an item, the nodes that were matched to make it.
  NodeList SourceNodes;
  MK_PuzzleBlockInstance* ExecuteBlock = nullptr;
  /// Whether it replaces a node that is in the way.
  bool Force = false;
  std::string GeneratingEff;
  std::vector<MK_PopableElementConfig> nodePopables;
  void* ExtraNodeProp = nullptr;
};

/// The shape of an item's effect.
struct MK_ItemKey {
  MK_ItemKey() = default;
  template <class Offsets, class Ranges>
  MK_ItemKey(const Offsets& o, const Ranges& r) : Offset(o.begin(), o.end()), Range(r.begin(), r.end()) {}

  std::vector<int> Offset;
  std::vector<int> Range;
};

namespace NodeTypeHelper {

/// Equality in which `HV1` stands for either line item.
bool NodeTypeEqual(NodeType left, NodeType right);

}  // namespace NodeTypeHelper
