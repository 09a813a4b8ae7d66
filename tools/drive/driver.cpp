/*
 * Plays the game frame by frame for a script, and keeps the registry of commands, verbs and state
 * fields that other code adds to. `Run` looks up the first word of each line there and calls that
 * command with the driver, whose taps, drags and waits all come down to `Step`, which advances the
 * frames. `Step` also times each frame for the callback and watches for stalls. What cannot be
 * done is thrown as `Failure`, while error lines that the game logs gather in `errors_`. Callers
 * count y from the opposite edge to the engine, so positions pass through `FlipY` on the way in
 * and out.
 */
#include "drive/driver.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>

#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/base/time.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"

namespace drive {

using namespace engine;

namespace {

// Seconds of game time, counted in frames, so a slow machine does not bring a stall or a missed
// tap nearer.
constexpr float kStallSeconds = 30;
constexpr int kFramesBetweenStallChecks = 180;
constexpr float kTapPatience = 10;

// Filled by the constructors of `Command`, `StateFields` and `Verb`, which run for constants at
// namespace scope, before `main`. The maps keep the help and the usage in order of name.
struct Extensions {
  struct Help {
    std::string arguments;
    std::string does;
  };
  std::map<std::string, Command::Run> commands;
  std::map<std::string, Help> help;
  std::vector<std::function<void(Json&)>> state_fields;
  std::map<std::string, std::pair<std::string, Verb::Run>> verbs;
};

// Rounds to the nearest frame, so less than half a step gives 0.
int Frames(float seconds) { return static_cast<int>(std::lround(seconds / Time::kStep)); }

// The last piece must be the object itself; the others must be found in order among its ancestors,
// with any number of objects between. "UIMoreMovesForm/Buy" fits a Buy at any depth below
// UIMoreMovesForm: Buy is popped at the object, the form on the climb.
bool IsNamed(const SceneObject* object, std::string_view name) {
  std::vector<std::string_view> pieces = Split(name, '/');
  if (object->Name() != pieces.back()) return false;
  for (; object && !pieces.empty(); object = object->Parent()) {
    if (object->Name() == pieces.back()) pieces.pop_back();
  }
  return pieces.empty();
}

const SceneObject* FindActive(const std::vector<SceneObject*>& objects, std::string_view name) {
  for (const SceneObject* object : objects) {
    // An inactive object hides everything below it, so its children are not searched either.
    if (!object->IsActiveSelf()) continue;
    if (IsNamed(object, name)) return object;
    if (const SceneObject* found = FindActive(object->Children(), name)) return found;
  }
  return nullptr;
}

/// Its middle, or else a corner that nothing covers.
std::optional<Driver::Tappable> Reach(SceneObject* object) {
  if (const auto* button = object->GetComponent<Button>(); button && !button->IsInteractable())
    return std::nullopt;
  const Camera* camera = Canvas::CameraOf(object);
  const auto* collider = object->GetComponent<BoxCollider>();
  const Rect bounds = collider ? collider->WorldBounds() : object->WorldRect();
  // The middle first, then a tenth of the way in from two opposite corners.
  for (const Vec2& share : {Vec2(0.5f), Vec2(0.1f, 0.1f), Vec2(0.9f, 0.9f)}) {
    const Vec2 screen = camera ? Vec2(camera->WorldToScreen({bounds.At(share), 0})) : Vec2(-1);
    if (!Screen::SafeArea().Contains(screen)) continue;
    // The object itself must be what a press at that point would meet. One that lies under another
    // form fails here, although it is active.
    if (Pointer::HandlerAt(screen) == object) return Driver::Tappable{object, Driver::FlipY(screen)};
    if (Pointer::DraggableAt(screen) == object) return Driver::Tappable{object, Driver::FlipY(screen), true};
  }
  return std::nullopt;
}

// An object with several handlers is listed once, at its first place. The cast goes from the
// handler interface to the component that implements it, so a handler must be a `Component` too.
template <class Handler>
void AddHandlerObjects(std::vector<SceneObject*>& objects) {
  for (Handler* handler : Scene::FindComponents<Handler>()) {
    SceneObject* object = dynamic_cast<Component*>(handler)->Object();
    if (std::ranges::find(objects, object) == objects.end()) objects.push_back(object);
  }
}

/// Those that answer a press, then those that answer only a drag.
std::vector<SceneObject*> HandlerObjects() {
  std::vector<SceneObject*> objects;
  // While the pointer is off nothing can be tapped, and the stall watch counts that time as well.
  if (!Pointer::Enabled) return objects;
  AddHandlerObjects<PointerHandler>(objects);
  AddHandlerObjects<DragHandler>(objects);
  return objects;
}

}  // namespace

Driver::Driver(const Options& options) : options_(options), allowed_(options.allowed_errors) {
  // The hook comes before the host, so errors logged while the game starts are kept too. A line is
  // let through if it contains one of the allowed texts anywhere.
  hook_ = Log::AddHook([this](LogLevel level, std::string_view line) {
    const auto allows = [&](const std::string& text) { return line.find(text) != line.npos; };
    if (level >= LogLevel::Error && std::ranges::none_of(allowed_, allows)) errors_.emplace_back(line);
  });
  host_.emplace(options);
  if (!options.load_first_scene) return;
  Scene::Load(0);
  Step();
}

Driver::~Driver() {
  // The host goes first, so that errors logged as it shuts down still reach the hook. The hook
  // holds `this`, so it must be gone before the members are.
  host_.reset();
  Log::RemoveHook(hook_);
}

// Returns what the last command gave; the results of those before it are dropped. A failure leaves
// the rest of the script undone, but not what has already run.
Json Driver::Run(std::string_view script) {
  Json printed;
  for (const std::string_view line : Split(script, '\n')) {
    std::istringstream stream{std::string(line)};
    // Words part at white space and there is no quoting, so no argument can contain a space.
    const Words words(std::istream_iterator<std::string>(stream), {});
    if (words.empty() || words[0].starts_with('#')) continue;
    const auto& commands = Immortal<Extensions>().commands;
    const auto command = commands.find(words[0]);
    if (command == commands.end()) throw Failure("unknown command " + words[0]);
    printed = command->second(*this, Words(words.begin() + 1, words.end()));
  }
  return printed;
}

void Driver::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    const auto start = std::chrono::steady_clock::now();
    // Only the host's step is timed, not the callback or the stall check.
    host_->Step();
    if (on_step_)
      on_step_(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    // The first look that finds nothing sets the frame, and from then on this looks after every
    // frame until something answers.
    if (nothing_to_tap_since_ >= 0 || Time::Frame() % kFramesBetweenStallChecks == 0) WatchForStall();
  }
}

