/*
 * Stores the settings of a particle system's modules in plain reflected structs, and puts them
 * back later. CompactModule does the copying both ways: each struct passes it its own type and a
 * pointer to the system's member, and the field lists of both sides are matched at compile time.
 * RecordConfig fills the struct from a system and ApplyConfigTo writes the struct to a system.
 * Both are virtual, so a list of mixed modules can be applied through the base class. A struct
 * overrides them only where the plain copy isn't enough, and its override still calls the
 * CompactModule version.
 */
#pragma once

#include "engine/particles/particle_system.h"
#include "fx/particles/compact_particle_system.h"
#include "fx/particles/compact_values.h"

// One configuration for each module of a particle system. A field goes to the module's field of the same
// name. Those that the module lacks (depth, meshes, shadows) mean nothing in a flat world, and are only
// stored.

/// Records and applies the reflected fields of `Self` against the system's member `kModule`.
template <class Self, auto kModule>
class CompactModule : public CompactParticleSystem_ConfigBase {
 public:
  void RecordConfig(const ParticleSystem& particleSystem) override {
    // This is a copy, because the system is const and SwitchOn may have to create a missing
    // module. Recording a system without the module therefore stores the module's own defaults,
    // and leaves the system as it was.
    auto module = particleSystem.*kModule;
    CopyByName(SwitchOn(module), static_cast<Self&>(*this));
  }
  // Applying also switches the module on: an absent one is created first, even if the stored
  // fields are all at their defaults. Module fields with no namesake in the struct keep the value
  // they had.
  void ApplyConfigTo(ParticleSystem& particleSystem) const override {
    CopyByName(static_cast<const Self&>(*this), SwitchOn(particleSystem.*kModule));
  }

 private:
  template <class Module>
  static Module& SwitchOn(Module& module) {
    return module;
  }
  // Overload resolution prefers this one for an optional module, as the more specialised template.
  // A module that is already on is returned as it stands, not reset.
  template <class Module>
  static Module& SwitchOn(std::optional<Module>& module) {
    return module ? *module : module.emplace();
  }

  // Takes the first case that compiles for the two types: a source with Parse is parsed, a target
  // that can be resized is filled element by element, and anything else is assigned. Parse is
  // tested first, so it wins for a type that would also fit a later case.
  template <class From, class To>
  static void Convert(const From& from, To& to) {
    if constexpr (requires { from.Parse(); }) {
      to = from.Parse();
    } else if constexpr (requires { to.resize(from.size()); }) {
      // The target's old length doesn't matter: if it holds five elements and the source two, it
      // ends with two. Each element then picks its own case in Convert.
      to.resize(from.size());
      for (size_t i = 0; i < from.size(); ++i) Convert(from[i], to[i]);
    } else {
      to = from;
    }
  }

  template <class From, class To>
  static void CopyByName(const From& from, To& to) {
    ForEachField<From>([&]<class Source>(Source) {
      ForEachField<To>([&]<class Target>(Target) {
        // The names are compared while compiling, so a pair that differs produces no copy and its
        // types needn't convert. A field that matches nothing is passed over without an error:
        // renaming it on one side alone ends its copying.
        if constexpr (std::string_view(Source::name) == Target::name)
          Convert(from.*Source::pointer, to.*Target::pointer);
      });
    });
  }
};

// Both directions are overridden for the random seed settings, which are read from and written to
// the system itself.
struct CompactParticleSystem_MainConfig
    : CompactModule<CompactParticleSystem_MainConfig, &ParticleModules::main> {
  void RecordConfig(const ParticleSystem& particleSystem) override;
  void ApplyConfigTo(ParticleSystem& particleSystem) const override;

  float duration = 1;
  bool loop = false, prewarm = false;
  CompactMinMaxCurve startDelay, startLifetime = 1, startSpeed, startSize = 1;
  bool startSize3D = false;
  CompactMinMaxCurve startSizeX = 1, startSizeY = 1, startSizeZ = 1, startRotation;
  bool startRotation3D = false;
  CompactMinMaxCurve startRotationX, startRotationY, startRotationZ;
  float randomizeRotationDirection = 0;
  CompactMinMaxGradient startColor;
  CompactMinMaxCurve gravityModifier;
  // Empty braces give an enum field its zero value, here and in the structs below.
  ParticleSpace simulationSpace{};
  float simulationSpeed = 1;
  bool useUnscaledTime = false;
  ParticleScaling scalingMode{};
  bool playOnAwake = true;
  int emitterVelocityMode = 0, maxParticles = 1000;
  bool useAutoRandomSeed = true;
  uint32_t randomSeed = 0;

  REFLECT(CompactParticleSystem_MainConfig, (), duration, loop, prewarm, startDelay, startLifetime,
          startSpeed, startSize, startSize3D, startSizeX, startSizeY, startSizeZ, startRotation,
          startRotation3D, startRotationX, startRotationY, startRotationZ, randomizeRotationDirection,
          startColor, gravityModifier, simulationSpace, simulationSpeed, useUnscaledTime, scalingMode,
          playOnAwake, emitterVelocityMode, maxParticles, useAutoRandomSeed, randomSeed)
};

