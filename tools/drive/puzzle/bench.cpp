// The `bench` verb: what the busiest level costs, against the least that this renderer could cost. The
// `switches` verb: what each kind of scene switch costs. The `long-inputs` verb: what the longest inputs that
// the game reads or refuses cost, in the sizes that the tests take to show how their cost grows.

#include <chrono>

#include "data/profile/profile_records.h"
#include "drive/cost.h"
#include "drive/puzzle/level_player.h"
#include "engine/assets/assets.h"
#include "engine/ports/renderer.h"
#include "engine/scene/scene.h"
#include "foundation/storage/player_prefs.h"
#include "fx/image/image_effects.h"
#include "puzzle/core/level/arrangement.h"
#include "puzzle/core/level/level_check.h"
#include "puzzle/core/level/level_file.h"
#include "puzzle/core/level/level_manager.h"
#include "puzzle/core/nodes/node_factory.h"

namespace drive {
namespace {

using Samples = std::vector<double>;

template <class Work>
double Milliseconds(Work&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

float Percentile(Samples samples, size_t percent) {
  std::ranges::sort(samples);
  return static_cast<float>(std::round(samples.at((samples.size() - 1) * percent / 100) * 100) / 100);
}

/// The one with the most cells and layers on the screen at once.
int BusiestLevel() {
  int busiest = 1;
  size_t most = 0;
  for (int level = 1; level <= MK_GameLevelManager::LevelCount(); ++level) {
    const auto& data = MK_GameLevelManager::Instance()->LoadLevel(level)->LevelAsset;
    if (!data) continue;
    MK_GameLevelData& board = data->Boards.front();
    const Rect& region = board.SubLevelDatas.front().Rect;
    size_t things = 0;
    for (int index = 0; index < std::ssize(board.PuzzleBlocks); ++index) {
      const MK_LevelData::BlockData& cell = board.PuzzleBlocks[index];
      if (cell.IsInField() && region.Contains(Vec2(index % board.Width, index / board.Width) + 0.5f))
        things += 1 + cell.BlockStatus.size();
    }
    if (things <= most) continue;
    busiest = level;
    most = things;
  }
  return busiest;
}

/// One blended quad over the screen, and three on each cell of a full board: the least a level's frame could
/// cost.
class Floor {
 public:
  explicit Floor(Vec2 screen) {
    constexpr int kCells = 9;
    constexpr int kTextureSize = 256;
    texture_.width = texture_.height = kTextureSize;
    texture_.pixels.assign(kTextureSize * kTextureSize * 4, 128);
    list_.screen_size = screen;
    AddQuad({Vec2(0), screen});
    const Vec2 cell(screen.y * 112 / 1080);
    for (int i = 0; i < 3 * kCells * kCells; ++i) {
      AddQuad(Rect::Around(
          screen / 2.f + cell * Vec2(i % kCells - kCells / 2, i / kCells % kCells - kCells / 2), cell));
    }
    list_.batches.push_back(
        {&texture_, {Vec2(0), screen}, false, 0, static_cast<uint32_t>(list_.indices.size())});
  }

  void Draw(platform::GlRenderer& renderer) const {
    renderer.Draw(list_);
    renderer.Finish();
  }

 private:
  void AddQuad(Rect rect) {
    const auto first = static_cast<uint32_t>(list_.vertices.size());
    for (const Vec2& corner : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)})
      list_.vertices.push_back({rect.At(corner), corner, ~0u});
    for (const uint32_t corner : {0, 1, 2, 0, 2, 3}) list_.indices.push_back(first + corner);
  }

  Texture texture_;
  DrawList list_;
};

/// Switches the scene's shadow cameras off, as if the scene had none, and back on.
class ShadowSwitch {
 public:
  ShadowSwitch() {
    for (MK_BlitToRenderTexture* shadow : Scene::FindComponents<MK_BlitToRenderTexture>())
      shadows_.emplace_back(shadow);
  }
  bool Any() const { return !shadows_.empty(); }
  /// Whether the last picture showed a shadow.
  bool Cast() const {
    return std::ranges::any_of(shadows_, [](const Ref<MK_BlitToRenderTexture>& it) {
      return it && it->ShowIn && it->ShowIn->Picture;
    });
  }
  void Set(bool on) {
    for (const Ref<MK_BlitToRenderTexture>& shadow : shadows_) {
      if (shadow) shadow->SetEnabled(on);
    }
  }

