/*
 * Records the object's positions, newest first, drops those that grow too old, and draws the rest
 * as a strip with two vertices for each point.
 */
#include "engine/particles/trail_renderer.h"

#include "engine/base/time.h"
#include "engine/render/painter.h"
#include "engine/scene/registry.h"

namespace engine {

REGISTER_COMPONENT(TrailRenderer);

void TrailRenderer::OnLateUpdate() {
  for (Point& point : points_) point.age += Time::Delta();
  while (!points_.empty() && points_.back().age >= time) points_.pop_back();
  const Vec2 head = Object()->Position();
  // A still object adds no point, since equal neighbours would leave the ribbon without a
  // direction.
  if (emitting && (points_.empty() || points_.front().position != head)) points_.push_front({head});
}

void TrailRenderer::Draw(Painter& painter) {
  const int count = static_cast<int>(points_.size());
  if (count < 2) return;
  const float unit = std::abs(Object()->WorldScale().x);
  std::vector<MeshVertex> vertices;
  std::vector<int> triangles;
  for (int i = 0; i < count; ++i) {
    const float share = 1.f * i / (count - 1);
    // Measured across both neighbours, which softens bends; at the ends the point itself stands in
    // for the one it lacks.
    const Vec2 along =
        Normalized(points_[std::min(i + 1, count - 1)].position - points_[std::max(i - 1, 0)].position);
    const Vec2 side = Vec2(-along.y, along.x) * (width.Evaluate(share, 0) * unit / 2);
    vertices.push_back({points_[i].position - side, {share, 0}, color.Evaluate(share)});
    vertices.push_back({points_[i].position + side, {share, 1}, color.Evaluate(share)});
    // Point i owns vertices 2i and 2i + 1, so for i = 1 the triangles are 0, 2, 1 and 1, 2, 3.
    if (i > 0) triangles.insert(triangles.end(), {2 * i - 2, 2 * i, 2 * i - 1, 2 * i - 1, 2 * i, 2 * i + 1});
  }
  painter.SetTransform(Mat4(1));
  painter.Mesh(material, vertices, triangles);
}

}  // namespace engine
