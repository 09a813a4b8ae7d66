#pragma once

#include <memory>

#include "engine/assets/sprite.h"
#include "engine/base/lifetime.h"

namespace engine {

/// The screen as the game knows it: pixels from the lower-left corner. Its size is the window's first,
/// and never changes; a resized window scales the picture.
class Screen {
 public:
  static Vec2 Size() { return size_; }
  static int Width() { return static_cast<int>(size_.x); }
  static int Height() { return static_cast<int>(size_.y); }
  static float Aspect() { return size_.x / size_.y; }
  static Rect SafeArea() { return {Vec2(0), size_}; }
  /// Draws the scene as it stands, and gives the picture.
  static std::shared_ptr<Texture> Capture();

  /// 0 on a weak device, where costly effects may hold back.
  static inline ThisRun<int> QualityLevel{1};
  /// Wishes for whoever runs the window: pictures a second, and no screen saver. Steps keep their pace.
  static inline ThisRun<int> TargetFrameRate{60};
  static inline ThisRun<bool> KeepAwake{false};

 private:
  friend class Engine;
  static inline Vec2 size_{1920, 1080};
};

}  // namespace engine
