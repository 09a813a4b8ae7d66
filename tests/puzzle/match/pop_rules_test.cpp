/*
 * Tests how a pop works through the elements stacked in a cell: which of them shield those that
 * come later, whether each kind can be filed beside the others, and what lines and hammers do to
 * covers. The first tests call the rule and the list directly; the later ones put plain layers on
 * a played board and read their life, kills and visited cells afterwards.
 */
#include "puzzle/match/pop_rules.h"

#include <vector>

#include "puzzle/elements/layer.h"
#include "puzzle/match/groups/power_groups.h"
#include "puzzle/match/poppable_list.h"
#include "support/sketch_test.h"

namespace {

using Kind = PopableElementType;

TEST(PopRules, AnElementShieldsOthersByWhatThePopDidToIt) {
  struct Case {
    Kind earlier;
    PopResult result;
    Kind later;
    bool reached;
  };
  using enum PopResult;
  const Case cases[] = {
      {Kind::Jelly, NotAppear, Kind::Node, true},      {Kind::Jelly, Destroy, Kind::Node, false},
      {Kind::Jelly, Destroy, Kind::Grass, true},       {Kind::Jelly, NotDestroy, Kind::Grass, false},
      {Kind::Jelly, NotDestroy, Kind::Cracker, true},  {Kind::Jelly, NotPop, Kind::Cracker, false},
      {Kind::WallPaper, Destroy, Kind::Brick, false},  {Kind::WallPaper, NotPop, Kind::NoHidden, true},
      {Kind::WallPaper, NotDestroy, Kind::Node, true}, {Kind::Ice, NotDestroy, Kind::Hidden, false},
      {Kind::Ice, Destroy, Kind::Hidden, true},        {Kind::Node, NotPop, Kind::WaterDrop2, false},
      {Kind::Node, Destroy, Kind::WaterDrop2, true},
  };
  for (const auto& [earlier, result, later, reached] : cases) {
    // A method remembers what HadPop told it, so each case needs a fresh one. The same result
    // means different things to different kinds: a destroyed jelly still shields the node but lets
    // grass through, and a damaged one lets a cracker through but not grass.
    MK_PuzzlePoppingMethod method(1, NodeValue::None, NodeType::None, EliminateType::Item);
    method.HadPop(earlier, result);
    EXPECT_EQ(MK_PopingHelper::PopRuleOne(&method, later), reached)
        << EnumName(earlier) << " over " << EnumName(later);
  }
}

/// An element of a kind, and nothing more.
class Marker : public MK_PuzzleState {
 public:
  explicit Marker(Kind kind) : MK_PuzzleState(NodeState::None, 1), kind_(kind) {}
  Kind PopableType() const override { return kind_; }
  PopedResult PopSelf(MK_PuzzlePoppingMethod*, MK_PuzzleNodeInstance*, bool) override { return {}; }
  InfluenceParam Influence(const InfluenceParam& influence) override { return influence; }

 private:
  Kind kind_;
};

// A kind left out of `kPopOrder` would share the last slot with `NoHidden`: a cell could not hold both, and a
// lookup of one would find the other.
TEST(PopRules, EveryKindHasASlotOfItsOwn) {
  std::vector<Marker> markers;
  for (int value = 1; value < static_cast<int>(Kind::Count); ++value)
    markers.emplace_back(static_cast<Kind>(value));
  // The markers are all built before the first address is taken, since growth of the vector would
  // move them and the lookups below compare addresses.
  MK_IPoppableList cell;
  for (Marker& marker : markers) {
    const Kind kind = marker.PopableType();
    const int slot = MK_PopingHelper::GetTypePriorityListIndex(kind);
    // Asked before Add, so that the message names the earlier holder and not the marker itself.
    const IPoppable* holder = cell.Find(kind);
    EXPECT_TRUE(cell.Add(&marker)) << EnumName(kind) << " has no slot of its own in kPopOrder: slot " << slot
                                   << " is " << EnumName(holder ? holder->PopableType() : Kind::None) << "'s";
  }
  // A second pass, once the cell is full, catches a marker that a later one displaced.
  for (const Marker& marker : markers) EXPECT_EQ(cell.Find(marker.PopableType()), &marker);
}

/// A layer of any kind, with nothing but the common rules.
class PlainLayer : public MK_BlockPuzzleState {
 public:
  PlainLayer(Kind kind, int life, MK_PuzzleBlockInstance* cell)
      : MK_BlockPuzzleState(NodeState::None, life, cell), kind_(kind) {
    // By now kind_ is set and PopableType answers for this class, which it would not do in a base
    // constructor.
    cell->PuzzleStatuses.Add(this);
  }

