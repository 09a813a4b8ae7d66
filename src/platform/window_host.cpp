/*
 * Runs the game in an SDL window. RunInWindow builds the platform services, hands them to the
 * engine through its ports, loads scene 0 and enters Loop. Each round of the loop turns SDL events
 * into queued input, advances the game in fixed steps until it has caught up with the steady
 * clock, then draws one picture and sleeps until the next is due. While the window is minimised
 * the loop blocks on events instead, so the game neither steps nor draws.
 */
#include "platform/window_host.h"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "engine/base/time.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "platform/curl_web.h"
#include "platform/gl_renderer.h"
#include "platform/machine.h"
#include "platform/mixer_audio.h"
#include "platform/sqlite_storage.h"

namespace platform {
namespace {

using engine::Engine;
using engine::Input;
using engine::Key;
using engine::Ports;
using SteadyClock = std::chrono::steady_clock;

// Rounded once to whole clock ticks, so that the due time advances by equal amounts and gathers no
// float error.
constexpr auto kStep =
    std::chrono::round<SteadyClock::duration>(std::chrono::duration<float>(engine::Time::kStep));
// After a longer hitch the game slows down rather than skip what the player should have seen.
constexpr int kMostStepsToCatchUp = 6;
// A pinch of this share of the window is as one notch of the wheel.
constexpr float kPinchPerNotch = 0.03f;

constexpr std::pair<SDL_Keycode, Key> kKeys[] = {
    {SDLK_ESCAPE, Key::Escape}, {SDLK_AC_BACK, Key::Escape}, {SDLK_HOME, Key::Home},
    {SDLK_RETURN, Key::Enter},  {SDLK_KP_ENTER, Key::Enter}, {SDLK_BACKSPACE, Key::Backspace}};

int StepsPerPicture() {
  const int rate = engine::Screen::TargetFrameRate;
  // The division drops the remainder and the clamp catches both ends: 30 gives 2 steps, 120 gives
  // 0 and so 1, and 5 gives 12 and so 6. A rate of zero or less means one step.
  return rate > 0 ? std::clamp(60 / rate, 1, kMostStepsToCatchUp) : 1;
}

class Loop {
 public:
  Loop(Engine& engine, GlWindow& window) : engine_(engine), window_(window) {}

  void Run() {
    auto due = SteadyClock::now();
    while (!Engine::IsQuitRequested()) {
      SDL_Event event;
      // Quit is tested before each event, or a minimised window would go on waiting after the
      // request. A restoring event clears minimised_, and the same loop then drains the rest by
      // polling.
      while (!Engine::IsQuitRequested() && (minimised_ ? SDL_WaitEvent(&event) : SDL_PollEvent(&event)))
        Handle(event);
      const auto now = SteadyClock::now();
      // After a long wait, due is pulled forward to six steps before now and the time before that
      // is dropped. The loop leaves due at the first step still in the future.
      for (due = std::max(due, now - kMostStepsToCatchUp * kStep); due <= now; due += kStep) engine_.Step();
      engine_.Draw();
      window_.Present();
      engine::Screen::KeepAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
      // With 2 steps to a picture this sleeps one step past the next due time, so that the next
      // round finds both steps due.
      std::this_thread::sleep_until(due + (StepsPerPicture() - 1) * kStep);
    }
  }

 private:
  // SDL reports the first finger as the mouse, too.
  void Handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        return Engine::RequestQuit();
      case SDL_WINDOWEVENT:
        return HandleWindow(event.window.event);
      case SDL_MOUSEMOTION:
        return Input::QueueMove(ToScreen(event.motion.x, event.motion.y));
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT) return;
        return (event.button.state == SDL_PRESSED ? Input::QueuePress : Input::QueueRelease)(
            ToScreen(event.button.x, event.button.y));
      case SDL_MOUSEWHEEL:
        return Input::QueueWheel(event.wheel.preciseY);
      case SDL_MULTIGESTURE:
        // Spreading the fingers by 0.06 of the window gives 2 notches; closing them gives a
        // negative turn.
        return Input::QueueWheel(event.mgesture.dDist / kPinchPerNotch);
      case SDL_TEXTINPUT:
        return Input::QueueText(event.text.text);
      case SDL_KEYDOWN:
        for (const auto& [code, key] : kKeys) {
          // A held key sends repeated key-downs. They pass for Backspace alone, so that holding it
          // goes on deleting.
          if (event.key.keysym.sym == code && (!event.key.repeat || key == Key::Backspace))
            Input::QueueKey(key);
        }
        return;
      case SDL_KEYUP:
        for (const auto& [code, key] : kKeys) {
          if (event.key.keysym.sym == code) Input::QueueKeyRelease(key);
        }
    }
  }

  void HandleWindow(int what) {
    if (what == SDL_WINDOWEVENT_MINIMIZED || what == SDL_WINDOWEVENT_HIDDEN) minimised_ = true;
    if (what == SDL_WINDOWEVENT_RESTORED || what == SDL_WINDOWEVENT_MAXIMIZED ||
        what == SDL_WINDOWEVENT_SHOWN)
      minimised_ = false;
    // Reached for every window event, so one that changes nothing here, such as a move, repeats
    // the current state.
    engine_.SetPaused(minimised_);
  }

  engine::Vec2 ToScreen(int x, int y) const { return window_.ToScreen(x, y, engine::Screen::Size()); }

  Engine& engine_;
  GlWindow& window_;
  bool minimised_ = false;
};

}  // namespace

void RunInWindow(const WindowOptions& options) {
  // The ports and the engine point at these locals. Destruction runs in reverse, so the engine
  // goes before the services, preferences before the storage they use, and the renderer before its
  // window.
  const DataFolder folder(options.data_folder);
  GlWindow window(options.size, options.fullscreen ? GlWindow::Mode::Fullscreen : GlWindow::Mode::Windowed);
  GlRenderer renderer(window, window.DrawableSize());
  SystemClock clock;
  SystemEntropy entropy;
  LinuxDevice device(folder);
  SqliteStorage storage(folder.Path());
  engine::Preferences preferences(&storage);
  MixerAudio audio;
  Ports::clock = &clock;
  Ports::entropy = &entropy;
  Ports::device = &device;
  Ports::preferences = &preferences;
  Ports::audio = &audio;
  Ports::renderer = &renderer;
  engine::Web::port = &engine::Immortal<CurlWeb>();

  Engine engine({window.DrawableSize(), AssetFolders(), options.developer});
  engine::Scene::Load(0);
  Loop(engine, window).Run();
}

}  // namespace platform
