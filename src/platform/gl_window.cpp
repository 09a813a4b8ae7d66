/*
 * Opens the SDL window with its GL ES 3 context, and maps between window points, real pixels and
 * the game's screen. The constructor does all the setup, and the other methods need the window
 * that it made. `ToScreen` builds on `Viewport`, and `Viewport` on `DrawableSize`, so a pointer
 * position and the picture agree on where the black bars lie.
 */
#include "platform/gl_window.h"

#include <SDL.h>

#include <stdexcept>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace platform {

using engine::Rect;
using engine::Vec2;

#ifdef __SANITIZE_ADDRESS__
// The leak sanitizer counts these two calls for each thread, so guards may nest, but each must end
// on the thread that it began on.
DriverCall::DriverCall() { __lsan_disable(); }
DriverCall::~DriverCall() { __lsan_enable(); }
#else
DriverCall::DriverCall() {}
DriverCall::~DriverCall() {}
#endif

GlWindow::GlWindow(Vec2 size, Mode mode) {
  const DriverCall call;
  if (mode == Mode::Offscreen) {
    // The driver is picked in `SDL_InitSubSystem`, so this comes first, and the override beats one
    // named in the environment. It also makes `chosen` true below, or the offscreen driver would
    // be refused.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  }
  // Left to itself, SDL falls back to drawing where nobody can see it.
  const bool chosen = SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 ||
      (!chosen && SDL_GetCurrentVideoDriver() == std::string_view("offscreen"))) {
    throw std::runtime_error("There is no display to open a window on");
  }
  // SDL reads these when it makes the window and the context; set later, they would change
  // nothing.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
    SDL_GL_SetAttribute(channel, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (SDL_DisplayMode desktop; mode == Mode::Fullscreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    size = {desktop.w, desktop.h};
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  }
  window_ = SDL_CreateWindow("Pellwick", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             static_cast<int>(size.x), static_cast<int>(size.y), flags);
  if (!window_ || !SDL_GL_CreateContext(window_)) {
    throw std::runtime_error(std::string("OpenGL ES 3 is not available: ") + SDL_GetError());
  }
  SDL_GL_SetSwapInterval(1);
}

Vec2 GlWindow::DrawableSize() const {
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(window_, &width, &height);
  // At least one pixel each way, so that the divisions that use it never meet a zero.
  return glm::max(Vec2(width, height), Vec2(1));
}

Rect GlWindow::Viewport(Vec2 screen_size) const {
  const Vec2 room = DrawableSize();
  // The smaller ratio fits both ways. A 1280x720 screen in 1920x1200 pixels takes min(1.5, 1.67) =
  // 1.5, so it is 1920x1080 with its corner at (0, 60).
  const Vec2 size = glm::round(screen_size * std::min(room.x / screen_size.x, room.y / screen_size.y));
  const Vec2 corner = glm::floor((room - size) / 2.f);
  return {corner, corner + glm::max(size, Vec2(1))};
}

Vec2 GlWindow::ToScreen(int x, int y, Vec2 screen_size) const {
  int width = 1, height = 1;
  SDL_GetWindowSize(window_, &width, &height);
  // SDL counts y down from the top and the viewport counts it up from the bottom, hence the flip.
  // Window points are scaled to real pixels too, as the two differ on dense displays. A point over
  // the black bars gives a result outside the screen.
  const Vec2 pixel = Vec2(x, height - y) / Vec2(width, height) * DrawableSize();
  const Rect viewport = Viewport(screen_size);
  return (pixel - viewport.min) / viewport.Size() * screen_size;
}

void GlWindow::Present() { SDL_GL_SwapWindow(window_); }

}  // namespace platform
