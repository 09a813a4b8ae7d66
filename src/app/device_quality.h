#pragma once

#include <string_view>

#include "engine/scene/component.h"
#include "foundation/singleton.h"

/// Decides, on the first start, whether the device is a strong one, and remembers that.
class VexQualityGetting : public Component {
 public:
  enum class Quality { HIGH, LOW };
  REFLECT_NESTED_ENUM(Quality, HIGH, LOW)

  void Init();
  /// False when nothing is stored.
  static bool CheckPlayerPrefs(Quality& quality);
  /// Always true. Stores its finding.
  bool CheckHardware(Quality& quality) const;

  void OnCreate() override { Init(); }

  static inline ThisRun<Quality> qualitySetting{Quality::HIGH};

  // A strong device is above all four.
  int processorCountBoundary = 3;
  /// In MHz.
  int processorFrequencyBoundary = 1500;
  /// In MB.
  int systemMemorySizeBoundary = 2000;
  int graphicsShaderLevelBoundary = 25;

  REFLECT(VexQualityGetting, (), processorCountBoundary, processorFrequencyBoundary, systemMemorySizeBoundary,
          graphicsShaderLevelBoundary)
};

/// Lowers the engine's quality level on a weak device.
class VexQualitySetting : public Component {
 public:
  void OnStart() override;
};

enum class ChannelType { None, iOS, GooglePlay, Count };

/// The store and the system that the game was made for.
class PlatformManager : public SimpleSingleton<PlatformManager> {
 public:
  ChannelType GetChannelType() const { return ChannelType::GooglePlay; }
  std::string_view GetChannelString() const { return "GooglePlay"; }
  std::string_view GetPlatformString() const { return "Android"; }
};
