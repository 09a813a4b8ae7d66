// The `fuzz` verb: random level files through the level check, and those it accepts through the bot.

#include <malloc.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>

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
  int levels = 0, accepted = 0, refused = 0, plays = 0, wins = 0, faults = 0;
};

class Fuzz {
 public:
  Fuzz(Driver& driver, const Words& words)
      : driver_(driver),
        player_(driver),
        plays_(Count(words, "--plays", 1)),
        budget_(Count(words, "--memory", kBudgetMegabytes)),
        keep_(OptionValue(words, "--keep").value_or("")),
        verbose_(std::ranges::count(words, "--verbose") > 0) {
    player_.Hasty = std::ranges::count(words, "--hasty") > 0;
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
    return Try(RandomLevel(seed), fmt::format("level-{}", index));
  }

  /// Tries a level file. False when it found a fault.
  bool Try(const std::filesystem::path& file) {
    std::ifstream stream(file);
    if (!stream) throw Failure("cannot read " + file.string());
    return Try(std::string(std::istreambuf_iterator<char>(stream), {}), file.filename().string());
  }

 private:
  bool Try(const std::string& text, const std::string& name) {
    // What a crash leaves behind, for the next run to play again.
    const std::string kept = keep_.empty() ? "" : fmt::format("{}/{}.txt", keep_, name);
    if (!kept.empty()) std::ofstream(kept) << text;
    ++tally_.levels;
    if (verbose_) Print(Json::Object{{"name", name}, {"level", text}});
    std::string fault;
    ForgetPeak();
    try {
      fault = Load(text) ? Play() : "";
    } catch (const std::exception& error) {
      fault = error.what();
    }
    if (fault.empty()) {
      if (!kept.empty()) std::filesystem::remove(kept);
      return true;
    }
    ++tally_.faults;
    Print(Json::Object{{"fault", fault}, {"name", name}, {"level", text}});
    return false;
  }

 public:
  Json Summary(double seconds) const {
    return Json::Object{
        {"levels", tally_.levels},        {"accepted", tally_.accepted}, {"refused", tally_.refused},
        {"plays", tally_.plays},          {"wins", tally_.wins},         {"faults", tally_.faults},
        {"seconds", std::lround(seconds)}};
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
    item.Seed = item.MoveStep = item.StepOffset = 0;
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
      return false;
    }
    throw Failure(fmt::format("the check {} it with {}", item.LevelAsset ? "accepted" : "refused",
                              errors.empty() ? "no line" : fmt::format("{}", fmt::join(errors, " | "))));
  }

  /// As `levels` plays a level. Gives what went wrong, or nothing.
  std::string Play() {
    for (int play = 0; play < plays_; ++play) {
      player_.Enter(kSlot, play);
      const LevelPlayer::Outcome outcome = player_.PlayOut();
      ++tally_.plays;
      tally_.wins += outcome.won;
      const bool ended = !outcome.stalled && player_.AwaitResult();
      if (verbose_) {
        const LevelPlayer::Ending& ending = player_.LastEnding();
        Print(Json::Object{{"play", play},
                           {"won", outcome.won},
                           {"frames", outcome.frames},
                           {"endingFrames", ending.frames},
                           {"longestPause", ending.longest_pause}});
      }
      if (!ended) return fmt::format("stall in play {}: {}", play, LevelPlayer::DescribeBusyCells());
      if (const std::vector<std::string> errors = driver_.TakeErrors(); !errors.empty())
        return fmt::format("error in play {}: {}", play, fmt::join(errors, " | "));
      if (ResidentMegabytes("VmHWM") > budget_) return fmt::format("in play {}: {}", play, OverBudget());
    }
    return "";
  }

  std::string OverBudget() const {
    return fmt::format("it took {} MB at its peak, past the budget of {} MB", ResidentMegabytes("VmHWM"),
                       budget_);
  }

  Driver& driver_;
  LevelPlayer player_;
  int plays_;
  /// Megabytes that the whole process may hold while a level plays.
  long budget_;
  std::string keep_;
  bool verbose_;
  std::shared_ptr<MK_GameData> previous_;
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
