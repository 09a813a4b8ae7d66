/*
 * Plays the life of a pizza whose slices stand for hit points. Each hit goes through OnHPDown,
 * which picks one slice, hands it the model's callback and lets SendPizza space out the starts;
 * the slice then swells, flies to the header's counter and calls back. The last hit also sends the
 * empty plate off, and Unload waits before it gathers the parts. Slices and plates change parents
 * on the way, so Reset relies on the places that OnCreate noted.
 */
#include "puzzle/view/obstacles/snowman_view.h"

#include "engine/base/time.h"
#include "puzzle/core/controller.h"
#include "puzzle/core/scene/scene_model.h"
#include "puzzle/extras/level_inspector.h"
#include "puzzle/view/effects/shadow_helper.h"
#include "puzzle/view/obstacles/obstacle_support.h"

using namespace puzzle_view;

REGISTER_COMPONENT(MK_FlyToTarget);
REGISTER_COMPONENT(MK_GamePuzzleNodeSnowMan);

void MK_FlyToTarget::SetConfig(Vec3 finalScale, float scaleTime) {
  _collectFinalScale = finalScale;
  _scaleTime = scaleTime;
}

void MK_FlyToTarget::PlayPizzaFlyAnimation() {
  const int slot = MK_PuzzleGameMain::MK_PuzzleScene()->GetTargetIndex(MK_GameTargetType::SnowMan);
  const Vec3 counter = NearestAt(MK_LevelInspectorManager::Instance()->LevelTargetsPos, slot)->Position();
  // The callback moves out of the field into this closure, so one flight calls it once, and the
  // next flight has to be given its own.
  const auto arrive = [slice = Ref(Object()), done = std::exchange(FlyToTargetCallback, nullptr)] {
    CallIfSet(done);
    // Out of sight, with its clip ready to start again when it is laid on a plate.
    if (slice) slice->SetActive(false);
  };
  if (PizzaAni) PizzaAni->SetEnabled(false);
  Object()->SetParent(MK_GameMain::Instance()->ShadowLayer);
  MK_PuzzleShadowHelper::SetPuzzleShadowLayer(Object());
  Tweens::Scale(Object(), _collectFinalScale, _scaleTime);
  // It shrinks back to its own size on the way.
  AfterFrameTime(LevelOwner(), _scaleTime, [slice = Ref(Object()), counter, arrive] {
    // If the slice has gone while it swelled, there is nothing left to fly, but the callback still
    // runs so that its owner hears of the end.
    if (!slice) return arrive();
    Tweens::Scale(slice, 1.f, Switching().CollectTargetTime);
    Effects::FlyToCounter(counter, slice, arrive);
  });
}

// The places are noted before anything has moved, in the same order as `Pizzas` and `Plates`,
// because Reset and LayPizzas look them up by the same index.
void MK_GamePuzzleNodeSnowMan::OnCreate() {
  MK_GamePuzzleHPNode::OnCreate();
  for (const auto& pizza : Pizzas) _pizzaInitPos.push_back(pizza->Object()->LocalPosition());
  for (SceneObject* plate : Plates)
    _plateInitPos.push_back({plate->Parent(), plate->SiblingIndex(), plate->LocalPosition()});
}

void MK_GamePuzzleNodeSnowMan::Reset() {
  MK_GamePuzzleHPNode::Reset();
  FlyToTargetCallback = nullptr;
  LayPizzas(Hp());
  // The plate that rode away on the other comes back to its own place: left there, it would stay
  // shrunk away with its carrier.
  for (size_t i = 0; i < Plates.size(); ++i) {
    const PlatePlace& place = _plateInitPos.at(i);
    SceneObject* const plate = Plates[i];
    // The parent comes first, since the sibling index and the local position are both relative to
    // it.
    plate->SetParent(place.parent, false);
    plate->SetSiblingIndex(place.index);
    plate->SetLocalPosition(place.position);
  }
}

