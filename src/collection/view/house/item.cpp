/*
 * Runs an item that has two looks, a sprite for the house and a picture for the interface, and
 * shows one while hiding the other. ItemBase switches between them and passes itself to the chosen
 * part, which reports back through it whether the item is over the bag. The records are looked up
 * by `Name`, and the id found there serves both for selection and for storing the place.
 */
#include "collection/view/house/item.h"

#include "collection/model/doll_date_manager.h"
#include "collection/view/events.h"
#include "collection/view/house/decorate_manager.h"
#include "collection/view/house/house_view.h"
#include "collection/view/main_view.h"
#include "engine/scene/registry.h"

namespace Tov::Doll {

using Torvik::Construct::DollDateManager;

REGISTER_COMPONENT(ItemSpriteBase);
REGISTER_COMPONENT(ItemUIBase);
REGISTER_COMPONENT(ItemBase);

void ItemSpriteBase::Init(ItemBase* itemParent) {
  ItemParent = itemParent;
  InitItem();
}

void ItemSpriteBase::InitItem() {
  if (!ItemParent) return Log::Error("Item not Init ItemSpriteBase!");
  Sprite->SetActive(true);
}

void ItemUIBase::Init(ItemBase* itemParent) {
  ItemParent = itemParent;
  InitItem();
}

void ItemUIBase::InitItem() {
  Image->Object()->SetActive(true);
  Image->SetNativeSize();
  if (Image->Picture) Image->Object()->SetPivot(Image->Picture->pivot);
}

void ItemUIBase::SetDeviation() {
  ImageRectTransform->SetAnchoredPosition(AnchoredPosition);
  ImageRectTransform->SetLocalScale(Scale);
}

void ItemUIBase::SetOriginal() {
  ImageRectTransform->SetAnchoredPosition({0, 0});
  ImageRectTransform->SetLocalScale(1);
}

void ItemUIBase::SetActiveState() {
  DecorationUIBase::SetActiveState();
  // The skeleton is optional, and a plain picture has none to set going.
  if (Skeleton) Skeleton->Freeze = false;
}

void ItemUIBase::SetDisactiveState() {
  if (Skeleton && ItemParent) Skeleton->Tint = ItemParent->NotActiveColor;
}

void ItemUIBase::OnCreate() {
  // Keeps the template's position and scale before SetOriginal overwrites them, so that
  // SetDeviation can put them back.
  ImageRectTransform = Image->Object();
  AnchoredPosition = ImageRectTransform->AnchoredPosition();
  Scale = ImageRectTransform->LocalScale();
}

void ItemUIBase::OnTriggerEnter(SceneObject& other) {
  if (ItemParent && other.Name() == kBagArea) ItemParent->isInDecorateBox = true;
}

void ItemUIBase::OnTriggerExit(SceneObject& other) {
  if (ItemParent && other.Name() == kBagArea) ItemParent->isInDecorateBox = false;
}

void ItemBase::Init(Camera* raycastCamera, Vec3 position) {
  MovableDecoration::Init(raycastCamera, position);
  // The enum needs its namespace here, because the member of the same name hides it.
  DecorationType = Doll::DecorationType::Item;
  FindRecords();
}

void ItemBase::InitSpriteItem() {
  SwitchToSprite();
  SpriteItem->Init(this);
}

void ItemBase::InitUIItem() {
  SwitchToUI();
  // Looked up here too, so a copy shown in the interface does not depend on an earlier Init with a
  // camera.
  FindRecords();
  UIItem->Init(this);
}

void ItemBase::SwitchToUI() {
  SpriteItem->Hide();
  UIItem->Show();
}

void ItemBase::SwitchToSprite() {
  SpriteItem->Show();
  UIItem->Hide();
}

void ItemBase::OnPointerClick(const PointerEvent&) {
  if (isDrag || State != DecorationState::Decorate) return;
  // Dolls and items are selected by separate events, so a click on item 12 first clears the dolls
  // with id 0 and then selects 12 among the items.
  Raise(ShowSelectDollEvent(0));
  Raise(ShowSelectItemEvent(ID));
}

void ItemBase::FindRecords() {
  const auto* collection = DollDateManager::Instance();
  ItemInfo = collection->GetItemInfoByName(Name);
  // On failure `ItemInfo` is null, while `ID` and `ItemSeriesInfo` keep their former values.
  if (!ItemInfo) return Log::Error("Item Info not exist! {0}", Name);
  ID = ItemInfo->ID;
  ItemSeriesInfo = collection->GetItemSeriesInfo(ItemInfo->Config->Series);
}

void ItemBase::TakeInterfaceLook() {
  InitUIItem();
  UIItem->SetOriginal();
}

void ItemBase::TakeHouseLook() {
  InitSpriteItem();
  // The picture is hidden by now; this readies its template layout for the next time it is shown.
  UIItem->SetDeviation();
}

void ItemBase::StorePlace(Vec3 place) { DollDateManager::Instance()->ChangeItem(ID, place); }

void ItemBase::ReturnToBag() { Decorate::DecorateManager::TakeBackItem(*this); }

SceneObject* ItemBase::ParentInHouse() const {
  const MainView* view = MainView::Reach("An item's place in the house");
  return view ? view->DollsHouse->ItemRoot.Get() : nullptr;
}

}  // namespace Tov::Doll
