#pragma once

#include "engine/base/math.h"

struct SDL_Window;

namespace platform {

/// A window with a current GL ES 3 context. It stays until the process ends: Mesa leaks when shut down.
class GlWindow {
 public:
  enum class Mode { Windowed, Fullscreen, Offscreen };

  /// Throws, with a line for the player, when there is no display or no GL.
  GlWindow(engine::Vec2 size, Mode mode);

  /// In real pixels.
  engine::Vec2 DrawableSize() const;
  /// The part of the window that shows a screen of that shape, between black bars.
  engine::Rect Viewport(engine::Vec2 screen_size) const;
  /// A point as SDL reports it, in the game's screen pixels.
  engine::Vec2 ToScreen(int x, int y, engine::Vec2 screen_size) const;
  void Present();

 private:
  SDL_Window* window_ = nullptr;
};

/// Keeps the leak checker from counting what the graphics driver allocates meanwhile.
struct DriverCall {
  DriverCall();
  ~DriverCall();
};

}  // namespace platform
