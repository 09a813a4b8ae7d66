/*
 * Takes the ads from request to reward: videos the player asks for, the limits of each placement,
 * the interstitial on waking, the daily bonus and the answer to the consent question. Tests either
 * call the gateway directly or play a short script of taps and waits, then read the profile, the
 * scene and the reported events. The profile's show records hold the counts and the time of the
 * last show, so a test moves that time to bring on a cooldown's end or another day. Consent is
 * kept both in memory and in the preferences, and tests clear one to see the other at work.
 */
#include "data/sheet_accessors.h"
#include "data/sheets/config_manager.h"
#include "engine/render/draw_order.h"
#include "foundation/storage/game_assets.h"
#include "services/ads/consent.h"
#include "services/ads/monetization.h"
#include "services/services_fixture.h"
#include "ui/ui_events.h"
#include "ui/ui_manager.h"

namespace {

using namespace Quillo::Monetization;
using enum EPlacement;
using testing::ElementsAre;
using Gateway = MonetizationUtility;

// Notes how each requested video ends. The list grows over the whole test, so comparing it once
// shows the order of the outcomes and that no request reported twice.
class AdvertisementsTest : public ServicesTest, public Tracked {
 protected:
  AdvertisementsTest() { GoHomeAged(30); }

  void Request(EPlacement placement) {
    const auto video = MonetizationRewarded::Create(placement);
    // The listeners are added before ClickAd, because an outcome can come from inside that call:
    // without an ad system the failure is there as soon as Request returns.
    video->OnVideoSuccessEvent.Add(this,
                                   [this](double, const std::string&) { outcomes_.push_back("success"); });
    video->OnVideoClosedEvent.Add(this, [this] { outcomes_.push_back("closed"); });
    video->OnVideoFailedEvent.Add(this, [this] { outcomes_.push_back("failed"); });
    video->ClickAd();
    request_ = video;
  }

