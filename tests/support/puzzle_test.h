#pragma once

#include <gmock/gmock.h>

#include "drive/puzzle/level_player.h"
#include "puzzle/core/board/block.h"
#include "puzzle/core/board/board.h"
#include "puzzle/core/controller.h"
#include "puzzle/core/level/game_level.h"
#include "puzzle/core/nodes/node.h"
#include "puzzle/core/scene/scene_model.h"
#include "support/engine_test.h"

/// Plays a small level, given as the text of a level file, in the real game: real views, real input.
/// Cells are named as they are drawn: column and row, from 1, from the top left.
class PuzzleTest : public GameTest {
 protected:
  /// Without a `moves` line there are 20. Returns when the board waits for the first move.
  void PlayLevel(std::string_view text, int seed = 1);
  /// The same, but nothing falls, so that the board shows exactly what a move has done.
  void PlayStill(std::string_view text, int seed = 1);
  /// A level that the game would refuse to load: it is not checked, and nothing waits for it to rest.
  void PlayRefused(std::string_view text);
  void PlayRefused(MK_GameData level) { Enter(std::move(level), 1); }

  // Each makes its move and lets it play out. A stall, or a move that the game does not take, fails the test.
  void Swap(FastVector2Int from, FastVector2Int to);
  void DoubleTap(FastVector2Int cell) { Swap(cell, cell); }
  /// The same for a move that the game must not take.
  void SwapRefused(FastVector2Int from, FastVector2Int to);
  void Settle();

  static MK_PuzzleBlockInstance* Cell(FastVector2Int drawn) {
    return LevelPlayer::DrawnCell(drawn.x, drawn.y);
  }
  static MK_PuzzleNodeInstance* NodeAt(FastVector2Int drawn) { return Cell(drawn)->StayingNode; }
  /// The region in play, as "rgb/_H-". Any obstacle is "#".
  static std::string Rows();
  static int Left(MK_GameTargetType target) { return SceneModel()->GetTargetCount(target); }
  static int MovesLeft() { return Game()->Level->LeftStep; }
  static MK_PuzzleGameMain* Game() { return MK_PuzzleGameMain::Instance(); }
  static MK_PuzzleSceneInstance* SceneModel() { return MK_PuzzleGameMain::MK_PuzzleScene(); }

  LevelPlayer player_{*this};
  /// Off for a level that the game would refuse to load.
  bool check_levels_ = true;

 private:
  void Start(MK_GameData level, int seed);
  void Enter(MK_GameData level, int seed);
};
