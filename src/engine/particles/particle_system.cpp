/*
 * Simulates particles in slices of at most Time::kStep and draws them as quads in world space.
 * OnLateUpdate calls Simulate, which repeats Step; a step ages and removes, then moves, then
 * emits. Play sets the clock and the random source used at birth, while choices later in a
 * particle's life come from its own seed through Pick. Positions and velocities are kept in the
 * system's units along the axes of the simulation space, and a Frame, taken afresh from the
 * object, converts between these and the world.
 */
#include "engine/particles/particle_system.h"

#include "engine/base/time.h"
#include "engine/particles/particle_shape.h"
#include "engine/render/painter.h"
#include "engine/scene/registry.h"

namespace engine {

REGISTER_COMPONENT(ParticleSystem);

namespace {

using Particle = ParticleSystem::Particle;

constexpr float kGravity = 9.81f;
// A floor for the duration and the burst interval: with zero, fmod in RunEmission would give NaN,
// and an endless burst would not get past its window.
constexpr float kShortestDuration = 0.01f;
constexpr float kSmallestUnit = 1e-6f;

// The number goes into the hash in Pick, so different purposes give one particle unrelated values.
// Renumbering changes how a particle with a given seed behaves.
enum Purpose : uint32_t {
  kVelocityX,
  kVelocityY,
  kSpeed,
  kForceX,
  kForceY,
  kLimit,
  kInherit,
  kColor,
  kSize,
  kSpin,
  kFrame,
  kStartFrame,
  kFlipU,
  kFlipV
};

float At(const MinMaxCurve& curve, const Particle& particle, Purpose purpose) {
  return curve.Evaluate(particle.Progress(), particle.Pick(purpose));
}

float SpeedShare(const Particle& particle, Vec2 range) {
  return InverseLerp(range.x, range.y, glm::length(particle.total_velocity));
}

// Moves an excess speed part of the way to the limit and keeps its sign: speed -10, limit 4 and
// dampen 0.25 give -8.5.
float Damped(float speed, float limit, float dampen) {
  return std::abs(speed) > limit ? Lerp(speed, std::copysign(limit, speed), dampen) : speed;
}

void Limit(const LimitVelocityModule& module, Particle& particle, float seconds) {
  Vec2& velocity = particle.velocity;
  if (module.separateAxes) {
    velocity.x = Damped(velocity.x, At(module.limitX, particle, kLimit), module.dampen);
    velocity.y = Damped(velocity.y, At(module.limitY, particle, kLimit), module.dampen);
  } else {
    velocity = Normalized(velocity) *
               Damped(glm::length(velocity), At(module.limit, particle, kLimit), module.dampen);
  }
  // Drag acts on what the limit has left. With a constant drag, the exponential makes two half
  // steps slow a particle as much as one whole step.
  float drag = At(module.drag, particle, kLimit);
  if (module.multiplyDragByParticleSize) drag *= particle.size.x;
  if (module.multiplyDragByParticleVelocity) drag *= glm::length(velocity);
  velocity *= std::exp(-drag * seconds);
}

Vec3 Spin(const RotationModule& module, float time, float pick) {
  const float z = module.z.Evaluate(time, pick);
  if (!module.separateAxes) return {0, 0, z};
  return {module.x.Evaluate(time, pick), module.y.Evaluate(time, pick), z};
}

Vec2 Growth(const SizeModule& module, float time, float pick) {
  if (!module.separateAxes) return Vec2(module.size.Evaluate(time, pick));
  return {module.x.Evaluate(time, pick), module.y.Evaluate(time, pick)};
}

// Starts from the birth size, so the factors don't build up from frame to frame. A turn about x or
// y narrows the flat picture: rotation.y of 60 degrees halves the width, and beyond 90 the
// negative cosine mirrors it.
Vec2 SizeOf(const ParticleModules& modules, const Particle& particle) {
  Vec2 size = particle.size;
  const float pick = particle.Pick(kSize);
  if (const auto& module = modules.sizeOverLifetime) size *= Growth(*module, particle.Progress(), pick);
  if (const auto& module = modules.sizeBySpeed)
    size *= Growth(*module, SpeedShare(particle, module->range), pick);
  if (particle.rotation.x == 0 && particle.rotation.y == 0) return size;
  return size *
         Vec2(std::cos(glm::radians(particle.rotation.y)), std::cos(glm::radians(particle.rotation.x)));
}

Color ColorOf(const ParticleModules& modules, const Particle& particle) {
  Color color = particle.color;
  const float pick = particle.Pick(kColor);
  if (const auto& module = modules.colorOverLifetime) {
    color = color * module->color.Evaluate(particle.Progress(), pick);
  }
  if (const auto& module = modules.colorBySpeed) {
    color = color * module->color.Evaluate(SpeedShare(particle, module->range), pick);
  }
  return color;
}

/// The part of a sprite that a particle shows.
struct Cell {
  const Sprite* sprite = nullptr;
  Rect part{Vec2(0), Vec2(1)};

