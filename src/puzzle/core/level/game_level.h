#pragma once

#include <string>

#include "puzzle/core/level/arrangement.h"

enum class LimitType { None = -1, Move, Timer, Count };

/// The level being played: its data, the moves left, and how it ended.
class MK_PuzzleGameLevel {
 public:
  /// Each leaves `Data` null when the level cannot be loaded.
  void InitCurrentLevel();
  void InitFixedCurrentLevel();
  void SetData();

  /// Spends `value` moves.
  void AddLimitCounter(LimitType type, int value, bool isLastBonus);
  void SetLimitCounter(int value);
  int GetLimitCounter() const { return LeftStep; }
  bool ReachLimit() const { return LeftStep <= 0; }

  void EndGame(bool win);
  bool TrueForWin() const { return mTrueForWin; }

  int GameScore() const { return gameScore; }
  void AddScore(int addScore) { gameScore += addScore; }
  /// Hands out one move's share of the end score.
  int GetStepEndScore(int move);

  MK_GameData* Data = nullptr;
  MK_LevelArrangeData::LevelArrangeItem* LevelRawData = nullptr;
  int LeftStep = 0;
  int PlayerRoundCounter = 0;
  int endScore = 0;
  /// Which item moves the difficulty controls planted, for analytics.
  std::string CommonPreset;
  std::string LevelPreset;

 private:
  int gameScore = 0;
  bool mTrueForWin = false;
};
