#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/prelude.h"
#include "foundation/time/time_utility.h"

struct GameUtility {
  static constexpr float IphoneXTopOffset = 100;
  static constexpr int ChristmasLevelOffset = 10000;

  /// Places `effect`, or else the level's pooled template `path`, under `parent`, where it ends at scale 1.
  /// After `timer` seconds of the puzzle clock it goes back to its pool and `cb` runs; with no timer it
  /// stays. When there is no such effect, `cb` runs at once and the result is null.
  static SceneObject* PlayPooledAuto(const std::string& path, SceneObject* parent, Vec3 worldPosition,
                                     Vec3 localScale, Vec3 localRot, std::function<void()> cb, float timer,
                                     SceneObject* effect = nullptr);

  /// In thousands from 100000 on: "123K".
  static std::string TransformToShorterForm(int number);
  /// In capitals, without the currency code before the amount.
  static std::string ShortenPriceString(std::string_view origin);
  /// The number in a diamond product's id, or 0.
  static int SwitchDiamondIdToInt(std::string id);

  /// Which day `current` is, when the day of `tick` (see `TimeUtility::ToCalendarTicks`) is day 1.
  static int64_t CalculateTheDayAfterTick(int64_t tick, LocalDateTime current) {
    return TimeUtility::ToDays(current -
                               std::chrono::floor<std::chrono::days>(TimeUtility::FromCalendarTicks(tick))) +
           1;
  }
  /// Lengthens the list until it has that index.
  template <class T>
  static void AutoExpandList(std::vector<T>& list, size_t index, const T& defaultValue) {
    if (list.size() <= index) list.resize(index + 1, defaultValue);
  }

  static bool NeedUsingDefaultFont() { return false; }
  static float GetFontScaleFactor() { return 1; }
  static bool IsInThemeTime() { return false; }
  static bool IsInEventTime() { return false; }
};
