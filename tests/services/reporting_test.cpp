/*
 * Drives the game through short scripts and checks what its analytics, payment, crash and
 * notification code sends to the local services. Calls() picks the lines of one call from a
 * service's journal, and Events() the fields of one tracked event. Holds() compares only the
 * members it lists, while ElementsAre also fixes the number and order of the lines. Some tests
 * call the payment, queue and routing classes directly instead of playing.
 */
#include "services/analytics/adapters/app_platform.h"
#include "services/analytics/analytics_utility.h"
#include "services/notifications/notification_sender.h"
#include "services/services_fixture.h"
#include "services/store/payment_manager.h"
#include "services/store/purchases.h"
#include "ui/ui_events.h"

namespace {

using namespace Fendl::Analytics;
using namespace Fendl::AppPlatform;
using namespace testing;
using Quillo::StageIAP::StageIAPUtility;

TEST_F(ServicesTest, AChildGetsOnlyTheServicesForAllAges) {
  // Thirteen is the last age under the limit and the next test takes fourteen, so the two pin the
  // boundary from both sides.
  GoHomeAged(13);
  SDKInitiate::Instance()->InitAllSDK();
  EXPECT_THAT(Calls("advertisements", "meta"), ElementsAre(Holds(R"({"value": "true"})")));
  EXPECT_THAT(Calls("analytics", "start"), SizeIs(1));
  EXPECT_THAT(Services::Journal("attribution").Read(), IsEmpty());
  EXPECT_THAT(Services::Journal("push").Read(), IsEmpty());
}

TEST_F(ServicesTest, FromFourteenAllServicesStart) {
  GoHomeAged(14);
  EXPECT_THAT(Calls("advertisements", "meta"), ElementsAre(Holds(R"({"value": "false"})")));
  EXPECT_THAT(Calls("push", "start"), SizeIs(1));
  EXPECT_THAT(Calls("analytics", "set"), Contains(Holds(R"({"properties": {"af_chanel": "organic"}})")));
  EXPECT_THAT(Calls("analytics", "set"), Contains(Holds(R"({"properties": {"advertise_id": "Default"}})")));
}

TEST_F(ServicesTest, ALevelIsReportedWithThePlayersState) {
  Play("home\nlevel 1\nwin");
  EXPECT_THAT(Events("LevelStart"),
              ElementsAre(Holds(R"({"channel": "Tov_gp", "level": 1, "coin": 500, "heart": 5,
                                                          "str0": "level-01", "int0": 0, "int1": 0})")));
  // The prize is what the balance gained over the 500 coins that LevelStart reported, and both
  // events below must name that same amount.
  const int won = Profile().Coin() - 500;
  EXPECT_THAT(Events("LevelSuccess"), ElementsAre(Holds(fmt::format(R"({{"int3": {}, "int4": 0}})", won))));
  EXPECT_THAT(Events("RewardGet"),
              ElementsAre(Holds(fmt::format(R"({{"str0": "res_levelcomplete", "int0": {}}})", won))));
}

TEST_F(ServicesTest, ABoxIsReportedWhenBoughtAndWhenDrawn) {
  Play(R"(home
          tap Boxes
          tap Buy
          wait 1
          tap 100 100
          wait 1
          until Hint1
          tap 640 360
          until Hint2
          drag 640 500 640 200
          until Hint3
          tap 100 100
          wait 3)");
  // The coin field is the balance after paying: 500 less the 200 spent leaves 300.
  EXPECT_THAT(Events("BuyRazidazeBall"), ElementsAre(Holds(R"({"int1": 1, "coin": 300, "usecoin": 200})")));
  // Stops the test when there is no such event, since the next line reads element 0.
  ASSERT_THAT(Events("OpenRazidazeBalls"), ElementsAre(Holds(R"({"int1": 1})")));
  EXPECT_GT(Events("OpenRazidazeBalls")[0].Get("int3").AsInteger(), 0);
}

TEST_F(ServicesTest, PurchasesAreCountedAndReported) {
  GoHomeAged(30);
  for (const char* product : {"PackPocket", "Coins3"}) {
    StageIAPUtility::Purchase(product, PayOrigin::buy_life);
    Play("tap PaymentSheet/Confirm\ntap UIRewardForm/Backdrop\nwait 1");
  }
  // The second price follows from the totals: 6.98 - 1.99 = 4.99. By then payamount is the running
  // total in cents, 698, and int1 is 1 for the first payment alone.
  EXPECT_THAT(
      Events("PayRecharge"),
      ElementsAre(
          Holds(R"({"str1": "pellwick.pack_pocket", "str2": "buy_life", "int1": 1, "double0": 1.99})"),
          Holds(R"({"int1": 0, "payamount": 698})")));
  EXPECT_THAT(Events("RewardGet"),
              ElementsAre(Holds(R"({"int0": 1000, "int3": 1})"), Holds(R"({"int0": 3600})")));
  EXPECT_THAT(Calls("analytics", "set").back().Get("properties"),
              Holds(R"({"avg_pay": 3.49, "total_pay": 6.98})"));
  // The last set_once call must still carry the first price, not the 4.99 of the second purchase.
  EXPECT_THAT(Calls("analytics", "set_once").back().Get("properties"), Holds(R"({"first_pay": 1.99})"));
  EXPECT_THAT(Calls("attribution", "track"), Contains(Holds(R"({"event": "AF_FirstPurchase"})")).Times(1));
}

TEST_F(ServicesTest, APurchaseHoldsTheScreenWhileItsRewardComesUp) {
  GoHomeAged(30);
  StageIAPUtility::Purchase("Coins3", PayOrigin::click_shop);
  std::vector<std::string> seen;
  const struct : Tracked {
  } ear;
  // Listening starts after Purchase has returned, so lock events raised inside that call are not
  // in the list. Each entry records the state at the moment of the event, which a check after the
  // script could not show.
  Listen<Quillo::UI::FullScreenLockEvent>(&ear, [&](const auto& event) {
    seen.push_back(fmt::format("{} reported {} reward {}", event.IsLock ? "lock" : "unlock",
                               Events("RewardGet").size(), Scene::Find("UIRewardForm") != nullptr));
  });
  Play("tap PaymentSheet/Confirm\nwait 1");
  // The last unlock must find the reward form up and its event sent; an earlier one would open the
  // screen to taps before the reward shows.
  EXPECT_THAT(seen, ElementsAre("unlock reported 0 reward false", "lock reported 0 reward false",
                                "unlock reported 1 reward true"));
}

TEST_F(ServicesTest, CoinsBoughtInALevelLeadBackToTheOfferOfMoreMoves) {
  Play("home\nlevel 3");
  // Ten coins do not pay for the moves, which brings up the warning and the way to the store. At
  // the end 490 remain, so the pack less the price of the moves comes to 480.
  Profile().SetCoin(10);
  Play(R"(lose
          tap UIMoreMovesForm/Buy
          tap UIWarningForm/OK
          tap Main/Coins1/Buy
          tap PaymentSheet/Confirm
          tap UIRewardForm/Backdrop
          tap UIStoreForm/Close
          tap UIMoreMovesForm/Buy
          wait 2
          expect moves 5
          expect coins 490)");
  EXPECT_FALSE(FindButton("BottomRight/Play"));
  EXPECT_THAT(Events("PayRecharge"), ElementsAre(Holds(R"({"str2": "plus_five", "str3": "3"})")));
}

TEST_F(ServicesTest, FaultyProductsLeaveNothingStuck) {
  // Set by hand, as if a purchase were under way: a product that the store does not know must
  // still clear it.
  StageIAPUtility::_isDealingIAPs = true;
  StageIAPUtility::PurchaseSuccessToAddItem("unknown", "1", {});
  EXPECT_FALSE(StageIAPUtility::_isDealingIAPs);
  // The id given twice is summed, 100 + 50 = 150; the third has no count and adds only an error.
  EXPECT_THAT(StageIAPUtility::GetRewardDic({30002, 30002, 10001}, {100, 50}),
              ElementsAre(Pair(ItemId::Coin, 150)));
  // Taking the errors also keeps the fixture's destructor from failing the test over them.
  EXPECT_THAT(TakeErrors(),
              IsSupersetOf({HasSubstr("store info not find"), HasSubstr("3 items but 2 counts")}));
}

TEST_F(ServicesTest, PaymentStatistics) {
  // Neither times nor prices are in order. Sorted, the prices are 99, 199, 499, 999, with the
  // middle at (199 + 499) / 2 = 349; the times 100, 160, 400, 700 have gaps of 60, 240 and 300, on
  // average 200.
  std::vector<MK_UserPaymentRecord> records{{400, "", 999}, {100, "", 99}, {160, "", 199}, {700, "", 499}};
  MK_UserPaymentManager payments;
  payments.InitPaymentData(records);
  EXPECT_EQ(payments.GetMiddlePriceOfConsumption(-1), 349);
  EXPECT_EQ(payments.GetShortestTimeOfConsumption(-1), 60);
  EXPECT_EQ(payments.GetAverageTimeOfConsumption(-1), 200);
  EXPECT_EQ(payments.GetAverageConsumption(1000), 0);
  EXPECT_EQ(payments.GetAverageTimeOfConsumption(1000), payments.TIME_VERY_LONG);
}

TEST_F(ServicesTest, QueuedCallsWaitKeepTheirOrderAndRunOnce) {
  bool ready = false;
  std::string ran;
  // The queued calls hold references to this test's locals, so they have to run before it ends.
  const auto queue = [&](std::function<void()> call) {
    MK_AnalyticsMono::DoAnalytics(
        "test", [&] { return ready; }, call);
  };
  queue([&] {
    ran += 'a';
    // Queued while the queue is being worked through: c must go behind b, which already waits.
    queue([&] { ran += 'c'; });
  });
  queue([&] {
    ran += 'b';
    // The exception must neither keep c from running nor make b run again, which would show as a
    // second letter.
    throw std::runtime_error("refused");
  });
  MK_AnalyticsMono::Instance();
  Step(2);
  EXPECT_EQ(ran, "");
  AllowError("refused");
  ready = true;
  Step(3);
  EXPECT_EQ(ran, "abc");
}

TEST_F(ServicesTest, ThePlatformAdapterSendsOnlyWhatIsRoutedToIt) {
  Play("home");
  MK_Configuration& routing = *MK_Configuration::Instance();
  const MK_Configuration::SourceStatus in_service{EAnalyticsSource::AppPlatform, EStatus::InService};
  routing.SourceStatusList.push_back(in_service);
  // Only RateUs is routed to the platform, so LevelFail, tracked below with the same fields, must
  // not reach it.
  routing.EventStatusList.push_back({EEvent::RateUs, {in_service}});
  routing.Refresh();
  routing.InitDict();
  MK_AnalyticsHelper::RegisterAnalytics(MK_GFBAnalyticsWrapper::Instance());

  const FieldMap fields{
      {EField::int0, true}, {EField::int1, DateTime(std::chrono::days(1))}, {EField::str0, ""}};
  MK_AnalyticsHelper::TrackEvent(EEvent::LevelFail, fields);
  MK_AnalyticsHelper::TrackEvent(EEvent::RateUs, fields);
  // For the platform, true becomes 1, one day after the epoch becomes 86400 seconds, and the empty
  // string stays.
  EXPECT_THAT(Calls("platform", "track"),
              ElementsAre(Holds(R"({"event": "RateUs", "fields": {"str0": "", "int0": 1, "int1": 86400}})")));
  // The whole text is compared because Holds would overlook an extra member: here the empty str0
  // must be left out.
  EXPECT_EQ(Events("RateUs").at(0).Dump(), R"({"int0":true,"int1":"1970-01-02 00:00:00"})");
}

TEST_F(ServicesTest, WhatTheFrameLoopCatchesBecomesACrashReport) {
  Play("home\nallow-error boom");
  Services::LocalHost::Later([] { throw std::runtime_error("boom"); });
  Step(2);
  // Text without a stack traceback is not reported; of the next, only what stands before the
  // traceback is, line break included.
  MK_CrashReportUtility::LogLuaException("no traceback");
  MK_CrashReportUtility::LogLuaException("bad\nstack traceback:\nhere");
  EXPECT_THAT(Calls("crashes", "exception"),
              ElementsAre(Holds(R"({"text": "boom"})"), Holds(R"({"text": "[LuaException!!!] bad\n"})")));
}

TEST_F(ServicesTest, PausingWithLivesMissingSchedulesOneNotificationAndResumingCancelsIt) {
  Play("home\npause\nresume");
  Profile().CostLife(2);
  // With the payment sheet open, a pause must schedule nothing although two lives are missing.
  StageIAPUtility::Purchase("Coins1", PayOrigin::none);
  Play("pause\nresume\ntap PaymentSheet/Cancel\nwait 0.1");
  EXPECT_THAT(Calls("notifications", "schedule"), IsEmpty());

  Play("pause");
  EXPECT_THAT(Calls("notifications", "schedule"),
              ElementsAre(Holds(fmt::format(R"({{"title": "Ready to play!", "number": 1, "in_seconds": {}}})",
                                            Profile().GetTotalRemainingSec()))));
  EXPECT_THAT(Calls("notifications", "cancel"), IsEmpty());
  Play("resume");
  EXPECT_THAT(Calls("notifications", "cancel"), SizeIs(1));
}

TEST_F(ServicesTest, ResendingSendsEachNotificationOnceMore) {
  AndroidNotificationSender sender;
  sender.SendNotification("title", "text", 3, "", "");
  sender.ReSendNotification();
  sender.ReSendNotification();
  // One send and two resends make 3. If a resend also added to what is resent, the second would
  // send two and the total would be 4.
  EXPECT_THAT(Calls("notifications", "schedule"),
              AllOf(SizeIs(3), Each(Holds(R"({"in_seconds": 5, "number": 1})"))));
  // Six seconds outlast the five of the schedule; all three share number 1, and a single delivery
  // must result.
  Wait(6);
  EXPECT_THAT(Calls("notifications", "deliver"), SizeIs(1));
}

}  // namespace
