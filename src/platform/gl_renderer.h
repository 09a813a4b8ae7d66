#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/ports/renderer.h"
#include "platform/gl_window.h"

namespace platform {

/// Draws into a window or a render texture, with one call for each batch.
class GlRenderer : public engine::Renderer {
 public:
  GlRenderer(GlWindow& window, engine::Vec2 screen_size);
  /// Draws off screen, and starts GL only when it is first needed.
  explicit GlRenderer(engine::Vec2 screen_size) : screen_size_(screen_size) {}

  float PixelScale() const override;
  void Draw(const engine::DrawList& list) override;
  bool Supports(const engine::Shader& shader) override;
  std::shared_ptr<engine::Texture> ReadPixels() override;
  std::string EncodePng(const engine::Texture& texture) override;

  /// Waits until the picture is really there.
  void Finish();
  int LastDrawCalls() const { return draw_calls_; }

 private:
  struct Upload {
    engine::Ref<const engine::Texture> source;
    unsigned name = 0;
    int revision = -1;
  };

  void Start();
  /// Gives its name in GL.
  unsigned Bind(const engine::Texture& texture);
  /// 0 when it does not compile.
  unsigned ProgramOf(const engine::Shader& shader, int pass);
  void UseProgram(const engine::DrawList& list);
  /// Clears what the list is drawn into, and gives its place there.
  engine::Rect BeginTarget(const engine::DrawList& list);
  void DropDeadTextures();

  engine::Vec2 screen_size_;
  std::optional<GlWindow> offscreen_;
  GlWindow* window_ = nullptr;
  unsigned program_ = 0;
  unsigned framebuffer_ = 0;
  std::map<std::pair<const engine::Shader*, int>, unsigned> passes_;
  std::vector<Upload> uploads_;
  int draw_calls_ = 0;
};

}  // namespace platform
