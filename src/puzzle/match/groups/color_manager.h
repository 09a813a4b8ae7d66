#pragma once

#include <array>

#include "foundation/singleton.h"
#include "puzzle/core/types.h"

/// Chooses the colour of a colour clear, and keeps clears that run together on different colours.
class MK_PuzzlePopGroupColorManager : public SimpleSingleton<MK_PuzzlePopGroupColorManager> {
 public:
  void Reset();
  /// No colour is being cleared.
  void Init() { _popingValues.fill(false); }

  // Each chooses among the colours on the cell's board that are not being cleared, and marks its choice.
  // None when there is no such colour.
  NodeValue GetAllColorMaxNodeValue(const MK_PuzzleBlockInstance* block);
  NodeValue GetAllColorRandNodeValue(const MK_PuzzleBlockInstance* block);
  /// Ends the clearing of a colour.
  void RemoveFromNodeValueList(NodeValue nodeValue);

 private:
  static constexpr int kColorCount = static_cast<int>(NodeValue::Count);

  static bool Accept(int count) { return count > 0; }
  void FreshNodeLists(const MK_PuzzleBlockInstance* block);
  NodeValue Mark(int color);

  std::array<bool, kColorCount> _popingValues{};
  std::vector<int> _nodeCounts = std::vector<int>(kColorCount);
};
