/*
 * Plays single moves with special items on small drawn boards and compares the whole board
 * afterwards with an expected sketch, in which an underscore marks a cleared cell and a dot one
 * left standing. The tables feed parameterised tests whose body is the same for each row: lay the
 * sketch, swap, compare. Places are given as column and row counted from 1, while the rows of a
 * sketch are indexed from 0.
 */
#include "puzzle/match/groups/power_groups.h"
#include "puzzle/match/plane_targeting.h"
#include "support/sketch_test.h"

namespace {

/// The items stand in the middle row of an empty field of 7 x 7, and the first is moved onto the second.
struct Effect {
  const char* name;
  const char* items;
  Sketch after;
};

// clang-format off
const Effect kEffects[] = {
  {"Row",      "..H....", {".......", ".......", ".......", "_______", ".......", ".......", "......."}},
  {"Column",   "..V....", {"..._...", "..._...", "..._...", "..._...", "..._...", "..._...", "..._..."}},
  {"Area",     "..A....", {".......", "..___..", "._____.", "._____.", "._____.", "..___..", "......."}},
  {"Chain",    "..H..V.", {"....._.", "....._.", "....._.", "_______", "....._.", "....._.", "....._."}},
  {"LineLine", "..HH...", {"..._...", "..._...", "..._...", "_______", "..._...", "..._...", "..._..."}},
  {"LineArea", "..VA...", {"..___..", "..___..", "_______", "_______", "_______", "..___..", "..___.."}},
  {"AreaArea", "..AA...", {"..___..", "._____.", "_______", "_______", "_______", "._____.", "..___.."}},
  {"AllAll",   "..**...", {"_______", "_______", "_______", "_______", "_______", "_______", "_______"}},
};

/// Planes go for the red nodes, which the level asks for.
struct Flight {
  const char* name;
  Sketch before, after;
};

// A plane clears its landing cell and the four around it, then hits a red. Cargo goes off at the
// target alone: PlaneRow empties the whole of row 4 but only three cells of row 2. Two planes
// clear the 3 x 3 square around (2, 2) and hit three reds, at (7, 1), (6, 4) and (1, 5).
const Flight kFlights[] = {
  {"Plane",      {".......", "X......", ".......", ".....r.", "......."}, {"._.....", "___....", "._.....", "....._.", "......."}},
  {"PlaneRow",   {".......", "XH.....", ".......", ".....r.", "......."}, {"._.....", "___....", "._.....", "_______", "......."}},
  {"PlaneColumn",{".......", "VX.....", ".......", ".....r.", "......."}, {"._..._.", "___.._.", "._..._.", "....._.", "....._."}},
  {"PlaneArea",  {".......", "XA.....", ".......", ".......", "......r"}, {"._.....", "___....", "._...__", "....___", "....___"}},
  {"PlanePlane", {"......r", "XX.....", ".......", ".....r.", "r......"}, {"___..._", "___....", "___....", "....._.", "_......"}},
};
// clang-format on

class EffectTest : public SketchTest, public testing::WithParamInterface<Effect> {};

TEST_P(EffectTest, ClearsItsCells) {
  Sketch field(7, ".......");
  field[3] = GetParam().items;
  PlaySketch(field);
  // The item ends on (4, 4), which is the centre of what it clears: the V of Column starts in
  // column 3 but empties column 4.
  Swap({3, 4}, {4, 4});
  EXPECT_EQ(Drawn(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Items, EffectTest, testing::ValuesIn(kEffects), NameOfCase());

class FlightTest : public SketchTest, public testing::WithParamInterface<Flight> {};

TEST_P(FlightTest, DeliversItsCargoToATarget) {
  PlaySketch(GetParam().before);
  Swap({1, 2}, {2, 2});
  EXPECT_EQ(Drawn(), GetParam().after);
  EXPECT_FALSE(MK_PlaneUtility::IsPlaneFlying());
}

INSTANTIATE_TEST_SUITE_P(Planes, FlightTest, testing::ValuesIn(kFlights), NameOfCase());

using ColourClearTest = SketchTest;

TEST_F(ColourClearTest, PopsItsPartnersColour) {
  PlaySketch({"r...r", ".*r..", ".....", "r..r."});
  Swap({2, 2}, {3, 2});
  EXPECT_EQ(Drawn(), (Sketch{"_..._", ".__..", ".....", "_.._."}));
  EXPECT_EQ(RedCollected(), 5);
}

TEST_F(ColourClearTest, StillMakesThePartnersItemAndCountsThePartnerOnce) {
  PlaySketch({"..r..", "rr*r.", "....."});
  Swap({3, 1}, {3, 2});
  EXPECT_EQ(Drawn(), (Sketch{".._..", "__V_.", "....."}));
  // The moved red is both the star's partner and one of the four in its row, so counting it twice
  // would give 5.
  EXPECT_EQ(RedCollected(), 4);
}

TEST_F(ColourClearTest, HitByALineItClearsTheMostCommonColour) {
  PlaySketch({"H...*", "r.r.r", ".r.r.", "r.r.r"});
  Swap({1, 1}, {2, 1});
  EXPECT_EQ(Drawn(), (Sketch{"_____", "_._._", "._._.", "_._._"}));
}

TEST_F(ColourClearTest, TurnsTheMostCommonColourIntoItsPartnerItem) {
  PlaySketch({"*A-r-r---", "---------", "-..-r---.", "---------", "r-------r", "---------", "-.------r"});
  Swap({1, 1}, {2, 1});
  // The six reds act as area items too: (9, 3) goes because it lies two cells above the red at (9,
  // 5), far out of reach of the swapped pair.
  EXPECT_EQ(Drawn(), (Sketch{"__-_-_---", "---------", "-__-_---_", "---------", "_-------_", "---------",
                             "-_------_"}));
}

using PowerTest = SketchTest;

TEST_F(PowerTest, HammersHitOneCellOrItsRowAndColumn) {
  PlaySketch({"....H", ".....", ".....", "....."});
  MK_PuzzlePopGroupPower::CreateNormalHammer(Cell({1, 1}))->Pop();
  MK_PuzzlePopGroup::Create<MK_PuzzlePopGroupSuperHammer>(Cell({3, 3}))->Pop();
  Settle();
  EXPECT_EQ(Drawn(), (Sketch{"_._.H", ".._..", "_____", ".._.."}));
}

}  // namespace