// A level has a stall rule of its own, which its bot applies. A look now and then finds the screens that
// answer; one that finds nothing is followed by a look every frame, since buttons that are only between two
// forms, or are stilled while one slides, answer again a moment later. Only half a minute of frames in which
// nothing answered is a stall.
void Driver::WatchForStall() {
  // The cheap tests come first, so the objects are searched only when the scene does not settle
  // it.
  const bool fine =
      !options_.load_first_scene || Scene::ActiveName() == "PuzzleScene" ||
      std::ranges::any_of(HandlerObjects(), [](SceneObject* it) { return Reach(it).has_value(); });
  if (fine) {
    nothing_to_tap_since_ = -1;
    return;
  }
  if (nothing_to_tap_since_ < 0) nothing_to_tap_since_ = Time::Frame();
  if (static_cast<float>(Time::Frame() - nothing_to_tap_since_) * Time::kStep <= kStallSeconds) return;
  // Cleared before the throw, so a caller that catches it and plays on has the full time again.
  nothing_to_tap_since_ = -1;
  throw Failure("stall: there is nothing to tap in " + State().Dump());
}

void Driver::Wait(float seconds) { Step(Frames(seconds)); }

// Looks before the first step and again after the last. With 2 frames allowed it looks three times
// and steps twice; with 0 it looks once and does not step.
bool Driver::WaitFor(const std::function<bool()>& done, float seconds) {
  for (int left = Frames(seconds); !done(); Step()) {
    if (--left < 0) return false;
  }
  return true;
}

void Driver::Until(std::string_view name, float seconds) {
  // The name may be that of the scene or of an active object in it, which need not be tappable.
  if (WaitFor([&] { return Scene::ActiveName() == name || FindActive(Scene::Roots(), name); }, seconds))
    return;
  throw Failure(fmt::format("{} did not come in {}", name, State().Dump()));
}

void Driver::Tap(std::string_view name) {
  // A button that is still sliding in would be gone from under the finger.
  std::optional<Tappable> found;
  // Compares this look with the one a frame earlier, so the first never succeeds and a tap by name
  // takes at least one step before the press. A button seen at x = 300, 310 and 311 is at rest on
  // the third look: it moved 10, then 1.
  const auto at_rest = [&] {
    const auto before = std::exchange(found, FindButton(name));
    return before && found && glm::distance(before->position, found->position) < 2;
  };
  if (!WaitFor(at_rest, kTapPatience))
    throw Failure(fmt::format("{} cannot be tapped in {}", name, State().Dump()));
  Tap(found->position);
}

