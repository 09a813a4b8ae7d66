/*
 * Carries a doll or item through a drag, from pick-up to landing, snapping back or returning to
 * the bag. The state chooses the path: Normal drags stay in house coordinates, while Decorate
 * drags switch to the interface look and coordinates and are converted back on release. Both ask
 * DecorateManager for a resting place and store it in RecordPosition, which is the target of the
 * fall. couldDrag blocks a new drag from the start of a fall until the decoration has settled.
 */
#include "collection/view/house/decoration.h"

#include "collection/view/doll_setting.h"
#include "collection/view/house/decorate_manager.h"
#include "collection/view/main_view.h"
#include "collection/view/view_helpers.h"
#include "fx/audio.h"
#include "ui/ui_manager.h"

namespace Tov::Doll {
namespace {

using Decorate::DecorateManager;

const Quillo::DollSetting& Setting() { return *Quillo::DollSetting::Instance(); }

/// The scale at which the interface look seems as large as the house look.
float InterfaceScale() {
  constexpr float kHousePixelsPerUnit = 100;
  const auto* ui = Quillo::UI::UIManager::Instance();
  // For example, a UI half-height of 5, a CameraSize of 10 and a canvas scale of 0.01 give 5 / 10
  // / (0.01 * 100) = 0.5.
  return ui->UICamera->HalfHeight / MainViewCamera::CameraSize /
         (ui->MiddleCanvas->WorldScale().x * kHousePixelsPerUnit);
}

}  // namespace

// The collider's size is used as it stands, without the object's scale, so shrinking while carried
// does not change the footprint.
DecorationBox DecorationBase::GetDecorationBox() const {
  return {Object()->Position(), DecorationBox->Center, Vec2(DecorationBox->Size)};
}

void MovableDecoration::Init(Camera* raycastCamera, Vec3 position) {
  DragCamera = raycastCamera;
  RecordPosition = position;
  couldDrag = true;
}

// Dragging stays off through the fall and for SettleTime() after it, so a new drag cannot compete
// with the running tween for the position.
void MovableDecoration::MoveDecoration() {
  couldDrag = false;
  DecorateManager::DecorationFall(*this, RecordPosition).OnComplete([this] {
    if (Anim) Anim->SetTrigger("ShowIn");
    MK_AudioManager::PostEvent(FWEvent::UI_DecorateDrop_Play);
    Tweens::Delay(this, SettleTime(), [this] { couldDrag = true; });
  });
}

void MovableDecoration::OutDecorateBoxShink(float time) {
  ScaleBetween(Object()->LocalScale().x, Setting().scaleRate * InterfaceScale(), time);
}

void MovableDecoration::StartShink() {
  if (!couldDrag) return;
  if (State == DecorationState::Dress) return ScaleBetween(Object()->LocalScale().x, 1, Setting().scaleTime);
  // The interface look rests at InterfaceScale(), not at 1. With that at 0.5 and a scaleRate of
  // 0.8 it goes from 0.5 to 0.4, the same carrying size that OutDecorateBoxShink ends at.
  const float own = State == DecorationState::Decorate ? InterfaceScale() : 1;
  ScaleBetween(own, own * Setting().scaleRate, Setting().scaleTime);
}

void MovableDecoration::StartEnlager() { ScaleBetween(Setting().scaleRate, 1, Setting().scaleTime); }

void MovableDecoration::OnBeginDrag(const PointerEvent& event) {
  if (!couldDrag) return;
  isDrag = true;
  if (State == DecorationState::Dress) return;
  // Recorded before PutOnTop changes the depth, so a refused drop restores the old depth too.
  BeginPos = Object()->Position();
  if (State == DecorationState::Normal) {
    PutOnTop();
    SetShadowShown(false);
  } else {
    BeginPos = HouseToInterface(BeginPos);
    TakeInterfaceLook();
    Object()->SetParent(DecorateManager::UIDollRoot);
    Object()->SetPosition(BeginPos);
    isInDecorateBox = false;
  }
  // Keeps the grip: with the finger at (3, 2) and the object at (2, 1) the offset is (1, 1), and
  // the object does not jump to the finger. BeginPos must already be in the coordinates that
  // FingerPoint uses for this state.
  dPos = FingerPoint(event) - BeginPos;
  StartShink();
}

void MovableDecoration::OnDrag(const PointerEvent& event) {
  if (couldDrag && isDrag && State != DecorationState::Dress)
    Object()->SetPosition(Vec2(FingerPoint(event) - dPos));
}

void MovableDecoration::OnEndDrag(const PointerEvent&) {
  // isDrag is cleared even when couldDrag is off, so an ignored release does not leave a drag
  // open.
  if (!std::exchange(isDrag, false) || !couldDrag) return;
  if (State == DecorationState::Normal) DropInHouse();
  if (State == DecorationState::Decorate) DropFromInterface();
}

void MovableDecoration::SetDepth(float z) { Object()->SetPosition(Vec3(Vec2(Object()->Position()), z)); }

void MovableDecoration::ScaleBetween(float from, float to, float seconds) {
  ScaleTween.Kill();
  Object()->SetLocalScale(from);
  ScaleTween = Tweens::Scale(Object(), to, seconds);
}

Vec3 MovableDecoration::FingerPoint(const PointerEvent& event) const {
  return State == DecorationState::Normal ? DragCamera->ScreenToWorld(event.position)
                                          : InterfacePointAt(event.position);
}

// On success this only records the target; the object stays where it was released until the caller
// starts the fall. On refusal RecordPosition is left unchanged.
bool MovableDecoration::TryPlace() {
  const Decorate::DecorateResult result = DecorateManager::Instance()->GetPlaceResult(*this);
  if (!result.CouldPlace) return false;
  RecordPosition = result.PlacePos;
  StorePlace(RecordPosition);
  return true;
}

void MovableDecoration::DropInHouse() {
  SetShadowShown(true);
  if (TryPlace()) {
    MoveDecoration();
  } else {
    RecordPosition = BeginPos;
    MoveDecorationImmediately();
  }
  StartEnlager();
}

void MovableDecoration::DropFromInterface() {
  if (isInDecorateBox) {
    couldDrag = false;
    ScaleTween.Kill();
    Tweens::Scale(Object(), DecorationShrinkScale, ShrinkTime).OnComplete([this] { ReturnToBag(); });
    return;
  }
  // The search reads the object's position in house coordinates, so the conversion must come
  // before TryPlace.
  Object()->SetPosition(InterfaceToHouse(Object()->Position()));
  if (!TryPlace()) return ReturnToBag();
  Object()->SetParent(ParentInHouse());
  TakeHouseLook();
  MoveDecoration();
  StartEnlager();
}

void DecorationSpriteBase::SetShadowShown(bool shown) {
  if (Shadow) Shadow->SetActive(shown);
}

void DecorationUIBase::SetActiveState() {
  if (Skeleton) Skeleton->Tint = Color::White();
}

}  // namespace Tov::Doll
