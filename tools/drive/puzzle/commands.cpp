// What scripts can do with levels, and the `levels` verb.

#include "drive/puzzle/level_player.h"
#include "engine/base/strings.h"
#include "puzzle/core/board/board.h"
#include "puzzle/core/controller.h"
#include "puzzle/core/level/game_level.h"
#include "puzzle/core/level/level_manager.h"
#include "puzzle/core/scene/scene_model.h"

namespace drive {
namespace {

int Integer(const Words& words, size_t index) { return static_cast<int>(Number(words, index)); }

const Command kLevel("level", [](Driver& driver, const Words& words) {
  LevelPlayer(driver).Enter(Integer(words, 0), static_cast<int>(Number(words, 1, 0)));
  return Json();
});

const Command kAutoplay("autoplay", [](Driver& driver, const Words&) {
  const LevelPlayer::Outcome outcome = LevelPlayer(driver).PlayOut();
  if (outcome.stalled) throw Failure("stall: " + LevelPlayer::DescribeBusyCells());
  return Json(Json::Object{{"won", outcome.won}, {"frames", outcome.frames}});
});

/// "swap COLUMN ROW COLUMN ROW", counted as in the level's file. The same cell twice is a double tap.
const Command kSwap("swap", [](Driver& driver, const Words& words) {
  const auto cell = [&](size_t index) {
    return LevelPlayer::DrawnCell(Integer(words, index), Integer(words, index + 1));
  };
  LevelPlayer(driver).Make({cell(0), cell(2)});
  return Json();
});

const Command kSettle("settle", [](Driver& driver, const Words&) {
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
  for (const std::string& row : LevelPlayer::BoardRows()) state["board"].Append(row);
});

/// Prints the level's line. False after a stall or an error.
bool PlayLevel(Driver& driver, int level, int plays) {
  LevelPlayer player(driver);
  int wins = 0;
  int stalls = 0;
  int moves_left = 0;
  uint64_t digest = 0;
  for (int play = 0; play < plays; ++play) {
    player.Enter(level, play);
    const LevelPlayer::Outcome outcome = player.PlayOut();
    wins += outcome.won;
    moves_left += MK_PuzzleGameMain::Instance()->Level->LeftStep;
    digest = digest * 31 + outcome.digest;
    if (!outcome.stalled && player.AwaitResult()) continue;
    ++stalls;
    Log::Warning("Level {} stalled in play {}: {}", level, play, LevelPlayer::DescribeBusyCells());
  }
  const size_t errors = driver.TakeErrors().size();
  Print(Json::Object{{"level", level},
                     {"plays", plays},
                     {"wins", wins},
                     {"stalls", stalls},
                     {"errors", errors},
                     {"frames", player.Frames()},
                     {"digest", fmt::format("{:016x}", digest)},
                     {"moves_left_a_win", wins > 0 ? moves_left / wins : 0}});
  return stalls == 0 && errors == 0;
}

const Verb kLevels("levels", "[--only A-B] [--plays N]", [](const Options& options, const Words& words) {
  Driver driver(options);
  const std::string only =
      OptionValue(words, "--only").value_or(fmt::format("1-{}", MK_GameLevelManager::LevelCount()));
  const std::vector<std::string_view> ends = Split(only, '-');
  const Words range = {std::string(ends.front()), std::string(ends.back())};
  const int plays = Integer({OptionValue(words, "--plays").value_or("1")}, 0);
  bool fine = true;
  for (int level = Integer(range, 0); level <= Integer(range, 1); ++level)
    fine &= PlayLevel(driver, level, plays);
  return fine ? 0 : 1;
});

}  // namespace
}  // namespace drive