  // A 200 by 100 sprite cut into 4 by 1 tiles shows 50 by 100, which gives 2. The absolute value
  // is needed because a flip swaps the part's edges.
  float HeightForWidth() const {
    if (!sprite) return 1;
    const Vec2 size = glm::abs(sprite->size * part.Size());
    return size.y / size.x;
  }
};

// The count must be above zero. With 4 frames, 2 cycles, progress 0.7 and a straight curve from 0
// to 1, time is 0.4 and 1.6 is cut to frame 1; a start frame of 3 then wraps round to 0. The clamp
// handles a curve value of 1.
int FrameOf(const TextureSheetModule& sheet, const Particle& particle, int count) {
  const float time = glm::fract(particle.Progress() * sheet.cycleCount);
  const int frame = static_cast<int>(sheet.frameOverTime.Evaluate(time, particle.Pick(kFrame)) * count);
  const int first = static_cast<int>(sheet.startFrame.Evaluate(0, particle.Pick(kStartFrame)));
  return (std::clamp(frame, 0, count - 1) + std::max(first, 0)) % count;
}

Cell CellOf(const ParticleModules& modules, const Particle& particle) {
  Cell cell{modules.renderer.material};
  if (!modules.textureSheetAnimation) return cell;
  const TextureSheetModule& sheet = *modules.textureSheetAnimation;
  if (sheet.mode == SheetMode::Sprites) {
    const int count = static_cast<int>(sheet.sprites.size());
    if (count > 0) cell.sprite = sheet.sprites[FrameOf(sheet, particle, count)];
  } else {
    const int columns = std::max(sheet.numTilesX, 1);
    const int rows = std::max(sheet.numTilesY, 1);
    const int index =
        sheet.animation == SheetAnimation::SingleRow
            ? std::clamp(sheet.rowIndex, 0, rows - 1) * columns + FrameOf(sheet, particle, columns)
            : FrameOf(sheet, particle, columns * rows);
    // Frames run from the top row down while y runs up, so the rows are turned over: in a 4 by 2
    // sheet, frame 5 covers (0.25, 0) to (0.5, 0.5).
    const Vec2 corner(index % columns, rows - 1 - index / columns);
    cell.part = {corner / Vec2(columns, rows), (corner + 1.f) / Vec2(columns, rows)};
  }
  if (particle.Pick(kFlipU) < sheet.flipU) std::swap(cell.part.min.x, cell.part.max.x);
  if (particle.Pick(kFlipV) < sheet.flipV) std::swap(cell.part.min.y, cell.part.max.y);
  return cell;
}

/// The turn that brings up onto `direction`.
float Heading(Vec2 direction) { return glm::degrees(std::atan2(-direction.x, direction.y)); }

}  // namespace

// Hashes seed and purpose without changing any state, so Draw can ask again in the next frame and
// get the same answer. The 24 bits kept fit a float exactly, so the result stays below 1.
float Particle::Pick(uint32_t purpose) const {
  uint32_t bits = (seed + purpose * 0x9e3779b9u) * 0x85ebca6bu;
  bits = (bits ^ (bits >> 15)) * 0xc2b2ae35u;
  return static_cast<float>(bits >> 8) / (1 << 24);
}

struct ParticleSystem::Frame {
  /// From the system's own directions, or the world's, to those that its particles move in.
  Vec2 From(ParticleSpace space, Vec2 v) const {
    // This turns without scaling; callers apply the unit. For a local system at 90 degrees, a
    // world pull of (0, -9.81) becomes (-9.81, 0), which Draw turns back to straight down.
    if (in_world == (space == ParticleSpace::World)) return v;
    return in_world ? Rotated(v, angle) : Rotated(v, -angle);
  }

