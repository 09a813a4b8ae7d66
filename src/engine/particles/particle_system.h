#pragma once

#include <vector>

#include "engine/base/lifetime.h"
#include "engine/base/random.h"
#include "engine/particles/particle_modules.h"
#include "engine/render/drawable.h"

namespace engine {

/// Emits, moves and draws small pictures, as its modules say. See docs/effects.md.
/// Unless told otherwise, an operation also reaches the systems on the active objects below.
class ParticleSystem : public Drawable, public ParticleModules {
 public:
  struct Particle {
    /// Where the system stood at the birth, for particles in the world.
    Vec2 origin{0};
    /// In the system's units.
    Vec2 position{0}, velocity{0};
    /// With what the modules add.
    Vec2 total_velocity{0};
    Vec2 size{1};
    Vec3 rotation{0};
    float spin_direction = 1;
    float gravity = 0;
    Color color;
    float age = 0, lifetime = 1;
    uint32_t seed = 0;

    float Progress() const { return age / lifetime; }
    /// From 0 to 1: always the same for one particle and one `purpose`.
    float Pick(uint32_t purpose) const;
  };

  /// Starts from the beginning, unless it is still emitting.
  void Play(bool with_children = true);
  /// Stops emitting; the live particles run out.
  void Stop(bool with_children = true);
  void Clear(bool with_children = true);
  /// Clears it, and plays it from the beginning.
  void Restart();
  /// Still emitting, or with live particles.
  bool IsAlive(bool with_children = true) const;
  bool IsPlaying() const { return IsAlive(false); }
  bool IsEmitting() const { return emitting_; }

  /// This system only.
  void Emit(int count);
  void Simulate(float seconds);
  const std::vector<Particle>& Particles() const { return particles_; }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }

  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;
  void Draw(Painter& painter) override;

  /// In world units a second squared, for systems with `externalForces`.
  static inline ThisRun<Vec2> Wind{Vec2(0)};

  bool useAutoRandomSeed = true;
  uint32_t randomSeed = 0;

  REFLECT(ParticleSystem, (Drawable, ParticleModules), useAutoRandomSeed, randomSeed, Restart, Emit)

 private:
  /// How the system stands in the world at this moment.
  struct Frame;

  template <class Visit>
  void ForEachSystem(bool with_children, Visit visit);
  Frame CurrentFrame() const;
  void Step(float seconds);
  void RunEmission(float seconds, Vec2 moved, const Frame& frame);
  void RunBursts(float from, float to, const Frame& frame);
  void Spawn(float share_of_burst, Vec2 origin, const Frame& frame);
  void SpawnMany(int count, const Frame& frame);
  void Accelerate(Particle& particle, float seconds, const Frame& frame);
  void Move(Particle& particle, float seconds, const Frame& frame);

  std::vector<Particle> particles_;
  Random random_{0};
  bool emitting_ = false;
  bool needs_prewarm_ = false;
  /// Seconds into the present lap; negative during the delay.
  float time_ = 0;
  /// The part of a particle that the rates have earned so far.
  float owed_ = 0;
  /// Unknown until the first step, since effects are placed after they are enabled.
  std::optional<Vec2> last_origin_;
  Vec2 own_velocity_{0};
};

}  // namespace engine
