#pragma once

#include <algorithm>
#include <vector>

#include "data/item_id.h"

/// Joins a sheet's two lists. If their lengths differ, that is logged and the shorter one decides.
inline std::vector<Torvik::Construct::ItemGroup> PairItems(const std::vector<int>& ids,
                                                           const std::vector<int>& counts) {
  if (ids.size() != counts.size())
    Log::Error("A reward has {} items but {} counts", ids.size(), counts.size());
  std::vector<Torvik::Construct::ItemGroup> items;
  for (size_t i = 0; i < std::min(ids.size(), counts.size()); ++i) items.emplace_back(ids[i], counts[i]);
  return items;
}
