/*
 * Fills a bag cell with a live copy of a doll or item and carries that copy through a drag. Init
 * clears the cell, makes the copy and passes it to Hold, which sets the state both kinds share. A
 * drag takes the copy out of the cell and hides the bag; the release hands it to the decorate
 * manager and calls the bag back.
 */
#include "collection/view/bag/decorate_cell.h"

#include "collection/model/doll_date_manager.h"
#include "collection/view/bag/decoration_tip_form.h"
#include "collection/view/collection_assets.h"
#include "collection/view/events.h"
#include "collection/view/house/decorate_manager.h"
#include "collection/view/view_helpers.h"
#include "engine/scene/registry.h"
#include "ui/ui_manager.h"

namespace Quillo::UI {

using namespace Torvik::Construct;

REGISTER_COMPONENT(UIDecorateCell);

void UIDecorateCell::Init(const DollInfo& info, SceneObject* dragObjectRoot) {
  ClearCell();
  dollInfo = &info;
  ID = info.ID;
  doll = InstantiateAs<Tov::Doll::DollBase>(DollsUtil::LoadDoll(info.Name), Root);
  Hold(doll, dragObjectRoot, info.Archive->IsInBackpack);
  if (!doll) return;
  doll->InitUIDollWithDress(info.Archive->CurSkinLevel);
  couldDrag ? doll->SetUIActiveState() : doll->SetUIDisactiveState();
}

void UIDecorateCell::Init(const ItemInfo& info, SceneObject* dragObjectRoot) {
  ClearCell();
  // Set before Hold, which reads it to decide whether the count shows and whose like state to use.
  itemInfo = &info;
  ID = info.ID;
  item = InstantiateAs<Tov::Doll::ItemBase>(ItemsUtil::LoadItem(info.Config->Series, info.Name), Root);
  Hold(item, dragObjectRoot, true);
  Count->Value = "x" + std::to_string(info.Archive->AvailableCount);
  if (item) item->InitUIItem();
}

void UIDecorateCell::ClearCell() {
  if (DragTarget) {
    // The parent tells who owns the copy. Under Root or the drag root it still belongs to the
    // cell; under another parent it is left alone and only the references are dropped.
    const SceneObject* holder = DragTarget->Object()->Parent();
    if (holder == Root.Get() || holder == DragObjectRoot.Get()) DestroyObjectOf(DragTarget);
  }
  DragTarget = nullptr;
  doll = nullptr;
  item = nullptr;
  dollInfo = nullptr;
  itemInfo = nullptr;
}

void UIDecorateCell::Show() {
  if (DragTarget) DragTarget->Show();
}

void UIDecorateCell::Hide() {
  // A copy in mid-drag stays visible even if its cell scrolls out of view.
  if (DragTarget && !is_dragging_) DragTarget->Hide();
}

void UIDecorateCell::OnLikeBtn() {
  itemInfo ? DollDateManager::Instance()->SwitchItemLike(ID)
           : DollDateManager::Instance()->SwitchDollLike(ID);
  RefreshLikeBtn(true);
}

void UIDecorateCell::OnUndragButton() {
  if (couldDrag || !dollInfo || dollInfo->Archive->IsInBackpack) return;
  if (dynamic_cast<UIDecorationTipForm*>(UIManager::Instance()->CurPopForm())) return;
  auto* tip = OpenForm<UIDecorationTipForm>("UIDecorationTipForm");
  if (!tip) return;
  tip->Init(ID);
  tip->Show();
}

void UIDecorateCell::OnBeginDrag(const PointerEvent& event) {
  // The bag ends decorate mode as it starts to close: its cells then give nothing out and offer nothing back.
  if (!Tov::Decorate::DecorateManager::IsInDecorateMode) return;
  if (!couldDrag) return OnUndragButton();
  if (!DragTarget) return;
  is_dragging_ = true;
  // Keeps the grip point: a press at 120 on a cell at 100 stores 20, so a pointer at 300 puts the
  // copy at 280.
  dPos = InterfacePointAt(event.press_position) - Object()->Position();
  DragTarget->Object()->SetParent(DragObjectRoot);
  if (item) item->UIItem->SetOriginal();
  Raise(HideDerocateFormEvent());
  DragTarget->OutDecorateBoxShink(EnlargeTime);
}

void UIDecorateCell::OnDrag(const PointerEvent& event) {
  if (is_dragging_ && DragTarget) DragTarget->Object()->SetPosition(InterfacePointAt(event.position) - dPos);
}

void UIDecorateCell::OnEndDrag(const PointerEvent& event) {
  // A drag that was refused at its start ends here, so it places nothing and raises no event.
  if (!std::exchange(is_dragging_, false)) return;
  auto* placer = Tov::Decorate::DecorateManager::Instance();
  if (item) {
    placer->PutItem(*item, event);
  } else if (doll) {
    placer->PutDoll(*doll, event);
  }
  Raise(ShowDerocateFormEvent());
}

void UIDecorateCell::Hold(Tov::Doll::MovableDecoration* copy, SceneObject* dragObjectRoot, bool draggable) {
  DragTarget = copy;
  DragObjectRoot = dragObjectRoot;
  couldDrag = draggable;
  UndragButton->Object()->SetActive(!draggable);
  Count->Object()->SetActive(itemInfo);
  RefreshLikeBtn(false);
}

void UIDecorateCell::RefreshLikeBtn(bool isOnBtn) {
  const bool liked = itemInfo ? itemInfo->Archive->IsLiked : dollInfo && dollInfo->Archive->IsLiked;
  LikeNormal->SetActive(!liked);
  LikeCheck->SetActive(liked);
  // Only a press that turns the like on raises the event; filling the cell does not.
  if (liked && isOnBtn) Raise(IsOnLikeBtnEvent());
}

}  // namespace Quillo::UI
