#pragma once

#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/reflect.h"

namespace engine {

enum class Key { Escape, Home, Enter, Backspace };
REFLECT_ENUM(Key, Escape, Home, Enter, Backspace)

/// The player's input as one step sees it. Positions are screen pixels.
struct InputFrame {
  Vec2 position;
  Vec2 delta;
  /// The finger is on the glass; it came down in this step; it left in this step.
  bool held = false;
  bool pressed = false;
  bool released = false;
  /// Wheel notches, or a pinch of like effect. Positive spreads.
  float wheel = 0;
  /// Keys that went down, and keys that came up, in this step.
  std::vector<Key> keys;
  std::vector<Key> released_keys;
  std::string typed;
};

/// Queues what the window or a script reports, and samples it once a step. A step takes at most one
/// press or release, so that a quick click is never lost.
class Input {
 public:
  static const InputFrame& Current();
  static bool WasKeyPressed(Key key);
  static bool WasKeyReleased(Key key);

  static void QueueMove(Vec2 position);
  static void QueuePress(Vec2 position);
  static void QueueRelease(Vec2 position);
  static void QueueWheel(float notches);
  static void QueueKey(Key key);
  static void QueueKeyRelease(Key key);
  static void QueueText(std::string text);

 private:
  friend class Engine;
  static void Sample();
};

}  // namespace engine
