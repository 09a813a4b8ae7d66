#pragma once

#include <map>
#include <string>

#include "foundation/singleton.h"
#include "foundation/storage/game_assets.h"

namespace Config {
struct ABTestData;
}

namespace OrvaneFramework {

enum class ABTestType { NONE, GroupA, GroupB };

/// Swaps assets for the players of a test group, as the A/B test sheet says.
class ABTestManager : public SimpleSingleton<ABTestManager>, public IAssetReplaceHandler {
 public:
  /// Throws when the sheet lists a path twice.
  void Init() override;
  void SetABTestGroup(ABTestType group);
  std::string GetAssetPath(const std::string& origin) override;

 private:
  std::map<std::string, const Config::ABTestData*> _datas;
  ABTestType _abTestGroup = ABTestType::NONE;
};

}  // namespace OrvaneFramework
