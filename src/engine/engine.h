#pragma once

#include <string>
#include <vector>

#include "engine/base/math.h"

namespace engine {

/// The frame loop. There is one in a process, made after the `Ports` are set.
///
/// A step: input, starts, fixed updates, updates, routines, tweens, late updates, end-of-frame routines,
/// destruction, scene loads, and the preference commit.
class Engine {
 public:
  struct Settings {
    Vec2 screen_size{1280, 720};
    /// Later folders win.
    std::vector<std::string> asset_folders;
    bool developer = false;
  };

  explicit Engine(const Settings& settings);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  /// Quits, unless that was done, and destroys the scene.
  ~Engine();

  /// Advances the game by 1/60 s.
  void Step();
  void Draw();
  /// Tells the components, and saves. The caller stops stepping.
  void SetPaused(bool paused);
  void Quit();

  static std::string Version();
  /// Started with `--developer`.
  static bool IsDeveloper() { return developer_; }
  static bool IsQuitting() { return quitting_; }
  /// Asks whoever runs the loop to end it.
  static void RequestQuit() { quit_requested_ = true; }
  static bool IsQuitRequested() { return quit_requested_; }

 private:
  static inline bool developer_ = false;
  static inline bool quitting_ = false;
  static inline bool quit_requested_ = false;
  float fixed_time_owed_ = 0;
  bool paused_ = false;
};

}  // namespace engine
