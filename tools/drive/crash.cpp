// The `crash` verb: plays the game in a child process, kills it with SIGKILL at a random moment, starts it
// again on the same data folder, and checks that nothing paid for or won was lost. Also the `journal` and
// `act` commands that the child's script uses to tell the parent what it saw.

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "collection/model/doll_date_manager.h"
#include "data/profile/user_info_manager.h"
#include "drive/driver.h"
#include "engine/base/random.h"
#include "engine/base/strings.h"
#include "engine/scene/scene.h"
#include "puzzle/core/level/level_manager.h"
#include "puzzle/extras/puzzle_result.h"

namespace drive {
namespace {

using namespace engine;
using Torvik::Construct::DollDateManager;
using Torvik::Construct::MK_UserInfoManager;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// ---- In the child ----

/// Copies of dolls and items, and unopened boxes: a box that was paid for adds one at least.
int CollectionTally() {
  DollDateManager* collection = DollDateManager::Instance();
  int tally = 0;
  for (const auto& doll : collection->GetDollArchiveDataList()) {
    for (const auto& skin : doll.CollectSkin) tally += skin.Count;
  }
  for (const auto& item : collection->GetItemArchiveDataList()) tally += item.Count;
  for (const auto& series : collection->GetSeriesArchiveDataList()) tally += series.Count;
  for (const auto& series : collection->GetItemSeriesArchiveDataList()) tally += series.Count;
  return tally;
}

/// What must survive the death of the process, and what shows that it was earned.
Json Observe() {
  MK_UserInfoManager* profile = MK_UserInfoManager::Instance();
  const bool success = Scene::Find("UISuccessLevelForm") != nullptr;
  return Json::Object{
      {"coins", profile->Coin()},
      {"level", MK_GameLevelManager::CurrentLevel()},
      {"tally", CollectionTally()},
      {"tickets", Json::Array{profile->GeneralBoxTicket(), profile->SuperBoxTicket()}},
      {"stock", Json::Array{profile->Hammer(), profile->BoomHammer(), profile->ExchangeGlove()}},
      {"success", success},
      {"bought", MK_UserDataInMatchManager::PlusFiveCount.Get()},
  };
}

/// From now on, prints what `Observe` sees after every step that changed it. A step has committed its
/// saves when it returns, so each line is what the store holds until the next.
const Command kJournal("journal", "",
                       "prints what the store must hold after every step that changes it (for `crash`)",
                       [](Driver& driver, const Words&) {
                         auto last = std::make_shared<std::string>();
                         const auto print = [last] {
                           const Json seen = Observe();
                           if (std::string line = seen.Dump(); line != *last) {
                             Print(Json::Object{{"journal", seen}});
                             *last = std::move(line);
                           }
                         };
                         print();
                         driver.OnEachStep([print](double) { print(); });
                         return Json();
                       });

/// "act NAME": what the next lines of the script are doing, for the parent's checks. It takes a step first,
/// so that what the lines before it changed is committed, and in the journal, before it.
const Command kAct("act", "NAME", "tells `crash` what the next lines do",
                   [](Driver& driver, const Words& words) {
                     driver.Step();
                     return Json(Json::Object{{"act", words.at(0)}});
                   });

// ---- In the parent ----

/// A life that is not home by then, or a last one that has not ended, hangs.
constexpr std::chrono::seconds kPatience(120);

/// The fields that the store must keep, as the journal printed them.
constexpr const char* kKept[] = {"coins", "level", "tally", "tickets", "stock"};

const std::string kWinErrand = "act win\nwin\nact none\nhome\n";

/// One purposeful errand of the child, each beginning and ending at home.
std::string Errand(Random& chance) {
  const auto pause = [&] { return fmt::format("wait {:.2f}\n", chance.Range(0.f, 1.2f)); };
  switch (chance.Range(0, 7)) {
    case 0:
    case 1:
      return "grant coins 200\nact box\ntap Boxes\ntap Buy\n" + pause() +
             "tap Skip\nuntil UIGetItemForm\ntap Collect\nwait 1\nact none\nhome\n";
    case 2:
      return "grant coins 200\nact box\ntap Boxes\ntap ItemsTab\ntap Buy\n" + pause() +
             "tap Skip\nuntil UIGetItemForm\ntap Collect\nwait 1\nact none\nhome\n";
    case 3:
    case 4:
      // Out of moves on a level that one move cannot win: buy more and lose after all, then give up.
      return "grant coins 200\nclock 9000\nreach 6\nact none\ntap BottomRight/Play\ntap "
             "UIStartLevelForm/Play\nlose\n"
             "act moves\ntap UIMoreMovesForm/Buy\nwait 2\nact none\nlose\ntap UIMoreMovesForm/Close\n"
             "tap UIMoreMovesForm/Close\ntap UIStartLevelForm/Close\nuntil MainScene\nhome\n";
    default:
      return kWinErrand;
  }
}

/// `level` is where the player stands. Near the last level, the player is sent back to replay. Without
/// errands, the script only wins a level, and ends.
std::string ChildScript(Random& chance, int level, int levels, int errands) {
  constexpr int kReplayFrom = 5;
  std::string script = "journal\nhome\n";
  if (level + errands > levels) script += fmt::format("reach {}\n", kReplayFrom);
  script += "act ready\n";
  for (int i = 0; i < errands; ++i) script += Errand(chance);
  if (errands == 0) script += kWinErrand;
  return script;
}

struct Child {
  pid_t pid = 0;
  int output = -1;
  std::string pending;

