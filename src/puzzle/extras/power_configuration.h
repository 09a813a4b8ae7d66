#pragma once

#include "foundation/singleton.h"
#include "puzzle/core/level/level_data.h"

// TODO(unbuilt)
class MK_PowerConfiguration : public RuntimeSingleton<MK_PowerConfiguration> {
 public:
  std::vector<MK_LevelData::DropProp> TransformItems;
  float AutoPopDelayMin = 0.1f;
  float AutoPopDelayMax = 0.2f;

  REFLECT(MK_PowerConfiguration, (), TransformItems, AutoPopDelayMin, AutoPopDelayMax)
};
