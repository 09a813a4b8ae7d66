#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "engine/input/gestures.h"
#include "engine/render/drawable.h"
#include "foundation/prelude.h"

enum class SelfAxis { X, Y, Z };

/// The part of a box that can be touched. It passes gestures on to the opening.
class BoxModel : public Component, public GestureHandler {
 public:
  /// For animation events: "BallI", "BallII" or "BallIII".
  void PlaySound(const std::string& name);

  void OnTap(int taps) override;
  void OnLongPress() override;

  REFLECT(BoxModel, (), PlaySound)
};

/// A box: it turns slowly while it waits, and has an animation for each step of its opening.
class BoxBase : public Component {
 public:
  /// Shows it, closed and waiting.
  void Init();
  void ShowBall() { Object()->SetActive(true); }
  void HideBall() { Object()->SetActive(false); }
  /// By one frame's worth of `speed`, in degrees a second.
  void RotateAxisOfSelf(SelfAxis selfAxis, float speed);

  void OnOpneBox();
  /// Shows which gesture that step wants, and no other.
  void ShowHint(int stepIndex);
  /// Steps count from 1. Calls back after the step's time, unless the opening is finished first.
  void PlayBoxStepAnim(int stepIndex, std::function<void()> CallBack);
  void FinishOpneBox();

  void OnUpdate() override;

  /// Has the integer "StepIndex".
  Ref<Animator> Anim;
  /// Holds the flat pictures, and faces the front however the box is turned.
  Ref<SceneObject> Model;
  Ref<::BoxModel> BoxModel;
  /// One of each for every step.
  std::vector<float> AnimTime;
  std::vector<Ref<SceneObject>> Hints;
  float AutoRollSpeed = 10;
  bool CouldAutoRoll = true;
  bool couldTap = false;

  REFLECT(BoxBase, (), Anim, Model, BoxModel, AnimTime, Hints, AutoRollSpeed)

 private:
  Tween step_;
};

/// Draws a motif all round a tub, so that a flat box shows how far it has turned.
class BoxBand : public Drawable {
 public:
  void Draw(Painter& painter) override;

  const Sprite* Picture = nullptr;
  /// The object whose turn about y it shows.
  Ref<SceneObject> Box;
  int Count = 10;
  /// Of the ring, as it is seen from a little above.
  Vec2 Radius;
  /// Every other motif is this much higher.
  float Stagger = 0;

  REFLECT(BoxBand, (Drawable), Picture, Box, Count, Radius, Stagger)
};
