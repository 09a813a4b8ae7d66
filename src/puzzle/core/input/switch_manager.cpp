/*
 * Turns touches and drags into swaps, double taps and uses of powers. A touch selects a source
 * cell, and a second touch or a drag names the target; the swap is then checked, both cells are
 * locked, and a pooled pair carries it out. An armed power gets the touch first, and only the
 * glove lets it go on to the selection. The glove's state lives in the power manager and is shared
 * with it: it decides which cells are in reach, whether the selection may expire and whether a
 * power can still be put away.
 */
#include "puzzle/core/input/switch_manager.h"

#include "engine/base/time.h"
#include "engine/scene/registry.h"
#include "foundation/time/timers.h"
#include "fx/audio.h"
#include "puzzle/core/board/block.h"
#include "puzzle/core/controller.h"
#include "puzzle/core/game_events.h"
#include "puzzle/core/input/switch_helper.h"
#include "puzzle/core/input/switch_pair.h"
#include "puzzle/core/nodes/node.h"
#include "puzzle/core/scene/scene_model.h"
#include "puzzle/elements/layer.h"
#include "puzzle/extras/hud_events.h"
#include "puzzle/extras/power_manager.h"
#include "puzzle/match/groups/click_groups.h"
#include "puzzle/view/board/block_view.h"
#include "puzzle/view/effects/effect_player.h"
#include "puzzle/view/layer_view.h"
#include "puzzle/view/nodes/node_view.h"
#include "puzzle/view/scene_view.h"
#include "puzzle/view/switch_configuration.h"
#include "tutorial/blackboard.h"
#include "tutorial/tutorial_events.h"

REGISTER_COMPONENT(MK_PuzzleSwitchNodeManager);

using SwitchResult = MK_PuzzleSwitchNodeManager::SwitchResult;

namespace {

const Vec3 OUT_OF_SCREEN_POSTION{10000, 10000, 0};

MK_PuzzleSceneInstance* SceneModel() { return MK_PuzzleGameMain::MK_PuzzleScene(); }
MK_PuzzlePowerManager* Powers() { return SceneModel()->PuzzleItemMag; }
// A reference, so that assigning to it changes the power manager's own state.
ExchangeGloveStatus& Glove() { return Powers()->exchangeGloveStatus; }

// Asked separately because a drag is barred only while the hammer is shown; the glove still needs
// drags to swap.
bool TutorialShowsHammer() { return TutorialBlackBoard::HasFlag("HAMMER_HIGHTLIGHT_NODE"); }
/// While the tutorial points at a cell for a power, a stray touch cancels nothing.
bool TutorialShowsPower() {
  return TutorialShowsHammer() || TutorialBlackBoard::HasFlag("GLOVE_HIGHTLIGHT_NODE");
}

// One axis is enough. Both are measured in the units of the cell layer, not in screen pixels.
bool IsDragEnoughDistance(Vec2 drag) {
  const MK_SwitchConfiguration* tuning = MK_SwitchConfiguration::Instance();
  return std::abs(drag.x) > tuning->DragXMinDistance || std::abs(drag.y) > tuning->DragYMinDistance;
}

/// Stops a bounce, a hint, a sway or a push half way, and puts the view back at rest.
void ResetGameNodeTransform(const MK_PuzzleNodeInstance* node) {
  const MK_GamePuzzleNode* view = node->SceneNode;
  SceneObject* const object = view->Object();
  // With nothing stopped the view is left alone. Otherwise the killed sequence may have left any
  // of the values below part way, so all of them are put back.
  if (SceneModel()->SceneView->AniSeqManager()->KillAllSeqControled(object) == 0) return;
  if (SceneObject* look = view->PresentationObj()) {
    look->SetPivot(Vec2(0.5f));
    look->SetLocalRotation({});
  }
  object->SetLocalScale(1);
  object->SetPosition(node->StayingBlock->SceneBlock->Object()->Position());
  object->SetRotation({});
  if (view->ImageForAni) view->ImageForAni->Object()->SetRotation({});
}

// The view is put to rest before the lock, so that the swap starts from the cell's own position.
// An empty cell is locked too, as a node may be on its way to it.
void LockBlock(MK_PuzzleBlockInstance* block) {
  if (MK_PuzzleNodeInstance* node = block->StayingNode) {
    ResetGameNodeTransform(node);
    node->Lock();
  }
  block->Lock(true);
}

bool CanLock(const MK_PuzzleBlockInstance* block) {
  return !block->StayingNode || block->StayingNode->CanLock();
}

/// A lesson that allows only some cells answers a touch on any other, so that the board never seems frozen.
void AnswerIfRefusedByLesson(const MK_PuzzleBlockInstance* block) {
  if (!TutorialBlackBoard::IsBlockCanClick(block)) Raise(CellRefusedByLessonEvent());
}

}  // namespace

