// How a board is built from its level data.

#include "data/profile/user_info_manager.h"
#include "foundation/random.h"
#include "foundation/time/timers.h"
#include "puzzle/core/arena.h"
#include "puzzle/core/board/block.h"
#include "puzzle/core/board/board.h"
#include "puzzle/core/board/sub_level.h"
#include "puzzle/core/controller.h"
#include "puzzle/core/fill/init_nodes.h"
#include "puzzle/core/level/difficulty.h"
#include "puzzle/core/level/game_level.h"
#include "puzzle/core/nodes/node.h"
#include "puzzle/core/nodes/node_holder.h"
#include "puzzle/core/scene/scene_model.h"
#include "puzzle/elements/dropping/node_generator.h"
#include "puzzle/elements/layer.h"
#include "puzzle/elements/layer_factory.h"
#include "puzzle/elements/layers/drops.h"
#include "puzzle/elements/layers/jigsaw.h"
#include "puzzle/elements/layers/popsicle.h"
#include "puzzle/elements/layers/spreading_ice.h"
#include "puzzle/elements/layers/wallpaper.h"
#include "puzzle/elements/nodes/popcorn.h"
#include "puzzle/match/plane_target_configuration.h"
#include "puzzle/view/board/board_view.h"
#include "puzzle/view/nodes/cracker_lines.h"
#include "puzzle/view/tiles/joined_tiles.h"

using OrvaneFramework::TorvikRandom;

namespace {

// How long after Init() the second half of the setup starts; until then UpdateBlocks() moves
// nothing.
constexpr float kPostInitDelay = 0.05f;
constexpr int kKeepHitPoints = -1;

// The list must not be empty, since there would be nothing to point at; both callers check first.
// The value is copied before the erase, which makes the iterator invalid.
template <class T>
T TakeRandom(std::vector<T>& list) {
  const auto taken = list.begin() + TorvikRandom::Range(0, static_cast<int>(list.size()));
  const T value = *taken;
  list.erase(taken);
  return value;
}

/// Has `count` random cells of a group start with that node, and takes them out of the group.
void GenerateRandomNode(BlockList& group, int count, NodeType type, int hitPoint) {
  // A cell leaves the group when it is drawn, so none is reset twice. A count larger than the
  // group simply resets the whole group.
  for (; count > 0 && !group.empty(); --count) {
    TakeRandom(group)->NodeGenerator->ResetInitProp(type, NodeValue::None, hitPoint);
  }
}

// Takes the ids by value because the drawing uses them up.
void ResetDropSetIds(const BlockList& group, std::vector<int> ids) {
  if (group.empty()) return;
  // Runs until the ids are used up, even past the last cell. With ids 4, 5 and 6 for two cells,
  // two random ids are dealt and the third is drawn and dropped; with more cells than ids, the
  // later cells keep what they had.
  for (size_t k = 0; !ids.empty(); ++k) {
    const int id = TakeRandom(ids);
    if (k < group.size()) group[k]->NodeGenerator->ResetDropSetId(id);
  }
}

// Start-up layers have no launcher to take a colour from, hence None.
MK_GamePuzzleState* CreateLayerView(const IPoppable* layer) {
  return PopableStatusFactory::CreateGamePopable(layer->PopableType(), NodeValue::None);
}

// Gives views to the cell's layers first and then to those of its node. Elements of other kinds in
// the lists fail the cast and are skipped.
void InitLayerViews(MK_PuzzleBlockInstance* block) {
  for (IPoppable* element : block->PuzzleStatuses) {
    if (auto* layer = dynamic_cast<MK_BlockPuzzleState*>(element))
      layer->InitGameState(CreateLayerView(layer), block, false);
  }
  MK_PuzzleNodeInstance* const node = block->StayingNode;
  if (!node) return;
  for (IPoppable* element : node->PuzzleStatuses) {
    if (auto* layer = dynamic_cast<MK_NodePuzzleState*>(element))
      layer->InitGameState(CreateLayerView(layer), node, 0);
  }
}

}  // namespace

