/*
 * Lets the player add up rewards from videos and pays the sum when the form closes. `OnAdBtn`
 * moves the phase from offering to watching, `OnVideoSuccess` adds to `item` and soon allows
 * another video, and `Close` sets the closing phase and grants `item`. `PostOutAnim` then hands
 * the sum to the reward form for display. The phase is what keeps a sum from being granted twice.
 */
#include "services/rewards/watch_ad_form.h"

#include "data/profile/user_info_manager.h"
#include "data/sheet_accessors.h"
#include "engine/anim/tween.h"
#include "engine/scene/registry.h"
#include "services/ads/monetization.h"
#include "services/analytics/analytics_utility.h"
#include "services/rewards/item_lists.h"
#include "services/rewards/reward_form.h"
#include "ui/common_functions.h"
#include "ui/ui_events.h"

namespace Quillo::UI {
namespace {

using namespace Monetization;
using namespace Torvik::Construct;
using Fendl::Analytics::MK_AnalyticsUtility;

MK_UserInfoManager& Profile() { return *MK_UserInfoManager::Instance(); }

void Grant(const ItemGroups& items) {
  Profile().AddItems(
      items, [&] { MK_AnalyticsUtility::RewardGet(Fendl::Analytics::RewardSource::res_ad, "", items); });
}

}  // namespace

REGISTER_COMPONENT(UIWatchADForm);

EPlacement UIWatchADForm::Placement() {
  return Profile().IsNoAD() ? EPlacement::AllFreeCoins : EPlacement::FreeCoins;
}

void UIWatchADForm::Show() {
  item.reset();
  // After an earlier showing the phase is still `Closing`, in which `OnAdBtn` does nothing and
  // `Close` grants nothing.
  phase_ = Phase::Offering;
  UIFormBase::Show();
  CurAdvertisementConfigData = AdvertisementDateManager::Instance()->GetAdvertisementConfigData(Placement());
  ShowState1();
}

void UIWatchADForm::ShowState1() {
  CloseButton->Object()->SetActive(true);
  MaskButton->Interactable = true;
  State1->SetActive(true);
  State2->SetActive(false);
  shown_count_ = 0;
  CountText->SetText("0");
  const bool is_member = Profile().IsNoAD();
  ShowVideoButtonText->SetText(is_member ? "WATCH_AD_GET_BTN" : "WATCH_AD_WATCH_BTN");
  OfferText->SetText(is_member ? "WATCH_AD_MEMBER_OFFER" : "WATCH_AD_OFFER");
}

void UIWatchADForm::ShowState2() {
  CloseButton->Object()->SetActive(false);
  MaskButton->Interactable = false;
  State1->SetActive(false);
  State2->SetActive(true);
  const int count = item ? item->Count : 0;
  // The count runs on from the sum last shown: with rewards of 10 and then 20 it goes from 0 to
  // 10, then from 10 to 30.
  CommonFunctions::PlayNumberGrowEffect(CountText.Get(), std::exchange(shown_count_, count), count,
                                        NumGrowDuration);
  const bool has_more = MonetizationUtility::IsReadyForPlacement(Placement());
  MultiButton->SetActive(has_more);
  SingleButton->SetActive(!has_more);
}

void UIWatchADForm::OnAdBtn() {
  // Drops presses during a video, in the short wait after its reward, and once the form is
  // closing.
  if (phase_ != Phase::Offering) return;
  MK_AnalyticsUtility::AdRewardsEntryClick(Placement(), 0);
  if (!MonetizationUtility::IsReadyForPlacement(Placement())) return WarnOfNoVideo();

  phase_ = Phase::Watching;
  ShowVideoButton->Interactable = false;
  const auto video = MonetizationRewarded::Create(Placement());
  video->OnVideoSuccessEvent.Add(this, std::bind_front(&UIWatchADForm::OnVideoSuccess, this));
  video->OnVideoClosedEvent.Add(this, [this] { OnVideoClosed(); });
  video->OnVideoFailedEvent.Add(this, [this] { OnVideoFailed(); });
  video->ClickAd();
}

void UIWatchADForm::OnVideoSuccess(double /*revenue*/, const std::string& /*precision*/) {
  const std::optional<ItemGroup> reward = RewardOnLadder();
  if (!reward) {
    Log::Error("[AddItemAndAdCount] AddItemAndAdCount: no config {}", EnumName(EPlacement::FreeCoins));
    return Close();
  }
  // `Close` has already paid the sum and won't pay again, so a reward that arrives this late is
  // granted by itself.
  if (phase_ == Phase::Closing) return Grant({*reward});
  // The video's close is still to be announced, and would be taken for the end of the next one.
  constexpr float kCloseSeconds = 0.25f;
  Tweens::Delay(this, kCloseSeconds, [this] {
    // The form may have closed during the wait. Going back to `Offering` then would let another
    // `Close` grant the same sum again.
    if (phase_ == Phase::Watching) phase_ = Phase::Offering;
  });
  // The sum keeps the id of the first reward and later ones add only their count, so the rungs
  // have to be of the same item.
  if (!item) item.emplace(reward->ID, 0);
  item->Count += reward->Count;
  ShowState2();
}

std::optional<ItemGroup> UIWatchADForm::RewardOnLadder() const {
  if (!CurAdvertisementConfigData) return std::nullopt;
  const ItemGroups ladder =
      PairItems(CurAdvertisementConfigData->ItemId, CurAdvertisementConfigData->ItemCount);
  // Both picks below need at least one rung: `front` has nothing to give on an empty list, and
  // `std::clamp` must not get an upper bound below its lower one.
  if (ladder.empty()) return std::nullopt;
  if (Profile().IsNoAD()) return ladder.front();
  const int watched_today = Profile().GetTimePointAndCount(EPlacement::FreeCoins).DailyShowCount;
  // With three rungs, a count of 0 or 1 gives the first, 2 the second, and 3 or more the last.
  return ladder[std::clamp(watched_today, 1, static_cast<int>(ladder.size())) - 1];
}

void UIWatchADForm::Close() {
  // Only the first call finds another phase and pays. Later calls, such as a video's close after
  // the player's own, skip the grant.
  if (std::exchange(phase_, Phase::Closing) != Phase::Closing && item) Grant({*item});
  UIFormBase::Close();
  Raise(CheckVideoButtonEvent());
}

void UIWatchADForm::PostOutAnim() {
  const bool is_covered = isCover;
  UIFormBase::PostOutAnim();
  // A covered form shows no reward and keeps `item`. Otherwise `item` is emptied as it is handed
  // over, so it is presented once.
  if (!is_covered && item) UIRewardForm::Present({*std::exchange(item, std::nullopt)});
}

void UIWatchADForm::EnableAllButtons() {
  UIFormBase::EnableAllButtons();
  // Once something is earned the mask stays off, as `ShowState2` left it, whatever the base call
  // did to it.
  MaskButton->Interactable = !item;
}

}  // namespace Quillo::UI
