#pragma once

#include "puzzle/core/board/block_enumerator.h"
#include "puzzle/elements/wallpaper.h"

// TODO(unbuilt): what the board asks of the obstacles. Each class goes to its obstacle's own header.

class MK_PuzzleState;

class MK_PaintDropManager {
 public:
  bool HaveFlyingDrop() const { return false; }
};

class MK_PopCornManager {
 public:
  explicit MK_PopCornManager(MK_PuzzleBoard*) {}
  void GeneratePopCorn(BlockEnumerator) {}
};

class MK_JigsawBoardManager {
 public:
  void ClearAll() {}
  void AddState(MK_PuzzleState*, MK_PuzzleBlockInstance*) {}
  void SortIds() {}
  bool HasPendingPop() const { return false; }
};

class MK_SpreadingIceManager {
 public:
  void Init(BlockEnumerator) {}
  bool UpdateInfo(BlockEnumerator) { return false; }
  MK_PuzzleBlockInstance* ChooseExpandPos(BlockEnumerator) { return nullptr; }
  void ExpandSpreadingIce(MK_PuzzleBlockInstance*) {}
};

class MK_PopsicleGenerator {
 public:
  static void GeneratePopsicle(BlockEnumerator) {}
  static void GenerateExtraSubPopsicle(MK_PuzzleBoard*, const std::vector<Vec2>&) {}
  static bool HasPopingPopSicle() { return false; }
  static bool HasPopingIce() { return false; }
  static void Clear() {}
};

class MK_ActiveFoamNodeManager {
 public:
  void Init(BlockEnumerator) {}
  bool UpdateInfo(BlockEnumerator) { return false; }
  MK_PuzzleBlockInstance* ChooseExpandPos(BlockEnumerator) { return nullptr; }
  void ExpandFoam(MK_PuzzleBlockInstance*) {}
  void ResetCurrentFoam(BlockEnumerator) {}
};

class MK_PuzzleSnowManGenerator {
 public:
  static void GenerateSnowMan(BlockEnumerator) {}
};
