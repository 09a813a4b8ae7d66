#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "puzzle/core/types.h"

/// A joined tile. It is anchored at a cell, and covers the corner where that cell meets its right, lower and
/// lower-right neighbours.
class MK_IGamePan {
 public:
  virtual ~MK_IGamePan() = default;

  virtual void ReSet(int index) = 0;
  virtual void AddToTarget(MK_PuzzleBlockInstance* blockInstance, int groupId) = 0;
  /// Returns it to its pool.
  virtual void RemoveFromTarget() = 0;
};

/// The joined tiles of one board, by anchor and key. A group id of -1 is no group.
class MK_PanStateManager {
 public:
  void Init(const MK_PuzzleBoard* board);
  static std::string GetAdjustedName(const std::string& name, int groupId);

  /// Spawns the template `name` when the cell has no such tile yet. Null when no pool has it.
  MK_IGamePan* GetGameState(MK_PuzzleBlockInstance* blockInstance, const std::string& name, int groupId = -1);
  void RemoveGameState(const MK_PuzzleBlockInstance* bi, const std::string& name, int groupId = -1);
  void ClearGameState(const std::string& name, int groupId = -1);

  std::vector<std::map<std::string, MK_IGamePan*>> GameStateDic;
};

/// Keeps a look that spreads over cells (grass, jelly, a highlight) in step with the cells that have it.
class MK_SpliceUtility {
 public:
  using Check = std::function<bool(MK_PuzzleBlockInstance*)>;

  /// The anchors of the four tiles that touch a cell.
  static constexpr std::array _dirList{PuzzleDir::None, PuzzleDir::Up, PuzzleDir::Left, PuzzleDir::UpLeft};
  /// The cells that a tile covers, in the order of its index's bits.
  static constexpr std::array _combineDirList{PuzzleDir::None, PuzzleDir::Right, PuzzleDir::Down,
                                              PuzzleDir::DownRight};

  /// A bit for each covered cell that passes, plus 16 when the anchor is a shaded cell.
  static int GetSpriteIndex(MK_PuzzleBlockInstance* blockInstance, const Check& check);
  /// 1 for a shaded cell, 0 for a plain one, 2 for none.
  static int HasShadow(const MK_PuzzleBlockInstance* blockInstance);

  /// Call it whenever a cell gains or loses the look.
  static void Refresh(MK_PuzzleBlockInstance* blockInstance, const std::string& name, const Check& check,
                      int groupId = -1);
  // The one tile anchored at the cell.
  static void Reset(MK_PuzzleBlockInstance* blockInstance, const std::string& name, const Check& check,
                    int groupId = -1);
  static void Remove(MK_PuzzleBlockInstance* bi, const std::string& name, int groupId = -1);
  /// The four tiles around the cell.
  static void Delete(MK_PuzzleBlockInstance* bi, const std::string& name);
  /// All of them on the board in play.
  static void Clear(const std::string& name);

  /// The anchors around a cell that lie within the grid.
  static BlockList AnchorsAround(MK_PuzzleBlockInstance* blockInstance);
};
