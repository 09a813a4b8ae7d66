/*
 * Lets the player dress a doll item by item and then hands it on for presentation. InitDoll loads
 * the doll in its underwear, makes a cell for each item it waits for and starts DressManager with
 * both. The doll reports back through events: DressUpEvent replays the effect, and
 * DressFinishEvent starts a short pause before Close. PostOutAnim then opens UICompleteDollForm
 * with the same doll. PresentDoll chooses between the two forms and goes straight to the second
 * for a doll due for exchange.
 */
#include "collection/view/dolls/dress_doll_form.h"

#include "collection/model/doll_date_manager.h"
#include "collection/view/collection_assets.h"
#include "collection/view/dolls/complete_doll_form.h"
#include "collection/view/events.h"
#include "collection/view/view_helpers.h"
#include "engine/scene/registry.h"
#include "fx/audio.h"
#include "tutorial/blackboard.h"
#include "ui/ui_manager.h"

namespace Quillo::UI {

using Torvik::Construct::DollDateManager;

REGISTER_COMPONENT(UIDressDollForm);

void UIDressDollForm::InitDoll(int dollId, int skinId) {
  const auto* info = DollDateManager::Instance()->GetDollInfo(dollId);
  if (!info) Log::Error("Doll Info not exist! {0}", dollId);
  doll = info ? InstantiateAs<Tov::Doll::DollBase>(DollsUtil::LoadDoll(info->Name), DollRoot) : nullptr;
  // Must precede InitDressCell, which reads the WaitDress list filled here.
  if (doll) doll->InitUIDollWithUndewear(skinId);
  InitDressCell();
  Tov::Dress::DressManager::Instance()->StartDress(doll, ActiveDressCells);
}

void UIDressDollForm::CheckRateUs(RateUsSource source) {
  IsCheckRateUs = true;
  Source = source;
}

void UIDressDollForm::OnSkipButton() {
  // Clearing the flag as it is read lets one skip through for each Show.
  if (!std::exchange(CouldSkip, false)) return;
  Raise(Tov::Doll::DressImmediatelyiFinishEvent());
  // With no doll to answer the event, the finish has to be started from here.
  if (!doll) OnDressFinish();
}

void UIDressDollForm::Open(const UIUserData&) {
  Fx->SetActive(false);
  DestroyObjectOf(std::exchange(doll, nullptr));
}

void UIDressDollForm::Show() {
  UIFormBase::Show();
  CouldSkip = true;
  // With nothing to put on, skipping is the only way on.
  SkipButtonObject->SetActive(ActiveDressCells.empty() ||
                              !TutorialBlackBoard::HasFlag("DISABLE_DRESS_DOLL_SKIP"));
}

void UIDressDollForm::PostOutAnim() {
  const bool covered = isCover;
  UIFormBase::PostOutAnim();
  if (covered) return;
  auto* complete = OpenForm<UICompleteDollForm>("UICompleteDollForm");
  if (!complete) return;
  if (std::exchange(IsCheckRateUs, false)) complete->CheckRateUsWhenClose(Source);
  // The doll changes hands: with the pointer cleared, the next Open cannot destroy what the other
  // form now shows.
  complete->InitDoll(std::exchange(doll, nullptr));
  complete->Show();
}

void UIDressDollForm::OnEnable() {
  Listen<DressUpEvent>(this, [this] { OnDressUp(); });
  Listen<DressFinishEvent>(this, [this] { OnDressFinish(); });
}

void UIDressDollForm::OnDisable() { StopListening(this); }

void UIDressDollForm::InitDressCell() {
  constexpr size_t kCellsInView = 7;
  const std::vector<std::string> items = doll ? doll->UIDoll->WaitDress : std::vector<std::string>();
  ActiveDressCells.clear();
  FillCells(DressCells, DressCellTemplate.Get(), CellRoot, items.size(), [&](UIDressCell& cell, int index) {
    cell.Init(items[index], DollsUtil::LoadDollSprite(doll->Name, items[index]), TempRoot);
    ActiveDressCells.push_back({&cell});
  });
  // Up to 7 items need no scrolling; from 8 on it is enabled.
  Scroll->SetEnabled(items.size() > kCellsInView);
}

void UIDressDollForm::OnDressUp() {
  // Off and on again restarts the effect when it is still active from the item before.
  Fx->SetActive(false);
  Fx->SetActive(true);
  MK_AudioManager::PostEvent(FWEvent::UI_WearDoll_Play);
}

void UIDressDollForm::OnDressFinish() {
  constexpr float kAdmireTime = 1;
  CouldSkip = false;
  // A second finish report during the pause does not start a second Close.
  if (!closing_.IsActive()) closing_ = Tweens::Delay(this, kAdmireTime, [this] { Close(); });
}

void PresentDoll(int dollId, int skinId, std::optional<RateUsSource> rateUs) {
  if (DollDateManager::Instance()->IsDollNeedExchange(dollId, skinId)) {
    auto* form = OpenForm<UICompleteDollForm>("UICompleteDollForm");
    if (!form) return;
    form->InitDoll(dollId, skinId);
    form->Show();
    if (rateUs) form->CheckRateUsWhenClose(*rateUs);
  } else if (auto* form = OpenForm<UIDressDollForm>("UIDressDollForm")) {
    // Open destroys the doll that the form holds, so InitDoll has to follow it; Show comes last,
    // because it looks at the cells InitDoll made.
    form->InitDoll(dollId, skinId);
    form->Show();
    if (rateUs) form->CheckRateUs(*rateUs);
  }
}

}  // namespace Quillo::UI
