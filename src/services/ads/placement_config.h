#pragma once

#include <vector>

#include "services/ads/placement.h"

namespace Quillo::Monetization {

/// A limit of 1 or more holds for all of the unit's placements together, in place of their own.
struct AdUnit {
  EAdUnit Id{};
  int DailyLimit = 0;
  int CD = 0;  ///< seconds between two shows
  bool Enabled = true;

  REFLECT(AdUnit, (), Id, DailyLimit, CD, Enabled)
};

struct Placement {
  EPlacement Id{};
  EAdUnit AdUnitId{};
  bool Enabled = true;

  REFLECT(Placement, (), Id, AdUnitId, Enabled)
};

/// Which kind of advertisement each placement shows. It is the asset "Monetization/PlacementConfig".
struct PlacementConfig {
  /// Null, and an error in the log, unless both the placement and its unit are listed. A later entry holds.
  const Placement* GetPlacementById(EPlacement id, AdUnit& unit) const;

  std::vector<AdUnit> AdUnits;
  std::vector<Placement> Placements;

  REFLECT(PlacementConfig, (), AdUnits, Placements)
};

}  // namespace Quillo::Monetization