struct CompactParticleSystem_Emssion
    : CompactModule<CompactParticleSystem_Emssion, &ParticleModules::emission> {
  CompactMinMaxCurve rateOverTime, rateOverDistance;
  // Applying replaces the whole list and merges nothing: a system with three bursts that gets a
  // configuration with one ends with one.
  std::vector<CompactBurst> bursts;

  REFLECT(CompactParticleSystem_Emssion, (), rateOverTime, rateOverDistance, bursts)
};

struct CompactParticleSystem_Shape : CompactModule<CompactParticleSystem_Shape, &ParticleModules::shape> {
  ParticleShape shapeType{};
  bool useMeshMaterialIndex = false, useMeshColors = false, alignToDirection = false;
  int meshMaterialIndex = 0, meshShapeType = 0;
  float normalOffset = 0, arc = 360, arcSpread = 0, donutRadius = 0;
  SpreadMode arcMode{}, radiusMode{};
  CompactMinMaxCurve arcSpeed = 1, radiusSpeed = 1;
  Vec3 position{0}, rotation{0}, scale{1}, boxThickness{0};
  float randomDirectionAmount = 0, sphericalDirectionAmount = 0, randomPositionAmount = 0;
  float radius = 0, radiusThickness = 1, angle = 25, length = 0, radiusSpread = 0;

  REFLECT(CompactParticleSystem_Shape, (), shapeType, useMeshMaterialIndex, useMeshColors, alignToDirection,
          meshMaterialIndex, meshShapeType, normalOffset, arc, arcSpread, donutRadius, arcMode, radiusMode,
          arcSpeed, radiusSpeed, position, rotation, scale, boxThickness, randomDirectionAmount,
          sphericalDirectionAmount, randomPositionAmount, radius, radiusThickness, angle, length,
          radiusSpread)
};

struct CompactParticleSystem_VelocityOverLifeTime
    : CompactModule<CompactParticleSystem_VelocityOverLifeTime, &ParticleModules::velocityOverLifetime> {
  CompactMinMaxCurve x, y, z, speedModifier = 1;
  ParticleSpace space{};

  REFLECT(CompactParticleSystem_VelocityOverLifeTime, (), x, y, z, speedModifier, space)
};

struct CompactParticleSystem_limitVelocityOverLifetime
    : CompactModule<CompactParticleSystem_limitVelocityOverLifetime,
                    &ParticleModules::limitVelocityOverLifetime> {
  bool separateAxes = false;
  // The single limit and the limits for each axis are copied alike; the copying doesn't look at
  // separateAxes.
  CompactMinMaxCurve limitX, limitY, limitZ, limit, drag;
  ParticleSpace space{};
  float dampen = 0;
  bool multiplyDragByParticleSize = false, multiplyDragByParticleVelocity = false;

  REFLECT(CompactParticleSystem_limitVelocityOverLifetime, (), separateAxes, limitX, limitY, limitZ, limit,
          drag, space, dampen, multiplyDragByParticleSize, multiplyDragByParticleVelocity)
};

struct CompactParticleSystem_inheritVelocity
    : CompactModule<CompactParticleSystem_inheritVelocity, &ParticleModules::inheritVelocity> {
  InheritMode mode{};
  CompactMinMaxCurve curve;

  REFLECT(CompactParticleSystem_inheritVelocity, (), mode, curve)
};

struct CompactParticleSystem_forceOverLifetime
    : CompactModule<CompactParticleSystem_forceOverLifetime, &ParticleModules::forceOverLifetime> {
  CompactMinMaxCurve x, y, z;
  ParticleSpace space{};
  bool randomized = false;

  REFLECT(CompactParticleSystem_forceOverLifetime, (), x, y, z, space, randomized)
};

struct CompactParticleSystem_colorOverLifetime
    : CompactModule<CompactParticleSystem_colorOverLifetime, &ParticleModules::colorOverLifetime> {
  CompactMinMaxGradient color;

  REFLECT(CompactParticleSystem_colorOverLifetime, (), color)
};

