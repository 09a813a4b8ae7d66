#pragma once

#include "engine/render/camera.h"
#include "foundation/prelude.h"

/// Jolts the picture of the camera beside it.
class MK_CameraShakeBehaviour : public Component {
 public:
  /// Changes nothing while it is shaking.
  void shake() { isshakeCamera = true; }
  bool IsCameraShaking() const { return isshakeCamera; }

  void OnStart() override;
  void OnUpdate() override;

  bool isshakeCamera = false;
  float shakeLevel = 3;
  float setShakeTime = 0.2f;
  /// Jolts a second.
  float shakeFps = 45;

  REFLECT(MK_CameraShakeBehaviour, (), isshakeCamera, shakeLevel, setShakeTime, shakeFps, shake)

 private:
  /// A share of the screen.
  static constexpr float shakeDelta = 0.005f;

  void Rewind();

  Ref<Camera> selfCamera;
  float shakeTime = 0;
  /// Since the last jolt.
  float frameTime = 0;
};

/// Gives the camera beside it the zoom of another.
class MK_CameraFollower : public Component {
 public:
  void OnStart() override { _camera = GetComponent<Camera>(); }
  void OnLateUpdate() override { _camera->HalfHeight = TargetCamera->HalfHeight; }

  Ref<Camera> TargetCamera;

  REFLECT(MK_CameraFollower, (), TargetCamera)

 private:
  Ref<Camera> _camera;
};
