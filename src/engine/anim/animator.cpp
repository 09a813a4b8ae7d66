/*
 * Plays states read from JSON, each made of keyed tracks, timed operations and transitions.
 * ReadJson resolves the names once: the graph keeps indexes, and the objects, components and
 * operations they stand for are kept in lists beside it. In a frame, Step takes at most one
 * transition, then Advance moves the time, poses the fields and calls the operations that are due.
 * Enter starts a state and raises entries_, by which a running Advance notices that an operation
 * has changed the state under it.
 */
#include "engine/anim/animator.h"

#include "engine/anim/curve.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/base/time.h"
#include "engine/scene/registry.h"

namespace engine {
namespace {

using serialize_detail::Fail;

// Lets a key or an event at 0.5 count as reached at 0.49995, so that rounding does not put it off
// by a frame.
constexpr float kTolerance = 1e-4f;
constexpr std::string_view kAnyState = "*";

// The order matters: the first seven match kNames in Bind by position, and Pose takes everything
// before Enabled as a property of the object itself, with no component.
enum class Property { Position, X, Y, Scale, Rotation, Size, Active, Enabled, Floats, Discrete };

struct TrackKey {
  float time = 0;
  Vec4 numbers;
  // Shapes the stretch that leads up to this key, not the one after it.
  Ease ease = Ease::Linear;
  /// For a field that does not blend.
  Json value;
};

struct Track {
  Property property{};
  const FieldInfo* field = nullptr;
  /// Which of the field's floats are keyed.
  int first_float = 0;
  int float_count = 0;
  // One index for both objects_ and components_, which grow together.
  size_t target = 0;
  std::vector<TrackKey> keys;
};

struct Transition {
  std::string to, when, trigger;
  Json is = true;
  bool wait = false;
  REFLECT(Transition, (), to, when, trigger, is, wait)

