#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/lifetime.h"

/// What a running tutorial forbids: named flags that lock buttons and gestures, and the cells that may be
/// touched.
class TutorialBlackBoard {
 public:
  static void SetFlag(std::string_view name) { _currentFlags->emplace(name); }
  static void ResetFlag(std::string_view name) { _currentFlags->erase(std::string(name)); }
  static bool HasFlag(std::string_view name) { return _currentFlags->contains(name); }

  /// By cell index. It replaces the earlier list; an empty one allows every cell.
  static void AddLimitedBlocks(std::vector<int> indexes) { _limitedBlocks = std::move(indexes); }
  static void ClearLimitedBlocks() { _limitedBlocks->clear(); }
  static bool IsBlockCanClick(const class MK_PuzzleBlockInstance* block);

  static void Clear() {
    _currentFlags->clear();
    ClearLimitedBlocks();
  }

 private:
  static inline engine::ThisRun<std::set<std::string, std::less<>>> _currentFlags;
  static inline engine::ThisRun<std::vector<int>> _limitedBlocks;
};
