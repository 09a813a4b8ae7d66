/*
 * Carries out the hits on food bags and drops, and the replacement of a node by a paint or mystery
 * box drop. For a thrown drop, `SetLauncher` has to come before `InitGameState`, which hands the
 * launcher, and the colour or box entry read from it, to the view. A hit on a bag or water drop
 * lowers `Life` at once, plays through the view, and returns a result that follows from the life
 * left. The changing drops do their work in `UpdateOwnerColor` and `UpdateOwnerProp`, which build
 * a new key and place it on the cell.
 */
#include "puzzle/elements/layers/drops.h"

#include "engine/base/random.h"
#include "puzzle/elements/dropping/node_generator.h"
#include "puzzle/elements/layers/layer_support.h"
#include "puzzle/extras/power_manager.h"
#include "puzzle/match/groups/small_groups.h"
#include "puzzle/view/layers/drop_views.h"

using namespace puzzle_layers;

namespace {

/// Hits a water drop over `node`. It counts when its view has arrived, unless it goes silently.
PopedResult Collect(MK_PuzzleState* drop, Target target, const Method* popMethod, const Node* node) {
  drop->Life -= popMethod->Damage();
  const bool counts = popMethod->PoppingType != EliminateType::SilencePop;
  // The target is reported twice: here at the hit, and again from the view's callback. A silent
  // pop skips both, though the life still falls and the view still plays.
  if (counts) SceneModel()->PreStateTargetPop(target, drop);
  // Captures by value, since the callback can run after this function has returned.
  drop->SceneState->Pop(drop->Life, [=] {
    if (counts) SceneModel()->OnStateTargetPop(target, drop);
  });
  ShowAbsorbedColourClear(popMethod, node);
  return ResultFor(drop->Life);
}

}  // namespace

PopedResult MK_PuzzleStateFoodBag::PopSelf(Method* popMethod, Node*, bool forcePop) {
  constexpr float kRestTime = 0.5f;
  if (!forcePop && !CanPop(popMethod)) return {PopResult::NotPop};
  RecordHit(popMethod, _Owner->StayingBlock);
  // `CanSpreadGrass` reads this older value during the rest. A hit of 1 on a bag with 2 lives
  // leaves `Life` at 1 but this at 2, so grass stays blocked until the timer copies the 1 over.
  _lifeBeforePop = Life;
  Life -= popMethod->Damage();
  SceneState->Pop(Life, nullptr);
  ShowAbsorbedColourClear(popMethod, _Owner);

  _Owner->forceWait = true;
  AfterPuzzleTime(kRestTime, [this] {
    _lifeBeforePop = Life;
    _Owner->forceWait = false;
    // The node may have lost its view or left its cell during the rest, and then there is nothing
    // to check. The flag is cleared first, so the check sees a node that no longer waits.
    if (_Owner->SceneNode && _Owner->StayingBlock) _Owner->CheckPop();
  });
  return ResultFor(Life);
}

InfluenceParam MK_PuzzleStateFoodBag::Influence(const InfluenceParam& influPara) {
  return Swallow(SceneState.Get(), influPara);
}

void MK_PuzzleStateFoodBag::InitGameState(MK_GamePuzzleState* view, Node* node, float) {
  SceneState = view;
  view->Reset(Life);
  view->GetComponent<MK_GameStateFoodBag>()->Init(node);
}

bool MK_PuzzleStateFoodBag::CanSwitch() const {
  return SceneModel()->PuzzleItemMag->exchangeGloveStatus == ExchangeGloveStatus::InUse;
}

InfluenceParam NodeDrop::Influence(const InfluenceParam& influPara) {
  return Swallow(SceneState.Get(), influPara);
}

template <class View>
View* NodeDrop::Bind(MK_GamePuzzleState* view) {
  // The view must not be null here, unlike in `BindView`. Link and life are set before the caller
  // runs `Init` on the returned component.
  SceneState = view;
  view->logicState = this;
  view->Reset(Life);
  return view->GetComponent<View>();
}

PopedResult MK_PuzzleStateWaterDrop::PopSelf(Method* popMethod, Node*, bool forcePop) {
  if (!forcePop && !CanPop(popMethod)) return {PopResult::NotPop};
  // Without a block, the hit is noted in this layer's group id but not in the cell's record.
  RecordHit(popMethod, nullptr);
  return Collect(this, Target::WaterDrop, popMethod, _Owner);
}

void MK_PuzzleStateWaterDrop::InitGameState(MK_GamePuzzleState* view, Node* node, float) {
  Bind<MK_GameStateWaterDrop>(view)->Init(node, _launcherTransform.Get());
}

PopedResult MK_PuzzleStateWaterDrop2::PopSelf(Method* popMethod, Node*, bool forcePop) {
  if (!forcePop && !CanPop(popMethod)) return {PopResult::NotPop};
  // `forcePop` does not get past this: a drop over an empty cell, or one still in flight, is not
  // collected.
  if (!_Owner->StayingNode || SceneState->GetComponent<MK_GameStateWaterDrop2>()->IsFlying())
    return {PopResult::NotPop};
  RecordHit(popMethod, nullptr);
  return Collect(this, Target::WaterDrop2, popMethod, _Owner->StayingNode);
}

