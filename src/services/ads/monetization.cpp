/*
 * Decides whether a placement may show an advertisement, counts the shows, and passes requests on
 * to the advertisement service. `Slot` joins a placement with its unit and settles whose record
 * counts, so that the readiness test, the recording and the day's count work on the same numbers.
 * A request object starts listening first and then calls `MonetizationUtility`, which raises a
 * failure at once or goes on to `MSystem`, whose outcome comes back as an event. The first such
 * event ends the request. The player's profile holds the counts between runs and is saved after
 * each recorded show.
 */
#include "services/ads/monetization.h"

#include <algorithm>

#include "data/profile/user_info_manager.h"
#include "data/sheet_accessors.h"
#include "engine/assets/assets.h"
#include "engine/scene/registry.h"
#include "puzzle/core/level/level_manager.h"
#include "services/ads/ad_events.h"
#include "services/ads/mediation.h"
#include "services/ads/placement_config.h"
#include "services/analytics/analytics_utility.h"

namespace Quillo::Monetization {
namespace {

using AdMediationSDK::AdMediationInit;
using Fendl::Analytics::MK_AnalyticsUtility;
using Row = Config::AdvertisementConfigData;
using Torvik::Construct::MK_UserInfoManager;

constexpr std::string_view LogTag = "[MonetizationUtility]";

MK_UserInfoManager& Profile() { return *MK_UserInfoManager::Instance(); }

/// A placement with its unit, and the records in which their shows are kept.
struct Slot {
  static std::optional<Slot> Of(EPlacement id) {
    const PlacementConfig config = MonetizationUtility::config();
    AdUnit unit;
    const Placement* placement = config.GetPlacementById(id, unit);
    if (!placement) return std::nullopt;
    // `placement` points into the local `config`, so both parts are copied out before it goes.
    return Slot{*placement, unit};
  }

  bool UnitKeepsTime() const { return unit.CD >= 1; }
  bool UnitKeepsCount() const { return unit.DailyLimit >= 1; }
  auto& OwnRecord() const { return Profile().GetTimePointAndCount(placement.Id); }
  auto& UnitRecord() const { return Profile().GetTimePointAndCount(unit.Id); }
  // Given by reference, so that the recorder writes to the same record that the tests read.
  int64_t& LastShowTime() const {
    return UnitKeepsTime() ? UnitRecord().LastShowTime : OwnRecord().LastShowTime;
  }
  int& DailyShowCount() const {
    return UnitKeepsCount() ? UnitRecord().DailyShowCount : OwnRecord().DailyShowCount;
  }

  DateTime LastShow() const { return TimeUtility::DateTimeFromEpochWithSeconds(LastShowTime()); }
  /// Also on a clock set back before the last show's day: the day's shows are not given again.
  bool IsInSameDay() const {
    // After a show on 10 May at 23:50, 00:01 on 11 May is a new day, while a clock set back to 9
    // May still counts as the same one.
    return std::chrono::floor<std::chrono::days>(TimeUtility::UtcNow()) <=
           std::chrono::floor<std::chrono::days>(LastShow());
  }
  int ShowsToday() const { return IsInSameDay() ? DailyShowCount() : 0; }

  bool IsInLimited(const Row& row) const {
    // The limit over all time comes first, since a new day does not lift it. For the day, a unit's
    // limit replaces the row's: with 5 on the unit and 3 on the row, the sixth show is the first
    // refused. A row's limit of 0 means none.
    if (row.GlobalLimit >= 1 && OwnRecord().TotalShowCount >= row.GlobalLimit) return true;
    const int limit = UnitKeepsCount() ? unit.DailyLimit : row.DailyLimit;
    return IsInSameDay() && limit != 0 && DailyShowCount() >= limit;
  }

  /// A new day lifts the cool-down too.
  bool IsInCDOrLimited(const Row& row) const {
    const std::chrono::seconds cool_down(UnitKeepsTime() ? unit.CD : row.CDTime);
    // The bound is inclusive: with 30 seconds, a show exactly 30 seconds after the last is
    // refused. A show at 23:59:50 with a cool-down of 60 no longer blocks at 00:00:05, though only
    // 15 seconds have passed.
    return IsInLimited(row) || (IsInSameDay() && TimeUtility::UtcNow() - LastShow() <= cool_down);
  }

