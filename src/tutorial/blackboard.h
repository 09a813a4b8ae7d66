#pragma once

#include <string_view>

class MK_PuzzleBlockInstance;

namespace Tov::Tutorial {

// TODO(unbuilt)
class TutorialBlackBoard {
 public:
  static bool HasFlag(std::string_view) { return false; }
  static bool IsBlockCanClick(const MK_PuzzleBlockInstance*) { return true; }
};

}  // namespace Tov::Tutorial
