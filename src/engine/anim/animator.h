#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/signal.h"

namespace engine {

/// An animator's states, tracks and events, shared by all clones of a template. See docs/templates.md.
class AnimatorStates {
 public:
  struct Graph;

  void ReadJson(const Json& json, ReadContext& context);
  void RemapReferences(const CloneMap& clones);

 private:
  friend class Animator;

  std::shared_ptr<const Graph> graph_;
  /// What each track of the graph moves, and what each event calls.
  std::vector<Ref<SceneObject>> objects_;
  std::vector<Ref<Component>> components_;
  std::vector<BoundOperation> operations_;
};

/// Plays named states of keyed tracks over its subtree. Each activation starts in the entry state,
/// and deactivation clears the parameters. A field that the state does not key keeps its value.
class Animator : public Component {
 public:
  /// Goes to that state unless it is in it. Its first pose shows at once; its events come with the updates.
  /// An unknown state is an error in the log.
  void Play(std::string_view state);
  /// Restarts it, from a share of its length.
  void Play(std::string_view state, float normalized_time);
  bool HasState(std::string_view state) const;
  /// Empty before any state.
  std::string_view CurrentState() const;
  bool IsIn(std::string_view state) const { return CurrentState() == state; }
  /// Time in the state, in lengths. It goes on past 1.
  float NormalizedTime() const;
  bool IsLooping() const;
  /// In seconds; 0 for an unknown state.
  float LengthOf(std::string_view state) const;

  /// Moves it on. This happens by itself once a frame, unless it is `SteppedByHand`.
  void Step(float seconds);

  // Parameters need no declaration, and start at 0.
  void SetBool(std::string_view name, bool value) { SetInteger(name, value); }
  bool GetBool(std::string_view name) const { return GetInteger(name) != 0; }
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  /// Stays set until a transition uses it.
  void SetTrigger(std::string_view name) { SetInteger(name, 1); }
  void ResetTrigger(std::string_view name) { SetInteger(name, 0); }

  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

  AnimatorStates States;
  /// None means the first state.
  std::string Entry;
  float Speed = 1;
  bool SteppedByHand = false;
  Signal<std::string> OnStateEnter;
  Signal<std::string> OnStateExit;

  REFLECT(Animator, (), States, Entry, Speed, OnStateEnter, OnStateExit)

 private:
  static constexpr int kNoState = -1;

  int IndexOf(std::string_view state) const;
  void Enter(int state, float time);
  void TakeTransition();
  void Advance(float seconds);
  void Pose();

  std::vector<std::pair<std::string, int>> parameters_;
  int state_ = kNoState;
  float time_ = 0;
  /// Events fired since the state began, over all its loops.
  size_t fired_ = 0;
  /// Counts state changes, so that an event which changes the state ends the old one's update.
  int entries_ = 0;
};

}  // namespace engine
