/*
 * Looks up, by a linear search, how a merging node's corners are pulled for a direction; callers
 * must expect null.
 */
#include "puzzle/view/switch_configuration.h"

#include <algorithm>

#include "engine/scene/registry.h"

REGISTER_COMPONENT(MK_SwitchConfiguration);

const MK_SwitchConfiguration::TwistProperty* MK_SwitchConfiguration::GetTwistProperty(
    TwistDirection direction) const {
  const auto found = std::ranges::find(twistProperty, direction, &TwistProperty::direction);
  return found == twistProperty.end() ? nullptr : &*found;
}
