#pragma once

#include <istream>
#include <string>
#include <vector>

// What a score file says. Times are seconds. The notation is in docs/effects.md.

namespace sounds {

struct Note {
  double start = 0, length = 0;
  int key = 0;
};

/// One instrument's line.
struct Part {
  static constexpr int kDrums = -1;

  /// A General MIDI program, or `kDrums`.
  int program = 0;
  int velocity = 0;
  /// From -1 (left) to 1.
  double pan = 0;
  double length = 0;
  std::vector<Note> notes;
};

/// A sine, or a band of noise, that glides from one pitch to another.
struct Sweep {
  bool noise = false;
  double start = 0, length = 0;
  /// In hertz.
  double from = 0, to = 0;
  /// The share of the length over which it swells; it dies away over the rest.
  double swell = 0;
  double gain = 0;
  /// Tremolo, in hertz.
  double flutter = 0;
};

struct Sound {
  std::string name;
  /// The peak, in decibels below full scale.
  double level = 0;
  /// The longest it may ring. Not for loops, which last as long as their longest part.
  double limit = 0;
  bool loop = false;
  std::vector<Part> parts;
  std::vector<Sweep> sweeps;

  /// To the end of the last note, without its ring.
  double Length() const;
};

/// Throws `std::runtime_error`, naming the line.
std::vector<Sound> ReadScore(std::istream& text);

}  // namespace sounds
