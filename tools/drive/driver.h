#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/json.h"
#include "engine/scene/scene_object.h"
#include "platform/headless_host.h"

namespace drive {

/// A command that could not do its work, a stall, or an error in the log that nobody expected.
class Failure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using Words = std::vector<std::string>;

struct Options : platform::HeadlessOptions {
  /// Off leaves the scene empty, for a test that builds its own.
  bool load_first_scene = true;
  /// Errors that contain one of these are expected, from the start of the game on.
  std::vector<std::string> allowed_errors;
};

/// The real game, headless, played through the real input path. Operations throw `Failure`.
/// Positions are window pixels, from the top-left corner.
class Driver {
 public:
  /// Something the finger can work: a button, or a thing to drag.
  struct Tappable {
    engine::Ref<engine::SceneObject> object;
    engine::Vec2 position;
    /// It only answers a drag, so a tap does nothing.
    bool drag_only = false;
  };

  explicit Driver(const Options& options = {});
  ~Driver();

  /// Runs script lines, and gives what the last one prints (null for nothing).
  engine::Json Run(std::string_view script);

  void Step(int frames = 1);
  /// Called after each step, once its saves are committed, with what the step took in wall-clock
  /// milliseconds. Replaces the one before; empty for none.
  void OnEachStep(std::function<void(double step_ms)> hook) { on_step_ = std::move(hook); }
  void Wait(float seconds);
  /// False when `seconds` went by first.
  bool WaitFor(const std::function<bool()>& done, float seconds = 30);
  /// For a scene, or an active object such as a form.
  void Until(std::string_view name, float seconds = 30);

  /// Waits until an object of that name can be tapped, and taps it. Names before a "/" are any of its
  /// ancestors: "UITipForm/Close".
  void Tap(std::string_view name);
  void Tap(engine::Vec2 position);
  void Drag(engine::Vec2 from, engine::Vec2 to, float seconds = 0.3f);
  void Hold(engine::Vec2 position, float seconds);
  /// What a tap or a drag would reach now.
  std::vector<Tappable> Buttons() const;
  std::optional<Tappable> FindButton(std::string_view name) const;
  /// The middle of an active object, named as for `Tap`.
  engine::Vec2 PositionOf(std::string_view name) const;
  static engine::Vec2 PositionOf(const engine::SceneObject& object);
  /// Between window pixels and the engine's screen pixels, either way.
  static engine::Vec2 FlipY(engine::Vec2 position);

  engine::Json State();
  void Shot(const std::string& file) { host_->SaveScreenshot(file); }

  /// Errors that contain `text` are expected from now on.
  void AllowError(std::string text) { allowed_.push_back(std::move(text)); }
  /// The unexpected errors so far, which are then forgotten.
  std::vector<std::string> TakeErrors() { return std::exchange(errors_, {}); }

  platform::HeadlessHost& Host() { return *host_; }
  const Options& Settings() const { return options_; }

 private:
  void WatchForStall();

  Options options_;
  std::vector<std::string> allowed_;
  std::vector<std::string> errors_;
  int hook_;
  /// The frame since which no look found anything to tap, or -1.
  int64_t nothing_to_tap_since_ = -1;
  std::function<void(double)> on_step_;
  std::optional<platform::HeadlessHost> host_;
};

/// Writes one JSON line to standard output.
void Print(const engine::Json& result);

/// Takes the options that every verb knows out of `words`. Throws on a data folder with an empty name, as the
/// game does.
Options TakeOptions(Words& words);

/// The value after an option such as "--plays", if it is there.
std::optional<std::string> OptionValue(const Words& words, std::string_view option);
/// The word at `index` as a number. Without a fallback it must be there.
double Number(const Words& words, size_t index, std::optional<double> fallback = std::nullopt);
/// The whole number, 0 or more, after an option such as "--plays", or the fallback without one. Throws on any
/// other value: a count below 0 or past an int would never be reached, or would be cut.
int Count(const Words& words, std::string_view option, int fallback);

// The driver is extended from any file, by a static of one of these. `words` leaves out the name.

/// A script command. It gives what to print, or null. `arguments` and `does` are its line in `help`.
struct Command {
  using Run = std::function<engine::Json(Driver&, const Words& words)>;
  Command(std::string name, std::string arguments, std::string does, Run run);
  Command(std::string name, Run run) : Command(std::move(name), "", "", std::move(run)) {}

  /// Every command with its line, as a table in Markdown.
  static std::string Help();
};

/// More members for `state`.
struct StateFields {
  explicit StateFields(std::function<void(engine::Json& state)> add);
};

/// A verb of pellwick-drive. It makes its own `Driver`, and gives the exit code.
struct Verb {
  using Run = std::function<int(const Options&, const Words& words)>;
  Verb(std::string name, std::string usage, Run run);

  static const Run* Find(const std::string& name);
  static std::string Usage();
};

/// What `pellwick-drive help` prints: the verbs, and a table of the script commands in Markdown.
std::string HelpText();

/// Runs a script in a new pellwick-drive process, and gives its exit code.
int RunInNewProcess(std::string_view script, const Options& options);

}  // namespace drive
