/*
 * Sets up the level being played and keeps its moves and score. Both Init methods pick an
 * arrangement entry and then call SetData, which writes the entry's settings into the loaded
 * level; moves are spent through SetLimitCounter, which also raises the change as an event.
 */
#include "puzzle/core/level/game_level.h"

#include "puzzle/core/controller.h"
#include "puzzle/core/level/level_manager.h"
#include "puzzle/core/level_root.h"
#include "puzzle/extras/hud_events.h"
#include "services/analytics/analytics_utility.h"

void MK_PuzzleGameLevel::InitCurrentLevel() {
  MK_GameLevelManager* const levels = MK_GameLevelManager::Instance();
  const int cat = MK_GameLevelManager::CatIndex;
  LevelRawData = cat > 0 ? levels->LoadCurrentCatLevel(cat) : levels->LoadCurrentLevel();
  SetData();
  if (Data) Fendl::Analytics::MK_AnalyticsUtility::LevelStart();
}

void MK_PuzzleGameLevel::InitFixedCurrentLevel() {
  LevelRawData = MK_GameLevelManager::Instance()->LoadLevel(MK_GameLevelManager::FixedCurrentLevel());
  SetData();
}

void MK_PuzzleGameLevel::SetData() {
  Data = LevelRawData->LevelAsset.get();
  if (!Data) return;
  // An entry of 0 moves with an offset of 5 on a level of 20 starts with 25; an entry of 30 moves
  // starts with 35.
  Data->LeftStep =
      LevelRawData->StepOffset + (LevelRawData->MoveStep > 0 ? LevelRawData->MoveStep : Data->MoveStep);
  Data->UseCommonControl = LevelRawData->UseCommonControl;
  Data->BoostLimit = LevelRawData->BoostLimit;
  LeftStep = MK_GameMain::Instance()->Force99Move ? 99 : Data->LeftStep;
}

void MK_PuzzleGameLevel::AddLimitCounter(LimitType, int value, bool isLastBonus) {
  if (value > 0 && !isLastBonus) MK_PuzzleGameMain::Instance()->HasCostMove = true;
  // Two quick swaps can both start on the last move.
  SetLimitCounter(std::max(0, LeftStep - value));
}

void MK_PuzzleGameLevel::SetLimitCounter(int value) {
  LeftStep = value;
  Raise(Quillo::UI::StepChangedEvent(LeftStep, Data->MoveStep));
}

void MK_PuzzleGameLevel::EndGame(bool win) {
  mTrueForWin = win;
  MK_PuzzleGameMain::Instance()->EndGame();
}

int MK_PuzzleGameLevel::GetStepEndScore(int move) {
  // An end score of 10 over calls with 3, 2 and 1 moves hands out 3, 3 and 4, so rounding loses
  // nothing.
  const int share = endScore / std::max(1, move);
  gameScore += share;
  endScore -= share;
  return share;
}
