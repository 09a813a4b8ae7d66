#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "engine/scene/component.h"
#include "foundation/prelude.h"

/// The missile of a line. It keeps pace with the line's pops, cell by cell, and then flies off.
class MK_GamePuzzleLineFX : public Component {
 public:
  /// Leaves the popping status alone: the line sets that.
  void Reset();
  /// Queues a stop, to be reached `time` seconds after the one before.
  void MoveTo(const SceneObject* nextTransform, Vec3 direction, float time);
  /// True lets it fly off after its last stop.
  void SetupPopingStatus(bool status) { _bFinishedPoping = status; }
  /// It stays where it is.
  void GetObstruct() { _bFinishedPoping = _bObstruct = true; }
  void SetDirection(bool isVertical);
  void SetOrientation(int dir);

  void OnUpdate() override;
  void OnSpawned() override { Reset(); }

  std::vector<Ref<SceneObject>> _showForHorizontalObjs;
  std::vector<Ref<SceneObject>> _showForVerticalObjs;
  std::vector<Ref<SceneObject>> _showByOrientation;
  /// A missile whose squared speed is below this leaves at this speed.
  float startMinSpeed = 300;
  /// It fades, by its canvas group, as it flies off.
  bool IsSuperHammer = false;
  float FadeDuration = 1.5f;

  REFLECT(MK_GamePuzzleLineFX, (), _showForHorizontalObjs, _showForVerticalObjs, _showByOrientation,
          startMinSpeed, IsSuperHammer, FadeDuration)

 private:
  struct TargetInfo {
    Vec3 startPos;
    Vec3 pos;
    Vec3 continueDirection;
    float process = 0;
    float time = 0;
  };

  void TakeNextTarget();
  void FollowTarget(float seconds);
  void FlyOff(float seconds);
  void ShowFade();

  std::deque<TargetInfo> _moveTargets;
  std::optional<TargetInfo> _currentTarget;
  /// World units a second.
  Vec3 _speed;
  Vec3 _lastDirection;
  float timer = 0;
  bool _bFinishedPoping = false;
  bool _bObstruct = false;
};
