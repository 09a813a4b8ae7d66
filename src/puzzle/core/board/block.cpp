/*
 * Implements one cell of the board: the node on it, the making of new nodes, and the questions
 * that decide whether a node may be switched or moved. NodeGenerator supplies a key, the factory
 * turns it into a node, SceneBlock gives that node its view, and Stay finally puts it on the cell.
 * A view must therefore be bound before any node is made. Questions of permission go to
 * PuzzleStatuses, where one refusing layer is enough to forbid, and movement between two cells
 * asks the layers of both.
 */
#include "puzzle/core/board/block.h"

#include "foundation/game_debug.h"
#include "puzzle/core/arena.h"
#include "puzzle/core/board/board.h"
#include "puzzle/core/controller.h"
#include "puzzle/core/input/switch_helper.h"
#include "puzzle/core/nodes/node.h"
#include "puzzle/core/nodes/node_factory.h"
#include "puzzle/core/scene/statistics.h"
#include "puzzle/elements/dropping/drop_node_finder.h"
#include "puzzle/elements/dropping/dropping_configuration.h"
#include "puzzle/elements/dropping/node_generator.h"
#include "puzzle/elements/layer.h"
#include "puzzle/match/last_pop_info.h"
#include "puzzle/view/board/block_view.h"
#include "puzzle/view/nodes/node_view.h"

using namespace MK_PuzzleDirUtility;

// The three helpers belong to the level arena, so the cell never deletes them.
MK_PuzzleBlockInstance::MK_PuzzleBlockInstance(FastVector2Int coord, const MK_LevelData::BlockData& data,
                                               MK_PuzzleBoard* board)
    : ParentBoard(board),
      Coord(coord),
      Index(board->CoordToIndex(coord)),
      DropNodeFinder(LevelArena::New<MK_PuzzleBlockDropNodeFinder>()),
      NodeGenerator(LevelArena::New<MK_PuzzleBlockNodeGenerator>()),
      LastPopInfo(LevelArena::New<MK_PuzzleBlockLastPopInfoHolder>()) {
  NodeGenerator->Init(this, board->DropProp, &board->InitProp, data);
  DropNodeFinder->Init(this, data);
  ResetWithData(data);
  // The cell joins its own layer list. Its answers there allow everything, so they never change
  // what the real layers decide.
  PuzzleStatuses.Add(this);
}

// Copies level data only. The staying node, the layers in PuzzleStatuses, the board's locks and
// the teleport links are left as they were.
void MK_PuzzleBlockInstance::ResetWithData(const MK_LevelData::BlockData& data) {
  InvalidBlock = data.InvalidBlock;
  CanShuffleBlock = data.CanShuffle;
  CanBecomePCorn = data.CanBecomePCorn;
  IsBoosterSkip = data.IsBoosterSkip;
  Generating = data.Generating;
  CanDropCollect = data.CanDropCollect;
  PresetGroupID = data.PreSetGroupID;
  BlockGroupID = data.BlockGroupID;
  EffectState = data.EffectState;
  WindGroupID = data.WindGroupId;
  JigsawBoardID = data.JigsawGroupId;
  InitTeleport(data);
  blockStatusList = data.BlockStatus;
}

void MK_PuzzleBlockInstance::BindBlockView(MK_GamePuzzleBlock* view) {
  view->BlockInstance = this;
  SceneBlock = view;
}

void MK_PuzzleBlockInstance::UpdateBlock(float deltaTime) {
  _isPulling = DropNodeFinder->UpdateDropLogic(deltaTime);
  // The flag is only ever cleared here, so one busy cell is enough whatever the order of updates.
  // Setting it again is up to the code that runs the round.
  if (_isPulling) MK_PuzzleGameMain::GameStatistics()->AllBlocksIdle = false;
}

bool MK_PuzzleBlockInstance::IsLocked() const { return ParentBoard->IsLocked(Coord.x, Coord.y); }

void MK_PuzzleBlockInstance::Lock(bool locked) {
  locked ? ParentBoard->LockBlock(Coord.x, Coord.y) : ParentBoard->UnLockBlock(Coord.x, Coord.y);
}

