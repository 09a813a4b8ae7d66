#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/particles/particle_values.h"

// The settings of a particle system. Lengths are in the system's own units, which under a canvas are canvas
// units; times are seconds and angles degrees, anticlockwise. See docs/effects.md.

namespace engine {

struct Sprite;

enum class ParticleSpace { Local, World };
REFLECT_ENUM(ParticleSpace, Local, World)

/// What sets the system's unit: its world scale, its local scale, or neither (then only the shape is scaled).
enum class ParticleScaling { Hierarchy, Local, Shape };
REFLECT_ENUM(ParticleScaling, Hierarchy, Local, Shape)

/// What a particle is born with. Curves run over the system's duration.
struct MainModule {
  float duration = 1;
  bool loop = false;
  /// A looping system starts as if it had already run once.
  bool prewarm = false;
  MinMaxCurve startDelay, startLifetime = 1, startSpeed, startSize = 1;
  /// Takes width and height from the next two.
  bool startSize3D = false;
  MinMaxCurve startSizeX = 1, startSizeY = 1;
  MinMaxCurve startRotation;
  /// Takes the turns from the next three. Those about x and y foreshorten the particle.
  bool startRotation3D = false;
  MinMaxCurve startRotationX, startRotationY, startRotationZ;
  /// The share of particles that turn the other way.
  float randomizeRotationDirection = 0;
  MinMaxGradient startColor;
  /// 1 is 9.81 world units a second squared.
  MinMaxCurve gravityModifier;
  /// In the world, particles stay behind when the system moves.
  ParticleSpace simulationSpace = ParticleSpace::Local;
  float simulationSpeed = 1;
  bool useUnscaledTime = false;
  ParticleScaling scalingMode = ParticleScaling::Hierarchy;
  /// Plays whenever it is enabled.
  bool playOnAwake = true;
  int maxParticles = 1000;

  REFLECT(MainModule, (), duration, loop, prewarm, startDelay, startLifetime, startSpeed, startSize,
          startSize3D, startSizeX, startSizeY, startRotation, startRotation3D, startRotationX, startRotationY,
          startRotationZ, randomizeRotationDirection, startColor, gravityModifier, simulationSpace,
          simulationSpeed, useUnscaledTime, scalingMode, playOnAwake, maxParticles)
};

struct EmissionModule {
  MinMaxCurve rateOverTime, rateOverDistance;
  std::vector<Burst> bursts;

  REFLECT(EmissionModule, (), rateOverTime, rateOverDistance, bursts)
};

/// Circles and donuts throw outward; cones, boxes and edges throw up.
enum class ParticleShape { Circle, Donut, Cone, Box, Edge };
REFLECT_ENUM(ParticleShape, Circle, Donut, Cone, Box, Edge)

/// How births are spread along an arc or an edge.
enum class SpreadMode { Random, Loop, PingPong, BurstSpread };
REFLECT_ENUM(SpreadMode, Random, Loop, PingPong, BurstSpread)

/// Where particles are born, and which way they leave. Without one they leave the origin upward.
struct ShapeModule {
  ParticleShape shapeType = ParticleShape::Circle;
  /// Also half the width of a cone's base or of an edge.
  float radius = 0;
  /// 0 is the outline of a circle or box, 1 all of it.
  float radiusThickness = 1;
  float donutRadius = 0;
  /// Half a cone's opening, and how far along it births reach.
  float angle = 25, length = 0;
  float arc = 360;
  /// For circles and donuts. A spread snaps births to multiples of that share; a speed is laps a second.
  SpreadMode arcMode = SpreadMode::Random;
  float arcSpread = 0;
  MinMaxCurve arcSpeed = 1;
  /// The same for cones and edges.
  SpreadMode radiusMode = SpreadMode::Random;
  float radiusSpread = 0;
  MinMaxCurve radiusSpeed = 1;
  /// A box's size is its scale.
  Vec3 position{0}, rotation{0}, scale{1};
  float randomDirectionAmount = 0, sphericalDirectionAmount = 0, randomPositionAmount = 0;
  /// Turns a particle's top the way it leaves.
  bool alignToDirection = false;

  REFLECT(ShapeModule, (), shapeType, radius, radiusThickness, donutRadius, angle, length, arc, arcMode,
          arcSpread, arcSpeed, radiusMode, radiusSpread, radiusSpeed, position, rotation, scale,
          randomDirectionAmount, sphericalDirectionAmount, randomPositionAmount, alignToDirection)
};

struct VelocityModule {
  MinMaxCurve x, y, speedModifier = 1;
  ParticleSpace space = ParticleSpace::Local;

  REFLECT(VelocityModule, (), x, y, speedModifier, space)
};

struct LimitVelocityModule {
  bool separateAxes = false;
  MinMaxCurve limitX, limitY, limit;
  /// The share of the speed above the limit that is lost in each frame.
  float dampen = 0;
  /// The rate at which speed decays, for each second.
  MinMaxCurve drag;
  bool multiplyDragByParticleSize = false, multiplyDragByParticleVelocity = false;

