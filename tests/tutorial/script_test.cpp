/*
 * Runs tutorial scripts inside the game and checks their effects: how the text of a call is split,
 * which records are refused, when tutorials start and finish, and what their actions put on the
 * screen. A test loads records into TutorialManager, raises an event that lets them start, and
 * then reads the finished ids, the blackboard's flags, the forms in the scene or the errors
 * logged. The finished ids outlast a new Load within a test, so a tutorial that is to run needs an
 * id not yet finished there. Effects can take some frames to show, so the waits between an event
 * and its check matter. The last two tests read the game's own tutorial config instead of a script
 * written here.
 */
#include "tutorial/script.h"

#include <set>

#include "app/scene_manager.h"
#include "collection/view/box/open_box_view.h"
#include "collection/view/box/operate_manager.h"
#include "collection/view/main_view.h"
#include "data/profile/user_info_manager.h"
#include "engine/base/time.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "puzzle/extras/level_inspector.h"
#include "puzzle/view/board/block_view.h"
#include "puzzle/view/nodes/node_view.h"
#include "support/puzzle_test.h"
#include "tutorial/blackboard.h"
#include "tutorial/forms/hint_forms.h"
#include "tutorial/forms/tips_form.h"
#include "tutorial/forms/tutorial_forms.h"
#include "tutorial/tutorial_events.h"
#include "tutorial/tutorial_manager.h"
#include "ui/game_setting.h"
#include "ui/status_bar/status_bar_form.h"
#include "ui/ui_manager.h"

namespace {

using namespace Quillo::UI;
using namespace testing;
using enum TutorialEventEnum;
using Calls = std::vector<std::string>;
using Torvik::Construct::MK_UserInfoManager;

// Each case gives a text, the name expected and the arguments expected. Text that does not fit the
// form as a whole, such as one with a blank before or after the parentheses, gives an empty name
// and one empty argument. "A()" gives one empty argument too, so the name tells the two apart. A
// comma right behind a separator belongs to the next argument: "A(a,,b)" gives "a" and ",b", while
// "A(a, ,b,)" has a blank there and gives an empty argument.
TEST(TutorialCall, SplitsAtCommasOutsideParentheses) {
  const std::tuple<const char*, const char*, Calls> cases[] = {
      {"A()", "A", {""}},
      {"A_2(1 ,  2)", "A_2", {"1", "2"}},
      {"A(a,,b)", "A", {"a", ",b"}},
      {"A(a, ,b,)", "A", {"a", "", "b", ""}},
      {"A(g(h(i),j),k)", "A", {"g(h(i),j)", "k"}},
      {"A((a),b)", "A", {"(a),b"}},
      {"A(x(y,z)", "A", {"x(y,z"}},
      {"A(x)(y,z)", "A", {"x)(y,z"}},
      {"A (1)", "", {""}},
      {"A(1) ", "", {""}},
      {"A(1\n)", "", {""}},
  };
  for (const auto& [text, name, arguments] : cases) {
    const TutorialConfigString call = TutorialConfigString::Parse(text);
    EXPECT_EQ(call.className, name) << text;
    EXPECT_EQ(call.param, arguments) << text;
  }
}

// Loads scripts into the game that PuzzleTest runs, and offers short ways to raise events and to
// read the state that tutorials leave.
class TutorialTest : public PuzzleTest {
 protected:
  void Load(const std::vector<TutorialConfigData>& script) {
    // Tutorials are switched on before the script is handed over, so a test does not depend on how
    // the setting stood.
    MK_GameSetting::Instance()->SetEnableTutorial(true);
    TutorialManager::Instance()->Load(script);
  }
  /// Starts a main tutorial of these actions, and lets it come to its first wait.
  void Perform(const Calls& actions) {
    // The fresh id matters because a finished tutorial does not start again. A tutorial of an
    // earlier Perform that still waits does not hold this one back, as the new script takes the
    // old one's place.
    Load({{++last_id_, true, {}, actions}});
    // A record without conditions starts at this event. No wait in EachWaitEndsAtItsOwnEvent ends
    // at it, so it does not also end the first wait of the script.
    Send(FinishItem);
    Wait(0.4f);
  }
  static void Send(TutorialEventEnum kind) { Raise(GameTutorialEvent(kind)); }
  static bool IsRunning() { return TutorialManager::IsTutorialRunning(); }
  static const std::vector<int>& Finished() { return MK_UserInfoManager::Instance()->Info.FinishedTutorial; }
  static bool Has(const char* flag) { return TutorialBlackBoard::HasFlag(flag); }
  static bool Shows(const std::string& kind) {
    return std::ranges::any_of(Scene::FindComponents<UIFormBase>(), [&](const UIFormBase* form) {
      // The whole name is compared, so "HighlightInspector" is not taken for found when the form
      // for "HighlightInspectorButton" is the one that stands.
      return form->Object()->Name() == "Tutorial/UITutorial" + kind + "Form";
    });
  }

