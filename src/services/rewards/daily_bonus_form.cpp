/*
 * Pays the daily reward on the first tap and can pay it a second time before the form closes.
 * `Show` resets the tap count and fills the cells from the week's row. The first `Close` runs
 * `Collect`, which keeps the reward in `CurReward` and plays an animation that ends in
 * `ShowRewardFinishCheck`. A video or a membership then leads to `PlayDoubling`, whose animation
 * calls `RefreshDoubleCoinNum` to grant `CurReward` again, so that field has to stay untouched
 * between the two grants.
 */
#include "services/rewards/daily_bonus_form.h"

#include "data/profile/user_info_manager.h"
#include "data/sheet_accessors.h"
#include "engine/scene/registry.h"
#include "services/ads/monetization.h"
#include "services/analytics/analytics_utility.h"
#include "ui/common_functions.h"
#include "ui/ui_manager.h"

namespace Quillo::UI {
namespace {

using namespace Monetization;
using namespace Torvik::Construct;
using Fendl::Analytics::MK_AnalyticsUtility;
using Week = Config::DailyBonusConfigData;

// Pointers to the sheet's columns, so that a day number can pick one: day 1 is at index 0 and day
// 7 at index 6.
constexpr std::array kDays{&Week::DayOne,  &Week::DayTwo, &Week::DayThree, &Week::DayFour,
                           &Week::DayFive, &Week::DaySix, &Week::DaySeven};
constexpr int kLastDay = kDays.size();

MK_UserInfoManager& Profile() { return *MK_UserInfoManager::Instance(); }

bool CanDouble() { return MonetizationUtility::IsReadyForPlacement(EPlacement::DailyBonus); }

}  // namespace

REGISTER_COMPONENT(UIDailyBonusCell);
REGISTER_COMPONENT(UIDailyBonusBigCell);
REGISTER_COMPONENT(UIDailyBonusForm);

// With no rewards the cell keeps the picture and text it had.
void UIDailyBonusCell::InitReward(const ItemGroups& rewards) {
  if (!rewards.empty()) ShowReward(rewards[0], *RewardIconImage, *RewardCountText);
}

// Exactly one of the three groups is on. If today is day 3, the cell of day 1 gets -2, day 3 gets
// 0 and day 5 gets 2.
void UIDailyBonusCell::SetDaysAhead(int days) {
  RewardGroup->SetActive(days < 0);
  ActiveGroup->SetActive(days == 0);
  GiftGroup->SetActive(days > 0);
}

void UIDailyBonusCell::ShowReward(const ItemGroup& reward, Image& icon, Text& count) const {
  // An item that the table has no picture for leaves the icon as it is, and just the count
  // changes.
  if (const Sprite* picture = RewardIcon::Find(RewardIconList, reward.ID)) icon.Picture = picture;
  count.Value = fmt::format("×{}", reward.Count);
}

void UIDailyBonusBigCell::InitReward(const ItemGroups& rewards) {
  UIDailyBonusCell::InitReward(rewards);
  if (rewards.size() >= 2) ShowReward(rewards[1], *RewardIconImage2, *RewardCountText2);
}

ItemGroups UIDailyBonusForm::GetRewardByDay(int day) const {
  if (day < 1 || day > kLastDay) {
    Log::Error("[UIDailyBonusForm] day {} is not illegal!", day);
    return {};
  }
  if (!DailyBonusConfig) return {};
  const std::vector<int>& pairs = DailyBonusConfig->*kDays[day - 1];
  ItemGroups rewards;
  // The column is a flat list of ids and counts in turn: {7, 50, 8, 2} gives 50 of item 7 and 2 of
  // item 8. An id at the end without a count is dropped.
  for (size_t i = 0; i + 1 < pairs.size(); i += 2) rewards.emplace_back(pairs[i], pairs[i + 1]);
  return rewards;
}

void UIDailyBonusForm::Show() {
  UIFormBase::Show();
  TapCount = 0;
  DailyBonusConfig =
      ActivityDateManager::Instance()->GetDailyBonusConfigByIndex(Profile().DailyBonusConfigIndex());
  int day = 0;
  for (UIDailyBonusCell* cell : DailyBonusCellList) {
    // The cells have to be listed in day order, since their position alone ties them to a day.
    cell->InitReward(GetRewardByDay(++day));
    cell->SetDaysAhead(day - Profile().DailyBonusDay());
  }
  RewardView->SetActive(false);
  AdButton->Object()->SetActive(false);
  Raise(ChangeStatusBarEvent(StatusBarState::Out));
}

void UIDailyBonusForm::PreInAnim() {
  UIFormBase::PreInAnim();
  // No tap can collect while the form is still coming in. `PostInAnim` gives the mask back.
  ShowMask(false);
}

void UIDailyBonusForm::PostInAnim() {
  UIFormBase::PostInAnim();
  ShowMask(true);
}

void UIDailyBonusForm::Refocus() {
  UIFormBase::Refocus();
  Raise(ChangeStatusBarEvent(StatusBarState::Out));
}

void UIDailyBonusForm::Close() {
  ShowMask(false);
  if (TapCount == 0) {
    // Set before the grant: a refusal that arrives within the call puts it back to 0, and setting
    // it afterwards would overwrite that.
    TapCount = 1;
    Collect();
    return CheckVideoButton();
  }
  AdButton->Object()->SetActive(false);
  UIFormBase::Close();
  Raise(ChangeStatusBarEvent(StatusBarState::In));
}

void UIDailyBonusForm::Collect() {
  Raise(UIManager::LockEvent);
  // Read before the grant, because `CollectDailyBonus` moves the day on.
  CurReward = GetRewardByDay(Profile().DailyBonusDay());
  Grant([this] {
    Profile().CollectDailyBonus();
    MK_AnalyticsUtility::RewardGet(Fendl::Analytics::RewardSource::res_dailybonus, "", CurReward);
    InitItem(CurReward, false);
    // The day has moved on by now, so the one to animate lies before it: after day 3 this reads 4
    // and plays "select3", and after day 7 it reads 1 and plays "select7".
    const int next_day = Profile().DailyBonusDay();
    Anim->Play(fmt::format("select{}", next_day == 1 ? kLastDay : next_day - 1));
    Raise(UpdateCoinEvent());
    Raise(UIManager::UnlockEvent);
  });
}

// A refused grant also lets go of the screen, which nothing else would free.
void UIDailyBonusForm::Grant(const std::function<void()>& then) {
  Profile().AddItems(CurReward, then, [this] {
    TapCount = 0;
    ShowMask(true);
    Raise(UIManager::UnlockEvent);
  });
}

void UIDailyBonusForm::InitItem(const ItemGroups& items, bool grow) {
  RewardView->SetActive(true);
  const size_t used = UIRewardCell::Fill(RewardCellList, items, RewardIconList);
  if (!grow) return;
  // Only the filled cells run, from the count to twice it, such as 50 to 100.
  for (size_t i = 0; i < used; ++i) {
    CommonFunctions::PlayNumberGrowEffect(RewardCellList[i]->CountText.Get(), items[i].Count,
                                          2 * items[i].Count, NumGrowDuration);
  }
}

void UIDailyBonusForm::CheckVideoButton() {
  Raise(UIManager::UnlockEvent);
  AdButton->Object()->SetActive(CanDouble() && !Profile().IsNoAD());
}

void UIDailyBonusForm::ShowRewardFinishCheck() {
  Raise(UIManager::UnlockEvent);
  // Only a member with a ready placement goes straight on to the doubling. For the others the mask
  // comes back, so that the second tap can close the form.
  if (!CanDouble() || !Profile().IsNoAD()) return ShowMask(true);
  PlayDoubling();
  MK_AnalyticsUtility::AdRewardsEntryClick(EPlacement::DailyBonus, 0);
}

void UIDailyBonusForm::OnAdBtn() {
  MK_AnalyticsUtility::AdRewardsEntryClick(EPlacement::DailyBonus, 0);
  if (!CanDouble()) return WarnOfNoVideo();
  Raise(UIManager::LockEvent);
  const auto video = MonetizationRewarded::Create(EPlacement::DailyBonus);
  // The handlers go in before `ClickAd`, so that an outcome announced during that call is still
  // heard.
  video->OnVideoSuccessEvent.Add(this, [this](double, const std::string&) { PlayDoubling(); });
  video->OnVideoClosedEvent.Add(this, [this] { CheckVideoButton(); });
  video->OnVideoFailedEvent.Add(this, [this] { CheckVideoButton(); });
  video->ClickAd();
}

void UIDailyBonusForm::PlayDoubling() {
  // Closing now would cut off the event that pays.
  ShowMask(false);
  AdButton->Object()->SetActive(false);
  Anim->Play(DOUBLE_ANIM);
}

void UIDailyBonusForm::RefreshDoubleCoinNum() {
  // Grants the same amount again, not twice it, as `Collect` has already paid once: 50 and 50 make
  // the 100 that the count runs up to.
  Grant([this] {
    MK_AnalyticsUtility::RewardGet(Fendl::Analytics::RewardSource::res_dailybonus, "", CurReward);
    InitItem(CurReward, true);
    Raise(UIManager::UnlockEvent);
    Raise(UpdateCoinEvent());
  });
  ShowMask(true);
}

}  // namespace Quillo::UI
