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

ShowHouseView& HouseView() { return *MainView::Instance()->DollsHouse; }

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

void DecorateManager::EndDecorate() {
  UIDollRoot = nullptr;
  IsInDecorateMode = false;
  RefreshDecoration(nullptr);
  for (DecorationBase* decoration : std::exchange(DecorationList, {}))
    decoration->ChangeState(DecorationState::Normal);
  Raise(ShowSelectDollEvent(0));
  Raise(ShowSelectItemEvent(0));
}

void DecorateManager::RefreshDecoration(const DecorationBase* decoration) {
  DecorationList.clear();
  if (!MainView::Instance()) return;
  for (DecorationBase* listed : HouseView().Decorations()) {
    if (IsInDecorateMode) listed->ChangeState(DecorationState::Decorate);
    if (listed != decoration) DecorationList.emplace_back(listed);
  }
}

bool DecorateManager::IsNewDecoration(const DecorationBase& decoration) {
  if (decoration.DecorationType == DecorationType::Furniture) {
    Log::Error("[DecorateManager]Con't place DecorationType {0},Please check! {1}",
               EnumName(decoration.DecorationType), decoration.Name);
    return true;
  }
  return std::ranges::none_of(HouseView().Decorations(), [&](const DecorationBase* placed) {
    return placed->DecorationType == decoration.DecorationType && placed->Name == decoration.Name &&
           placed->ID == decoration.ID;
  });
}

DecorateResult DecorateManager::GetPlacePosition(const DecorationBase& decoration, bool isNewPlace) {
  const DecorateResult refused{false, decoration.Object()->Position()};
  const DollHouse::DollsHouseBase* house = HouseView().CurHouse;
  if (!house) {
    Log::Error("[DecorateManager] No house is shown");
    return refused;
  }
  if (!DollDateManager::Instance()->CouldPutIn(isNewPlace)) return refused;

  RefreshDecoration(&decoration);
  std::vector<Doll::DecorationBox> others;
  for (const DecorationBase* other : DecorationList) others.push_back(other->GetDecorationBox());
  const Floor floor{house->Ground->WorldBounds(), house->Boundary->WorldBounds()};
  const auto settled = floor.Settle(decoration.GetDecorationBox(), others);
  return settled ? DecorateResult{true, Floor::PlaceOf(*settled)} : refused;
}

void DecorateManager::PutDoll(Doll::DollBase& doll, const PointerEvent& endDragPointer) {
  if (const auto place = PlaceUnder(endDragPointer, doll)) {
    HouseView().AddDoll(doll, *place);
    DollDateManager::Instance()->PutDoll(doll.ID, *place);
    Raise(GameTutorialDecorationEvent());
  }
  Raise(RefreshDerocateFormEvent());
}

void DecorateManager::PutItem(Doll::ItemBase& item, const PointerEvent& endDragPointer) {
  if (!item.isInDecorateBox && !IsNewDecoration(item)) {
    WarnOfSecondCopy();
  } else if (const auto place = PlaceUnder(endDragPointer, item)) {
    if (DollDateManager::Instance()->PutItem(item.ID, *place)) {
      HouseView().AddItem(item, *place);
      Raise(GameTutorialDecorationEvent());
    }
  }
  Raise(RefreshDerocateFormEvent());
}

void DecorateManager::TakeBackDoll(Doll::DollBase& doll) {
  DollDateManager::Instance()->TakeBackDoll(doll.ID);
  HouseView().DeleteDoll(doll);
  Raise(RefreshDerocateFormEvent());
}

void DecorateManager::TakeBackItem(Doll::ItemBase& item) {
  DollDateManager::Instance()->TakeBackItem(item.ID);
  HouseView().DeleteItem(item);
  Raise(RefreshDerocateFormEvent());
}

Tween DecorateManager::DecorationFall(const DecorationBase& decoration, Vec3 targetPos) {
  SceneObject* object = decoration.Object();
  object->SetPosition(Vec3(Vec2(object->Position()), targetPos.z));
  const Tween fall = Tweens::LocalMove(object, targetPos, GetFallTime(object->Position(), targetPos));
  return Tweens::Sequence(object).Append(fall.SetEase(Quillo::DollSetting::Instance()->speedCurve));
}

float DecorateManager::GetFallTime(Vec3 curPos, Vec3 targetPos) {
  return std::abs(curPos.y - targetPos.y) / Quillo::DollSetting::Instance()->fallSpeed;
}

std::optional<Vec3> DecorateManager::PlaceUnder(const PointerEvent& pointer,
                                                const Doll::MovableDecoration& decoration) {
  if (decoration.isInDecorateBox) return std::nullopt;
  decoration.Object()->SetPosition(
      MainView::Instance()->MainViewCamera->Camera->ScreenToWorld(pointer.position));
  const DecorateResult result = GetPlaceResult(decoration);
  return result.CouldPlace ? std::optional(result.PlacePos) : std::nullopt;
}

}  // namespace Tov::Decorate
