#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/game_config.h"
#include "engine/anim/curve.h"
#include "foundation/singleton.h"

/// A named way for a piece of interface to come and go.
struct UIAnimSetting {
  std::string Key;
  Vec3 InPos;
  float InDuration = 0;
  float InDelay = 0;
  Curve InCurve;
  Vec3 OutPos;
  float OutDuration = 0;
  float OutDelay = 0;
  Curve OutCurve;

  REFLECT(UIAnimSetting, (), Key, InPos, InDuration, InDelay, InCurve, OutPos, OutDuration, OutDelay,
          OutCurve)
};

/// The application's switches and the interface's tuning, as set in the entrance scene.
class MK_GameSetting : public OrvaneFramework::Singleton<MK_GameSetting> {
 public:
  static constexpr float ScreenStandard = 1.7777778f;

  /// The stored switches. They are loaded when the component is enabled.
  static MK_GameConfig& Config() { return OfThisRun<MK_GameConfig>(); }

  /// True, unless the cheat has turned tutorials off.
  bool EnableTutorial() const { return !IsCheatTutorial || _enableTutorial; }
  void SetEnableTutorial(bool enable) { _enableTutorial = enable; }
  void CheatSwitchTutorial();

  /// Canvas units to keep free at each side of a very wide screen.
  float GetExtraPadding() const;
  /// Below 1 on screens narrower than 16:9.
  float GetDistanceScaler() const;
  /// Null when there is none.
  const UIAnimSetting* FindUIConfig(std::string_view key) const;

  void OnEnable() override;

  bool IsNetworkAvailable = false;
  bool _enableTutorial = false;
  // How a button shrinks under the finger, and springs back.
  float PressToScale = 0.85f;
  float ScaleDurationPress = 0.15f;
  float ScaleDurationUnPress = 0.25f;
  Curve InCurve;
  Curve OutCurve;
  std::vector<UIAnimSetting> UISettingList;
  float ASPECT_RATIO_THRESHOLD = 2.1f;
  bool IsCheatTutorial = false;

  REFLECT(MK_GameSetting, (), IsNetworkAvailable, _enableTutorial, PressToScale, ScaleDurationPress,
          ScaleDurationUnPress, InCurve, OutCurve, UISettingList, ASPECT_RATIO_THRESHOLD)
};
