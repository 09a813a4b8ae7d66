/*
 * Draws lists of textured triangles with OpenGL ES 3 and keeps the driver's textures in step with
 * the engine's. `Draw` prepares the target and the shader, then binds a texture for each batch,
 * sending its pixels if their revision has changed. Picture files are decoded on other threads,
 * while the OpenGL calls stay with the caller. `ReadAhead`, run at the end of a draw, sends
 * finished reads, starts queued ones and drops old pictures. `Start` must come before other OpenGL
 * work, so the entry points that may be first call it themselves.
 */
#include "platform/gl_renderer.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_image.h>
#include <malloc.h>

#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/render/material.h"

namespace platform {
namespace {

using engine::DrawList;
using engine::Rect;
using engine::Texture;
using engine::Vec2;
using Surface = std::unique_ptr<SDL_Surface, decltype([](SDL_Surface* it) { SDL_FreeSurface(it); })>;

// A shader's own source goes between the head and the end of each stage.
constexpr const char* kVertexHead = R"(
uniform vec2 screen_size;
uniform float y_sign;
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
out vec2 at;
out vec4 tint;
)";

// Maps list units to clip space: on a screen 1280 wide, x = 320 lands at 320 / 1280 * 2 - 1 =
// -0.5. A shader can define `OFFSET` to shift its vertices.
constexpr const char* kVertexEnd = R"(
#ifndef OFFSET
#define OFFSET vec2(0.0)
#endif
void main() {
  at = uv;
  tint = color;
  gl_Position = vec4(((position + OFFSET) / screen_size * 2.0 - 1.0) * vec2(1.0, y_sign), 0.0, 1.0);
})";

constexpr const char* kFragmentHead = "in vec2 at;\nin vec4 tint;\nout vec4 result;\n";
// A shader's own source therefore has to define `Shade()`, returning a `vec4`.
constexpr const char* kFragmentEnd = "\nvoid main() { result = Shade(); }";
constexpr const char* kPlainShader = "vec4 Shade() { return texture(picture, at) * tint; }";

/// 0 when it does not compile.
GLuint Link(std::string_view own_source, int pass) {
  const GLuint program = glCreateProgram();
  for (const auto& [kind, head, end] : {std::tuple(GL_VERTEX_SHADER, kVertexHead, kVertexEnd),
                                        std::tuple(GL_FRAGMENT_SHADER, kFragmentHead, kFragmentEnd)}) {
    const std::string text = fmt::format(
        "#version 300 es\n#define PASS {}\nprecision highp float;\nuniform highp sampler2D picture;\n{}{}{}",
        pass, head, own_source, end);
    const char* source = text.c_str();
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    // This only marks the shader for deletion; it lives on while it is attached to the program.
    glDeleteShader(shader);
  }
  glLinkProgram(program);
  GLint linked = GL_FALSE;
  // Compile errors need no check of their own, since a program with an uncompiled shader does not
  // link.
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (!linked) glDeleteProgram(program);
  return linked ? program : 0;
}

// The program must already be in use, because `glUniform1f` writes to the current one. Names that
// the shader lacks get location -1, which OpenGL ignores.
void SetFloats(GLuint program, const std::map<std::string, float>& floats) {
  for (const auto& [name, value] : floats) glUniform1f(glGetUniformLocation(program, name.c_str()), value);
}

