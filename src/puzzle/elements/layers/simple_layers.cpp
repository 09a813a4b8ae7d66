/*
 * Decides what a pop does to five kinds of cell layer. Ice, jelly and chain share one path: a
 * refused pop ends at once, otherwise the hit is recorded, the damage comes off Life and the view
 * gets the new value, so the view must be set before the first pop. Bricks keep a list of standing
 * walls instead. Grass loses nothing: it hands the pop a copy of itself, and PopTarget lays
 * further copies on other cells.
 */
#include "puzzle/elements/layers/simple_layers.h"

#include <algorithm>

#include "puzzle/elements/layers/layer_support.h"
#include "puzzle/elements/layers/popsicle.h"
#include "puzzle/match/groups/pattern_groups.h"
#include "puzzle/match/groups/wallpaper_group.h"

using namespace puzzle_layers;

namespace {

constexpr const char* kJellyTile = "Fendl_JellyPan";

}  // namespace

PopedResult MK_Ice::PopSelf(Method* popMethod, Node*, bool forcePop) {
  if (!forcePop && !CanPop(popMethod)) return {PopResult::NotPop};
  RecordHit(popMethod, _Owner);
  // Taken before Life drops, and limited to what was left: a life of 2 under a damage of 3 leaves
  // -1, but the target loses 2.
  const int cracked = std::min(popMethod->Damage(), Life);
  Life -= popMethod->Damage();
  // Registered before the view starts, since the callback takes it out again. The callback uses
  // this layer, which therefore has to outlive the animation.
  MK_PopsicleGenerator::AddPopingIce(this);
  SceneState->Pop(Life, [this, cracked] {
    MK_PopsicleGenerator::RemovePopingIce(this);
    SceneModel()->NotifyTargetAdded(Target::ClearIce, -cracked);
  });
  if (Life > 0) RefreshPan(_Owner);
  return ResultFor(Life);
}

void MK_Ice::InitGameState(MK_GamePuzzleState* view, Block* block, bool delayRefresh) {
  MK_BlockPuzzleState::InitGameState(view, block, delayRefresh);
  MoveUnderNodes(view, block);
  view->Reset(Life);
  RefreshPan(block);
}

void MK_Ice::RefreshPan(Block* block) {
  for (Block* anchor : MK_SpliceUtility::AnchorsAround(block)) Reset(anchor, "IcePan");
}

void MK_Ice::Reset(Block* anchor, const std::string& name) {
  const auto square = LayersInSquare(anchor, Kind::Ice);
  if (square.size() < 3) return MK_SpliceUtility::Remove(anchor, name);
  // Lives of 3, 1 and 2 give 0, lives of 3, 2 and 2 give 1, and thicker ice stays at 1.
  const int thinnest = std::ranges::min(square, {}, &MK_PuzzleState::Life)->Life;
  if (MK_IGamePan* tile = anchor->ParentBoard->PanStateManager->GetGameState(anchor, name))
    tile->ReSet(std::clamp(thinnest - 1, 0, 1));
}

void MK_Jelly::AutoCheck(Block* block) { MK_PuzzlePopGroupWallPaper::AutoCheck(block); }

PopedResult MK_Jelly::PopSelf(Method* popMethod, Node*, bool forcePop) {
  if (!forcePop && !CanPop(popMethod)) return {PopResult::NotPop};
  RecordHit(popMethod, _Owner);
  Life -= popMethod->Damage();
  SceneState->Pop(Life, nullptr);
  const Node* const node = _Owner->StayingNode;
  ShowAbsorbedColourClear(popMethod, node);
  if (Life > 0) return {PopResult::NotDestroy};

  if (node && node->SceneNode) node->SceneNode->PlayNodeIdleEffect(false);
  // Counts the jelly once, not once for each life as ice does.
  SceneModel()->NotifyTargetAdded(Target::Jelly, -1);
  AutoCheck(_Owner);
  return {PopResult::Destroy};
}

InfluenceParam MK_Jelly::Influence(const InfluenceParam& influPara) {
  return Swallow(SceneState.Get(), influPara);
}

void MK_Jelly::InitGameState(MK_GamePuzzleState* view, Block* block, bool delayRefresh) {
  MK_BlockPuzzleState::InitGameState(view, block, delayRefresh);
  view->Reset(Life);
  if (const Node* node = block->StayingNode; node && node->SceneNode)
    node->SceneNode->PauseNodeIdleEffect(false);
  RefreshTiles(block, kJellyTile, Kind::Jelly);
}

// The tiles follow HasLayer, so the layer must have left the cell's list by now.
void MK_Jelly::OnKill() { RefreshTiles(_Owner, kJellyTile, Kind::Jelly); }

PopedResult MK_Chain::PopSelf(Method* popMethod, Node*, bool forcePop) {
  if (!forcePop && !CanPop(popMethod)) return {PopResult::NotPop};
  RecordHit(popMethod, _Owner);
  // CanSpreadGrass reads this. A hit that takes a chain from 2 to 1 still keeps grass off; the
  // next one, which starts from 1, lets it through.
  _lifeBeforePop = Life;
  Life -= popMethod->Damage();
  SceneState->Pop(Life, nullptr);
  ShowAbsorbedColourClear(popMethod, _Owner->StayingNode);
  return ResultFor(Life);
}

InfluenceParam MK_Chain::Influence(const InfluenceParam& influPara) {
  return Swallow(SceneState.Get(), influPara);
}