// The managers come from the level arena, so the board does not delete them. The private members,
// _blocks among them, are declared later and are not yet constructed when the popcorn manager
// receives `this`, so its constructor must not touch them.
MK_PuzzleBoard::MK_PuzzleBoard()
    : NodeHolder(LevelArena::New<MK_PuzzleNodeHolder>()),
      TargetHandler(LevelArena::New<MK_PuzzleTargetHandler>()),
      PanStateManager(LevelArena::New<MK_PanStateManager>()),
      WallManager(LevelArena::New<MK_WallPaperManager>()),
      JigsawManager(LevelArena::New<MK_JigsawBoardManager>()),
      SpreadIceManager(LevelArena::New<MK_SpreadingIceManager>()),
      PaintManager(LevelArena::New<MK_PaintDropManager>()),
      PCornManager(LevelArena::New<MK_PopCornManager>(this)) {}

// The order of the steps matters: cells need the size and the view, regions need cells, layers go
// onto cells, and node layers need the nodes that InitNodeView() makes. The board keeps pointers
// into `data`, which therefore has to outlive it.
void MK_PuzzleBoard::Init(MK_PuzzleSceneInstance* scene, MK_GameLevelData* data, bool useCommon,
                          int boostLimit, bool usePreset) {
  _parent = scene;
  _data = data;
  InitDefaultProp();
  // Must be set before InitBlocks(), where IndexToCoord() divides by Width.
  Width = data->Width;
  Height = data->Height;
  const int failures = Torvik::Construct::MK_UserInfoManager::Instance()->Info.FailedTime;
  InitProp = MK_DifficultyControler::GetControlInitSet(data->InitSet, data->DropControl, failures);
  DropProp = &data->DropSet;
  Limits = &data->DropLimit;
  Offset = data->Offset;
  PanStateManager->Init(this);

  CreateSubLevel();
  CreateView();
  InitBlocks();
  InitTeleport();
  InitBlockDropPriority();
  InitBlockStatus();
  InitTarget();
  InitNodeView(useCommon, boostLimit, usePreset);
  InitNodeStatus();
  InitPlaneDifficult();
  // From here the board is usable for lookups, but IsReady() stays false until the timer has
  // fired.
  StageLogicTimer::Instance()->StartTimer(this, kPostInitDelay, [this] { PostInit(); });
}

// From the level's own colours: the difficulty control only changes the start-up fill.
void MK_PuzzleBoard::InitDefaultProp() {
  // Written into the level data itself. Emptying the set first keeps the colours from piling up
  // when the same data builds another board.
  MK_LevelData::DropSetConfig& set = _data->DropSet.DefaultDropSet = {};
  set.Id = -1;
  for (const MK_LevelData::DropProp& colour : _data->InitSet.List)
    set.DropList.emplace_back().ProbilityData = colour;
}

void MK_PuzzleBoard::CreateSubLevel() {
  // The order in the data is the order of play: index 0 is in play first, and ChangeActiveRect()
  // steps on by one.
  for (const MK_SubLevelData& data : _data->SubLevelDatas) {
    _subLevelList.emplace_back(LevelArena::New<MK_PuzzleBoardSubLevel>())->Init(data);
  }
}

void MK_PuzzleBoard::CreateView() {
  BoardView = MK_GamePuzzleBoard::CreateBoardView(_parent->SceneView);
  BoardView->Init(_data);
}

void MK_PuzzleBoard::InitBlocks() {
  _LockStatus.assign(_data->PuzzleBlocks.size(), 0);
  for (const MK_LevelData::BlockData& data : _data->PuzzleBlocks) {
    // The number of cells made so far serves as the next index, so the data must list the cells
    // row by row. With a Width of 9, the tenth entry has index 9 and lands on (0, 1).
    _blocks.push_back(
        LevelArena::New<MK_PuzzleBlockInstance>(IndexToCoord(static_cast<int>(_blocks.size())), data, this));
  }
  // The draw changes what the cells' generators start with, so it has to happen before
  // InitNodeView() makes the nodes.
  DealRandomGroups();
  BoardView->InitBlocks(_blocks, Width, Height);
  for (MK_PuzzleBoardSubLevel* region : _subLevelList) region->InitBlocks(this);
  // Only the first region is switched on, and only after it has received its cells.
  CurrentSubLevel()->SetEnabled(true);
}