  // Raised before it is used, so the first tutorial of a test that goes through Perform has id 1.
  int last_id_ = 0;
};

// Record 2 has no actions, record 3 has a word where a number belongs, and record 4 lacks
// arguments in both its condition and its action, yet is reported once. Record 5 shows the limit:
// odd arguments to WaitForTimeAction and LockNodeAction do not get it refused.
TEST_F(TutorialTest, FaultyRecordsAreLeftOut) {
  Play("home");
  Load({{2, true, {}, {}},
        {3, true, {}, {"ShowSwapHintAction(1, two, 1, 1)"}},
        {4, true, {"ConditionOpenLevel()"}, {"UnlockNodeAction()"}},
        {5, true, {}, {"WaitForTimeAction(soon)", "LockNodeAction(x, -1)"}}});
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("2 is left out"), HasSubstr("3 is left out"),
                                        HasSubstr("4 is left out")));
  Send(FinishItem);
  Wait(0.2f);
  // Only record 5 was left to start, and a wait for "soon" holds it up for less than the 0.2
  // seconds given.
  EXPECT_THAT(Finished(), ElementsAre(5));
}

TEST_F(TutorialTest, AnUnknownNameKeepsItsPlace) {
  Play("home");
  Load({{1, true, {"Dance()"}, {"SetBlackBoardFlagAction(A)"}},
        {2, true, {}, {"Dance()", "SetBlackBoardFlagAction(B)", "WaitPopAction()"}}});
  // Both errors come from loading, before any event: one for the condition of record 1, one for
  // the action of record 2. Neither record is dropped for it.
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("CreateInstance Error!! Dance"),
                                        HasSubstr("CreateInstance Error!! Dance")));
  Send(FinishItem);
  Wait(0.1f);
  // The unknown action is passed over, and the one after it keeps its id.
  EXPECT_TRUE(Has("B"));
  // Names tutorial 2 and its action 2. Counted from zero, "Dance()" is 0, the flag is 1 and the
  // wait is 2. Were the unknown action taken out of the list, the wait would be 1 and this event
  // would not end it.
  Raise(GameTutorialActionFinishEvent(2, 2));
  Wait(0.1f);
  EXPECT_THAT(Finished(), ElementsAre(2));
  // An unknown condition never holds.
  EXPECT_FALSE(Has("A") || IsRunning());
}

// A missing key and an empty list are different things: record 2 has an empty "Conditions" and is
// kept, while record 1 lacks the key and is refused.
TEST_F(TutorialTest, ARecordWithoutConditionsOrActionsIsRefused) {
  const auto script = TutorialManager::ReadScript(R"json([
    {"ID": 1, "IsMainTutorial": true, "Actions": ["WaitPopAction()"]},
    {"ID": 2, "IsMainTutorial": true, "Conditions": [], "Actions": ["WaitPopAction()"]},
    {"ID": 3, "IsMainTutorial": false, "Conditions": ["ConditionGetSkin()"]}
  ])json");
  // Stops the test here if the count is wrong, as reading script[0] of an empty list would be
  // undefined.
  ASSERT_EQ(script.size(), 1u);
  EXPECT_EQ(script[0].ID, 2);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("1 is left out: it has no \"Conditions\""),
                                        HasSubstr("3 is left out: it has no \"Actions\"")));
}

// Records 1 and 2 are both main tutorials that start on GetSkin, so the second has to wait for a
// later turn. Record 3 is not a main one and runs beside record 1.
TEST_F(TutorialTest, MainTutorialsTakeTurnsAndNeverReturn) {
  Play("home");
  const std::vector<TutorialConfigData> script{
      {1, true, {"ConditionGetSkin()"}, {"WaitPopAction()", "WaitPopAction()"}},
      {2, true, {"ConditionGetSkin()"}, {"WaitIdleAction()"}},
      {3,
       false,
       {"ConditionTutorialNotFinished(1)"},
       {"SetBlackBoardFlagAction(A)", "SetBlackBoardFlagAction(B)", "ResetBlackBoardFlagAction(A)"}}};
  Load(script);
  Send(GetSkin);
  // This would end the wait of record 2 if it had started together with record 1. The empty list
  // of finished ids below shows that it had not.
  Send(PuzzleIdle);
  EXPECT_TRUE(Has("A"));
  EXPECT_THAT(Finished(), IsEmpty());

  // One event is enough for both WaitPopAction calls of record 1. Flag B is gone afterwards as
  // well, though no action of the script resets it.
  Send(PopHappend);
  Wait(0.1f);
  EXPECT_THAT(Finished(), ElementsAre(1, 3));
  EXPECT_FALSE(Has("A") || Has("B") || IsRunning());

  // The same script again: 1 and 3 are finished and stay out, so GetSkin now starts 2, and
  // PuzzleIdle ends it with no frame in between. The order 1, 3, 2 is that of finishing.
  Load(script);
  Send(GetSkin);
  Send(PuzzleIdle);
  EXPECT_THAT(Finished(), ElementsAre(1, 3, 2));
}

