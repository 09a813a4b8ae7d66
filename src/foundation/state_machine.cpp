/*
 * Switches between states by id. Each state keeps a table from transition ids to raw pointers at
 * target states, and `FSMSystem` owns the states, so those pointers hold while the machine lives.
 * `PerformTransition` asks the current state for the target, then looks its id up among the states
 * that are still listed. Add the states first: `FSMSystem::AddTransition` resolves both ids at
 * once and refuses unknown ones.
 */
#include "foundation/state_machine.h"

#include <algorithm>

#include "foundation/game_debug.h"
#include "foundation/prelude.h"

namespace OrvaneFramework {

void FSMState::AddTransition(FSMTransition transition, FSMState* target) {
  if (!transition.IsValidTransition()) return Log::Error("Transition is invalid");
  if (!InvalidState::IsValidState(target)) return Log::Error("State is invalid");
  if (!InvalidState::IsValidState(GetNextState(transition)))
    m_map.emplace_back(transition.GetUniqueId(), target);
}

void FSMState::DeleteTransition(FSMTransition transition) {
  if (!transition.IsValidTransition()) return Log::Error("Transition is invalid");
  if (std::erase_if(m_map, [&](const auto& way) { return way.first == transition.GetUniqueId(); }) == 0) {
    Log::Warning("The transition id does not exist!");
  }
}

FSMState* FSMState::GetNextState(FSMTransition transition) const {
  if (!transition.IsValidTransition()) Log::Warning("Input transition is invalid!");
  for (const auto& [id, target] : m_map) {
    if (id == transition.GetUniqueId()) return target;
  }
  // Not null, so `PerformTransition` can ask the result for its id; 0 then means that no way leads
  // out.
  return InvalidState::GetInvalidState();
}

FSMState* InvalidState::GetInvalidState() { return &Immortal<InvalidState>(); }

void InvalidState::Refuse() { GameDebug::LogWarning("Calling on invalid state."); }

FSMState* FSMSystem::AddState(std::unique_ptr<FSMState> state) {
  if (!state) {
    Log::Error("FSM ERROR: Null reference is not allowed");
    return nullptr;
  }
  const int id = state->GetUniqueId();
  if (FindState(id)) {
    Log::Error("FSM ERROR: Impossible to add state {} because state has already been added", id);
    return nullptr;
  }
  // Also holds for the first state added after all the others were deleted.
  if (mStates.empty()) {
    mCurrentState = state.get();
    mCurrentStateID = id;
  }
  return mStates.emplace_back(std::move(state)).get();
}

void FSMSystem::DeleteState(int id) {
  if (id == 0) Log::Error("FSM ERROR: NullStateID is not allowed for a real state");
  const auto state = std::ranges::find(mStates, id, &FSMState::GetUniqueId);
  if (state == mStates.end()) {
    return Log::Error("FSM ERROR: Impossible to delete state {}. It was not on the list of mStates", id);
  }
  // `mCurrentState` may point at it too, so the state is moved here before its emptied slot is
  // erased.
  deleted_.push_back(std::move(*state));
  mStates.erase(state);
}

FSMState* FSMSystem::FindState(int id) const {
  for (const auto& state : mStates) {
    if (state->GetUniqueId() == id) return state.get();
  }
  return nullptr;
}

void FSMSystem::AddTransition(int from, int to) {
  FSMState* source = FindState(from);
  if (!source) return Log::Error("State is invalid");
  // The transition's id is the target's own id: a way from 1 to 2 is stored in state 1 under 2. A
  // missing target arrives as null and is refused there.
  source->AddTransition(FSMTransition(to), FindState(to));
}

bool FSMSystem::PerformTransition(FSMTransition transition) {
  if (!transition.IsValidTransition()) {
    Log::Error("FSM ERROR: NullTransition is not allowed for a real transition");
    return false;
  }
  const int id = mCurrentState ? mCurrentState->GetNextState(transition)->GetUniqueId() : 0;
  if (id == 0) {
    Log::Error("FSM ERROR: State {} does not have a target state  for transition {} {}", mCurrentStateID,
               transition.ToString(), transition.GetUniqueId());
    return false;
  }
  // Taking the id of a target that has gone would leave the id and the state disagreeing.
  FSMState* target = FindState(id);
  if (!target) return false;
  mCurrentStateID = id;
  mCurrentState->DoBeforeLeaving();
  // Set before the entering hook, so a switch made inside that hook starts from `target`, and
  // nothing after the hook overwrites its outcome.
  mCurrentState = target;
  target->DoBeforeEntering();
  return true;
}

}  // namespace OrvaneFramework
