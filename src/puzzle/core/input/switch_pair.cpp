/*
 * Runs one swap from the lift of both nodes to its outcome, driven by animation callbacks.
 * DoSwitch either plays a merge effect or moves the nodes, and each animation that ends calls
 * CheckPop, which goes on once `_switchAniCount` is down to 0. There the cells normally exchange
 * their nodes and TryPop pops what it can. If nothing pops, the exchange stands under free
 * switching or the glove; otherwise it is undone and the nodes travel back, ending in
 * DoAfterSwitchFail. InitPairNodes has to come first, and a glove swap skips the merge effects and
 * spends no move.
 */
#include "puzzle/core/input/switch_pair.h"

#include "data/profile/user_info.h"
#include "fx/audio.h"
#include "puzzle/core/board/block.h"
#include "puzzle/core/board/board.h"
#include "puzzle/core/controller.h"
#include "puzzle/core/game_events.h"
#include "puzzle/core/input/switch_helper.h"
#include "puzzle/core/scene/scene_model.h"
#include "puzzle/extras/hud_events.h"
#include "puzzle/extras/power_manager.h"
#include "puzzle/match/groups/pop_group_factory.h"
#include "puzzle/match/items/color_clear_item.h"
#include "puzzle/view/board/block_view.h"
#include "puzzle/view/board/board_view.h"
#include "puzzle/view/effects/effect_player.h"
#include "puzzle/view/nodes/node_view.h"
#include "puzzle/view/switch_configuration.h"

using MK_PuzzleSwitchHelper::SwitchRelation;

namespace {

using enum NodeType;

MK_PuzzleSceneInstance* SceneModel() { return MK_PuzzleGameMain::MK_PuzzleScene(); }
bool IsGloveOut() { return SceneModel()->PuzzleItemMag->exchangeGloveStatus != ExchangeGloveStatus::Idle; }
NodeType TypeOn(const MK_PuzzleBlockInstance* block) {
  return block->StayingNode ? block->StayingNode->Type : None;
}
bool HoldsItem(const MK_PuzzleBlockInstance* block) {
  return block->StayingNode && block->StayingNode->IsItemNode();
}
Vec3 PositionOf(const MK_PuzzleBlockInstance* block) { return block->SceneBlock->Object()->Position(); }

bool IsLine(NodeType type) { return NodeTypeHelper::NodeTypeEqual(type, HV1); }
bool IsLineArea(NodeType a, NodeType b) { return (a == Area3 && IsLine(b)) || (b == Area3 && IsLine(a)); }
bool NeedShowMergeEffect(NodeType a, NodeType b) { return IsLineArea(a, b) || (IsLine(a) && IsLine(b)); }

/// Whether one item travels all the way onto the other.
bool IsOneGoSwitch(NodeType src, NodeType dst) {
  return src == Cross || (src == Area3 && dst == Area3) || (src == All && dst != All) ||
         (IsLine(src) && IsLine(dst));
}

bool NeedPlayMergeSound(NodeType a, NodeType b) {
  const auto is_item = [](NodeType type) {
    return type == Cross || IsLine(type) || type == Area3 || type == All;
  };
  return (is_item(a) && is_item(b)) || (a == Normal && b == All) || (a == All && b == Normal);
}

/// How much of the way to the other cell each of two items travels.
std::pair<float, float> MeetingShares(NodeType src, NodeType dst) {
  // Both orders are tested, but the answer is the same {1, 0}: with Area3 in the source and Cross
  // in the destination, it is still the source's item that travels.
  if (IsOneGoSwitch(src, dst) || IsOneGoSwitch(dst, src)) return {1, 0};
  const float share = IsLineArea(src, dst) ? 1 / 1.3f : 0.5f;
  return {share, share};
}

// Moves the node by `dis` while it scales to `scale` in the first half and back in the second:
// with a duration of 0.2, the turn comes at 0.1. An empty cell has nothing to animate, so it calls
// back at once, before this returns; callers have to count it like any other animation.
void PlaySwitchAnimation(const MK_PuzzleBlockInstance* block, Vec3 dis, float duration, float scale,
                         const Curve& curve, const std::function<void()>& callback) {
  if (!block->StayingNode) return callback();
  SceneObject* const view = block->StayingNode->SceneNode->Object();
  const Vec3 rest = view->LocalScale();
  Tweens::Sequence(LevelOwner())
      .Insert(0, Tweens::MoveBy(view, dis, duration).SetEase(curve))
      .Insert(0, Tweens::Scale(view, rest * Vec3(scale, scale, 1), duration / 2))
      .Insert(duration / 2, Tweens::Scale(view, rest, duration / 2))
      .OnComplete(callback);
}

/// Lets go of a node that no pop has taken.
void Settle(const MK_PuzzleBlockInstance* block) {
  if (block->StayingNode && block->StayingNode->IsInState(NodeStateId::Unlocked))
    block->StayingNode->DoIdle();
}

void Unlock(MK_PuzzleBlockInstance* block) {
  if (block->StayingNode) block->StayingNode->UnLock();
  block->Lock(false);
}

}  // namespace