PopedResult MK_PuzzleBlockInstance::PopSelf(MK_PuzzlePoppingMethod*, MK_PuzzleNodeInstance*, bool) {
  return {PopResult::NotPop};
}

// Links both sides. It does not look at a node already on the cell, so the cell must be emptied
// first or that node keeps a stale link.
void MK_PuzzleBlockInstance::Stay(MK_PuzzleNodeInstance* node) {
  StayingNode = node;
  node->StayingBlock = this;
}

// A node that is not the one on the cell trips the assertion and changes nothing. Only the cell's
// side is cleared: node->StayingBlock still names this cell afterwards.
void MK_PuzzleBlockInstance::Leave(MK_PuzzleNodeInstance* node) {
  if (node != StayingNode)
    return GameDebug::Assert(false, "Want to leave a not staying block" + Coord.ToString());
  StayingNode = nullptr;
}

MK_PuzzleNodeInstance* MK_PuzzleBlockInstance::GenerateSpecificNode(MK_NodeKey* key) {
  if (!key) return nullptr;
  MK_PuzzleNodeInstance* const node = MK_NodeFactory::CreateNodeInstance(key, this);
  // A node whose view cannot be made counts as a failure, so callers may use SceneNode on whatever
  // comes back.
  return node && SceneBlock->CreateGameNode(node, key) ? node : nullptr;
}

MK_PuzzleNodeInstance* MK_PuzzleBlockInstance::GenerateNewNode(const PropList* avoided) {
  return GenerateSpecificNode(NodeGenerator->GenerateNodeKey(avoided ? *avoided : PropList()));
}

MK_PuzzleNodeInstance* MK_PuzzleBlockInstance::GenerateStartUpNode(const PropList* refused,
                                                                   const PlacedColours* placed) {
  return GenerateSpecificNode(
      NodeGenerator->GenerateStartUpNodeKey(refused ? *refused : PropList(), true, placed));
}

MK_PuzzleNodeInstance* MK_PuzzleBlockInstance::GetNodeInOrGenerate() {
  // An ordinary empty cell gives null here; only a generator goes on to make a node.
  if (StayingNode || !Generating) return StayingNode;
  return GetPendingOrGenerate();
}

MK_PuzzleNodeInstance* MK_PuzzleBlockInstance::GetPendingOrGenerate() {
  if (NodeGenerator->HavePendingNode()) return NodeGenerator->GetPendingNode();

  MK_PuzzleNodeInstance* const node = GenerateNewNode();
  if (!node) return nullptr;
  // Storing the node is what makes later calls return the same one. The starting speed is thus
  // given once, when the node is made, and not at each request.
  NodeGenerator->PushPendingNode(node);
  node->SceneNode->BeginDrop(MK_DroppingConfiguration::Instance()->NodeStartVel);
  return node;
}

MK_PuzzleNodeInstance* MK_PuzzleBlockInstance::ExecuteKey(MK_NodeKey* key, bool disappearSilently) {
  // Force stays set on the caller's key. The result is whatever the cell holds afterwards: null if
  // no node could be made, or the old node if it did not leave.
  key->Force = true;
  TryGenerateNode(key, disappearSilently);
  return StayingNode;
}

MK_PuzzleNodeInstance* MK_PuzzleBlockInstance::PlaceKey(MK_NodeKey* key) {
  if (StayingNode) StayingNode->GiveWay();
  return ExecuteKey(key, true);
}

void MK_PuzzleBlockInstance::TryGenerateNode(MK_NodeKey* key, bool disappearSilently) {
  // Without Force an occupied cell is left alone. With it, the old node is expected to leave
  // during the call; if it is still there at the next test, no new node is made.
  if (StayingNode && key->Force) disappearSilently ? StayingNode->Die() : StayingNode->Disappear();
  if (StayingNode) return;

  MK_PuzzleNodeInstance* const node = GenerateSpecificNode(key);
  if (!node) {
    return GameDebug::Assert(
        false, fmt::format("Cannot generate {} {}", EnumName(key->Prop.Type), EnumName(key->Prop.Value)));
  }
  // The links are set first, so that the node already knows its cell when it turns idle.
  Stay(node);
  node->DoIdle();
}

