/*
 * Drives the timer and routine managers by hand and reads back, from one string, which callbacks
 * ran and in what order. Callbacks made by Note, and the routines defined here, append characters
 * to log_, so an expected "abd" states order, count and absence at once. Named timers follow the
 * game clock, which Step and Wait move; logic timers and routines follow the puzzle clock, which
 * StepPuzzle moves; a lone worker is handed its time directly. Starts, stops and names are checked
 * around the edge of an update, where the managers hold changes back.
 */
#include "foundation/time/timers.h"

#include "foundation/time/action_sequence.h"
#include "foundation/time/named_timers.h"
#include "foundation/time/puzzle_clock.h"
#include "foundation/time/step_routines.h"
#include "support/engine_test.h"

namespace {

// The fixture is itself the Tracked owner that the timers and routines are started for.
class Timers : public EngineTest, public Tracked {
 protected:
  auto Note(char letter) {
    return [this, letter] { log_ += letter; };
  }

  /// As the level controller does.
  static void StepPuzzle(float seconds) {
    // The clock moves first, because both managers are handed its new time. Logic timers go before
    // routines, so a timer and a routine due at the same moment log "t2". The managers are looked
    // up anew at each step, since a callback may have destroyed the last ones.
    MK_PuzzleTimer::Instance()->Update(seconds);
    StageLogicTimer::Instance()->Update(seconds, MK_PuzzleTimer::time());
    TorvikCoroutine::Instance()->Update(MK_PuzzleTimer::time());
  }