 private:
  std::vector<Ref<MK_BlitToRenderTexture>> shadows_;
};

// Every frame of the level is drawn with its shadows and without, and the floor beside them, in turns of
// which goes first, so that the share of each is measured on the same pictures under the same load.
const Verb kBench("bench", "[--level N]", [](const Options& options, const Words& words) {
  std::optional<Driver> driver;
  const auto draw = [&] { driver->Host().Draw(); };
  const double first_frame = Milliseconds([&] {
    driver.emplace(options);
    draw();
  });
  const auto chosen = OptionValue(words, "--level");
  const int level = chosen ? static_cast<int>(Number({*chosen}, 0)) : BusiestLevel();
  LevelPlayer(*driver).Enter(level);

  ShadowSwitch shadows;
  const Floor floor_list(options.size);
  Samples logic, frames, plain_frames, floors, shadow_costs, casting_costs;
  int draw_calls = 0;
  const auto timed_step = [&] {
    logic.push_back(CpuMilliseconds([&] { driver->Host().Step(); }));
    double with = 0, without = 0;
    bool cast = false;
    const std::function<void()> draws[] = {
        [&] {
          with = Milliseconds(draw);
          draw_calls = std::max(draw_calls, driver->Host().Renderer().LastDrawCalls());
          cast = shadows.Cast();
        },
        [&] {
          shadows.Set(false);
          without = Milliseconds(draw);
          shadows.Set(true);
        },
        [&] { floors.push_back(Milliseconds([&] { floor_list.Draw(driver->Host().Renderer()); })); }};
    const size_t turn = logic.size();
    for (size_t i = 0; i < std::size(draws); ++i) draws[(turn + i) % std::size(draws)]();
    frames.push_back(logic.back() + with);
    plain_frames.push_back(logic.back() + without);
    shadow_costs.push_back(with - without);
    if (cast) casting_costs.push_back(with - without);
  };
  const bool stalled = LevelPlayer(*driver, timed_step).PlayOut().stalled;

  const float frame = Percentile(frames, 50);
  const float plain = Percentile(plain_frames, 50);
  const float floor = Percentile(floors, 50);
  const auto ratio = [](float a, float b) { return b > 0 ? std::round(a / b * 100) / 100 : 0; };
  Print(Json::Object{{"level", level},
                     {"logic_p99_ms", Percentile(logic, 99)},
                     {"frame_ms", frame},
                     {"frame_p99_ms", Percentile(frames, 99)},
                     {"floor_ms", floor},
                     {"shadows", shadows.Any()},
                     {"frame_without_shadows_ms", plain},
                     {"shadow_ms", Percentile(shadow_costs, 50)},
                     {"casting_frames_pct",
                      static_cast<int>(100 * casting_costs.size() / std::max<size_t>(frames.size(), 1))},
                     {"shadow_ms_when_casting", casting_costs.empty() ? 0.f : Percentile(casting_costs, 50)},
                     {"frame_per_unshadowed", ratio(frame, plain)},
                     {"frame_per_floor", ratio(frame, floor)},
                     {"draw_calls_max", draw_calls},
                     {"first_frame_ms", std::lround(first_frame)},
                     {"rss_mb", driver->Host().Device().ResidentBytes() >> 20},
                     {"pictures_mb", driver->Host().Renderer().PictureBytes() >> 20}});
  return !stalled && driver->TakeErrors().empty() ? 0 : 1;
});

/// Draws every step, as a window does, and keeps the longest frame, logic and picture.
class FrameWatch {
 public:
  explicit FrameWatch(Driver& driver) : driver_(driver) {
    driver.OnEachStep([this](double step_ms) {
      const double draw_ms = Milliseconds([this] { driver_.Host().Draw(); });
      longest_ = std::max(longest_, step_ms + draw_ms);
    });
  }
  ~FrameWatch() { driver_.OnEachStep({}); }

  /// In milliseconds, to a tenth.
  double LongestFrameOf(std::string_view script) {
    return LongestFrameOf([&] { driver_.Run(script); });
  }
  double LongestFrameOf(const std::function<void()>& play) {
    longest_ = 0;
    play();
    return std::round(longest_ * 10) / 10;
  }

