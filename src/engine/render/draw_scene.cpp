#include <limits>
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

RenderTexture ScreenSizedTexture(float share = 1) {
  const glm::ivec2 size = glm::max(glm::round(Screen::Size() * Ports::renderer->PixelScale() * share), 1.f);
  return TemporaryRenderTexture(size.x, size.y);
}

/// Each at its own tint, the alpha of the group that fades as one taken out by `strength`.
void PaintEach(std::span<const Placed> drawables, DrawList& list, float strength = 1) {
  Painter painter(list);
  for (const Placed& placed : drawables) {
    auto* drawable = static_cast<Drawable*>(placed.component);
    Color tint = placed.tint * drawable->Tint;
    if (tint.a <= 0) continue;
    tint.a = std::min(tint.a * strength, 1.f);
    painter.Begin(placed.view, drawable->Object()->LocalToWorld(), tint, drawable->Additive);
    Guarded([&] { drawable->Draw(painter); });
  }
}

/// Pictures of what fades as one, held until the list that shows them has been drawn.
using Layers = std::vector<RenderTexture>;

/// A subtree that fades as one, while it fades, goes into a picture of its own, laid over the list at its
/// alpha.
void Paint(std::span<const Placed> drawables, DrawList& list, Layers& layers) {
  const auto fading = [&](const Placed& it) {
    return it.fades_as_one && it.alpha_of_whole < 1 && !list.material;
  };
  for (auto run = drawables.begin(); run != drawables.end();) {
    if (!fading(*run)) {
      const auto end = std::find_if(run, drawables.end(), fading);
      PaintEach({run, end}, list);
      run = end;
      continue;
    }
    const auto end = std::find_if(run, drawables.end(), [&](const Placed& it) {
      return it.fades_as_one != run->fades_as_one || it.alpha_of_whole != run->alpha_of_whole;
    });
    const float alpha = run->alpha_of_whole;
    const RenderTexture& layer = layers.emplace_back(ScreenSizedTexture());
    DrawList own{.screen_size = Screen::Size(), .background = Color::Clear(), .target = layer.get()};
    PaintEach({run, end}, own, 1 / alpha);
    Ports::renderer->Draw(own);
    const Sprite picture = Sprite::Of(layer);
    Painter painter(list);
    painter.Begin({.clip = Screen::SafeArea()}, Mat4(1), Color::White().WithAlpha(alpha), false);
    painter.Quad(&picture, Screen::SafeArea());
    run = end;
  }
}

/// Starts as the picture so far, or as the main camera's background.
void Compose(const RenderTexture& so_far, std::span<const Placed> drawables, const Texture* target) {
  DrawList list{.screen_size = Screen::Size(), .target = target};
  Layers layers;
  if (const Camera* camera = Camera::Main()) list.background = camera->Background;
  if (so_far) {
    const Sprite whole = Sprite::Of(so_far);
    Painter painter(list);
    painter.Begin({.clip = Screen::SafeArea()}, Mat4(1), Color::White(), false);
    painter.Quad(&whole, Screen::SafeArea());
  }
  // A background that hides all behind it goes first, for the renderer to fill while the rest is made; unless
  // it has yet to be sent, which is better done beside the other pictures that the frame brings. One that
  // fades as one with what follows it stays in their picture.
  if (!so_far && !drawables.empty() && !drawables.front().fades_as_one) {
    Paint(drawables.first(1), list, layers);
    drawables = drawables.subspan(1);
    const auto alone = [&](const DrawList::Batch& it) {
      return it.opaque && Ports::renderer->IsSent(*it.texture);
    };
    if (list.batches.size() == 1 && alone(list.batches.front())) {
      list.send_now = true;
      Ports::renderer->Draw(list);
      list = DrawList{.screen_size = Screen::Size(), .clear = false, .target = target};
    }
  }
  Paint(drawables, list, layers);
  Ports::renderer->Draw(list);
}

std::vector<ImageEffect*> EffectsOf(const Camera& camera) {
  std::vector<ImageEffect*> effects;
  for (const auto& component : camera.Object()->Components()) {
    auto* effect = dynamic_cast<ImageEffect*>(component.get());
    if (effect && effect->IsEnabled()) effects.push_back(effect);
  }
  return effects;
}

/// Each effect's picture has the size of the one it is given.
RenderTexture ApplyEffects(const std::vector<ImageEffect*>& effects, RenderTexture picture) {
  for (ImageEffect* effect : effects) {
    RenderTexture changed = TemporaryRenderTexture(picture->width, picture->height);
    Guarded([&] { effect->OnRenderImage(picture, changed); });
    picture = std::move(changed);
  }
  return picture;
}

/// Draws what the camera's layers hold, each through its shader, or nothing at all when they hold nothing.
void DrawReplaced(const Camera& camera, std::span<const Placed> drawables) {
  std::vector<const Placed*> seen;
  for (const Placed& placed : drawables) {
    if (camera.Shows(placed.component->Object()->Layer())) seen.push_back(&placed);
  }
  const std::vector<ImageEffect*> effects = EffectsOf(camera);
  if (seen.empty()) {
    for (ImageEffect* effect : effects) Guarded([&] { effect->OnNothingRendered(); });
    return;
  }
  const RenderTexture picture = ScreenSizedTexture(std::clamp(camera.PictureScale, 0.01f, 1.f));
  ClearRenderTexture(picture);
  Rect area{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
  for (const Placed* placed : seen) {
    const Material material{camera.ReplacementShader,
                            {{"_ObjectZ", placed->component->Object()->Position().z}}};
    DrawList list{
        .screen_size = Screen::Size(), .clear = false, .target = picture.get(), .material = &material};
    PaintEach({placed, 1}, list);
    for (const DrawList::Vertex& vertex : list.vertices) {
      area.min = glm::min(area.min, vertex.position);
      area.max = glm::max(area.max, vertex.position);
    }
    Ports::renderer->Draw(list);
  }
  area = Rect{area.min - camera.Reach, area.max + camera.Reach}.Intersection(Screen::SafeArea());
  for (ImageEffect* effect : effects) effect->SourceArea = area;
  ApplyEffects(effects, picture);
}

}  // namespace

void DrawScene() {
  const std::vector<Placed> all = InDrawOrder(Gather::Drawables);
  auto next = all.begin();
  RenderTexture so_far;
  for (const Camera* camera : Camera::ByDepth()) {
    if (EffectsOf(*camera).empty()) continue;
    if (camera->ReplacementShader) {
      DrawReplaced(*camera, all);
      continue;
    }
    const auto end =
        std::find_if(next, all.end(), [&](const Placed& it) { return it.order.depth > camera->Depth; });
    const RenderTexture picture = ScreenSizedTexture();
    Compose(so_far, {std::exchange(next, end), end}, picture.get());
    const std::vector<ImageEffect*> effects = EffectsOf(*camera);
    for (ImageEffect* effect : effects) effect->SourceArea = Screen::SafeArea();
    so_far = ApplyEffects(effects, picture);
  }
  Compose(so_far, {next, all.end()}, nullptr);
}

std::shared_ptr<Texture> Screen::Capture() {
  DrawScene();
  return Ports::renderer->ReadPixels();
}

}  // namespace engine