  Kind PopableType() const override { return kind_; }
  void OnKill() override { ++kills; }
  void PopTarget(MK_PuzzlePoppingMethod*, MK_PuzzleBlockInstance* target) override {
    carried_to.push_back(target);
  }
  PopedResult PopSelf(MK_PuzzlePoppingMethod* method, MK_PuzzleNodeInstance*, bool) override {
    if (!CanPop(method)) return {PopResult::NotPop};
    RecordHit(method, _Owner);
    Life -= method->Damage();
    return {Life > 0 ? PopResult::NotDestroy : PopResult::Destroy, obstructs};
  }

  bool obstructs = false;
  int kills = 0;
  BlockList carried_to;

 private:
  Kind kind_;
};

class CellPopTest : public SketchTest {
 protected:
  // Needs a laid board, since the layer joins its cell as it is built. Tests go on reading the
  // returned layer after it was destroyed and left the cell.
  PlainLayer* Cover(Place place, Kind kind, int life) {
    return LevelArena::New<PlainLayer>(kind, life, Cell(place));
  }
};

TEST_F(CellPopTest, ACoverTakesTheHitForTheNodeWhileIceGoesWithIt) {
  PlaySketch({"H....", "....H"});
  const PlainLayer* jelly = Cover({3, 1}, Kind::Jelly, 1);
  const PlainLayer* ice = Cover({4, 1}, Kind::Ice, 2);
  Swap({1, 1}, {2, 1});

  EXPECT_EQ(Drawn()[0], "__.__");
  EXPECT_EQ(jelly->kills, 1);
  EXPECT_FALSE(Cell({3, 1})->PuzzleStatuses.Contains(Kind::Jelly));
  EXPECT_EQ(ice->Life, 1);
}

TEST_F(CellPopTest, AnObstructionStopsOneHalfOfALineButNotOnItsOwnCell) {
  PlaySketch({"..H....", "......H"});
  Cover({4, 1}, Kind::Ice, 5)->obstructs = true;
  Cover({6, 1}, Kind::Jelly, 5)->obstructs = true;
  Swap({3, 1}, {4, 1});
  // The ice on the landing cell halts neither half. To the right the jelly shields its own node in
  // column 6 and ends the line, so column 7 stays untouched.
  EXPECT_EQ(Drawn()[0], "_____..");
}

TEST_F(CellPopTest, ALineCarriesGrassOnlyToTheCellsThatItClears) {
  PlaySketch({"H...", "...H"});
  const PlainLayer* grass = Cover({2, 1}, Kind::Grass, 99);
  Cover({3, 1}, Kind::Jelly, 2);
  Swap({1, 1}, {2, 1});
  EXPECT_EQ(std::ranges::count(grass->carried_to, Cell({3, 1})), 0);
  EXPECT_EQ(std::ranges::count(grass->carried_to, Cell({4, 1})), 1);
}

TEST_F(CellPopTest, ALayerRestsBetweenHits) {
  PlaySketch({"...H"});
  const PlainLayer* jelly = Cover({1, 1}, Kind::Jelly, 5);
  for (int i = 0; i < 2; ++i) MK_PuzzlePopGroupPower::CreateNormalHammer(Cell({1, 1}))->Pop();
  Settle();
  // Both hammers strike before the board settles, and the second does no damage: 5 falls to 4, not
  // to 3.
  EXPECT_EQ(jelly->Life, 4);
}

}  // namespace