  REFLECT(LimitVelocityModule, (), separateAxes, limitX, limitY, limit, dampen, drag,
          multiplyDragByParticleSize, multiplyDragByParticleVelocity)
};

enum class InheritMode { Initial, Current };
REFLECT_ENUM(InheritMode, Initial, Current)

/// A share of the system's own velocity, for particles in the world.
struct InheritVelocityModule {
  InheritMode mode = InheritMode::Initial;
  MinMaxCurve curve;

  REFLECT(InheritVelocityModule, (), mode, curve)
};

struct ForceModule {
  MinMaxCurve x, y;
  ParticleSpace space = ParticleSpace::Local;
  /// Picks anew in every frame.
  bool randomized = false;

  REFLECT(ForceModule, (), x, y, space, randomized)
};

// The next three run either over a particle's life, or over its speed within `range`.

struct ColorModule {
  MinMaxGradient color;
  Vec2 range{0, 1};

  REFLECT(ColorModule, (), color, range)
};

struct SizeModule {
  MinMaxCurve size = 1, x = 1, y = 1;
  bool separateAxes = false;
  Vec2 range{0, 1};

  REFLECT(SizeModule, (), size, x, y, separateAxes, range)
};

/// Degrees a second. `x` and `y` count only with `separateAxes`.
struct RotationModule {
  MinMaxCurve x, y, z;
  bool separateAxes = false;
  Vec2 range{0, 1};

  REFLECT(RotationModule, (), x, y, z, separateAxes, range)
};

/// How strongly `ParticleSystem::Wind` blows on the system.
struct ExternalForcesModule {
  float multiplier = 1;

  REFLECT(ExternalForcesModule, (), multiplier)
};

enum class SheetMode { Grid, Sprites };
REFLECT_ENUM(SheetMode, Grid, Sprites)
enum class SheetAnimation { WholeSheet, SingleRow };
REFLECT_ENUM(SheetAnimation, WholeSheet, SingleRow)

/// Shows cells of the picture, left to right and top to bottom, or one of a list of sprites.
struct TextureSheetModule {
  SheetMode mode = SheetMode::Grid;
  std::vector<const Sprite*> sprites;
  int numTilesX = 1, numTilesY = 1;
  SheetAnimation animation = SheetAnimation::WholeSheet;
  int rowIndex = 0;
  /// A share of all frames: `[0, 1]` gives each particle one frame at random.
  MinMaxCurve frameOverTime{1, Curve()};
  MinMaxCurve startFrame;
  int cycleCount = 1;
  /// The shares of particles that are mirrored.
  float flipU = 0, flipV = 0;

  REFLECT(TextureSheetModule, (), mode, sprites, numTilesX, numTilesY, animation, rowIndex, frameOverTime,
          startFrame, cycleCount, flipU, flipV)
};

/// `Stretch` lays the picture's top along the particle's velocity.
enum class ParticleRenderMode { Billboard, Stretch, None };
REFLECT_ENUM(ParticleRenderMode, Billboard, Stretch, None)
/// Whether an unturned particle stands upright on the screen, or turns with the system.
enum class ParticleAlignment { View, Local };
REFLECT_ENUM(ParticleAlignment, View, Local)
enum class ParticleSortMode { YoungestInFront, OldestInFront };
REFLECT_ENUM(ParticleSortMode, YoungestInFront, OldestInFront)

struct RendererModule {
  /// The picture. A particle's size is its width; its height keeps the picture's shape unless set apart.
  const Sprite* material = nullptr;
  bool additive = false;
  ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
  /// A stretched particle is `lengthScale` heights long, plus `velocityScale` seconds of its way.
  float lengthScale = 1, velocityScale = 0;
  ParticleAlignment alignment = ParticleAlignment::View;
  ParticleSortMode sortMode = ParticleSortMode::YoungestInFront;
  /// Shifts the picture, in sizes.
  Vec3 pivot{0};

  REFLECT(RendererModule, (), material, additive, renderMode, lengthScale, velocityScale, alignment, sortMode,
          pivot)
};

/// All the settings. A module that is absent is off.
struct ParticleModules {
  MainModule main;
  std::optional<EmissionModule> emission;
  std::optional<ShapeModule> shape;
  std::optional<VelocityModule> velocityOverLifetime;
  std::optional<LimitVelocityModule> limitVelocityOverLifetime;
  std::optional<InheritVelocityModule> inheritVelocity;
  std::optional<ForceModule> forceOverLifetime;
  std::optional<ColorModule> colorOverLifetime, colorBySpeed;
  std::optional<SizeModule> sizeOverLifetime, sizeBySpeed;
  std::optional<RotationModule> rotationOverLifetime, rotationBySpeed;
  std::optional<ExternalForcesModule> externalForces;
  std::optional<TextureSheetModule> textureSheetAnimation;
  RendererModule renderer;

  REFLECT(ParticleModules, (), main, emission, shape, velocityOverLifetime, limitVelocityOverLifetime,
          inheritVelocity, forceOverLifetime, colorOverLifetime, colorBySpeed, sizeOverLifetime, sizeBySpeed,
          rotationOverLifetime, rotationBySpeed, externalForces, textureSheetAnimation, renderer)
};

}  // namespace engine
