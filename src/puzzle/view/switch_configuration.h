#pragma once

#include <vector>

#include "engine/anim/curve.h"
#include "foundation/singleton.h"

// Times are seconds and angles degrees. A curve marked "pulse" must come back to 0, or what it moves stays
// moved.

/// Picking, swapping and refusing a swap.
struct SwapTuning {
  float SwitchGoAniDuration = 0.3f;
  float SwitchBackAniDuration = 0.3f;
  float SwitchScaleSrc = 1.2f;
  float SwitchScaleDst = 0.8f;
  /// Canvas units.
  float DragXMinDistance = 50;
  float DragYMinDistance = 50;
  Curve SpeedCurveSrc;
  Curve SpeedCurveDst;
  float CannotSwitchBounceTime = 0.2f;
  Vec3 CannotSwitchBounceScale{0};
  /// Pulse.
  Curve CannotSwitchBounceCurve;
  float SelectBoxDuration = 1.5f;
  float SelectBoxDurationForItem = 1.5f;
  /// Any two cells may be swapped.
  bool FreeSwitch = false;
  float TimeScale = 1;
  int SwtichBGMTriggerCount = 4;
  int CheckTurn = 2;
  int KeepBGMNodeCount = 5;
  int KeepBGMItemCount = 1;

  REFLECT(SwapTuning, (), SwitchGoAniDuration, SwitchBackAniDuration, SwitchScaleSrc, SwitchScaleDst,
          DragXMinDistance, DragYMinDistance, SpeedCurveSrc, SpeedCurveDst, CannotSwitchBounceTime,
          CannotSwitchBounceScale, CannotSwitchBounceCurve, SelectBoxDuration, SelectBoxDurationForItem,
          FreeSwitch, TimeScale, SwtichBGMTriggerCount, CheckTurn, KeepBGMNodeCount, KeepBGMItemCount)
};

/// Popping, merging, hinting and lighting cells.
struct NodeTuning {
  float EliminateTime = 0.3f;
  float EliminateEndScale = 0.25f;
  Curve EliminateScaleCurve;
  float EliminateDelayBeforeFade = 0.2f;
  // How long a cell stays locked after its node flew to a target, or merged.
  float EliminateTimeForTargetNode = 0.3f;
  float EliminateTimeForMergeItem = 0.3f;

  /// The idle time before a hint, and between two.
  float IndicatedTime = 5;
  float HintTime = 1.5f;
  /// Canvas units.
  float HintSwitchMoveDistance = 10;
  float HintSwitchMaxScale = 1.3f;
  float HintStaticMaxRotateAngle = 5;
  // Pulses.
  Curve HintSwitchMoveCurve;
  Curve HintSwitchScaleCurve;
  Curve HintStaticRotateCurve;

  float ThunderSpeed = 0.1f;
  float ThunderDelay = 1;
  int ThunderLoopTime = 3;

  float TwistTotalTime = 0.4f;
  float TwistUnMoveTime = 0.2f;
  float MergeStartScale = 0.4f;
  float MergeMaxScale = 1.2f;
  float MergeTimeFromStartToMax = 0.25f;
  float MergeTimeFromMaxToOne = 0.05f;

  float OutlineFadeTime = 0.5f;
  float HighlightTime = 1;
  /// Pulse.
  Curve ExtraImageAlphaCurve;
  /// Under the exchange glove.
  Curve ExtraImageAlphaCurve1;

  REFLECT(NodeTuning, (), EliminateTime, EliminateEndScale, EliminateScaleCurve, EliminateDelayBeforeFade,
          EliminateTimeForTargetNode, EliminateTimeForMergeItem, IndicatedTime, HintTime,
          HintSwitchMoveDistance, HintSwitchMaxScale, HintStaticMaxRotateAngle, HintSwitchMoveCurve,
          HintSwitchScaleCurve, HintStaticRotateCurve, ThunderSpeed, ThunderDelay, ThunderLoopTime,
          TwistTotalTime, TwistUnMoveTime, MergeStartScale, MergeMaxScale, MergeTimeFromStartToMax,
          MergeTimeFromMaxToOne, OutlineFadeTime, HighlightTime, ExtraImageAlphaCurve, ExtraImageAlphaCurve1)
};

/// Things that fly over the board. Lengths are world units, except the paint drop's canvas units.
struct FlightTuning {
  int CurvePointCount = 100;
  float CollectTargetTime = 0.5f;
  float BezierControlDisX = 10;
  float BezierControlDisY = 10;
  float CollectRotateAngle = -45;
  Curve CollectTargetDisCurve;
  Curve CollectTargetScaleCurve;
  Curve CollectTargetRotateCurve;
  Curve CollectTargetZCurve;
  Curve CreateWaterDropCurve;

