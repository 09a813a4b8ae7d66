/*
 * Works out where a doll or item comes to rest in the shown house, and updates the house view and
 * the stored model together when one arrives from the bag or goes back. A drop from the bag moves
 * the copy under the pointer, asks whether the house can take it, then settles its footprint
 * against the floor and the other decorations. Things already in the house are settled the same
 * way through GetPlaceResult. The mode flag, the interface root and the decoration list are
 * static, and each search rebuilds the list without the decoration being placed.
 */
#include "collection/view/house/decorate_manager.h"

#include "collection/model/doll_date_manager.h"
#include "collection/view/doll_setting.h"
#include "collection/view/dolls/doll.h"
#include "collection/view/events.h"
#include "collection/view/house/house.h"
#include "collection/view/house/house_view.h"
#include "collection/view/house/item.h"
#include "collection/view/main_view.h"
#include "tutorial/tutorial_events.h"
#include "ui/dialogs/tip_form.h"
#include "ui/ui_manager.h"

namespace Tov::Decorate {
namespace {

using Doll::DecorationBase;
using Doll::DecorationState;
using Doll::DecorationType;
using Torvik::Construct::DollDateManager;

/// The house to place in or take from, or null, with the refusal in the log, when the main scene is gone.
ShowHouseView* ReachHouse(std::string_view asker) {
  const MainView* view = MainView::Reach(asker);
  return view ? view->DollsHouse.Get() : nullptr;
}

void WarnOfSecondCopy() {
  auto* tip = Quillo::UI::OpenForm<Quillo::UI::UITipForm>("UITipForm");
  if (!tip) return;
  tip->SetWarning("DECORATE_ONE_OF_EACH");
  tip->Show();
}

}  // namespace

void DecorateManager::StartDecorate(SceneObject* uiDollRoot) {
  UIDollRoot = uiDollRoot;
  IsInDecorateMode = true;
  RefreshDecoration(nullptr);
}

// The list is rebuilt before the states are reset because the last search left out the decoration
// it was placing, which would otherwise stay in the Decorate state. If the main view is gone the
// list is empty, and only the two selection events go out.
void DecorateManager::EndDecorate() {
  UIDollRoot = nullptr;
  IsInDecorateMode = false;
  RefreshDecoration(nullptr);
  for (DecorationBase* decoration : std::exchange(DecorationList.Get(), {}))
    decoration->ChangeState(DecorationState::Normal);
  Raise(ShowSelectDollEvent(0));
  Raise(ShowSelectItemEvent(0));
}

// While the mode is on, the left-out decoration gets the Decorate state too. With the mode off no
// state is touched, so EndDecorate has to set Normal itself.
void DecorateManager::RefreshDecoration(const DecorationBase* decoration) {
  DecorationList->clear();
  const MainView* view = MainView::Instance();
  if (!view) return;
  for (DecorationBase* listed : view->DollsHouse->Decorations()) {
    if (IsInDecorateMode) listed->ChangeState(DecorationState::Decorate);
    if (listed != decoration) DecorationList->emplace_back(listed);
  }
}

bool DecorateManager::IsNewDecoration(const DecorationBase& decoration) {
  if (decoration.DecorationType == DecorationType::Furniture) {
    Log::Error("[DecorateManager]Con't place DecorationType {0},Please check! {1}",
               EnumName(decoration.DecorationType), decoration.Name);
    return true;
  }
  const ShowHouseView* shown = ReachHouse("A check for a second copy");
  // With no house the answer is "not new". GetPlaceResult still ends in a refusal, since
  // GetPlacePosition needs a house as well.
  if (!shown) return false;
  // Compares type, name and ID instead of addresses, because a copy carried out of the bag is a
  // different object from the one already standing. An item with ID 3 does not clash with a doll
  // with ID 3.
  return std::ranges::none_of(shown->Decorations(), [&](const DecorationBase* placed) {
    return placed->DecorationType == decoration.DecorationType && placed->Name == decoration.Name &&
           placed->ID == decoration.ID;
  });
}

DecorateResult DecorateManager::GetPlacePosition(const DecorationBase& decoration, bool isNewPlace) {
  const DecorateResult refused{false, decoration.Object()->Position()};
  const ShowHouseView* shown = ReachHouse("A place for a decoration");
  const DollHouse::DollsHouseBase* house = shown ? shown->CurHouse.Get() : nullptr;
  if (!house) {
    Log::Error("[DecorateManager] No house is shown");
    return refused;
  }
  if (!DollDateManager::Instance()->CouldPutIn(isNewPlace)) return refused;

  // Left in the list, a decoration that is only being moved would be an obstacle to itself.
  RefreshDecoration(&decoration);
  std::vector<Doll::DecorationBox> others;
  for (const DecorationBase* other : DecorationList) others.push_back(other->GetDecorationBox());
  const Floor floor{house->Ground->WorldBounds(), house->Boundary->WorldBounds()};
  const auto settled = floor.Settle(decoration.GetDecorationBox(), others);
  return settled ? DecorateResult{true, Floor::PlaceOf(*settled)} : refused;
}

void DecorateManager::PutDoll(Doll::DollBase& doll, const PointerEvent& endDragPointer) {
  ShowHouseView* house = ReachHouse("A doll's drop");
  if (const auto place = house ? PlaceUnder(endDragPointer, doll) : std::nullopt) {
    house->AddDoll(doll, *place);
    DollDateManager::Instance()->PutDoll(doll.ID, *place);
    Raise(GameTutorialDecorationEvent());
  }
  Raise(RefreshDerocateFormEvent());
}

// The second-copy check runs only when the copy is clear of the bag, so letting go over the bag
// gives no warning. The model is asked first, and the house gets the item only if the model
// accepts it. Whatever the outcome, the form is told to refresh.
void DecorateManager::PutItem(Doll::ItemBase& item, const PointerEvent& endDragPointer) {
  ShowHouseView* house = ReachHouse("An item's drop");
  if (!house) {
    // Nothing to place in: the copy goes back to its cell with the rebuild below.
  } else if (!item.isInDecorateBox && !IsNewDecoration(item)) {
    WarnOfSecondCopy();
  } else if (const auto place = PlaceUnder(endDragPointer, item)) {
    if (DollDateManager::Instance()->PutItem(item.ID, *place)) {
      house->AddItem(item, *place);
      Raise(GameTutorialDecorationEvent());
    }
  }
  Raise(RefreshDerocateFormEvent());
}

// The ID is read for the model before the house deletes the doll; keep that order, and do not use
// the doll after the deletion.
void DecorateManager::TakeBackDoll(Doll::DollBase& doll) {
  ShowHouseView* house = ReachHouse("A doll's return to the bag");
  if (!house) return;
  DollDateManager::Instance()->TakeBackDoll(doll.ID);
  house->DeleteDoll(doll);
  Raise(RefreshDerocateFormEvent());
}

void DecorateManager::TakeBackItem(Doll::ItemBase& item) {
  ShowHouseView* house = ReachHouse("An item's return to the bag");
  if (!house) return;
  DollDateManager::Instance()->TakeBackItem(item.ID);
  house->DeleteItem(item);
  Raise(RefreshDerocateFormEvent());
}

Tween DecorateManager::DecorationFall(const DecorationBase& decoration, Vec3 targetPos) {
  SceneObject* object = decoration.Object();
  // Takes the target's depth before the fall starts, so the drawing order does not change on the
  // way down.
  object->SetPosition(Vec3(Vec2(object->Position()), targetPos.z));
  const Tween fall = Tweens::LocalMove(object, targetPos, GetFallTime(object->Position(), targetPos));
  return Tweens::Sequence(object).Append(fall.SetEase(Quillo::DollSetting::Instance()->speedCurve));
}

// Only the height counts: from y = 5 to y = 2 at a fallSpeed of 6 takes 0.5 seconds, and a target
// at the same height takes none. fallSpeed must not be zero.
float DecorateManager::GetFallTime(Vec3 curPos, Vec3 targetPos) {
  return std::abs(curPos.y - targetPos.y) / Quillo::DollSetting::Instance()->fallSpeed;
}

std::optional<Vec3> DecorateManager::PlaceUnder(const PointerEvent& pointer,
                                                const Doll::MovableDecoration& decoration) {
  const MainView* view = MainView::Reach("A drop in the house");
  if (decoration.isInDecorateBox || !view) return std::nullopt;
  // The footprint is read from the object's position, so the object has to move before the search.
  // It stays there even if the place is refused.
  decoration.Object()->SetPosition(view->MainViewCamera->Camera->ScreenToWorld(pointer.position));
  const DecorateResult result = GetPlaceResult(decoration);
  return result.CouldPlace ? std::optional(result.PlacePos) : std::nullopt;
}

}  // namespace Tov::Decorate