void Driver::Tap(Vec2 position) { Hold(position, 0); }

void Driver::Hold(Vec2 position, float seconds) { Drag(position, position, seconds); }

// Press, moves and release each get a frame of their own, so that the game sees them one after
// another. There is at least one move, so even a tap lasts three frames.
void Driver::Drag(Vec2 from, Vec2 to, float seconds) {
  Input::QueuePress(FlipY(from));
  Step();
  const int frames = std::max(Frames(seconds), 1);
  for (int frame = 1; frame <= frames; ++frame) {
    // The last move takes `to` itself, so rounding cannot leave the finger short of it.
    Input::QueueMove(FlipY(frame == frames ? to : Lerp(from, to, static_cast<float>(frame) / frames)));
    Step();
  }
  Input::QueueRelease(FlipY(to));
  Step();
}

std::vector<Driver::Tappable> Driver::Buttons() const {
  std::vector<Tappable> buttons;
  for (SceneObject* object : HandlerObjects()) {
    if (const auto button = Reach(object)) buttons.push_back(*button);
  }
  return buttons;
}

std::optional<Driver::Tappable> Driver::FindButton(std::string_view name) const {
  for (SceneObject* object : HandlerObjects()) {
    // An object of that name that is covered or disabled is passed over, and a later one of the
    // same name can still be found.
    if (auto button = IsNamed(object, name) ? Reach(object) : std::nullopt) return button;
  }
  return std::nullopt;
}

Vec2 Driver::PositionOf(std::string_view name) const {
  // Asks only that the object is active, not that it can be tapped, so this can also aim at what
  // has no handler.
  const SceneObject* object = FindActive(Scene::Roots(), name);
  if (!object) throw Failure(fmt::format("there is no active {}", name));
  return PositionOf(*object);
}

Vec2 Driver::PositionOf(const SceneObject& object) {
  const auto* collider = object.GetComponent<BoxCollider>();
  const Vec2 middle = (collider ? collider->WorldBounds() : object.WorldRect()).Center();
  // The object must have a camera; `Reach` handles one without, this does not.
  return FlipY(Canvas::CameraOf(&object)->WorldToScreen({middle, 0}));
}

// Its own inverse, so it serves both directions: on a screen 1000 high, 200 becomes 800 and 800
// becomes 200.
Vec2 Driver::FlipY(Vec2 position) { return {position.x, Screen::Size().y - position.y}; }

// The messages of failures call this too, so the added fields must cope with any moment of the
// game.
Json Driver::State() {
  Json state = Json::Object{{"scene", Scene::ActiveName()}};
  for (const auto& add : Immortal<Extensions>().state_fields) add(state);
  return state;
}

void Print(const Json& result) {
  std::puts(result.Dump().c_str());
  // Output to a pipe is buffered, and a killed process loses its buffer. `crash` relies on each
  // line being out before the next step.
  std::fflush(stdout);
}

std::optional<std::string> OptionValue(const Words& words, std::string_view option) {
  const auto found = std::ranges::find(words, option);
  if (found == words.end()) return std::nullopt;
  // Whatever word follows is the value, even one that looks like an option; only the end of the
  // words counts as missing.
  if (found + 1 == words.end()) throw Failure(fmt::format("{} needs a value", option));
  return found[1];
}

double Number(const Words& words, size_t index, std::optional<double> fallback) {
  // The fallback stands in for a missing word only; one that is present but malformed still fails.
  if (index >= words.size() && fallback) return *fallback;
  if (index >= words.size()) throw Failure("a number is missing");
  const std::string& word = words[index];
  double number = 0;
  // The whole word must be used up: "12x" stops at the x and is refused.
  if (std::from_chars(word.data(), word.data() + word.size(), number).ptr != word.data() + word.size()) {
    throw Failure(word + " is not a number");
  }
  return number;
}

int Count(const Words& words, std::string_view option, int fallback) {
  const std::optional<std::string> asked = OptionValue(words, option);
  if (!asked) return fallback;
  const double wanted = Number({*asked}, 0);
  // Tested before the cast, which is undefined for a double that `int` cannot hold. The condition
  // is written as a negation so that NaN, for which every comparison is false, is refused too.
  // "1e3" gives 1000, while 2.5 fails against its floor, 2.
  if (!(wanted >= 0 && wanted <= std::numeric_limits<int>::max() && wanted == std::floor(wanted)))
    throw Failure(fmt::format("{} takes a whole number, 0 or more, not {}", option, *asked));
  return static_cast<int>(wanted);
}

