#include "engine/scene/registry.h"
#include "foundation/pools/pools.h"
#include "puzzle/core/arena.h"
#include "puzzle/core/game_events.h"
#include "puzzle/core/nodes/node_factory.h"
#include "puzzle/core/nodes/node_holder.h"
#include "puzzle/core/scene/statistics.h"
#include "puzzle/elements/nodes/foam.h"
#include "puzzle/elements/nodes/multi_cell.h"
#include "puzzle/match/groups/power_groups.h"
#include "puzzle/match/groups/small_groups.h"
#include "puzzle/view/nodes/node_view.h"
#include "support/sketch_test.h"

namespace {

using Layer = PopableElementType;
using Target = MK_GameTargetType;

/// A swap, a double tap, or without `to` a blow of the hammer.
struct Action {
  Place from;
  std::optional<Place> to = std::nullopt;
};

/// Each board keeps an item out of the way, which saves it from being reshuffled.
class SpecialNodesTest : public PuzzleTest {
 protected:
  /// Under a board's own rows, these offer a match of three reds along their top.
  static constexpr const char* kMatchRows = " r r g -\n b y r H\n";

  void Do(const Action& action) {
    if (action.to) {
      Swap(action.from, *action.to);
    } else {
      MK_PuzzlePopGroupPower::CreateNormalHammer(Cell(action.from))->Pop();
    }
    Wait(3);
    Settle();
    EXPECT_TRUE(SceneModel()->IsInIdle()) << "The turn has not ended";
  }

  /// As `Rows`, with each obstacle's hit points in its place.
  static std::string HitPoints() {
    std::vector<std::string> rows = LevelPlayer::BoardRows();
    for (int y = 0; y < std::ssize(rows); ++y) {
      for (int x = 0; x < std::ssize(rows[y]); ++x) {
        if (rows[y][x] == '#') rows[y][x] = static_cast<char>('0' + NodeAt({x + 1, y + 1})->HitPoint());
      }
    }
    return fmt::format("{}", fmt::join(rows, "/"));
  }

  static BlockList CellsWith(const std::function<bool(const MK_PuzzleNodeInstance*)>& test) {
    BlockList cells = SceneModel()->CurrentBoard()->Blocks();
    std::erase_if(cells, [&](const auto* cell) { return !cell->StayingNode || !test(cell->StayingNode); });
    return cells;
  }
  static BlockList CellsWith(NodeType type) {
    return CellsWith([type](const auto* node) { return node->Type == type; });
  }
  static BlockList CellsWith(Layer layer) {
    return CellsWith(
        [layer](const auto* node) { return node->HasLayer(layer) || node->StayingBlock->HasLayer(layer); });
  }