  int Wanted() const { return is.IsBool() ? is.AsBool() : static_cast<int>(is.AsInteger()); }
};

struct StateSource {
  std::optional<float> length;
  bool loop = false;
  std::string next;
  // Kept as raw JSON, because keys can be read only once the track's field, and so its type, is
  // known.
  Json tracks = Json::Object();
  std::vector<std::pair<float, BoundOperation>> events;
  std::vector<Transition> transitions;
  REFLECT(StateSource, (), length, loop, next, tracks, events, transitions)
};

struct State {
  std::string name;
  float length = 0;
  bool loop = false;
  std::vector<Track> tracks;
  /// Times, and indexes of operations.
  std::vector<std::pair<float, size_t>> events;
  std::vector<Transition> transitions;
};

int FloatCount(const std::type_info& type) {
  if (type == typeid(float)) return 1;
  if (type == typeid(Vec2)) return 2;
  if (type == typeid(Vec3)) return 3;
  // 0 marks a type that cannot be blended; BindField makes such a field Discrete.
  return type == typeid(Color) || type == typeid(Vec4) ? 4 : 0;
}

/// Binds "Image.Tint.a" and the like.
Component* BindField(const SceneObject& object, std::string_view name, Track& track) {
  const auto pieces = Split(name, '.');
  for (const auto& component : object.Components()) {
    const ComponentType* type = component->Registration();
    if (!type || pieces.size() < 2) continue;
    track.property = Property::Enabled;
    if (pieces[1] == "enabled") {
      if (type->name == pieces[0]) return component.get();
      continue;
    }
    if (type->name != pieces[0] || !(track.field = type->FindField(pieces[1]))) continue;
    track.float_count = FloatCount(track.field->type->id);
    track.property = track.float_count > 0 ? Property::Floats : Property::Discrete;
    if (pieces.size() > 2) {
      // Both spellings lead to the same place: "x" and "r" give 0, "w" and "a" give 3.
      track.first_float = static_cast<int>(std::string_view("xyzwrgba").find(pieces[2]) % 4);
      // Compares with the field's full count while setting the count to 1. "z" on a Vec2 is 2
      // against 2, so it ends in the failure below.
      if (track.first_float >= std::exchange(track.float_count, 1)) break;
    }
    return component.get();
  }
  Fail("unknown field", name);
}

Component* Bind(const SceneObject& object, std::string_view name, Track& track) {
  constexpr std::string_view kNames[] = {"position", "x", "y", "scale", "rotation", "size", "active"};
  const auto* found = std::ranges::find(kNames, name);
  if (found == std::end(kNames)) return BindField(object, name, track);
  track.property = static_cast<Property>(found - kNames);
  // Null tells that the property belongs to the object and needs no component.
  return nullptr;
}

TrackKey ReadKey(float time, const Json& value, const Track& track) {
  TrackKey key{time};
  if (track.property == Property::Discrete) {
    key.value = value;
  } else if (value.IsBool()) {
    key.numbers.x = value.AsBool();
  } else if (track.float_count == 4 && track.field->type->id == typeid(Color)) {
    Color color;
    Read(value, color);
    key.numbers = {color.r, color.g, color.b, color.a};
  } else {
    Read(value, key.numbers);
    // A single number is a turn about z, so x and y are cleared.
    if (track.property == Property::Rotation && value.IsNumber()) key.numbers.x = key.numbers.y = 0;
  }
  return key;
}

void ReadKeys(const Json& json, Track& track) {
  // A bare value is one key at time 0. [10, 20] is such a value, a vector, while [[0, 10], [1,
  // 20]] is a list of keys.
  if (!json.IsArray() || json.Items().empty() || !json.Items()[0].IsArray()) {
    return track.keys.push_back(ReadKey(0, json, track));
  }
  for (const Json& item : json.Items()) {
    const Json::Array& parts = item.Items();
    if (parts.size() < 2) Fail("a key needs a time and a value:", item.Dump());
    track.keys.push_back(ReadKey(parts[0].AsFloat(), parts[1], track));
    if (parts.size() > 2) Read(parts[2], track.keys.back().ease);
  }
  // Show searches by time and needs this order. Being stable, the sort keeps two keys at one time
  // as written, which makes a jump from the first to the second.
  std::ranges::stable_sort(track.keys, {}, &TrackKey::time);
}

void Show(const Track& track, float time, SceneObject& object, Component* component) {
  const auto next = std::ranges::upper_bound(track.keys, time + kTolerance, {}, &TrackKey::time);
  // Before the first key both ends are that key, so its value holds; after the last there is
  // nothing to blend with, and the last value holds.
  const TrackKey& key = next == track.keys.begin() ? *next : *(next - 1);
  Vec4 value = key.numbers;
  if (next != track.keys.end()) {
    // With linear keys of 0 at 0 s and 10 at 1 s, 0.25 s gives 2.5. The blend is unclamped, so an
    // ease may overshoot its key.
    value = LerpUnclamped(value, next->numbers, Eased(next->ease, InverseLerp(key.time, next->time, time)));
  }
  ReadContext context{&object};
  switch (track.property) {
    case Property::Position:
      return object.SetAnchoredPosition(value);
    case Property::X:
      return object.SetAnchoredPosition({value.x, object.AnchoredPosition().y});
    case Property::Y:
      return object.SetAnchoredPosition({object.AnchoredPosition().x, value.x});
    case Property::Scale:
      return object.SetLocalScale(Vec3(value.x, value.y, 1));
    case Property::Rotation:
      return object.SetLocalRotation(value);
    case Property::Size:
      return object.SetSizeDelta(value);
    case Property::Active:
      // On/off and discrete properties take the key already reached and never a blend, so they
      // switch when the next key's time comes.
      return object.SetActive(key.numbers.x != 0);
    case Property::Enabled:
      return component->SetEnabled(key.numbers.x != 0);
    case Property::Discrete:
      return track.field->type->read(key.value, track.field->address(component), context);
    case Property::Floats:
      // Writes only the keyed floats: a track on "Tint.a" sets the fourth and leaves the colour to
      // others.
      std::copy_n(&value.x, track.float_count,
                  static_cast<float*>(track.field->address(component)) + track.first_float);
  }
}

}  // namespace

// Holds no pointers into the scene, so copies can use one graph while each has its own remapped
// lists.
struct AnimatorStates::Graph {
  std::vector<State> states;
  std::vector<Transition> from_any;
};

void AnimatorStates::ReadJson(const Json& json, ReadContext& context) {
  const auto read_track = [&](const std::string& name, const Json& keys) {
    const size_t colon = name.rfind(':');
    // "Panel/Icon:x" is the field "x" on "Panel/Icon". Without a colon the path is ".", and the
    // whole name is the field, since npos + 1 is 0.
    const std::string path = colon == name.npos || colon == 0 ? "." : name.substr(0, colon);
    Track track{.target = objects_.size()};
    objects_.emplace_back(serialize_detail::ResolveObject(path, context));
    components_.emplace_back(Bind(*objects_.back(), name.substr(colon + 1), track));
    ReadKeys(keys, track);
    return track;
  };
  const auto read_state = [&](const std::string& name, const Json& member) {
    StateSource source;
    Read(member, source, context);
    State state{.name = name, .loop = source.loop, .transitions = source.transitions};
    for (const auto& [track, keys] : source.tracks.Members()) {
      state.length =
          std::max(state.length, state.tracks.emplace_back(read_track(track, keys)).keys.back().time);
    }
    for (const auto& [time, operation] : source.events) {
      state.events.emplace_back(time, operations_.size());
      operations_.push_back(operation);
      state.length = std::max(state.length, time);
    }
    std::ranges::sort(state.events);
    // A written length wins, even over later keys and events; otherwise the last key or event sets
    // it.
    state.length = source.length.value_or(state.length);
    // "next" becomes a waiting transition at the end of the list, so the state's own transitions
    // are tried before it.
    if (!source.next.empty()) state.transitions.push_back({.to = source.next, .wait = true});
    for (const Transition& transition : state.transitions) {
      // Checked against the JSON and not the graph, so a state may name one that comes after it.
      if (!json.Find(transition.to)) Fail("unknown state", transition.to);
    }
    return state;
  };

  auto graph = std::make_shared<Graph>();
  for (const auto& [name, member] : json.Members()) {
    try {
      State state = read_state(name, member);
      if (name == kAnyState) {
        // The "*" entry gives only its transitions; it is not a state that can be played.
        graph->from_any = std::move(state.transitions);
      } else {
        graph->states.push_back(std::move(state));
      }
    } catch (const JsonError& error) {
      serialize_detail::RethrowAt(name, error);
    }
  }
  graph_ = std::move(graph);
}

void AnimatorStates::RemapReferences(const CloneMap& clones) {
  clones.Remap(objects_);
  clones.Remap(components_);
  clones.Remap(operations_);
}

REGISTER_COMPONENT(Animator);

int Animator::IndexOf(std::string_view state) const {
  if (!States.graph_) return kNoState;
  const auto& states = States.graph_->states;
  const auto found = std::ranges::find(states, state, &State::name);
  return found == states.end() ? kNoState : static_cast<int>(found - states.begin());
}

bool Animator::HasState(std::string_view state) const { return IndexOf(state) != kNoState; }

std::string_view Animator::CurrentState() const {
  return state_ == kNoState ? std::string_view() : States.graph_->states[state_].name;
}

float Animator::LengthOf(std::string_view state) const {
  return HasState(state) ? States.graph_->states[IndexOf(state)].length : 0;
}

float Animator::NormalizedTime() const {
  const float length = LengthOf(CurrentState());
  // The time of a looping state is not wrapped, so 3 s in a loop of 2 s gives 1.5. A state without
  // length, or no state, counts as finished.
  return length > 0 ? time_ / length : 1;
}

void Animator::Play(std::string_view state) {
  if (!IsIn(state)) Play(state, 0);
}

void Animator::Play(std::string_view state, float normalized_time) {
  if (!HasState(state)) return Log::Error("The animator of {} has no state \"{}\"", Object()->Path(), state);
  Enter(IndexOf(state), normalized_time * LengthOf(state));
}

void Animator::SetInteger(std::string_view name, int value) {
  std::erase_if(parameters_, [&](const auto& parameter) { return parameter.first == name; });
  parameters_.emplace_back(name, value);
}

int Animator::GetInteger(std::string_view name) const {
  const auto found = std::ranges::find_if(parameters_, [&](const auto& it) { return it.first == name; });
  // A parameter that was never set reads as 0, so a transition that wants 0 or false can be taken
  // from the start.
  return found == parameters_.end() ? 0 : found->second;
}

void Animator::OnEnable() {
  if (!States.graph_ || States.graph_->states.empty()) return;
  // With no current state, Enter sends no exit signal for the state that was playing before the
  // animator was disabled.
  state_ = kNoState;
  Play(Entry.empty() ? States.graph_->states.front().name : Entry, 0);
}

void Animator::OnDisable() {
  parameters_.clear();
  // Stops the event loop in Advance if one of its operations has disabled the animator.
  ++entries_;
}

bool Animator::IsLooping() const { return state_ != kNoState && States.graph_->states[state_].loop; }

void Animator::OnUpdate() {
  if (!SteppedByHand) Step(Time::Delta());
}

void Animator::Step(float seconds) {
  if (state_ == kNoState) return;
  TakeTransition();
  // Handlers called by the transition may have disabled the animator, hence the check. A negative
  // speed counts as 0.
  if (IsActiveAndEnabled()) Advance(seconds * std::max(Speed, 0.f));
}

void Animator::Enter(int state, float time) {
  const std::string left(CurrentState());
  const auto& events = States.graph_->states[state].events;
  state_ = state;
  time_ = time;
  // Events before the starting time are skipped, one exactly on it is not: with events at 0, 0.5
  // and 1, entering at 0.5 gives 1.
  fired_ = std::ranges::count_if(events, [&](const auto& event) { return event.first < time; });
  ++entries_;
  // State, time and pose are all in place before the signals go out, so handlers see the new state
  // and may themselves play another.
  Pose();
  if (!left.empty()) OnStateExit.Emit(left);
  OnStateEnter.Emit(States.graph_->states[state].name);
}

void Animator::TakeTransition() {
  const State& state = States.graph_->states[state_];
  // A waiting transition also waits for the events, so one due at the very end is not lost. A loop
  // counts as ended once its first round is over.
  const bool ended = time_ + kTolerance >= state.length && fired_ >= state.events.size();
  // Transitions from any state come first, then the state's own in written order; the first that
  // fits is taken.
  for (const auto* transitions : {&States.graph_->from_any, &state.transitions}) {
    for (const Transition& transition : *transitions) {
      if (transition.wait && !ended) continue;
      if (!transition.when.empty() && GetInteger(transition.when) != transition.Wanted()) continue;
      // A standing condition must not restart its own state in every frame.
      const bool pointless = !transition.wait && transition.to == state.name;
      if (transition.trigger.empty() ? pointless : !GetBool(transition.trigger)) continue;
      // A trigger is spent only when its transition is taken, so one set early stays set until
      // then.
      ResetTrigger(transition.trigger);
      return Enter(IndexOf(transition.to), 0);
    }
  }
}

void Animator::Advance(float seconds) {
  const State& state = States.graph_->states[state_];
  const bool loops = state.loop && state.length > 0;
  const int entry = entries_;
  // Judged before the time moves, so the frame that crosses the end still poses the last keys.
  const bool was_over = time_ > state.length && !loops;
  time_ += seconds;
  // A state that has ended leaves its fields to others.
  if (!was_over) Pose();
  const size_t count = state.events.size();
  while (entry == entries_ && count > 0 && (loops || fired_ < count)) {
    const auto& [at, operation] = state.events[fired_ % count];
    // fired_ counts on through the rounds: with 3 events and a length of 2, a count of 4 means
    // event 1 of the second round, so an event at 0.5 is due at 2.5. A long step calls several in
    // turn.
    if (at + state.length * static_cast<float>(fired_ / count) > time_ + kTolerance) break;
    // Counted before the call, so an operation that steps the animator itself does not run again
    // for the same moment.
    ++fired_;
    Guarded([&, index = operation] { States.operations_[index].Call(); });
  }
}

void Animator::Pose() {
  const State& state = States.graph_->states[state_];
  // A loop wraps here only: 5 s in a length of 2 poses 1 s.
  const float time = state.loop && state.length > 0 ? std::fmod(time_, state.length) : time_;
  for (const Track& track : state.tracks) {
    SceneObject* object = States.objects_[track.target];
    Component* component = States.components_[track.target];
    // A track whose target is gone is passed over; the rest still play.
    if (object && (component || track.property < Property::Enabled)) Show(track, time, *object, component);
  }
}

}  // namespace engine
