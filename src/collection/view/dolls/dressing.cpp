/*
 * Turns a drag on a cell into a question to the doll. The cell hides its picture and moves a copy
 * instead; on release DressManager asks the current doll, or without one reports failure itself.
 * Answers come back through DressItemManager: DressUp empties the cells of that name, and
 * DressUpFail gives the others their picture back.
 */
#include "collection/view/dolls/dressing.h"

#include "collection/view/view_helpers.h"
#include "engine/scene/registry.h"

namespace Quillo::UI {

REGISTER_COMPONENT(UIDressCell);

void UIDressCell::Init(const std::string& dressName, const Sprite* picture, SceneObject* dragObjectRoot) {
  DressName = dressName;
  DragObjectRoot = dragObjectRoot;
  couldDrag = true;
  Object()->SetName(dressName);
  DressImage->Picture = picture;
  DressImage->Object()->SetActive(true);
}

void UIDressCell::DressSuccess() {
  couldDrag = false;
  DressImage->Object()->SetActive(false);
}

void UIDressCell::DressFail() {
  if (couldDrag) DressImage->Object()->SetActive(true);
}

void UIDressCell::OnBeginDrag(const PointerEvent& event) {
  if (!couldDrag) return;
  // Keeps the distance between pointer and cell: pressed at x 10 on a cell at x 8, dPos is 2, so a
  // pointer at 15 puts the copy at 13.
  dPos = InterfacePointAt(event.press_position) - Object()->Position();
  DragImage = Instantiate(DressImage, DragObjectRoot);
  DragImage->Object()->SetName(DressName);
  DressImage->Object()->SetActive(false);
  OnDrag(event);
}

void UIDressCell::OnDrag(const PointerEvent& event) {
  if (DragImage) DragImage->Object()->SetPosition(InterfacePointAt(event.position) - dPos);
}

void UIDressCell::OnEndDrag(const PointerEvent&) {
  if (!DragImage) return;
  // DragImage is cleared first, so a repeated end does nothing and a new drag within waitTime gets
  // its own copy.
  SceneObject* copy = std::exchange(DragImage, nullptr)->Object();
  // A cell that was dressed during the drag has couldDrag off and asks nothing more.
  if (couldDrag) Tov::Dress::DressManager::Instance()->DressItemEndDrag();
  copy->SetActive(false);
  Tweens::Delay(copy, waitTime, [copy] { engine::Scene::Destroy(copy); });
}

}  // namespace Quillo::UI

namespace Tov::Dress {

void DressItemManager::DressUp(const std::string& dressName) const {
  for (const auto& [cell] : _dressItems) {
    if (cell && cell->DressName == dressName) cell->DressSuccess();
  }
}

void DressItemManager::DressUpFail() const {
  for (const auto& [cell] : _dressItems) {
    if (cell) cell->DressFail();
  }
}

void DressManager::StartDress(Doll::DollBase* doll, std::vector<DressItemBase> dressItems) {
  _doll = doll;
  _dressItemManager.Init(std::move(dressItems));
}

void DressManager::DressItemEndDrag() const { _doll ? _doll->DressItemDragEnd() : DollDressuUpFail(); }

}  // namespace Tov::Dress