// Sorts cells into numbered groups and then lets chance decide which members get the special
// start. Cherries and mystery boxes go by PreSetGroupID, music boxes by NodeGroupID; an id of 0 or
// less means no group.
void MK_PuzzleBoard::DealRandomGroups() {
  std::map<int, BlockList> cherries, music_boxes, mystery_boxes;
  for (MK_PuzzleBlockInstance* block : _blocks) {
    const MK_LevelData::BlockData& data = _data->PuzzleBlocks[block->Index];
    const NodeType type = data.InitProp.Type;
    if (data.PreSetGroupID > 0 && data.HasLayer(PopableElementType::Jelly))
      cherries[data.PreSetGroupID].push_back(block);
    if (data.NodeGroupID > 0 && type == NodeType::MusicBoxEmpty)
      music_boxes[data.NodeGroupID].push_back(block);
    if (data.PreSetGroupID > 0 && type == NodeType::RazidazeBox)
      mystery_boxes[data.PreSetGroupID].push_back(block);
  }
  // x is the group and y the number of cells: (2, 3) puts cherries into three random cells of
  // group 2. For a group without cells, the lookup makes an empty list and nothing is drawn.
  for (const glm::ivec2 pair : _data->RandomCherryCount)
    GenerateRandomNode(cherries[pair.x], pair.y, NodeType::Cherry, 0);
  for (const glm::ivec2 pair : _data->RandomMusicCount) {
    GenerateRandomNode(music_boxes[pair.x], pair.y, NodeType::MusicBox, kKeepHitPoints);
  }
  for (const auto& config : _data->RandomRazidazeBoxCount)
    ResetDropSetIds(mystery_boxes[config.ConfigId], config.DropSetIds);
}

// Links an exit with the cell whose TeleportInID equals its TeleportOutID, in both directions. It
// runs before the drop priorities are worked out, so that the links are there by then.
void MK_PuzzleBoard::InitTeleport() {
  for (MK_PuzzleBlockInstance* exit : _blocks) {
    if (exit->TeleportOutID == -1) continue;
    // Takes the first match, so an entrance number should occur once.
    const auto entrance =
        std::ranges::find(_blocks, exit->TeleportOutID, &MK_PuzzleBlockInstance::TeleportInID);
    // An exit without a partner stays unlinked and acts as an ordinary cell.
    if (entrance == _blocks.end()) continue;
    exit->AddLogicNeighbour(*entrance, PuzzleDir::TeleportFrom);
    (*entrance)->AddLogicNeighbour(exit, PuzzleDir::TeleportTo);
  }
}

void MK_PuzzleBoard::InitBlockDropPriority() {
  // A cell's ways out are known only when all its neighbours have mirrored their ways in.
  for (MK_PuzzleBlockInstance* block : _blocks) block->InitDropOutPriority();
  // Needs its own loop: sorting inside the first one would miss ways out that later cells have yet
  // to add.
  for (MK_PuzzleBlockInstance* block : _blocks) block->SortPriority();
  BoardView->InitDropCollect(_blocks);
  BoardView->InitTeleport(_blocks);
  BoardView->InitGenerator(_blocks);
}

void MK_PuzzleBoard::InitBlockStatus() {
  // The manager collects states from the loop below, so it has to start empty.
  JigsawManager->ClearAll();
  for (MK_PuzzleBlockInstance* block : _blocks) {
    for (const MK_PopableElementConfig& config : block->blockStatusList) {
      // The config list is shared with InitNodeStatus(), which asks for node layers from the same
      // entries. An entry that gives no cell layer is skipped here.
      MK_BlockPuzzleState* const layer = PopableStatusFactory::CreatePopable(config, block);
      if (!layer) continue;
      block->PuzzleStatuses.Add(layer);
      JigsawManager->AddState(layer, block);
    }
  }
  JigsawManager->SortIds();
  // Comes after the loop because the hidden popsicles need the cells' ice to be in place. Failure
  // is only logged, and the setup goes on.
  if (!MK_PopsicleGenerator::GenerateExtraSubPopsicle(this, _data->RandomPopsicleSizeList)) {
    const MK_PuzzleGameLevel* const level = MK_PuzzleGameMain::Instance()->Level;
    Log::Warning(
        "{}/{}: the random popsicles find no room under the ice of a board, and none is hidden there",
        MK_LevelArrangeData::LEVEL_FOLDER,
        level && level->LevelRawData ? level->LevelRawData->LevelName : "(a level)");
  }
}

void MK_PuzzleBoard::InitTarget() {
  // The board has no targets of its own; the regions' handlers are added below.
  TargetHandler->Init({}, this);
  for (MK_PuzzleBoardSubLevel* region : _subLevelList) {
    region->InitTarget();
    TargetHandler->AddSubTargetHandler(region->TargetHandler);
  }
  // Reads the first region's targets, so it must follow the loop.
  PopulateTargetMax();
}