// A wait of zero seconds ends as soon as it starts, so tutorials begin and finish while events are
// still being handed round. Tutorials 2 and 3 can start beside 1, and 4 must wait until 1 is over.
// A tutorial started or finished twice would appear twice in the lists.
TEST_F(TutorialTest, ActionsThatEndAsTheyStartRunEachTutorialOnce) {
  Play("home");
  std::vector<int> starts, finishes;
  Listen<GameTutorialEvent>(Owner::Application(), [&](const GameTutorialEvent& event) {
    // Start and finish events derive from GameTutorialEvent, so one listener on the base type
    // receives both, and the casts sort them.
    if (auto* start = dynamic_cast<const GameTutorialStartEvent*>(&event))
      starts.push_back(start->TutorialID);
    if (auto* end = dynamic_cast<const GameTutorialFinishEvent*>(&event)) finishes.push_back(end->TutorialID);
  });
  const Calls instant{"WaitForTimeAction(0)", "WaitForTimeAction(0)"};
  Load({{1, true, {}, {"WaitPopAction()", instant[0], instant[1]}},
        {2, false, {"ConditionTutorialNotFinished(1)"}, instant},
        {3, false, {"ConditionTutorialNotFinished(1)"}, instant},
        {4, true, {}, instant}});
  Send(FinishItem);
  Send(PopHappend);
  Wait(0.2f);
  EXPECT_THAT(starts, UnorderedElementsAre(1, 2, 3, 4));
  EXPECT_THAT(finishes, UnorderedElementsAre(1, 2, 3, 4));
  // The listener holds references to the two local lists, so it has to go before they do.
  OrvaneEventManager::RemoveListener<GameTutorialEvent>(Owner::Application());
}

TEST_F(TutorialTest, Conditions) {
  Play("home\ngrant tickets 1");
  // With an empty script, no tutorial is there to answer the events, and the conditions are tested
  // on their own.
  Load({});
  TutorialManager::AddFinishTutorial(7);
  // Builds the condition anew from its text for each check, so no state passes from one check to
  // the next.
  const auto holds = [](const char* call, const GameTutorialEvent& event) {
    return TutorialCondition::Create(call).CheckCondition(event);
  };
  // Each row has a call that holds for the event, a call that does not, and the event. The loop
  // also tries the first call with an unrelated event, so a condition that looked at its argument
  // alone, or at the event alone, would fail.
  const std::tuple<const char*, const char*, TutorialEventEnum> by_kind[] = {
      {"ConditionEnterPuzzleScene(1)", "ConditionEnterPuzzleScene(2)", EnterPuzzleGame},
      {"ConditionFinishLevelAndReturn(0)", "ConditionFinishLevelAndReturn(1)", EnterConstructGame},
      {"ConditionOpenLevel(1)", "ConditionOpenLevel(0)", OpenLevel},
      {"ConditionBallsPurchasedHave(2)", "ConditionBallsPurchasedHave(3)", GameBallsHave},
      {"ConditionGetSkin()", "ConditionDollExchange()", GetSkin},
      {"ConditionDollExchange()", "ConditionGetSkin()", DollExchange},
  };
  const GameTutorialEvent other(FinishItem);
  for (const auto& [right, wrong, kind] : by_kind) {
    EXPECT_TRUE(holds(right, GameTutorialEvent(kind))) << right;
    EXPECT_FALSE(holds(right, other)) << right;
    EXPECT_FALSE(holds(wrong, GameTutorialEvent(kind))) << wrong;
  }
  EXPECT_TRUE(holds("ConditionTutorialFinished(7)", other));
  EXPECT_FALSE(holds("ConditionTutorialFinished(8)", other));
  // Here the event decides, not the stored list: 7 is already finished since AddFinishTutorial
  // above, yet the condition holds when 8 finishes and fails when 7 itself does.
  EXPECT_TRUE(holds("ConditionTutorialNotFinished(7)", GameTutorialFinishEvent(8)));
  EXPECT_FALSE(holds("ConditionTutorialNotFinished(7)", GameTutorialFinishEvent(7)));
  EXPECT_TRUE(holds("ConditionInScene(MainScene)", other));
  EXPECT_FALSE(holds("ConditionInScene(PuzzleScene)", other));
  EXPECT_TRUE(holds("ConditionFirstOpenBall(Doll, 2)", GameTutorialFirstOpenBallEvent("Doll", 2)));
  EXPECT_FALSE(holds("ConditionFirstOpenBall(Doll, 2)", GameTutorialFirstOpenBallEvent("Item", 2)));
  EXPECT_TRUE(holds("ConditionDollsAndFurnitureNumCheck(3)", GameTutorialDollsAndFurnitureNumCheckEvent(3)));
  EXPECT_FALSE(holds("ConditionDollsAndFurnitureNumCheck(4)", GameTutorialDollsAndFurnitureNumCheckEvent(3)));
}

