/*
 * Turns quads, sliced sprites and meshes into the vertices, indices and batches of a DrawList.
 * Begin comes first, as it sets the view, tint and blending for what follows; SetTransform may
 * then change the transform within that view. Quad and Sliced end up in Mesh, which transforms,
 * tints and culls, then has Batch open or extend a batch for its indices.
 */
#include "engine/render/painter.h"

namespace engine {
namespace {

// Drawing without blending breaks the batch, which only a large picture repays.
constexpr float kOpaqueShareOfScreen = 0.05f;

// Stands in for a null sprite, so that plain colour takes the same textured path: one white pixel
// leaves the vertex colour unchanged.
struct WhiteSprite : Sprite {
  WhiteSprite() {
    auto white = std::make_shared<Texture>();
    white->width = white->height = 1;
    white->pixels.assign(4, 0xff);
    texture = std::move(white);
    opaque = true;
  }
};

// Premultiplies by alpha and packs a byte per channel, red lowest. White at alpha 0.5 gives 128 in
// all four bytes; additive leaves the alpha byte 0, which in premultiplied blending covers nothing
// beneath.
uint32_t Pack(Color color, bool additive) {
  const float alpha = Clamp01(color.a);
  const auto byte = [&](float channel) {
    return static_cast<uint32_t>(Clamp01(channel) * alpha * 255 + 0.5f);
  };
  return byte(color.r) | byte(color.g) << 8 | byte(color.b) << 16 | (additive ? 0 : byte(1) << 24);
}

}  // namespace

void Painter::Begin(const View& view, const Mat4& local_to_world, Color tint, bool additive) {
  view_ = view;
  tint_ = tint;
  additive_ = additive;
  // This goes last because it scales by the view set above.
  SetTransform(local_to_world);
}

void Painter::SetTransform(const Mat4& local_to_world) {
  x_axis_ = Vec2(local_to_world[0]) * view_.pixels_per_unit;
  y_axis_ = Vec2(local_to_world[1]) * view_.pixels_per_unit;
  origin_ = (Vec2(local_to_world[3]) - view_.world_origin) * view_.pixels_per_unit;
}

float Painter::PixelsPerUnit() const { return std::max(glm::length(x_axis_), glm::length(y_axis_)); }

void Painter::Quad(const Sprite* sprite, const Rect& rect, Color color) {
  Quad(sprite, rect, {Vec2(0), Vec2(1)}, color);
}

void Painter::Quad(const Sprite* sprite, const Rect& rect, const Rect& part, Color color) {
  const auto corner = [&](float x, float y) { return MeshVertex{rect.At({x, y}), part.At({x, y}), color}; };
  const MeshVertex corners[] = {corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)};
  Quad(sprite, corners);
}

void Painter::Quad(const Sprite* sprite, const MeshVertex (&corners)[4]) {
  static constexpr int kTriangles[] = {0, 1, 2, 0, 2, 3};
  Mesh(sprite, corners, kTriangles);
}

void Painter::Sliced(const Sprite* sprite, const Rect& rect, float border_scale, Color color) {
  if (!sprite || sprite->border == Vec4(0)) return Quad(sprite, rect, color);
  const Vec2 low(sprite->border.x, sprite->border.y);
  const Vec2 high(sprite->border.z, sprite->border.w);
  // Borders that do not fit shrink alike in both directions, so that round corners stay round.
  const Vec2 room = rect.Size() / glm::max(low + high, Vec2(1e-3f));
  // With borders of 20 on both sides, a width of 30 gives room.x = 30 / 40 = 0.75: each shrinks to
  // 15, and the empty middle column is skipped below.
  const float scale = std::min({border_scale, room.x, room.y});
  const Vec2 at[] = {rect.min, rect.min + low * scale, rect.max - high * scale, rect.max};
  const Vec2 uv[] = {Vec2(0), low / sprite->size, 1.f - high / sprite->size, Vec2(1)};
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      if (at[x].x >= at[x + 1].x || at[y].y >= at[y + 1].y) continue;
      Quad(sprite, {{at[x].x, at[y].y}, {at[x + 1].x, at[y + 1].y}},
           {{uv[x].x, uv[y].y}, {uv[x + 1].x, uv[y + 1].y}}, color);
    }
  }
}

void Painter::Mesh(const Sprite* sprite, std::span<const MeshVertex> vertices,
                   std::span<const int> triangles) {
  if (!sprite) sprite = &Immortal<WhiteSprite>();
  const auto first = static_cast<uint32_t>(list_.vertices.size());
  Rect bounds{Vec2(INFINITY), Vec2(-INFINITY)};
  bool opaque = sprite->opaque;
  for (const MeshVertex& vertex : vertices) {
    const Vec2 position = origin_ + x_axis_ * vertex.position.x + y_axis_ * vertex.position.y;
    const uint32_t color = Pack(vertex.color * tint_, additive_);
    list_.vertices.push_back({position, sprite->uv.At(vertex.uv), color});
    bounds = {glm::min(bounds.min, position), glm::max(bounds.max, position)};
    // One vertex below full alpha makes the whole mesh blend, and so does additive, whose alpha
    // byte is 0.
    opaque = opaque && color >> 24 == 0xff;
  }
  // The bounds are known only once the vertices are in. Taking them out again undoes everything,
  // since no batch or index has been added yet.
  if (!bounds.Overlaps(view_.clip)) return list_.vertices.resize(first);
  const float share = bounds.Width() * bounds.Height() / (list_.screen_size.x * list_.screen_size.y);
  // This must run before the indices are pushed, because a new batch starts at the current end of
  // the index list.
  Batch(*sprite, opaque && share > kOpaqueShareOfScreen, triangles.size());
  for (const int index : triangles) list_.indices.push_back(first + index);
}

void Painter::Batch(const Sprite& sprite, bool opaque, size_t index_count) {
  const Texture* texture = sprite.texture.get();
  const DrawList::Batch* last = list_.batches.empty() ? nullptr : &list_.batches.back();
  // Only the last batch may be extended: joining an earlier one would draw this mesh beneath what
  // came between.
  if (!last || last->texture != texture || last->clip != view_.clip || last->opaque != opaque) {
    list_.batches.push_back({texture, view_.clip, opaque, static_cast<uint32_t>(list_.indices.size())});
  }
  list_.batches.back().index_count += static_cast<uint32_t>(index_count);
}

}  // namespace engine
