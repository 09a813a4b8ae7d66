/*
 * Plays the pops of items made by swapping two items together, and registers the view components
 * of the merged kinds. A pop lifts the view into an effect layer and then runs the shared item
 * pop, around which the kinds add their own light, sound, shake or delay. Missiles run on a timer
 * tied to the level and reach the caller through a callback, so they still launch once the view is
 * gone.
 */
#include "puzzle/view/nodes/merged_item_views.h"

#include "puzzle/extras/level_inspector.h"
#include "puzzle/match/items/line_items.h"
#include "puzzle/view/scene_view.h"
#include "puzzle/view/view_support.h"

using namespace puzzle_view;

REGISTER_COMPONENT(MK_GamePuzzleNodeItemMergeHV);
REGISTER_COMPONENT(MK_GamePuzzleNodeItemMergeLineArea);
REGISTER_COMPONENT(MK_GamePuzzleNodeItemMergeAA);
REGISTER_COMPONENT(MK_GamePuzzleNodeItemMergeAll);
REGISTER_COMPONENT(MK_GamePuzzleNodeItemMergedLineCross);
REGISTER_COMPONENT(MK_GamePuzzleNodeItemMergedAreaCross);
REGISTER_COMPONENT(MK_GamePuzzleNodeItemMergedCrossCross);

namespace {

constexpr float kGlowTime = 3;

}  // namespace

void MK_GamePuzzleNodeItemMerged::DoPop(MK_PuzzlePoppingMethod* method, Done finishCallBack) {
  // First, since the callback may be the end of the view.
  LiftInto("MergedEff");
  MK_GamePuzzleNodeItem::DoPop(method, std::move(finishCallBack));
}

void MK_GamePuzzleNodeItemMerged::LaunchMissileAfter(float seconds, FastVector2Int direction,
                                                     FastVector2Int offset, MissileCallback taker) {
  // From the cell, because the view may be back in its pool by then.
  const MK_PuzzleBlockInstance* const block = ItemNode()->PopBlock();
  // The timer captures what it needs by value, and `this` is not part of it. `taker` is called
  // unchecked, so it must not be empty.
  AfterPuzzleTime(LevelOwner(), seconds, [=] {
    taker(Effects::PlayLineEffect(block->SceneBlock->Object(), direction, offset, false, 0, false));
  });
}

void MK_GamePuzzleNodeItemMergeHV::DoPop(MK_PuzzlePoppingMethod* method, Done finishCallBack) {
  Effects::PlayLineLightEffect(this);
  MK_GamePuzzleNodeItemMerged::DoPop(method, std::move(finishCallBack));
}

void MK_GamePuzzleNodeItemMergeHV::ShowTriggerItemPopEffect(MK_PuzzlePopGroup*, FastVector2Int direction,
                                                            MissileCallback finishCallback) {
  LaunchMissileAfter(Eliminating().LineEffectProperty.LineLineDelayBeforeMissileAppear, direction, {0, 0},
                     std::move(finishCallback));
}

void MK_GamePuzzleNodeItemMergeLineArea::Reset() {
  MK_GamePuzzleNodeItemMerged::Reset();
  Effects::PlayEffect("Fendl_FX_LineArea_guangbig", PlaceOf(this), kGlowTime);
}

void MK_GamePuzzleNodeItemMergeLineArea::DoPop(MK_PuzzlePoppingMethod* method, Done finishCallBack) {
  const float second_wave = Eliminating().LineEffectProperty.LineAreaDelayBetweenDir;
  // Both waits grow before the shared pop, since the finish callback may run inside it and lead
  // the model straight to the drop-out, which reads them.
  _startDropOutDelay += second_wave;
  _dieDelay += second_wave;
  MK_GamePuzzleNodeItemMerged::DoPop(method, std::move(finishCallBack));
}

void MK_GamePuzzleNodeItemMergeLineArea::OnMissileLaunch(MK_PuzzlePatternGroup::Pattern pattern, int index,
                                                         MissileCallback finishCallBack) {
  using Model = MK_PuzzleItemNodeMergedLineArea;
  const auto& timing = Eliminating().LineEffectProperty;
  const FastVector2Int shift = Model::PatternDictionary(pattern).at(index).shift;
  // The shift's x and y are summed into a count of steps. With 0.1 seconds between lines, a shift
  // of (0, 1) launches 0.1 later than an unshifted lane, and (0, -1) launches 0.1 earlier.
  const float stagger = timing.LineAreaDelayBetweenLine * static_cast<float>(Cal(shift));
  LaunchMissileAfter(timing.LineAreaDelayBeforeMissileAppear + stagger, Model::PatternDirDic(pattern), shift,
                     std::move(finishCallBack));
}

void MK_GamePuzzleNodeItemMergeAA::Reset() {
  MK_GamePuzzleNodeItemMerged::Reset();
  // The blast of an earlier pop hides the rig, so a reused view has to show it again.
  SkeletonAni->Object()->SetActive(true);
  SkeletonAni->Play("bomb2", 0);
  Effects::PlayEffect("Fendl_FX_LineLine_guangbig", PlaceOf(this), kGlowTime);
}

void MK_GamePuzzleNodeItemMergeAA::DoPop(MK_PuzzlePoppingMethod* method, Done finishCallBack) {
  // The shared pop gets no callback, because the model has to wait for the blast; FinishAfter
  // delivers it after `effectDelay`.
  MK_GamePuzzleNodeItemMerged::DoPop(method, nullptr);
  PostSound(FWEvent::BombBombCombo_Play);
  FinishAfter(effectDelay, std::move(finishCallBack), [this] {
    PostSound(FWEvent::BombBombCombo_02_Play);
    if (MK_LevelInspectorManager* header = MK_LevelInspectorManager::Instance()) header->ShakePan();
    MK_GameMain::GameScene()->ShakePan();
    Effects::PlayMergedAreaEffect(PlaceOf(this));
    SkeletonAni->Object()->SetActive(false);
  });
}

void MK_GamePuzzleNodeItemMergeAll::DoPop(MK_PuzzlePoppingMethod* method, Done finishCallBack) {
  // The whole pop is put off by `DelayToDie`. If the view no longer serves the same use by then,
  // just the callback runs, so that the model is not left waiting.
  AfterPuzzleTime(LevelOwner(), DelayToDie, [this, use = Owner(this), method, finishCallBack] {
    use.IsAlive() ? MK_GamePuzzleNodeItemMerged::DoPop(method, finishCallBack) : CallIfSet(finishCallBack);
  });
}
