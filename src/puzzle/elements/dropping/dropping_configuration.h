#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/curve.h"
#include "foundation/singleton.h"
#include "puzzle/core/types.h"

/// How nodes fall, land, teleport and sway in the wind. Times are seconds; lengths are canvas units unless
/// marked.
class MK_DroppingConfiguration : public RuntimeSingleton<MK_DroppingConfiguration> {
 public:
  struct NodeDropDelay {
    ::NodeType NodeType = ::NodeType::None;
    float Delay = 0;

    REFLECT(NodeDropDelay, (), NodeType, Delay)
  };

  struct NodeInWindProperty {
    /// The name of a node type.
    std::string name;
    float Distance = 0;
    float Rotate = 0;

    REFLECT(NodeInWindProperty, (), name, Distance, Rotate)
  };

  /// The wait before a node of that type flies to its target.
  float GetNodeDropDelay(NodeType type) const;
  /// An unknown name gets the first entry; an empty table gives zeros.
  NodeInWindProperty GetNodeInWindProperty(std::string_view name) const;

  float NodeDropAcc = 500;
  float NodeDropMaxVel = 1000;
  float NodeStartVel = 500;
  std::vector<NodeDropDelay> NodeDropDelays;
  /// How long a cell waits, after its node stirred, before it pulls the next.
  float DroppingInDelay = 0.04f;
  /// Degrees of tilt for each world unit of diagonal travel.
  float DropRotate = 10;
  /// Rights a tilted node as it lands.
  Curve DroppingCurve;
  float AlphaFadeInDuration = 1;
  Curve AlphaFadeIn;
  int WaitToCheckFrame = 2;

  // The landing bounce, which grows with the speed times `WeakenKey`.
  float DitherDistance = 10;
  float DitherTime = 0.3f;
  Curve DitherCurve;
  float WeakenKey = 0.01f;

  float WindAppearDelay = 1;
  float WindBetweenDelay = 5;
  float WindMoveSpeedPerBlock = 0.5f;
  float WindUnloadDelay = 2;
  Curve NodeMoveCurve;
  Curve NodeRotateCurve;
  float NodeAniTime = 0.7f;
  std::vector<NodeInWindProperty> nodeInWindProperty;

  // In world units: the lengths of a teleport's two phases, and where in each its effect plays.
  float TeleportLeaveDistance = 1;
  float TeleportEnterDistance = 1;
  float PlayTeleportEnteringDistance = 0.5f;
  float PlayTeleportLeavingDistance = 0.5f;
  /// The node's scale as it sinks in.
  Curve TeleCurve;

  // The weights of a colour that is under, or over, its share of a new board.
  float HighRatio = 1.3f;
  float LowRatio = 0.7f;

  REFLECT(MK_DroppingConfiguration, (), NodeDropAcc, NodeDropMaxVel, NodeStartVel, NodeDropDelays,
          DroppingInDelay, DropRotate, DroppingCurve, AlphaFadeInDuration, AlphaFadeIn, WaitToCheckFrame,
          DitherDistance, DitherTime, DitherCurve, WeakenKey, WindAppearDelay, WindBetweenDelay,
          WindMoveSpeedPerBlock, WindUnloadDelay, NodeMoveCurve, NodeRotateCurve, NodeAniTime,
          nodeInWindProperty, TeleportLeaveDistance, TeleportEnterDistance, PlayTeleportEnteringDistance,
          PlayTeleportLeavingDistance, TeleCurve, HighRatio, LowRatio)
};
