/*
 * Loads shaders by name and fills render textures through the renderer port. Loaded shaders,
 * global values and spare textures each live in one shared container. TemporaryRenderTexture lends
 * from the spares and tells by the shared_ptr count which are free. ClearRenderTexture and Blit
 * submit a list of their own at once, so the port must be set before either is called.
 */
#include "engine/render/material.h"

#include "engine/assets/assets.h"
#include "engine/ports/ports.h"
#include "engine/render/painter.h"

namespace engine {
namespace {

// A map never moves its elements, so the pointers that Find hands out stay valid as more shaders
// load.
struct LoadedShaders : std::map<std::string, Shader> {};
struct GlobalFloats : std::map<std::string, float> {};
struct Temporaries : std::vector<RenderTexture> {};

}  // namespace

const Shader* Shader::Find(std::string_view name) {
  const std::string key(name);
  auto& loaded = Immortal<LoadedShaders>();
  if (!loaded.contains(key)) {
    const std::optional<std::string> source = Assets::LoadText("Shaders/" + key);
    // A miss is not remembered, so the next Find for that name tries to load it again.
    if (!source) return nullptr;
    loaded[key] = {key, *source};
  }
  return &loaded[key];
}

std::map<std::string, float>& Shader::Globals() { return Immortal<GlobalFloats>(); }

bool Shader::IsSupported() const { return Ports::renderer && Ports::renderer->Supports(*this); }

void ShaderRef::ReadJson(const Json& json, ReadContext& /*context*/) {
  shader = Shader::Find(json.AsString());
  if (!shader) throw JsonError("unknown shader " + json.AsString());
}

RenderTexture MakeRenderTexture(int width, int height) {
  auto texture = std::make_shared<Texture>();
  texture->width = std::max(width, 1);
  texture->height = std::max(height, 1);
  return texture;
}

RenderTexture TemporaryRenderTexture(int width, int height) {
  constexpr size_t kMostKept = 8;
  auto& kept = Immortal<Temporaries>();
  for (const RenderTexture& texture : kept) {
    // A count of one means that the pool alone holds it, so no borrower is left.
    if (texture.use_count() == 1 && texture->width == width && texture->height == height) return texture;
  }
  // This drops only the pool's share of the oldest: a borrower keeps its texture, which then dies
  // with its last holder instead of coming back.
  if (kept.size() == kMostKept) kept.erase(kept.begin());
  return kept.emplace_back(MakeRenderTexture(width, height));
}

void ClearRenderTexture(const RenderTexture& texture) {
  Ports::renderer->Draw({.screen_size = Vec2(texture->width, texture->height),
                         .background = Color::Clear(),
                         .target = texture.get()});
}

void Blit(const RenderTexture& source, const RenderTexture& destination, const Material* material, int pass) {
  const Rect all{Vec2(0), Vec2(destination->width, destination->height)};
  DrawList list{.screen_size = all.max,
                .background = Color::Clear(),
                .target = destination.get(),
                .material = material,
                .pass = pass};
  const Sprite whole = Sprite::Of(source);
  Painter painter(list);
  painter.Begin({.clip = all}, Mat4(1), Color::White(), false);
  painter.Quad(&whole, all);
  Ports::renderer->Draw(list);
}

}  // namespace engine