  float ShadowBaseZ = 3500;
  float ShadowManOffsetZ = 100;
  float ShadowOffsetXRate = 0.01f;
  float ShadowOffsetYRate = -0.02f;

  float PopsicleIdleTime = 0.8f;
  float PopsicleMaxScale = 2;
  float PopsicleMinScale = 1;
  float PaintBezierControlDisX = 10;
  float PaintBezierControlDisY = 10;
  float PaintFlyTime = 0.5f;
  float BubbleFlyTime = 0.5f;
  float BubbleBezierControlDisX = 0;
  float BubbleBezierControlDisY = 4;
  float PopCornFlyTime = 0.5f;
  float PopCornBezierControlDisX = 0;
  float PopCornBezierControlDisY = 4;
  Vec3 PopCornGenerateOffset{0};
  float JupiterPopDelay = 0.5f;
  float JupiterPopGap = 0.2f;

  REFLECT(FlightTuning, (), CurvePointCount, CollectTargetTime, BezierControlDisX, BezierControlDisY,
          CollectRotateAngle, CollectTargetDisCurve, CollectTargetScaleCurve, CollectTargetRotateCurve,
          CollectTargetZCurve, CreateWaterDropCurve, ShadowBaseZ, ShadowManOffsetZ, ShadowOffsetXRate,
          ShadowOffsetYRate, PopsicleIdleTime, PopsicleMaxScale, PopsicleMinScale, PaintBezierControlDisX,
          PaintBezierControlDisY, PaintFlyTime, BubbleFlyTime, BubbleBezierControlDisX,
          BubbleBezierControlDisY, PopCornFlyTime, PopCornBezierControlDisX, PopCornBezierControlDisY,
          PopCornGenerateOffset, JupiterPopDelay, JupiterPopGap)
};

/// The reshuffle of a board without moves. Lengths are world units.
struct ReshuffleTuning {
  /// The banner shows alone for this long.
  float ReShufflePanelTime = 5;
  float ReShuffleInTime = 0.5f;
  float ReShuffleWaitTime = 0.5f;
  float ReShuffleOutTime = 0.5f;
  float ReShuffleRotate = 45;
  float ReShuffleFadeAlpha = 0.5f;
  float ReShuffleScale = 2;
  float ReShuffleScaleY = 0.65f;
  float ReShuffleControlDisX = 10;
  float ReShuffleControlDisY = 10;
  float ReShuffleMiddleOffset = 2;
  Curve ReShuffleMoveCurve;
  // Pulses.
  Curve ReShuffleRotateCurve;
  Curve ReShuffleScaleCurve;

  REFLECT(ReshuffleTuning, (), ReShufflePanelTime, ReShuffleInTime, ReShuffleWaitTime, ReShuffleOutTime,
          ReShuffleRotate, ReShuffleFadeAlpha, ReShuffleScale, ReShuffleScaleY, ReShuffleControlDisX,
          ReShuffleControlDisY, ReShuffleMiddleOffset, ReShuffleMoveCurve, ReShuffleRotateCurve,
          ReShuffleScaleCurve)
};

/// The feel of swaps and of most other puzzle animations.
class MK_SwitchConfiguration : public RuntimeSingleton<MK_SwitchConfiguration>,
                               public SwapTuning,
                               public NodeTuning,
                               public FlightTuning,
                               public ReshuffleTuning {
 public:
  enum class TwistDirection { UpDown, LeftRight, LeftUp, RightUp, LeftDown, RightDown, Center };
  REFLECT_NESTED_ENUM(TwistDirection, UpDown, LeftRight, LeftUp, RightUp, LeftDown, RightDown, Center)

  /// The factors by which a merging node's corners are pulled.
  struct TwistProperty {
    TwistDirection direction = TwistDirection::UpDown;
    Vec2 leftDown, rightDown, rightTop, leftTop;

    REFLECT(TwistProperty, (), direction, leftDown, rightDown, rightTop, leftTop)
  };

  /// The first entry for that direction, or null.
  const TwistProperty* GetTwistProperty(TwistDirection direction) const;

  std::vector<TwistProperty> twistProperty;

  REFLECT(MK_SwitchConfiguration, (SwapTuning, NodeTuning, FlightTuning, ReshuffleTuning), twistProperty)
};