// Slices leave from the front, so the hidden ones are the lowest indices: with 6 slices and a
// count of 4, `next_pizza_` is 2, slices 0 and 1 are hidden, and 2 to 5 are shown. A count above
// the number of slices shows them all.
void MK_GamePuzzleNodeSnowMan::LayPizzas(int count) {
  next_pizza_ = std::max(static_cast<int>(Pizzas.size()) - count, 0);
  for (int i = 0; i < std::ssize(Pizzas); ++i) {
    SceneObject* const pizza = Pizzas[i]->Object();
    pizza->SetParent(PresentationObj(), false);
    pizza->SetLocalPosition(_pizzaInitPos.at(i));
    pizza->SetLocalScale(1);
    pizza->SetActive(i >= next_pizza_);
    if (Animator* clip = pizza->GetComponent<MK_FlyToTarget>()->PizzaAni) clip->SetEnabled(true);
    MK_PuzzleShadowHelper::ResetPuzzleLayer(pizza);
  }
}

// The slice for this hit follows from the hit points left. With 4 slices and a hit from 3 to 1,
// the index is 4 - 1 - 1 = 2: slice 1 is just hidden, slice 2 flies, and `next_pizza_` becomes 3.
// If the index lies before `next_pizza_`, no slice belongs to this hit, and the callback runs at
// once.
void MK_GamePuzzleNodeSnowMan::OnHPDown() {
  constexpr float kPlateLeavesAt = 0.4f;
  const int index = static_cast<int>(Pizzas.size()) - Hp() - 1;
  Done arrived = std::exchange(FlyToTargetCallback, nullptr);
  if (index < next_pizza_) {
    CallIfSet(arrived);
  } else {
    // Of the slices that one heavy hit takes, only the last flies.
    for (; next_pizza_ < index; ++next_pizza_) Pizzas[next_pizza_]->Object()->SetActive(false);
    auto* const flight = Pizzas[next_pizza_++]->Object()->GetComponent<MK_FlyToTarget>();
    flight->FlyToTargetCallback = std::move(arrived);
    SendPizza(flight);
  }

  PlayClip(ClickAni, "click");
  PostSound(FWEvent::GeneralObtain_Play);
  if (Hp() > 0) return;
  PostSound(FWEvent::FishBox_Move_Play);
  AfterPuzzleTime(this, kPlateLeavesAt, [this] { PlayPizzaPlateAnimation(); });
}

void MK_GamePuzzleNodeSnowMan::SendPizza(MK_FlyToTarget* flight) {
  flight->SetConfig(collectFinalScale, scaleTime);
  const float now = Time::Now();
  // Flights queue up behind the latest planned one. With an interval of 0.2, three hits at time 10
  // start at 10, 10.2 and 10.4. The exact comparison below works because `max` returns one of its
  // two arguments unchanged.
  _lastPizzaFlyTime = std::max(now, _lastPizzaFlyTime + PizzaFlyInterval);
  if (_lastPizzaFlyTime == now) return flight->PlayPizzaFlyAnimation();
  AfterFrameTime(LevelOwner(), _lastPizzaFlyTime - now, [flight = Ref(flight)] {
    if (flight) flight->PlayPizzaFlyAnimation();
  });
}

void MK_GamePuzzleNodeSnowMan::PlayPizzaPlateAnimation() {
  Object()->SetParent(MK_GameMain::Instance()->ShadowLayer);
  if (Plates.size() > 1) Plates[0]->SetParent(Plates[1]);
  // Slices in flight are children of the same layer, and this puts the plate before them.
  Object()->SetAsFirstSibling();
  if (Plates.size() > 1) Plates[0]->SetSiblingIndex(1);
  PlayClip(PlateAni, "clear");
}

void MK_GamePuzzleNodeSnowMan::Unload() {
  constexpr float kLingerTime = 3;
  AfterPuzzleTime(this, kLingerTime, [this] {
    // A count of 0 hides every slice, and also takes those that flew off back from the shadow
    // layer, so that none is left there when the view unloads.
    LayPizzas(0);
    PlayClip(PlateAni, "rest");
    if (ClickAni) PlayClip(ClickAni, "rest");
    MK_GamePuzzleHPNode::Unload();
  });
}
