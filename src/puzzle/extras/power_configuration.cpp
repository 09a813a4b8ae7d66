/*
 * Registers the tuning component; its fields and defaults are in the header.
 */
#include "puzzle/extras/power_configuration.h"

#include "engine/scene/registry.h"

REGISTER_COMPONENT(MK_PowerConfiguration);
