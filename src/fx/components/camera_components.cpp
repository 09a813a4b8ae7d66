/*
 * Moves the camera's viewport offset at random while a shake lasts, then puts it back to zero and
 * rewinds for the next shake.
 */
#include "fx/components/camera_components.h"

#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/scene/registry.h"

REGISTER_COMPONENT(MK_CameraShakeBehaviour);
REGISTER_COMPONENT(MK_CameraFollower);

void MK_CameraShakeBehaviour::OnStart() {
  selfCamera = GetComponent<Camera>();
  Rewind();
}

void MK_CameraShakeBehaviour::Rewind() {
  constexpr float kHeadStart = 0.03f;
  shakeTime = setShakeTime;
  // At 45 jolts a second a jolt needs more than 0.022 seconds, so this start makes the first
  // update jolt at once.
  frameTime = kHeadStart;
}

void MK_CameraShakeBehaviour::OnUpdate() {
  if (!isshakeCamera || shakeTime <= 0) return;
  shakeTime -= Time::Delta();
  if (shakeTime <= 0) {
    selfCamera->ViewportOffset = Vec2(0);
    isshakeCamera = false;
    return Rewind();
  }
  frameTime += Time::Delta();
  if (frameTime * shakeFps <= 1) return;
  frameTime = 0;
  Random& random = Random::Shared();
  selfCamera->ViewportOffset = shakeDelta * (shakeLevel * Vec2{random.Value(), random.Value()} - 1.f);
}
