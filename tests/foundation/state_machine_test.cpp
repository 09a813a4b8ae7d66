#include "foundation/state_machine.h"

#include <gtest/gtest.h>

namespace {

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
  for (int id : {1, 2, 3}) machine.AddState(std::make_unique<LoggingState>(id, trace));
  machine.AddTransition(1, 2);
  machine.AddTransition(2, 3);

  EXPECT_FALSE(machine.PerformTransition(FSMTransition(3)));
  EXPECT_TRUE(machine.PerformTransition(FSMTransition(2)));
  machine.DeleteState(3);
  EXPECT_FALSE(machine.PerformTransition(FSMTransition(3)));

  EXPECT_EQ(machine.CurrentStateID(), 2);
  EXPECT_EQ(trace, "-1+2");
}

}  // namespace
