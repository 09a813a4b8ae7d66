/*
 * Keeps the objects in the scene in step with the records of the current house: the house with its
 * furniture, and the dolls and items placed in it. Showing a house goes through InitHouse, which
 * swaps the house object when its id differs, and then RefreshDecorations, which rebuilds dolls
 * and items from the archive. `CurHouse_ID` has to be set before that path runs, and the rebuild
 * reads the `houseInfo` that LoadHouse fills. Dolls and items can also be added or deleted one at
 * a time between rebuilds.
 */
#include "collection/view/house/house_view.h"

#include "app/scene_switch_anim.h"
#include "collection/model/doll_date_manager.h"
#include "collection/view/collection_assets.h"
#include "collection/view/events.h"
#include "collection/view/house/decorate_manager.h"
#include "collection/view/main_view.h"
#include "collection/view/view_helpers.h"
#include "data/profile/user_info_manager.h"
#include "engine/scene/registry.h"
#include "foundation/storage/game_assets.h"
#include "services/ads/monetization.h"
#include "ui/ui_manager.h"

using namespace Tov::Doll;
using Torvik::Construct::DollDateManager;

REGISTER_COMPONENT(ShowHouseView);

namespace {

template <class Decoration>
void Select(const std::vector<Ref<Decoration>>& decorations, int id) {
  for (Decoration* decoration : decorations) {
    // An id that nothing in the list carries hides the selection of the whole list, so raising
    // such an id serves to deselect.
    decoration->ID == id ? decoration->ShowSelectState() : decoration->HideSelectState();
  }
}

template <class Decoration>
void DestroyAll(std::vector<Ref<Decoration>>& decorations) {
  // The list is emptied before the first object goes, so code that runs during the destruction
  // finds no dying entries in it.
  for (Decoration* decoration : std::exchange(decorations, {})) DestroyObjectOf(decoration);
}

void LetFall(MovableDecoration& decoration) {
  decoration.MoveDecoration();
  decoration.StartEnlager();
  // ItemBase::OnPointerClick ignores items in other states, so without this a dropped item could
  // not be selected.
  decoration.ChangeState(DecorationState::Decorate);
}

/// Hides the change of house. The cover must lift even if the view goes first.
void CoverChange() {
  constexpr float kCoverTime = 1.7f;
  MK_SceneSwitchAnim::Instance()->ShowAnimation();
  // The application owns the delay and the callback captures nothing of the view, so it can run
  // after the view is gone. The chooser closes while the cover still hides it.
  Tweens::Delay(Owner::Application(), kCoverTime, [] {
    Raise(CloseChooseHouseFormEvent());
    MK_SceneSwitchAnim::Instance()->RemoveAnimation();
    GameAssetManager::UnloadAsset();
  });
}

}  // namespace

void ShowHouseView::Init(::MainView* mainView) {
  MainView = mainView;
  curCamera = mainView->MainViewCamera->Camera;
  CurHouse_ID = DollDateManager::Instance()->CurrentHouse();
  // MainView calls Init at each switch to the house. With an unchanged id the house object stays,
  // but its dolls and items are rebuilt.
  if (CurHouse_ID > 0) return EnterNewDollHouse(false);
  Quillo::UI::ShowForm("UIChooseHouseForm");
}

void ShowHouseView::EnterNewDollHouse(bool isShowChanegAnim) {
  // Has to come first: for a new house it replaces `houseInfo`, from which the dolls and items are
  // then read.
  InitHouse(isShowChanegAnim);
  RefreshDecorations();
}

void ShowHouseView::AddDoll(DollBase& doll, Vec3 place) {
  doll.Object()->SetParent(DollRoot);
  doll.Init(curCamera, place);
  doll.InitSpriteDoll(doll.SkinId);
  LetFall(doll);
  // From here on the doll belongs to this list, and the next InitDoll destroys it with the rest.
  CurDollList.emplace_back(&doll);
}

void ShowHouseView::AddItem(ItemBase& item, Vec3 place) {
  item.Object()->SetParent(ItemRoot);
  item.Init(curCamera, place);
  item.InitSpriteItem();
  LetFall(item);
  CurItemList.emplace_back(&item);
}

void ShowHouseView::DeleteDoll(DollBase& doll) {
  // The entry goes before the object, so the list is not left with a reference to a destroyed
  // doll. A doll that is not listed is destroyed all the same.
  std::erase(CurDollList, &doll);
  DestroyObjectOf(&doll);
}

void ShowHouseView::DeleteItem(ItemBase& item) {
  std::erase(CurItemList, &item);
  DestroyObjectOf(&item);
}

std::vector<DecorationBase*> ShowHouseView::Decorations() const {
  std::vector<DecorationBase*> all(CurDollList.begin(), CurDollList.end());
  all.insert(all.end(), CurItemList.begin(), CurItemList.end());
  all.insert(all.end(), CurFurniture.begin(), CurFurniture.end());
  // LoadHouse copies `FurnitureClass` unchecked, so empty entries are dropped here and callers can
  // use the pointers directly.
  std::erase(all, nullptr);
  return all;
}

void ShowHouseView::OpenCurHouseAllFurnitures() {
  if (CurHouse) CurHouse->OpenAllFurnitures();
}