  bool IsLoaded() const {
    if (unit.Id == EAdUnit::RewardedVideo) return MonetizationUtility::IsRewardedVideoReady();
    if (unit.Id == EAdUnit::Interstitial) return MonetizationUtility::IsInterstitialReady();
    Log::Error("{} IsReadyForPlacement: Unsupported AdUnit {}", LogTag, EnumName(unit.Id));
    return false;
  }

  Placement placement;
  AdUnit unit;
};

template <class Entry, class Id>
const Entry* FindLast(const std::vector<Entry>& entries, Id id) {
  // Searching backwards lets the later of two entries with one id win. The pointer leads into
  // `entries`, and holds only while that vector lives unchanged.
  const auto found = std::ranges::find(entries.rbegin(), entries.rend(), id, &Entry::Id);
  return found == entries.rend() ? nullptr : &*found;
}

/// Keeps the request alive until the first of its outcomes, which ends its listening and then runs `handle`.
template <class Outcome, class Request, class Handler>
void OnFirstOutcome(Request* request, Handler handle) {
  // The request must be owned by a `shared_ptr`, as `Create` makes it, or `shared_from_this`
  // throws. Each listener holds an owner, so the caller may drop its own while the outcome is
  // pending.
  Listen<Outcome>(request, [pending = request->shared_from_this(), handle](const Outcome& outcome) {
    // Ending the listening may let go of the captured owners, so this local one keeps the request
    // alive until the handler has returned.
    const std::shared_ptr<Request> self = pending;
    StopListening(self.get());
    handle(outcome);
  });
}

}  // namespace

REGISTER_COMPONENT(MonetizationUtility);

const Placement* PlacementConfig::GetPlacementById(EPlacement id, AdUnit& unit) const {
  const Placement* placement = FindLast(Placements, id);
  const AdUnit* its_unit = placement ? FindLast(AdUnits, placement->AdUnitId) : nullptr;
  if (!its_unit) {
    Log::Error("[PlacementConfig] GetPlacementById({})! CHECK Config!!!", EnumName(id));
    return nullptr;
  }
  // `unit` is written only on success; with a null result it keeps what the caller put there.
  unit = *its_unit;
  return placement;
}

ThisRun<IMonetizationSystem*> MonetizationUtility::MSystem{AdMediationSDK::AdMediationWrapper::IMe()};

PlacementConfig MonetizationUtility::config() {
  PlacementConfig config;
  Assets::LoadRecord("Monetization/PlacementConfig", config);
  return config;
}

bool MonetizationUtility::IsReadyForPlacement(EPlacement placement) {
  const std::optional<Slot> slot = Slot::Of(placement);
  if (!slot || !slot->unit.Enabled || !slot->placement.Enabled) return false;
  const Row* row =
      Torvik::Construct::AdvertisementDateManager::Instance()->GetAdvertisementConfigData(placement);
  if (!row) {
    Log::Error("{} IsReadyForPlacement: no config {}", LogTag, EnumName(slot->unit.Id));
    return false;
  }
  if (row->UnlockLevel >= 1 && MK_GameLevelManager::CurrentLevel() < row->UnlockLevel) return false;
  // A player without advertisements needs none loaded and waits out no cool-down, but the limits
  // still hold.
  if (Profile().IsNoAD()) return !slot->IsInLimited(*row);
  return slot->IsLoaded() && !slot->IsInCDOrLimited(*row);
}

void MonetizationUtility::RecordForPlacement(EPlacement placement) {
  const std::optional<Slot> slot = Slot::Of(placement);
  if (!slot) return;
  // The count comes before the time: `ShowsToday` judges the day by the last show's time, and
  // moving that first would make yesterday's count pass for today's. After 4 shows yesterday this
  // stores 0 + 1 = 1; the other way round it would store 5.
  slot->DailyShowCount() = slot->ShowsToday() + 1;
  // A show on a clock set back must not move the last show into the past, or putting the clock
  // right would look like a new day.
  slot->LastShowTime() = std::max(slot->LastShowTime(), TimeUtility::Timestamp());
  if (!slot->UnitKeepsCount()) Profile().AddTotalCount(placement);
  Profile().SaveData();
}

int MonetizationUtility::GetADCount(EPlacement placement) {
  const std::optional<Slot> slot = Slot::Of(placement);
  return slot ? slot->ShowsToday() : 0;
}

void MonetizationUtility::TryShowRewardedVideo(EPlacement placement) {
  if (!IsRewardedVideoReady()) return Raise(GRewardedVideoFailedEvent());
  CurrentPlacement = placement;
  RecordForPlacement(placement);
  // Without advertisements the reward is given at once: the show is already counted, and nothing
  // is opened.
  if (Profile().IsNoAD()) return Raise(GRewardedVideoSuccessEvent());
  ShowRewardedVideo(placement);
}

void MonetizationUtility::TryShowInterstitial(EPlacement placement) {
  if (!IsInterstitialReady()) return Raise(GInterstitialFailedEvent());
  ShowInterstitial(placement);
}

void MonetizationUtility::ShowRewardedVideo(EPlacement placement) {
  if (!MSystem) return Raise(GRewardedVideoFailedEvent());
  CurrentPlacement = placement;
  // Nothing is recorded here, since `TryShowRewardedVideo` has already done so and the show would
  // count twice.
  MSystem->ShowRewardedVideo(EnumName(placement));
}

void MonetizationUtility::ShowInterstitial(EPlacement placement) {
  if (!MSystem) return Raise(GInterstitialFailedEvent());
  CurrentPlacement = placement;
  RecordForPlacement(placement);
  MSystem->ShowInterstitial(EnumName(placement));
}

bool MonetizationUtility::IsRewardedVideoReady() { return MSystem && MSystem->IsRewardedVideoReady(); }

bool MonetizationUtility::IsInterstitialReady() { return MSystem && MSystem->IsInterstitialReady(); }

void MonetizationUtility::OnCreate() {
  // The first component stays through scene changes; a later one removes its own object.
  if (inst) return Scene::Destroy(Object());
  inst = this;
  Scene::KeepAcrossScenes(Object());
}

void MonetizationRewarded::ClickAd() {
  const auto report = [this](const std::string& outcome) {
    MK_AnalyticsUtility::AdRewardsEntryShow(Placement, outcome, MK_GameLevelManager::CurrentLevel());
  };
  // The bare `this` holds in these handlers, because `OnFirstOutcome` keeps the request alive
  // until they return.
  OnFirstOutcome<GRewardedVideoSuccessEvent>(this, [this, report](const auto& success) {
    OnVideoSuccessEvent.Emit(success.Revenue, success.RevenuePrecision);
    report("Success");
  });
  OnFirstOutcome<GRewardedVideoFailedEvent>(this, [this, report](const auto& failure) {
    OnVideoFailedEvent.Emit();
    report(failure.Error);
  });
  OnFirstOutcome<GRewardedVideoCloseWithoutRewardedEvent>(this, [this, report](const auto&) {
    OnVideoClosedEvent.Emit();
    report("Close");
  });
  // The listeners must be in place by now: with nothing loaded, the failed event is raised inside
  // this call.
  MonetizationUtility::TryShowRewardedVideo(Placement);
  AdMediationInit::IsGoToWatchAd = true;
}

void MonetizationInterstitial::ClickAd() {
  const auto report = [this](const std::string& outcome) {
    MK_AnalyticsUtility::AdInterEntryShow(Placement, outcome, MK_GameLevelManager::CurrentLevel());
  };
  // An interstitial has no reward to wait for, so closing and failure are its two outcomes.
  OnFirstOutcome<GInterstitialCloseEvent>(this, [this, report](const auto&) {
    OnVideoClosedEvent.Emit();
    report("Close");
  });
  OnFirstOutcome<GInterstitialFailedEvent>(this, [this, report](const auto& failure) {
    OnVideoFailedEvent.Emit();
    report(failure.Error);
  });
  MonetizationUtility::TryShowInterstitial(Placement);
  AdMediationInit::IsGoToWatchAd = true;
}

}  // namespace Quillo::Monetization
