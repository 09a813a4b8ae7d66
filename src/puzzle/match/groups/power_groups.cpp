/*
 * Builds the pops of the player's powers on top of the timed pattern pop. The normal hammer is a
 * plain cross pattern. The super hammer has no pattern of its own: it starts the usual routine and
 * soon after fires four separate line groups from its cell.
 */
#include "puzzle/match/groups/power_groups.h"

#include "puzzle/core/board/block.h"
#include "puzzle/core/controller.h"
#include "puzzle/core/scene/scene_model.h"
#include "puzzle/match/level_schedule.h"
#include "puzzle/view/board/block_view.h"
#include "puzzle/view/effects/effect_player.h"

MK_PuzzlePopGroupPower* MK_PuzzlePopGroupPower::CreateNormalHammer(MK_PuzzleBlockInstance* trigger) {
  return Create<MK_PuzzlePopGroupPower>("NormalHammer", trigger, PuzzlePowerType::NormalHammer,
                                        Pattern::Cross, MK_PuzzlePatternGroup::Offset1,
                                        MK_PuzzlePatternGroup::RangeCross1);
}

MK_PuzzlePoppingMethod* MK_PuzzlePopGroupPower::CreatePoppingMethod() {
  MK_PuzzlePoppingMethod* method = MakeTriggerMethod(EliminateType::Power);
  // With no node on the cell there is no colour or type to take over, so the method gets fixed
  // ones.
  if (!mTrigger) {
    method->Value = NodeValue::Blue;
    method->Type = NodeType::Normal;
  }
  return method;
}

void MK_PuzzlePopGroupPower::OnPopFinish() {
  // Indicators are reset before the base class unlocks the remaining cells.
  MK_PuzzleGameMain::MK_PuzzleScene()->ResetIndicates();
  MK_PuzzlePopGroupPattern::OnPopFinish();
}

MK_PuzzlePopGroupSuperHammer::MK_PuzzlePopGroupSuperHammer(MK_PuzzleBlockInstance* trigger)
    : MK_PuzzlePopGroupPower("SuperHammer", trigger, PuzzlePowerType::SuperHammer, Pattern::None, {}, {}) {}

void MK_PuzzlePopGroupSuperHammer::StartPop() {
  constexpr float kLinesAt = 0.01f;
  MK_PuzzlePopGroupPower::StartPop();
  AfterPuzzleTime(kLinesAt, [this] {
    for (Pattern line : MK_PuzzlePopGroupLine::kFourWays) FireLine(line);
  });
}

void MK_PuzzlePopGroupSuperHammer::FireLine(Pattern line) {
  // The line takes the hammer's CreatePara, and with it the hammer's timings, in place of those of
  // a line item.
  auto* group = Create<MK_PuzzlePopGroupLine>(CreatePara, mTriggerBlock, line, MK_PuzzlePatternGroup::Offset1,
                                              MK_PuzzlePatternGroup::RangeUnimitedLine1);
  group->SetID(ID());
  group->Pop();
  // The line is already running, but it waits this long before its first step. The missile is made
  // only then, so it does not hang over the cell during the wait.
  AfterPuzzleTime(group->GetPopDelayTime(), [this, group, line] {
    group->SetGameScene(MK_GamePuzzleEffect::PlayLineEffect(mTriggerBlock->SceneBlock->Object(),
                                                            MK_PuzzlePopGroupLine::FlyDirection(line),
                                                            FastVector2Int::Zero, true, 0, true));
  });
}
