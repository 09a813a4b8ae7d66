/*
 * Brings the headers of the board's obstacles together and declares managers that take the board's
 * cells and leave them as they are.
 */
#pragma once

#include "puzzle/core/board/block_enumerator.h"
#include "puzzle/elements/layers/drops.h"
#include "puzzle/elements/layers/jigsaw.h"
#include "puzzle/elements/layers/popsicle.h"
#include "puzzle/elements/layers/spreading_ice.h"
#include "puzzle/elements/layers/wallpaper.h"

// TODO(unbuilt): what the board asks of the obstacles. Each class goes to its obstacle's own header.

class MK_PopCornManager {
 public:
  explicit MK_PopCornManager(MK_PuzzleBoard*) {}
  void GeneratePopCorn(BlockEnumerator) {}
};

class MK_ActiveFoamNodeManager {
 public:
  void Init(BlockEnumerator) {}
  // False means that the foam may not spread this turn, and the null below names no cell to spread
  // to.
  bool UpdateInfo(BlockEnumerator) { return false; }
  MK_PuzzleBlockInstance* ChooseExpandPos(BlockEnumerator) { return nullptr; }
  void ExpandFoam(MK_PuzzleBlockInstance*) {}
  void ResetCurrentFoam(BlockEnumerator) {}
};

class MK_PuzzleSnowManGenerator {
 public:
  static void GenerateSnowMan(BlockEnumerator) {}
};
