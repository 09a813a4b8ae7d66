#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "support/puzzle_test.h"

/// A board with one letter a cell, top row first. The letters are a level file's marks, except that "." is
/// any node that does not matter: a colour other than red, laid out so that it offers no move.
using Sketch = std::vector<std::string>;
using Place = FastVector2Int;

/// Compares boards before and after a move. Their levels ask for red.
class SketchTest : public PuzzleTest {
 protected:
  void PlaySketch(const Sketch& sketch) {
    std::string level = fmt::format("targets Red {}\n", kRedWanted);
    for (size_t row = 0; row < sketch.size(); ++row) {
      for (size_t column = 0; column < sketch[row].size(); ++column) {
        const char mark = sketch[row][column];
        level += {' ', mark == '.' ? kFiller[(column + 2 * row) % kFiller.size()] : mark};
      }
      level += '\n';
    }
    PlayStill(level);
  }

  /// Obstacles, too, are drawn as ".".
  static Sketch Drawn() {
    Sketch sketch = LevelPlayer::BoardRows();
    for (std::string& row : sketch) {
      std::ranges::replace_if(
          row, [](char mark) { return mark == '#' || kFiller.find(mark) != kFiller.npos; }, '.');
    }
    return sketch;
  }

  static int RedCollected() { return kRedWanted - Left(MK_GameTargetType::Red); }
  static MK_PuzzleBoard* Board() { return SceneModel()->CurrentBoard(); }

 private:
  static constexpr std::string_view kFiller = "ygbpc";
  static constexpr int kRedWanted = 500;
};

/// Names the cases of a parameterised test by their `name`.
struct NameOfCase {
  std::string operator()(const auto& info) const { return info.param.name; }
};
