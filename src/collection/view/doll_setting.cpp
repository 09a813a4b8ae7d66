/*
 * Loads the decoration settings and falls back to the header's defaults when the record is missing
 * or its fall speed is not positive.
 */
#include "collection/view/doll_setting.h"

#include "engine/assets/assets.h"

namespace Quillo {
namespace {

DollSetting Load() {
  constexpr std::string_view kPath = "Setting/DollSetting";
  DollSetting setting;
  if (engine::Assets::LoadRecord(kPath, setting) && setting.fallSpeed > 0) return setting;
  Log::Error("[DollSetting] {} is missing or has no fall speed", kPath);
  // A fresh record, because one that failed the speed check has already been filled from the
  // asset.
  return {};
}

}  // namespace

const DollSetting* DollSetting::Instance() {
  struct Read {
    DollSetting setting = Load();
  };
  return &OfThisRun<Read>().setting;
}

}  // namespace Quillo