// Seven waits meet seven events. One action object gets all the events of its round in turn, so
// WaitPopAction, whose own event comes first, still has to turn down the six that follow.
TEST_F(TutorialTest, EachWaitEndsAtItsOwnEvent) {
  Play("home");
  const std::pair<const char*, TutorialEventEnum> waits[] = {
      {"WaitPopAction()", PopHappend},        {"WaitSwapAction()", SwapHappend},
      {"WaitIdleAction()", PuzzleIdle},       {"WaitBoxOpreateAction()", BoxOpreate},
      {"WaitDecorationAction()", Decoration}, {"WaitDressAction()", Dress},
      {"WaitGetItemAction()", GetItem}};
  for (const auto& [call, own] : waits) {
    TutorialAction action = TutorialAction::Create(call, 1, 0);
    for (const auto& [other, kind] : waits)
      EXPECT_EQ(action.OnGameEvent(GameTutorialEvent(kind)), kind == own) << call;
  }
  // Two waits in a row, so that a tap which ended both at once would be noticed: the first tap
  // must leave the tutorial running.
  Perform({"WaitForClickAction()", "WaitForClickAction()"});
  Play("tap 100 100");
  EXPECT_TRUE(IsRunning());
  Play("tap 100 100");
  EXPECT_FALSE(IsRunning() || Shows("InvisibleButton"));
}

// Runs on a level because the swap and click hints point at cells, which need a board.
TEST_F(TutorialTest, EachKindOfFormComesAndGoes) {
  Play("level 1");
  const std::array<const char*, 3> kinds[] = {
      {"SwapHint", "ShowSwapHintAction(30, 31, 1, 1)", "HideSwapHintAction()"},
      {"ClickHint", "ShowClickHintAction(30, 1, 1, 1)", "HideClickHintAction()"},
      {"BoxHint", "ShowBallsAction(tap, 0, 0, 0.1, 0.1)", "HideBallsAction()"},
      {"DecorationHint", "ShowHomeAction(0, 0, 9, 9, 0.1, 0.1)", "HideHomeAction()"},
      {"DressHint", "ShowWearAction(0, 0, 9, 9, 0.1, 0.1)", "HideWearAction()"},
      {"InvisibleMask", "ShowInvisibleMask()", "HideInvisibleMask()"},
      {"HighlightInspector", "HighlightInspectorUIAction(1, 9, 9, 0, Left.Panel)",
       "CloseHighlightInspectorUIAction()"},
      {"HighlightUI", "HighlightMainUIButtonAction(9, 9, True, PuzzleGo, False, True)",
       "CloseHighlightMainUIButtonAction()"}};
  for (const auto& [kind, show, hide] : kinds) {
    // The hide comes first to show that it does no harm when there is nothing to hide. The form is
    // then shown twice, and the single hide of the next Perform must still leave none behind. The
    // tutorial is over by then, so a form stays until an action hides it.
    Perform({hide, show, show});
    EXPECT_TRUE(Shows(kind)) << kind;
    Perform({hide});
    EXPECT_FALSE(Shows(kind)) << kind;
  }
}

// The hand moves from cell 30 towards 31. After the wait it must be clearly away from its start,
// or finding it there after the touch would prove nothing.
TEST_F(TutorialTest, ATouchShowsTheSwapAgainFromItsStart) {
  Play("level 1");
  Perform({"ShowSwapHintAction(30, 31, 2, 0.3)"});
  const auto* hint = Scene::FindComponent<UITutorialSwapHintForm>();
  ASSERT_TRUE(hint);
  const Vec3 start = *TutorialAction::GetBlockPosition(30);
  const auto distance = [&] { return glm::length(Vec2(hint->Finger->Position() - start)); };
  Wait(0.8f);
  EXPECT_GT(distance(), 0.3f);
  // A touch on a cell that the lesson does not allow.
  Play("tap 100 100");
  EXPECT_LT(distance(), 0.01f);
  EXPECT_TRUE(hint->Finger->IsActiveSelf());
}

// A refused move must never look like a frozen board: the lesson's hand is back at the allowed cell in the
// very frame and swells there, and the words swell well past their rest, whatever the drag. Only a drag from
// the allowed cell towards a cell that it may not swap with makes its piece bounce.
struct RefusedMove {
  const char* name;
  // Cells of the board where the press begins and where it is let go. Equal cells mean a plain
  // touch.
  int from, to;
  bool bounces;
};

// GoogleTest finds this by its name and argument types and prints the move's name in a failure,
// instead of the bytes of the struct.
void PrintTo(const RefusedMove& move, std::ostream* out) { *out << move.name; }

class ARefusedLessonMove : public TutorialTest, public WithParamInterface<RefusedMove> {};

