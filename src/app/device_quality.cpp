/*
 * Settles the quality when VexQualityGetting is created: a stored level wins, otherwise the
 * hardware is measured and the finding stored. VexQualitySetting reads the shared result in
 * OnStart, so the deciding must come first, or it sees the default HIGH.
 */
#include "app/device_quality.h"

#include "engine/ports/ports.h"
#include "engine/ports/preferences.h"
#include "engine/render/screen.h"
#include "engine/scene/registry.h"

namespace {

constexpr std::string_view kQualityKey = "Vex_QualityLevel";

}  // namespace

REGISTER_COMPONENT(VexQualityGetting);
REGISTER_COMPONENT(VexQualitySetting);

void VexQualityGetting::Init() {
  if (CheckPlayerPrefs(qualitySetting)) {
    Log::Info("Scalability: set quality from player prefs, {}", EnumName(qualitySetting.Get()));
  } else if (CheckHardware(qualitySetting)) {
    Log::Info("Scalability: set quality from hardware, {}", EnumName(qualitySetting.Get()));
  }
}

bool VexQualityGetting::CheckPlayerPrefs(Quality& quality) {
  if (!Ports::preferences->HasKey(kQualityKey)) return false;
  // The stored number is the enumerator's position, HIGH 0 and LOW 1, so reordering the enum would
  // change what existing saves mean.
  quality = static_cast<Quality>(Ports::preferences->GetInt(kQualityKey));
  return true;
}

bool VexQualityGetting::CheckHardware(Quality& quality) const {
  const DeviceFacts& device = Ports::device->Facts();
  // Equal is not enough: with the default bounds, 3 processors make a device weak whatever the
  // rest, and 4 pass.
  const bool is_strong =
      device.processor_count > processorCountBoundary && device.processor_mhz > processorFrequencyBoundary &&
      device.memory_mb > systemMemorySizeBoundary && device.shader_level > graphicsShaderLevelBoundary;
  quality = is_strong ? Quality::HIGH : Quality::LOW;
  Ports::preferences->SetInt(kQualityKey, static_cast<int>(quality));
  return true;
}

void VexQualitySetting::OnStart() {
  if (VexQualityGetting::qualitySetting == VexQualityGetting::Quality::LOW) Screen::QualityLevel = 0;
}
