#pragma once

#include "engine/particles/particle_system.h"
#include "foundation/prelude.h"

/// When it is disabled, it stops and clears a particle system and those below it.
class ParticleDestoryer : public Component {
 public:
  void OnDisable() override;

  Ref<ParticleSystem> _system;

  REFLECT(ParticleDestoryer, (), _system)
};
