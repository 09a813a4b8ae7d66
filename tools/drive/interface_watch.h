#pragma once

#include <cstdint>

namespace drive {

class Driver;

/// Counts the game time in which nothing of the interface can be tapped or dragged. Outside a level under way
/// and a lesson, 30 s of it is a stall, though the house may still answer: a player who can reach no screen
/// can only quit. A lesson may point at the house alone, and a level under way has a rule of its own; there,
/// and in a scene switch, the driver's own rule counts the time in which nothing at all answers.
class InterfaceWatch {
 public:
  static constexpr float kStallSeconds = 30;

  explicit InterfaceWatch(Driver& driver) : driver_(driver) {}

  /// Throws `Failure` at a stall, naming the frame since which nothing of the interface answered, and what is
  /// up.
  void Check();

 private:
  bool Waits() const;

  Driver& driver_;
  float since_ = 0;
  int64_t since_frame_ = -1;
};

}  // namespace drive
