#pragma once

#include "puzzle/match/pop_group.h"

class MK_GameStateWallPaperSkeletal;

/// Peels wallpaper off a row of cells, one after another, up to the first cell without any.
class MK_PuzzlePopGroupWallPaper : public MK_PuzzlePopGroup {
 public:
  /// With the direction None, only `target` is peeled.
  static MK_PuzzlePopGroupWallPaper* CreateAndPop(MK_GameStateWallPaperSkeletal* sceneState,
                                                  MK_PuzzleBlockInstance* trigger,
                                                  MK_PuzzleBlockInstance* target, PuzzleDir ori);
  static bool IsPoping();
  /// Lets the node that was uncovered look for a match.
  static void AutoCheck(MK_PuzzleBlockInstance* blockInstance);

  MK_PuzzlePopGroupWallPaper(MK_GameStateWallPaperSkeletal* view, MK_PuzzleBlockInstance* trigger,
                             MK_PuzzleBlockInstance* target, PuzzleDir dir);

  MK_PuzzlePopGroupType GroupType() const override { return MK_PuzzlePopGroupType::WallPaper; }
  PuzzleDir GetPuzzleDir() const { return Ori; }
  MK_PuzzleBlockInstance* GetFirstBlock() const { return popBlock; }

 private:
  MK_PuzzlePoppingMethod* CreatePoppingMethod() override;
  void StartPop() override;
  void PopNext(MK_PuzzleBlockInstance* blockInstance);
  void MoveOnFrom(MK_PuzzleBlockInstance* blockInstance);

  MK_PuzzleBlockInstance* popBlock;
  PuzzleDir Ori;
  MK_GameStateWallPaperSkeletal* sceneState;
  /// Ends when the view goes back to its pool.
  Owner view_term_;
};
