/*
 * Shows one item's picture and ends in two stages: Close returns to the house and raises the
 * tutorial event, while the registered callback waits in PostOutAnim until the form has gone.
 */
#include "collection/view/box/get_item_form.h"

#include "collection/model/doll_date_manager.h"
#include "collection/view/collection_assets.h"
#include "collection/view/main_view.h"
#include "collection/view/view_helpers.h"
#include "engine/scene/registry.h"
#include "fx/audio.h"
#include "tutorial/tutorial_events.h"

namespace Quillo::UI {

REGISTER_COMPONENT(UIGetItemForm);

void UIGetItemForm::InitItem(int itemId) {
  constexpr float kLargestSide = 500;
  if (!Torvik::Construct::DollDateManager::Instance()->GetItemInfo(itemId))
    return Log::Error("Item Info not exist! {0}", itemId);
  ShowWithin(*ItemImage, DollsHouseUtil::LoadIcons(IconType::Items, itemId), kLargestSide);
}

void UIGetItemForm::PreInAnim() { MK_AudioManager::PostEvent(FWEvent::UI_CollectItem_Play); }

void UIGetItemForm::Close() {
  UIFormBase::Close();
  ReturnToHouse();
  Raise(GameTutorialGetItemEvent());
}

void UIGetItemForm::PostOutAnim() {
  const bool covered = isCover;
  UIFormBase::PostOutAnim();
  // The member is emptied before the call, so the callback runs once and may register another. A
  // covered form keeps it for later.
  if (!covered && CloseCallback) std::exchange(CloseCallback, nullptr)();
}

}  // namespace Quillo::UI
