// The `monkey` verb: random but purposeful input, anywhere in the game.

#include <fstream>
#include <set>

#include "drive/interface_watch.h"
#include "drive/puzzle/level_player.h"
#include "drive/tutorial.h"
#include "engine/base/serialize.h"
#include "engine/base/time.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "puzzle/core/controller.h"
#include "puzzle/core/level/game_level.h"
#include "puzzle/core/scene/scene_model.h"

namespace drive {
namespace {

class Monkey {
 public:
  Monkey(Driver& driver, bool verbose)
      : driver_(driver), random_(driver.Settings().seed), verbose_(verbose), interface_(driver) {
    // A window draws every frame, which is when the renderer reads ahead, sends and lets go of pictures; what
    // the game holds follows the scene on show only if the play is drawn too. One frame in so many is enough
    // for that, at a small share of the time.
    driver.OnEachStep([this](double) {
      if (Time::Frame() % kDrawnEvery) return;
      driver_.Host().Draw();
    });
  }
  ~Monkey() { driver_.OnEachStep({}); }
  Monkey(const Monkey&) = delete;
  Monkey& operator=(const Monkey&) = delete;

  /// One deed, and a short wait. Throws `Failure` at a stall.
  void Act() {
    Choose();
    driver_.Step(random_.Range(1, 45));
    NoteForms();
    WatchLevel();
    interface_.Check();
  }

  const std::set<std::string>& FormsSeen() const { return forms_; }

 private:
  void Choose() {
    struct Deed {
      int weight;
      void (Monkey::*run)();
    };
    static constexpr Deed kDeeds[] = {
        {50, &Monkey::TapButton}, {12, &Monkey::TapAnywhere}, {14, &Monkey::Swipe},
        {6, &Monkey::DragButton}, {4, &Monkey::Hold},         {4, &Monkey::Pinch},
        {3, &Monkey::GoBack},     {2, &Monkey::Leave},        {5, &Monkey::Dawdle},
    };
    // A lesson that allows one gesture alone should be learnt; what a tap has just opened, a menu or a
    // form, is looked at; and most levels should be played to their end, in spite of the buttons beside
    // the board.
    constexpr float kShareOfObedience = 0.8f;
    constexpr float kShareOfMoves = 0.93f;
    if (random_.Value() < kShareOfObedience && FollowTutorial()) return;
    if (std::exchange(look_again_, false)) {
      TapButton();
      look_again_ = false;
      return;
    }
    if (random_.Value() < kShareOfMoves && MakeMove()) return;
    int draw = random_.Range(0, 100);
    (this->*std::ranges::find_if(kDeeds, [&](const Deed& deed) { return (draw -= deed.weight) < 0; })->run)();
  }

  bool MakeMove() {
    if (!MK_PuzzleGameMain::CanPlayerClick() || !BoardIsReachable()) return false;
    const auto move = Bot(random_.Next()).Choose(LevelPlayer::Board());
    if (move) LevelPlayer(driver_).Make(*move);
    return true;
  }

  bool FollowTutorial() {
    if (!FollowPointer(driver_)) return false;
    Tell("the tutorial's pointer");
    return true;
  }

  bool BoardIsReachable() const { return driver_.FindButton("PanRoot").has_value(); }

  /// The less often it has been tapped, the likelier, so that the monkey gets into every corner.
  std::optional<Driver::Tappable> PickButton() {
    std::optional<Driver::Tappable> best;
    float best_appeal = 0;
    for (const Driver::Tappable& button : driver_.Buttons()) {
      const float appeal =
          random_.Value() / std::sqrt(1.f + static_cast<float>(taps_[button.object->Path()]));
      if (appeal <= best_appeal) continue;
      best = button;
      best_appeal = appeal;
    }
    if (!best) return std::nullopt;
    ++taps_[best->object->Path()];
    Tell(best->object->Path());
    return best;
  }

  /// A thing that only answers a drag is dragged somewhere.
  void TapButton() {
    constexpr float kShareOfDoubleTaps = 0.1f;
    const std::optional<Driver::Tappable> button = PickButton();
    if (!button) return;
    if (button->drag_only) return driver_.Drag(button->position, AnyPoint());
    driver_.Tap(button->position);
    if (random_.Value() < kShareOfDoubleTaps) driver_.Tap(button->position);
    look_again_ = true;
  }

  void DragButton() {
    if (const std::optional<Driver::Tappable> button = PickButton())
      driver_.Drag(button->position, AnyPoint());
  }

  void TapAnywhere() { driver_.Tap(AnyPoint()); }
  void Hold() { driver_.Hold(AnyPoint(), random_.Range(0.3f, 3.f)); }
  void Pinch() { Input::QueueWheel(random_.Range(-6.f, 6.f)); }
  void Dawdle() { driver_.Wait(random_.Range(1.f, 4.f)); }

