/*
 * Runs a doll in its two looks, a sprite figure for the house and a figure on the interface, and
 * switches between them. DollBase holds the record and the skin level, and both looks ask it for
 * FullLook, so they need their Init first. For dressing, InitUnderwear fills WaitDress, touching
 * objects set EnterDress, and DressUp takes names off the list until it is empty and the finish
 * events go out. Skin changes arrive as events, which DollBase matches by ID.
 */
#include "collection/view/dolls/doll.h"

#include "collection/model/doll_date_manager.h"
#include "collection/view/dolls/change_skin_form.h"
#include "collection/view/dolls/dressing.h"
#include "collection/view/dolls/skeletal_utility.h"
#include "collection/view/events.h"
#include "collection/view/house/decorate_manager.h"
#include "collection/view/house/house_view.h"
#include "collection/view/main_view.h"
#include "engine/scene/registry.h"
#include "tutorial/tutorial_events.h"
#include "ui/ui_manager.h"

namespace Tov::Doll {

using Dress::DressManager;
using Quillo::Skeletal::SkeletalUtility;
using Torvik::Construct::DollDateManager;

REGISTER_COMPONENT(DollSpriteBase);
REGISTER_COMPONENT(DollUIBase);
REGISTER_COMPONENT(DollBase);

void DollSpriteBase::Init(DollBase* dollParent) {
  DollParent = dollParent;
  InitDoll();
}

void DollSpriteBase::InitDoll() {
  if (!DollParent) return Log::Error("Doll not Init DollSpriteBase!");
  RefreshDoll();
}

void DollSpriteBase::RefreshDoll() {
  if (DollParent) SkeletalUtility::MultiFindSlotsAndReplace(Skeleton, DollParent->FullLook());
}

void DollUIBase::Init(DollBase* dollParent) {
  DollParent = dollParent;
  RefreshDoll();
  // InitUnderwear and InitDress replace this state with their own, so Init has to run before them.
  DollParent->ChangeState(DecorationState::Normal);
}

void DollUIBase::InitUnderwear() {
  DollParent->ChangeState(DecorationState::Dress);
  if (!DollParent->DollInfo) return;
  SetLook(DollParent->DollInfo->GetUnderwearSlotInfo());
  WaitDress = DollParent->DollInfo->GetSkinDressInfoById(DollParent->SkinId);
}

void DollUIBase::InitDress() {
  RefreshDoll();
  DollParent->ChangeState(DecorationState::Decorate);
  // The doll counts as inside the bag area from the start; Touch changes this once it enters or
  // leaves the area.
  DollParent->isInDecorateBox = true;
}

void DollUIBase::RefreshDoll() {
  if (DollParent) SetLook(DollParent->FullLook());
}

void DollUIBase::DressItemDragEnd() {
  EnterDress.empty() ? DressManager::Instance()->DollDressuUpFail() : DressUp(EnterDress);
}

// Takes a copy because DressItemDragEnd passes EnterDress itself, which is cleared below; a
// reference would go empty midway.
void DollUIBase::DressUp(std::string name) {
  if (PutOn(name)) {
    Raise(Quillo::UI::DressUpEvent());
    std::erase(WaitDress, name);
    EnterDress.clear();
  }
  // Whatever was dragged and is not worn now goes back to its cell.
  DressManager::Instance()->DollDressuUpFail();
  CheakDressFinish();
}

void DollUIBase::DressUpAll() {
  // The list is emptied before the loop, so CheakDressFinish reports the end even if a name could
  // not be put on.
  for (const std::string& name : std::exchange(WaitDress, {})) PutOn(name);
  Raise(Quillo::UI::DressUpEvent());
  CheakDressFinish();
}

// An empty list also counts as finished when nothing was ever waiting, so a skip still ends the
// dressing of a doll without items.
void DollUIBase::CheakDressFinish() const {
  if (!WaitDress.empty()) return;
  Raise(Quillo::UI::DressFinishEvent());
  Raise(GameTutorialDressEvent());
}

void DollUIBase::SetActiveState() {
  DecorationUIBase::SetActiveState();
  Skeleton->SetAnimation("idle", true);
}

void DollUIBase::SetDisactiveState() { Skeleton->SetAnimation("black", true); }

void DollUIBase::OnEnable() {
  Listen<DressImmediatelyiFinishEvent>(this, [this] { DressUpAll(); });
}

void DollUIBase::OnDisable() { StopListening(this); }

void DollUIBase::SetLook(std::vector<std::string> look) {
  skinSlot = std::move(look);
  NeedRefresh = true;
}

void DollUIBase::ApplyLook() {
  // While the skeleton is hidden the flag stays set, so the new look waits instead of being lost.
  if (!NeedRefresh || !Skeleton->Object()->IsActiveInHierarchy()) return;
  SkeletalUtility::MultiFindSlotsAndReplace(Skeleton, skinSlot);
  NeedRefresh = false;
}

bool DollUIBase::PutOn(const std::string& name) {
  // A pending look has to go on first; applied later, it would replace the whole set and could
  // cover the new item with the underwear.
  ApplyLook();
  if (!SkeletalUtility::FindSlotAndReplace(Skeleton, name)) {
    Log::Error("Dress Up Name not exist! {}", name);
    return false;
  }
  DressManager::Instance()->DollDressuUp(name);
  return true;
}

void DollUIBase::Touch(const SceneObject& other, bool touching) {
  if (!DollParent) return;
  // The touching object must bear the name of its dress item, since DressUp looks the item up by
  // it.
  if (DollParent->State == DecorationState::Dress) EnterDress = touching ? other.Name() : "";
  if (DollParent->State == DecorationState::Decorate && other.Name() == kBagArea)
    DollParent->isInDecorateBox = touching;
}

void DollBase::Init(Camera* raycastCamera, Vec3 position) {
  MovableDecoration::Init(raycastCamera, position);
  DecorationType = Doll::DecorationType::Doll;
  FindRecord();
}

void DollBase::InitSpriteDoll(int skinId) {
  SkinId = skinId;
  SwitchToSprite();
  SpriteDoll->Init(this);
  HideSelectState();
}

void DollBase::InitUIDollWithUndewear(int skinId) {
  // This also stops OnPointerClick, so a doll that is being dressed offers no skins.
  couldDrag = false;
  InitUIDoll(skinId);
  UIDoll->InitUnderwear();
}

void DollBase::InitUIDollWithDress(int skinId) {
  InitUIDoll(skinId);
  UIDoll->InitDress();
}

// The hidden look is refreshed too, so that a switch does not bring back the old skin.
void DollBase::RefreshDoll() {
  SpriteDoll->RefreshDoll();
  UIDoll->RefreshDoll();
}

std::vector<std::string> DollBase::FullLook() const {
  return DollInfo ? DollInfo->GetSkinSlotInfoById(SkinId) : std::vector<std::string>();
}

void DollBase::SwitchToUI() {
  SpriteDoll->Hide();
  UIDoll->Show();
}

void DollBase::SwitchToSprite() {
  SpriteDoll->Show();
  UIDoll->Hide();
}

void DollBase::OnEnable() {
  Listen<ChangeDollSkinEvent>(this, [this](const auto& event) {
    if (event.ID != ID || !DollInfo) return;
    // The archive already holds the new level, because UIChangeSkinForm stores it before it raises
    // the event.
    SkinId = DollInfo->Archive->CurSkinLevel;
    RefreshDoll();
  });
  // Undoes the PutOnTop of OfferSkins once the bubble has closed.
  Listen<Quillo::UI::ChangeDollSkinCloseEvent>(this, [this](const auto& event) {
    if (event.ID == ID) PutBack();
  });
}

void DollBase::OnDisable() { StopListening(this); }

void DollBase::OnPointerClick(const PointerEvent&) {
  if (isDrag || !couldDrag) return;
  if (State == DecorationState::Normal) SpriteDoll->ShowShy();
  if (State == DecorationState::Decorate) OfferSkins();
}

// The record is found by Name and supplies the ID. When there is none, DollInfo is null and ID
// keeps its value.
void DollBase::FindRecord() {
  DollInfo = DollDateManager::Instance()->GetDollInfoByName(Name);
  if (!DollInfo) return Log::Error("Doll Info not exist! {0}", Name);
  ID = DollInfo->ID;
}

void DollBase::InitUIDoll(int skinId) {
  // Set before UIDoll->Init, which reads the look of this level through FullLook.
  SkinId = skinId;
  SwitchToUI();
  // The forms show a doll without calling DollBase::Init, so its record may not have been looked
  // up yet.
  if (!DollInfo) FindRecord();
  UIDoll->Init(this);
}

void DollBase::OfferSkins() {
  Raise(ShowSelectDollEvent(ID));
  Raise(ShowSelectItemEvent(0));
  auto* form = Quillo::UI::OpenForm<Quillo::UI::UIChangeSkinForm>("UIChangeSkinForm");
  // Without the form no close event would come to put the doll back, so it must not be put on top
  // either.
  if (!form) return;
  form->RefreshCellForm(Object()->Position(), ID);
  form->Show();
  PutOnTop();
}

void DollBase::StorePlace(Vec3 place) { DollDateManager::Instance()->ChangeDoll(ID, place); }

void DollBase::ReturnToBag() { Decorate::DecorateManager::TakeBackDoll(*this); }

SceneObject* DollBase::ParentInHouse() const {
  const MainView* view = MainView::Reach("A doll's place in the house");
  return view ? view->DollsHouse->DollRoot.Get() : nullptr;
}

}  // namespace Tov::Doll