void SendPixels(int width, int height, const void* pixels) {
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

/// Allocations from this size on get pages of their own.
constexpr int kOwnPagesFrom = 256 << 10;

/// At most this many files are read ahead of their draw at once, and wait for their frame.
constexpr size_t kReadingAtOnce = 2;

/// Hands a rectangle to `glViewport` or `glScissor`.
void SetBox(void (*set)(GLint, GLint, GLsizei, GLsizei), const Rect& rect) {
  // Rounds the edges and not the size, so that neighbouring boxes meet: 0.4 to 10.6 becomes 0 to
  // 11. An inverted rectangle gets size 0, as OpenGL rejects negative sizes.
  const glm::ivec2 min = glm::round(rect.min);
  const glm::ivec2 size = glm::max(glm::ivec2(glm::round(rect.max)) - min, 0);
  set(min.x, min.y, size.x, size.y);
}

/// Whether the list starts with one opaque quad over its whole target, which leaves a clear before it unseen.
bool StartsCovered(const DrawList& list) {
  const Rect target{Vec2(0), list.screen_size};
  const auto holds = [&](const Rect& rect) { return rect.Intersection(target) == target; };
  // A material's shader may move vertices or leave pixels transparent, so such a list never counts
  // as covering.
  if (list.material || list.batches.empty()) return false;
  const DrawList::Batch& first = list.batches.front();
  if (!first.opaque || first.index_count != 6 || !holds(first.clip)) return false;
  Rect box{Vec2(INFINITY), Vec2(-INFINITY)};
  std::vector<Vec2> corners;
  for (uint32_t i = first.first_index; i < first.first_index + first.index_count; ++i) {
    const Vec2 corner = list.vertices.at(list.indices.at(i)).position;
    if (std::ranges::find(corners, corner) == corners.end()) corners.push_back(corner);
    box = {glm::min(box.min, corner), glm::max(box.max, corner)};
  }
  const auto on_box = [&](Vec2 it) {
    return (it.x == box.min.x || it.x == box.max.x) && (it.y == box.min.y || it.y == box.max.y);
  };
  // Four distinct points that all sit on corners of their bounding box are its four corners. A
  // rotated quad fails this test, and so does a triangle listed twice.
  return corners.size() == 4 && std::ranges::all_of(corners, on_box) && holds(box);
}

void Clear(engine::Color color) {
  glClearColor(color.r, color.g, color.b, color.a);
  glClear(GL_COLOR_BUFFER_BIT);
}

}  // namespace

// Runs on a worker thread, so it makes no OpenGL calls and hands back either a surface or an error
// text.
GlRenderer::Picture GlRenderer::Read(const std::string& file) {
  Surface surface(IMG_Load(file.c_str()));
  if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    // `SDL_PIXELFORMAT_RGBA32` means the bytes R, G, B, A in memory on any processor, which is
    // what `SendPixels` declares. A failed conversion leaves the surface empty and ends in the
    // error below.
    surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
  }
  Picture picture;
  if (surface)
    picture.surface = std::move(surface);
  else
    picture.error = fmt::format("Cannot read {}: {}", file, SDL_GetError());
  // Each read has a thread of its own, whose share of SDL would outlive it.
  SDL_TLSCleanup();
  return picture;
}

GlRenderer::GlRenderer(GlWindow& window, Vec2 screen_size) : screen_size_(screen_size), window_(&window) {
  Start();
}

void GlRenderer::Start() {
  // The plain program doubles as the mark that everything is set up, so repeated calls cost
  // nothing.
  if (program_) return;
  // The driver keeps pictures in memory of ours. They are big, and come and go: each gets pages of its own,
  // handed back when it goes, lest their holes in the heap stay ours for good.
  mallopt(M_MMAP_THRESHOLD, kOwnPagesFrom);
  // SDL works out what the processor can do when it is first asked, with no lock: two reads asking at once
  // can leave it sure, for the rest of the run, that there is no SSE2, and it then has no way to turn a
  // sound into floats, so no sound is heard. Asked here, it knows before any read starts.
  SDL_HasSSE2();
  const DriverCall call;
  if (!window_) window_ = &offscreen_.emplace(screen_size_, GlWindow::Mode::Offscreen);
  program_ = Link(kPlainShader, 0);
  if (!program_) throw std::runtime_error("OpenGL ES 3 refused the game's shader");
  glGenFramebuffers(1, &framebuffer_);
  GLuint buffers[2];
  glGenBuffers(2, buffers);
  // Both buffers stay bound from here on; `Draw` refills them without binding them again.
  glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
  const auto attribute = [](GLuint index, GLint count, GLenum type, size_t offset) {
    glEnableVertexAttribArray(index);
    // Types other than float are normalised, so a colour byte of 255 reaches the shader as 1.0.
    // The last argument is an offset into the bound buffer, not an address.
    glVertexAttribPointer(index, count, type, type != GL_FLOAT, sizeof(DrawList::Vertex),
                          reinterpret_cast<void*>(offset));
  };
  attribute(0, 2, GL_FLOAT, offsetof(DrawList::Vertex, position));
  attribute(1, 2, GL_FLOAT, offsetof(DrawList::Vertex, uv));
  attribute(2, 4, GL_UNSIGNED_BYTE, offsetof(DrawList::Vertex, color));
  // Colours are expected with alpha already multiplied in: (0.5, 0, 0, 0.5) over white gives (1,
  // 0.5, 0.5).
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_DITHER);
}