bool MK_PuzzleBlockInstance::IsInitSpecified() const { return NodeGenerator->IsInitSpecified(); }
bool MK_PuzzleBlockInstance::IsPresetGroup() const { return NodeGenerator->IsPresetGroup(); }

bool MK_PuzzleBlockInstance::CanColloctNow() const {
  return CanDropCollect && StayingNode && StayingNode->Type == NodeType::DropCollect;
}

bool MK_PuzzleBlockInstance::CanSpreadFoam() const {
  return StayingNode && (StayingNode->Type == NodeType::Foam || StayingNode->Type == NodeType::HardFoam);
}

bool MK_PuzzleBlockInstance::HasLayer(PopableElementType type) const { return PuzzleStatuses.Contains(type); }

bool MK_PuzzleBlockInstance::IsWaterDropStayingBlock() const {
  // WaterDrop is a layer of the node, while WaterDrop2 is one of the cell and so counts even when
  // no node is there.
  return (StayingNode && StayingNode->HasLayer(PopableElementType::WaterDrop)) ||
         HasLayer(PopableElementType::WaterDrop2);
}

bool MK_PuzzleBlockInstance::IsFoodBagStayingBlock() const {
  return StayingNode && StayingNode->HasLayer(PopableElementType::FoodBag);
}

bool MK_PuzzleBlockInstance::CanAllStatuesDrop() const {
  return PuzzleStatuses.IsAllElementsSatisfied(&IPoppable::CanDrop);
}
bool MK_PuzzleBlockInstance::CanAllPopableSwitch() const {
  return PuzzleStatuses.IsAllElementsSatisfied(&IPoppable::CanSwitch);
}
bool MK_PuzzleBlockInstance::CanAllStatusChangeKey() const {
  return PuzzleStatuses.IsAllElementsSatisfied(&IPoppable::CanChangeKey);
}
bool MK_PuzzleBlockInstance::CanAllStatusCanMatch() const {
  return PuzzleStatuses.IsAllElementsSatisfied(&IPoppable::CanMatch);
}
bool MK_PuzzleBlockInstance::CanAllStatusSpreadGrass() const {
  return PuzzleStatuses.IsAllElementsSatisfied(&IPoppable::CanSpreadGrass);
}

bool MK_PuzzleBlockInstance::CanAllStatesPopNeighbour(MK_PuzzlePoppingMethod* popMethod) const {
  return PuzzleStatuses.IsAllElementsSatisfied([&](const IPoppable* element) {
    const auto* layer = dynamic_cast<const MK_PuzzleState*>(element);
    // Elements that are not an MK_PuzzleState, the cell itself among them, have no say and count
    // as allowing it.
    return !layer || layer->CanPopNeighbour(popMethod);
  });
}

bool MK_PuzzleBlockInstance::CanAllStatuesSwitch(PuzzleDir dir) const {
  const MK_PuzzleBlockInstance* other =
      MK_PuzzleSwitchHelper::IsCanSwitchDir(dir) ? GetCoordNeighbour(dir) : nullptr;
  if (!other) return false;
  // An empty target need only be a cell of the field; its layers and region are not asked about,
  // but this cell must be bare.
  if (!other->StayingNode) return other->IsSceneBlock() && CanAllStatuesSwitch();
  // The target holds a node and must be bare. This cell may be bare too, or merely empty, in which
  // case its own layers do not matter.
  return other->CanAllStatuesSwitch() && (CanAllStatuesSwitch() || IsEmtpyBlock());
}

bool MK_PuzzleBlockInstance::CanMoveInDir(PuzzleDir dir) const {
  return PuzzleStatuses.IsAllElementsSatisfied(
      [dir](const IPoppable* element) { return element->CanSwitchInDirection(dir); });
}