void MK_PuzzleSwitchNodeManager::OnStart() {
  using namespace MK_LevelInspectorEventDefine;
  ResetSelectBox();
  Listen<ClickPowerEvent>(this, [this](const auto& e) { ClickPower(e.PowerType); });
  Listen<ClickInvalidAreaEvent>(this, [this](const auto&) { ClickInvalid(); });
  Listen<GameEndEvent>(this, [this](const auto&) { _isWorking = false; });
  Listen<GameStopEvent>(this, [this](const auto&) { _isWorking = false; });
  Listen<GameRestartEvent>(this, [this](const auto&) { _isWorking = true; });
  Listen<UseExchangeGloveDoneEvent>(this, [this](const auto&) { UseExchangeGloveDone(); });
}

// Drops a selection that has grown old or whose node has started to do something else. A glove in
// use keeps its selection without a time limit. The tutorial's power steps keep theirs whatever
// happens.
void MK_PuzzleSwitchNodeManager::OnUpdate() {
  if (!_isWorking || _isSelectBoxOutOfSreen || TutorialShowsPower()) return;
  const bool expired = Glove() == ExchangeGloveStatus::Idle && Time::Now() > _selectBoxTime;
  const bool stirred =
      !_srcBlock || (_srcBlock->StayingNode && !_srcBlock->StayingNode->IsInState(NodeStateId::Idle));
  if (expired || stirred) ResetSwitch();
}

void MK_PuzzleSwitchNodeManager::OnPointerDown(const PointerEvent& event) {
  if (!_isWorking || !MK_PuzzleGameMain::IsGamePlaying()) return;
  SceneModel()->ResetIndicates();
  Vec3 point;
  MK_GamePuzzleBlock* const touched = MK_PuzzleSwitchHelper::TransformPointToGameBlock(event.position, point);

  // Copied before the call, because `UsePower` may finish the power and set `_powerType` to None,
  // while the test below needs the power that the touch began with.
  if (const PuzzlePowerType power = _powerType; power != PuzzlePowerType::None) {
    UsePower(touched);
    // The touch that starts the glove also selects its first cell.
    if (power != PuzzlePowerType::ExchangeGlove) return;
  }
  if (!touched || !MK_PuzzleGameMain::CanPlayerClick()) return ResetSwitch();

  MK_PuzzleBlockInstance* const block = touched->BlockInstance;
  // A source whose node has gone since it was selected counts as no source, so the touch selects
  // afresh. This also means that a double tap always finds a node in the source.
  if (!_srcBlock || !_srcBlock->StayingNode) {
    HandleSetSrcBlock(block, true);
  } else if (block == _srcBlock) {
    HandleDoubleClickBlock(block);
    return;
  } else if (HandleSwitchDstBlock(block, true) != SwitchResult::NOT_SWITCH_NEIGHBOUR) {
    return;
  }
  // A drag is measured from here. Only a touch that may have selected a new source gets this far;
  // a swap or a double tap has returned already.
  _pointDownPosition = point;
}

// A swap clears the source, so the rest of the same drag does nothing and one press gives at most
// one swap.
void MK_PuzzleSwitchNodeManager::OnDrag(const PointerEvent& event) {
  if (!_isWorking || !_srcBlock || !MK_PuzzleGameMain::CanPlayerClick() || TutorialShowsHammer()) return;
  Vec3 point;
  if (!MK_PuzzleSwitchHelper::TransformPointToGameBlock(event.position, point)) return;
  if (MK_PuzzleBlockInstance* target = GetDragToBlock(point)) HandleSwitchDstBlock(target, false);
}

// The target is the source's neighbour in the direction of the drag, not the cell under the
// pointer. A quick drag across three cells still swaps with the adjacent one.
MK_PuzzleBlockInstance* MK_PuzzleSwitchNodeManager::GetDragToBlock(Vec2 position) const {
  if (!IsDragEnoughDistance(position - _pointDownPosition)) return nullptr;
  return _srcBlock->GetCoordNeighbour(
      MK_PuzzleDirUtility::GetDir(Vec3(_pointDownPosition, 0), Vec3(position, 0)));
}