  void Smash(MK_PuzzleBlockInstance* cell) {
    MK_PuzzlePopGroupPower::CreateNormalHammer(cell)->Pop();
    Wait(3);
  }
};

struct Rule {
  const char* name;
  /// The level asks for 20 of it.
  Target target;
  /// It goes on with `kMatchRows`.
  const char* level;
  std::vector<Action> actions;
  const char* after;
  int left;
};

const Action kMatchInRow2{{3, 3}, Place{3, 2}};
const Action kMatchInRow3{{3, 4}, Place{3, 3}};
const Action kCorner{{1, 1}};

// clang-format off
const Rule kRules[] = {
  {"Cake", Target::Cake, "key a: LockedNone\nkey e: LockedNone 3\n a e a a\n", {kMatchInRow2}, "_2_1/___-/bygH", 18},
  {"Nut", Target::Nut, "key a: Nut\nkey e: Nut 2\n a e a a\n", {kMatchInRow2}, "_1_1/___-/bygH", 18},
  {"Gift", Target::Cake, "key a: Gift\nkey e: Gift 2\n a e a a\n", {kMatchInRow2}, "_1_1/___-/bygH", 20},
  {"OnlyAFullMusicBoxCounts", Target::MusicBox, "key a: MusicBox\nkey e: MusicBoxEmpty\nkey o: MusicBox 3\n a e o -\n",
   {kMatchInRow2}, "__2-/___-/bygH", 19},
  {"ARockIgnoresMatches", Target::DogRock, "key a: DogRock\n a a a -\n", {kMatchInRow2, kCorner}, "_11-/___-/bygH", 19},
  {"ACookieStopsALine", Target::PropBlocker, "key a: PropBlocker\n H p a c\n", {{{1, 1}, Place{1, 1}}}, "___c/rrg-/byrH", 19},
  {"ACherryGoesWithItsJelly", Target::Cherry, "key a: Cherry, Jelly\nkey e: EmptyCherry, Jelly\nkey o: Cherry, Jelly 2\n a e o -\n",
   {kMatchInRow2}, "__1-/___-/bygH", 19},
  {"ACrackerTakesItsGroupAlong", Target::Cake, "key a: Cracker 2\n a1 a1 a1 a2\n", {kCorner, kCorner}, "___2/rrg-/byrH", 20},
  {"ACrackerLosesOnePointToAMatch", Target::Cake, "key a: Cracker 2\n a1 - - a2\n", {kMatchInRow2}, "1--2/___-/bygH", 20},
  {"ARocketTakesOnlyItsColours", Target::ColorRocket,
   "set 1: Red, Blue\nset 2: Blue, Green\nkey a: ColorRocket 2, set 1\nkey e: ColorRocket 2, set 2\n a e - -\n",
   {kMatchInRow2, kCorner}, "_2--/___-/bygH", 18},
  {"ASnowManLosesAPointForEachCell", Target::SnowMan, "key a: SubSnowMan\n a1 a1 - -\n a1 a1 - -\n", {kMatchInRow3},
   "22--/22--/___-/bygH", 18},
  {"AnEatenSnowManLeaves", Target::SnowMan, "key a: SubSnowMan\n a1 a1 - -\n a1 a1 - -\n", {kCorner, kCorner, kMatchInRow3},
   "__--/__--/___-/bygH", 16},
  {"ABoulderHasItsFirstShareAndIsHitOnce", Target::Boulder, "key a: SubBoulder\nkey e: SubBoulder 3\n a1 a1 - -\n e1 a1 - -\n",
   {kMatchInRow3}, "22--/22--/___-/bygH", 20},
  {"ABoulderCountsOnce", Target::Boulder, "key a: SubBoulder 2\n a1 a1 - -\n a1 a1 - -\n", {kMatchInRow3, kCorner},
   "__--/__--/___-/bygH", 19},
  {"ASnowManOfNoPointsGoesAtItsFirstHit", Target::SnowMan, "key a: SubSnowMan 0\n a1 a1 - -\n a1 a1 - -\n",
   {kMatchInRow3}, "__--/__--/___-/bygH", 20},
  {"ABoulderOfNoPointsGoesAtItsFirstHit", Target::Boulder, "key a: SubBoulder 0\n a1 a1 - -\n a1 a1 - -\n",
   {kMatchInRow3}, "__--/__--/___-/bygH", 19},
  {"APopcornBoxOfNoPointsGoesAtItsFirstHit", Target::PopCorn, "key a: SubPCornBox 0\n a1 a1 - -\n a1 a1 - -\n",
   {kMatchInRow3}, "__--/__--/___-/bygH", 20},
  {"APopcornBoxWithoutRoomKeepsItsLastPoint", Target::PopCorn, "key a: SubPCornBox\n a1 a1 - -\n a1 a1 - -\n",
   {{{1, 4}}, kMatchInRow3, kCorner, kCorner, kCorner}, "11--/11--/___-/_ygH", 20},
  {"FoamThatWasHitDoesNotSpread", Target::Foam, "key a: Foam\n a - - a\n", {kMatchInRow2}, "_--1/___-/bygH", 19},
  {"FoamThatWasSparedSpreads", Target::Foam, "key a: Foam\n a p - -\n - - - -\n", {kMatchInRow3}, "11--/----/___-/bygH", 21},
  {"HardFoamSpreadsOntoAButtonBeforeAnItem", Target::Foam, "key a: HardFoam 2\n A a p -\n - - - -\n", {kMatchInRow3},
   "A21-/----/___-/bygH", 21},
  {"FoamTakesTheWeakestItem", Target::Foam, "key a: Foam\n A a V -\n - - - -\n", {kMatchInRow3}, "A11-/----/___-/bygH", 21},
  {"ALauncherWithTooFewButtonsWaits", Target::WaterDrop, "water-drops 4\nkey a: Launcher\n a - - -\n", {kMatchInRow2},
   "0---/___-/bygH", 20},
  {"AMysteryBoxWithTooFewButtonsWaits", Target::Cake, "set 1: H1, H1, H1, H1\nkey a: RazidazeBox, set 1\n a - - -\n",
   {kMatchInRow2}, "1---/___-/bygH", 20},
  {"PaintIgnoresOtherColours", Target::Paint, "key a: Blue Paint\nkey e: Red Paint 2\n a e - -\n", {kMatchInRow2},
   "11--/___-/bygH", 20},
};
// clang-format on

class SpecialNodeRuleTest : public SpecialNodesTest, public testing::WithParamInterface<Rule> {};

TEST_P(SpecialNodeRuleTest, HoldsAndTheTurnEnds) {
  const Rule& rule = GetParam();
  PlayStill(fmt::format("targets {} 20\n{}{}", EnumName(rule.target), rule.level, kMatchRows));
  for (const Action& action : rule.actions) Do(action);
  EXPECT_EQ(HitPoints(), rule.after);
  EXPECT_EQ(Left(rule.target), rule.left);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpecialNodeRuleTest, testing::ValuesIn(kRules), NameOfCase());

TEST_F(SpecialNodesTest, APopcornBoxBecomesTwoBarsAndEachBarThreePieces) {
  PlayStill("targets PopCorn 20\nkey a: SubPCornBox\n a1 a1 r g b y\n a1 a1 b y r g\n H  -  r g b y\n");
  for (int hit = 0; hit < 4; ++hit) Do(kCorner);
  EXPECT_THAT(CellsWith(NodeType::SubPCornBox), testing::IsEmpty());
  ASSERT_EQ(CellsWith(NodeType::SubPCornBar).size(), 4u);

  MK_PuzzleBlockInstance* const bar = CellsWith(NodeType::SubPCornBar).front();
  Smash(bar);
  Smash(bar);
  EXPECT_EQ(CellsWith(NodeType::SubPCornBar).size(), 2u);
  ASSERT_EQ(CellsWith(NodeType::PCornPiece).size(), 3u);
  EXPECT_TRUE(NodeAt({1, 3})->IsItemNode());

  SceneModel()->OnEndTurn();
  Smash(CellsWith(NodeType::PCornPiece).front());
  EXPECT_EQ(Left(Target::PopCorn), 19);
}

// A pool that handed out nothing for a destroyed clone would give the box's thrower a null bar, and the game
// would crash on it.
TEST_F(SpecialNodesTest, APopcornBoxThrowsItsBarsEvenAfterThePooledBarsWereDestroyed) {
  PlayStill("targets PopCorn 20\nkey a: SubPCornBox\n a1 a1 r g b y\n a1 a1 b y r g\n H  -  r g b y\n");
  const std::string bar = MK_NodeFactory::LoadNode({NodeType::PCornBar, NodeValue::None});
  PoolManager& pools = *PoolManager::Instance();
  SceneObject* const spare = pools.Spawn(bar, Vec3(0));
  ASSERT_TRUE(pools.Despawn(spare));
  Scene::DestroyNow(spare);

  for (int hit = 0; hit < 4; ++hit) Do(kCorner);
  EXPECT_EQ(CellsWith(NodeType::SubPCornBar).size(), 4u);
}

// Started by hand on a box with points to spare, the wait hits it once the board is idle, wherever it stands,
// or not at all if its first part has left its cell; either way no wait is left to stop.
TEST_F(SpecialNodesTest, APopcornWaitEndsByItselfAndLeavesNoWaitBehind) {
  struct Case {
    const char* rows;
    bool part_leaves;
    int points;
  };
  const Case kCases[] = {
      {"targets PopCorn 20\n a1 a1 r g b y\n a1 a1 b y r g\n", false, 3},
      {"region rows 1 to 1\ntargets Red 20\nregion rows 2 to 3\ntargets PopCorn 20\n r g b y r g\n a1 a1 b y "
       "r g\n"
       " a1 a1 r g b y\n",
       false, 3},
      {"targets PopCorn 20\n a1 a1 r g b y\n a1 a1 b y r g\n", true, 4},
  };
  for (const auto& [rows, part_leaves, points] : kCases) {
    PlayStill(fmt::format("key a: SubPCornBox\n{}", rows));
    const NodeList& nodes = SceneModel()->CurrentBoard()->NodeHolder->Nodes();
    const auto box = std::ranges::find(nodes, NodeType::PCornBox, &MK_PuzzleNodeInstance::Type);
    ASSERT_NE(box, nodes.end()) << rows;
    auto* const owner = dynamic_cast<MK_PuzzleCombinedNode*>(*box);
    MK_PuzzleNodeInstance* const first = owner->GetSiblingNodes().front();
    ASSERT_EQ(owner->HitPoint(), 4);

    owner->StartWaitingCoroutine(first);
    if (part_leaves) first->FSM->DoDropOut();
    Wait(3);
    Settle();
    EXPECT_EQ(owner->HitPoint(), points) << rows;
    EXPECT_FALSE(owner->StopWaitingCoroutine()) << rows;
  }
}

/// Keeps the board from counting as idle from the end of each frame's update until the next update.
class LateBusy : public Component {
 public:
  void OnLateUpdate() override { MK_PuzzleGameMain::GameStatistics()->AllBlocksIdle = false; }