InfluenceParam MK_PuzzleStateWaterDrop2::Influence(const InfluenceParam& influPara) {
  return Swallow(SceneState.Get(), influPara);
}

void MK_PuzzleStateWaterDrop2::InitGameState(MK_GamePuzzleState* view, Block* block, bool delayRefresh) {
  MK_BlockPuzzleState::InitGameState(view, block, delayRefresh);
  view->Reset(Life);
  view->GetComponent<MK_GameStateWaterDrop2>()->Init(block, _launcherTransform.Get());
  block->ParentBoard->GenerateTarget(Target::WaterDrop2);
}

bool MK_PuzzleStateWaterDrop2::CanPopByNeighbour(Method* popMethod) const {
  // The base `CanPop` asks this when the pop comes from a neighbouring cell. An item's pop does
  // not reach across.
  return !popMethod->IsItemPoping();
}

PopedResult ChangingDrop::PopSelf(Method* popMethod, Node*, bool) {
  // The class of the group decides, so damage and `forcePop` play no part.
  if (!dynamic_cast<const MK_PuzzlePopGroupNodeStateKiller*>(popMethod->PoppingGroup))
    return {PopResult::NotPop};
  Life = 0;
  SceneState->Pop(Life, nullptr);
  return {PopResult::Destroy};
}

void ChangingDrop::ReplaceOwner(MK_NodeKey* key) {
  // A node that is already on its way out takes the drop with it.
  if (!_Owner->StayingBlock) return;
  _Owner->StayingBlock->PlaceKey(key);
  SceneModel()->ResetIndicates();
}

void MK_PuzzleStatePaintDrop::SetLauncher(MK_GamePuzzleNode* launcher, int index) {
  ChangingDrop::SetLauncher(launcher, index);
  // Read at the throw, so a later change to the launcher's node does not alter paint already in
  // flight.
  _color = launcher->NodeInstance->Value;
}

void MK_PuzzleStatePaintDrop::InitGameState(MK_GamePuzzleState* view, Node* node, float) {
  Bind<MK_GameStatePaintDrop>(view)->Init(node, _launcherTransform.Get(), _color);
}

bool MK_PuzzleStatePaintDrop::IsOwnerIdle() const { return _Owner->IsInState(NodeStateId::Idle); }

void MK_PuzzleStatePaintDrop::UpdateOwnerColor() {
  ReplaceOwner(LevelArena::New<MK_NodeKey>(NodeType::Normal, _color));
}

void MK_PuzzleStateRazidazeBoxDrop::SetLauncher(MK_GamePuzzleNode* launcher, int index) {
  ChangingDrop::SetLauncher(launcher, index);
  // Number 2 of the volley takes the third entry. The launcher must still stand on its cell, and
  // `at` throws for an index past the end of the list.
  _dropProp =
      launcher->NodeInstance->StayingBlock->NodeGenerator->DropConfig()->DropList.at(index).ProbilityData;
}

void MK_PuzzleStateRazidazeBoxDrop::InitGameState(MK_GamePuzzleState* view, Node* node, float delay) {
  Bind<MK_GameStateRazidazeBoxDrop>(view)->Init(node, _launcherTransform.Get(), _dropProp, delay);
  // Paired with the `UnLock` in `UpdateOwnerProp`.
  node->Lock();
}

void MK_PuzzleStateRazidazeBoxDrop::UpdateOwnerProp() {
  // Comes before `ReplaceOwner`, which may return early, so the node is unlocked even when it has
  // left its cell.
  _Owner->UnLock();
  auto* const key = LevelArena::New<MK_NodeKey>(NewProp());
  // The extra layers travel on the key, so they have to be there before it is placed.
  key->AddPopables(_dropProp.ExtraConfigs);
  ReplaceOwner(key);
}

MK_NodeInitProp MK_PuzzleStateRazidazeBoxDrop::NewProp() const {
  MK_NodeInitProp prop = _dropProp.Prop;
  // `HV1` stands for either line item and is no node of its own, with layers to carry or without.
  if (prop.Type == NodeType::HV1) prop.Type = Random::Shared().Range(0, 2) == 0 ? NodeType::H1 : NodeType::V1;
  // With extra layers, type `None` means that the node stays what it is: its type, value and hit
  // points go into the new key, and just the layers are added. An entry that names a type replaces
  // the node.
  if (!_dropProp.ExtraConfigs.empty())
    return prop.Type == NodeType::None ? MK_NodeInitProp(_Owner->Type, _Owner->Value, _Owner->HitPoint())
                                       : prop;
  // Reached without extra layers only. The ball takes over the value and hit points of the node it
  // replaces.
  if (prop.Type == NodeType::DiscolorBall) return {prop.Type, _Owner->Value, _Owner->HitPoint()};
  return prop;
}