  /// The complete lines that came within `wait`.
  std::vector<std::string> Read(milliseconds wait) {
    pollfd watched{output, POLLIN, 0};
    std::vector<std::string> lines;
    if (poll(&watched, 1, static_cast<int>(wait.count())) <= 0) return lines;
    char buffer[4096];
    const ssize_t got = read(output, buffer, sizeof buffer);
    if (got <= 0) {
      close(std::exchange(output, -1));
      return lines;
    }
    pending.append(buffer, got);
    for (size_t end = pending.find('\n'); end != pending.npos; end = pending.find('\n')) {
      lines.push_back(pending.substr(0, end));
      pending.erase(0, end + 1);
    }
    return lines;
  }
};

Child Spawn(const std::string& script_file, const std::string& log_file, const Options& options, int seed) {
  Words words = {platform::ProgramFolder() + "/pellwick-drive",
                 "script",
                 script_file,
                 "--data-dir",
                 options.data_folder,
                 "--seed",
                 std::to_string(seed)};
  std::vector<char*> arguments;
  for (std::string& word : words) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) throw Failure("no pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  Child child;
  const int spawned = posix_spawn(&child.pid, arguments[0], &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipe_ends[1]);
  if (spawned != 0) throw Failure("cannot start " + words[0]);
  child.output = pipe_ends[0];
  return child;
}

/// What a life leaves to the next: its last line, which the store must still hold, and its errand then.
struct Handover {
  Json last;
  std::string act;
};

/// What one life of the child showed, and the checks on it.
class Life {
 public:
  explicit Life(std::optional<Handover> before) : before_(std::move(before)) {}

  void Take(const std::string& line) {
    const Json read = Json::Parse(line);
    if (read.Find("act")) {
      EndAct();
      act_ = read.Get("act").AsString();
      act_start_ = last_;
      if (act_ == "ready") ready_ = true;
      return;
    }
    if (!read.Find("journal")) return;
    const Json& seen = read.Get("journal");
    if (!first_) CheckStart(seen);
    first_ = seen;
    CheckAct(seen, false);
    last_ = seen;
  }

  void EndAct() {
    if (act_ == "moves" && act_start_ && last_) CheckAct(*last_, true);
    act_.clear();
  }

  bool Ready() const { return ready_; }
  const std::string& Act() const { return act_; }
  bool SuccessShown() const { return last_ && last_->Get("success").AsBool(); }
  bool Started() const { return first_.has_value(); }
  const std::optional<Json>& Last() const { return last_; }
  const std::vector<std::string>& Faults() const { return faults_; }
  /// What the game was doing when it died, as far as its lines tell.
  std::string Moment() const {
    if (!ready_ || !last_) return "starting";
    if (last_->Get("success").AsBool()) return "success form open";
    if (!act_start_ || act_.empty() || act_ == "none") return "between errands";
    if (act_ == "box" && Int(*last_, "coins") < Int(*act_start_, "coins")) return "box paid for";
    if (act_ == "moves" && Int(*last_, "bought") > Int(*act_start_, "bought")) return "moves bought";
    return act_;
  }