namespace {

std::optional<std::string> TakeOption(Words& words, std::string_view option) {
  std::optional<std::string> value = OptionValue(words, option);
  const auto found = std::ranges::find(words, option);
  // A value means that the option and the word after it are both there, so erasing two stays in
  // range.
  if (value) words.erase(found, found + 2);
  return value;
}

}  // namespace

// Takes the shared options out of `words` and leaves the rest for the verb. An option that is not
// given keeps its default; of one given twice, the first is taken and the second stays in `words`.
Options TakeOptions(Words& words) {
  Options options;
  if (auto folder = TakeOption(words, "--data-dir")) {
    // Empty, it would play on a folder that is gone when it ends, and the mistake would go unseen.
    if (folder->empty()) throw Failure("The data folder's name is empty");
    options.data_folder = std::move(*folder);
  }
  if (const auto seed = TakeOption(words, "--seed")) options.seed = static_cast<int64_t>(Number({*seed}, 0));
  if (const auto size = TakeOption(words, "--size")) options.size = platform::ParseSize(*size);
  options.developer = std::erase(words, "--developer") > 0;
  return options;
}

Command::Command(std::string name, std::string arguments, std::string does, Run run) {
  // The help is stored first because the next line moves the name away. A second command of the
  // same name replaces the first.
  Immortal<Extensions>().help[name] = {std::move(arguments), std::move(does)};
  Immortal<Extensions>().commands[std::move(name)] = std::move(run);
}

std::string Command::Help() {
  std::string text = "| command | what it does |\n|---|---|\n";
  for (const auto& [name, help] : Immortal<Extensions>().help) {
    const std::string line = help.arguments.empty() ? name : name + " " + help.arguments;
    text += fmt::format("| `{}` | {} |\n", line, help.does);
  }
  return text;
}

StateFields::StateFields(std::function<void(Json&)> add) {
  // Fields are added to the state in the order in which they were registered.
  Immortal<Extensions>().state_fields.push_back(std::move(add));
}

Verb::Verb(std::string name, std::string usage, Run run) {
  Immortal<Extensions>().verbs[std::move(name)] = {std::move(usage), std::move(run)};
}

const Verb::Run* Verb::Find(const std::string& name) {
  const auto& verbs = Immortal<Extensions>().verbs;
  const auto found = verbs.find(name);
  // The pointer stays good while other verbs are added, since a map does not move its entries.
  return found == verbs.end() ? nullptr : &found->second.second;
}

std::string Verb::Usage() {
  std::string text = "usage: pellwick-drive VERB [--data-dir DIR] [--seed N] [--size WxH] [--developer]\n";
  for (const auto& [name, verb] : Immortal<Extensions>().verbs)
    text += verb.first.empty() ? fmt::format("  {}\n", name) : fmt::format("  {} {}\n", name, verb.first);
  return text;
}

int RunInNewProcess(std::string_view script, const Options& options) {
  // Deleted on return, which is why the function waits for the child that reads its script from
  // there.
  const platform::TemporaryFolder folder;
  const std::string file = folder.Path() + "/rest.play";
  // The temporary stream closes at the end of this statement, so the script is written out before
  // the child starts.
  std::ofstream(file) << script;
  Words words = {platform::ProgramFolder() + "/pellwick-drive",
                 "script",
                 file,
                 "--data-dir",
                 options.data_folder,
                 "--seed",
                 std::to_string(options.seed),
                 "--size",
                 fmt::format("{}x{}", options.size.x, options.size.y)};
  if (options.developer) words.push_back("--developer");
  std::vector<char*> arguments;
  // These point into the strings of `words`, so every word must be added before this loop, and
  // `words` must outlive the spawn.
  for (std::string& word : words) arguments.push_back(word.data());
  // `posix_spawn` finds the end of the arguments by this null.
  arguments.push_back(nullptr);
  pid_t child = 0;
  int status = 0;
  if (posix_spawn(&child, arguments[0], nullptr, nullptr, arguments.data(), environ) != 0 ||
      waitpid(child, &status, 0) < 0) {
    throw Failure("cannot start " + words[0]);
  }
  // A child ended by a signal has no exit status and counts as a failure, 1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace drive