bool MK_GameSwitchPairNodes::IsFreeSwitchOn() {
  return MK_SwitchConfiguration::Instance()->FreeSwitch || MK_UserSetting::FreeSwitch;
}

void MK_GameSwitchPairNodes::InitPairNodes(MK_PuzzleBlockInstance* src, MK_PuzzleBlockInstance* dst,
                                           bool isUsingGlove) {
  _srcBlock = src;
  _dstBlock = dst;
  _isUsingGlove = isUsingGlove;
  _switchAniCount = 0;
}

void MK_GameSwitchPairNodes::ResetState() {
  // CheckPop also gets here after DoSwitchNodesFail has started the way back and raised the count
  // again. The pair then stays taken, and DoAfterSwitchFail frees it.
  if (_switchAniCount != 0) return;
  isUsed = false;
}

void MK_GameSwitchPairNodes::DoSwitch() {
  const NodeType src = TypeOn(_srcBlock);
  const NodeType dst = TypeOn(_dstBlock);
  LiftNodes();
  if (NeedPlayMergeSound(src, dst)) MK_AudioManager::PostEvent(FWEvent::ElementMove_Play);
  if (!_isUsingGlove && PlayMergeInstead()) return;

  if (IsLineArea(src, dst)) MK_GamePuzzleEffect::PlayLineBomEffect(_srcBlock, _dstBlock);
  if (src == Cross && dst == Cross) MK_AudioManager::PostEvent(FWEvent::DartDartCombo_Play);
  const bool items_meet = HoldsItem(_srcBlock) && HoldsItem(_dstBlock) && !IsGloveOut();
  const auto [src_share, dst_share] = items_meet ? MeetingShares(src, dst) : std::pair(1.f, 1.f);
  const Vec3 way = PositionOf(_dstBlock) - PositionOf(_srcBlock);
  MoveNodes(_srcBlock, way * src_share, _dstBlock, -way * dst_share, &MK_GameSwitchPairNodes::CheckPop);
}

bool MK_GameSwitchPairNodes::PlayMergeInstead() {
  const bool two_clears = TypeOn(_srcBlock) == All && TypeOn(_dstBlock) == All;
  if (!two_clears && !NeedShowMergeEffect(TypeOn(_srcBlock), TypeOn(_dstBlock))) return false;
  // One effect stands in for both moves, so a single callback has to bring the count to 0.
  _switchAniCount = 1;
  HideNodes();
  if (!two_clears) {
    MK_GamePuzzleEffect::PlayItemMergeEffect(_srcBlock, _dstBlock, [this] { CheckPop(); });
    return true;
  }
  // The cast relies on `two_clears`, which also means that neither cell is empty.
  for (const auto* block : Cells())
    static_cast<MK_PuzzleItemNodeAll*>(block->StayingNode)->ChangeToPopingState();
  MK_AudioManager::PostEvent(FWEvent::WoolWoolCombo_Play);
  MK_GamePuzzleEffect::PlayItemAllAllPopEffect(_dstBlock->SceneBlock->Object(), [this] { CheckPop(); });
  return true;
}

void MK_GameSwitchPairNodes::MoveNodes(MK_PuzzleBlockInstance* front, Vec3 frontMove,
                                       MK_PuzzleBlockInstance* back, Vec3 backMove, Step then) {
  const MK_SwitchConfiguration& tuning = *MK_SwitchConfiguration::Instance();
  const auto done = [this, then] { (this->*then)(); };
  // Set before either animation starts: an empty cell calls back inside PlaySwitchAnimation, and
  // its decrement would be lost if the count were written afterwards.
  _switchAniCount = 2;
  PlaySwitchAnimation(front, frontMove, tuning.SwitchGoAniDuration, tuning.SwitchScaleSrc,
                      tuning.SpeedCurveSrc, done);
  PlaySwitchAnimation(back, backMove, tuning.SwitchBackAniDuration, tuning.SwitchScaleDst,
                      tuning.SpeedCurveDst, done);
}

void MK_GameSwitchPairNodes::LiftNodes() const {
  SceneObject* const layer =
      _srcBlock->ParentBoard->BoardView->GetGridLayer(MK_GamePuzzleBoard::NODE_UPPER_LAYER);
  for (const auto* block : {_dstBlock, _srcBlock}) {
    if (block->StayingNode) block->StayingNode->SceneNode->Object()->SetParent(layer);
  }
}