// A source needs a node to move, while a target may be empty.
bool MK_PuzzleSwitchNodeManager::CanSetAsSrcBlock(MK_PuzzleBlockInstance* block) const {
  return block->StayingNode && CanSetAsDstBlock(block);
}

bool MK_PuzzleSwitchNodeManager::CanSetAsDstBlock(MK_PuzzleBlockInstance* block) const {
  return TutorialBlackBoard::IsBlockCanClick(block) &&
         (!block->StayingNode || block->StayingNode->CanMove()) && block->CanAllStatuesSwitch();
}

// When the cell cannot be selected, the earlier source stays as it was. With `playFailAnim` the
// cell gets its click influence whether or not it was selected.
bool MK_PuzzleSwitchNodeManager::HandleSetSrcBlock(MK_PuzzleBlockInstance* block, bool playFailAnim) {
  const bool selectable = CanSetAsSrcBlock(block);
  if (selectable) SetSrcBlock(block);
  if (playFailAnim) {
    PoppableInfluenceManager::DoInfluence(block, {.InfluType = InfluenceType::Click});
    AnswerIfRefusedByLesson(block);
  }
  return selectable;
}

void MK_PuzzleSwitchNodeManager::SetSrcBlock(MK_PuzzleBlockInstance* block) {
  // Must come before the assignment, since the effect takes both the old source and the new one.
  if (Glove() == ExchangeGloveStatus::InUse) Powers()->ShowExchangeGloveEffect(_srcBlock, block);
  _srcBlock = block;
  SetSelectBox(block->SceneBlock->Object()->Position(), block->StayingNode->IsItemNode());
}

// Clears the selection only: the armed power and the glove's state stay. The effect is hidden
// first because the call needs the source.
void MK_PuzzleSwitchNodeManager::ResetSwitch() {
  if (Glove() != ExchangeGloveStatus::Idle) Powers()->HideExchangeGloveEffect(_srcBlock);
  _srcBlock = nullptr;
  ResetSelectBox();
}

void MK_PuzzleSwitchNodeManager::SetSelectBox(Vec3 pos, bool isItem) {
  const MK_SwitchConfiguration* tuning = MK_SwitchConfiguration::Instance();
  // Moving the box also renews its time. Placed at 10 with a duration of 5, it goes at the first
  // update after 15.
  _selectBoxTime = Time::Now() + (isItem ? tuning->SelectBoxDurationForItem : tuning->SelectBoxDuration);
  SceneObject* const box = SelectBox->Object();
  box->SetPosition(pos);
  // Off and on again, to restart its animation.
  box->SetActive(false);
  box->SetActive(true);
  _isSelectBoxOutOfSreen = false;
}

void MK_PuzzleSwitchNodeManager::ResetSelectBox() {
  _selectBoxTime = 0;
  SelectBox->Object()->SetLocalPosition(OUT_OF_SCREEN_POSTION);
  SelectBox->Object()->SetActive(false);
  _isSelectBoxOutOfSreen = true;
}

// When the node does not take a double tap, the cell stays selected and a drag or another touch
// can still use it.
bool MK_PuzzleSwitchNodeManager::HandleDoubleClickBlock(MK_PuzzleBlockInstance* block) {
  if (block != _srcBlock || !DoubleClickSrcBlock()) return false;
  ResetSwitch();
  return true;
}

bool MK_PuzzleSwitchNodeManager::DoubleClickSrcBlock() {
  MK_PuzzleNodeInstance* const node = _srcBlock->StayingNode;
  if (!node->CanDoubleClickPop() || Glove() != ExchangeGloveStatus::Idle) return false;
  auto* group = MK_PuzzlePopGroup::Create<MK_PuzzlePopGroupClickTorvik>(node, _srcBlock);
  // The tap is used up and the caller drops the selection, but no move is spent and no event is
  // raised.
  if (!group->CanPop()) return true;
  Raise(GameClickTorvikEvent(_srcBlock->Index, _srcBlock->Index));
  SceneModel()->PlayerClicked = MK_PuzzleSceneInstance::PlayerClickType::Puzzle;
  // The move is counted before the pop, so whatever the pop sets off finds it already spent.
  MK_PuzzleGameMain::Instance()->AddMoveStep(1);
  group->Pop();
  return true;
}

