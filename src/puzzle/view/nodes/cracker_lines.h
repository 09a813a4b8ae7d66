#pragma once

#include "puzzle/core/types.h"

/// Joins neighbouring crackers of one group with line views.
class MK_GameNodeExtraView {
 public:
  static constexpr const char* CRACKER_LINE_H_NAME = "CrackerLine_H";
  static constexpr const char* CRACKER_LINE_V_NAME = "CrackerLine_V";

  /// Once for each board, when its node views exist.
  static void InitCrackerLine(MK_PuzzleBoard* board);

 private:
  static void LineNeighbour(MK_PuzzleBlockInstance* block, PuzzleDir dir);
  static void CreateCrackerLine(MK_PuzzleBlockInstance* b1, MK_PuzzleBlockInstance* b2, PuzzleDir dir);
  static void SetCrackerLinePosition(SceneObject* line, MK_PuzzleBlockInstance* b1,
                                     MK_PuzzleBlockInstance* b2);
};
