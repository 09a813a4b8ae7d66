/*
 * Turns the boosts chosen before a level, and those granted by an event, into special nodes on the
 * board, and then lets play begin. PrepareBoost goes straight to the extra moves when nothing is
 * to be placed; otherwise it starts StartBoost, which plans keys slot by slot, sends them to
 * random bare cells one after another, and plays the double-plane banner if one was planned. The
 * caller's action comes last, once any extra moves have been handed over. The choices are static:
 * sBoost and sPlusMoveStep go back to 0 when used, while _eventBoost is just read here and so acts
 * again at the next level.
 */
#include "puzzle/extras/boost_manager.h"

#include "data/profile/user_info_manager.h"
#include "foundation/game_debug.h"
#include "foundation/random.h"
#include "foundation/time/step_routines.h"
#include "foundation/time/timers.h"
#include "fx/audio.h"
#include "puzzle/core/arena.h"
#include "puzzle/core/board/block.h"
#include "puzzle/core/board/board.h"
#include "puzzle/core/controller.h"
#include "puzzle/core/nodes/node.h"
#include "puzzle/core/scene/scene_model.h"
#include "puzzle/core/scene/statistics.h"
#include "puzzle/extras/level_inspector.h"
#include "puzzle/extras/more_moves.h"
#include "puzzle/extras/power_configuration.h"
#include "puzzle/view/board/board_view.h"
#include "puzzle/view/effects/effect_player.h"
#include "puzzle/view/nodes/node_view.h"

namespace {

using OrvaneFramework::TorvikRandom;
using BoostItemType = MK_PuzzleBoostManager::BoostItemType;

// Bound of the random draw that colours an All item. The draw is cast straight to NodeValue, so
// this relies on the colours being the first values of that enum.
constexpr int kColourCount = 6;

// HORV has no entry, so KeyOf must settle it as H or V before the lookup; at() throws for a
// missing type.
const std::map<BoostItemType, NodeType> sBoostToNodeDic = {{BoostItemType::Cross, NodeType::Cross},
                                                           {BoostItemType::H, NodeType::H1},
                                                           {BoostItemType::V, NodeType::V1},
                                                           {BoostItemType::Area, NodeType::Area3},
                                                           {BoostItemType::All, NodeType::All}};

/// The moves go on arriving while the level already runs.
void GivePlusMovesThen(const MK_PuzzleBoostManager::Action& endAction) {
  if (MK_PuzzleBoostManager::sPlusMoveStep == 0) return endAction();
  MK_LevelInspectorManager::Instance()->PlayPlusStepEffect([endAction] {
    // The count is read and zeroed in one step when the effect calls back, so the same moves are
    // not given again at the next level.
    MK_MoreMovePanelHelper::AddMoveSteps(std::exchange(MK_PuzzleBoostManager::sPlusMoveStep.Get(), 0),
                                         nullptr);
    endAction();
  });
}

void SendItemTo(MK_PuzzleBlockInstance* block, MK_NodeKey* key) {
  // The old node stays in its cell until the timer fires, so the effect plays on it first. An
  // empty cell skips the effect.
  if (block->StayingNode) MK_GamePuzzleEffect::PlayBoostEffect(block->StayingNode->SceneNode->Object());
  MK_AudioManager::PostEvent(FWEvent::StartBonusReplace_Play);
  // The lambda copies the bare pointers, so both block and key must still exist when the delay is
  // over.
  StageLogicTimer::Instance()->StartTimer(
      LevelOwner(), MK_PowerConfiguration::Instance()->BoostEntryItemBornDelay, [=] {
        const MK_PuzzleNodeInstance* item = block->PlaceKey(key);
        if (item) item->SceneNode->DoFadeIn(MK_PowerConfiguration::Instance()->BoostEntryFadeInTime);
      });
}

/// Where the pinwheels of the double-plane boost go: to the goal that counts planes, else to the planes that
/// stand in play. None leaves them by the banner's words.
std::vector<Vec3> PlaneBoostDestinations(const MK_PuzzleSceneInstance& scene) {
  const MK_LevelInspectorManager* header = MK_LevelInspectorManager::Instance();
  const int goal = scene.GetTargetIndex(MK_GameTargetType::ItemCross);
  // A goal counts only if the header has a position for its index. Otherwise the search over the
  // board below takes over.
  if (header && goal >= 0 && goal < std::ssize(header->LevelTargetsPos) && header->LevelTargetsPos[goal])
    return {header->LevelTargetsPos[goal]->Position()};
  std::vector<Vec3> planes;
  for (const MK_PuzzleBlockInstance* block : scene.CurrentBoard()->ActiveBlocks()) {
    // Two destinations are enough, so the first two planes in the order of ActiveBlocks win.
    if (planes.size() == 2) break;
    const MK_PuzzleNodeInstance* node = block->StayingNode;
    if (block->IsActiveSceneBlock() && node && node->Type == NodeType::Cross && node->SceneNode)
      planes.push_back(node->SceneNode->Object()->Position());
  }
  return planes;
}

void PlayDoublePlaneBoost() {
  const MK_PuzzleSceneInstance* scene = MK_PuzzleGameMain::MK_PuzzleScene();
  const MK_PuzzleBoard* board = scene->CurrentBoard();
  const Vec3 centre = board->BoardView ? board->BoardView->Object()->Position() : Vec3(0);
  MK_GamePuzzleEffect::PlayDoublePlaneBoostEffect({centre.x, 0, centre.z}, PlaneBoostDestinations(*scene));
}

}  // namespace

