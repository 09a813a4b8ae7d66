#pragma once

#include "engine/scene/component.h"
#include "foundation/prelude.h"

/// A component that the game's root sets up at the start, in a fixed order.
class ManagerBase : public Component {
 public:
  virtual void Init() {}
};