bool ShowHouseView::IsCurHouseBuildFurnitureFinish() const {
  return !CurHouse || DollDateManager::Instance()->IsBuildFurnitureFinish(CurHouse->HouseID);
}

int ShowHouseView::PackedFurnitureCount() const {
  return static_cast<int>(
      std::ranges::count_if(CurFurniture, [](const auto& piece) { return piece && piece->IsPacked(); }));
}

void ShowHouseView::OnEnable() {
  Listen<ChangeHouseEvent>(this, [this] { OnChangeHouseEvent(); });
  Listen<RefreshCurHouseEvent>(this, [this] { RefreshDecorations(); });
  Listen<ShowSelectDollEvent>(this, [this](const auto& event) { Select(CurDollList, event.ID); });
  Listen<ShowSelectItemEvent>(this, [this](const auto& event) { Select(CurItemList, event.ID); });
}

void ShowHouseView::OnDisable() { StopListening(this); }

void ShowHouseView::InitHouse(bool isShowChanegAnim) {
  // The house is already shown, so closing the chooser is enough: no cover, no reload, and the
  // camera stays where the player left it.
  if (CurHouse && CurHouse->HouseID == CurHouse_ID) return Raise(CloseChooseHouseFormEvent());
  // Must precede LoadHouse, which overwrites `CurHouse`.
  if (CurHouse) CurHouse->CloseDollHouse();
  LoadHouse();
  if (isShowChanegAnim) CoverChange();
  if (CurHouse) MainView->MainViewCamera->InitWithHouse(*CurHouse);
}

void ShowHouseView::LoadHouse() {
  houseInfo = DollDateManager::Instance()->GetHouseInfo(CurHouse_ID);
  // An unknown id gives a null template, and InstantiateAs turns that into a null house, so one
  // check below covers both failures.
  const SceneObject* original =
      houseInfo ? DollsHouseUtil::LoadDollsHouse(houseInfo->Config->AssetName) : nullptr;
  CurHouse = InstantiateAs<Tov::DollHouse::DollsHouseBase>(original, HouseRoot);
  // Cleared before the check, so that a failed load does not leave the previous house's furniture
  // in the list.
  CurFurniture.clear();
  if (!CurHouse) return Log::Error("house ID {0} not exist!", CurHouse_ID);

  CurHouse->Init(curCamera);
  for (const auto& piece : CurHouse->Furnitures) CurFurniture.push_back(piece.FurnitureClass);
  Raise(Quillo::UI::RefreshSkipOpenBoxButtonEvent());
}

void ShowHouseView::InitDoll() {
  // Runs even without a house record, which then leaves the list empty.
  DestroyAll(CurDollList);
  if (!houseInfo) return;
  for (const auto& place : houseInfo->Archive->DollPlaceInfoList) {
    const auto* info = DollDateManager::Instance()->GetDollInfo(place.ID);
    auto* doll = info ? InstantiateAs<DollBase>(DollsUtil::LoadDoll(info->Name), DollRoot) : nullptr;
    // Catches a missing record, template or component alike. That doll is skipped and the others
    // are still placed.
    if (!doll) {
      Log::Error("Doll Info not exist! {0}", place.ID);
      continue;
    }
    doll->Init(curCamera, place.Position());
    // Saved dolls are put straight into place, whereas AddDoll lets a new one fall.
    doll->MoveDecorationImmediately();
    doll->InitSpriteDoll(info->Archive->CurSkinLevel);
    CurDollList.emplace_back(doll);
  }
}

void ShowHouseView::InitItem() {
  // Works as InitDoll does, except that the template is found by series and name together.
  DestroyAll(CurItemList);
  if (!houseInfo) return;
  for (const auto& place : houseInfo->Archive->ItemPlaceInfoList) {
    const auto* info = DollDateManager::Instance()->GetItemInfo(place.ID);
    auto* item =
        info ? InstantiateAs<ItemBase>(ItemsUtil::LoadItem(info->Config->Series, info->Name), ItemRoot)
             : nullptr;
    if (!item) {
      Log::Error("Item Info not exist! {0}", place.ID);
      continue;
    }
    item->Init(curCamera, place.Position());
    item->MoveDecorationImmediately();
    item->InitSpriteItem();
    CurItemList.emplace_back(item);
  }
}

void ShowHouseView::RefreshDecorations() {
  InitDoll();
  InitItem();
  Tov::Decorate::DecorateManager::Instance()->RefreshDecoration(nullptr);
}

void ShowHouseView::OnChangeHouseEvent() {
  const int current = DollDateManager::Instance()->CurrentHouse();
  // Stores the new id and compares the old one in a single step. Going from house 2 to 3 yields 2,
  // so the advert is considered; choosing 3 again yields 3, and InitHouse then just closes the
  // chooser.
  if (std::exchange(CurHouse_ID, current) != current) CheckVideo();
  EnterNewDollHouse(true);
}

void ShowHouseView::CheckVideo() {
  using namespace Quillo::Monetization;
  // Either test ends the call quietly, and the change of house goes on regardless.
  if (!MonetizationUtility::IsReadyForPlacement(EPlacement::SwitchScene)) return;
  if (Torvik::Construct::MK_UserInfoManager::Instance()->IsNoAD()) return;
  MonetizationInterstitial::Create(EPlacement::SwitchScene)->ClickAd();
}
