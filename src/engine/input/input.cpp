/*
 * Collects input between steps and turns it into one InputFrame for each. Touches wait in a queue,
 * because one step may take only part of them, while wheel, keys and text are gathered in a frame
 * that the next Sample takes whole. Position and held carry over from the frame before.
 */
#include "engine/input/input.h"

#include <deque>

#include "engine/base/lifetime.h"

namespace engine {
namespace {

struct Touch {
  enum class Kind { Move, Press, Release };
  Kind kind;
  Vec2 position;
};

struct InputState {
  std::deque<Touch> touches;
  /// Only its wheel, keys and text are used.
  InputFrame coming;
  InputFrame current;
};

InputState& State() { return Immortal<InputState>(); }

}  // namespace

const InputFrame& Input::Current() { return State().current; }

bool Input::WasKeyPressed(Key key) { return std::ranges::count(Current().keys, key) > 0; }

bool Input::WasKeyReleased(Key key) { return std::ranges::count(Current().released_keys, key) > 0; }

void Input::QueueMove(Vec2 position) { State().touches.push_back({Touch::Kind::Move, position}); }

void Input::QueuePress(Vec2 position) { State().touches.push_back({Touch::Kind::Press, position}); }

void Input::QueueRelease(Vec2 position) { State().touches.push_back({Touch::Kind::Release, position}); }

void Input::QueueWheel(float notches) { State().coming.wheel += notches; }

void Input::QueueKey(Key key) { State().coming.keys.push_back(key); }

void Input::QueueKeyRelease(Key key) { State().coming.released_keys.push_back(key); }

void Input::QueueText(std::string text) { State().coming.typed += text; }

void Input::Sample() {
  InputState& state = State();
  InputFrame frame = std::exchange(state.coming, {});
  frame.position = state.current.position;
  frame.held = state.current.held;
  // Moves are merged until a press or release ends the step. A queued press, move and release thus
  // take three steps: the press, the movement, then the release.
  while (!state.touches.empty() && !frame.pressed && !frame.released) {
    const Touch touch = state.touches.front();
    // A flick's movement gets a step of its own, or it would never count as a drag.
    if (touch.kind == Touch::Kind::Release && frame.held && frame.position != state.current.position) break;
    state.touches.pop_front();
    frame.position = touch.position;
    // A press while held, or a release while not held, only moves the position.
    frame.pressed = touch.kind == Touch::Kind::Press && !frame.held;
    frame.released = touch.kind == Touch::Kind::Release && frame.held;
  }
  frame.held = frame.pressed || (frame.held && !frame.released);
  // On a press delta stays zero, so the jump from where the last touch ended is not taken for
  // movement.
  if (!frame.pressed) frame.delta = frame.position - state.current.position;
  state.current = std::move(frame);
}

}  // namespace engine
