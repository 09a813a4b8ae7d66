// The `fuzz` verb: random level files through the level check, and those it accepts through the bot.

#include <malloc.h>

#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "drive/memory_wall.h"
#include "drive/puzzle/level_fuzz.h"
#include "drive/puzzle/level_player.h"
#include "engine/assets/assets.h"
#include "puzzle/core/controller.h"
#include "puzzle/core/level/arrangement.h"
#include "puzzle/core/level/game_level.h"
#include "puzzle/core/level/level_manager.h"

namespace drive {
namespace {

/// The level of the order whose file the random ones take the place of. It asks nothing of its own: no
/// seed, no lesson.
constexpr int kSlot = 12;
constexpr int kMostMoves = 100;
constexpr int kSkipBonusAfter = 45 * 60;

/// The arrangement's values that a level file gives in a comment, `# arrangement: MoveStep 2000 StepOffset
/// -3`, as a value of the arrangement's entry would. One that is no whole number is left at 0.
std::pair<int, int> ArrangedMoves(std::string_view text) {
  constexpr std::string_view kLine = "# arrangement: MoveStep ";
  const size_t at = text.find(kLine);
  if (at == text.npos) return {0, 0};
  std::istringstream line(
      std::string(text.substr(at + kLine.size(), text.find('\n', at) - at - kLine.size())));
  std::string step, word, offset;
  line >> step >> word >> offset;
  const auto number = [](const std::string& word) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc() && end == word.data() + word.size() ? value : 0;
  };
  return {number(step), word == "StepOffset" ? number(offset) : 0};
}

#if defined(__SANITIZE_ADDRESS__)
/// A sanitizer's shadows and quarantine hold far more than the game itself, so no budget holds there.
constexpr int kBudgetMegabytes = std::numeric_limits<int>::max();
#else
/// An ordinary level plays in about 40.
constexpr int kBudgetMegabytes = 300;
#endif

/// What the process holds in memory now, and at its peak since `ForgetPeak`, in megabytes.
long ResidentMegabytes(std::string_view field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':')
      return std::stol(line.substr(field.size() + 1)) / 1024;
  }
  return 0;
}

/// The peak starts again from what is held now, once what the level before freed has gone back.
void ForgetPeak() {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
}

struct Tally {
  int levels = 0, accepted = 0, refused = 0, plays = 0, wins = 0, given_up = 0, faults = 0;
};

class Fuzz {
 public:
  Fuzz(Driver& driver, const Words& words)
      : driver_(driver),
        player_(driver),
        plays_(Count(words, "--plays", 1)),
        budget_(Count(words, "--memory", kBudgetMegabytes)),
        wall_(WallFor(budget_)),
        keep_(OptionValue(words, "--keep").value_or("")),
        verbose_(std::ranges::count(words, "--verbose") > 0) {
    player_.Hasty = std::ranges::count(words, "--hasty") > 0;
    // A level of millions of moves is played as far as anyone would play it, and its last bonus skipped
    // after a while.
    player_.MostMoves = kMostMoves;
    player_.SkipBonusAfter = kSkipBonusAfter;
    if (!keep_.empty()) std::filesystem::create_directories(keep_);
    // A level whose memory runs away is stopped as it passes the budget, before it takes the machine with it.
    driver_.OnEachStep([this](double) {
      if (ResidentMegabytes("VmRSS") > budget_) throw Failure(OverBudget());
    });
  }

  ~Fuzz() { driver_.OnEachStep({}); }

  /// Tries the random level of that number. False when it found a fault.
  bool Try(int index) {
    const uint64_t seed = Random(driver_.Settings().seed * 1'000'003 + index).Next();
    return Try(RandomLevel(seed), fmt::format("level-{}", index), false);
  }

  /// Tries a level file. False when it found a fault.
  bool Try(const std::filesystem::path& file) {
    std::ifstream stream(file);
    if (!stream) throw Failure("cannot read " + file.string());
    return Try(std::string(std::istreambuf_iterator<char>(stream), {}), file.filename().string(), true);
  }

 private:
  /// A file's refusal is printed with the file's name, which the game's line, naming the slot, cannot give.
  bool Try(const std::string& text, const std::string& name, bool from_file) {
    // What a crash leaves behind, for the next run to play again.
    const std::string kept = keep_.empty() ? "" : fmt::format("{}/{}.txt", keep_, name);
    if (!kept.empty()) std::ofstream(kept) << text;
    ++tally_.levels;
    if (verbose_) Print(Json::Object{{"name", name}, {"level", text}});
    std::string fault;
    ForgetPeak();
    try {
      if (Load(text))
        fault = Play();
      else if (from_file)
        Print(Json::Object{{"refused", name}, {"why", refusal_}});
    } catch (const std::exception& error) {
      fault = error.what();
    }
    if (fault.empty()) {
      if (!kept.empty()) std::filesystem::remove(kept);
      return true;
    }
    ++tally_.faults;
    Print(Json::Object{{"fault", fault}, {"name", name}, {"level", text}});
    // Memory that ran out leaves the game half done, and every level after it would fail for it.
    if (fault.find("std::bad_alloc") != std::string::npos)
      throw Failure(fmt::format(
          "{} ran out of memory{}, and the levels after it cannot be tried", name,
          MemoryWall::Stands() ? fmt::format(" at the wall of {} MB", WallFor(budget_)) : std::string()));
    return false;
  }

 public:
  Json Summary(double seconds) const {
    return Json::Object{{"levels", tally_.levels},   {"accepted", tally_.accepted},
                        {"refused", tally_.refused}, {"plays", tally_.plays},
                        {"wins", tally_.wins},       {"given_up", tally_.given_up},
                        {"faults", tally_.faults},   {"seconds", std::lround(seconds)}};
  }

