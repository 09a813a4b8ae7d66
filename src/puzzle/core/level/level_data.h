#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "puzzle/core/types.h"

/// The records that a level is made of. docs/levels.md tells how a level file spells them.
namespace MK_LevelData {

inline constexpr float kDefaultWeight = 100;

struct LevelTarget {
  LevelTarget Clone() const { return *this; }
  bool operator==(const LevelTarget&) const = default;

  MK_GameTargetType Type = MK_GameTargetType::None;
  /// In play, how many are still to collect.
  int Count = 0;
};

enum class TeleportType { In, Out, None };
REFLECT_ENUM(TeleportType, In, Out, None)
enum class WindState { Start, Obstruct, End };
REFLECT_ENUM(WindState, Start, Obstruct, End)

/// One cell. An id of -1 is none.
struct BlockData {
  /// Keeps the node group and the jigsaw group.
  void Reset();
  /// Leaves out the teleport, node-group and jigsaw ids.
  void Copy(const BlockData& other);
  bool HasPopStatusConfig(const MK_PopableElementConfig& config) const;
  bool HasLayer(PopableElementType type) const;
  bool IsInField() const { return !InvalidBlock && !Generating; }
  /// The teleport that the cell leads into, and the one that it leads out of.
  int EntranceId() const;
  int ExitId() const;

  int PreSetGroupID = -1;
  int NodeGroupID = -1;
  int BlockGroupID = -1;
  bool InvalidBlock = false;
  bool CanDropCollect = false;
  bool CanShuffle = true;
  bool CanBecomePCorn = true;
  bool IsBoosterSkip = false;
  TeleportType TeleType = TeleportType::None;
  int TeleGroup = -1;
  int TeleportInGroup = -1;
  int TeleportOutGroup = -1;
  MK_NodeInitProp InitProp;
  bool Generating = false;
  /// -1 is the board's default set.
  int DropSetId = -1;
  /// A `WindState`, or -1.
  int EffectState = -1;
  int WindGroupId = -1;
  int JigsawGroupId = -1;
  std::vector<MK_PopableElementConfig> BlockStatus;
  /// Where the cell pulls nodes from.
  std::vector<MK_DroppingPriority> dropPrioritys = {{PuzzleDir::Up, DropPriorityType::High},
                                                    {PuzzleDir::UpLeft, DropPriorityType::Low},
                                                    {PuzzleDir::UpRight, DropPriorityType::Low}};
};

/// One weighted kind of node.
struct DropProp {
  DropProp() = default;
  DropProp(const MK_NodeInitProp& prop, float weight, std::vector<MK_PopableElementConfig> layers = {})
      : Prop(prop), ForceWeight(weight), ExtraConfigs(std::move(layers)) {}

  MK_NodeInitProp Prop;
  float ForceWeight = 0;
  std::vector<MK_PopableElementConfig> ExtraConfigs;
  bool ShouldHighlight = false;

  REFLECT(DropProp, (), Prop, ForceWeight, ExtraConfigs, ShouldHighlight)
};

/// The colours of the start-up fill.
struct InitSet {
  static const MK_NodeInitProp INIT_BLUE_PROP, INIT_CYAN_PROP, INIT_GREEN_PROP, INIT_PURPLE_PROP,
      INIT_RED_PROP, INIT_YELLOW_PROP;
  static const std::vector<DropProp> sAllNormalNodeList;

  /// Appends the six colours.
  void Reset();
  /// Appends the missing colours, without weight.
  void Refresh();
  /// The props and weights alone.
  InitSet DeepColone() const;