struct CompactParticleSystem_colorBySpeed
    : CompactModule<CompactParticleSystem_colorBySpeed, &ParticleModules::colorBySpeed> {
  CompactMinMaxGradient color;
  Vec2 range{0, 1};

  REFLECT(CompactParticleSystem_colorBySpeed, (), color, range)
};

struct CompactParticleSystem_sizeOverLifetime
    : CompactModule<CompactParticleSystem_sizeOverLifetime, &ParticleModules::sizeOverLifetime> {
  CompactMinMaxCurve size = 1, x = 1, y = 1, z = 1;
  bool separateAxes = false;

  REFLECT(CompactParticleSystem_sizeOverLifetime, (), size, x, y, z, separateAxes)
};

struct CompactParticleSystem_sizeBySpeed
    : CompactModule<CompactParticleSystem_sizeBySpeed, &ParticleModules::sizeBySpeed> {
  CompactMinMaxCurve size = 1, x = 1, y = 1, z = 1;
  bool separateAxes = false;
  Vec2 range{0, 1};

  REFLECT(CompactParticleSystem_sizeBySpeed, (), size, x, y, z, separateAxes, range)
};

struct CompactParticleSystem_rotationOverLifetime
    : CompactModule<CompactParticleSystem_rotationOverLifetime, &ParticleModules::rotationOverLifetime> {
  CompactMinMaxCurve x, y, z;
  bool separateAxes = false;

  REFLECT(CompactParticleSystem_rotationOverLifetime, (), x, y, z, separateAxes)
};

struct CompactParticleSystem_rotationBySpeed
    : CompactModule<CompactParticleSystem_rotationBySpeed, &ParticleModules::rotationBySpeed> {
  CompactMinMaxCurve x, y, z;
  bool separateAxes = false;
  Vec2 range{0, 1};

  REFLECT(CompactParticleSystem_rotationBySpeed, (), x, y, z, separateAxes, range)
};

struct CompactParticleSystem_externalForces
    : CompactModule<CompactParticleSystem_externalForces, &ParticleModules::externalForces> {
  // Even at its default this has an effect, since applying the struct creates the module on a
  // system that has none.
  float multiplier = 1;

  REFLECT(CompactParticleSystem_externalForces, (), multiplier)
};

// Only recording is overridden, to refuse a sheet in sprite mode; applying is the plain copy.
struct CompactParticleSystem_textureSheetAnimation
    : CompactModule<CompactParticleSystem_textureSheetAnimation, &ParticleModules::textureSheetAnimation> {
  void RecordConfig(const ParticleSystem& particleSystem) override;

  SheetMode mode{};
  CompactMinMaxCurve frameOverTime = MinMaxCurve(1, Curve()), startFrame;
  SheetAnimation animation{};
  float flipU = 0, flipV = 0;
  int cycleCount = 1, uvChannelMask = -1, rowIndex = 0, numTilesY = 1, numTilesX = 1;

  REFLECT(CompactParticleSystem_textureSheetAnimation, (), mode, frameOverTime, startFrame, animation, flipU,
          flipV, cycleCount, uvChannelMask, rowIndex, numTilesY, numTilesX)
};

// The sorting layer and order belong to the system, not to its renderer module, so both overrides
// carry them across separately.
struct CompactParticleSystem_renderer
    : CompactModule<CompactParticleSystem_renderer, &ParticleModules::renderer> {
  void RecordConfig(const ParticleSystem& particleSystem) override;
  void ApplyConfigTo(ParticleSystem& particleSystem) const override;

  ParticleRenderMode renderMode{};
  float cameraVelocityScale = 0, velocityScale = 0, lengthScale = 1, normalDirection = 1;
  // The configuration doesn't own these sprites, so they must stay alive for as long as it may be
  // applied.
  const Sprite* material = nullptr;
  const Sprite* trailMaterial = nullptr;
  bool additive = false, receiveShadows = false;
  ParticleSortMode sortMode{};
  float sortingFudge = 0, minParticleSize = 0, maxParticleSize = 1;
  ParticleAlignment alignment{};
  Vec3 pivot{0};
  int maskInteraction = 0, shadowCastingMode = 0, motionVectorGenerationMode = 0;
  // Having no value is a state of its own here, and is recorded and applied like a number.
  std::optional<int> sortingLayerID, sortingOrder;

  REFLECT(CompactParticleSystem_renderer, (), renderMode, cameraVelocityScale, velocityScale, lengthScale,
          normalDirection, material, trailMaterial, additive, receiveShadows, sortMode, sortingFudge,
          minParticleSize, maxParticleSize, alignment, pivot, maskInteraction, shadowCastingMode,
          motionVectorGenerationMode, sortingLayerID, sortingOrder)
};
