/*
 * Drives FSMSystem through allowed and refused transitions and reads off what happened from a
 * shared trace and from the logged errors. A refused transition must leave the current state and
 * the trace as they were. States are handed over to the machine, so the trace they write to
 * belongs to the test and is declared before it.
 */
#include "foundation/state_machine.h"

#include <gmock/gmock.h>

#include "engine/base/log.h"

namespace {

// Adds +id to the trace on entering and -id on leaving, so a switch from 1 to 2 reads -1+2.
struct LoggingState : FSMState {
  LoggingState(int own_id, std::string& shared_trace) : id(own_id), trace(shared_trace) {}
  int GetUniqueId() const override { return id; }
  void DoBeforeEntering() override { trace += "+" + std::to_string(id); }
  void DoBeforeLeaving() override { trace += "-" + std::to_string(id); }

  int id;
  std::string& trace;
};

TEST(StateMachine, SwitchesOnlyAlongRegisteredTransitions) {
  std::string trace;
  FSMSystem machine;
  EXPECT_FALSE(machine.PerformTransition(FSMTransition(1))) << "it has no states yet";
  // The first state added becomes the current one, without a call of DoBeforeEntering: no +1
  // appears in the trace.
  for (int id : {1, 2, 3}) machine.AddState(std::make_unique<LoggingState>(id, trace));
  machine.AddTransition(1, 2);
  machine.AddTransition(2, 3);

  // A transition is numbered after its target. Only 2 can be reached from 1, although the way from
  // 2 to 3 is registered too.
  EXPECT_FALSE(machine.PerformTransition(FSMTransition(3)));
  EXPECT_TRUE(machine.PerformTransition(FSMTransition(2)));
  machine.DeleteState(3);
  EXPECT_FALSE(machine.PerformTransition(FSMTransition(3)));

  // A target that has been deleted is refused whole: taking its id would leave the machine in state 2 while
  // it reads as being in state 3.
  EXPECT_EQ(machine.CurrentStateID(), 2);
  EXPECT_EQ(machine.CurrentState()->GetUniqueId(), 2);
  EXPECT_EQ(trace, "-1+2");
}

/// The errors logged while it lives.
struct Errors : std::vector<std::string> {
  // The hook keeps the address of this object, so it must stay where it was made and take the hook
  // away when it goes.
  Errors()
      : hook(engine::Log::AddHook([this](engine::LogLevel level, std::string_view line) {
          if (level >= engine::LogLevel::Error) emplace_back(line);
        })) {}
  ~Errors() { engine::Log::RemoveHook(hook); }
  int hook;
};

TEST(StateMachine, AnUnmappedTransitionNeverReachesAStateWithTheReservedId) {
  std::string trace;
  FSMSystem machine;
  // State 1 goes in first and is current; state 0 bears the id reserved for no state. A failed
  // look-up that answered with 0 would find a real state here.
  for (int id : {1, 0}) machine.AddState(std::make_unique<LoggingState>(id, trace));
  const Errors errors;
  EXPECT_FALSE(machine.PerformTransition(FSMTransition(5)));
  EXPECT_EQ(machine.CurrentStateID(), 1);
  EXPECT_EQ(trace, "");
  EXPECT_THAT(errors,
              testing::ElementsAre(testing::HasSubstr(
                  "FSM ERROR: State 1 does not have a target state  for transition FSMTransition 5")));

  // The reserved id is an error, but the state that wrongly bears it still goes.
  machine.DeleteState(0);
  EXPECT_EQ(machine.FindState(0), nullptr);
  EXPECT_THAT(errors, testing::Contains(testing::HasSubstr("FSM ERROR: NullStateID is not allowed")));
}

TEST(StateMachine, TheInvalidStateTakesNoTransitionAndSaysNothing) {
  std::string trace;
  LoggingState real(1, trace);
  FSMState* invalid = OrvaneFramework::InvalidState::GetInvalidState();
  const Errors errors;
  invalid->AddTransition(FSMTransition(1), &real);
  invalid->DoBeforeEntering();
  // The transition added above has no effect: the invalid state leads only to itself, and `real`
  // is not reached.
  EXPECT_EQ(invalid->GetNextState(FSMTransition(1)), invalid);
  EXPECT_THAT(errors, testing::IsEmpty());
}

}  // namespace