  void Swipe() {
    const Vec2 from = AnyPoint();
    driver_.Drag(from, AnyPoint(), random_.Range(0.05f, 0.5f));
  }

  void GoBack() {
    Tell("Escape");
    Input::QueueKey(Key::Escape);
    Input::QueueKeyRelease(Key::Escape);
  }

  /// Puts the game away for anything from a second to a few days.
  void Leave() {
    Tell("pause");
    driver_.Host().Engine().SetPaused(true);
    driver_.Host().Clock().MoveWallClock(std::pow(10, random_.Range(0.f, 5.5f)));
    driver_.Host().Engine().SetPaused(false);
  }

  /// Likelier near the middle.
  Vec2 AnyPoint() {
    const auto share = [this] { return (random_.Value() + random_.Value()) / 2; };
    return Screen::Size() * Vec2{share(), share()};
  }

  void NoteForms() {
    const Json state = driver_.State();
    if (!state.Get("forms").IsArray()) return;
    for (const Json& form : state.Get("forms").Items()) forms_.insert(form.AsString());
  }

  void WatchLevel() {
    constexpr float kStallSeconds = 30;
    const bool running =
        LevelPlayer::IsInLevel() && MK_PuzzleGameMain::Instance()->State() != GameState::GameOver;
    const int moves = running ? MK_PuzzleGameMain::Instance()->Level->LeftStep : -1;
    const bool rests =
        running && MK_PuzzleGameMain::CanPlayerClick() && MK_PuzzleGameMain::MK_PuzzleScene()->IsSceneIdle();
    if (std::exchange(moves_left_, moves) != moves || !running || rests) last_progress_ = Time::UnscaledNow();
    if (Time::UnscaledNow() - last_progress_ > kStallSeconds)
      throw Failure("stall: " + LevelPlayer::DescribeBusyCells());
  }

  void Tell(std::string_view deed) const {
    if (verbose_) Log::Warning("frame {}: {}", Time::Frame(), deed);
  }

  static constexpr int64_t kDrawnEvery = 50;

  Driver& driver_;
  Random random_;
  bool verbose_;
  InterfaceWatch interface_;
  std::map<std::string, int> taps_;
  std::set<std::string> forms_;
  bool look_again_ = false;
  int moves_left_ = -1;
  float last_progress_ = 0;
};

/// The most the process has held since it started, in MB. It can only rise with the frames, and a growth
/// shows there as a rise, whatever screen the play ends on.
int64_t PeakResidentMb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) return std::atoll(line.c_str() + line.find(':') + 1) >> 10;
  }
  return -1;
}

// What the game holds follows the screen on show, and the house holds more than a level; so besides where
// the play ends, it is measured twice more alike at any length of play: at its peak, and in the house, once
// whatever went before has been drawn long enough ago to be let go (and with which forms up, in case one
// stays).
const Verb kMonkey("monkey", "--frames N [--after SCRIPT-LINES] [--verbose]",
                   [](const Options& options, const Words& words) {
                     constexpr std::string_view kLeaveDecorating = "UIDecorateHomeForm/Back";
                     constexpr std::string_view kSettle = "wait 30";
                     const int frames = Count(words, "--frames", 36000);
                     Driver driver(options);
                     driver.Run(OptionValue(words, "--after").value_or(""));
                     Monkey monkey(driver, std::ranges::count(words, "--verbose") > 0);
                     int stalls = 0;
                     try {
                       while (Time::Frame() < frames) monkey.Act();
                     } catch (const Failure& stall) {
                       ++stalls;
                       Log::Warning("{}", stall.what());
                     }
                     const int64_t frames_played = Time::Frame();
                     const int64_t rss_mb = driver.Host().Device().ResidentBytes() >> 20;
                     const int64_t peak_rss_mb = PeakResidentMb();
                     const Json state = driver.State();
                     Json home_rss_mb, home_forms;
                     try {
                       // The bag of decorate mode is no dialog, and draws pages of its own.
                       driver.Run("home");
                       if (driver.FindButton(kLeaveDecorating)) driver.Tap(kLeaveDecorating);
                       driver.Run(kSettle);
                       home_rss_mb = Json(driver.Host().Device().ResidentBytes() >> 20);
                       home_forms = driver.State().Get("forms");
                     } catch (const Failure& failure) {
                       ++stalls;
                       Log::Warning("on the way home: {}", failure.what());
                     }
                     const size_t errors = driver.TakeErrors().size();
                     Print(Json::Object{{"frames", frames_played},
                                        {"stalls", stalls},
                                        {"errors", errors},
                                        {"forms", Write(monkey.FormsSeen())},
                                        {"rss_mb", rss_mb},
                                        {"peak_rss_mb", peak_rss_mb},
                                        {"home_rss_mb", home_rss_mb},
                                        {"home_forms", home_forms},
                                        {"state", state}});
                     return stalls == 0 && errors == 0 ? 0 : 1;
                   });

}  // namespace
}  // namespace drive
