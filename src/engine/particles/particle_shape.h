#pragma once

#include "engine/base/random.h"
#include "engine/particles/particle_modules.h"

namespace engine {

/// Where one particle is born, and the unit vector along which it leaves.
struct Birthplace {
  Vec2 position{0};
  Vec2 direction{0, 1};
};

/// `seconds` is the system's time, and `share_of_burst` the particle's place among those born with it.
Birthplace SampleShape(const ShapeModule& shape, float seconds, float share_of_burst, Random& random);

}  // namespace engine