// Measures the lesson at rest, makes the refused move, checks the hand in that same frame, and
// then watches 90 frames to see what swells, for how long, and that it settles again.
TEST_P(ARefusedLessonMove, BringsTheHandBackAtOnceAndMakesTheWordsPulse) {
  const RefusedMove& move = GetParam();
  // The first lesson of level 2: only the piece at 49 may go down to 40.
  constexpr int kAllowed = 49;
  Play("level 2");
  // The lock must name 49 and 40 before the press, as it is what makes the other cells refused.
  // The closing WaitPopAction keeps the lesson open, so the hint stays in place while the test
  // measures it.
  Perform({"LockNodeAction(49, 40)", "ShowNodeHighlightAction(38, 39, 40, 41, 49)",
           "ShowTutorialDialogAction(TUTORIAL_LINE, 15, -495, 1140, 86, False, False, False, 1, idle)",
           "ShowSwapHintAction(49, 40, 2, 0.3)", "WaitPopAction()"});
  const auto* tips = Scene::FindComponent<UITutorialTipsForm>();
  const auto* hint = Scene::FindComponent<UITutorialSwapHintForm>();
  ASSERT_TRUE(tips && hint);
  const MK_PuzzleBoard& board = *SceneModel()->CurrentBoard();
  // Scene positions and input points count y in opposite directions, hence the flip.
  const auto point = [&](int index) {
    return FlipY(PositionOf(*board.GetBlock(index)->SceneBlock->Object()));
  };
  const Image& bubble = *tips->TipRoot->GetComponent<Image>();
  // The rectangle is taken through the object's transform, so a change of scale shows up in the
  // width.
  const auto width = [&] { return tips->TipRoot->TransformRect(bubble.DrawnRect()).Width(); };
  const Vec3 start = *TutorialAction::GetBlockPosition(kAllowed);
  const auto hand_at_start = [&] {
    return hint->Finger->IsActiveInHierarchy() && glm::length(Vec2(hint->Finger->Position() - start)) < 0.01f;
  };
  // Looked up before the press, so the same object is followed through the whole move.
  const SceneObject& piece = *board.GetBlock(kAllowed)->StayingNode->SceneNode->PresentationObj();
  const SceneObject& guide = *tips->DollSkeletal->Object();
  const auto guide_at = [&] { return std::pair(guide.Position(), guide.WorldScale()); };
  const int moves = MovesLeft();

  // The words have come in and rest; the hand is on its way to the other cell.
  Wait(0.9f);
  const float resting = width();
  // The sign is dropped here and below because a mirrored hand has a negative x scale; only its
  // size counts.
  const float hand_scale = std::abs(hint->Finger->WorldScale().x);
  const auto standing = guide_at();
  // The hand has to be away from its start before the move, otherwise its return could not be told
  // from never having left.
  ASSERT_FALSE(hand_at_start());

  Input::QueuePress(point(move.from));
  Step();
  // On the other cells the press itself is refused, so the frame just stepped is already the one
  // to check. On the allowed cell a press is fine, and the refusal comes only with the drag.
  // During the 0.6 seconds of holding, neither the hand may jump back nor the words swell.
  if (move.from == kAllowed) {
    // A slow player holds the piece a while before dragging it the wrong way.
    Wait(0.6f);
    ASSERT_FALSE(hand_at_start());
    ASSERT_NEAR(width(), resting, 0.01f);
    Input::QueueMove(point(move.to));
    Step();
  }
  EXPECT_TRUE(hand_at_start()) << "the hand is not back at the allowed cell in the frame of the refusal";

  float swollen = 0, hand_swollen = 0;
  bool bounced = false, guide_moved = false;
  // The two sums add up the time of the frames in which the size is past its mark, at least 1.1
  // times the rest for the words and 1.2 times for the hand. A single large frame is therefore not
  // enough to reach 0.3 or 0.2 seconds.
  for (int frame = 0; frame < 90; ++frame) {
    // Let go one frame after the check above. For the moves that begin on a refused cell, this is
    // the first time the pointer reaches the second cell.
    if (frame == 1) Input::QueueRelease(point(move.to));
    swollen += width() >= 1.1f * resting ? Time::kStep : 0;
    hand_swollen += std::abs(hint->Finger->WorldScale().x) >= 1.2f * hand_scale ? Time::kStep : 0;
    // A piece at rest has a local scale of 1 in both directions; only a clear departure from that
    // counts as a bounce.
    bounced = bounced || glm::length(Vec2(piece.LocalScale()) - Vec2(1)) > 0.05f;
    // Compared exactly, as the guide is expected not to move or change size at all.
    guide_moved = guide_moved || guide_at() != standing;
    Step();
  }
  EXPECT_FALSE(guide_moved) << "the guide swells with the words, over the buttons beside her";
  EXPECT_GE(swollen, 0.3f) << "the words swell too little, or too briefly, to be seen";
  EXPECT_GE(hand_swollen, 0.2f) << "the hand does not swell where the player looks";
  EXPECT_NEAR(std::abs(hint->Finger->WorldScale().x), hand_scale, 1e-3f)
      << "the hand does not come back to rest";
  EXPECT_NEAR(width(), resting, 0.01f) << "the words do not come back to rest";
  EXPECT_EQ(bounced, move.bounces);
  // A refused move costs nothing, and the hint that is still there below shows that it did not
  // count as the lesson's swap either.
  EXPECT_EQ(MovesLeft(), moves);
  EXPECT_TRUE(Scene::FindComponent<UITutorialSwapHintForm>()) << "the lesson went on";
}