  /// Starts that found the store one step on from the last line.
  int Ahead() const { return ahead_; }

  /// A life that was killed before it printed anything leaves the store as the one before left it.
  std::optional<Handover> Handed() const {
    if (!last_) return before_;
    return Handover{*last_, act_};
  }

 private:
  static bool Kept(const Json& a, const Json& b) {
    return std::ranges::all_of(kKept, [&](const char* key) { return a.Get(key) == b.Get(key); });
  }
  static int Int(const Json& seen, const char* key) { return static_cast<int>(seen.Get(key).AsInteger()); }

  void Fault(std::string what) { faults_.push_back(std::move(what)); }

  /// The store holds the last line of the life before, or, when the kill came between a step's commit and
  /// its line, what that step of the errand committed.
  void CheckStart(const Json& seen) {
    if (!before_ || Kept(before_->last, seen)) return;
    if (OneStepOn(*before_, seen)) {
      ++ahead_;
      return;
    }
    Fault(fmt::format("the store holds {} where the game last showed {} in {}", seen.Dump(),
                      before_->last.Dump(), before_->act.empty() ? "no errand" : before_->act));
  }

  /// Whether `seen` is where a step of the errand can lead from `last`. What was lost would lead back.
  static bool OneStepOn(const Handover& before, const Json& seen) {
    const Json& was = before.last;
    const auto moved = [&](const char* key) { return Int(seen, key) - Int(was, key); };
    const bool same_kept = seen.Get("tickets") == was.Get("tickets") && seen.Get("stock") == was.Get("stock");
    if (before.act == "box") return moved("tally") > 0 && same_kept;
    if (before.act == "win") return moved("level") >= 0 && moved("coins") >= 0 && moved("tally") == 0;
    if (before.act == "moves") return moved("coins") < 0 && moved("tally") == 0 && moved("level") == 0;
    // Between errands coins are granted and the level is chosen.
    return moved("coins") >= 0 && moved("tally") == 0 && same_kept;
  }

  /// `ended`: the errand is over, so what it paid for must have come.
  void CheckAct(const Json& seen, bool ended) {
    if (!act_start_) return;
    const Json& start = *act_start_;
    const bool paid = Int(seen, "coins") < Int(start, "coins");
    if (act_ == "box" && paid && Int(seen, "tally") <= Int(start, "tally"))
      Fault(fmt::format("coins were taken for a box without its prize: {} after {}", seen.Dump(),
                        start.Dump()));
    if (act_ == "moves" && ended && paid && Int(seen, "bought") <= Int(start, "bought"))
      Fault(
          fmt::format("coins were taken for moves that never came: {} after {}", seen.Dump(), start.Dump()));
    if (act_ == "win" && seen.Get("success").AsBool() && Int(seen, "level") <= Int(start, "level"))
      Fault(fmt::format("the success form is open, but the level is not won: {}", seen.Dump()));
  }