  std::vector<std::string> outcomes_;
  // Held weakly, so that the test does not keep the request alive itself and can see that it is
  // freed after its outcome.
  std::weak_ptr<MonetizationRewarded> request_;
};

TEST_F(AdvertisementsTest, EachRequestHasOneOutcomeAndIsThenFreed) {
  Request(AddStep);
  // Each request ends in its own way: the first video runs to its end, the second is skipped, the
  // third is a member's and shows no ad, and the fourth finds no ad system.
  Wait(6);
  EXPECT_TRUE(request_.expired());
  Request(AddStep);
  Play("tap HouseAd/Skip\nwait 1");
  Profile().PurchaseSeniorMember();
  Request(AddStep);
  EXPECT_FALSE(Scene::Find("HouseAd"));
  Gateway::MSystem = nullptr;
  Request(AddStep);

  EXPECT_THAT(outcomes_, ElementsAre("success", "closed", "success", "failed"));
  EXPECT_EQ(Gateway::GetADCount(AddStep), 3);
  EXPECT_THAT(Events("AdRewardsEntryShow"),
              ElementsAre(Holds(R"({"str0": "AddStep", "str1": "Success", "int1": 1000})"),
                          Holds(R"({"str1": "Close"})"), Holds(R"({"str1": "Success", "int1": 1100})"),
                          Holds(R"({"str1": "Default"})")));
}

TEST_F(AdvertisementsTest, APlacementUnlocksCoolsDownAndRunsOutForTheDay) {
  Play("reach 7");
  EXPECT_FALSE(Gateway::IsReadyForPlacement(PropsGameBegin));
  Play("reach 8");
  // A reference into the profile, so changing the time here changes what the gateway reads.
  auto& record = Profile().GetTimePointAndCount(PropsGameBegin);
  for (int show = 0; show < 5; ++show) {
    EXPECT_TRUE(Gateway::IsReadyForPlacement(PropsGameBegin)) << show;
    Gateway::RecordForPlacement(PropsGameBegin);
    // Moves the last show 58 s back, when the cooldown still holds. Three seconds later the
    // placement is ready again, so the cooldown ends between 58 and 61 s.
    record.LastShowTime -= 58;
    EXPECT_FALSE(Gateway::IsReadyForPlacement(PropsGameBegin)) << show;
    Wait(3);
  }
  // The wait at the end of the fifth round has outlasted the cooldown, so it is the day's count
  // that refuses here.
  EXPECT_FALSE(Gateway::IsReadyForPlacement(PropsGameBegin));
  // A clock set back a day or a year, as a last show that lies ahead, gives no more shows.
  for (const int64_t ahead :
       {int64_t{TimeUtility::SecondsPerDay}, int64_t{TimeUtility::SecondsPerDay} * 365}) {
    record.LastShowTime += ahead;
    EXPECT_FALSE(Gateway::IsReadyForPlacement(PropsGameBegin)) << ahead;
    // A last show in the future may not pass for another day either, or the count would start
    // again from nothing.
    EXPECT_EQ(Gateway::GetADCount(PropsGameBegin), 5) << ahead;
    record.LastShowTime -= ahead;
  }

  // With the last show a day back, the day's count starts afresh and the next show makes it 1,
  // while the total goes on to 6.
  record.LastShowTime -= TimeUtility::SecondsPerDay;
  EXPECT_TRUE(Gateway::IsReadyForPlacement(PropsGameBegin));
  Gateway::RecordForPlacement(PropsGameBegin);
  EXPECT_EQ(Gateway::GetADCount(PropsGameBegin), 1);
  EXPECT_EQ(record.TotalShowCount, 6);
}

TEST_F(AdvertisementsTest, AUnitsDailyLimitIsSharedByItsPlacements) {
  Assets::MountText("Monetization/PlacementConfig", R"({
    "AdUnits": [{"Id": "RewardedVideo", "DailyLimit": 2, "CD": 1}],
    "Placements": [{"Id": "AddStep", "AdUnitId": "RewardedVideo"}, {"Id": "LifeReward", "AdUnitId": "RewardedVideo"}]})");
  Gateway::RecordForPlacement(AddStep);
  // Longer than the unit's cooldown of 1 s, so a refusal after the second show can come only from
  // the shared limit of 2.
  Wait(2);
  EXPECT_TRUE(Gateway::IsReadyForPlacement(LifeReward));
  Gateway::RecordForPlacement(AddStep);
  Wait(2);
  EXPECT_FALSE(Gateway::IsReadyForPlacement(LifeReward));
  // The shows were made for AddStep, yet its own record stays at 0: under this table they are not
  // counted there.
  EXPECT_EQ(Profile().GetTimePointAndCount(AddStep).TotalShowCount, 0);
}

// The limit holds once the day's count is not below it, so one below 0 holds from the day's first show on.
TEST_F(AdvertisementsTest, ADailyLimitBelowZeroLetsOneShowThroughADay) {
  // The unit is given no limit and no cooldown here, so that the sheet mounted next is the only
  // one to set a limit.
  Assets::MountText("Monetization/PlacementConfig", R"({
    "AdUnits": [{"Id": "RewardedVideo"}], "Placements": [{"Id": "AddStep", "AdUnitId": "RewardedVideo"}]})");
  Assets::MountText(Config::AdvertisementConfigSheet::CONFIG_PATH,
                    "ID,UnlockLevel,DailyLimit,CDTime,GlobalLimit,ItemId,ItemCount\n"
                    "text,int,int,int,int,int list,int list\nAddStep,0,-1,0,0,,\n");
  // The new sheet has an effect only once what was loaded earlier is dropped and the ad data is
  // set up again, in that order.
  GameAssetManager::Instance()->Unload();
  MK_ConfManager::Instance()->RemoveCSVSheet("Config.AdvertisementConfig");
  Torvik::Construct::AdvertisementDateManager::Instance()->InitAdvertisementDate();

  auto& record = Profile().GetTimePointAndCount(AddStep);
  for (int day = 0; day < 2; ++day) {
    EXPECT_TRUE(Gateway::IsReadyForPlacement(AddStep)) << day;
    Gateway::RecordForPlacement(AddStep);
    // The sheet's cooldown is 0, and two seconds go by all the same, so the refusal that follows
    // is the limit's doing.
    Wait(2);
    EXPECT_FALSE(Gateway::IsReadyForPlacement(AddStep)) << day;
    record.LastShowTime -= TimeUtility::SecondsPerDay;
  }
  EXPECT_EQ(record.TotalShowCount, 2);
}