// The last move is the only one that begins on the allowed cell, and so the only one whose piece
// bounces. The names become part of the test names, where GoogleTest wants them unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Lesson, ARefusedLessonMove,
                         Values(RefusedMove{"TouchOnARefusedCell", 47, 47, false},
                                RefusedMove{"DragBetweenTwoRefusedCells", 47, 48, false},
                                RefusedMove{"DragFromARefusedCellToTheAllowedOne", 48, 49, false},
                                RefusedMove{"DragFromTheAllowedCellToAWrongNeighbour", 49, 50, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TutorialTest, OnceEveryCellIsAllowedATouchIsJustATouch) {
  Play("level 1");
  Perform({"LockNodeAction(30, 31)",
           "ShowTutorialDialogAction(TUTORIAL_SWAP, 15, -495, 1140, 86, False, False, False)",
           "WaitPopAction()"});
  const auto* tips = Scene::FindComponent<UITutorialTipsForm>();
  ASSERT_TRUE(tips);
  Wait(0.5f);
  // Lifts the limit while the dialog still stands. The touch that follows falls on the board, but
  // with no cell refused any more the dialog's board must stay still.
  TutorialBlackBoard::ClearLimitedBlocks();
  Play("hold 640 360 0.1");
  EXPECT_TRUE(tips->BoardAnim->IsIn("still"));
}

// Follows one dialog through three states: opened by an update, closed by the player, and hidden
// by the script. After the player closes it, an update changes its words and the doll's animation
// but does not bring it back. After the script hides it, an update does.
TEST_F(TutorialTest, AnUpdateGoesToTheDialogEvenOnceItHasClosed) {
  Play("home");
  // With no dialog yet, an update opens one.
  Perform({"UpdateTutorialDialogAction(HUD_MOVES, 0, 0, 800, 200, True, True, True)"});
  // Kept as a Ref because it is tested and read again after the dialog has closed.
  const engine::Ref<UITutorialTipsForm> tips = Scene::FindComponent<UITutorialTipsForm>();
  ASSERT_TRUE(tips);
  EXPECT_EQ(tips->TextContent->Value, "Moves");
  Play("tap Board/Ok\nwait 0.5");
  EXPECT_FALSE(Shows("Tips"));

  Perform({"UpdateTutorialDialogAction(HUD_GOALS, 0, 0, 800, 200, False, False, False, 0, WAVE)"});
  EXPECT_FALSE(Shows("Tips"));
  ASSERT_TRUE(tips);
  EXPECT_EQ(tips->TextContent->Value, "Goals");
  // The script says "WAVE" and the animation is "wave", so the case of the name does not matter
  // here.
  EXPECT_EQ(tips->DollSkeletal->AnimationName(), "wave");

  // Once hidden by the script, the next update brings a dialog back.
  Perform({"HideTutorialDialogAction()",
           "UpdateTutorialDialogAction(HUD_MOVES, 0, 0, 800, 200, False, False, "
           "False)"});
  EXPECT_TRUE(Shows("Tips"));
}

TEST_F(TutorialTest, ADialogShowsTheWordsOfItsLatestUpdate) {
  Play("home");
  Perform({"ShowTutorialDialogAction(HUD_MOVES, 0, 0, 800, 200, False, False, False)"});
  const auto* tips = Scene::FindComponent<UITutorialTipsForm>();
  ASSERT_TRUE(tips);
  const auto tip = [](const char* text, int turn) {
    return fmt::format("UpdateTutorialDialogAction({}, 0, 0, 800, 200, False, False, False, {})", text, turn);
  };
  // Loaded by hand, since the 0.4 seconds that Perform waits would skip the moment before the
  // first turn is done. The first update starts at 0, the second at about 0.2 and the third, which
  // has no turn, at about 0.25.
  Load({{++last_id_,
         true,
         {},
         {tip("HUD_GOALS", 1), "WaitForTimeAction(0.2)", tip("HUD_MOVES", 1), "WaitForTimeAction(0.05)",
          tip("HUD_GOALS", 0), "WaitPopAction()"}}});
  Send(FinishItem);
  // The board turns over before the new words show.
  EXPECT_EQ(tips->TextContent->Value, "Moves");
  Wait(0.15f);
  // A turn changes the words within 0.15 seconds, so the second one, begun at 0.2, would put
  // "Moves" there by 0.35. At 0.4 the words must still be "Goals", which fails if the overtaken
  // turn is carried through.
  EXPECT_EQ(tips->TextContent->Value, "Goals");
  // The turn of the second update is overtaken by the third.
  Wait(0.25f);
  EXPECT_EQ(tips->TextContent->Value, "Goals");
}

// A lesson's overlays want no mask of their own, and the one beneath a dialog follows the manager's rule.
TEST_F(TutorialTest, ALessonOverADialogTakesItsMask) {
  Play("home");
  ShowForm("UISettingForm");
  Wait(1);
  // The one mask that the manager places behind dialogs. It is on for the settings form, goes off
  // when the lesson's overlay opens, and stays off once the overlay has closed, though the
  // settings form is still there.
  const SceneObject* mask = UIManager::Instance()->PopMask;
  ASSERT_TRUE(mask->IsActiveSelf());
  Perform({"ShowInvisibleMask()"});
  EXPECT_FALSE(mask->IsActiveSelf());
  Perform({"HideInvisibleMask()"});
  EXPECT_FALSE(mask->IsActiveSelf());
}

// Only the lesson of a highlighted button takes the dialog's left side away, and the lessons after it see
// that.
TEST_F(TutorialTest, TheDialogsMaskDarkensFromWhereItStands) {
  Play("home");
  Perform({"ShowTutorialDialogAction(HUD_MOVES, 0, 0, 800, 200, False, True, False)"});
  auto* tips = Scene::FindComponent<UITutorialTipsForm>();
  ASSERT_TRUE(tips);
  // Lets the mask fade in fully. The check right after Init has no wait before it, so a fade that
  // started over from clear would be caught.
  Wait(1);
  EXPECT_NEAR(tips->MaskImage->Tint.a, 0.67f, 0.01f);
  const TutorialTip tip{.content = "HUD_GOALS", .tipSize = {800, 200}, .showMask = true, .emotion = "clap"};
  tips->Init(tip, {});
  EXPECT_NEAR(tips->MaskImage->Tint.a, 0.67f, 0.01f) << "no flicker between two darkened words";

  EXPECT_TRUE(tips->LeftMask->IsActiveSelf());
  TutorialBlackBoard::SetFlag("IsHighLightButton");
  tips->Init(tip, {});
  EXPECT_FALSE(tips->LeftMask->IsActiveSelf());
  TutorialBlackBoard::ResetFlag("IsHighLightButton");
  // The flag is gone again, yet the left mask stays off: an Init with the flag set takes it away,
  // and a later Init does not put it back.
  tips->Init(tip, {});
  EXPECT_FALSE(tips->LeftMask->IsActiveSelf());
}

TEST_F(TutorialTest, AButtonHighlightWaitsForItsButtonUnlessItWaitsForNothing) {
  Play("home");
  // The button can be named by the number "4" or by "Puzzle"; both must lead to the same object.
  const SceneObject* play = UITutorialHighlightUIForm::GetButtonTransform("4");
  ASSERT_TRUE(play);
  EXPECT_EQ(play, UITutorialHighlightUIForm::GetButtonTransform("Puzzle"));
  // Highlighting moves the button to another parent. Its first parent is kept to see that it gets
  // back there.
  const SceneObject* home = play->Parent();
  const Vec2 mask(100, 100);
  // Taken before the button is lifted. The later tap uses this point, so it also shows that
  // lifting leaves the button where it was.
  const Vec2 button = PositionOf(*play);

  // The last True makes the action wait for nothing, so the script goes on to WaitPopAction, and a
  // tap beside the button leaves the highlight up until the script closes it.
  Perform({"HighlightMainUIButtonAction(9, 9, True, Puzzle, False, True)", "WaitPopAction()"});
  Tap(mask);
  Wait(0.3f);
  EXPECT_TRUE(Shows("HighlightUI") && play->Parent() != home);
  Perform({"CloseHighlightMainUIButtonAction()"});
  EXPECT_TRUE(!Shows("HighlightUI") && play->Parent() == home);

  // Without that argument the script stops at the highlight. The flag behind it shows when it goes
  // on: not at the tap on the mask, but at the tap on the button, which also does its usual work
  // and opens the start form.
  Perform({"HighlightMainUIButtonAction(9, 9, True, Puzzle)", "SetBlackBoardFlagAction(Tapped)"});
  Tap(mask);
  Wait(0.3f);
  EXPECT_FALSE(Has("Tapped"));
  Tap(button);
  Wait(0.3f);
  EXPECT_TRUE(Has("Tapped") && !Shows("HighlightUI") && play->Parent() == home);
  EXPECT_TRUE(Scene::Find("UIStartLevelForm"));
}

TEST_F(TutorialTest, LiftedControlsGoBackToTheirPlaces) {
  Play("level 1");
  const SceneObject* panel = MK_LevelInspectorManager::Instance()->Object()->Find("Right/Panel");
  const std::vector<SceneObject*> before = panel->Children();
  const Vec3 position = before.back()->Position();
  Perform({"HighlightInspectorUIAction(2, 9, 9, 0, Right.Panel.Hammer, Right.Panel.ExchangeGlove)"});
  EXPECT_EQ(panel->Children().size(), before.size() - 2);
  // The last child must not slide over when two others leave the panel, as it would if the rest
  // were laid out anew.
  EXPECT_NEAR(before.back()->Position().x, position.x, 1e-3);

  Perform({"CloseHighlightInspectorUIAction()"});
  // Compares the order of the children as well as their number, so a control put back at the end
  // of the list would fail.
  EXPECT_EQ(panel->Children(), before);
  EXPECT_NEAR(before.back()->Position().y, position.y, 1e-3);
}

TEST_F(TutorialTest, WhatCannotBeFoundIsSkipped) {
  Play("home");
  // There is no board at home, so both actions that need cell 3 log an error and are passed over;
  // hiding a highlight that is not there logs none. The inspector action asks for two targets, has
  // one unknown name and no second, and opens nothing. In the last action "puzzle" fails on its
  // small letter and 99 is unknown, but PuzzleGo is left, so the highlight comes up and waits for
  // the tap.
  Perform({"ShowNodeHighlightAction(3)", "HideNodeHighlightAction()", "ShowClickHintAction(3, 1, 1, 1)",
           "HighlightInspectorButtonAction(2, 9, 9, 0, Nowhere)", "SetBlackBoardFlagAction(Passed)",
           "HighlightMainUIButtonAction(9, 9, True, puzzle, 99, PuzzleGo)"});
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("cell 3"), HasSubstr("cell 3"), HasSubstr("Nowhere"),
                                        HasSubstr("target 2"), HasSubstr("puzzle is illegal!"),
                                        HasSubstr("99 is illegal! 99")));
  EXPECT_TRUE(Has("Passed") && IsRunning());
  EXPECT_FALSE(Shows("HighlightInspectorButton"));
  Play("tap 100 100");
  EXPECT_FALSE(IsRunning());
}

