#pragma once

#include "puzzle/view/obstacles/hit_point_views.h"

/// A slice of pizza, which flies to the snowman counter of the level header.
class MK_FlyToTarget : public Component {
 public:
  /// It swells to `finalScale` before it sets out.
  void SetConfig(Vec3 finalScale, float scaleTime);
  void PlayPizzaFlyAnimation();

  /// Stopped as it sets out, and started again when it is laid on its plate. May be absent.
  Ref<Animator> PizzaAni;
  /// Hidden as it arrives.
  Ref<Image> Pizza;
  /// Called once, as it arrives.
  std::function<void()> FlyToTargetCallback;

  REFLECT(MK_FlyToTarget, (), PizzaAni, Pizza)

 private:
  Vec3 _collectFinalScale{1};
  float _scaleTime = 0;
};

/// A pizza on its plate, with a slice for each hit point.
class MK_GamePuzzleNodeSnowMan : public MK_GamePuzzleHPNode {
 public:
  void OnCreate() override;
  void Reset() override;
  /// It stays until its last slices have arrived.
  void Unload() override;

  /// In the order in which they leave. Each has an `MK_FlyToTarget`.
  std::vector<Ref<Image>> Pizzas;
  /// The first rides on the second when the empty plate is taken away.
  std::vector<Ref<SceneObject>> Plates;
  /// Its state "clear" takes the empty plate away, and "rest" stands it still.
  Ref<Animator> PlateAni;
  /// The least time between the starts of two flights.
  float PizzaFlyInterval = 0;
  Vec3 collectFinalScale{1};
  float scaleTime = 0;

  /// The model sets it before each hit. It is called once, when that hit's slice arrives, or at once without
  /// one.
  std::function<void()> FlyToTargetCallback;

  REFLECT(MK_GamePuzzleNodeSnowMan, (MK_GamePuzzleHPNode), Pizzas, Plates, PlateAni, PizzaFlyInterval,
          collectFinalScale, scaleTime)

  /// Carries the empty plate off.
  void PlayPizzaPlateAnimation();

 private:
  struct PlatePlace {
    Ref<SceneObject> parent;
    int index = 0;
    Vec3 position;
  };

  void OnHPDown() override;
  void SendPizza(MK_FlyToTarget* flight);
  /// Puts them all back, and shows as many.
  void LayPizzas(int count);

  std::vector<Vec3> _pizzaInitPos;
  /// Where each plate stood when the view was made.
  std::vector<PlatePlace> _plateInitPos;
  /// On the frame clock, of the latest flight, begun or planned.
  float _lastPizzaFlyTime = -1;
  int next_pizza_ = 0;
};
