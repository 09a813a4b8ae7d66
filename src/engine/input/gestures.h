#pragma once

#include "engine/scene/component.h"

namespace engine {

/// The eighth of the compass that a swipe goes to.
enum class SwipeHeading {
  None = 0,
  Right = 1,
  Left = 2,
  Up = 4,
  Down = 8,
  UpperLeft = 16,
  UpperRight = 32,
  LowerRight = 64,
  LowerLeft = 128
};

/// A component hears gestures by deriving from this as well.
class GestureHandler {
 public:
  virtual void OnTap(int /*taps*/) {}
  virtual void OnLongPress() {}
  virtual void OnSwipe(SwipeHeading) {}
  /// Positive when the fingers spread.
  virtual void OnPinch(float /*delta*/) {}

 protected:
  ~GestureHandler() = default;
};

/// Finds the collider that a gesture is made on, whatever interface lies over it.
class ScreenRaycaster : public Component {
 public:
  SceneObject* ColliderAt(Vec2 screen) const;
};

/// Watches the presses that begin while it is enabled. Distances are shares of the screen's height.
class GestureRecognizer : public Component {
 public:
  void OnEnable() override;
  void OnUpdate() override;

  /// Gestures go to the nearest handler on or above this object. None means the collider under the finger.
  Ref<SceneObject> MessageTarget;
  Ref<ScreenRaycaster> Raycaster;

  REFLECT(GestureRecognizer, (), MessageTarget, Raycaster)

 protected:
  struct Press {
    Vec2 start;
    /// From the start to where the finger is.
    Vec2 travel;
    float seconds = 0;
    bool released = false;
  };

  /// Each frame of a press. True ends the watch of this press.
  virtual bool Watch(const Press& /*press*/) { return false; }
  GestureHandler* HandlerAt(Vec2 screen) const;

 private:
  Press press_;
  bool watching_ = false;
};

class TapRecognizer : public GestureRecognizer {
 public:
  void OnDisable() override { taps_ = 0; }

  int RequiredTaps = 1;
  float MoveTolerance = 0.05f;
  float MaxDuration = 0.8f;
  float MaxDelayBetweenTaps = 0.9f;

  REFLECT(TapRecognizer, (GestureRecognizer), RequiredTaps, MoveTolerance, MaxDuration, MaxDelayBetweenTaps)

 private:
  bool Watch(const Press& press) override;

  int taps_ = 0;
  float last_tap_at_ = 0;
};

class LongPressRecognizer : public GestureRecognizer {
 public:
  float Duration = 0.6f;
  float MoveTolerance = 0.08f;

  REFLECT(LongPressRecognizer, (GestureRecognizer), Duration, MoveTolerance)

 private:
  bool Watch(const Press& press) override;
};

class SwipeRecognizer : public GestureRecognizer {
 public:
  float MinDistance = 0.08f;
  /// In screen heights a second.
  float MinSpeed = 0.05f;

  REFLECT(SwipeRecognizer, (GestureRecognizer), MinDistance, MinSpeed)

 private:
  bool Watch(const Press& press) override;
};

/// Two fingers, or the wheel.
class PinchRecognizer : public GestureRecognizer {
 public:
  void OnUpdate() override;
  void OnDisable() override { spread_ = 0; }

  /// In wheel notches.
  float MinSpread = 1;

  REFLECT(PinchRecognizer, (GestureRecognizer), MinSpread)

 private:
  float spread_ = 0;
};

}  // namespace engine
