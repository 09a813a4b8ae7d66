#include <span>

#include "engine/base/log.h"
#include "engine/ports/ports.h"
#include "engine/render/camera.h"
#include "engine/render/draw_order.h"
#include "engine/render/drawable.h"
#include "engine/render/material.h"
#include "engine/render/screen.h"

namespace engine {
namespace {

void Paint(std::span<const Placed> drawables, DrawList& list) {
  Painter painter(list);
  for (const Placed& placed : drawables) {
    auto* drawable = static_cast<Drawable*>(placed.component);
    const Color tint = placed.tint * drawable->Tint;
    if (tint.a <= 0) continue;
    painter.Begin(placed.view, drawable->Object()->LocalToWorld(), tint, drawable->Additive);
    Guarded([&] { drawable->Draw(painter); });
  }
}

/// Starts as the picture so far, or as the main camera's background.
void Compose(const RenderTexture& so_far, std::span<const Placed> drawables, const Texture* target) {
  DrawList list{.screen_size = Screen::Size(), .target = target};
  if (const Camera* camera = Camera::Main()) list.background = camera->Background;
  if (so_far) {
    const Sprite whole = Sprite::Of(so_far);
    Painter painter(list);
    painter.Begin({.clip = Screen::SafeArea()}, Mat4(1), Color::White(), false);
    painter.Quad(&whole, Screen::SafeArea());
  }
  Paint(drawables, list);
  Ports::renderer->Draw(list);
}

RenderTexture ScreenSizedTexture() {
  const glm::ivec2 size = glm::round(Screen::Size() * Ports::renderer->PixelScale());
  return TemporaryRenderTexture(size.x, size.y);
}

std::vector<ImageEffect*> EffectsOf(const Camera& camera) {
  std::vector<ImageEffect*> effects;
  for (const auto& component : camera.Object()->Components()) {
    auto* effect = dynamic_cast<ImageEffect*>(component.get());
    if (effect && effect->IsEnabled()) effects.push_back(effect);
  }
  return effects;
}

RenderTexture ApplyEffects(const Camera& camera, RenderTexture picture) {
  for (ImageEffect* effect : EffectsOf(camera)) {
    RenderTexture changed = ScreenSizedTexture();
    Guarded([&] { effect->OnRenderImage(picture, changed); });
    picture = std::move(changed);
  }
  return picture;
}

RenderTexture DrawReplaced(const Camera& camera, std::span<const Placed> drawables) {
  const RenderTexture picture = ScreenSizedTexture();
  Ports::renderer->Draw(
      {.screen_size = Screen::Size(), .background = Color::Clear(), .target = picture.get()});
  for (const Placed& placed : drawables) {
    const SceneObject& object = *placed.component->Object();
    if (std::ranges::count(camera.HiddenLayers, object.Layer())) continue;
    const Material material{camera.ReplacementShader, {{"_ObjectZ", object.Position().z}}};
    DrawList list{
        .screen_size = Screen::Size(), .clear = false, .target = picture.get(), .material = &material};
    Paint({&placed, 1}, list);
    Ports::renderer->Draw(list);
  }
  return picture;
}

}  // namespace

void DrawScene() {
  const std::vector<Placed> all = InDrawOrder(Gather::Drawables);
  auto next = all.begin();
  RenderTexture so_far;
  for (const Camera* camera : Camera::ByDepth()) {
    if (EffectsOf(*camera).empty()) continue;
    if (camera->ReplacementShader) {
      ApplyEffects(*camera, DrawReplaced(*camera, all));
      continue;
    }
    const auto end =
        std::find_if(next, all.end(), [&](const Placed& it) { return it.order.depth > camera->Depth; });
    const RenderTexture picture = ScreenSizedTexture();
    Compose(so_far, {std::exchange(next, end), end}, picture.get());
    so_far = ApplyEffects(*camera, picture);
  }
  Compose(so_far, {next, all.end()}, nullptr);
}

std::shared_ptr<Texture> Screen::Capture() {
  DrawScene();
  return Ports::renderer->ReadPixels();
}

}  // namespace engine
