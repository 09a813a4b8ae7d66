/*
 * Makes items from a table and carries them from a hit to their effect. Create looks up the key's
 * type and builds the class in that row. When the item pops, PopScene notes the cell and the
 * effect name, runs the base pop and then calls TriggerItemPop. Subclasses can replace that last
 * step; the default launches a MK_PuzzlePopGroupItem with the item's pattern and tables.
 */
#include "puzzle/match/items/item_node.h"

#include <algorithm>

#include "foundation/time/puzzle_clock.h"
#include "puzzle/core/board/block.h"
#include "puzzle/core/board/board.h"
#include "puzzle/match/groups/pattern_groups.h"
#include "puzzle/match/items/color_clear_item.h"
#include "puzzle/match/items/line_items.h"
#include "puzzle/match/items/plane_item.h"
#include "puzzle/match/level_schedule.h"
#include "puzzle/view/nodes/item_views.h"
#include "tutorial/blackboard.h"

namespace {

using Tables = MK_PuzzlePatternGroup;
using Shape = MK_PuzzlePatternGroup::Pattern;

// One row per item type. The rows of H1 and V1 are alike but for the type, because the line class
// tells them apart by Type. Shape::None goes with classes whose TriggerItemPop does not read
// Pattern.
struct ItemKind {
  NodeType type;
  MK_PuzzleItemNodeInstance* (*make)(Shape, MK_NodeKey*, const MK_ItemKey&, MK_PuzzleBlockInstance*);
  Shape pattern;
  Tables::Table offset;
  Tables::Table range;
};

// Gives the constructors of different classes one function pointer type, which a table row can
// hold. A class added to the table needs a constructor that takes these same four arguments.
template <class Item>
MK_PuzzleItemNodeInstance* Make(Shape pattern, MK_NodeKey* key, const MK_ItemKey& itemKey,
                                MK_PuzzleBlockInstance* block) {
  return LevelArena::New<Item>(pattern, key, itemKey, block);
}

// clang-format off
constexpr ItemKind kItemKinds[] = {
  {NodeType::H1,                 Make<MK_PuzzleItemNodeLine>,           Shape::None,  Tables::Offset1, Tables::RangeUnimitedLine1},
  {NodeType::V1,                 Make<MK_PuzzleItemNodeLine>,           Shape::None,  Tables::Offset1, Tables::RangeUnimitedLine1},
  {NodeType::Merged_HV1,         Make<MK_PuzzleItemNodeMergeLineLine>,  Shape::None,  Tables::Offset1, Tables::RangeUnimitedLine1},
  {NodeType::Merged_HV3,         Make<MK_PuzzleItemNodeMergedLineArea>, Shape::None,  Tables::Offset3, Tables::RangeUnlimitedLine3},
  {NodeType::Area3,              Make<MK_PuzzleItemNodeInstance>,       Shape::Area,  Tables::Offset5, Tables::RangeCross5},
  {NodeType::Merged_Area5,       Make<MK_PuzzleItemNodeInstance>,       Shape::Area,  Tables::Offset7, Tables::RangeCross7},
  {NodeType::Cross,              Make<MK_PuzzleItemNodeWithCross>,      Shape::Cross, Tables::Offset3, Tables::RangeCross3},
  {NodeType::Merged_HV1_Cross,   Make<MK_PuzzleItemNodeWithCross>,      Shape::Cross, Tables::Offset3, Tables::RangeCross3},
  {NodeType::Merged_Area3_Cross, Make<MK_PuzzleItemNodeWithCross>,      Shape::Cross, Tables::Offset3, Tables::RangeCross3},
  {NodeType::Merged_Cross_Cross, Make<MK_PuzzleItemNodeWithCross>,      Shape::Area,  Tables::Offset3, Tables::RangeArea3},
  {NodeType::All,                Make<MK_PuzzleItemNodeAll>,            Shape::None,  {},              {}},
  {NodeType::Merged_All_All,     Make<MK_PuzzleItemNodeAllAll>,         Shape::All,   {},              {}},
};
// clang-format on

}  // namespace

MK_PuzzleItemNodeInstance* MK_PuzzleItemNodeInstance::Create(MK_NodeKey* key, MK_PuzzleBlockInstance* block) {
  const auto kind = std::ranges::find(kItemKinds, key->Prop.Type, &ItemKind::type);
  if (kind == std::end(kItemKinds)) return nullptr;
  return kind->make(kind->pattern, key, MK_ItemKey(kind->offset, kind->range), block);
}

MK_PuzzleItemNodeInstance::MK_PuzzleItemNodeInstance(Shape pattern, MK_NodeKey* key,
                                                     const MK_ItemKey& itemKey, MK_PuzzleBlockInstance* block)
    : MK_PuzzleNodeInstance(key, block),
      Pattern(pattern),
      Offset(itemKey.Offset),
      Range(itemKey.Range),
      ItemInitTime(MK_PuzzleTimer::time()) {}

bool MK_PuzzleItemNodeInstance::CanPop(MK_PuzzlePoppingMethod* popMethod, bool) const {
  // The comparison is strict and uses the puzzle clock. An item made at 10.0 with a PopInterval of
  // 0.5 still refuses a hit at 10.5 and takes a later one, if the base class agrees.
  return MK_PuzzleTimer::time() > ItemInitTime + BasicProp->PopInterval &&
         MK_PuzzleNodeInstance::CanPop(popMethod, false);
}

void MK_PuzzleItemNodeInstance::PopScene(MK_PuzzlePoppingMethod* popMethod) {
  // Both first: a pop without a delay takes the item off the board and its view back to the pool.
  pop_block_ = StayingBlock;
  // The cast gives null for a missing view as well as for one of another kind, and the name then
  // stays as it was.
  if (const auto* view = dynamic_cast<const MK_GamePuzzleNodeItem*>(SceneNode.Get()))
    effect_name_ = view->ItemName();
  MK_PuzzleNodeInstance::PopScene(popMethod);
  // An item that stood on no cell has nowhere to go off, so it pops without an effect.
  if (pop_block_) TriggerItemPop();
}

void MK_PuzzleItemNodeInstance::TriggerItemPop() {
  MK_PuzzlePopGroup::Create<MK_PuzzlePopGroupItem>(effect_name_, pop_block_, Pattern, Offset, Range)->Pop();
}

void MK_PuzzleItemNodeInstance::DoSwitchStart() { SceneNode->DoSwitchAnimationStart(); }

void MK_PuzzleItemNodeInstance::DoDoubleClick(std::function<void()> finishAction) {
  SceneNode->DoDoubleClick(std::move(finishAction));
}

bool MK_PuzzleItemNodeInstance::CanDoubleClickPop() const {
  return !TutorialBlackBoard::HasFlag("DISABLE_DOUBLE_CLICK");
}

void MK_PuzzleItemNodeAllAll::TriggerItemPop() {
  constexpr float kBoardLockSeconds = 0.5f;
  MK_PuzzleBoard* board = PopBlock()->ParentBoard;
  board->LockAll();
  // The effect starts at once under the lock, and the unlock comes after half a second whether or
  // not the rings are done. The callback holds the board, not the item, which may have left it by
  // then.
  AfterPuzzleTime(kBoardLockSeconds, [board] { board->UnLockAll(); });
  MK_PuzzleItemNodeInstance::TriggerItemPop();
}