bool MK_PuzzleBoostManager::HaveEventBoost() {
  return std::ranges::any_of(_eventBoost, [](int count) { return count > 0; });
}

void MK_PuzzleBoostManager::PrepareBoost(Action endAction) {
  // Without boosts no coroutine starts, and with no extra moves either, the action runs before
  // this call returns.
  if (!HaveBoostsToPlace()) return GivePlusMovesThen(endAction);
  TorvikCoroutine::Instance()->StartCoroutine(LevelOwner(),
                                              StartBoost([endAction] { GivePlusMovesThen(endAction); }));
}

Routine MK_PuzzleBoostManager::StartBoost(Action endAction) {
  co_await TorvikWaitForSeconds(MK_PowerConfiguration::Instance()->BoostEntryAnimationTime);
  _doUsedBoost.clear();
  std::vector<ChangeNodeKey> keys;
  GenerateBoostNode(keys);
  Routine placing = ReplaceNormalNodeWithItem(std::move(keys), nullptr);
  co_await std::move(placing);
  // The banner of the double plane stands over the board: play begins, and a lesson with it, once it has
  // gone.
  if (_doublePlaneToShow) {
    _doublePlaneToShow = false;
    PlayDoublePlaneBoost();
    co_await TorvikWaitForSeconds(MK_GamePuzzleEffect::kDoublePlaneBoostSeconds);
  }
  if (endAction) endAction();
  // Boosts whose keys found no cell are missing from this list, because MarkUsed runs for a key at
  // the moment it is sent to its cell.
  for (const int boost : _doUsedBoost) MK_PuzzleGameStatistics::AddUsedBoostId(boost);
  MK_PuzzleGameMain::Instance()->UsedBoost = !_doUsedBoost.empty();
}

void MK_PuzzleBoostManager::GenerateBoostNode(std::vector<ChangeNodeKey>& keys) {
  // Event keys go into the list first. When bare cells run short the tail of the list is dropped,
  // so the chosen boosts lose out before the event's. Counts of {2, 0, 1} plan slot 0 twice and
  // slot 2 once.
  for (size_t slot = 0; slot < _eventBoost->size(); ++slot) {
    for (int i = 0; i < _eventBoost[slot]; ++i) PlanSlot(slot, true, keys);
  }
  for (size_t slot = 0; slot < BoostIds.size(); ++slot) {
    // Each slot has its own bit: sBoost 5 is 1 + 4, which picks slots 0 and 2, the ids 10001 and
    // 10003.
    if (!(sBoost & sBoostValues[slot])) continue;
    PlanSlot(slot, false, keys);
    if (Torvik::Construct::MK_UserInfoManager::Instance()->AdRewardBoost() == BoostIds[slot])
      FreeBoost = BoostIds[slot];
  }
  // The choice is spent by planning, whether or not its items find a cell later.
  sBoost = 0;
}

