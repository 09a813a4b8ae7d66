// The profile's life cycle, its account fields, and the way through to the lives.

#include "data/profile/user_info_manager.h"

#include "collection/model/cats/user_cat_info_manager.h"
#include "collection/model/doll_date_manager.h"
#include "data/key_value_manager.h"
#include "data/lookup.h"
#include "data/profile/pack_history.h"
#include "data/sheets/config_manager.h"
#include "engine/base/strings.h"
#include "foundation/storage/player_prefs.h"
#include "foundation/utility/system_utility.h"
#include "puzzle/core/level/level_manager.h"
#include "services/analytics/analytics_utility.h"
#include "services/store/payment_manager.h"
#include "ui/ui_events.h"

namespace Torvik::Construct {
namespace {

using DravoUtils::DravoPlayerPref;
using Fendl::Analytics::MK_AnalyticsUtility;

constexpr char kAcceptedTermsKey[] = "UserInfo__IsAcceptTerms";

/// A stored number that no play can reach is damage: it is logged, and taken from the last good copy where
/// the copy's is in range, else as the nearest one that play can reach. False when it was in range.
bool KeepInRange(int& value, int lowest, int highest, std::string_view place, std::optional<int> good) {
  if (value >= lowest && value <= highest) return false;
  DravoPlayerPref::MetDamage();
  if (good && *good >= lowest && *good <= highest) {
    Log::Error("prefs.db: {} holds {}, which is out of range, and is taken from the last good copy as {}",
               place, value, *good);
    value = *good;
  } else {
    const int kept = std::clamp(value, lowest, highest);
    Log::Error("prefs.db: {} holds {}, which is out of range, and is taken as {}", place, value, kept);
    value = kept;
  }
  return true;
}

}  // namespace

MK_UserInfoManager::MK_UserInfoManager() = default;
MK_UserInfoManager::~MK_UserInfoManager() = default;

void MK_UserInfoManager::Init() {
  Info.InitFromUserData();
  // After the read, which forgets a list that is damaged in the last good copy too.
  items_were_stored_ = DravoPlayerPref::HasObjectList<UserItemData>(Info.Tag(), "MK_UserInfo__ItemDataList");
  KeepEveryPlayersItems();
  Setting.InitFromUserData();
  for (std::vector<int>* counters : {&Info.ItemCostList, &Info.ItemBuyList}) {
    counters->resize(std::max(counters->size(), MK_UserInfo::kCounterSlots));
  }
  KeepStoredNumbersInRange();
  lives_.InitConfig();
  TimeUtility::DebugOffsetPort = [] { return Instance()->GetDebugOffsetTime(); };
}

void MK_UserInfoManager::KeepStoredNumbersInRange() {
  // One past the last level means that all are won.
  const int levels = MK_GameLevelManager::LevelCount();
  if (KeepInRange(Info.Level, 1, levels > 0 ? levels + 1 : std::numeric_limits<int>::max(),
                  "MK_UserInfo__Level", DravoPlayerPref::GetLastGoodInt(Info.Tag(), "MK_UserInfo__Level")))
    Info.SaveLevel();
  std::optional<std::list<UserItemData>> good_items;
  NameUnknownItems();
  bool items_kept = false;
  for (UserItemData& item : Info.ItemDataList) {
    if (item.quantity >= 0) continue;
    if (!good_items) {
      good_items = DravoPlayerPref::GetLastGoodObjectList<UserItemData, std::list>(
          Info.Tag(), "MK_UserInfo__ItemDataList");
    }
    std::optional<int> good;
    for (const UserItemData& kept : good_items.value_or(std::list<UserItemData>())) {
      if (kept.itemId == item.itemId) good = kept.quantity;
    }
    items_kept |= KeepInRange(item.quantity, 0, std::numeric_limits<int>::max(),
                              fmt::format("MK_UserInfo__ItemDataList (item {})", item.itemId), good);
  }
  if (items_kept) Info.SaveItemDataList();
}

void MK_UserInfoManager::NameUnknownItems() const {
  // An item that no sheet knows is kept as it is, as the collection keeps its own: a sheet that a content
  // update broke would otherwise take every player's coins and lives for good.
  const auto* items = MK_ConfManager::Instance()->LoadItemBaseInfoSheet();
  std::vector<std::string> unknown;
  for (const UserItemData& item : Info.ItemDataList) {
    if (!items->GetItemBaseInfoData(item.itemId)) unknown.push_back(std::to_string(item.itemId));
  }
  if (unknown.empty()) return;
  Log::Warning(
      "prefs.db: MK_UserInfo__ItemDataList holds {} {} that the game does not know (ids {}), kept as "
      "stored",
      unknown.size(), unknown.size() == 1 ? "item" : "items", FewNames(unknown));
}

void MK_UserInfoManager::PostInit() {
  KeepPlayerWhoShowsProgress();
  if (Info.IsNewUser) {
    lives_.InitAsNewUser();
    InitAsNewUser();
    Info.UserName = "Name";
    SaveData();
    MK_AnalyticsUtility::AF_FirstLogin();
  }
  if (!Info.IsNewUser && !items_were_stored_) {
    // Lost with nothing to take them back from (as the line about the loss said): a player who has played
    // on starts again from a new player's coins and lives, not from none.
    Log::Warning("The save has no items, and its player starts with a new player's coins and lives");
    lives_.InitAsNewUser();
    SetUserItemData(ItemId::Coin, KeyValueManager::Instance()->GetInt("InitialGold"));
    Info.SaveItemDataList();
  }
  if (items_lack_essentials_) GiveNewPlayersEssentials();
  lives_.InitFromUserData();
  lives_.UpdateLife();
  MK_UserPaymentManager::Instance()->InitPaymentData(Info.PaymentRecordList);
  UpdateLoginData();
}

void MK_UserInfoManager::KeepEveryPlayersItems() {
  const auto lacks = [](const std::list<UserItemData>& items) {
    return std::ranges::any_of(std::array{ItemId::Coin, ItemId::Life}, [&](ItemId id) {
      return std::ranges::find(items, static_cast<int>(id), &UserItemData::itemId) == items.end();
    });
  };
  if (Info.IsNewUser || !items_were_stored_ || !lacks(Info.ItemDataList)) return;
  // Every player has coins and lives from the first start on: a list without them lost them.
  DravoPlayerPref::MetDamage();
  const auto good = DravoPlayerPref::GetLastGoodObjectList<UserItemData, std::list>(
      Info.Tag(), "MK_UserInfo__ItemDataList");
  if (!good || lacks(*good)) {
    items_lack_essentials_ = true;
    return;
  }
  Log::Error(
      "prefs.db: MK_UserInfo__ItemDataList lacks the coins or the lives that every player has, and is "
      "taken from the last good copy");
  Info.ItemDataList = *good;
  Info.SaveItemDataList();
}

void MK_UserInfoManager::GiveNewPlayersEssentials() {
  Log::Error(
      "prefs.db: MK_UserInfo__ItemDataList lacks the coins or the lives that every player has, which the "
      "last good copy lacks too, and its player is given a new player's");
  const KeyValueManager& tuning = *KeyValueManager::Instance();
  for (const auto& [id, count] : {std::pair{ItemId::Coin, tuning.GetInt("InitialGold")},
                                  std::pair{ItemId::Life, tuning.GetInt("InitialLife")}}) {
    UserItemData& entry = FindOrAdd(Info.ItemDataList, &UserItemData::itemId, static_cast<int>(id));
    entry.quantity = std::max(entry.quantity, count);
  }
  Info.SaveItemDataList();
}

void MK_UserInfoManager::InitAsNewUser() {
  SetUserItemData(ItemId::Coin, KeyValueManager::Instance()->GetInt("InitialGold"));
  // A player is new until the main scene, so this may run at several starts. The first login is stored in the
  // same frame as the gifts, which makes it the proof that they were given.
  if (Info.UserLoginData.FirstLoginTime == 0) DollDateManager::Instance()->InitAsNewUser();
}

void MK_UserInfoManager::KeepPlayerOfLastGood() {
  DravoPlayerPref::LogLostEntries();
  // The flag is stored once the player reaches the main scene, in the frame that leaves the first copy.
  if (DravoPlayerPref::TakeLastGoodIfLost("", "MK_UserInfo__IsNewUser", "TYPE_BOOL"))
    Log::Error("The save has lost its player's new-player flag, and the last good copy gives it back");
}

void MK_UserInfoManager::KeepPlayerWhoShowsProgress() {
  if (!Info.IsNewUser) return;
  // A new player holds the gifts alone until the main scene, where the flag is stored.
  const KeyValueManager& tuning = *KeyValueManager::Instance();
  const DollDateManager& collection = *DollDateManager::Instance();
  const int dolls = collection.GetDollCount();
  const int items = collection.GetItemTypeCount();
  // A level counts once the gifts were given: before that, only a developer's short cut moves it.
  const bool won_a_level = Info.Level > 1 && Info.UserLoginData.FirstLoginTime != 0;
  if (!won_a_level && dolls <= std::ssize(tuning.GetIntList("NewUserDoll")) &&
      items <= std::ssize(tuning.GetIntList("NewUserItem")))
    return;
  Log::Error(
      "The save has lost its new-player flag, but its player has played (level {}, {} dolls, {} kinds of "
      "item), and is not taken for a new one",
      Info.Level, dolls, items);
  Info.IsNewUser = false;
  Info.SaveIsNewUser();
}

void MK_UserInfoManager::UpdateIsNewUser() {
  if (std::exchange(Info.IsNewUser, false)) SaveData();
}

void MK_UserInfoManager::SaveData() {
  hasDataChanged = true;
  Info.SaveAllData();
  Setting.SaveAllData();
  DravoPlayerPref::Flush();
}

void MK_UserInfoManager::BroadcastMainInfoChange() { Raise(Quillo::UI::UpdateCoinEvent(-1, false)); }

::MK_UserInfoForPack* MK_UserInfoManager::MK_UserInfoForPack() {
  if (!pack_history_) {
    pack_history_ = std::make_unique<::MK_UserInfoForPack>();
    pack_history_->Init();
  }
  return pack_history_.get();
}

void MK_UserInfoManager::CostLife(int cost) {
  lives_.CostLife(cost);
  MK_AnalyticsUtility::UpdateUserItemProperties();
}

void MK_UserInfoManager::AddLife(int AddCount) {
  lives_.AddLife(AddCount);
  MK_AnalyticsUtility::UpdateUserItemProperties();
}

void MK_UserInfoManager::SetLife(int count) {
  lives_.SetLife(count);
  MK_AnalyticsUtility::UpdateUserItemProperties();
}

void MK_UserInfoManager::AddInfiniteLifeTime(int time) {
  lives_.AddInfiniteLifeTime(time);
  SaveData();
}

void MK_UserInfoManager::SetUserAge(int age) {
  Info.UserAge = age;
  Info.SaveUserAge();
}

bool MK_UserInfoManager::UserAcceptedTerms() const {
  return DravoPlayerPref::GetBool(Info.Tag(), kAcceptedTermsKey, false);
}

// Acceptance is recorded once and for good: there is no way back to not having accepted.
void MK_UserInfoManager::SetUserAcceptedTerms(bool /*accepted*/) {
  DravoPlayerPref::SaveBool(Info.Tag(), kAcceptedTermsKey, true);
}

void MK_UserInfoManager::OverwriteFbId(bool isBind, std::string_view fbId) {
  if (isBind) {
    Info.UDID = fbId;
    Info.SaveUDID();
  }
  Info.HasLoginFb = isBind;
  Info.SaveHasLoginFb();
}

std::string MK_UserInfoManager::GetLoginId() {
  if (Info.LoginId == "dv_") {
    Info.LoginId = DeviceUtility::GetDeviceId();
    Info.SaveLoginId();
  }
  return Info.LoginId;
}

void MK_UserInfoManager::AddMailRead(int mailId) {
  if (!Holds(Info.MailReadList, mailId)) Info.MailReadList.push_back(mailId);
}

std::string MK_UserInfoManager::FillTextInfo(std::string_view text) const {
  constexpr std::string_view kPlaceholder = "{rp:playername}";
  const std::string lower = ToLower(text);
  std::string filled;
  size_t from = 0;
  for (size_t at = lower.find(kPlaceholder); at != std::string::npos; at = lower.find(kPlaceholder, from)) {
    filled.append(text.substr(from, at - from)).append(Info.UserName);
    from = at + kPlaceholder.size();
  }
  return filled.append(text.substr(from));
}

void MK_UserInfoManager::SwitchNotification() {
  Setting.IsNotificationOn = !Setting.IsNotificationOn;
  Setting.SaveAllData();
}

TimeSpan MK_UserInfoManager::GetDebugOffsetTime() const { return TimeSpan(Setting.DebugTimeOffset); }

void MK_UserInfoManager::SetDebugOffsetTime(int minutes) {
  Setting.DebugTimeOffset = TimeSpan(std::chrono::minutes(minutes)).count();
  SaveData();
}

void MK_UserInfoManager::ResetConsecutive() {
  if (Info.TotalChallengeTime <= 0) return;
  MK_UserCatInfoManager::Instance()->Info.ResetCatTaskForType(MK_UserCatInfo::kFirstAttemptWinsTask);
}

}  // namespace Torvik::Construct