TEST_F(AdvertisementsTest, WakingShowsAnInterstitialButNotStraightAfterAVideo) {
  Profile().Info.Level = 20;
  Request(AddStep);
  // The first waking comes right after the video and shows nothing. The second shows the
  // interstitial, so the video holds back one waking and not all that follow.
  Play("wait 6\npause\nresume\nwait 1");
  EXPECT_FALSE(Scene::Find("HouseAd"));
  Play("pause\nresume\ntap HouseAd/Skip\nwait 2");
  EXPECT_THAT(Events("AdInterEntryShow"), ElementsAre(Holds(R"({"str0": "WakeUp", "str1": "Close"})")));
  EXPECT_TRUE(Gateway::IsInterstitialReady());
}

TEST_F(AdvertisementsTest, TheVideoAfterAWinDoublesItsCoins) {
  Play("level 3\nautoplay\nuntil UISuccessLevelForm\ntap UISuccessLevelForm/Ad\nuntil MainScene");
  const std::vector<Json> wins = Events("LevelSuccess");
  ASSERT_EQ(wins.size(), 1u);
  // The event reports the win before it is doubled: with 50 in int3 the player would end with 500
  // + 2 * 50 = 600.
  EXPECT_EQ(Profile().Coin(), 500 + 2 * wins[0].Get("int3").AsInteger());
}

TEST_F(AdvertisementsTest, TheVideoBeforeALevelPaysForOneBoost) {
  // Read before the offer is taken, so it is the boost that was on offer when the player tapped.
  const int boost = Profile().AdRewardBoost();
  Play("reach 8\ntap BottomRight/Play\ntap UIStartLevelForm/Offer/Ad\nuntil PuzzleScene\nready");
  EXPECT_THAT(Events("AdRewardedVideo"),
              ElementsAre(Holds(fmt::format(R"({{"str0": "PropsGameBegin", "int2": {}}})", boost))));
  // The event has one number for each boost, counted from Boost1: that one is in int1, the next in
  // int2.
  const std::string slot = fmt::format("int{}", boost - static_cast<int>(ItemId::Boost1) + 1);
  EXPECT_EQ(Events("LevelStart").at(0).Get(slot).AsInteger(), 1);
}

TEST_F(AdvertisementsTest, AMembersDailyBonusDoublesWithoutAVideo) {
  Profile().PurchaseSeniorMember();
  Play("form UIDailyBonusForm\ntap UIDailyBonusForm/Continue\nwait 3\nexpect coins 700");
  // The reward was doubled without a show being counted, so the member's daily videos are not used
  // up by it.
  EXPECT_EQ(Gateway::GetADCount(DailyBonus), 0);
}

