/*
 * Decides in which order a pop meets the elements of a cell and whether an earlier result shields
 * a later element. The order is turned into a slot for each kind, which the element lists use for
 * storage and sorting. For shielding, the result of each kind already met selects one of three
 * tables, and its row there names the kinds that are now out of reach. The constants build on one
 * another and are initialised from top to bottom, so a set must stand above the tables that use
 * it.
 */
#include "puzzle/match/pop_rules.h"

#include <initializer_list>
#include <utility>

#include "puzzle/match/popping_method.h"

namespace {

using enum PopableElementType;
using KindSet = MK_PopingHelper::KindSet;
using RuleTable = MK_PopingHelper::RuleTable;

constexpr size_t Index(PopableElementType kind) { return static_cast<size_t>(kind); }

constexpr PopableElementType kPopOrder[] = {
    JigsawBoard,  WallPaper, Jelly,  Chain, WaterDrop, PaintDrop, RazidazeBoxDrop, FoodBag,
    Node,         PaintBox,  Cookie, Box,   Snowman,   Cracker,   WaterDrop2,      Ice,
    SpreadingIce, Grass,     Hidden, Brick, Block,     Launcher,  NoHidden};
static_assert(std::size(kPopOrder) == MK_IPoppableList::TOTAL_POPPABLE_TYPE_COUNT);
static_assert(MK_IPoppableList::TOTAL_POPPABLE_TYPE_COUNT == MK_PopingHelper::kKindCount - 1,
              "every kind but None needs a slot of its own in kPopOrder, and a list one for each slot");

constexpr int kLastSlot = std::size(kPopOrder) - 1;

constexpr auto kSlots = [] {
  std::array<int, MK_PopingHelper::kKindCount> slots{};
  // Kinds missing from kPopOrder keep the last slot. That is None, which thereby shares slot 22
  // with NoHidden.
  slots.fill(kLastSlot);
  for (int slot = 0; slot <= kLastSlot; ++slot) slots[Index(kPopOrder[slot])] = slot;
  return slots;
}();

KindSet Kinds(std::initializer_list<PopableElementType> kinds) {
  KindSet set;
  for (PopableElementType kind : kinds) set.set(Index(kind));
  return set;
}

RuleTable Rules(std::initializer_list<std::pair<PopableElementType, KindSet>> rows) {
  // A bitset starts out empty, so a kind without a row shields nothing.
  RuleTable table;
  for (const auto& [kind, shielded] : rows) table[Index(kind)] = shielded;
  return table;
}

const KindSet kIces = Kinds({Ice, SpreadingIce});
const KindSet kGround = kIces | Kinds({Grass});
const KindSet kDrops = Kinds({WaterDrop, WaterDrop2});
/// The nodes that every cover holds. Crackers slip through a cover that survives a hit.
const KindSet kCovered = Kinds({Node, Box, Cookie, Launcher, PaintBox});
const KindSet kUnderSnowman = kGround | Kinds({Node, PaintBox});

const RuleTable* RulesFor(PopResult result) {
  switch (result) {
    case PopResult::NotPop:
      return &MK_PopingHelper::NotPopDic;
    case PopResult::NotDestroy:
      return &MK_PopingHelper::NotDestroyDic;
    case PopResult::Destroy:
      return &MK_PopingHelper::DestroyDic;
    // An element that the pop has not come to has no say, so it gets no table.
    case PopResult::NotAppear:
      break;
  }
  return nullptr;
}

}  // namespace

// Starts from the full set, so it also contains the kind whose row uses it, and None.
const KindSet MK_PopingHelper::TypePriorityList = ~Kinds({NoHidden});
const KindSet MK_PopingHelper::IsNodeSet = Kinds({Node, Box, Cookie, Cracker, PaintBox});

// A destroyed jelly still shields the node and ice beneath it from the same pop, but not grass. If
// it survives, its row in NotDestroyDic adds grass and the water drops and lets crackers through.
const RuleTable MK_PopingHelper::DestroyDic = Rules({
    {JigsawBoard, TypePriorityList},
    {WallPaper, TypePriorityList},
    {Jelly, kCovered | kIces | Kinds({Cracker, Chain})},
    {Chain, kCovered | kIces | kDrops | Kinds({Cracker})},
    {FoodBag, kCovered | kIces | kDrops | Kinds({Cracker})},
    {Cookie, kGround | Kinds({WaterDrop2})},
    {Box, kGround},
    {Snowman, kUnderSnowman},
    {Cracker, Kinds({Grass})},
    {PaintBox, kIces},
});

// A box that survives also shields the Node and PaintBox kinds, which a destroyed box does not.
const RuleTable MK_PopingHelper::NotDestroyDic = Rules({
    {Jelly, kCovered | kGround | kDrops | Kinds({Chain})},
    {Chain, kCovered | kGround | kDrops},
    {FoodBag, kCovered | kGround | kDrops},
    {Cookie, kGround | Kinds({WaterDrop2})},
    {Box, kUnderSnowman | Kinds({WaterDrop2})},
    {Cracker, kUnderSnowman},
    {Snowman, kUnderSnowman},
    {Ice, Kinds({Hidden})},
    {Node, kDrops},
    {PaintBox, kGround | kDrops},
});

// Shielding carries on through elements that were themselves shielded: a destroyed jelly keeps the
// node from being hit, and the node's row here then keeps the water drops from being hit.
const RuleTable MK_PopingHelper::NotPopDic = Rules({
    {JigsawBoard, TypePriorityList},
    {WallPaper, TypePriorityList},
    {Jelly, kCovered | kGround | kDrops | Kinds({Cracker, Chain})},
    {Chain, kCovered | kGround | kDrops | Kinds({Cracker})},
    {FoodBag, kCovered | kGround | kDrops | Kinds({Cracker})},
    {Cookie, kGround | Kinds({WaterDrop2})},
    {Box, kGround | Kinds({WaterDrop2})},
    {Snowman, kUnderSnowman},
    {Ice, Kinds({Hidden})},
    {Node, kDrops},
    {PaintBox, kGround | kDrops},
    {Cracker, Kinds({Grass})},
});

int MK_PopingHelper::GetTypePriorityListIndex(PopableElementType kind) {
  // The bounds check comes first, so a value outside the enum's range gets the last slot instead
  // of reading past the array.
  return Index(kind) < kKindCount ? kSlots[Index(kind)] : kLastSlot;
}

bool MK_PopingHelper::IsNodeKind(PopableElementType kind) { return IsNodeSet.test(Index(kind)); }

bool MK_PopingHelper::Contains(const RuleTable& table, PopableElementType key, PopableElementType kind) {
  return table.at(Index(key)).test(Index(kind));
}

bool MK_PopingHelper::PopRuleOne(const MK_PuzzlePoppingMethod* popMethod, PopableElementType kind) {
  for (size_t i = 0; i < kKindCount; ++i) {
    const auto earlier = static_cast<PopableElementType>(i);
    // One shielding kind is enough to refuse the hit. The answer changes as results are recorded,
    // so it holds only for the current point of the walk.
    const RuleTable* rules = RulesFor(popMethod->GetPopResult(earlier));
    if (rules && Contains(*rules, earlier, kind)) return false;
  }
  return true;
}
