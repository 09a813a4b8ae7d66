/*
 * Stops and empties the referenced particle system on disabling; without one, nothing happens.
 */
#include "fx/particles/particle_stopper.h"

#include "engine/scene/registry.h"

REGISTER_COMPONENT(ParticleDestoryer);

void ParticleDestoryer::OnDisable() {
  if (!_system) return;
  _system->Stop();
  _system->Clear();
}