  REFLECT(LateBusy, ())
};
REGISTER_COMPONENT(LateBusy);

// The wait looks at the board just after the frame's update, and hits at the end of that frame, whatever
// has moved in between.
TEST_F(SpecialNodesTest, APopcornWaitLooksAtTheBoardAfterTheUpdateAndHitsAtTheEndOfTheFrame) {
  PlayStill("targets PopCorn 20\nkey a: SubPCornBox\n a1 a1 r g b y\n a1 a1 b y r g\n");
  const NodeList& nodes = SceneModel()->CurrentBoard()->NodeHolder->Nodes();
  const auto box = std::ranges::find(nodes, NodeType::PCornBox, &MK_PuzzleNodeInstance::Type);
  ASSERT_NE(box, nodes.end());
  auto* const owner = dynamic_cast<MK_PuzzleCombinedNode*>(*box);
  const Ref<SceneObject> busy = Build(R"({"LateBusy": {}})");
  owner->StartWaitingCoroutine(owner->GetSiblingNodes().front());
  Wait(3);
  Scene::DestroyNow(busy.Get());
  Settle();
  EXPECT_EQ(NodeAt({1, 1})->HitPoint(), 3);
  EXPECT_FALSE(owner->StopWaitingCoroutine());
}

// A hit that stops the wait and is then refused, as it comes too soon after the last, ends the wait: the
// box keeps its last point, with room for its bars, until the next hit takes it.
TEST_F(SpecialNodesTest, APopcornBoxHitTooSoonWhileItWaitsKeepsItsLastPointForTheNextHit) {
  PlayStill("targets PopCorn 20\nkey a: SubPCornBox\n a1 a1 - -\n a1 a1 - -\n _ y g H\n");
  const auto hit = [this](FastVector2Int part) {
    MK_PuzzlePopGroupSelf::CreateAndPop(NodeAt(part), false, nullptr, 0);
    Step();
  };
  for (const FastVector2Int part : {FastVector2Int{2, 1}, FastVector2Int{2, 2}}) {
    hit(part);
    Wait(30);
  }
  hit({2, 1});
  ASSERT_EQ(NodeAt({1, 1})->HitPoint(), 1);
  hit({2, 2});  // No room: the box waits.
  Cell({1, 3})->ExecuteKey(LevelArena::New<MK_NodeKey>(NodeType::Normal, NodeValue::Blue));
  hit({2, 1});
  ASSERT_TRUE(NodeAt({1, 1}));
  ASSERT_EQ(NodeAt({1, 1})->HitPoint(), 1);
  Wait(30);
  Settle();
  ASSERT_TRUE(NodeAt({1, 1}));
  EXPECT_EQ(NodeAt({1, 1})->HitPoint(), 1);

  hit({2, 1});
  Wait(30);
  Settle();
  EXPECT_THAT(CellsWith(NodeType::SubPCornBox), testing::IsEmpty());
}

// The final pop clears a region as it ends. A box on its last point, with no room for its bars in that
// region, that waited instead would stay behind and throw its bars into the next region.
TEST_F(SpecialNodesTest, TheFinalPopClearsAPopcornBoxOnItsLastPointThoughItsRegionHasNoRoom) {
  PlayStill(
      "region rows 1 to 4\ntargets Red 3\nregion rows 5 to 7\ntargets Blue 20\nkey a: SubPCornBox\n"
      " a1 a1 - -\n a1 a1 - -\n r r g -\n b y r H\n g b y g\n y g b y\n b y g b\n");
  for (const Action& action : {kCorner, kCorner, kCorner, Action{{1, 4}}}) Do(action);
  ASSERT_EQ(NodeAt({1, 1})->HitPoint(), 1);

  Do(kMatchInRow3);
  Wait(60);
  Settle();
  ASSERT_EQ(SceneModel()->CurrentBoard()->CurrentSubRegion(), 1);
  EXPECT_THAT(CellsWith(NodeType::SubPCornBox), testing::IsEmpty());
  EXPECT_THAT(CellsWith(NodeType::SubPCornBar), testing::IsEmpty());
}

// A new region's foam is taken up just after the board is handed back to the player.
TEST_F(SpecialNodesTest, ANewRegionsFoamIsTakenUpAfterTheBoardIsBackAtRest) {
  PlayStill(
      "region rows 1 to 2\ntargets Red 3\nregion rows 3 to 4\ntargets Foam 20\nkey a: Foam\n"
      " r r g b\n b y r H\n a g b y\n y b g a\n");
  struct Ear : Tracked {
    std::vector<bool> foam_at_rest;
  } ear;
  Listen<GameIdleEvent>(&ear, [&ear] {
    const MK_PuzzleBoard* const board = SceneModel()->CurrentBoard();
    if (board->CurrentSubRegion() == 1)
      ear.foam_at_rest.push_back(
          board->NodeHolder->FoamManager->ChooseExpandPos(board->GetAllBlockEnumerator()));
  });
  Do({{3, 1}, Place{3, 2}});
  Wait(30);
  Settle();
  ASSERT_EQ(SceneModel()->CurrentBoard()->CurrentSubRegion(), 1);
  ASSERT_FALSE(ear.foam_at_rest.empty());
  EXPECT_FALSE(ear.foam_at_rest.front());
  EXPECT_TRUE(SceneModel()->CurrentBoard()->NodeHolder->FoamManager->ChooseExpandPos(
      SceneModel()->CurrentBoard()->GetAllBlockEnumerator()));
}

TEST_F(SpecialNodesTest, AWaitingLauncherThrowsAsSoonAsThereAreEnoughButtons) {
  PlayStill("targets WaterDrop 20\nwater-drops 3\nkey a: Launcher\n a - r g _ H\n");
  Do(kCorner);
  ASSERT_THAT(CellsWith(Layer::WaterDrop), testing::IsEmpty());

  Cell({5, 1})->ExecuteKey(LevelArena::New<MK_NodeKey>(NodeType::Normal, NodeValue::Blue));
  Wait(3);
  EXPECT_EQ(CellsWith(Layer::WaterDrop).size(), 3u);
  EXPECT_EQ(NodeAt({1, 1})->HitPoint(), 3);
}

TEST_F(SpecialNodesTest, TheSecondLauncherThrowsNoMoreThanTheRegionAsksFor) {
  PlayStill("targets WaterDrop2 2\nkey a: Launcher2\n a - r g b y H\n");
  for (int hit = 0; hit < 3; ++hit) Do(kCorner);
  EXPECT_EQ(CellsWith(Layer::WaterDrop2).size(), 2u);
}

TEST_F(SpecialNodesTest, TheSecondLauncherLooksItsOwnAndShowsEachThrowAndOnlyThose) {
  PlayStill("targets WaterDrop2 2\nkey a: Launcher\nkey e: Launcher2\n a e r g b y H\n");
  const Sprite* const ready = Assets::LoadSprite("Puzzle/Oyster1");
  const auto picture = [] { return NodeAt({2, 1})->SceneNode->ImageForAni->Picture; };
  ASSERT_EQ(picture(), ready);
  EXPECT_NE(NodeAt({1, 1})->SceneNode->ImageForAni->Picture, ready);

  // The third hit finds the region's two drops already thrown.
  for (int hit = 1; hit <= 3; ++hit) {
    MK_PuzzlePopGroupPower::CreateNormalHammer(Cell({2, 1}))->Pop();
    bool emptied = false;
    for (int frame = 0; frame < 120; ++frame) {
      Step();
      emptied |= picture() == Assets::LoadSprite("Puzzle/OysterBare");
    }
    EXPECT_EQ(emptied, hit <= 2) << "hit " << hit;
    Wait(3);
    Settle();
    EXPECT_EQ(picture(), ready);
    EXPECT_EQ(NodeAt({2, 1})->HitPoint(), 1);
    EXPECT_EQ(CellsWith(Layer::WaterDrop2).size(), static_cast<size_t>(std::min(hit, 2)));
  }
}

// The hit that gives the colour only shows it: a paint of 0 hit points played its pop there, and set off on
// its way out of the board without having popped.
TEST_F(SpecialNodesTest, ColourlessPaintTakesItsFirstHitsColourAndLaterSplashesIt) {
  for (const char* paint : {"Paint", "Paint 0"}) {
    SCOPED_TRACE(paint);
    PlayStill(fmt::format("targets Paint 20\nkey a: {}\n a - - -\n r r g -\n b - r -\n - - - H\n", paint));
    Do(kMatchInRow2);
    ASSERT_NE(NodeAt({1, 1}), nullptr);
    ASSERT_EQ(NodeAt({1, 1})->Value, NodeValue::Red);
    EXPECT_TRUE(NodeAt({1, 1})->IsInState(NodeStateId::Idle));
    EXPECT_EQ(NodeAt({1, 1})->SceneNode->ImageForAni->Picture, Assets::LoadSprite("Puzzle/Paint_red"));

    Do(kCorner);
    EXPECT_EQ(Rows(), "_---/___-/r-r-/---H");
    EXPECT_EQ(Left(Target::Paint), 19);
  }
}

TEST_F(SpecialNodesTest, AMysteryBoxOpensOnceAndAJupiterEveryTime) {
  PlayStill(
      "targets Red 20\nset 1: Area3\nkey a: RazidazeBox, set 1\nkey e: Jupiter 2, set 1\n a e - r g b y - "
      "H\n");
  Do(kCorner);
  EXPECT_EQ(NodeAt({1, 1}), nullptr);
  EXPECT_EQ(CellsWith(NodeType::Area3).size(), 1u);

  for (int hit = 0; hit < 4; ++hit) Do({{2, 1}});
  EXPECT_EQ(NodeAt({2, 1})->HitPoint(), 2);
  EXPECT_EQ(CellsWith(NodeType::Area3).size(), 3u);
}

// One of no hit points popped for good at its first throw, and was then told to stand idle.
TEST_F(SpecialNodesTest, AJupiterOfNoHitPointsThrowsAtEveryHitAndStays) {
  PlayStill("targets Red 20\nset 1: Area3\nkey e: Jupiter 0, set 1\n - e - r g b y - H\n");
  for (int hit = 0; hit < 2; ++hit) Do({{2, 1}});
  ASSERT_NE(NodeAt({2, 1}), nullptr);
  EXPECT_EQ(NodeAt({2, 1})->Type, NodeType::Jupiter);
  EXPECT_EQ(NodeAt({2, 1})->HitPoint(), 1);
  EXPECT_EQ(CellsWith(NodeType::Area3).size(), 2u);
}

// A jupiter that waits for a node to throw onto throws once the board has rested, and what it throws may set
// off matches that leave it waiting again: on a board of one colour with a few of another, that went round
// without end, and the board never rested for the next move.
TEST_F(SpecialNodesTest, AJupiterThatWaitedThrowsOnceInAMoveUntilTheNextMove) {
  PlayStill(
      "targets Red 20\ncolours Yellow Purple\nset 1: Red\nkey e: Yellow Jupiter, set 1\n e y y -\n - - - "
      "H\n");
  const auto turn = [](NodeValue value) {
    Cell({2, 1})->ExecuteKey(LevelArena::New<MK_NodeKey>(NodeType::Normal, value), true);
  };
  // Nothing but its own colour to throw onto: it waits, and throws as soon as there is a node for it.
  Do({{1, 1}});
  turn(NodeValue::Purple);
  Wait(3);
  Settle();
  EXPECT_EQ(NodeAt({2, 1})->Value, NodeValue::Red);

  // Once more in the same move: it waits for the move to play out.
  turn(NodeValue::Yellow);
  Do({{1, 1}});
  turn(NodeValue::Purple);
  Wait(60);
  Settle();
  EXPECT_EQ(NodeAt({2, 1})->Value, NodeValue::Purple);
  EXPECT_EQ(NodeAt({1, 1})->HitPoint(), 1);

  DoubleTap({4, 2});
  Wait(60);
  Settle();
  EXPECT_EQ(NodeAt({2, 1})->Value, NodeValue::Red);
  EXPECT_EQ(NodeAt({1, 1})->Type, NodeType::Jupiter);
}

// A jupiter among its own colour turns the few nodes of another into its own, and they match beside it: the
// jupiters of a board went on throwing at one another's matches for half a minute of one move. Past a few
// throws in a move they wait, and throw once the next move has played out.
TEST_F(SpecialNodesTest, AMoveSetsOffTheJupitersOnlyAFewTimes) {
  PlayStill(
      "targets Red 20\nset 1: Area3\nkey e: Jupiter 2, set 1\n - e - r g b y - -\n r g b y r g b y H\n");
  for (int hit = 0; hit < 8; ++hit) Do({{2, 1}});
  EXPECT_EQ(CellsWith(NodeType::Area3).size(), 3u);
  ASSERT_NE(NodeAt({2, 1}), nullptr);
  EXPECT_EQ(NodeAt({2, 1})->HitPoint(), 1);

  DoubleTap({9, 2});
  Wait(60);
  Settle();
  ASSERT_NE(NodeAt({2, 1}), nullptr);
  EXPECT_EQ(NodeAt({2, 1})->Type, NodeType::Jupiter);
  EXPECT_EQ(NodeAt({2, 1})->HitPoint(), 2);
}

TEST_F(SpecialNodesTest, ABallChangesColourFromItsSecondTurnAndThenMatches) {
  PlayStill("targets DiscolorBall 20\ncolours Red Blue\nkey a: Blue DiscolorBall\n r r a - V - V - V\n");
  Do({{5, 1}, Place{5, 1}});
  EXPECT_EQ(NodeAt({3, 1})->Value, NodeValue::Blue);
  Do({{7, 1}, Place{7, 1}});
  EXPECT_EQ(Rows(), "___-_-_-V");
  EXPECT_EQ(Left(Target::DiscolorBall), 19);
}

TEST_F(SpecialNodesTest, AJigsawPieceAddsOnePieceHoweverItGoes) {
  PlayStill("targets Red 20\nkey a: Blue JigsawPiece\nkey s: JigsawBoard, jigsaw 1\n a - a - rs gs - H\n");
  Do(kCorner);
  EXPECT_EQ(CellsWith(Layer::JigsawBoard).size(), 2u);
  NodeAt({3, 1})->Die();
  Wait(5);
  EXPECT_THAT(CellsWith(Layer::JigsawBoard), testing::IsEmpty());
}

TEST_F(SpecialNodesTest, TheFinalPopClearsTheLargeNodesWithoutThrowingAnything) {
  PlayStill(
      "targets Red 20\nset 1: Area3\nkey a: SubSnowMan 2\nkey e: SubBoulder 4\nkey o: SubPCornBox\nkey u: "
      "Cracker 3\n"
      "key m: RazidazeBox, set 1\nkey z: Jupiter, set 1\n a1 a1 e2 e2 o3 o3 u4 m r\n a1 a1 e2 e2 o3 o3 u4 z "
      "H\n");
  SceneModel()->CurrentBoard()->FinalPop();
  Wait(4);
  EXPECT_TRUE(SceneModel()->IsSceneIdle());
  EXPECT_EQ(HitPoints(), "________r/_______1H");
}

}  // namespace
