#pragma once

#include <functional>
#include <vector>

#include "puzzle/extras/boost_manager.h"

namespace Config {
struct BonusItemInfoData;
}

/// Gives a level more moves, a few at a time so that the player sees them arrive, and lets play go on.
class MK_MoreMovePanelHelper {
 public:
  using Action = std::function<void()>;

  /// The number of parts in which moves arrive.
  static constexpr int ADD_MOVE_STEP = 5;
  static constexpr int MoveMoveReUseItemId = 5;
  static constexpr const char* MOVE_EFFECT_1 = "FX_Five_Move_Glow01";
  static constexpr const char* MOVE_EFFECT_2 = "FX_Five_Move_Glow02";

  /// For moves that were paid for, with coins or with a video.
  static void AddMoveAndPlayOn(int moves, int bonusId);
  /// Play goes on only when all of them have arrived.
  static void WatchADAddMoveAndPlayOn(int moves) { AddMoveSteps(moves, &AddMoveEndSetPuzzleContinuePlayOn); }
  static void AddMoveSteps(int moves, Action endAction);
  static void NotBuyAndLeaveGame() {}

  /// Places the items that come with an offer. So far no offer has any.
  static void UseItems(int bonusId, Action endAction);
  /// Plans or grants items by id, and places the planned ones.
  static void UseItems(const std::vector<int>& itemIds, Action endAction);
  static void GetAllItemIds(const Config::BonusItemInfoData& row, std::vector<int>& ids);
  static void AddChangeNodeKeys(MK_PuzzleBoostManager::BoostItemType type);
  static void AddHammer();

 private:
  static void AddMoveEndSetPuzzleContinuePlayOn();

  static inline ThisRun<std::vector<MK_PuzzleBoostManager::ChangeNodeKey>> _itemKeys;
};