float GlRenderer::PixelScale() const {
  // A viewport 1440 pixels high for a screen of 720 units gives 2. Without a window yet, the scale
  // is 1.
  return window_ ? window_->Viewport(screen_size_).Height() / screen_size_.y : 1;
}

// Leaves the texture bound, with its pixels sent if they are new or changed, and returns its
// OpenGL name.
GLuint GlRenderer::Bind(const Texture& texture) {
  auto upload = std::ranges::find_if(uploads_, [&](const Upload& it) { return it.source == &texture; });
  if (upload == uploads_.end()) {
    upload = uploads_.insert(upload, {&texture});
    glGenTextures(1, &upload->name);
  }
  glBindTexture(GL_TEXTURE_2D, upload->name);
  // `DropUnusedPictures` judges age by this frame number.
  upload->drawn_frame = engine::Time::Frame();
  // The revision is recorded before the pixels are sent, so a file that cannot be read is logged
  // once per revision and not at each draw.
  if (std::exchange(upload->revision, texture.revision) == texture.revision) return upload->name;
  upload->bytes = int64_t{4} * texture.width * texture.height;
  for (const GLenum filter : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER})
    glTexParameteri(GL_TEXTURE_2D, filter, GL_LINEAR);
  for (const GLenum side : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
    glTexParameteri(GL_TEXTURE_2D, side, GL_CLAMP_TO_EDGE);
  texture.file.empty() ? SendPixels(texture.width, texture.height, texture.pixels.data())
                       : SendFileOf(texture);
  return upload->name;
}

// Fills the texture that `Bind` has just bound. A read that is still running is waited for, and
// one that was never started is started here, so an unprepared picture holds up its first draw.
void GlRenderer::SendFileOf(const Texture& texture) {
  const auto is_it = [&](const Reading& it) { return it.source == &texture; };
  if (std::ranges::none_of(reading_, is_it)) StartReading(texture);
  const auto reading = std::ranges::find_if(reading_, is_it);
  Picture picture = reading->picture.get();
  reading_.erase(reading);
  if (!picture.surface) return engine::Log::Error("{}", picture.error);
  SendPixels(picture.surface->w, picture.surface->h, picture.surface->pixels);
}

void GlRenderer::Prepare(const Texture& texture) {
  // Each call adds a hold of its own, which `Unprepare` takes back one at a time. While one
  // remains, `DropUnusedPictures` passes the picture over.
  held_.emplace_back(&texture);
  if (IsKnown(texture)) return;
  wanted_.emplace_back(&texture);
}

void GlRenderer::Unprepare(const Texture& texture) {
  if (const auto held = std::ranges::find(held_, &texture, [](const auto& it) { return it.Get(); });
      held != held_.end())
    held_.erase(held);
  std::erase_if(wanted_, [&](const auto& it) { return it == &texture; });
  // A running read cannot be called off. It is marked unwanted, and `ReadAhead` discards it when
  // it has finished.
  for (Reading& reading : reading_) reading.wanted = reading.wanted && reading.source != &texture;
}

bool GlRenderer::IsSent(const Texture& texture) const {
  return std::ranges::any_of(
      uploads_, [&](const Upload& it) { return it.source == &texture && it.revision == texture.revision; });
}

bool GlRenderer::IsKnown(const Texture& texture) const {
  const auto is_it = [&](const auto& it) { return it.source == &texture; };
  // True when no new read is needed: the pixels are in memory, already sent, or on their way.
  return texture.file.empty() || std::ranges::any_of(uploads_, is_it) || std::ranges::any_of(reading_, is_it);
}

void GlRenderer::StartReading(const Texture& texture) {
  std::erase_if(wanted_, [&](const auto& it) { return it == &texture; });
  // The thread gets its own copy of the file name, so it does not touch the texture, which may die
  // meanwhile.
  reading_.push_back({&texture, std::async(std::launch::async, &GlRenderer::Read, texture.file)});
}