 private:
  Driver& driver_;
  double longest_ = 0;
};

// Each kind of scene switch, three times over, through the real buttons (into a level, the same level
// again, and back to the house); the first time loads what the
// scene needs. Each is timed until the new scene has faded in and settled. The game's first picture,
// which no switch comes before, is timed on its own.
const Verb kSwitches("switches", "", [](const Options& options, const Words&) {
  constexpr int kRounds = 3;
  constexpr std::string_view kToPuzzle =
      "tap BottomRight/Play\ntap UIStartLevelForm/Play\nuntil PuzzleScene\nwait 6";
  constexpr std::string_view kAgain = "tap Right/Menu/Options\ntap Right/Menu/Tray/Restart\nwait 8";
  constexpr std::string_view kToMain =
      "tap Right/Menu/Options\ntap Right/Menu/Tray/Quit\nuntil MainScene\nwait 3";
  Driver driver(options);
  // As a window's renderer does before the first frame.
  driver.Host().Renderer().Start();
  FrameWatch watch(driver);
  const double first_frame_ms = watch.LongestFrameOf([&] { driver.Step(); });
  const double first_scene_ms = watch.LongestFrameOf("tap Continue\nuntil Login");
  Json::Object result{{"first_frame_ms", first_frame_ms},
                      {"first_scene_ms", first_scene_ms},
                      {"entrance_to_main_ms", watch.LongestFrameOf("home\nwait 2")}};
  Json::Array to_puzzle, again, to_main;
  for (int round = 0; round < kRounds; ++round) {
    to_puzzle.emplace_back(watch.LongestFrameOf(kToPuzzle));
    again.emplace_back(watch.LongestFrameOf(kAgain));
    to_main.emplace_back(watch.LongestFrameOf(kToMain));
  }
  result.emplace_back("main_to_puzzle_ms", to_puzzle);
  result.emplace_back("puzzle_again_ms", again);
  result.emplace_back("puzzle_to_main_ms", to_main);
  Print(result);
  return driver.TakeErrors().empty() ? 0 : 1;
});

// Each in this thread's own time.
const Verb kLongInputs("long-inputs", "", [](const Options& options, const Words&) {
  Driver driver(options);
  const auto cost = [](const std::function<void()>& work) {
    return std::round(LeastCpuMilliseconds(work) * 100) / 100;
  };
  constexpr int kReds = 200'000;
  std::string reds = "moves 5\ncolours Blue";
  for (int named = 0; named < kReds; ++named) reds += " Red";
  engine::Assets::MountText("PuzzleLevels/reds", reds + "\ntargets Red 1\n  . . . .\n  . . . .\n");
  const double refuse_colours = cost([] {
    MK_LevelArrangeData::LevelArrangeItem item;
    item.LevelName = "reds";
    item.Init();
  });
  driver.TakeErrors();

  // Sets that each hold the next: as deep as the check admits, and far past it.
  const auto nested = [&](int depth) {
    std::string text = "moves 20\ncolours Red Yellow Green Blue\ntargets Red 15\n";
    for (int set = 1; set < depth; ++set) text += fmt::format("set {}: Red, set {}\n", set, set + 1);
    text += fmt::format("set {}: colours\nfeed 1\n", depth);
    for (int line = 0; line < 7; ++line) text += "  . . . . . . .\n";
    const std::string name = fmt::format("nested-{}", depth);
    engine::Assets::MountText("PuzzleLevels/" + name, text);
    const double ms = cost([&] {
      MK_LevelArrangeData::LevelArrangeItem item;
      item.LevelName = name;
      item.Init();
    });
    driver.TakeErrors();
    return ms;
  };
  const double load_nested = nested(static_cast<int>(kDeepestSets));
  const double refuse_nested = nested(100'000);

  // The balance of colours is tuned for the level in play.
  LevelPlayer(driver).Enter(1);
  const std::vector<MK_LevelData::DropProp> colours(20'000,
                                                    {MK_NodeInitProp(NodeType::Normal, NodeValue::Red), 1});
  const PlacedColours placed = {{NodeValue::Red, 3}, {NodeValue::Blue, 2}};
  const double draw = cost([&] {
    for (int draw = 0; draw < 10; ++draw) MK_NodeFactory::GetRandomProp(colours, nullptr, &placed);
  });

  std::string grid = "moves 5\ncolours Red Blue\ntargets Red 1\n";
  std::string row;
  for (int column = 0; column < 1000; ++column) row += "  .";
  for (int line = 0; line < 1000; ++line) grid += row + "\n";
  const double refuse_grid = cost([&] {
    try {
      ParseLevel(grid);
    } catch (const LevelError&) {
    }
  });

  constexpr int kItems = 300'000;
  DravoUtils::DravoPlayerPref::SaveObjectList(
      "", "Items", std::vector<Torvik::Construct::UserItemData>(kItems, {900000, 1}));
  const double read_items = cost([] {
    DravoUtils::DravoPlayerPref::ForgetCaches();
    DravoUtils::DravoPlayerPref::GetObjectList<Torvik::Construct::UserItemData>("", "Items");
  });
  DravoUtils::DravoPlayerPref::DeleteObjectList<Torvik::Construct::UserItemData>("", "Items");

  Print(Json::Object{{"refuse_200000_colours_ms", refuse_colours},
                     {"load_4000_nested_sets_ms", load_nested},
                     {"refuse_100000_nested_sets_ms", refuse_nested},
                     {"draw_10_from_20000_colours_ms", draw},
                     {"refuse_1000_by_1000_grid_ms", refuse_grid},
                     {"read_300000_stored_items_ms", read_items}});
  return driver.TakeErrors().empty() ? 0 : 1;
});

}  // namespace
}  // namespace drive
