#pragma once

#include "engine/anim/curve.h"
#include "foundation/singleton.h"

/// The durations, in seconds, and the curves of counting and collecting animations.
class MK_TimeConfiguration : public OrvaneFramework::Singleton<MK_TimeConfiguration> {
 public:
  /// Makes the instance from its asset. Before that, `Instance` gives the defaults.
  static void TimeConfigurationInit();

  float GlodNumberGrowDruation = 1;
  float LifeCountGrowDruation = 1;
  // Half the growing time of the two counters above, with a separate delay below.
  float BoostCountGrowDruation = 0.5f;
  float BoostCountGrowDelay = 1;
  float StartLevelClickBoostDelay = 2;
  float ItemCollectEffectDruation = 1.8f;
  float ItemCollectEffectFadeInDruation = 0.1f;
  float ItemCollectEffectFadeOutDruation = 0.1f;
  // The curves get no shape here, unlike the durations, which have usable defaults: until the
  // asset is loaded they are default-constructed.
  Curve ItemCollectEffectCurve;
  Curve ItemCollectEffectFadeOutCurve;
  // A count, not a duration.
  int MaxItemCollectEffectCount = 3;
  Vec2 LifeEffectIconStartSize, LifeEffectIconEndSize;
  Vec2 GoldEffectIconStartSize, GoldEffectIconEndSize;
  Vec2 StarEffectIconStartSize, StarEffectIconEndSize;
  Curve GoldCollectEffectCurve;
  // A speed, so unlike the durations above, a larger value makes the collecting quicker, not
  // longer.
  float DailyRewardCollectSpeed = 8;
  Curve DailyRewardCollectCurve;
  float DailyRewardSpeedExternalWeight = 1.2f;

  // The list is kept by hand beside the declarations: a new field must be added in both places for
  // reflection to know it.
  REFLECT(MK_TimeConfiguration, (), GlodNumberGrowDruation, LifeCountGrowDruation, BoostCountGrowDruation,
          BoostCountGrowDelay, StartLevelClickBoostDelay, ItemCollectEffectDruation,
          ItemCollectEffectFadeInDruation, ItemCollectEffectFadeOutDruation, ItemCollectEffectCurve,
          ItemCollectEffectFadeOutCurve, MaxItemCollectEffectCount, LifeEffectIconStartSize,
          LifeEffectIconEndSize, GoldEffectIconStartSize, GoldEffectIconEndSize, StarEffectIconStartSize,
          StarEffectIconEndSize, GoldCollectEffectCurve, DailyRewardCollectSpeed, DailyRewardCollectCurve,
          DailyRewardSpeedExternalWeight)
};