// Chooses the items planted at the start and notes their codes on the level. Without a preset the
// choice is a single None, and the noted codes are left alone.
void MK_PuzzleBoard::InitNodeView(bool useCommon, int boostLimit, bool usePreset) {
  std::vector<NodeType> items = {NodeType::None};
  if (usePreset) {
    MK_PuzzleGameLevel* const level = MK_PuzzleGameMain::Instance()->Level;
    items = MK_DifficultyControler::GetLevelControlItemTypes(_data->ItemControl, useCommon, boostLimit);
    level->LevelPreset = ItemTypesToBAString(items);
    level->CommonPreset = ItemTypesToBAString({NodeType::None});
    // "0" is the code of a lone None, so the level's own control gave no item. Only then is the
    // common control asked, and its choice replaces both the items and the common code.
    if (level->LevelPreset == "0") {
      items = MK_DifficultyControler::GetCommonControlItemTypes(_data->ItemControl, useCommon, boostLimit);
      level->CommonPreset = ItemTypesToBAString(items);
    }
  }
  MK_InitNodes::GenerateNodes(this, items);
}

// The code is the type's position in the table, joined by semicolons: HV1, None, All gives
// "3;0;1". Reordering the table would change the meaning of codes already reported. A type outside
// it leaves its field empty but keeps the separator.
std::string MK_PuzzleBoard::ItemTypesToBAString(const std::vector<NodeType>& types) {
  using enum NodeType;
  constexpr std::array kByCode = {None, All, Area3, HV1, Cross};
  std::string text;
  for (size_t i = 0; i < types.size(); ++i) {
    if (i > 0) text += ';';
    const auto known = std::ranges::find(kByCode, types[i]);
    if (known != kByCode.end()) text += std::to_string(known - kByCode.begin());
  }
  return text;
}

// Runs after InitNodeView(), since layers can be added only to nodes that already stand in their
// cells.
void MK_PuzzleBoard::InitNodeStatus() {
  for (const MK_PuzzleBlockInstance* block : _blocks) {
    MK_PuzzleNodeInstance* const node = block->StayingNode;
    if (!node) continue;
    for (const MK_PopableElementConfig& config : block->blockStatusList) {
      node->PuzzleStatuses.Add(PopableStatusFactory::CreatePopable(config, node));
    }
  }
}

// The configuration is shared by the whole program, so the board built last decides the value.
void MK_PuzzleBoard::InitPlaneDifficult() {
  MK_PlaneTargetConfiguration::Instance()->DifficultID =
      MK_DifficultyControler::GetPlaneDifficultID(_data->PlaneControl);
}

// Views come before the hooks that refresh nodes, and ready_ goes up last, because it lets
// UpdateBlocks() start moving cells.
void MK_PuzzleBoard::PostInit() {
  InitPanView();
  InitNodeExtraView();
  PostInitBlockStatus();
  InitSubLevelGenerator();
  PostRefreshNode();
  ready_ = true;
}

void MK_PuzzleBoard::InitPanView() { BoardView->InitPans(_blocks, Width, Height); }

void MK_PuzzleBoard::InitNodeExtraView() {
  NodeHolder->InitNodeView(this);
  SpreadIceManager->Init(GetAllBlockEnumerator());
  MK_GameNodeExtraView::InitCrackerLine(this);
}

void MK_PuzzleBoard::PostInitBlockStatus() {
  // In the order in which the layers overlap.
  for (int y = 0; y < Height; ++y) {
    // Goes right to left within a row: with a Width of 3 the first row is (2, 0), (1, 0), (0, 0),
    // and then comes (2, 1).
    for (int x = Width - 1; x >= 0; --x) InitLayerViews(GetBlock(x, y));
  }
  // Waits until the layers on the whole grid have their views.
  MK_PopsicleGenerator::GeneratePopsicle(GetAllBlockEnumerator());
}

void MK_PuzzleBoard::InitSubLevelGenerator() {
  // Prepares the regions that are not yet in play too, as ChangeActiveRect() does not do it later.
  for (MK_PuzzleBoardSubLevel* region : _subLevelList) region->InitGenerator();
}

void MK_PuzzleBoard::PostRefreshNode() { ForEachNode(&MK_PuzzleNodeInstance::PostRefresh); }
