#pragma once

#include <functional>

#include "engine/scene/routine.h"
#include "foundation/events.h"
#include "puzzle/core/types.h"

struct LastBonusItemPopEvent : OrvaneGameEvent {
  explicit LastBonusItemPopEvent(NodeType item) : type(item) {}
  NodeType type;
};

/// The fireworks after a win: the items on the board go off, then the moves left become items and go off too.
/// Each item earns coins. Cat levels earn none.
class MK_LastBonusHelper {
 public:
  using GenerateNode = std::function<void(MK_PuzzleBlockInstance*)>;

  static constexpr const char* LASTBONUS_STEP = "Fendl_FX_Last Bonus_star";
  static constexpr const char* LASTBONUS_APPEAR_LIGHT = "Fendl_FX_Last Bonus_Glow_01";
  static constexpr const char* LASTBONUS_FLY_COIN = "Fendl_FX_Last Bonus_tuowei_02";
  static constexpr const char* LEVEL_GOLD_BONUS = "LevelGoldBonus";
  static constexpr const char* PLANE_GOLD_BONUS = "PlaneGoldBonus";
  static constexpr const char* BOMB_GOLD_BONUS = "BombGoldBonus";
  static constexpr const char* RAINBOWGOLDBONUS = "RainbowGoldBonus";

  /// Starts the phase, which ends by moving the game to `GameOver`.
  static Routine DoLastBonus(MK_PuzzleBoard* board, GenerateNode generateNode);
  /// Ends the phase within a frame, and pays an estimate for what is left.
  static void ForceSkip();
  /// Whether an item that a match has just made goes off by itself, its kind having had its turn.
  static bool CanMergedItemPop(const MK_PuzzleNodeInstance* node);
  static void PlayLastBonusCoinAnimation(const MK_PuzzleBlockInstance* block);

  static int GetBaseCoin();
  static int GetCoinCount(NodeType type);
  static void AddItemCoin(const LastBonusItemPopEvent& event);
  static void AddGuessCoin();
  static void AddLevelSuccessGoldBonus();

  /// The moves left before any were turned into items.
  static inline ThisRun<int> LeftStepCache{0};
};
