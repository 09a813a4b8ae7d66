/*
 * Tallies pops and matches as the board reports them, times the player's moves and bills the
 * boosts that were placed. Pop and match counts belong to the object, while the used boosts sit in
 * static state and carry over between objects. The level's start has to be recorded before the
 * first move is timed or the level's duration is read.
 */
#include "puzzle/core/scene/statistics.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/construct_manager.h"
#include "data/profile/user_info_manager.h"
#include "puzzle/core/controller.h"
#include "puzzle/core/game_events.h"
#include "puzzle/core/nodes/node.h"
#include "puzzle/core/scene/scene_model.h"
#include "puzzle/extras/boost_manager.h"
#include "puzzle/extras/puzzle_result.h"
#include "puzzle/match/pop_group.h"

namespace {

int64_t SecondsSince(DateTime then) { return TimeUtility::ToSeconds(TimeUtility::DeviceUtcNow() - then); }

}  // namespace

void MK_PuzzleGameStatistics::PuzzleInfo::ResetTurn() {
  NormalPopGroupCount = RocketPopGroupCount = AreaPopGroupCount = 0;
  ResetCascade();
  TotalHammerThisTurn = TotalSuperHammerThisTurn = TotalGloveThisTurn = TotalCrossTargetThisTurn = 0;
  JupiterThrowsThisTurn = 0;
  ++CheckTurnCount;
}

int MK_PuzzleGameStatistics::PuzzleInfo::CountMatch(const BlockList& cells) {
  // The map starts an unseen cell at 0, so a cell in its third match yields 3. The combo grows by
  // one a call, however many cells the match has.
  for (const MK_PuzzleBlockInstance* cell : cells)
    MostMatchesOfACell = std::max(MostMatchesOfACell, ++MatchesOfCells[cell]);
  return ++ComboCount;
}

void MK_PuzzleGameStatistics::OnNodePoped(MK_PuzzleNodeInstance* node, MK_PuzzlePoppingMethod* popInfo) {
  const MK_PuzzlePopGroup* group = popInfo->PoppingGroup;
  if (node->IsItemNode()) ++GamePuzzleInfo.ItemsSetOff;
  if (NodeTypeHelper::NodeTypeEqual(node->Type, NodeType::HV1)) {
    ++GamePuzzleInfo.RocketPopGroupCount;
    ++GamePuzzleInfo.RocketTotalPopCount;
  } else if (node->Type == NodeType::Area3) {
    ++GamePuzzleInfo.AreaPopGroupCount;
  } else if (node->Type == NodeType::Normal && popInfo->PoppingType == EliminateType::PlayerClick &&
             group->Trigger() == node) {
    // Only the group's trigger counts it: a click that pops five normal nodes adds 1 here, and the
    // other four go on to AnnounceCollected.
    ++GamePuzzleInfo.NormalPopGroupCount;
  } else {
    AnnounceCollected(node, group->ID());
  }
}

// A group is announced once, by the first of its nodes whose kind is among the targets. The event
// carries the number of groups so far, this one included.
void MK_PuzzleGameStatistics::AnnounceCollected(MK_PuzzleNodeInstance* node, int groupId) {
  std::vector<int>& groups = GamePuzzleInfo.GeneralCollectPopGroup;
  const MK_GameTargetType target = MK_TargetToNodeTypeConfiguration::GetTargetType(node);
  if (std::ranges::count(groups, groupId) > 0 ||
      MK_PuzzleGameMain::MK_PuzzleScene()->GetTargetIndex(target) == -1)
    return;
  groups.push_back(groupId);
  Raise(GeneralCollectCountIncreaseEvent(node, static_cast<int>(groups.size())));
}

void MK_PuzzleGameStatistics::RecordLatestStepTime() {
  _stepDurations.push_back(SecondsSince(_latestStepTime));
  _latestStepTime = TimeUtility::DeviceUtcNow();
}

std::string MK_PuzzleGameStatistics::GetStepDurationSeries() const {
  return fmt::format("{}", fmt::join(_stepDurations, ","));
}
int64_t MK_PuzzleGameStatistics::GetLevelDuration() const { return SecondsSince(_levelStartTime); }

void MK_PuzzleGameStatistics::AddUsedBoostId(int itemId) {
  _costBoostId->push_back(itemId);
  Torvik::Construct::MK_ConstructManager::Instance()->PuzzleResult.AddUseItem(itemId);
}

void MK_PuzzleGameStatistics::TrueUseCostBoost() {
  auto* const profile = Torvik::Construct::MK_UserInfoManager::Instance();
  const int free_boost = std::exchange(MK_PuzzleBoostManager::FreeBoost.Get(), 0);
  // A boost earned by a video is left off the bill. Charging and refunding it would mint one at stock 0.
  std::vector<int> bill = _costBoostId;
  // Removes one entry only: with 3, 5, 3 used and 3 free, the bill is 5, 3. The bill is a copy, so
  // GetBoostId still returns the whole list.
  const auto gift = std::ranges::find(bill, free_boost);
  const bool has_gift = gift != bill.end();
  if (has_gift) bill.erase(gift);
  profile->UseCostBoost(bill);
  if (has_gift) profile->RefreshAdRewardBoost();
}
