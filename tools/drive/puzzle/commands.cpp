// What scripts can do with levels, and the `levels` verb.

#include "drive/puzzle/level_player.h"
#include "engine/base/serialize.h"
#include "engine/base/strings.h"
#include "puzzle/core/board/board.h"
#include "puzzle/core/controller.h"
#include "puzzle/core/level/game_level.h"
#include "puzzle/core/level/level_manager.h"
#include "puzzle/core/scene/scene_model.h"

namespace drive {
namespace {

int Integer(const Words& words, size_t index) { return static_cast<int>(Number(words, index)); }

const Command kLevel(
    "level", "N [PLAY]",
    "starts level N from anywhere, with tutorials off; the board follows from the seed, N and PLAY",
    [](Driver& driver, const Words& words) {
      LevelPlayer(driver).Enter(Integer(words, 0), static_cast<int>(Number(words, 1, 0)));
      return Json();
    });

const Command kAutoplay("autoplay", "",
                        "has the bot play the level until it is won or lost, and prints which",
                        [](Driver& driver, const Words&) {
                          const LevelPlayer::Outcome outcome = LevelPlayer(driver).PlayOut();
                          if (outcome.stalled) throw Failure("stall: " + LevelPlayer::DescribeBusyCells());
                          return Json(Json::Object{{"won", outcome.won}, {"frames", outcome.frames}});
                        });

/// "swap COLUMN ROW COLUMN ROW [refused]", counted as in the level's file. The same cell twice is a double
/// tap; cells that are not side by side (as the glove's corners) are tapped one after the other. A swap is
/// made when its nodes stay where they were sent, and refused when the game does not start it or slides it
/// back. It waits until the swap is over; a double tap is made when it spends a move.
const Command kSwap(
    "swap", "C R C R [refused]",
    "swaps two cells of the level's drawing (from 1, from the top left), or double-taps one, and waits until "
    "the swap is over; fails if the game does not start it or slides it back, or with `refused` unless it "
    "does",
    [](Driver& driver, const Words& words) {
      const auto cell = [&](size_t index) {
        return LevelPlayer::PlayedCell(Integer(words, index), Integer(words, index + 1));
      };
      const bool refused = words.size() > 4 && words[4] == "refused";
      if (words.size() > (refused ? 5 : 4))
        throw Failure("swap takes four numbers, then perhaps \"refused\"");
      using enum LevelPlayer::Swapped;
      const LevelPlayer::Swapped swapped = LevelPlayer(driver).SwapAndSee(cell(0), cell(2));
      if ((swapped == Made) != refused) return Json();
      if (refused) throw Failure("the game took the move");
      throw Failure(swapped == SlidBack ? "the swap slid back" : "the game did not take the move");
    });

const Command kSettle("settle", "", "waits until the board rests", [](Driver& driver, const Words&) {
  if (!LevelPlayer(driver).Settle()) throw Failure("stall: " + LevelPlayer::DescribeBusyCells());
  return Json();
});

const StateFields kLevelState([](Json& state) {
  if (!LevelPlayer::IsInLevel()) return;
  const MK_PuzzleGameMain* game = MK_PuzzleGameMain::Instance();
  state["game_state"] = EnumName(game->State());
  state["moves"] = game->Level->LeftStep;
  for (const auto& [type, count] : MK_PuzzleGameMain::MK_PuzzleScene()->GetTargets())
    state["targets"][EnumName(type)] = count;
  for (const std::string& row : LevelPlayer::DrawnRows()) state["board"].Append(row);
});

/// Prints the level's line. False after a stall or an error. `moves`, above 0, replaces the level's own.
bool PlayLevel(Driver& driver, int level, int plays, int moves, bool hasty) {
  LevelPlayer player(driver);
  player.Hasty = hasty;
  int stalls = 0;
  std::vector<int> moves_to_win;
  uint64_t digest = 0;
  for (int play = 0; play < plays; ++play) {
    player.Enter(level, play);
    MK_PuzzleGameLevel* const played = MK_PuzzleGameMain::Instance()->Level;
    if (moves > 0) played->SetLimitCounter(moves);
    const int given = played->LeftStep;
    const LevelPlayer::Outcome outcome = player.PlayOut();
    if (outcome.won) moves_to_win.push_back(given - played->LeftStep);
    // Spare moves would only lengthen the last bonus.
    if (moves > 0) played->SetLimitCounter(0);
    digest = digest * 31 + outcome.digest;
    if (!outcome.stalled && player.AwaitResult()) continue;
    ++stalls;
    Log::Warning("Level {} stalled in play {}: {}", level, play, LevelPlayer::DescribeBusyCells());
  }
  std::ranges::sort(moves_to_win);
  const size_t errors = driver.TakeErrors().size();
  Print(Json::Object{{"level", level},
                     {"plays", plays},
                     {"wins", moves_to_win.size()},
                     {"stalls", stalls},
                     {"errors", errors},
                     {"frames", player.Frames()},
                     {"digest", fmt::format("{:016x}", digest)},
                     {"moves_to_win", Write(moves_to_win)},
                     {"rss_mb", driver.Host().Device().ResidentBytes() >> 20}});
  return stalls == 0 && errors == 0;
}

const Verb kLevels(
    "levels", "[--only A-B] [--plays N] [--moves N] [--hasty]",
    [](const Options& options, const Words& words) {
      const int plays = Count(words, "--plays", 1);
      const int moves = Count(words, "--moves", 0);
      Driver driver(options);
      const std::string only =
          OptionValue(words, "--only").value_or(fmt::format("1-{}", MK_GameLevelManager::LevelCount()));
      const std::vector<std::string_view> ends = Split(only, '-');
      const Words range = {std::string(ends.front()), std::string(ends.back())};
      const bool hasty = std::ranges::count(words, "--hasty") > 0;
      bool fine = true;
      for (int level = Integer(range, 0); level <= Integer(range, 1); ++level)
        fine &= PlayLevel(driver, level, plays, moves, hasty);
      return fine ? 0 : 1;
    });

}  // namespace
}  // namespace drive