// Decides what becomes of the selection after an attempt. Only a touch out of reach, which may
// select the touched cell instead, and a bad target during a tutorial's power step can leave a
// source selected. A drag out of reach ends the selection.
SwitchResult MK_PuzzleSwitchNodeManager::HandleSwitchDstBlock(MK_PuzzleBlockInstance* block,
                                                              bool setAsSrcIfFail) {
  const SwitchResult result = SwitchDstBlockWithSrc(block);
  if (result == SwitchResult::INVALID_TARGET) {
    // Before `ResetSwitch`, as the bounce reads the source.
    PlayCannotSwitchBounceAnimation(block);
    AnswerIfRefusedByLesson(block);
    if (!TutorialShowsPower()) ResetSwitch();
  } else if (result == SwitchResult::NOT_SWITCH_NEIGHBOUR && setAsSrcIfFail) {
    HandleSetSrcBlock(block, false);
  } else {
    ResetSwitch();
  }
  return result;
}

// The order of the tests decides the answer. A cell that cannot take part is INVALID_TARGET at any
// distance, so a touch on it does not become a new selection. INVALID means that the cells are
// busy for the moment, and it brings no bounce.
SwitchResult MK_PuzzleSwitchNodeManager::SwitchDstBlockWithSrc(MK_PuzzleBlockInstance* dstBlock) {
  if (!CanSetAsDstBlock(dstBlock)) return SwitchResult::INVALID_TARGET;
  const bool glove = Glove() == ExchangeGloveStatus::InUse;
  const bool in_reach =
      glove ? _srcBlock->IsNeighbourBlockInExchangeGlove(dstBlock) : _srcBlock->IsNeighbourBlock(dstBlock);
  if (!in_reach && !MK_GameSwitchPairNodes::IsFreeSwitchOn()) return SwitchResult::NOT_SWITCH_NEIGHBOUR;
  // The glove reaches past walls, so this is asked only of a plain swap. Free switching lifts the
  // limit on distance but not this one.
  if (!glove && !_srcBlock->CanMoveInDir(dstBlock, MK_PuzzleDirUtility::GetDir(_srcBlock, dstBlock)))
    return SwitchResult::INVALID_TARGET;
  if (!_srcBlock->StayingNode || !CanLock(_srcBlock) || !CanLock(dstBlock)) return SwitchResult::INVALID;
  // An empty cell that a swap is on its way to would take both nodes, and the second would move out the
  // first, which may have matched already.
  if (IsSwapping(_srcBlock) || IsSwapping(dstBlock)) return SwitchResult::INVALID;
  StartSwitch(dstBlock, glove);
  return SwitchResult::SWITCH;
}

bool MK_PuzzleSwitchNodeManager::IsSwapping(const MK_PuzzleBlockInstance* block) const {
  return _gameSwitchPairNodes.AnyUsed(
      [block](const MK_GameSwitchPairNodes& pair) { return pair.Moves(block); });
}

void MK_PuzzleSwitchNodeManager::StartSwitch(MK_PuzzleBlockInstance* dstBlock, bool withGlove) {
  constexpr float kGloveShownFor = 1;
  constexpr float kGloveGrabsAt = 0.5f;
  MK_GamePuzzleEffect::PlaySwapEffect(_srcBlock->SceneBlock, dstBlock->SceneBlock);
  if (withGlove) {
    MK_AudioManager::PostEvent(FWEvent::ExchangeHand_Play);
    MK_GamePuzzleEffect::PlayUsingExchangeGloveEffect(_srcBlock->StayingNode->SceneNode, kGloveShownFor, 1);
    // From here `ClickPower` can no longer put the glove away. `withGlove` is passed along because
    // the state no longer says InUse.
    Glove() = ExchangeGloveStatus::OnChange;
  }
  MK_GameSwitchPairNodes* const pair = _gameSwitchPairNodes.Get();
  // Both cells are locked before the glove's wait of half a second, so they are held while its
  // effect plays. The pair is given its cells now because the caller clears `_srcBlock` as soon as
  // this returns; the timer must not rely on it.
  LockBlock(_srcBlock);
  LockBlock(dstBlock);
  pair->InitPairNodes(_srcBlock, dstBlock, withGlove);
  if (!withGlove) return pair->DoSwitch();
  OrvaneFramework::StageTimer::Instance()->StartTimer(LevelOwner(), kGloveGrabsAt,
                                                      [pair] { pair->DoSwitch(); });
}