  Vec2 origin;
  float angle;
  /// World units for one of the system's.
  Vec2 unit;
  bool in_world;
};

ParticleSystem::Frame ParticleSystem::CurrentFrame() const {
  const SceneObject& object = *Object();
  Vec2 unit(1);
  if (main.scalingMode == ParticleScaling::Hierarchy) unit = object.WorldScale();
  if (main.scalingMode == ParticleScaling::Local) unit = object.LocalScale();
  // Step and Accelerate divide by the unit, so a zero scale is raised to kSmallestUnit; copysign
  // keeps a mirrored axis mirrored.
  for (int axis : {0, 1})
    unit[axis] = std::copysign(std::max(std::abs(unit[axis]), kSmallestUnit), unit[axis]);
  return {object.Position(), object.Rotation().z, unit, main.simulationSpace == ParticleSpace::World};
}

template <class Visit>
void ParticleSystem::ForEachSystem(bool with_children, Visit visit) {
  if (!with_children) return visit(*this);
  for (ParticleSystem* system : Object()->GetComponentsInChildren<ParticleSystem>()) visit(*system);
}

void ParticleSystem::Play(bool with_children) {
  ForEachSystem(with_children, [](ParticleSystem& system) {
    if (system.emitting_) return;
    system.random_ = Random(system.useAutoRandomSeed ? Random::Shared().Next() : system.randomSeed);
    system.emitting_ = true;
    system.needs_prewarm_ = system.main.loop && system.main.prewarm;
    // A negative clock is the delay: at -2, RunEmission waits two seconds. Prewarming skips the
    // delay.
    system.time_ = system.needs_prewarm_ ? 0 : -system.main.startDelay.Evaluate(0, system.random_.Value());
    system.owed_ = 0;
    // Otherwise a move made between two plays would count as distance travelled and earn
    // particles.
    system.last_origin_.reset();
  });
}

void ParticleSystem::Stop(bool with_children) {
  ForEachSystem(with_children, [](ParticleSystem& system) { system.emitting_ = false; });
}

void ParticleSystem::Clear(bool with_children) {
  ForEachSystem(with_children, [](ParticleSystem& system) { system.particles_.clear(); });
}

void ParticleSystem::Restart() {
  // Play ignores a system that is still emitting, so Stop has to come first.
  Stop();
  Clear();
  Play();
}

bool ParticleSystem::IsAlive(bool with_children) const {
  if (!with_children) return emitting_ || !particles_.empty();
  return std::ranges::any_of(Object()->GetComponentsInChildren<ParticleSystem>(), &ParticleSystem::IsPlaying);
}

void ParticleSystem::OnEnable() {
  if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  Stop(false);
  Clear(false);
}

void ParticleSystem::OnLateUpdate() {
  Simulate(main.useUnscaledTime ? Time::UnscaledDelta() : Time::Delta());
}

void ParticleSystem::Emit(int count) { SpawnMany(count, CurrentFrame()); }

void ParticleSystem::Simulate(float seconds) {
  seconds *= main.simulationSpeed;
  if (std::exchange(needs_prewarm_, false)) seconds += main.duration;
  // The last slice takes the remainder. Without time left no step runs, which matters because Step
  // divides by seconds.
  for (; seconds > 0 && IsPlaying(); seconds -= Time::kStep) Step(std::min(seconds, Time::kStep));
}

void ParticleSystem::Step(float seconds) {
  const Frame frame = CurrentFrame();
  const Vec2 moved = frame.origin - last_origin_.value_or(frame.origin);
  last_origin_ = frame.origin;
  own_velocity_ = moved / frame.unit / seconds;

  // The dead go before Move, so Progress is below 1 when curves are read. Newborns come last and
  // are first aged in the next step.
  for (Particle& particle : particles_) particle.age += seconds;
  std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });
  for (Particle& particle : particles_) Move(particle, seconds, frame);
  if (emitting_) RunEmission(seconds, moved, frame);
}

