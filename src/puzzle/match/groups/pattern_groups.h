#pragma once

#include <array>
#include <string>

#include "engine/scene/routine.h"
#include "foundation/utility/grid.h"
#include "puzzle/match/pop_group.h"
#include "puzzle/view/blast_effect.h"

class MK_GamePuzzleLineFX;

/// The workhorse of items and powers. It locks the cells of a pattern, waits, and pops them step by step,
/// outwards from the trigger, pushing the nodes beside them aside.
class MK_PuzzlePopGroupPattern : public MK_PuzzlePopGroup {
 public:
  using Pattern = MK_PuzzlePatternGroup::Pattern;
  using Table = MK_PuzzlePatternGroup::Table;

  /// Only lines stop at an obstruction.
  static constexpr bool CanBeObstruct(Pattern pat) { return MK_PuzzlePatternGroup::IsLine(pat); }

  bool CanPop() override { return true; }
  bool NeedPlayPopAnim() const override { return false; }
  void PutSourceStateInPopMethod() override;

  /// Seconds from the start until that cell is hit, as planned.
  float GetDelayTime(const MK_PuzzleBlockInstance* block) const;
  float GetPopDelayTime() const { return delayBeforePop; }

  Pattern pattern;

 protected:
  /// How far a step got.
  struct StepResult {
    bool goesOn = true;
    /// Null for an empty step.
    MK_PuzzleBlockInstance* lastBlock = nullptr;
  };

  /// `paraName` selects its timings and its blast.
  MK_PuzzlePopGroupPattern(std::string paraName, EliminateType eliType, MK_PuzzleBlockInstance* triggerBlock,
                           Pattern pat, Table offset, Table range);

  void Setup() override;
  void StartPop() override;
  virtual void PreparePop();
  virtual StepResult PopOneStep(const MK_PopBlockList& list);
  virtual void OnPopFinish();

  float mStepDelay = 0;

 private:
  MK_PopBlockListInfo GetPopListInfo();
  Routine ExecutePop();
  // Both tell whether the cell obstructs.
  bool PopFirstNode(MK_PuzzleBlockInstance* block);
  bool SinglePop(MK_PuzzleBlockInstance* block, BlastType blastType);
  void SinglePopExtra(MK_PuzzleBlockInstance* block, BlastType blastType);
  PopedResult PopWithBlast(MK_PuzzleBlockInstance* block, BlastType blastType);
  bool ShouldPlayBlastAnimation(MK_PuzzleNodeInstance* node, bool shouldPop) const;
  static bool IsInFivePop(const MK_PuzzleNodeInstance* node);

  MK_BlastEffect BlastEffect;
  Table patOffset;
  Table patRange;
  float delayBeforePop = 0;
  float delayBeforeUnlock = 0;
  /// The cells that it has locked and not yet reached.
  BlockList lockedBlocks;
};

/// The effect of an item.
class MK_PuzzlePopGroupItem : public MK_PuzzlePopGroupPattern {
 public:
  MK_PuzzlePopGroupItem(std::string paraName, MK_PuzzleBlockInstance* triggerBlock, Pattern pat, Table offset,
                        Table range)
      : MK_PuzzlePopGroupPattern(std::move(paraName), EliminateType::Item, triggerBlock, pat, offset, range) {
  }

  MK_PuzzlePopGroupType GroupType() const override { return MK_PuzzlePopGroupType::Item; }

 protected:
  MK_PuzzlePoppingMethod* CreatePoppingMethod() override { return MakeMethod(EliminateType::Item); }
};

/// One half of a line: a missile that gathers speed, pops what it passes, and stops at an obstruction.
class MK_PuzzlePopGroupLine : public MK_PuzzlePopGroupItem {
 public:
  static constexpr std::array kFourWays{Pattern::LineUp, Pattern::LineDown, Pattern::LineRight,
                                        Pattern::LineLeft};

  using MK_PuzzlePopGroupItem::MK_PuzzlePopGroupItem;

  /// One cell's step along a line pattern.
  static FastVector2Int FlyDirection(Pattern line);

  /// The two halves of a line item's effect, with their missiles, which live `audioDelay` seconds longer.
  static std::array<MK_PuzzlePopGroupLine*, 2> CreatPopGroupLine(bool isVertical,
                                                                 MK_PuzzleBlockInstance* block,
                                                                 float audioDelay);

  /// Hands it its missile, at any time. Null is no missile.
  void SetGameScene(MK_GamePuzzleLineFX* lineFX);
  void SetGameSceneVisible(bool visible);

  /// The line starts beside its trigger cell, so the missile must not go there.
  bool StrangeSpawnPoint = false;

 private:
  void StartPop() override;
  void PreparePop() override;
  StepResult PopOneStep(const MK_PopBlockList& list) override;
  void OnPopFinish() override;

  void PopNextGroupIn(const MK_PuzzleBlockInstance* blockInstance, float time);
  void ObstructIn(const MK_PuzzleBlockInstance* blockInstance);
  void SetFinished(bool finished);
  /// Null once it has gone back to its pool, where another line may have taken it.
  MK_GamePuzzleLineFX* Missile() const { return missile_term_.IsAlive() ? gamePuzzleLineFX : nullptr; }

  MK_GamePuzzleLineFX* gamePuzzleLineFX = nullptr;
  Owner missile_term_;
  bool finished_ = false;
};