void GlRenderer::ReadAhead() {
  // The body runs once per frame, however many lists are drawn in it.
  if (std::exchange(read_ahead_frame_, engine::Time::Frame()) == engine::Time::Frame()) return;
  std::erase_if(wanted_, [](const auto& texture) { return !texture; });
  std::erase_if(held_, [](const auto& texture) { return !texture; });
  const auto is_read = [](const Reading& reading) {
    return reading.picture.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  };
  // An unwanted read is kept until it is ready, because destroying a future from `std::async`
  // waits for its thread.
  std::erase_if(reading_, [&](const Reading& reading) {
    return !reading.source || (!reading.wanted && is_read(reading));
  });
  DropUnusedPictures();
  const auto read =
      std::ranges::find_if(reading_, [&](const Reading& it) { return it.wanted && is_read(it); });
  // Binding sends what has been read.
  if (read != reading_.end()) Bind(*read->source);
  while (reading_.size() < kReadingAtOnce && !wanted_.empty()) {
    const engine::Ref<const Texture> next = wanted_.front();
    wanted_.pop_front();
    // The picture may have been drawn, and thus read, since it was queued. Empty references were
    // removed above, so `next` can be followed.
    if (!IsKnown(*next)) StartReading(*next);
  }
}

int64_t GlRenderer::PictureBytes() const {
  int64_t bytes = 0;
  for (const Upload& upload : uploads_) bytes += upload.bytes;
  return bytes;
}

// Counts pictures that come from files and are not held, and over the budget drops the longest
// undrawn first. With a budget of 100 and old pictures of 60, 50 and 30, dropping the 60 leaves 80
// and ends the loop.
void GlRenderer::DropUnusedPictures() {
  const auto counted = [&](const Upload& it) {
    return it.source && !it.source->file.empty() && std::ranges::count(held_, it.source) == 0;
  };
  int64_t kept = 0;
  std::vector<Upload*> old;
  for (Upload& upload : uploads_) {
    if (!counted(upload)) continue;
    kept += upload.bytes;
    // Recently drawn pictures count towards the total but cannot be dropped, so it may stay above
    // the budget.
    if (upload.drawn_frame < engine::Time::Frame() - kKeptFrames) old.push_back(&upload);
  }
  if (kept <= PictureBudget) return;
  std::ranges::sort(old, {}, &Upload::drawn_frame);
  std::vector<unsigned> dropped;
  for (Upload* upload : old) {
    if (kept <= PictureBudget) break;
    kept -= upload->bytes;
    dropped.push_back(upload->name);
  }
  glDeleteTextures(static_cast<GLsizei>(dropped.size()), dropped.data());
  // Erased only now, as `old` points into `uploads_`. A later `Bind` finds no entry and sends the
  // picture afresh.
  std::erase_if(uploads_, [&](const Upload& it) { return std::ranges::count(dropped, it.name) > 0; });
}

void GlRenderer::DropDeadTextures() {
  std::erase_if(uploads_, [](const Upload& upload) {
    // The reference empties when the engine's texture dies, and the name kept here is then what
    // frees the driver's copy.
    if (!upload.source) glDeleteTextures(1, &upload.name);
    return !upload.source;
  });
}

GLuint GlRenderer::ProgramOf(const engine::Shader& shader, int pass) {
  const auto [entry, is_new] = passes_.try_emplace({&shader, pass});
  // A failure is stored as 0 like any result, so a refused shader is built and logged once per
  // pass.
  if (is_new) entry->second = Link(shader.source, pass);
  if (is_new && !entry->second) engine::Log::Error("OpenGL ES 3 refused the shader {}", shader.name);
  return entry->second;
}

bool GlRenderer::Supports(const engine::Shader& shader) {
  Start();
  const DriverCall call;
  return ProgramOf(shader, 0) != 0;
}

void GlRenderer::UseProgram(const DrawList& list) {
  const GLuint own = list.material ? ProgramOf(*list.material->shader, list.pass) : 0;
  // A refused shader falls back to the plain one, so the list is still drawn.
  const GLuint program = own ? own : program_;
  glUseProgram(program);
  glUniform2f(glGetUniformLocation(program, "screen_size"), list.screen_size.x, list.screen_size.y);
  // A texture has its top row first.
  glUniform1f(glGetUniformLocation(program, "y_sign"), list.target ? -1 : 1);
  if (!own) return;
  SetFloats(program, engine::Shader::Globals());
  // Sent after the globals, so a material's value wins where both have the same name.
  SetFloats(program, list.material->floats);
}