 private:
  /// Through the game's own loading, in the place of the slot's file. False when the check refuses it, which
  /// it must say in one line that names the level; anything else it logs throws.
  bool Load(const std::string& text) {
    MK_LevelArrangeData::LevelArrangeItem& item =
        *MK_GameLevelManager::Instance()->GetLevelArrangeItem(kSlot);
    // The level before may still be on the screen, and its views read its data as they go.
    previous_ = std::exchange(item.LevelAsset, nullptr);
    item.Told = item.Refused = false;
    item.Seed = 0;
    std::tie(item.MoveStep, item.StepOffset) = ArrangedMoves(text);
    Assets::MountText(fmt::format("{}/{}", MK_LevelArrangeData::LEVEL_FOLDER, item.LevelName), text);
    item.Init();
    const std::vector<std::string> errors = driver_.TakeErrors();
    const std::string refusal =
        fmt::format("{}/{} is refused: ", MK_LevelArrangeData::LEVEL_FOLDER, item.LevelName);
    if (item.LevelAsset && errors.empty()) {
      ++tally_.accepted;
      return true;
    }
    if (!item.LevelAsset && errors.size() == 1 && errors.front().find(refusal) != std::string::npos) {
      ++tally_.refused;
      refusal_ = errors.front().substr(errors.front().find(refusal) + refusal.size());
      return false;
    }
    throw Failure(fmt::format("the check {} it with {}", item.LevelAsset ? "accepted" : "refused",
                              errors.empty() ? "no line" : fmt::format("{}", fmt::join(errors, " | "))));
  }

  /// As `levels` plays a level, and leaves it. Gives what went wrong, or nothing.
  std::string Play() {
    std::string fault = PlayEach();
    // What follows a fault is of its making. What the level logs as it is left is its own, and so is a
    // crash on the way out: the next level is not blamed for them.
    if (!fault.empty()) driver_.TakeErrors();
    player_.Leave();
    if (const std::vector<std::string> errors = driver_.TakeErrors(); fault.empty() && !errors.empty())
      fault = fmt::format("error as the level was left: {}", fmt::join(errors, " | "));
    return fault;
  }

  std::string PlayEach() {
    for (int play = 0; play < plays_; ++play) {
      player_.Enter(kSlot, play);
      const LevelPlayer::Outcome outcome = player_.PlayOut();
      ++tally_.plays;
      tally_.wins += outcome.won;
      tally_.given_up += outcome.gave_up;
      if (outcome.stalled) return fmt::format("stall in play {}: {}", play, LevelPlayer::DescribeBusyCells());
      // Its goals are met by play. (One may be lost without a move: a board on which no swap can be made.)
      if (outcome.won && outcome.moves == 0)
        return fmt::format("play {} was won before the first move", play);
      const bool ended = outcome.gave_up || player_.AwaitResult();
      const LevelPlayer::Ending& ending = player_.LastEnding();
      if (verbose_) {
        Print(Json::Object{{"play", play},
                           {"won", outcome.won},
                           {"frames", outcome.frames},
                           {"endingFrames", ending.frames},
                           {"longestPause", ending.longest_pause}});
      }
      if (!ended) {
        return fmt::format("{} in play {}: {}",
                           player_.TappedSkip() ? "Skip did not end the last bonus" : "stall after the end",
                           play, LevelPlayer::DescribeBusyCells());
      }
      // The last bonus spends a move every fraction of a second: half a minute without one holds the player.
      constexpr int kLongestPause = 30 * 60;
      if (!outcome.gave_up && ending.longest_pause > kLongestPause)
        return fmt::format("the end of play {} went {} frames without a move", play, ending.longest_pause);
      if (const std::vector<std::string> errors = driver_.TakeErrors(); !errors.empty())
        return fmt::format("error in play {}: {}", play, fmt::join(errors, " | "));
      if (ResidentMegabytes("VmHWM") > budget_) return fmt::format("in play {}: {}", play, OverBudget());
    }
    return "";
  }

  /// Memory that runs away within a frame meets the wall before a check after the frame could name it. It
  /// stands well clear of the budget, so that a level that only passes the budget is named with what it took.
  static long WallFor(long budget) { return std::max(4 * budget, 1024L); }

  std::string OverBudget() const {
    return fmt::format("it took {} MB at its peak, past the budget of {} MB", ResidentMegabytes("VmHWM"),
                       budget_);
  }

  Driver& driver_;
  LevelPlayer player_;
  int plays_;
  /// Megabytes that the whole process may hold while a level plays.
  long budget_;
  MemoryWall wall_;
  std::string keep_;
  bool verbose_;
  std::shared_ptr<MK_GameData> previous_;
  /// What the check said of the level it last refused.
  std::string refusal_;
  Tally tally_;
};

const Verb kFuzz(
    "fuzz",
    "--levels N [--from N] [--files DIR] [--plays N] [--hasty] [--memory MB] [--keep DIR] [--verbose]",
    [](const Options& options, const Words& words) {
      const int levels = Count(words, "--levels", 0);
      const int from = Count(words, "--from", 0);
      const std::optional<std::string> folder = OptionValue(words, "--files");
      const auto start = std::chrono::steady_clock::now();
      Driver driver(options);
      Fuzz fuzz(driver, words);
      bool fine = true;
      if (folder) {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(*folder)) {
          if (entry.path().extension() == ".txt") files.push_back(entry.path());
        }
        std::ranges::sort(files);
        if (files.empty()) throw Failure("there is no level file in " + *folder);
        for (const auto& file : files) fine &= fuzz.Try(file);
      }
      for (int index = from; index < from + levels; ++index) fine &= fuzz.Try(index);
      Print(fuzz.Summary(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()));
      return fine ? 0 : 1;
    });

}  // namespace
}  // namespace drive
