#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace OrvaneFramework {

/// Names a way out of a state. Machines give it the id of the state that it leads to. The id 0 is reserved.
class FSMTransition {
 public:
  explicit constexpr FSMTransition(int targetState) : mTargetState(targetState) {}

  int GetUniqueId() const { return mTargetState; }
  bool IsValidTransition() const { return mTargetState != 0; }
  std::string ToString() const { return IsValidTransition() ? "FSMTransition" : "Invalid transition"; }

 private:
  int mTargetState;
};

inline constexpr FSMTransition InvalidTransition{0};

/// One state, with its table of ways out. A state that needs its machine's owner keeps it itself.
class FSMState {
 public:
  virtual ~FSMState() = default;

  /// Never 0.
  virtual int GetUniqueId() const = 0;
  virtual std::string ToString() const { return "FSBState"; }

  /// The first target given for a transition stays.
  virtual void AddTransition(FSMTransition transition, FSMState* target);
  virtual void DeleteTransition(FSMTransition transition);
  /// The invalid state when the transition does not lead out of this one.
  FSMState* GetNextState(FSMTransition transition) const;

  virtual void DoBeforeEntering() {}
  virtual void DoBeforeLeaving() {}
  // The machine's owner calls these, on the current state, from its own update.
  virtual void Reason() {}
  virtual void Act() {}

 private:
  std::vector<std::pair<int, FSMState*>> m_map;
};

/// Stands for no state. It leads nowhere, and whatever is asked of it does nothing.
class InvalidState final : public FSMState {
 public:
  static FSMState* GetInvalidState();
  static bool IsValidState(const FSMState* state) { return state && state != GetInvalidState(); }

  int GetUniqueId() const override { return 0; }
  std::string ToString() const override { return "Invalid state"; }

  void AddTransition(FSMTransition, FSMState*) override { Refuse(); }
  void DeleteTransition(FSMTransition) override { Refuse(); }
  void DoBeforeEntering() override { Refuse(); }
  void DoBeforeLeaving() override { Refuse(); }
  void Reason() override { Refuse(); }
  void Act() override { Refuse(); }

 private:
  static void Refuse();
};

/// Owns states and switches between them. Every misuse is logged and changes nothing.
class FSMSystem {
 public:
  virtual ~FSMSystem() = default;

  /// The first state becomes the current one, without its entering hook. Returns the state; null when
  /// refused.
  FSMState* AddState(std::unique_ptr<FSMState> state);
  /// Nothing leads there any more, but it stays current if it was. The id 0 is refused, with an error.
  void DeleteState(int id);
  /// Null when the machine has no such state.
  FSMState* FindState(int id) const;
  /// Lets the state `from` go to the state `to`, by the transition with the id `to`.
  void AddTransition(int from, int to);

  /// Runs the leaving hook, which already sees the new id, and then the entering hook, which may switch
  /// again. A target that has been deleted is refused, and the machine stays where it was.
  bool PerformTransition(FSMTransition transition);

  FSMState* CurrentState() const { return mCurrentState; }
  int CurrentStateID() const { return mCurrentStateID; }

 private:
  std::vector<std::unique_ptr<FSMState>> mStates;
  /// Other states may still point at these.
  std::vector<std::unique_ptr<FSMState>> deleted_;
  int mCurrentStateID = 0;
  FSMState* mCurrentState = nullptr;
};

}  // namespace OrvaneFramework

using OrvaneFramework::FSMState;
using OrvaneFramework::FSMSystem;
using OrvaneFramework::FSMTransition;