// The prize takes the place of the week: the week has gone before the prize comes, so that its burst stands
// over no day of it, and the prize goes with the form. So for a member whose reward doubles at once as for a
// player offered the video, and the week is whole again the next time the form shows.
TEST_F(AdvertisementsTest, TheDailyBonusPrizeTakesThePlaceOfTheWeek) {
  // Counts the drawables under a part that can really be seen, by the alpha they end up with after
  // their parents' fades. A part that is not in the scene counts as 0, so the form may already be
  // gone.
  const auto seen_under = [](const char* path) {
    int seen = 0;
    const SceneObject* part = Scene::Find(path);
    for (const engine::Placed& placed : engine::InDrawOrder(engine::Gather::Drawables)) {
      seen += part && placed.component->Object()->IsUnder(part) && placed.tint.a > 0.01f;
    }
    return seen;
  };
  const auto days_seen = [&] { return seen_under("UIDailyBonusForm/Panel"); };
  const auto prize_seen = [&] { return seen_under("UIDailyBonusForm/Prize"); };
  // The player without membership comes first, as the purchase lasts for the rest of the test.
  for (const bool member : {false, true}) {
    if (member) Profile().PurchaseSeniorMember();
    // The first round has taken the day's bonus, so the second moves the clock on before it shows
    // the form again.
    Play(member ? "clock 90000\nwait 1" : "form UIDailyBonusForm");
    if (member) Quillo::UI::ShowForm("UIDailyBonusForm");
    Play("wait 1");
    EXPECT_GT(days_seen(), 7) << member;
    Play("tap UIDailyBonusForm/Continue");
    // Forty beats of 0.03 s follow the change for about 1.2 s. Looking only at its end would miss
    // a moment when week and prize overlap.
    for (int beat = 0; beat < 40; ++beat) {
      EXPECT_FALSE(days_seen() > 0 && prize_seen() > 0) << member << " at beat " << beat;
      Play("wait 0.03");
    }
    Play("wait 2");
    ASSERT_TRUE(Scene::Find("UIDailyBonusForm/Prize")->IsActiveInHierarchy());
    EXPECT_EQ(days_seen(), 0) << member;
    Play("tap UIDailyBonusForm/Continue");
    // The beats go on until the form has closed, since the week could otherwise flash up again
    // while the prize fades. The loop ends early once the prize can no longer be found.
    for (int beat = 0; beat < 12 && Scene::Find("UIDailyBonusForm/Prize"); ++beat) {
      EXPECT_EQ(days_seen(), 0) << member << " at beat " << beat;
      Play("wait 0.03");
    }
    Play("wait 1");
  }
  EXPECT_EQ(Gateway::GetADCount(DailyBonus), 0);
}

// A member's button offers the members' own video. Asking whether the everyday one is ready would
// answer a member who watched all of those today, before joining, that there is no connection.
TEST_F(AdvertisementsTest, AMembersFreeCoinsButtonOpensOnTheMembersVideo) {
  for (int show = 0; show < 5; ++show) Gateway::RecordForPlacement(FreeCoins);
  Profile().PurchaseSeniorMember();
  // The everyday video has to be used up here, or the button would open for the wrong reason and
  // the test would show nothing.
  ASSERT_FALSE(Gateway::IsReadyForPlacement(FreeCoins));
  Raise(Quillo::UI::CheckVideoButtonEvent());
  Play("tap BottomRight/FreeCoins\nuntil UIWatchADForm\nwait 1");
  EXPECT_FALSE(Scene::Find("UIWarningForm"));
}

TEST_F(AdvertisementsTest, TheDailyBonusHoldsTheScreenWhileItPays) {
  Play("form UIDailyBonusForm");
  const int day = Profile().DailyBonusDay();
  std::vector<std::string> seen;
  // Coins, day and reports are written down at the moment of the event, because by the time the
  // script returns the payment is over and the order could no longer be told.
  Listen<Quillo::UI::FullScreenLockEvent>(this, [&](const auto& event) {
    seen.push_back(fmt::format("{} coins {} day {} reported {}", event.IsLock ? "lock" : "unlock",
                               Profile().Coin(), Profile().DailyBonusDay(), Events("RewardGet").size()));
  });
  Play("tap UIDailyBonusForm/Continue");
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen[0], fmt::format("lock coins 500 day {} reported 0", day));
  EXPECT_GT(Profile().Coin(), 500);
  // The coins at the unlock equal those at the end, so nothing is paid after the screen is free
  // again. The day and the report have moved on by then as well.
  EXPECT_EQ(seen[1], fmt::format("unlock coins {} day {} reported 1", Profile().Coin(), day + 1));
}