  std::vector<DropProp> List;
};

struct DropCollectProp {
  MK_NodeInitProp Prop{NodeType::DropCollect, NodeValue::None};
  int MinCount = 0;
  int ID = 0;
  bool ShouldHighlight = false;
};

enum class DropSetBaseType { Probability, Sequence };
enum class DropSetSubType { Group, Node, DropCollect };

/// One entry of a drop set: a node, a nested set or a collectable.
struct DropSetTypeData {
  DropSetSubType Type = DropSetSubType::Node;
  DropProp ProbilityData;
  int GroupID = 0;
  DropCollectProp DropCollectConfig;
};

struct DropSetConfig {
  int Id = 0;
  DropSetBaseType DropType = DropSetBaseType::Probability;
  std::vector<DropSetTypeData> DropList;
};

/// What a board's generators drop.
struct DropSet {
  /// Null when `Drops` has no such set.
  const DropSetConfig* Find(int id) const;

  std::vector<DropSetConfig> Drops;
  DropSetConfig DefaultDropSet;
};

struct DropLimit {
  MK_NodeInitProp Prop;
  int limit = 0;
};

struct DropLimits {
  /// On nodes alive at once, and on nodes ever made.
  std::vector<DropLimit> limits;
  std::vector<DropLimit> totalLimits;
};

/// A switch that acts from the `FailedTime`th failure on, and then at every `CDTime`th.
struct MK_DifficultyControler {
  bool On = false;
  int FailedTime = 0;
  int CDTime = 0;
};

struct DropControl {
  MK_DifficultyControler Controler;
  std::vector<float> DropControlList;
};

struct ItemTypeProp {
  NodeType ItemType = NodeType::None;
  float Weight = 0;
};

struct ItemControl {
  MK_DifficultyControler Controler;
  std::vector<ItemTypeProp> ItemControlList;
};

struct PlaneControl {
  MK_DifficultyControler Controler;
  std::vector<int> PlaneIDList;
};

}  // namespace MK_LevelData

using TargetList = std::vector<MK_LevelData::LevelTarget>;

/// A region of a board, with targets of its own.
struct MK_SubLevelData {
  /// In cells.
  engine::Rect Rect;
  TargetList Targets;
};

/// One board. A new one is 11 x 11 with a border of holes, one region and all six colours.
struct MK_GameLevelData {
  struct RazidazeBoxConfig {
    int ConfigId = 0;
    std::vector<int> DropSetIds;
  };

  MK_GameLevelData();

  int CoordToIndex(int x, int y) const { return x + y * Width; }
  /// An x beyond the row reaches into the next.
  MK_LevelData::BlockData* GetBlock(int x, int y);
  void ResizeBlocks();
  void SetEdgeBlocks(bool isValid);
  void ResetSubLevel();

  std::vector<MK_SubLevelData> SubLevelDatas;
  /// Row by row, from the bottom.
  std::vector<MK_LevelData::BlockData> PuzzleBlocks;
  int Width = 11;
  int Height = 11;
  MK_LevelData::InitSet InitSet;
  MK_LevelData::DropSet DropSet;
  MK_LevelData::DropControl DropControl;
  MK_LevelData::ItemControl ItemControl;
  MK_LevelData::PlaneControl PlaneControl;
  MK_LevelData::DropLimits DropLimit;
  Vec2 Offset;
  std::vector<Vec2> RandomPopsicleSizeList;
  /// Pairs of a group id and a count.
  std::vector<Vec2> RandomCherryCount;
  std::vector<Vec2> RandomMusicCount;
  std::vector<RazidazeBoxConfig> RandomRazidazeBoxCount;
};

/// One level.
struct MK_GameData {
  /// The targets of all regions, one entry a kind.
  TargetList GetTargets() const;

  std::vector<MK_GameLevelData> Boards;
  std::string AssetName;
  /// Level-wide, beside those of the regions.
  TargetList Targets;
  int LevelId = -1;
  int MoveStep = 0;
  std::string BackGroundPath;
  bool IsNormalDropLevel = true;
  std::vector<NodeType> ExtraNodeType;
  std::vector<PopableElementType> ExtraPopableType;
  int LaunchWaterDropCount = 3;
  int ComplementDropCollectCount = 3;

  // Set when the level starts.
  int LeftStep = 0;
  bool UseCommonControl = false;
  int BoostLimit = 0;
};

/// How many nodes of each colour have been placed.
using PlacedColours = std::map<NodeValue, int>;
