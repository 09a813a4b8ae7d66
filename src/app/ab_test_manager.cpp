/*
 * Indexes the sheet rows by original path, then answers each path request with the row's
 * replacement for the chosen group. The manager registers as replace handler only when a group
 * other than NONE is set.
 */
#include "app/ab_test_manager.h"

#include "data/sheets/config_manager.h"

namespace OrvaneFramework {

void ABTestManager::Init() {
  for (const auto& row : MK_ConfManager::Instance()->LoadCSVSheet<Config::ABTestSheet>()->DataArray) {
    // The map keeps pointers into the sheet's DataArray, so those rows must stay in place while
    // paths are being asked for.
    if (!_datas.emplace(row.OriginPath, &row).second)
      throw std::invalid_argument("Two A/B tests of " + row.OriginPath);
  }
}

void ABTestManager::SetABTestGroup(ABTestType group) {
  _abTestGroup = group;
  if (group != ABTestType::NONE) GameAssetManager::Instance()->AddReplaceHandler(this);
}

std::string ABTestManager::GetAssetPath(const std::string& origin) {
  const auto test = _datas.find(origin);
  if (_abTestGroup == ABTestType::NONE || test == _datas.end()) return origin;
  return _abTestGroup == ABTestType::GroupA ? test->second->UserAPath : test->second->UserBPath;
}

}  // namespace OrvaneFramework
