#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/curve.h"
#include "foundation/singleton.h"

/// How the nodes in and beside an item's pattern are pushed. Distances are canvas units.
struct BlastTuning {
  float TotalBlastTime = 0.3f;
  float TotalSwingDistance = 100;
  Vec3 BlastMaxRotation{0, 0, 20};
  float DelayBeforeBlastFade = 0.27f;
  float BlastUnpopTime = 0.4f;
  float BlastUnpopPullDis = 10;
  Curve BlastPostionCurve;
  Curve BlastScaleCurve;
  Curve BlastUnpopPosCurve;

  REFLECT(BlastTuning, (), TotalBlastTime, TotalSwingDistance, BlastMaxRotation, DelayBeforeBlastFade,
          BlastUnpopTime, BlastUnpopPullDis, BlastPostionCurve, BlastScaleCurve, BlastUnpopPosCurve)
};

/// How a plane takes off and flies. Distances are world units.
struct PlaneFlightTuning {
  const Sprite* PlaneNormalSprite = nullptr;
  const Sprite* PlanePoppingSprite = nullptr;
  Vec3 PlanePoppingScale{0};
  float PlanePoppingScaleDuration = 0;
  float PlanePoppingScaleBackDuration = 0;
  float HitDelayTime = 0.1f;
  float PlaneStayDelay = 0.1f;
  float HitTargetHintDelay = 0;
  float OriginalAngle = 30;
  float OriginalRidius = 50;
  float FlyDuration = 2;
  float FlyControlAngle = 10;
  float FlyControDistance = 10;
  float FlyControProssibility = 0.5f;
  int FlyLineCount = 100;
  Curve FlyCurve;
  Curve FlyProgressCurve;
  /// Each is a share of the turn towards the target, and a radius.
  std::vector<Vec2> ControlPoint{{0.33f, 50}, {0.33f, 50}};

  REFLECT(PlaneFlightTuning, (), PlaneNormalSprite, PlanePoppingSprite, PlanePoppingScale,
          PlanePoppingScaleDuration, PlanePoppingScaleBackDuration, HitDelayTime, PlaneStayDelay,
          HitTargetHintDelay, OriginalAngle, OriginalRidius, FlyDuration, FlyControlAngle, FlyControDistance,
          FlyControProssibility, FlyLineCount, FlyCurve, FlyProgressCurve, ControlPoint)
};

/// The timings and shapes of every pop effect. Times are seconds, angles degrees.
class MK_EliminateConfiguration : public RuntimeSingleton<MK_EliminateConfiguration>,
                                  public BlastTuning,
                                  public PlaneFlightTuning {
 public:
  /// The timings of one effect, all counted from its start.
  struct EliminateProperty {
    std::string name;
    /// Between two steps.
    float delayByBlock = 0;
    float delayBeforeEli = 0;
    /// Until the cells of the first step are free again. Keep it above 0 and not below `delayBeforeEli`.
    float unlockDelay = 0;

    REFLECT(EliminateProperty, (), name, delayByBlock, delayBeforeEli, unlockDelay)
  };

  struct BlastProperty {
    std::string name;
    float forceDistance = 50;
    /// What is left of the push with each cell of distance.
    float forceReduceRate = 1;

    REFLECT(BlastProperty, (), name, forceDistance, forceReduceRate)
  };

  /// The colour clear.
  struct ItemAllEffectPropery {
    float WaitDelay = 0.5f;
    float WaitRay = 0.2f;
    float RaySpeed = 15;
    float RayDelay = 0.04f;
    float RayDoneDelay = 0.3f;
    float RayDoneEffectDelay = 0.15f;
    float RayBeyondTargetDis = 10;
    Vec3 NodeOffset{0, 20, 0};
    float NodeOffsetTime = 0.1f;
    Vec3 NodeOffsetRotate{0, 0, -10};
    float NodeOffsetRotateTime = 0.1f;
    float NodePopDelay = 0.12f;
    float AllOtherItemScaleTime = 0.1f;
    float AllOtherItemMaxScale = 1.3f;
    Curve AllOtherItemScaleCurve;
    float PopDelay = 0.05f;
    float ALLALLSwitchTime = 1.4f;

    REFLECT(ItemAllEffectPropery, (), WaitDelay, WaitRay, RaySpeed, RayDelay, RayDoneDelay,
            RayDoneEffectDelay, RayBeyondTargetDis, NodeOffset, NodeOffsetTime, NodeOffsetRotate,
            NodeOffsetRotateTime, NodePopDelay, AllOtherItemScaleTime, AllOtherItemMaxScale,
            AllOtherItemScaleCurve, PopDelay, ALLALLSwitchTime)
  };

  /// The missiles of merged line items.
  struct ItemLineEffectProperty {
    float LineAreaDelayBetweenDir = 0.5f;
    float LineAreaDelayBeforeMissileAppear = 0.1f;
    float LineAreaDelayBetweenLine = 0.02f;
    float LineLineDelayBeforeMissileAppear = 0.7f;

    REFLECT(ItemLineEffectProperty, (), LineAreaDelayBetweenDir, LineAreaDelayBeforeMissileAppear,
            LineAreaDelayBetweenLine, LineLineDelayBeforeMissileAppear)
  };

  // An unknown name gets the first entry; an empty table gives the record's defaults.
  EliminateProperty GetEliminateProperty(std::string_view name) const;
  BlastProperty GetBlastProperty(std::string_view name) const;

  std::vector<BlastProperty> blastProperty;
  std::vector<EliminateProperty> eliProperty;
  float GrassAnimationTime = 0.3f;
  float WallPaperMoveOneBlockTime = 0.3f;
  float WallPaperFadeOutTime = 0.5f;
  Curve WallPaperFadeOutCurve;
  ItemAllEffectPropery ItemAllEffectProperty;
  ItemLineEffectProperty LineEffectProperty;
  /// By the cracker's first hit points, from 1.
  std::vector<float> EFFCrackerDisappearDelay;
  float LineSpeedAccelerate = 1.1f;
  float AreaPopEffectDelay = 0.3f;
  float FoamLeaveBlockDelay = 0.3f;
  float LineDestroyDelay = 1;
  Curve WaterDropCurve;
  float JigsawBoardScale = 1.5f;
  float JigsawBoardPopDelay = 1;
  int JigsawBoardHighlight = 50;
  float SpreadingIceDuration = 0.4f;
  float BubbleWaitMin = 0.25f;
  float BubbleWaitMax = 0.45f;
  float BubbleMoveDuration = 0.3f;
  float SpreadingIceFXDelay = 1;

  REFLECT(MK_EliminateConfiguration, (BlastTuning, PlaneFlightTuning), blastProperty, eliProperty,
          GrassAnimationTime, WallPaperMoveOneBlockTime, WallPaperFadeOutTime, WallPaperFadeOutCurve,
          ItemAllEffectProperty, LineEffectProperty, EFFCrackerDisappearDelay, LineSpeedAccelerate,
          AreaPopEffectDelay, FoamLeaveBlockDelay, LineDestroyDelay, WaterDropCurve, JigsawBoardScale,
          JigsawBoardPopDelay, JigsawBoardHighlight, SpreadingIceDuration, BubbleWaitMin, BubbleWaitMax,
          BubbleMoveDuration, SpreadingIceFXDelay)
};