void ParticleSystem::RunEmission(float seconds, Vec2 moved, const Frame& frame) {
  const float duration = std::max(main.duration, kShortestDuration);
  const float from = time_;
  time_ += seconds;
  if (emission && time_ > 0) {
    const float share = Clamp01(from / duration);
    const float pick = random_.Value();
    // The fraction carries over between steps: 0.8 left plus 0.5 earned gives one particle and
    // leaves 0.3.
    owed_ += emission->rateOverTime.Evaluate(share, pick) * seconds +
             emission->rateOverDistance.Evaluate(share, pick) * glm::length(moved / frame.unit);
    const int count = static_cast<int>(std::clamp<float>(owed_, 0, main.maxParticles));
    owed_ = glm::fract(owed_);
    // Spread along the way just come, so that a fast system leaves no gaps.
    for (int i = 0; i < count; ++i) Spawn(random_.Value(), frame.origin - moved * (1.f * i / count), frame);
    // What lies past the end belongs to the next lap. With duration 5, a step from 4.99 to 5.01
    // covers 4.99 to 5 here and, when looping, 0 to 0.01 below.
    RunBursts(from, std::min(time_, duration), frame);
  }
  if (time_ < duration) return;
  emitting_ = main.loop;
  time_ = std::fmod(time_, duration);
  if (emitting_ && emission) RunBursts(0, time_, frame);
}

// Needs emission to be set, which both callers check. The window includes its start but not its
// end, so adjoining windows don't fire a burst twice. Time 1, interval 0.5 and 3 cycles are due at
// 1, 1.5 and 2; an endless burst breaks off at the window's end.
void ParticleSystem::RunBursts(float from, float to, const Frame& frame) {
  for (const Burst& burst : emission->bursts) {
    const float interval = std::max(burst.repeatInterval, kShortestDuration);
    for (int cycle = 0; burst.cycleCount <= 0 || cycle < burst.cycleCount; ++cycle) {
      const float due = burst.time + cycle * interval;
      if (due >= to) break;
      if (due >= from) SpawnMany(static_cast<int>(burst.count.Evaluate(0, random_.Value())), frame);
    }
  }
}

void ParticleSystem::SpawnMany(int count, const Frame& frame) {
  // Takes the middles of equal parts: 4 particles get 0.125, 0.375, 0.625 and 0.875.
  for (int i = 0; i < count; ++i) Spawn((i + 0.5f) / count, frame.origin, frame);
}

// Values are drawn from random_ in a fixed order, so under a fixed seed an added or moved draw
// changes what comes after it.
void ParticleSystem::Spawn(float share_of_burst, Vec2 origin, const Frame& frame) {
  if (ParticleCount() >= main.maxParticles) return;
  const float share = InverseLerp(0, main.duration, time_);
  const auto draw = [&](const MinMaxCurve& curve) { return curve.Evaluate(share, random_.Value()); };

  Birthplace place = shape ? SampleShape(*shape, time_, share_of_burst, random_) : Birthplace();
  if (main.scalingMode == ParticleScaling::Shape) place.position *= Vec2(Object()->WorldScale());
  const Vec2 direction = frame.From(ParticleSpace::Local, place.direction);

  Particle particle;
  particle.seed = static_cast<uint32_t>(random_.Next());
  particle.lifetime = draw(main.startLifetime);
  // Progress divides by the lifetime, so it has to be above zero.
  if (particle.lifetime <= 0) return;
  particle.origin = origin;
  particle.position = frame.From(ParticleSpace::Local, place.position);
  particle.velocity = direction * draw(main.startSpeed);
  if (inheritVelocity && inheritVelocity->mode == InheritMode::Initial && frame.in_world) {
    particle.velocity += own_velocity_ * draw(inheritVelocity->curve);
  }
  particle.total_velocity = particle.velocity;
  particle.size =
      main.startSize3D ? Vec2{draw(main.startSizeX), draw(main.startSizeY)} : Vec2(draw(main.startSize));
  particle.spin_direction = random_.Value() < main.randomizeRotationDirection ? -1 : 1;
  // Braces evaluate their draws from left to right, which parentheses would not promise;
  // repeatable seeds depend on it.
  particle.rotation = main.startRotation3D ? Vec3{draw(main.startRotationX), draw(main.startRotationY),
                                                  draw(main.startRotationZ)}
                                           : Vec3(0, 0, draw(main.startRotation));
  particle.rotation *= particle.spin_direction;
  if (shape && shape->alignToDirection) particle.rotation.z += Heading(direction);
  particle.gravity = draw(main.gravityModifier) * kGravity;
  particle.color = main.startColor.Evaluate(share, random_.Value());
  particles_.push_back(particle);
}

