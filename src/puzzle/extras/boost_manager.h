#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/scene/routine.h"
#include "puzzle/core/types.h"

/// Puts the boosts that the player chose before the level onto its board.
class MK_PuzzleBoostManager {
 public:
  using Action = std::function<void()>;

  enum class BoostType { ReplaceWithItem, DoublePlane };
  REFLECT_NESTED_ENUM(BoostType, ReplaceWithItem, DoublePlane)
  /// `HORV` is either rocket.
  enum class BoostItemType { Cross, H, V, HORV, Area, All };
  REFLECT_NESTED_ENUM(BoostItemType, Cross, H, V, HORV, Area, All)

  static constexpr int kNoSource = -1;
  /// An item that is to replace a plain node, and the boost that it comes from.
  struct ChangeNodeKey {
    MK_NodeKey* key = nullptr;
    int source = kNoSource;
  };

  /// By slot: the profile's item, and the bit in `sBoost`.
  static constexpr std::array BoostIds{10001, 10002, 10003};
  static constexpr std::array sBoostValues{1, 2, 4};

  /// Calls back when the board is ready for play.
  void PrepareBoost(Action endAction);
  /// How many times each event slot is to act at the start of levels.
  static void PrepareEventBoost(std::vector<int> counts) { _eventBoost = std::move(counts); }
  static bool HaveEventBoost();
  /// Chosen or event boosts wait for the level's start.
  static bool HaveBoostsToPlace() { return sBoost != 0 || HaveEventBoost(); }

  /// For the puzzle clock. Keys for which there is no free cell are dropped.
  Routine ReplaceNormalNodeWithItem(std::vector<ChangeNodeKey> keys, Action endAction);
  void GenerateBoostNode(std::vector<ChangeNodeKey>& keys);
  static std::vector<MK_NodeKey*> GetNodeKeyList(const std::vector<BoostItemType>& itemTypes);
  /// A colourless key that replaces what is in its way.
  static MK_NodeKey* KeyOf(BoostItemType type);

  /// The slots chosen for the next level.
  static inline ThisRun<int> sBoost{0};
  /// Moves to give at the start of the next level.
  static inline ThisRun<int> sPlusMoveStep{0};
  /// The boost that a video has paid for, or 0.
  static inline ThisRun<int> FreeBoost{0};
  bool IsDoublePlane = false;

 private:
  Routine StartBoost(Action endAction);
  void PlanSlot(size_t slot, bool event, std::vector<ChangeNodeKey>& keys);
  void MarkUsed(int boost);

  static inline ThisRun<std::vector<int>> _eventBoost;
  std::vector<int> _doUsedBoost;
  /// Shown once the boost items have landed.
  bool _doublePlaneToShow = false;
};