TEST_F(AdvertisementsTest, EuropeIsTheUnionsCountriesOrItsCurrency) {
  using Policy = MonetizationPolicyControl;
  struct Case {
    const char* country;
    const char* currency;
    bool european;
    bool valid;
  };
  // Either sign is enough: DE counts with dollars, and MX counts with euros. NO and GB are valid
  // countries outside the Union, and lower case matches neither list.
  for (const auto& [country, currency, european, valid] : {
           Case{"US", "USD", false, true},
           Case{"DE", "USD", true, true},
           Case{"SE", "SEK", true, true},
           Case{"MX", "EUR", true, true},
           Case{"NO", "NOK", false, true},
           Case{"GB", "GBP", false, true},
           Case{"de", "eur", false, false},
           Case{"XX", "", false, false},
           Case{"", "", false, false},
       }) {
    engine::DeviceFacts& facts = Host().Device().EditFacts();
    facts.country = country;
    facts.currency = currency;
    EXPECT_EQ(Policy::IsInEEA(), european) << country << ' ' << currency;
    EXPECT_EQ(Policy::IsValidCountryCode(), valid) << country;
  }
}

TEST_F(AdvertisementsTest, OnlyAStoredTrueIsConsent) {
  using Policy = MonetizationPolicyControl;
  auto& store = *engine::Ports::preferences;
  Policy::PolicyType = Policy::EPolicyType::None;
  // Only the exact spelling "True" agrees. Any other stored text still counts as an answer, a
  // refusal, so the question is not put again.
  for (const auto& [stored, consent] : std::initializer_list<std::pair<const char*, bool>>{
           {"True", true}, {"False", false}, {"false", false}, {"true", false}, {"1", false}}) {
    store.SetString(Policy::CCPA_Consent_Key, stored);
    // Clears the remembered answer, so that the one found below has to come from the preferences.
    Policy::SetConsent(std::nullopt);
    EXPECT_FALSE(Policy::TryCheckCCPA());
    EXPECT_EQ(Policy::Consent(), consent) << stored;
  }

  // Without a stored answer the regime is the one to ask for, and an answer is then kept under its key.
  store.DeleteKey(Policy::CCPA_Consent_Key);
  Policy::PolicyType = Policy::EPolicyType::None;
  Policy::SetConsent(std::nullopt);
  Policy::TryCheckCCPA();
  EXPECT_EQ(Policy::PolicyType, Policy::EPolicyType::CCPA);
  EXPECT_EQ(Policy::Consent(), std::nullopt);
  Policy::SetConsent(true);
  // The answer is written in the same spelling that the cases above accept.
  EXPECT_EQ(store.GetString(Policy::CCPA_Consent_Key), "True");

  // With no regime chosen an answer is only remembered.
  Policy::PolicyType = Policy::EPolicyType::None;
  store.DeleteKey(Policy::CCPA_Consent_Key);
  store.DeleteKey(Policy::GDPR_Consent_Key);
  Policy::SetConsent(false);
  EXPECT_EQ(store.GetString(Policy::CCPA_Consent_Key), "");
  EXPECT_EQ(store.GetString(Policy::GDPR_Consent_Key), "");
  EXPECT_EQ(Policy::Consent(), false);
}

TEST_F(AdvertisementsTest, ClosingTheConsentBoardAgreesOnlyWithEveryOptionTicked) {
  using Policy = MonetizationPolicyControl;
  Policy::TryCheckGDPR();
  // Consent stands at false before the board is shown, so a true further down can come only from
  // the board.
  EXPECT_EQ(Policy::Consent(), false);
  Policy::PolicyType = Policy::EPolicyType::GDPR;
  for (const bool both : {false, true}) {
    Services::LocalHost::ShowDialog("ConsentBoard");
    Play(both ? "wait 0.1\ntap Option1/Box\ntap Option2/Box" : "wait 0.1\ntap Option1/Box");
    Play("tap ConsentBoard/Close\nwait 0.1");
    // Closing the board has stored an answer. The remembered one is cleared so that the check
    // reads back what was stored.
    Policy::SetConsent(std::nullopt);
    Policy::TryCheckGDPR();
    EXPECT_EQ(Policy::Consent(), both);
  }
}

}  // namespace
