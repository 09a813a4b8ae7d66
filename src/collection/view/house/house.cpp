/*
 * Shows a house's furniture as packed or built according to the stored records, and turns drags on
 * the house into pan events. DollsHouseBase::Init brings the model's records up to date, then
 * hands one to each piece. A tap on a packed piece, or OpenAllFurnitures, leads to Build, which
 * changes the look and reports it to the model.
 */
#include "collection/view/house/house.h"

#include "collection/model/doll_date_manager.h"
#include "collection/view/events.h"
#include "collection/view/view_helpers.h"
#include "engine/scene/registry.h"
#include "fx/audio.h"
#include "ui/ui_events.h"

namespace Tov::DollHouse {

using Torvik::Construct::DollDateManager;
using Torvik::Construct::FurnitureState;

REGISTER_COMPONENT(DollsHouseFurniture);
REGISTER_COMPONENT(DollsHouseBase);

void DollsHouseFurniture::Init(int houseID, const Torvik::Construct::FurniturePlaceInfo& info) {
  HouseID = houseID;
  ID = info.ID;
  DecorationType = Doll::DecorationType::Furniture;
  FurniturePlaceInfo = info;
  FX->SetActive(false);
  ChangeState(info.FurnitureState);
}

// An unknown value is rejected before anything changes. The collider is enabled only while the
// piece is packed, so a built one no longer catches taps through it.
void DollsHouseFurniture::ChangeState(FurnitureState state) {
  if (EnumName(state).empty()) return Log::Error("FurnitureState Error! {}", static_cast<int>(state));
  const bool packed = state == FurnitureState::Package;
  CouldClick = packed;
  BoxImage->SetActive(packed);
  Sprite->SetActive(!packed);
  DecorationBox->SetEnabled(packed);
  if (FurniturePlaceInfo) FurniturePlaceInfo->FurnitureState = state;
}

void DollsHouseFurniture::Build(bool playSound) {
  // ChangeState clears CouldClick, so a second call does nothing and OpenAllFurnitures skips
  // pieces already built.
  if (!CouldClick) return;
  FX->SetActive(true);
  if (playSound) MK_AudioManager::PostEvent(FWEvent::UI_SceneBoxOpen_Play);
  Tweens::Delay(this, FXDuration, [this] { FX->SetActive(false); });
  ChangeState(FurnitureState::Build);
  Raise(HideFurnitureBoxClickHintEvent());
  // FurniturePlaceInfo is this piece's own copy of the record, so the model has to be told
  // separately.
  DollDateManager::Instance()->BuildFurniture(HouseID, ID);
}

bool DollsHouseFurniture::IsPacked() const {
  return FurniturePlaceInfo && FurniturePlaceInfo->FurnitureState == FurnitureState::Package;
}

void DollsHouseFurniture::OnPointerClick(const PointerEvent& event) {
  // A release that ends a drag, such as a pan of the house, must not unpack the piece.
  if (event.dragging) return;
  Build(true);
  Raise(Quillo::UI::RefreshSkipOpenBoxButtonEvent());
}

void DollsHouseBase::Init(Camera* raycastCamera) {
  std::vector<int> pieces;
  for (const Furniture& piece : Furnitures) pieces.push_back(piece.ID);
  DollDateManager::Instance()->UpdateFurniturePlaceInfo(HouseID, pieces);
  DragCamera = raycastCamera;
  Info = DollDateManager::Instance()->GetHouseInfo(HouseID);
  if (!Info) return Log::Error("HouseInfo is null! {0}", HouseID);
  InitFurnitures();
}

void DollsHouseBase::InitFurnitures() {
  const auto& records = Info->Archive->FurniturePlaceInfoList;
  // Records are matched to pieces by index, without comparing IDs, so both lists must have the
  // same order. If the counts differ, say 5 pieces and 4 records, no piece is initialised.
  if (records.size() != Furnitures.size()) {
    return Log::Error("Furnitures Count error! {0} {1}", Furnitures.size(), records.size());
  }
  for (size_t i = 0; i < records.size(); ++i) Furnitures[i].FurnitureClass->Init(HouseID, records[i]);
}

void DollsHouseBase::OpenAllFurnitures() {
  // Each piece is built silently and the sound is played once below, instead of once per piece.
  for (const Furniture& piece : Furnitures) piece.FurnitureClass->Build(false);
  MK_AudioManager::PostEvent(FWEvent::UI_SceneBoxOpen_Play);
}

void DollsHouseBase::CloseDollHouse() { DestroyObjectOf(this); }

void DollsHouseBase::OnBeginDrag(const PointerEvent& event) {
  // Measured from where the press began, so movement made before the drag was recognised still
  // counts. With a press at x = 3 and the house at x = 1 the offset is 2; a finger at x = 5 then
  // raises the event with x = 3.
  dPos = DragCamera->ScreenToWorld(event.press_position) - Object()->Position();
}

void DollsHouseBase::OnDrag(const PointerEvent& event) {
  Raise(DragHosueEvent(DragCamera->ScreenToWorld(event.position) - dPos));
}

}  // namespace Tov::DollHouse
