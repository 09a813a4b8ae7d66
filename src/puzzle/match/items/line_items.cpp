/*
 * Fires the lines of three kinds of line item, each direction as a group of its own.
 * TriggerItemPop, called from the base class's PopScene, creates the groups and pops them; those
 * of a merged item share one ID. The view of a merged item is handed a callback to SetGameScene of
 * each group. With the view gone, the lines still fire.
 */
#include "puzzle/match/items/line_items.h"

#include "puzzle/match/eliminate_configuration.h"
#include "puzzle/match/groups/pattern_groups.h"
#include "puzzle/match/level_schedule.h"
#include "puzzle/view/nodes/merged_item_views.h"

namespace {

using Tables = MK_PuzzlePatternGroup;
using Line = MK_PuzzlePatternGroup::Pattern;

/// Null once the view has gone.
template <class View>
View* ViewOf(const MK_PuzzleNodeInstance* node) {
  return dynamic_cast<View*>(node->SceneNode.Get());
}

}  // namespace

void MK_PuzzleItemNodeLine::TriggerItemPop() {
  for (auto* half : MK_PuzzlePopGroupLine::CreatPopGroupLine(Type == NodeType::V1, PopBlock(), 0))
    half->Pop();
}

void MK_PuzzleItemNodeMergeLineLine::TriggerItemPop() {
  const MK_PuzzlePopGroupLine* first = nullptr;
  for (Line line : MK_PuzzlePopGroupLine::kFourWays) {
    auto* group =
        MK_PuzzlePopGroup::Create<MK_PuzzlePopGroupLine>(EffectName(), PopBlock(), line, Offset, Range);
    if (!first) first = group;
    // Set before Pop, so that each line goes off under the shared ID. The first group just gets
    // its own back.
    group->SetID(first->ID());
    group->Pop();
    if (auto* view = ViewOf<MK_GamePuzzleNodeItemMergeHV>(this)) {
      view->ShowTriggerItemPopEffect(group, MK_PuzzlePopGroupLine::FlyDirection(line),
                                     std::bind_front(&MK_PuzzlePopGroupLine::SetGameScene, group));
    }
  }
}

const MK_PuzzleItemNodeMergedLineArea::Lanes& MK_PuzzleItemNodeMergedLineArea::PatternDictionary(
    Line pattern) {
  // For lines that run left or right, whose lanes lie next to each other along y. An item at (4,
  // 4) gets the rows 4, 5 and 3, in that order; HList gives the columns 4, 3 and 5.
  static const Lanes VList{
      {{{0, 0}, Tables::Offset1}, {{0, 1}, Tables::OffsetAdd1}, {{0, -1}, Tables::OffsetMinus1}}};
  static const Lanes HList{
      {{{0, 0}, Tables::Offset1}, {{-1, 0}, Tables::OffsetMinus1}, {{1, 0}, Tables::OffsetAdd1}}};
  return pattern == Line::LineUp || pattern == Line::LineDown ? HList : VList;
}

FastVector2Int MK_PuzzleItemNodeMergedLineArea::PatternDirDic(Line pattern) {
  return MK_PuzzlePopGroupLine::FlyDirection(pattern);
}

void MK_PuzzleItemNodeMergedLineArea::TriggerItemPop() {
  PopHorizontal();
  const float pause = MK_EliminateConfiguration::Instance()->LineEffectProperty.LineAreaDelayBetweenDir;
  // The columns start from startPopBlock too, so they do not depend on where the item is after the
  // pause.
  AfterPuzzleTime(pause, [this] { PopVertical(); });
}

void MK_PuzzleItemNodeMergedLineArea::PopHorizontal() {
  GenerateDirPopGroup(Line::LineLeft);
  GenerateDirPopGroup(Line::LineRight);
  if (auto* view = ViewOf<MK_GamePuzzleNodeItemMergeLineArea>(this)) view->OnPopHorizontal();
}

void MK_PuzzleItemNodeMergedLineArea::PopVertical() {
  GenerateDirPopGroup(Line::LineUp);
  GenerateDirPopGroup(Line::LineDown);
  if (auto* view = ViewOf<MK_GamePuzzleNodeItemMergeLineArea>(this)) view->OnPopVertical();
}

void MK_PuzzleItemNodeMergedLineArea::GenerateDirPopGroup(Line pattern) {
  const Lanes& lanes = PatternDictionary(pattern);
  for (int i = 0; i < std::ssize(lanes); ++i) {
    // Called four times with three lanes, this makes the twelve lines. They share one cell, and
    // the offset table sets the lanes apart.
    auto* group = MK_PuzzlePopGroup::Create<MK_PuzzlePopGroupLine>(
        "ItemLineArea", startPopBlock, pattern, lanes[i].offset, Tables::RangeUnimitedLine1);
    group->StrangeSpawnPoint = true;
    // The first lane of LineLeft gives its ID, and the eleven lines after it take it over. This
    // relies on IDs not being negative.
    if (groupID < 0) groupID = group->ID();
    group->SetID(groupID);
    group->Pop();
    if (auto* view = ViewOf<MK_GamePuzzleNodeItemMergeLineArea>(this)) {
      view->OnMissileLaunch(pattern, i, std::bind_front(&MK_PuzzlePopGroupLine::SetGameScene, group));
    }
  }
}