TEST_F(TutorialTest, LocksTheBoxAndLiftsACellOfTheBag) {
  Play("home\ngrant collection\ntap Boxes\nwait 1");
  Perform({"LockBoxOpreateAction()"});
  EXPECT_TRUE(MainView::Instance()->OpenBox->OperateManager->IsTutorialLock);
  Perform({"UnlockBoxOpreateAction()"});
  EXPECT_FALSE(MainView::Instance()->OpenBox->OperateManager->IsTutorialLock);

  Play("tap UIOpenBoxForm/Home\ntap Decorate\nwait 1");
  const auto is_lifted = [](int index) {
    const UIMainStatusBarForm* bar = Quillo::Scene::DollsSceneManager::Instance()->MainStatusBarForm;
    // A cell counts as lifted while it has a Canvas of its own.
    return bar->GetDecorateCell(index)->GetComponent<Canvas>() != nullptr;
  };
  // The first of two numbers counts cells from one: (2, 0) lifts index 1. Given alone, 3 does not
  // lift index 2. The repeated call must not need a second hide, which the next Perform checks
  // with a single HideHomeLockAction(2, 0).
  Perform({"ShowHomeLockAction(3)", "ShowHomeLockAction(2, 0)", "ShowHomeLockAction(2, 0)",
           "ShowHomeLockAction(999, 0)"});
  EXPECT_TRUE(is_lifted(0) && is_lifted(1) && !is_lifted(2));
  // Cell 0 is hidden and shown again within one script, so it must be able to lift again right
  // after being put back.
  Perform({"HideHomeLockAction(2, 0)", "HideHomeLockAction(1, 0)", "ShowHomeLockAction(1, 0)"});
  EXPECT_TRUE(is_lifted(0) && !is_lifted(1));
}