Rect GlRenderer::BeginTarget(const DrawList& list) {
  const Rect viewport = list.target ? Rect{Vec2(0), Vec2(list.target->width, list.target->height)}
                                    : window_->Viewport(screen_size_);
  glBindFramebuffer(GL_FRAMEBUFFER, list.target ? framebuffer_ : 0);
  if (list.target)
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, Bind(*list.target), 0);
  // `glClear` obeys the scissor box, so the test must be off for the black to reach the bars
  // around a viewport smaller than the window. It is then turned on to keep the second clear
  // inside the viewport.
  glDisable(GL_SCISSOR_TEST);
  if (list.clear && !list.target && viewport.Size() != window_->DrawableSize()) {
    Clear(engine::Color::Black());
    glEnable(GL_SCISSOR_TEST);
  }
  SetBox(glViewport, viewport);
  SetBox(glScissor, viewport);
  // The software rasteriser pays for a clear in every tile of the picture.
  if (list.clear && !StartsCovered(list)) Clear(list.target ? list.background : list.background.WithAlpha(1));
  glEnable(GL_SCISSOR_TEST);
  return viewport;
}

void GlRenderer::Draw(const DrawList& list) {
  Start();
  const DriverCall call;
  DropDeadTextures();
  // A list that brings several new pictures has them read side by side.
  for (const DrawList::Batch& batch : list.batches) {
    if (!IsKnown(*batch.texture)) StartReading(*batch.texture);
  }
  const Rect viewport = BeginTarget(list);
  UseProgram(list);
  glBufferData(GL_ARRAY_BUFFER, std::span(list.vertices).size_bytes(), list.vertices.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(list.indices).size_bytes(), list.indices.data(),
               GL_STREAM_DRAW);
  for (const DrawList::Batch& batch : list.batches) {
    Bind(*batch.texture);
    (batch.opaque ? glDisable : glEnable)(GL_BLEND);
    Rect clip{batch.clip.min / list.screen_size, batch.clip.max / list.screen_size};
    // Targets are drawn with their top row first, so the clip is mirrored as well: 0.1 to 0.3
    // becomes 0.7 to 0.9.
    if (list.target) clip = {{clip.min.x, 1 - clip.max.y}, {clip.max.x, 1 - clip.min.y}};
    SetBox(glScissor, {viewport.At(clip.min), viewport.At(clip.max)});
    // The offset is in bytes: a first index of 6 gives 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.index_count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(batch.first_index * sizeof(uint32_t)));
  }
  if (list.send_now) glFlush();
  draw_calls_ += static_cast<int>(list.batches.size());
  ReadAhead();
}

void GlRenderer::Finish() {
  const DriverCall call;
  glFinish();
  // Publishes the count of the draws since the last call and starts again from 0.
  finished_draw_calls_ = std::exchange(draw_calls_, 0);
}

std::shared_ptr<Texture> GlRenderer::ReadPixels() {
  Start();
  const Rect viewport = window_->Viewport(screen_size_);
  auto texture = std::make_shared<Texture>();
  const int width = texture->width = static_cast<int>(viewport.Width());
  const int height = texture->height = static_cast<int>(viewport.Height());
  const size_t stride = size_t{4} * width;
  texture->pixels.resize(stride * height);
  uint8_t* pixels = texture->pixels.data();
  const DriverCall call;
  glReadPixels(static_cast<int>(viewport.min.x), static_cast<int>(viewport.min.y), width, height, GL_RGBA,
               GL_UNSIGNED_BYTE, pixels);
  // OpenGL returns the bottom row first. Rows are swapped in pairs, and with a height of 5 the
  // middle one stays put.
  for (int y = 0; y < height / 2; ++y) {
    std::swap_ranges(pixels + y * stride, pixels + (y + 1) * stride, pixels + (height - 1 - y) * stride);
  }
  for (size_t alpha = 3; alpha < stride * height; alpha += 4) pixels[alpha] = 0xff;
  return texture;
}

std::string GlRenderer::EncodePng(const Texture& texture) {
  // The surface borrows the texture's pixels without copying them, and saving only reads them.
  const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(texture.pixels.data()),
                                                           texture.width, texture.height, 32,
                                                           4 * texture.width, SDL_PIXELFORMAT_RGBA32));
  // No PNG outgrows its pixels by this much.
  std::string bytes(texture.pixels.size() * 5 / 4 + 4096, 0);
  // The stream cannot grow its memory, so the string has its full size beforehand: 100 by 100
  // pixels get 40000 * 5 / 4 + 4096 = 54096 bytes.
  SDL_RWops* stream = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 0 keeps the stream open after saving, so that its position can tell the length. A failure
  // gives an empty string.
  bytes.resize(surface && IMG_SavePNG_RW(surface.get(), stream, 0) == 0 ? SDL_RWtell(stream) : 0);
  SDL_RWclose(stream);
  return bytes;
}

}  // namespace platform
