#pragma once

#include <functional>
#include <string>

#include "drive/driver.h"
#include "drive/puzzle/bot.h"

/// Plays levels in the running game, through the real input. What cannot be done throws.
class LevelPlayer {
 public:
  struct Outcome {
    bool won = false;
    bool stalled = false;
    /// The bot made `MostMoves` moves, and the level is still undecided.
    bool gave_up = false;
    int frames = 0;
    /// The moves that the bot made.
    int moves = 0;
    /// A hash of the board after every move.
    uint64_t digest = 0;
  };

  /// With `step`, that advances the game by one frame in place of the driver.
  explicit LevelPlayer(drive::Driver& driver, std::function<void()> step = {})
      : driver_(driver), step_(std::move(step)) {}

  /// From anywhere, with tutorials off, up to the moment when the player may move. The board follows from the
  /// driver's seed, the level and the number of the play.
  void Enter(int level, int play = 0);
  /// Out of the level, to the state in which `Enter` starts one, with tutorials off.
  void Leave() { LeaveEverything(); }
  /// Has the bot play until the level is decided.
  Outcome PlayOut();
  /// After that: lets the end pause and the last bonus run, tapping Skip after `SkipBonusAfter`. False when
  /// they stall, or Skip does not end the last bonus at once.
  bool AwaitResult();
  /// Of the last `AwaitResult`: the frames from the end of play to the result, and the most of them that
  /// passed without a move being spent.
  struct Ending {
    int frames = 0;
    int longest_pause = 0;
  };
  const Ending& LastEnding() const { return ending_; }

  /// Until the board waits for a move or the level is decided. False when it stalls.
  bool Settle();
  /// A drag between side neighbours, two taps across a corner (as the glove allows), or a double tap.
  void Make(Bot::Move move);
  /// Makes the move, and tells whether the game took it: whether it started to swap exactly these two
  /// cells (a swap that matches nothing slides back), or spent a move on the double tap. Cells that are
  /// still moving take nothing.
  bool Swap(MK_PuzzleBlockInstance* from, MK_PuzzleBlockInstance* to);
  enum class Swapped { Refused, SlidBack, Made };
  /// The same, and then, for two cells, waits until the swap is over to tell whether it slid back, as one
  /// that sets nothing off does.
  Swapped SwapAndSee(MK_PuzzleBlockInstance* from, MK_PuzzleBlockInstance* to);
  void Tap(const MK_PuzzleBlockInstance* cell);
  void Drag(const MK_PuzzleBlockInstance* from, const MK_PuzzleBlockInstance* to);

  /// The bot moves on while nodes still fall and pop, as a quick player does.
  bool Hasty = false;
  /// Above 0, the bot gives up after so many moves, as on a level of more moves than anyone plays.
  int MostMoves = 0;
  /// Above 0, frames of the last bonus after which a player who waits no longer taps Skip.
  int SkipBonusAfter = 0;

  /// Whether the last `AwaitResult` tapped Skip.
  bool TappedSkip() const { return tapped_skip_; }

  /// How many it has stepped.
  int Frames() const { return frames_; }

  static bool IsInLevel();
  static MK_PuzzleBoard* Board();
  /// As the level's file draws it: from 1, from the top left. Row and column 0 are the ring of holes that the
  /// loader puts around the drawing, where the generators stand.
  static MK_PuzzleBlockInstance* DrawnCell(int column, int row);
  /// The same, for a cell that can be played now: neither a hole nor outside the region in play.
  static MK_PuzzleBlockInstance* PlayedCell(int column, int row);
  /// The region in play, a string for each row from the top, in the marks of a level file. Any obstacle is
  /// "#".
  static std::vector<std::string> BoardRows();
  /// The drawing from its top-left cell to the far corner of the region in play, a string for each row, so
  /// that the mark of drawn column c, row r is the c-th of the r-th string. Cells out of play are "-".
  static std::vector<std::string> DrawnRows();
  /// What keeps the board from resting, for the report of a stall.
  static std::string DescribeBusyCells();

 private:
  void LeaveEverything();
  bool AwaitTurn();
  void Step(int frames = 1);
  /// Keeps the frame of the last region passed or move spent.
  void NoteProgress();
  /// False when it has not come about in the time of a stall, counted from the last region passed or move
  /// spent.
  bool StepUntil(const std::function<bool()>& done);

  drive::Driver& driver_;
  std::function<void()> step_;
  /// Looks at the board after each step, while it is set.
  std::function<void()> watch_;
  int frames_ = 0;
  /// What `NoteProgress` saw last, and the frame in which either changed.
  std::pair<const MK_PuzzleBoard*, int> region_seen_{nullptr, -1};
  int moves_seen_ = -1;
  int last_progress_ = 0;
  bool tapped_skip_ = false;
  Ending ending_;
};
