#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "puzzle/core/types.h"

/// A plane: a still picture while it waits in its item, and a spinning rig once it goes off.
class MK_GamePlane : public Component {
 public:
  static constexpr const char* PLANE_NAME = "Fendl_Plane";

  // A flight, in the order of the calls.
  /// Null when no pool has the plane.
  static MK_GamePlane* CreatePlane(Vec3 startPos);
  /// Planes of one item fan out over `directionCount` right angles.
  void Setup(int index, int directionCount);
  void MarkTargetHint(MK_PuzzleBlockInstance* block);
  void StartFly(MK_PuzzleBlockInstance* targetBlock, std::function<void()> finish);
  /// Ends it.
  void PlayPopEffect();

  void ShowStill();
  void Spin(std::string_view clip);

  Ref<Animator> SkeletonAni;
  Ref<Image> SkeletalRender;
  Ref<Image> _planeImage;

  REFLECT(MK_GamePlane, (), SkeletonAni, SkeletalRender, _planeImage)

 private:
  float _startAngle = 0;
  Ref<SceneObject> _trailEffect;
};

/// The ribbon and the smoke behind a plane.
class MK_GamePlaneTrailEffect : public Component {
 public:
  void Reset();
  void StartFading();

  void OnCreate() override;
  void OnUpdate() override;

  Ref<Drawable> TrailEffect;
  Ref<SceneObject> smoke;
  float FadeDuration = 1;

  REFLECT(MK_GamePlaneTrailEffect, (), TrailEffect, smoke, FadeDuration)

 private:
  Color _defaultColor;
  bool isFading = false;
  float timer = 0;
};
