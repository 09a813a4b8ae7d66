#pragma once

#include <string>
#include <string_view>

#include "collection/view/house/placement.h"
#include "engine/anim/animator.h"
#include "engine/anim/puppet.h"
#include "engine/anim/tween.h"
#include "engine/input/pointer.h"
#include "engine/render/camera.h"
#include "engine/scene/trigger.h"
#include "foundation/prelude.h"

namespace Tov::Doll {

enum class DecorationType { Doll, Item, Furniture };
REFLECT_ENUM(DecorationType, Doll, Item, Furniture)

/// Standing in the house; the same while the bag is open; on the dressing form.
enum class DecorationState { Normal, Decorate, Dress };

/// Anything that stands on a house's floor.
class DecorationBase : public Component, public PointerHandler {
 public:
  Doll::DecorationBox GetDecorationBox() const;
  void ChangeState(DecorationState state) { State = state; }
  void Show() { Object()->SetActive(true); }
  void Hide() { Object()->SetActive(false); }
  virtual void ShowSelectState() {}
  virtual void HideSelectState() {}

  /// As in the sheet.
  std::string Name;
  int ID = 0;
  Doll::DecorationType DecorationType = Doll::DecorationType::Doll;
  /// The footprint.
  Ref<BoxCollider> DecorationBox;
  DecorationState State = DecorationState::Normal;

  REFLECT(DecorationBase, (), Name, ID, DecorationType, DecorationBox)
};

/// A doll or an item: the player carries it about the house, and to and from the bag.
/// It has one look for the house and another for the interface.
class MovableDecoration : public DecorationBase, public DragHandler {
 public:
  /// Makes it one of the house's, whose place is `position`.
  virtual void Init(Camera* raycastCamera, Vec3 position);
  virtual void SwitchToUI() = 0;
  virtual void SwitchToSprite() = 0;
  /// Whether its cell in the bag shows it as one that can be taken.
  virtual void SetUIActiveState() = 0;
  virtual void SetUIDisactiveState() = 0;

  /// Falls to `RecordPosition`.
  void MoveDecoration();
  void MoveDecorationImmediately() { Object()->SetPosition(RecordPosition); }
  /// Draws it in front of the whole house, and at its own depth again.
  void PutOnTop() { SetDepth(TopZPos); }
  void PutBack() { SetDepth(RecordPosition.z); }

  /// To the carrying size, from a cell of the bag and from the house; and back to its own.
  void OutDecorateBoxShink(float time);
  void StartShink();
  void StartEnlager();

  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

  Ref<Camera> DragCamera;
  /// Optional. Has the trigger "ShowIn", for the landing.
  Ref<Animator> Anim;
  Vec3 RecordPosition;
  Vec3 BeginPos;
  Color NotActiveColor;
  Vec3 DecorationShrinkScale{0.52f};
  float ShrinkTime = 0.2f;
  float TopZPos = -800;
  /// Its interface look touches the bag.
  bool isInDecorateBox = true;
  bool isDrag = false;
  bool couldDrag = true;

  REFLECT(MovableDecoration, (DecorationBase), Anim, NotActiveColor, DecorationShrinkScale, ShrinkTime,
          TopZPos)

 private:
  virtual void TakeInterfaceLook() = 0;
  virtual void TakeHouseLook() = 0;
  virtual void SetShadowShown(bool shown) = 0;
  virtual void StorePlace(Vec3 place) = 0;
  virtual void ReturnToBag() = 0;
  virtual SceneObject* ParentInHouse() const = 0;
  /// Seconds after landing for which it cannot be picked up.
  virtual float SettleTime() const = 0;

  void SetDepth(float z);
  void ScaleBetween(float from, float to, float seconds);
  Vec3 FingerPoint(const PointerEvent& event) const;
  /// Stores the place where it would land, if there is one.
  bool TryPlace();
  void DropInHouse();
  void DropFromInterface();

  Vec3 dPos;
  Tween ScaleTween;
};

/// The look of a doll or an item in the house.
class DecorationSpriteBase : public Component {
 public:
  void Show() { Object()->SetActive(true); }
  void Hide() { Object()->SetActive(false); }
  void ShowShadow() { SetShadowShown(true); }
  void HideShadow() { SetShadowShown(false); }
  void SetShadowShown(bool shown);

  /// Both are optional.
  Ref<Puppet> Skeleton;
  Ref<SceneObject> Shadow;

  REFLECT(DecorationSpriteBase, (), Skeleton, Shadow)
};

/// Its look on the interface, with a trigger area that notices the bag.
class DecorationUIBase : public Component, public TriggerHandler {
 public:
  static constexpr std::string_view kBagArea = "DecrateBox";

  void Show() { Object()->SetActive(true); }
  void Hide() { Object()->SetActive(false); }
  virtual void SetActiveState();
  virtual void SetDisactiveState() {}

  /// Optional.
  Ref<Puppet> Skeleton;

  REFLECT(DecorationUIBase, (), Skeleton)
};

}  // namespace Tov::Doll