void MK_PuzzleSwitchNodeManager::PlayCannotSwitchBounceAnimation(MK_PuzzleBlockInstance* targetBlock) const {
  // A far target can also be refused, and then there is no direction to bounce in.
  if (!_srcBlock->StayingNode || !_srcBlock->IsNeighbourBlockInExchangeGlove(targetBlock)) return;
  const PuzzleDir dir = MK_PuzzleDirUtility::GetDir(_srcBlock, targetBlock);
  _srcBlock->StayingNode->SceneNode->PlayCannotSwitchBounceAnimation(dir);
  // If the way is open, something other than a wall refused the swap, and only the node bounces.
  if (_srcBlock->CanMoveInDir(targetBlock, dir)) return;

  // A wall belongs to the cell above it, or to its right.
  const MK_PuzzleBlockInstance* walled =
      dir == PuzzleDir::Down || dir == PuzzleDir::Left ? _srcBlock : targetBlock;
  // Going up or right, the wall lies on the near side of the target and so is the target's; going
  // down or left it is the source's. Elements that are not layers, or have no view, are passed
  // over.
  for (IPoppable* element : walled->PuzzleStatuses) {
    const auto* layer = dynamic_cast<MK_PuzzleState*>(element);
    if (layer && layer->SceneState) layer->SceneState->PlayCannotSwitchBounceAnimation(dir);
  }
}

// With a power armed, a click on any power only puts the armed one away; arming another takes a
// second click. The selection is dropped even when the new power could not be prepared.
void MK_PuzzleSwitchNodeManager::ClickPower(PuzzlePowerType power) {
  if (!MK_PuzzleGameMain::CanPlayerClick()) return;
  if (_powerType == PuzzlePowerType::None) {
    if (power != PuzzlePowerType::None && Powers()->TryPreparePower(SceneModel()->CurrentBoard(), power))
      _powerType = power;
    ResetSwitch();
  } else if (_powerType != PuzzlePowerType::ExchangeGlove || Glove() != ExchangeGloveStatus::OnChange) {
    OnPowerUseDone();
  }
}

void MK_PuzzleSwitchNodeManager::ClickInvalid() {
  if (!TutorialShowsPower()) ForceStopPowerUse();
}

// A touch off the board, on an inactive cell or on one that the lesson bars puts the power away,
// unless the tutorial is showing one. When the power manager returns false the power stays armed
// for the next touch.
void MK_PuzzleSwitchNodeManager::UsePower(MK_GamePuzzleBlock* gameBlock) {
  MK_PuzzleBlockInstance* const block = gameBlock ? gameBlock->BlockInstance : nullptr;
  const bool usable = block && block->IsActiveSceneBlock() && TutorialBlackBoard::IsBlockCanClick(block) &&
                      MK_PuzzleGameMain::CanPlayerClick();
  if (!usable) return ClickInvalid();
  if (Powers()->TryUsePuzzleItem(_powerType, block)) OnPowerUseDone();
}

void MK_PuzzleSwitchNodeManager::ForceStopPowerUse() {
  // Without an armed power no done event may go out.
  if (_powerType != PuzzlePowerType::None) OnPowerUseDone();
}

// Ends a power whether it was used or put away. The event is raised while `_powerType` still names
// the power, and the glove goes to Idle last because the first line tests it. From then on a
// remaining selection can expire again.
void MK_PuzzleSwitchNodeManager::OnPowerUseDone() {
  if (Glove() != ExchangeGloveStatus::Idle) Powers()->HideExchangeGloveEffect(_srcBlock);
  Raise(MK_LevelInspectorEventDefine::UsePowerDoneEvent(_powerType));
  _powerType = PuzzlePowerType::None;
  Powers()->RemoveMaskEffect();
  Glove() = ExchangeGloveStatus::Idle;
}

void MK_PuzzleSwitchNodeManager::UseExchangeGloveDone() {
  // Set first, so that `OnPowerUseDone` does not hide the glove's effect with a source that is
  // already cleared; `ResetSwitch` hid it when the swap began.
  Glove() = ExchangeGloveStatus::Idle;
  Powers()->DoUseExchangeGlove();
  OnPowerUseDone();
  Raise(GameTutorialSwapEvent());
}