void MK_GameSwitchPairNodes::HideNodes() const {
  for (const auto* block : Cells()) block->StayingNode->SceneNode->PresentationObj()->SetActive(false);
}

void MK_GameSwitchPairNodes::CheckPop() {
  if (--_switchAniCount != 0) return;

  // A colour clear that meets another item works from its own cell.
  const bool has_clear = TypeOn(_srcBlock) == All || TypeOn(_dstBlock) == All;
  // An All beside a Cross gives false, so both stay in their own cells; an All beside a node that
  // is no item gives true, and so does each glove swap. The later steps test this flag so that
  // they undo only an exchange that was made.
  const bool exchanged = _isUsingGlove || !has_clear || !HoldsItem(_srcBlock) || !HoldsItem(_dstBlock);
  if (exchanged) SwitchRelation(_srcBlock, _dstBlock);
  std::ranges::for_each(Cells(), Unlock);

  if (TryPop(exchanged)) {
    std::ranges::for_each(Cells(), Settle);
    SceneModel()->PlayerClicked = MK_PuzzleSceneInstance::PlayerClickType::Puzzle;
    if (!_isUsingGlove) MK_PuzzleGameMain::Instance()->AddMoveStep(1);
  } else if (IsFreeSwitchOn() || IsGloveOut()) {
    SceneModel()->ResetIndicates();
    std::ranges::for_each(Cells(), Settle);
  } else {
    // Puts the relation back before the nodes travel, so that in DoSwitchNodesFail each cell
    // already holds its own node again.
    if (exchanged) SwitchRelation(_srcBlock, _dstBlock);
    DoSwitchNodesFail();
  }

  if (_isUsingGlove) Raise(MK_LevelInspectorEventDefine::UseExchangeGloveDoneEvent());
  for (MK_PuzzleBlockInstance* block : Cells()) {
    if (block->StayingNode) block->StayingNode->CheckDropOutFromSubLevel(block);
  }
  // Last, so that nothing this swap set off can take the pair while it is still at work.
  ResetState();
}

bool MK_GameSwitchPairNodes::TryPop(bool exchanged) {
  // The groups are gathered before the exchange is undone for the event below, so they describe
  // the board as the swap leaves it.
  const auto groups = _isUsingGlove
                          ? MK_PuzzlePopGroupFactory::GetPopGroupForFreeSwitchPair(_srcBlock, _dstBlock)
                          : MK_PuzzlePopGroupFactory::GetPopGroupForSwitchPair(_srcBlock, _dstBlock);
  // Having no groups at all counts as a failure too, and the return comes before any event or pop.
  if (std::ranges::none_of(groups, &MK_PuzzlePopGroup::CanPop)) return false;

  // The listeners end the last turn, so they see the board as it was before this move.
  if (exchanged) SwitchRelation(_srcBlock, _dstBlock);
  Raise(GameClickTorvikEvent(_srcBlock->Index, _dstBlock->Index));
  // Back to the state in which the groups were found, before they pop.
  if (exchanged) SwitchRelation(_srcBlock, _dstBlock);

  for (MK_PuzzlePopGroup* group : groups) {
    // Asked again for each group, as the Pop of an earlier one may have changed what a later one
    // holds.
    if (group->CanPop()) group->Pop();
  }
  return true;
}

// Locks both cells again, which CheckPop had released, so that they stay taken on the way back.
void MK_GameSwitchPairNodes::DoSwitchNodesFail() {
  for (MK_PuzzleBlockInstance* block : Cells()) {
    if (block->StayingNode && block->StayingNode->CanLock()) block->StayingNode->Lock();
    block->Lock(true);
  }
  LiftNodes();
  MK_AudioManager::PostEvent(FWEvent::Match_Invalid_Play);
  const Vec3 way = PositionOf(_dstBlock) - PositionOf(_srcBlock);
  // With the source at x 0 and the destination at x 100, `way` is 100: the destination's own node
  // stands over the source and moves by 100, while the source's node moves by -100.
  MoveNodes(_dstBlock, way, _srcBlock, -way, &MK_GameSwitchPairNodes::DoAfterSwitchFail);
}

void MK_GameSwitchPairNodes::DoAfterSwitchFail() {
  if (--_switchAniCount != 0) return;
  for (MK_PuzzleBlockInstance* block : Cells()) {
    Unlock(block);
    Settle(block);
  }
  // The count is 0 here, so this does free the pair, and listeners to the fail event find it back
  // in the pool.
  ResetState();
  Raise(GameSwitchFailEvent());
}
