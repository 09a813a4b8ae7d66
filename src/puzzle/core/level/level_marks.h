#pragma once

#include <map>
#include <string>
#include <string_view>

#include "puzzle/core/level/level_words.h"

/// What the characters in a level's grid mean. A cell is a word of such marks, which add up.
class LevelMarks {
 public:
  /// With the marks that every level knows.
  LevelMarks();

  /// Throws `LevelError` for a meaning that makes no sense.
  void Define(char mark, std::string_view meaning);
  /// Throws `LevelError` for an unknown mark.
  MK_LevelData::BlockData Cell(std::string_view marks) const;

 private:
  std::map<char, std::string> meanings_;
};
