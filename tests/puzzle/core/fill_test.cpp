#include <map>
#include <set>

#include "puzzle/core/fill/replace_node.h"
#include "puzzle/match/groups/power_groups.h"
#include "puzzle/match/shapes/pop_group_changer.h"
#include "puzzle/match/shapes/potential_switch.h"
#include "support/sketch_test.h"

namespace {

class FillTest : public SketchTest {
 protected:
  static std::string Rows(int count, const std::string& row) {
    return count == 0 ? "" : row + "\n" + Rows(count - 1, row);
  }

  void ExpectAMoveAndNoMatch() {
    EXPECT_TRUE(MK_PotentialPopGroup::GetPotentialSwitch(Board()));
    for (const MK_PuzzleBlockInstance* cell : Board()->Blocks()) {
      EXPECT_FALSE(cell->IsEmtpyBlock()) << cell->Coord.ToString();
      EXPECT_FALSE(MK_PuzzlePopGroupChanger::Instance()->MakeGroup(cell, false)) << cell->Coord.ToString();
    }
  }

  NodeList Nodes() {
    NodeList nodes;
    for (const MK_PuzzleBlockInstance* cell : Board()->Blocks()) nodes.push_back(cell->StayingNode);
    return nodes;
  }
};

TEST_F(FillTest, ThreeColoursFillAroundFixedNodesAndGroups) {
  PlayLevel("colours Red Green Blue\ntargets Red 50\n\n ?1 .  r r . .  ?1\n" + Rows(5, " . . . . . . .") +
            " . ?1 . . . . .\n");
  ExpectAMoveAndNoMatch();
  EXPECT_EQ(Cell({3, 1})->StayingNode->Value, NodeValue::Red);
  EXPECT_EQ(Cell({1, 1})->StayingNode->Value, Cell({7, 1})->StayingNode->Value);
  EXPECT_EQ(Cell({1, 1})->StayingNode->Value, Cell({2, 7})->StayingNode->Value);
}

TEST_F(FillTest, TheDifficultyControlPlantsItsItemMove) {
  PlayLevel("targets Red 50\nease items after 0: All 1\n\n" + Rows(7, " . . . . . . ."));
  ExpectAMoveAndNoMatch();
  EXPECT_GE(MK_PotentialPopGroup::GetPotentialSwitch(Board())->MatchList.size(), 4u);
}

TEST_F(FillTest, AReshuffleKeepsItsNodesAndLeavesItemsAlone) {
  PlayLevel("colours Red Green Blue Yellow\ntargets Red 50\n\n . . A . . .\n" + Rows(5, " . . . . . ."));
  const MK_PuzzleNodeInstance* item = Cell({3, 1})->StayingNode;
  for (int round = 0; round < 20; ++round) {
    const NodeList before = Nodes();
    ASSERT_TRUE(MK_RePlaceNode::GetLegalReplace(Board()));
    EXPECT_NE(Nodes(), before);
    EXPECT_TRUE(std::ranges::is_permutation(Nodes(), before));
    EXPECT_EQ(Cell({3, 1})->StayingNode, item);
    EXPECT_FALSE(MK_PotentialPopGroup::GetPotentialSwitch(Board())->MatchList.empty());
    ExpectAMoveAndNoMatch();
  }
}

// A node in the entrance of a ring of teleports may rest only because it has come round to the exit it came
// out of. Set down in another cell, it would fall on, taking the planted move with it, and a board that had
// come to rest would move again at every reshuffle: so each node takes over the fall of the one that stood
// there.
TEST_F(FillTest, AReshuffleLeavesEachCellTheFallThatBroughtItsNode) {
  PlayLevel("colours Red Green Blue Yellow\ntargets Red 50\n\n" + Rows(6, " . . . . . ."));
  for (const int column : {1, 3, 6}) {
    MK_PuzzlePopGroupPower::CreateNormalHammer(Cell({column, 6}))->Pop();
    Settle();
  }
  std::map<const MK_PuzzleBlockInstance*, const MK_PuzzleBlockInstance*> fell_from;
  for (const MK_PuzzleBlockInstance* cell : Board()->ActiveBlocks()) {
    if (cell->StayingNode && cell->StayingNode->HasJustFallenFrom(cell->StayingNode->FellFrom))
      fell_from[cell] = cell->StayingNode->FellFrom;
  }
  ASSERT_GE(fell_from.size(), 3u);
  ASSERT_TRUE(MK_RePlaceNode::GetLegalReplace(Board()));
  for (const auto& [cell, from] : fell_from)
    EXPECT_TRUE(cell->StayingNode->HasJustFallenFrom(from)) << cell->Coord.ToString();
}

TEST_F(FillTest, NutsAreNoColourToPlantAMoveWith) {
  PlayLevel("targets Red 50\nkey n: Nut\n\n n n r n\n y g n H\n");
  const NodeList before = Nodes();
  EXPECT_FALSE(MK_RePlaceNode::GetLegalReplace(Board()));
  EXPECT_EQ(Nodes(), before);
}

}  // namespace