// Wherever a lesson's hand points at cells of the board, a ring marks them too, as the player is shown
// what to move or tap; a power's lesson rings the power's button instead, and its hand shows any cell.
TEST_F(TutorialTest, EveryCellThatAHandPointsAtIsRinged) {
  int hands = 0;
  for (const Json& record : Assets::LoadJson("Config/Tutorial")->Items()) {
    const auto id = record.Get("ID").AsInteger();
    std::set<std::string> ringed;
    bool power = false;
    for (const Json& action : record.Get("Actions").Items()) {
      const TutorialConfigString call = TutorialConfigString::Parse(action.AsString());
      std::vector<std::string> pointed;
      // A new highlight replaces the set instead of adding to it, so a hand must find its cells in
      // the latest highlight before it. Cells are compared as text, as they stand in the config.
      if (call.className == "ShowNodeHighlightAction") ringed = {call.param.begin(), call.param.end()};
      if (call.className == "HideNodeHighlightAction") ringed.clear();
      // Holds for the rest of the record, so the hands that come after it are not checked.
      if (call.className == "HighlightInspectorButtonAction") power = true;
      if (call.className == "ShowSwapHintAction" && !power) pointed = {call.param.at(0), call.param.at(1)};
      if (call.className == "ShowClickHintAction" && !power) pointed = {call.param.at(0)};
      for (const std::string& cell : pointed) {
        ++hands;
        EXPECT_TRUE(ringed.contains(cell))
            << "lesson " << id << ": the hand at cell " << cell << " has no ring";
      }
    }
  }
  // Guards against a pass that checked nothing, for instance if the actions in the config were
  // renamed.
  EXPECT_GT(hands, 0);
}

TEST_F(TutorialTest, EachNoveltyIsIntroducedOnItsLevel) {
  // Lessons from this id on carry their level in the id: 103 is played on level 3. Lower ids and
  // tutorials that are not main ones are skipped.
  constexpr int kFirstId = 100;
  Play("tap Continue\nreach 4\ntap Login\ndismiss");
  int introduced = 0;
  for (const Json& record : Assets::LoadJson("Config/Tutorial")->Items()) {
    const auto id = record.Get("ID").AsInteger();
    if (id < kFirstId || !record.Get("IsMainTutorial").AsBool()) continue;
    Play(fmt::format("reach {}\ntap BottomRight/Play\ntap UIStartLevelForm/Play\nready\nfollow",
                     id - kFirstId));
    // The lesson must be the latest to finish, not just one among the finished, so a different
    // lesson coming up on this level is noticed.
    EXPECT_EQ(Finished().back(), id);
    // Leaves the level, so that the next round can start again from the Play button.
    Play("reach 4\ntap Options\ntap Quit\ndismiss");
    ++introduced;
  }
  EXPECT_GT(introduced, 0);
}

}  // namespace