void MK_PuzzleBoostManager::PlanSlot(size_t slot, bool event, std::vector<ChangeNodeKey>& keys) {
  const MK_PowerConfiguration& config = *MK_PowerConfiguration::Instance();
  const auto& properties = event ? config.eventPowerProperty : config.powerProperty;
  if (slot >= properties.size()) return Log::Error("The power configuration has no boost slot {}", slot);
  // A double plane makes no key and needs no cell, so it is marked as used right here, and
  // StartBoost plays its banner after the items are placed.
  if (properties[slot].BoostType == BoostType::DoublePlane) {
    IsDoublePlane = true;
    MarkUsed(BoostIds.back());
    _doublePlaneToShow = true;
    return;
  }
  for (MK_NodeKey* key : GetNodeKeyList(properties[slot].BoostItemTypeList)) {
    keys.push_back({key, event ? kNoSource : BoostIds[slot]});
  }
}

void MK_PuzzleBoostManager::MarkUsed(int boost) {
  // One boost may place several items, yet its id is listed once. Event items carry kNoSource and
  // are passed over.
  if (boost != kNoSource && std::ranges::count(_doUsedBoost, boost) == 0) _doUsedBoost.push_back(boost);
}

MK_NodeKey* MK_PuzzleBoostManager::KeyOf(BoostItemType type) {
  if (type == BoostItemType::HORV)
    type = TorvikRandom::Range(0, 2) != 0 ? BoostItemType::V : BoostItemType::H;
  auto* key = LevelArena::New<MK_NodeKey>(sBoostToNodeDic.at(type), NodeValue::None);
  key->Force = true;
  return key;
}

std::vector<MK_NodeKey*> MK_PuzzleBoostManager::GetNodeKeyList(const std::vector<BoostItemType>& itemTypes) {
  std::vector<MK_NodeKey*> keys;
  for (const BoostItemType type : itemTypes) {
    MK_NodeKey* key = keys.emplace_back(KeyOf(type));
    // An All item needs a colour of its own; the other types keep the None that KeyOf gave them.
    if (type == BoostItemType::All)
      key->Prop.Value = static_cast<NodeValue>(TorvikRandom::Range(0, kColourCount));
  }
  return keys;
}

// The keys are taken by value because the routine outlives the call that starts it, and a
// reference could dangle across the waits.
Routine MK_PuzzleBoostManager::ReplaceNormalNodeWithItem(std::vector<ChangeNodeKey> keys, Action endAction) {
  const MK_PowerConfiguration& config = *MK_PowerConfiguration::Instance();
  const BlockList targets =
      MK_PuzzleGameMain::MK_PuzzleScene()->CurrentBoard()->GetRandomBareBlock(static_cast<int>(keys.size()));
  // The loop indexes keys by target, so there must never be more targets than keys. Fewer is fine:
  // 4 keys with 3 cells leave the fourth key unused.
  GameDebug::Assert(keys.size() >= targets.size(), "Count not pair");
  for (size_t i = 0; i < targets.size(); ++i) {
    MarkUsed(keys[i].source);
    SendItemTo(targets[i], keys[i].key);
    co_await TorvikWaitForSeconds(config.BoostEntryAnimationInterval);
  }
  if (!targets.empty()) {
    // The last item still has to be born and fade in, and the loop has already waited one interval
    // since sending it. With a delay of 0.5, a fade of 0.3 and an interval of 0.1, 0.7 seconds
    // remain.
    co_await TorvikWaitForSeconds(config.BoostEntryItemBornDelay + config.BoostEntryFadeInTime -
                                  config.BoostEntryAnimationInterval);
  }
  if (endAction) endAction();
}