void ParticleSystem::Accelerate(Particle& particle, float seconds, const Frame& frame) {
  Vec2 pull(0, -particle.gravity);
  if (externalForces) pull += Wind.Get() * externalForces->multiplier;
  // Gravity and wind are in world units: with a unit of 2, 9.81 becomes 4.905, and Draw doubles it
  // again. Module forces aren't divided.
  Vec2 acceleration = frame.From(ParticleSpace::World, pull) / frame.unit;
  if (const auto& force = forceOverLifetime) {
    const auto along = [&](const MinMaxCurve& curve, Purpose purpose) {
      return curve.Evaluate(particle.Progress(),
                            force->randomized ? random_.Value() : particle.Pick(purpose));
    };
    acceleration += frame.From(force->space, Vec2{along(force->x, kForceX), along(force->y, kForceY)});
  }
  particle.velocity += acceleration * seconds;
  if (limitVelocityOverLifetime) Limit(*limitVelocityOverLifetime, particle, seconds);
}

void ParticleSystem::Move(Particle& particle, float seconds, const Frame& frame) {
  Accelerate(particle, seconds, frame);
  // The reference is to total_velocity, so what the modules add below lasts for one step and
  // escapes the limit, while particle.velocity carries on.
  Vec2& velocity = particle.total_velocity = particle.velocity;
  if (inheritVelocity && inheritVelocity->mode == InheritMode::Current && frame.in_world) {
    velocity += own_velocity_ * At(inheritVelocity->curve, particle, kInherit);
  }
  if (const auto& module = velocityOverLifetime) {
    velocity +=
        frame.From(module->space, {At(module->x, particle, kVelocityX), At(module->y, particle, kVelocityY)});
    velocity *= At(module->speedModifier, particle, kSpeed);
  }
  particle.position += velocity * seconds;

  Vec3 spin(0);
  const float pick = particle.Pick(kSpin);
  if (const auto& module = rotationOverLifetime) spin += Spin(*module, particle.Progress(), pick);
  if (const auto& module = rotationBySpeed) spin += Spin(*module, SpeedShare(particle, module->range), pick);
  particle.rotation += spin * particle.spin_direction * seconds;
}

void ParticleSystem::Draw(Painter& painter) {
  if (particles_.empty() || renderer.renderMode == ParticleRenderMode::None) return;
  const Frame frame = CurrentFrame();
  const float space_angle = frame.in_world ? 0 : frame.angle;
  // World particles aligned to their direction got the system's turn in Spawn, and would have it
  // twice if it were added here.
  const bool turns =
      renderer.alignment == ParticleAlignment::Local || (shape && shape->alignToDirection && !frame.in_world);
  painter.SetTransform(Mat4(1));
  painter.SetAdditive(Additive || renderer.additive);

  const auto draw = [&](const Particle& particle) {
    const Cell cell = CellOf(*this, particle);
    Vec2 size = SizeOf(*this, particle);
    if (!main.startSize3D) size.y *= cell.HeightForWidth();
    float angle = particle.rotation.z + (turns ? frame.angle : 0);
    if (renderer.renderMode == ParticleRenderMode::Stretch) {
      size.y = size.y * renderer.lengthScale + glm::length(particle.total_velocity) * renderer.velocityScale;
      // Replaces the particle's own rotation. The velocity is scaled first, so that the heading
      // matches the visible path under uneven scales.
      angle = Heading(particle.total_velocity * frame.unit) + space_angle;
    }
    size *= glm::abs(frame.unit);
    const Vec2 across = Rotated({size.x, 0}, angle);
    const Vec2 up = Rotated({0, size.y}, angle);
    // World particles stay with the origin of their birth; others follow the system. Scaling
    // precedes turning because the unit lies along the system's axes.
    const Vec2 center = (frame.in_world ? particle.origin : frame.origin) +
                        Rotated(particle.position * frame.unit, space_angle);
    const Color color = ColorOf(*this, particle);
    const auto corner = [&](Vec2 share) {
      const Vec2 offset = share - 0.5f + Vec2(renderer.pivot);
      return MeshVertex{center + across * offset.x + up * offset.y, cell.part.At(share), color};
    };
    painter.Quad(cell.sprite, {corner({0, 0}), corner({1, 0}), corner({1, 1}), corner({0, 1})});
  };
  // Spawn appends, so running backwards draws the oldest last, over the newer ones.
  if (renderer.sortMode == ParticleSortMode::OldestInFront) {
    std::for_each(particles_.rbegin(), particles_.rend(), draw);
  } else {
    std::ranges::for_each(particles_, draw);
  }
}

}  // namespace engine
