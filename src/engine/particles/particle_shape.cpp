/*
 * Picks a particle's birthplace and the direction it leaves in. SampleShape takes a point from the
 * plain, unturned shape, then applies scale, scatter, changes of direction, and last the shape's
 * rotation and position. Arcs and edges share Spread, which turns time, chance or the place in a
 * burst into a share of the way along.
 */
#include "engine/particles/particle_shape.h"

namespace engine {
namespace {

constexpr Vec2 kRight{1, 0};
constexpr Vec2 kUp{0, 1};

/// A share of the way along an arc or an edge.
float Spread(SpreadMode mode, float snap, float laps, float share_of_burst, Random& random) {
  float share = share_of_burst;
  if (mode == SpreadMode::Random) share = random.Value();
  if (mode == SpreadMode::Loop) share = glm::fract(laps);
  // Goes there and back in two laps: 0.5 laps gives 0.5, 1 gives 1, and 1.5 gives 0.5 again.
  if (mode == SpreadMode::PingPong) share = 1 - std::abs(1 - 2 * glm::fract(laps / 2));
  // Rounds down to a multiple: a share of 0.6 with a snap of 0.25 becomes 0.5.
  return snap > 0 ? std::floor(share / snap) * snap : share;
}

Birthplace OnCircle(const ShapeModule& shape, float share, Random& random) {
  const Vec2 outward = Rotated(kRight, share * shape.arc);
  if (shape.shapeType == ParticleShape::Donut) {
    return {outward * shape.radius + random.InsideUnitCircle() * shape.donutRadius, outward};
  }
  // Evenly over the ring's area.
  const float inner = 1 - Clamp01(shape.radiusThickness);
  // The root makes up for outer rings being larger. A thickness of 0.5 draws from 0.25 to 1, so
  // radii run from half to full.
  return {outward * shape.radius * std::sqrt(random.Range(inner * inner, 1.f)), outward};
}

Birthplace OnEdge(const ShapeModule& shape, float share, Random& random) {
  const float side = 2 * share - 1;
  const Vec2 base = kRight * side * shape.radius;
  if (shape.shapeType == ParticleShape::Edge) return {base, kUp};
  // The turn is negative because angles run anticlockwise: the right end must lean right, and the
  // middle goes straight up.
  const Vec2 direction = Rotated(kUp, -side * shape.angle);
  return {base + direction * shape.length * random.Value(), direction};
}

Birthplace InBox(const ShapeModule& shape, Random& random) {
  Vec2 point{random.Range(-1.f, 1.f), random.Range(-1.f, 1.f)};
  float& across = random.Value() < 0.5f ? point.x : point.y;
  // Pushes one axis, chosen at random, toward its side. At thickness 0.5, 0.4 becomes 0.8; at 0 it
  // lands on the outline.
  across = std::copysign(1 - std::abs(across) * Clamp01(shape.radiusThickness), across);
  // Halved to a box one unit wide, so that the scale is its full size.
  return {point / 2.f, kUp};
}

Birthplace InPlainShape(const ShapeModule& shape, float seconds, float share_of_burst, Random& random) {
  if (shape.shapeType == ParticleShape::Box) return InBox(shape, random);
  if (shape.shapeType == ParticleShape::Cone || shape.shapeType == ParticleShape::Edge) {
    const float laps = seconds * shape.radiusSpeed.Multiplier();
    return OnEdge(shape, Spread(shape.radiusMode, shape.radiusSpread, laps, share_of_burst, random), random);
  }
  const float laps = seconds * shape.arcSpeed.Multiplier();
  return OnCircle(shape, Spread(shape.arcMode, shape.arcSpread, laps, share_of_burst, random), random);
}

}  // namespace

Birthplace SampleShape(const ShapeModule& shape, float seconds, float share_of_burst, Random& random) {
  auto [position, direction] = InPlainShape(shape, seconds, share_of_burst, random);
  // Scatter is added after scaling, so a stretched shape does not stretch it.
  position = position * Vec2(shape.scale) + random.InsideUnitCircle() * shape.randomPositionAmount;
  direction = Lerp(direction, Normalized(position), shape.sphericalDirectionAmount);
  // An amount of 0.5 turns the direction by up to 90 degrees either way.
  direction = Rotated(Normalized(direction), random.Range(-180.f, 180.f) * shape.randomDirectionAmount);
  return {Rotated(position, shape.rotation.z) + Vec2(shape.position), Rotated(direction, shape.rotation.z)};
}

}  // namespace engine
