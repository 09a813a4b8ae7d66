#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/time/time_utility.h"
#include "puzzle/core/types.h"

class MK_PuzzlePoppingMethod;

/// What the rest of the puzzle needs to know about the frame, the turn and the level.
class MK_PuzzleGameStatistics {
 public:
  struct PuzzleInfo {
    bool HaveUseBattleItemThisTurn() const {
      return TotalHammerThisTurn + TotalSuperHammerThisTurn + TotalGloveThisTurn > 0;
    }
    void ResetTurn();
    /// As the board comes to rest.
    void ResetCascade() {
      ComboCount = ItemsSetOff = MostMatchesOfACell = 0;
      MatchesOfCells.clear();
    }
    /// Past so many matches, or items gone off, without the board coming to rest, the board takes steps that
    /// end the cascade. A cascade of the shipped levels makes about 20 matches, and sets off a few items.
    /// So too once one cell has matched a few times: the same few cells, refilled, match again, and they
    /// make one match for each refill, which takes three nodes falling in one after another.
    bool IsCascadeLong() const {
      return ComboCount >= kLongCascade || ItemsSetOff >= kLongCascade ||
             MostMatchesOfACell >= kMatchesOfACell;
    }
    static constexpr int kLongCascade = 40;
    /// A cell of the shipped levels matches at most about 7 times in one cascade.
    static constexpr int kMatchesOfACell = 10;
    /// One more match in this cascade, of these cells: returns the count of matches.
    int CountMatch(const BlockList& cells);

    // This turn.
    int NormalPopGroupCount = 0;
    int RocketPopGroupCount = 0;
    int AreaPopGroupCount = 0;
    int ComboCount = 0;
    /// Since the board last rested.
    int ItemsSetOff = 0;
    /// How often each cell has matched since the board last rested, and the most of those.
    std::unordered_map<const MK_PuzzleBlockInstance*, int> MatchesOfCells;
    int MostMatchesOfACell = 0;
    int TotalHammerThisTurn = 0;
    int TotalSuperHammerThisTurn = 0;
    int TotalGloveThisTurn = 0;
    int TotalCrossTargetThisTurn = 0;
    /// Throws of every jupiter of the board.
    int JupiterThrowsThisTurn = 0;
    /// The pop groups that have counted for a target.
    std::vector<int> GeneralCollectPopGroup;

    // This level.
    int BuyPlusFiveCount = 0;
    int RocketTotalPopCount = 0;
    int CheckTurnCount = 0;
  };

  struct GameInfo {
    int DroppingOutNodeCount = 0;
  };

  void OnInit() { Reset(); }
  void Reset() { AllBlocksIdle = true; }
  void OnNewTurn() { GamePuzzleInfo.ResetTurn(); }
  void ResetGeneralCollectPopGroup() { GamePuzzleInfo.GeneralCollectPopGroup.clear(); }
  void OnNodePoped(MK_PuzzleNodeInstance* node, MK_PuzzlePoppingMethod* popInfo);
  void OnNodeStartDropOut(const MK_PuzzleNodeInstance*) { ++GameMainInfo.DroppingOutNodeCount; }
  void OnNodeDropOutDone(const MK_PuzzleNodeInstance*) { --GameMainInfo.DroppingOutNodeCount; }
  void AddBuyPlusFiveCount() { ++GamePuzzleInfo.BuyPlusFiveCount; }
  void ResetBuyPlusFive() { GamePuzzleInfo.BuyPlusFiveCount = 0; }

  // Moments at which nothing is counted so far.
  void OnNodeMerged(NodeType) {}
  void OnNodeMergedShowUIEffect(NodeType) {}
  void ResetTurnInfo() {}
  void ResetPuzzleInfo() {}

  int GetNormalNodePopCount() const { return GamePuzzleInfo.NormalPopGroupCount; }
  int GetRocketItemPopCount() const { return GamePuzzleInfo.RocketPopGroupCount; }
  int GetAreaItemGroupCount() const { return GamePuzzleInfo.AreaPopGroupCount; }
  int GetDroppingOutNodeCount() const { return GameMainInfo.DroppingOutNodeCount; }

  // How long the player takes, in whole seconds of the wall clock.
  void RecordLevelBeginTime(DateTime timeNow) { _levelStartTime = _latestStepTime = timeNow; }
  void RecordLatestStepTime();
  std::string GetStepDurationSeries() const;
  int64_t GetLevelDuration() const;

  // Boosts and powers. These outlast the level, until its result has been booked.
  static void AddUsedBoostId(int itemId);
  /// Charges the boosts that were placed. They are free until the first move.
  void TrueUseCostBoost();
  static std::vector<int> GetBoostId() { return _costBoostId; }
  static void ClearCostBoostId() { _costBoostId->clear(); }
  static void SetTipBoostId(int boostId) { tipBoostId = boostId; }
  static int GetTipBoostId() { return tipBoostId; }
  static void ClearTipBoostId() { tipBoostId = 0; }
  static bool IsUsePreItem() { return !_costBoostId->empty(); }
  static bool IsUseLevelItem() { return useNormalHammer || useSuperHammer || useExchangeGlove; }
  static bool IsUseItem() { return IsUsePreItem() || IsUseLevelItem(); }
  static void ResetUseItemFlag() { useNormalHammer = useSuperHammer = useExchangeGlove = false; }

  static inline ThisRun<bool> useNormalHammer{false};
  static inline ThisRun<bool> useSuperHammer{false};
  static inline ThisRun<bool> useExchangeGlove{false};

  /// Set at the start of each frame, and cleared by whatever is still busy.
  bool AllBlocksIdle = true;
  PuzzleInfo GamePuzzleInfo;
  GameInfo GameMainInfo;
  /// The moves that were left as each region was finished.
  std::vector<int> StepsPerSubBoard;

 private:
  void AnnounceCollected(MK_PuzzleNodeInstance* node, int groupId);

  static inline ThisRun<std::vector<int>> _costBoostId;
  static inline ThisRun<int> tipBoostId{0};

  DateTime _levelStartTime;
  DateTime _latestStepTime;
  std::vector<int64_t> _stepDurations;
};