bool MK_PuzzleBlockInstance::CanMoveInDir(const MK_PuzzleBlockInstance* other, PuzzleDir dir) const {
  // A teleport ignores the layers on both sides, and other is not read.
  if (IsTeleport(dir)) return true;
  if (dir == PuzzleDir::Count) return false;
  // The range test relies on the four slanted directions standing together in PuzzleDir, from
  // DownLeft to UpRight.
  if (dir >= PuzzleDir::DownLeft && dir <= PuzzleDir::UpRight) return CanMoveDiagonally(other, dir);
  // Both sides of the shared edge must agree: a move Down asks this cell about Down and the other
  // about Up.
  return CanMoveInDir(dir) && other->CanMoveInDir(GetOppositeDir(dir));
}

// Round either corner, or straight across when neither corner is a cell of the field.
bool MK_PuzzleBlockInstance::CanMoveDiagonally(const MK_PuzzleBlockInstance* other, PuzzleDir dir) const {
  const PuzzleDir one = GetNextDirClockWise(dir);
  const PuzzleDir two = GetNextDirCounterClockWise(dir);
  bool has_corner = false;
  // Towards DownLeft the two routes are Down then Left, and Left then Down. One open route is
  // enough.
  for (const auto& [first, second] : {std::pair(one, two), std::pair(two, one)}) {
    const MK_PuzzleBlockInstance* corner = GetCoordNeighbour(first);
    if (!corner || !corner->IsSceneBlock()) continue;
    // Both legs are straight, so these calls do not come back to this method.
    if (CanMoveInDir(corner, first) && corner->CanMoveInDir(other, second)) return true;
    has_corner = true;
  }
  // One real corner with a closed route forbids the move, even if the other corner is a hole. With
  // no real corner the move is allowed without asking any layer.
  return !has_corner;
}

MK_PuzzleBlockInstance* MK_PuzzleBlockInstance::GetCoordNeighbour(PuzzleDir dir) const {
  return ParentBoard->GetCoordNeighbour(this, dir);
}

bool MK_PuzzleBlockInstance::IsNeighbourBlock(const MK_PuzzleBlockInstance* other) const {
  // Exactly one step along one axis. The cell itself gives 0 and a slanted neighbour 2, so both
  // are refused.
  return std::abs(other->Coord.x - Coord.x) + std::abs(other->Coord.y - Coord.y) == 1;
}

bool MK_PuzzleBlockInstance::IsNeighbourBlockInExchangeGlove(const MK_PuzzleBlockInstance* other) const {
  // The larger distance counts, so slanted neighbours are included: offsets (1, 1) give 1, while
  // (2, 1) give 2 and fail.
  return std::max(std::abs(other->Coord.x - Coord.x), std::abs(other->Coord.y - Coord.y)) == 1;
}

BlockList MK_PuzzleBlockInstance::GetNeighbourSameTypeBlocks(
    const std::function<bool(MK_PuzzleBlockInstance*)>& accept) const {
  BlockList found;
  for (const PuzzleDir dir : kSides) {
    if (MK_PuzzleBlockInstance* other = GetCoordNeighbour(dir); accept(other)) found.push_back(other);
  }
  return found;
}

BlockList MK_PuzzleBlockInstance::GetActiveNeighbours(bool needReachable) const {
  BlockList found;
  for (const PuzzleDir dir : kSides) {
    MK_PuzzleBlockInstance* other = GetCoordNeighbour(dir);
    // This asks for the region in play but not for IsSceneBlock, unlike the exchange glove version
    // below. The null test comes first, as the grid's edge has no neighbour.
    if (other && other->IsCurrentBlock() && (!needReachable || CanMoveInDir(other, dir)))
      found.push_back(other);
  }
  return found;
}

BlockList MK_PuzzleBlockInstance::GetActiveNeighboursInExchangeGlove() const {
  BlockList found;
  // Looks in all eight directions and does not ask whether a node could move there.
  for (const PuzzleDir dir : Dir) {
    if (MK_PuzzleBlockInstance* other = GetCoordNeighbour(dir); other && other->IsActiveSceneBlock())
      found.push_back(other);
  }
  return found;
}
