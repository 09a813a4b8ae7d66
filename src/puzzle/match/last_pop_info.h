#pragma once

#include <limits>

#include "puzzle/core/types.h"

class MK_PuzzlePoppingMethod;
class MK_PuzzleState;

/// The last hits that a cell took. One group hits an element once, and nothing is hit again too soon.
class MK_PuzzleBlockLastPopInfoHolder {
 public:
  void RecordPopInfo(const MK_PuzzlePoppingMethod* popMethod, const MK_PuzzleNodeInstance* node);
  /// A group that hit a layer can no longer hit the node either.
  void RecordPopInfo(const MK_PuzzlePoppingMethod* popMethod, const MK_PuzzleState* state);

  bool CanPop(const MK_PuzzlePoppingMethod* popMethod, const MK_PuzzleNodeInstance* node) const;
  bool CanPop(const MK_PuzzlePoppingMethod* popMethod, const MK_PuzzleState* state) const;

 private:
  float _lastNodePopTime = std::numeric_limits<float>::lowest();
  int _lastNodePopGroupID = std::numeric_limits<int>::min();
  float _lastStatePopTime = std::numeric_limits<float>::lowest();
  int _lastStatePopGroupID = std::numeric_limits<int>::min();
};
