/*
 * Instantiates the timing template, which replaces the default durations and curves with those set
 * in the asset.
 */
#include "ui/time_configuration.h"

#include "engine/assets/assets.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"

REGISTER_COMPONENT(MK_TimeConfiguration);

void MK_TimeConfiguration::TimeConfigurationInit() {
  Log::Info("Static initialize TimeConfiguration");
  Instantiate(Assets::LoadTemplate("Puzzle/PuzzleConfiguration/Fendl_TimeConfiguration"));
}
