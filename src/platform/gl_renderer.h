#pragma once

#include <deque>
#include <future>
#include <map>
#include <optional>
#include <vector>

#include "engine/ports/renderer.h"
#include "platform/gl_window.h"

struct SDL_Surface;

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
  /// Reads its file on another thread, and sends it to GL in a frame of its own; one in each frame.
  void Prepare(const engine::Texture& texture) override;
  void Unprepare(const engine::Texture& texture) override;
  bool IsSent(const engine::Texture& texture) const override;
  std::shared_ptr<engine::Texture> ReadPixels() override;
  std::string EncodePng(const engine::Texture& texture) override;

  /// Starts GL, if it has not: a window's renderer starts with the window, one off screen when first used.
  void Start();
  /// Waits until the picture is really there.
  void Finish();
  /// Those of the picture last finished.
  int LastDrawCalls() const { return finished_draw_calls_; }
  /// What the pictures sent to GL take there, in bytes.
  int64_t PictureBytes() const;

  /// Pictures read from files stay in GL up to this many bytes in all, not counting those asked for ahead
  /// and still wanted; beyond it, those drawn longest ago (and not in the last `kKeptFrames`) are dropped,
  /// and read again when next drawn or asked for. A scene keeps what it draws, and what comes after it
  /// as long as it wants it ahead; the rest of a long play goes.
  int64_t PictureBudget = int64_t{64} << 20;
  static constexpr int64_t kKeptFrames = 600;

 private:
  struct Upload {
    engine::Ref<const engine::Texture> source;
    unsigned name = 0;
    int revision = -1;
    int64_t drawn_frame = 0;
    int64_t bytes = 0;
  };
  /// A file's picture as GL takes it, or why there is none.
  struct Picture {
    std::shared_ptr<SDL_Surface> surface;
    std::string error;
  };
  struct Reading {
    engine::Ref<const engine::Texture> source;
    std::future<Picture> picture;
    /// Or it is dropped once read, unless it is drawn first.
    bool wanted = true;
  };

  /// Gives its name in GL.
  unsigned Bind(const engine::Texture& texture);
  /// On a thread of its own, for it touches neither GL nor the engine.
  static Picture Read(const std::string& file);
  /// Sends the picture of a texture that has a file.
  void SendFileOf(const engine::Texture& texture);
  /// It has no file, or it has been sent or is being read.
  bool IsKnown(const engine::Texture& texture) const;
  void StartReading(const engine::Texture& texture);
  /// Once a frame, after its first list: sends one picture that has been read, and starts reading the next.
  void ReadAhead();
  /// 0 when it does not compile.
  unsigned ProgramOf(const engine::Shader& shader, int pass);
  void UseProgram(const engine::DrawList& list);
  /// Clears what the list is drawn into, and gives its place there.
  engine::Rect BeginTarget(const engine::DrawList& list);
  void DropDeadTextures();
  /// Keeps the pictures read from files within the budget.
  void DropUnusedPictures();

  engine::Vec2 screen_size_;
  std::optional<GlWindow> offscreen_;
  GlWindow* window_ = nullptr;
  unsigned program_ = 0;
  unsigned framebuffer_ = 0;
  std::map<std::pair<const engine::Shader*, int>, unsigned> passes_;
  std::vector<Upload> uploads_;
  /// Waiting to be read, in the order asked; then being read, or read and waiting for its frame.
  std::deque<engine::Ref<const engine::Texture>> wanted_;
  std::deque<Reading> reading_;
  /// Asked for ahead and wanted still, as often as asked: these are never dropped.
  std::vector<engine::Ref<const engine::Texture>> held_;
  int64_t read_ahead_frame_ = -1;
  int draw_calls_ = 0;
  int finished_draw_calls_ = 0;
};

}  // namespace platform
