/*
 * Keeps how the last level ended and derives conditions from it. Record sets the outcome, moves
 * the streaks and clears the leftover counts, and its caller then fills in the one count that fits
 * a win or a loss. CheckCondition reads these fields, so it has to run after the outcome is
 * recorded.
 */
#include "puzzle/extras/puzzle_result.h"

#include "app/construct_manager.h"
#include "data/profile/user_info_manager.h"
#include "puzzle/core/controller.h"
#include "puzzle/core/level/game_level.h"
#include "puzzle/core/scene/scene_model.h"

namespace Torvik::Construct {

void MK_PuzzleResultToConstruct::Reset() {
  _conditions = {};
  IsSuccess = IsFail = IsPaidCoin = IsPaidMoney = GetManyCoin = false;
  MovesLeft = RewardCoin = RewardTicket = 0;
}

void MK_PuzzleResultToConstruct::CheckCondition() {
  constexpr int kPlentyOfMoves = 15, kStreak = 3, kFewPieces = 3;
  const auto note = [&](Condition condition, bool holds) {
    // The "or" keeps a condition from an earlier check even when it no longer holds.
    _conditions[static_cast<int>(condition)] |= holds;
  };
  note(Condition::Won, IsSuccess);
  note(Condition::WonWithMoney, IsSuccess && IsPaidMoney);
  note(Condition::WonWithCoins, IsSuccess && IsPaidCoin);
  // Several can hold at once: a third win in a row with 0 moves left sets Won, WonOnTheLastMove
  // and WinningStreak.
  note(Condition::WonOnTheLastMove, IsSuccess && MovesLeft == 0);
  note(Condition::WonManyCoins, IsSuccess && GetManyCoin);
  note(Condition::WonEasily, IsSuccess && MovesLeft >= kPlentyOfMoves);
  note(Condition::WinningStreak, IsSuccess && ContinuousSuccessCount >= kStreak);
  note(Condition::Lost, IsFail);
  note(Condition::LostNarrowly, IsFail && TargetCountLeft <= kFewPieces);
  note(Condition::LostTheLastLife, IsFail && MK_UserInfoManager::Instance()->LifeCount() == 0);
  note(Condition::LosingStreak, IsFail && ContinuousFailCount >= kStreak);
}

}  // namespace Torvik::Construct

namespace {

auto& Record(bool won) {
  auto& result = Torvik::Construct::MK_ConstructManager::Instance()->PuzzleResult;
  result.IsSuccess = won;
  result.IsFail = !won;
  // One streak grows while the other falls to 0: a loss after two wins gives 0 wins and 1 loss.
  result.ContinuousSuccessCount = won ? result.ContinuousSuccessCount + 1 : 0;
  result.ContinuousFailCount = won ? 0 : result.ContinuousFailCount + 1;
  // Cleared with each outcome, so WonManyCoins needs it set between this point and CheckCondition.
  result.GetManyCoin = false;
  result.MovesLeft = result.TargetCountLeft = 0;
  return result;
}

}  // namespace

void MK_UserDataInMatchManager::RecordSuccessDataToConstruct() {
  Record(true).MovesLeft = MK_PuzzleGameMain::Instance()->Level->GetLimitCounter();
}

void MK_UserDataInMatchManager::RecordFailDataToConstruct() {
  Record(false).TargetCountLeft = MK_PuzzleGameMain::MK_PuzzleScene()->GetLeftTargetsCount();
}

void MK_UserDataInMatchManager::ModifyDataWhileSuccess() {
  RecordSuccessDataToConstruct();
  // The count belongs to one level, so it goes back to 0 once the outcome is recorded.
  ResetMoreMovePanelIndex();
}

void MK_UserDataInMatchManager::ModifyDataWhileFail() {
  RecordFailDataToConstruct();
  ResetMoreMovePanelIndex();
}