void MK_Chain::InitGameState(MK_GamePuzzleState* view, Block* block, bool delayRefresh) {
  MK_BlockPuzzleState::InitGameState(view, block, delayRefresh);
  view->Reset(Life);
}

MK_Brick::MK_Brick(NodeState state, int mask, Block* owner)
    : MK_BlockPuzzleState(state, 1, owner), _brickDirNum(mask) {
  for (size_t bit = 0; bit < kEdges.size(); ++bit) {
    // Bit 0 is Down and bit 1 is Left, so a mask of 3 gives both walls and 2 gives only the left
    // one.
    if (mask >> bit & 1) brickDir.push_back(kEdges[bit]);
  }
}

int MK_Brick::ConvertFromDirToInt(const std::vector<PuzzleDir>& walls) {
  int mask = 0;
  for (size_t bit = 0; bit < kEdges.size(); ++bit) {
    if (std::ranges::count(walls, kEdges[bit]) > 0) mask |= 1 << bit;
  }
  return mask;
}

// Asks neither CanPop nor forcePop, and leaves Life alone: the brick is gone when no wall stands.
// If the left wall of a mask of 3 falls, the view gets 1 and the result is NotDestroy.
PopedResult MK_Brick::PopSelf(Method* popMethod, Node*, bool) {
  if (IsBy(popMethod, GroupType::FinalPop)) {
    brickDir.clear();
  } else {
    if (popMethod->IsPopingNeighbour) return {PopResult::NotPop};
    if (!popMethod->IsItemPoping()) return {PopResult::NotDestroy};
    const auto fallen = std::erase_if(brickDir, [&](PuzzleDir wall) { return Crosses(popMethod, wall); });
    if (fallen == 0) return {PopResult::NotDestroy};
  }
  SceneState->Pop(ConvertFromDirToInt(brickDir), nullptr);
  return {brickDir.empty() ? PopResult::Destroy : PopResult::NotDestroy};
}

bool MK_Brick::Crosses(const Method* popMethod, PuzzleDir wall) const {
  // A cookie stops a line before it comes to the wall behind.
  const Node* const node = _Owner->StayingNode;
  if (node && node->PopableType() == Kind::Cookie &&
      MK_PuzzleDirUtility::PatternToOrientation(popMethod->Pat) == wall)
    return false;
  // This cell is being popped already, so the wall falls if the same group also pops the cell
  // beyond it. With no cell beyond, it stays.
  const Block* const beyond = _Owner->GetCoordNeighbour(wall);
  return beyond && std::ranges::any_of(popMethod->PoppingGroup->BlockInfo().GetPopBlockListItor(),
                                       [beyond](const MK_PopBlockList& step) {
                                         return std::ranges::count(step.DirectPopList, beyond) > 0;
                                       });
}

void MK_Brick::InitGameState(MK_GamePuzzleState* view, Block* block, bool delayRefresh) {
  MK_BlockPuzzleState::InitGameState(view, block, delayRefresh);
  view->Reset(_brickDirNum);
}

// Knows only lower and left walls. A wall on one of the other two edges belongs to the neighbour's
// layer.
bool MK_Brick::CanSwitchInDirection(PuzzleDir dir) const { return std::ranges::count(brickDir, dir) == 0; }

PopedResult MK_Grass::PopSelf(Method* popMethod, Node* source, bool forcePop) {
  if (!forcePop && !CanPop(popMethod)) return {PopResult::NotPop};
  const bool picks_up = !source || std::ranges::count(CanGetGrass, source->Type) > 0 ||
                        dynamic_cast<const MK_PuzzlePopGroupLine*>(popMethod->PoppingGroup);
  // One copy is enough for the whole pop, however many grassy cells it crosses.
  if (picks_up && !popMethod->PuzzleStatuses().Contains(Kind::Grass)) popMethod->AddStatus(Copy());
  return {PopResult::NotDestroy};
}

void MK_Grass::PopTarget(Method* popMethod, Block* target) {
  if (!CanPop(popMethod) || !target || !target->IsActiveSceneBlock()) return;
  if (IsHeldDown() || target->HasLayer(Kind::Grass)) return;
  // The layer is there at once, although the tiles appear only after the animation. Another hit
  // meanwhile stops at HasLayer, so the cell counts once for the target.
  target->PuzzleStatuses.Add(Copy());
  SceneModel()->ChangeBlockStatusForTarget(Target::ClearGrass, target, 1);
  AfterPuzzleTime(puzzle_view::Eliminating().GrassAnimationTime,
                  [this, target] { InitGameState(nullptr, target, false); });
  PlayGrassAnimation(target);
}

void MK_Grass::InitGameState(MK_GamePuzzleState*, Block* block, bool) {
  RefreshTiles(block, "Fendl_Grass", Kind::Grass);
}

void MK_Grass::PlayGrassAnimation(const Block* block) {
  puzzle_view::PostSound(FWEvent::CarpetSpread_Play);
  MK_GamePuzzleEffect::PlayGrassEffect(block->SceneBlock);
}

bool MK_Grass::IsHeldDown() const {
  // Without an owner, as on a copy that a pop carries, nothing holds the grass down.
  const Node* const node = _Owner ? _Owner->StayingNode : nullptr;
  return node && !(node->CanAllStatusSpreadGrass() && _Owner->CanAllStatusSpreadGrass());
}

MK_Grass* MK_Grass::Copy() const { return LevelArena::New<MK_Grass>(State, Life, nullptr); }
