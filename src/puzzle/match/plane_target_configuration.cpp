/*
 * Picks the weights for plane targeting: the set at the level's difficulty index if there is one,
 * else the default fields.
 */
#include "puzzle/match/plane_target_configuration.h"

#include "engine/scene/registry.h"

REGISTER_COMPONENT(MK_PlaneTargetConfiguration);

// The initial ID of -1 fails this test, and so does one past the end of the list.
bool MK_PlaneTargetConfiguration::Satisfy() const {
  return DifficultID >= 0 && DifficultID < std::ssize(sPlaneDifficultControl);
}

// Returns a copy, so later changes to the fields do not reach a caller that holds one.
MK_PlaneTargetConfiguration::PlaneConfiguration MK_PlaneTargetConfiguration::Weights() const {
  if (Satisfy()) return sPlaneDifficultControl[DifficultID];
  return {.DropScores = sDropScores,
          .CannotDropScore = sCannotDropScore,
          .GrassScores = sGrassScores,
          .NoGrassScores = sNoGrassScores,
          .IceScores = sIceScores,
          .NoIceScores = sNoIceScores,
          .JellyScores = sJellyScores,
          .NoJellyScores = sNoJellyScores,
          .WaterDropScores = sWaterDropScores,
          .NoWaterDropScores = sNoWaterDropScores,
          .BaseScores = sBaseScores,
          .TargetScores = sTargetScores};
}