  std::string log_;
};

// Runs to its first co_await as soon as it is started, so '1' is logged before any update. The
// parameters are copied into the coroutine's frame, but log is a pointer: the string must outlive
// the routine.
Routine NoteTwice(std::string* log, float pause, bool leave) {
  *log += '1';
  co_await TorvikWaitForSeconds(pause);
  *log += '2';
  if (leave) TorvikCoroutine::Instance()->Destroy();
}

TEST_F(Timers, RunByTimeThenByStartAndStageWhatCallbacksAsk) {
  StageTimerWorker worker;
  // Started first yet logged last, since it is due at 2 and the others at 1. The callback of 'b'
  // stops it within the same update, but the stop takes effect only afterwards, so 'd' still runs.
  // Likewise 'e', started there with no delay, waits for the second update.
  const int late = worker.StartTimer(this, 0, 2, Note('d'));
  worker.StartTimer(this, 0, 1, Note('a'));
  worker.StartTimer(this, 0, 1, [&] {
    log_ += 'b';
    worker.StopTimer(late);
    worker.StartTimer(this, 0, 0, Note('e'));
  });
  worker.StopTimer(worker.StartTimer(this, 0, 1, Note('x')));
  // A timer with a default Owner does not fire: 'y' is in neither expected log.
  worker.StartTimer(Owner(), 0, 1, Note('y'));
  worker.Update(2);
  EXPECT_EQ(log_, "abd");
  worker.Update(2);
  EXPECT_EQ(log_, "abde");
}

TEST_F(Timers, PuzzleWorkWaitsForThePuzzleClock) {
  StageLogicTimer::Instance()->StartTimer(this, 0.5f, Note('t'));
  TorvikCoroutine::Instance()->StartCoroutine(this, NoteTwice(&log_, 0.5f, false));
  // A whole second of game time brings neither the timer nor the routine closer; two puzzle steps
  // of 0.25 do.
  Wait(1);
  StepPuzzle(0.25f);
  EXPECT_EQ(log_, "1");
  StepPuzzle(0.25f);
  EXPECT_EQ(log_, "1t2");
}

TEST_F(Timers, ACallbackMayLeaveTheLevel) {
  StageLogicTimer::Instance()->StartTimer(this, 1, [] { StageLogicTimer::Instance()->Destroy(); });
  StageLogicTimer::Instance()->StartTimer(this, 2, Note('x'));
  TorvikCoroutine::Instance()->StartCoroutine(this, NoteTwice(&log_, 1, true));
  TorvikCoroutine::Instance()->StartCoroutine(this, NoteTwice(&log_, 1, false));
  // Both timers are due within this one step, but the first destroys its manager, so 'x' is lost.
  // Both routines have logged '1' on starting; the first logs '2' and destroys the manager before
  // the second can resume.
  StepPuzzle(3);
  StepPuzzle(3);
  EXPECT_EQ(log_, "112");
}

Routine NoteEachStep(std::string* log, char letter) {
  while (true) {
    *log += letter;
    co_await NextFrame();
  }
}

// A newcomer joins before a routine stopped in the same frame leaves: it steps last, and the next newcomer
// takes the stopped routine's place.
TEST_F(Timers, RoutinesStepInJoiningOrderAndANewcomerTakesTheLastFreedPlace) {
  TorvikCoroutine& routines = *TorvikCoroutine::Instance();
  const TorvikCoroutineIndex first = routines.StartCoroutine(this, NoteEachStep(&log_, 'A'));
  routines.StartCoroutine(this, NoteEachStep(&log_, 'B'));
  StepPuzzle(0);
  log_.clear();

  routines.StopCoroutine(first);
  routines.StartCoroutine(this, NoteEachStep(&log_, 'D'));
  StepPuzzle(0);
  routines.StartCoroutine(this, NoteEachStep(&log_, 'E'));
  StepPuzzle(0);
  // One row for each start or step: D logs on starting, the step runs B then D, E logs on
  // starting, and the last step finds E in the place that A left.
  EXPECT_EQ(log_,
            "D"
            "BD"
            "E"
            "EBD");
}

// Routines stopped in one frame leave in the order of their stopping: the first newcomer takes the place of
// the one stopped last.
TEST_F(Timers, StoppedRoutinesLeaveInTheOrderOfTheirStopping) {
  TorvikCoroutine& routines = *TorvikCoroutine::Instance();
  const TorvikCoroutineIndex first = routines.StartCoroutine(this, NoteEachStep(&log_, 'A'));
  routines.StartCoroutine(this, NoteEachStep(&log_, 'B'));
  const TorvikCoroutineIndex third = routines.StartCoroutine(this, NoteEachStep(&log_, 'C'));
  StepPuzzle(0);
  routines.StopCoroutine(third);
  routines.StopCoroutine(first);
  StepPuzzle(0);
  log_.clear();

  routines.StartCoroutine(this, NoteEachStep(&log_, 'D'));
  routines.StartCoroutine(this, NoteEachStep(&log_, 'E'));
  StepPuzzle(0);
  // The first row is the two starts. In the step D stands where A was, before B, and E where C
  // was, after it.
  EXPECT_EQ(log_,
            "DE"
            "DBE");
}

TEST_F(Timers, ANameIsTakenWhileItsTimerRunsAndAPauseDoesNotCount) {
  MK_TimerUtility::AddDelay(this, "egg", 1, Note('a'));
  MK_TimerUtility::AddDelay(this, "egg", 1, Note('x'));
  // A timer just added is not reported yet, although its name already keeps the second "egg" out.
  EXPECT_FALSE(MK_TimerUtility::IsTimerExist("egg"));
  Wait(0.5f);
  MK_TimerUtility::Pause("egg");
  Wait(2);
  MK_TimerUtility::Resume("egg");
  // Without the pause 0.5 + 0.4 = 0.9 s have counted, just short of the delay of 1; the next 0.2 s
  // pass it.
  Wait(0.4f);
  EXPECT_EQ(log_, "");
  Wait(0.2f);

  TimerInfo looped(this, "egg", 0.1f, Note('b'));
  looped.IsLooped = true;
  looped.Count = 3;
  MK_TimerUtility::Add(looped, false);
  Wait(1);
  EXPECT_EQ(log_, "abbb");
}

// A timer whose owner has gone leaves with the update that finds it done, after that update's newcomers.
TEST_F(Timers, ATimerWhoseOwnerHasGoneLeavesAfterTheNewcomersJoin) {
  struct : Tracked {
  } other;
  const auto add = [&](const Tracked* owner, char letter) {
    TimerInfo timer(owner, std::string(1, letter), 0, Note(letter));
    // A looped timer of zero length fires in each step, so a row of the log shows who is present
    // and in what order.
    timer.IsLooped = true;
    MK_TimerUtility::Add(timer, false);
  };
  add(&other, 'x');
  add(this, 'y');
  Step(1);
  other.DisownCallbacks();
  add(this, 'z');
  Step(1);
  add(this, 'w');
  Step(1);
  EXPECT_EQ(log_,
            "xy"
            "yz"
            "wyz");
}

TEST_F(Timers, ANextFrameTimerIsNamedByAFreshGuid) {
  std::vector<std::string> names;
  for (int i = 0; i < 2; ++i) {
    // The name is read inside the callback, while the timer it belongs to is the current one.
    MK_TimerUtility::AddNextFrame(this, [&] { names.push_back(MK_TimerUtility::sCurrentTimerName); });
  }
  Step(1);
  ASSERT_EQ(names.size(), 2u);
  EXPECT_NE(names[0], names[1]);
  for (const std::string& name : names) {
    EXPECT_THAT(name,
                testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
  }
}

TEST_F(Timers, CancellingAllFromACallbackStopsTheRest) {
  MK_TimerUtility::AddNextFrame(this, MK_TimerUtility::CancelAllTimers);
  MK_TimerUtility::AddNextFrame(this, Note('x'));
  Step(3);
  EXPECT_EQ(log_, "");
}

TEST_F(Timers, ASequenceWaitsForEachActionToCallBack) {
  ActionSequence sequence;
  std::function<void()> resume;
  // The first action only stores its done callback, so the second cannot start until resume is
  // called.
  sequence.AddAction([&](auto done) { resume = done; }).AddAction([&](auto) { log_ += 'b'; }).Start();
  EXPECT_EQ(log_, "");
  resume();
  EXPECT_EQ(log_, "b");
}

}  // namespace