  std::optional<Handover> before_;
  std::optional<Json> first_;
  std::optional<Json> last_;
  std::optional<Json> act_start_;
  std::string act_;
  bool ready_ = false;
  int ahead_ = 0;
  std::vector<std::string> faults_;
};

/// The error lines of a child's log.
std::vector<std::string> ErrorsIn(const std::string& log_file) {
  std::vector<std::string> errors;
  std::ifstream log(log_file);
  for (std::string line; std::getline(log, line);) {
    if (line.starts_with("error:")) errors.push_back(line);
  }
  return errors;
}

/// Where a kill is aimed: within some time after the child's script begins an errand ("ready": any
/// moment of the play; none: the start of the process). Each errand takes about that long.
struct Aim {
  std::string act;
  milliseconds within;
};
/// "success" is the first line that shows the success form.
const Aim kAims[] = {{"", milliseconds(300)},    {"ready", milliseconds(1500)}, {"ready", milliseconds(1500)},
                     {"box", milliseconds(15)},  {"box", milliseconds(15)},     {"moves", milliseconds(8)},
                     {"win", milliseconds(130)}, {"success", milliseconds(20)}};

struct Tally {
  int kills = 0;
  int started = 0;
  int faults = 0;
  int ahead = 0;
  std::map<std::string, int> killed_in;
};

const Verb kCrash("crash", "[--kills N] [--keep DIR]", [](Options options, const Words& words) {
  // The rounds go on until so many kills.
  const int kills = Count(words, "--kills", 200);
  const platform::TemporaryFolder scratch;
  const std::string logs = OptionValue(words, "--keep").value_or(scratch.Path());
  std::filesystem::create_directories(logs);
  const platform::TemporaryFolder data;
  if (options.data_folder.empty()) options.data_folder = data.Path();
  const int levels = [] {
    Options empty;
    empty.load_first_scene = false;
    const Driver game(empty);
    return MK_GameLevelManager::LevelCount();
  }();
  constexpr int kErrands = 30;
  Random chance(options.seed);
  Tally tally;
  std::optional<Handover> handed;
  // The last round is not killed: it must start, and end its script without an error.
  for (int round = 0, done = false; !done; ++round) {
    const bool last = tally.kills == kills;
    done = last;
    const std::string script = fmt::format("{}/life-{}.play", logs, round);
    const std::string log_file = fmt::format("{}/life-{}.log", logs, round);
    const int level = handed ? static_cast<int>(handed->last.Get("level").AsInteger()) : 1;
    std::ofstream(script) << ChildScript(chance, level, levels, last ? 0 : kErrands);
    const Aim& aim = kAims[chance.Range(0, std::size(kAims))];
    const bool in_start = aim.act.empty();
    const milliseconds delay(chance.Range(0, static_cast<int>(aim.within.count())));
    Child child = Spawn(script, log_file, options, round + 1);
    std::ofstream lines(fmt::format("{}/life-{}.out", logs, round));
    Life life(handed);
    std::optional<Clock::time_point> kill_at;
    if (in_start) kill_at = Clock::now() + delay;
    const Clock::time_point give_up = Clock::now() + kPatience;
    bool hung = false;
    while (child.output >= 0 && (last || !kill_at || Clock::now() < *kill_at)) {
      if ((hung = Clock::now() > give_up)) break;
      const auto wait =
          kill_at ? std::chrono::duration_cast<milliseconds>(*kill_at - Clock::now()) : milliseconds(1000);
      for (const std::string& line : child.Read(std::max(wait, milliseconds(0)))) {
        lines << line << '\n';
        life.Take(line);
        const bool aimed_at = life.Act() == aim.act || (aim.act == "success" && life.SuccessShown());
        if (!kill_at && aimed_at) kill_at = Clock::now() + delay;
      }
    }
    if (!last || hung) kill(child.pid, SIGKILL);
    int status = 0;
    waitpid(child.pid, &status, 0);
    while (child.output >= 0) {
      for (const std::string& line : child.Read(milliseconds(1000))) {
        lines << line << '\n';
        life.Take(line);
      }
    }
    const bool was_killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    std::vector<std::string> faults = life.Faults();
    if (hung) faults.push_back("it did not come home in time");
    if (!life.Started() && !(was_killed && in_start)) faults.push_back("it did not start");
    if (life.Ready()) ++tally.started;
    // A script that ran out before its kill has only played longer.
    const bool ran_out = !was_killed && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!was_killed && !hung && !ran_out) faults.push_back(fmt::format("it failed, with status {}", status));
    for (const std::string& error : ErrorsIn(log_file)) faults.push_back(error);
    if (was_killed && !last) {
      ++tally.kills;
      ++tally.killed_in[life.Moment()];
    }
    for (const std::string& fault : faults) {
      Log::Error("Life {}: {} (see {})", round, fault, log_file);
      ++tally.faults;
    }
    tally.ahead += life.Ahead();
    handed = life.Handed();
  }
  Json::Object acts;
  for (const auto& [act, count] : tally.killed_in) acts.emplace_back(act, count);
  Print(Json::Object{{"kills", tally.kills},
                     {"started", tally.started},
                     {"killed_in", acts},
                     {"faults", tally.faults},
                     {"ahead", tally.ahead},
                     {"last", handed ? handed->last : Json()}});
  return tally.faults == 0 ? 0 : 1;
});

}  // namespace
}  // namespace drive
