// The collection's dolls: skins, duplicates, likes, search, and the members' gift.

#include <chrono>

#include "collection/model/doll_date_manager.h"
#include "collection/model/entry_lists.h"
#include "collection/model/prompts.h"
#include "data/numbers.h"
#include "data/profile/user_info_manager.h"
#include "services/analytics/analytics_utility.h"

namespace Torvik::Construct {
namespace {

using Fendl::Analytics::ExchangeDollType;
using Fendl::Analytics::MK_AnalyticsUtility;

bool IsHuman(const DollInfo& doll) { return doll.Config->Type == static_cast<int>(DollType::Doll); }
bool IsPet(const DollInfo& doll) { return doll.Config->Type == static_cast<int>(DollType::Pet); }

// Hands the pointer back unchanged and logs when it is null, so that a caller can look up and
// report in one expression. The caller still has to test the result itself.
DollInfo* Reported(DollInfo* doll, std::string_view operation, int id) {
  if (!doll) Log::Error("{} DollInfo is null! id: {}", operation, id);
  return doll;
}

// Count becomes 1 whatever it was before, because duplicates are counted per skin in CollectSkin
// and not on the doll. The zero test has to come first: it lets a doll that is already owned keep
// its first UnlockTime.
void Own(DollArchiveData& doll) {
  if (doll.Count == 0) Unlock(doll);
  doll.Count = doll.AvailableCount = 1;
}

// A level already held just gains a copy. For a new level both size tests must run before the
// push: at size 0 the incoming skin is also the one to wear, and at size 1 it is about to become
// the second.
void AddSkin(DollArchiveData& doll, int level) {
  if (SkinArchiveData* held = doll.FindSkin(level)) {
    ++held->Count;
    return;
  }
  if (doll.CollectSkin.empty()) doll.CurSkinLevel = level;
  if (doll.CollectSkin.size() == 1) CollectionPrompts::NoteSecondSkin();
  doll.CollectSkin.push_back({level, 1});
}

// Levels count from 1 and the sheet's values from 0. With values {10, 20, 50}, level 2 is worth
// 20, while levels 0 and 4 are worth 0 instead of reading outside the list.
int SkinValue(const DollInfo& doll, int level) {
  const std::vector<int>& values = doll.Config->Value;
  return level >= 1 && level <= std::ssize(values) ? values[level - 1] : 0;
}

// The caller must make sure that the skin has this many copies to spare, and must save the dolls
// afterwards. A sale worth 0 coins leaves the profile alone but still reaches analytics.
void SellCopies(const DollInfo& doll, SkinArchiveData& skin, int copies, ExchangeDollType occasion) {
  skin.Count -= copies;
  // The product is taken in 64 bits, so it cannot overflow before Saturate narrows it to int.
  const int coins = Saturate(int64_t{copies} * SkinValue(doll, skin.ID));
  if (coins != 0) MK_UserInfoManager::Instance()->AddCoin(coins, false);
  MK_AnalyticsUtility::TransDolls(occasion, doll.ID, skin.ID, coins);
}

}  // namespace

// ---- Owning and wearing

void DollDateManager::AddDoll(int dollId) {
  DollInfo* doll = GetDollInfo(dollId);
  if (!doll) return;
  Own(*doll->Archive);
  CommitDoll(dollId);
}

// The shared last step once a doll's Count may have changed. The series are refreshed as well as
// the save, since what the player owns of them depends on it.
void DollDateManager::CommitDoll(int dollId) {
  Info.SaveDolls();
  RefreshSeriesDataByDollID(dollId);
  MK_AnalyticsUtility::UpdateDollProperties();
}

// Leaves Count and IsUnlock alone, so a skin by itself does not make the doll owned; that takes
// AddDoll or the members' gift.
void DollDateManager::CollectDollSkin(int dollId, int addLevel) {
  DollInfo* doll = Reported(GetDollInfo(dollId), "CollectDollSkin", dollId);
  if (!doll) return;
  AddSkin(*doll->Archive, addLevel);
  last_given_doll_ = dollId;
  Info.SaveDolls();
  MK_AnalyticsUtility::UpdateDollProperties();
}

void DollDateManager::ChangeDollSkin(int dollId, int targetLevel) {
  DollInfo* doll = Reported(GetDollInfo(dollId), "ChangeDollSkin", dollId);
  if (!doll) return;
  // A skin has to be held before it can be worn. On a level that is not, CurSkinLevel stays as it
  // was and nothing is saved.
  if (!doll->Archive->FindSkin(targetLevel))
    return Log::Error("ChangeDollSkin Skin {0} is not collect!", targetLevel);
  doll->Archive->CurSkinLevel = targetLevel;
  Info.SaveDolls();
}

// ---- Duplicates

bool DollDateManager::IsDollNeedExchange(int dollId, int skinId) const {
  const DollInfo* doll = GetDollInfo(dollId);
  if (!doll) {
    Log::Error("[IsDollNeedExchange]DollInfo not exist! {0}", dollId);
    return false;
  }
  const SkinArchiveData* skin = doll->Archive->FindSkin(skinId);
  if (!skin) Log::Error("[IsDollNeedExchange]Skin not exist! {0}:{1}", dollId, skinId);
  // The first copy is the one the player keeps, so 2 is the lowest count with something to
  // exchange.
  return skin && skin->Count > 1;
}

int DollDateManager::GetExchangeCoin(int dollId, int skinId) const {
  const DollInfo* doll = GetDollInfo(dollId);
  return doll ? SkinValue(*doll, skinId) : 0;
}

// Sells a single copy and refuses to sell the last one. The callback runs after the sale has been
// saved, and not at all when the skin is missing or has no spare copy, so callers cannot count on
// being called back.
void DollDateManager::ExchangeDoll(int dollId, int skinId, const std::function<void()>& callback) {
  const DollInfo* doll = GetDollInfo(dollId);
  SkinArchiveData* skin = doll ? doll->Archive->FindSkin(skinId) : nullptr;
  if (!skin) {
    Log::Error("[ExchangeDoll]Skin not exist! {0}:{1}", dollId, skinId);
  } else if (skin->Count <= 1) {
    Log::Error("[ExchangeDoll]Not enough doll to exchange! {0}:{1}", dollId, skin->Count);
  } else {
    SellCopies(*doll, *skin, 1, ExchangeDollType::OpenBox);
    Info.SaveDolls();
    if (callback) callback();
  }
  MK_AnalyticsUtility::UpdateDollProperties();
}

// Brings each skin down to one copy: a count of 4 sells 3, for three times the skin's value. The
// save and the broadcast come once, after the loop, even when nothing was sold.
void DollDateManager::TryExchangeRedundantDoll() {
  for (const DollInfo* doll : dolls_.List) {
    for (SkinArchiveData& skin : doll->Archive->CollectSkin) {
      if (skin.Count > 1) SellCopies(*doll, skin, skin.Count - 1, ExchangeDollType::Login);
    }
  }
  Info.SaveDolls();
  MK_UserInfoManager::Instance()->BroadcastMainInfoChange();
}

// ---- Likes

void DollDateManager::SwitchDollLike(int dollId) {
  DollInfo* doll = Reported(GetDollInfo(dollId), "SwitchDollLike", dollId);
  if (!doll) return;
  doll->Archive->IsLiked = !doll->Archive->IsLiked;
  Info.SaveDolls();
  MK_AnalyticsUtility::DecorateLove(doll->Archive->IsLiked, false, dollId);
}

void DollDateManager::LikeDoll(int dollId) { SetDollLiked("LikeDoll", dollId, true); }
void DollDateManager::DislikeDoll(int dollId) { SetDollLiked("DislikeDoll", dollId, false); }

// std::exchange returns the former flag, so liking a doll that is already liked writes nothing.
// Unlike SwitchDollLike, this sends no analytics event.
void DollDateManager::SetDollLiked(std::string_view operation, int dollId, bool liked) {
  DollInfo* doll = Reported(GetDollInfo(dollId), operation, dollId);
  if (doll && std::exchange(doll->Archive->IsLiked, liked) != liked) Info.SaveDolls();
}

// ---- Lists and search

DollDateManager::DollList DollDateManager::GetAllUnlockDollInfoList() const {
  return Filter(dolls_.List, kIsOwned);
}

DollDateManager::DollList DollDateManager::GetAllUnlockHumanDollInfoList() const {
  return Filter(GetAllUnlockDollInfoList(), IsHuman);
}

DollDateManager::DollList DollDateManager::GetAllUnlockPetDollInfoList() const {
  return Filter(GetAllUnlockDollInfoList(), IsPet);
}

// Starts from the full list, so dolls the player does not own are included. Clearing a house by
// type relies on this list and the pet one below.
DollDateManager::DollList DollDateManager::GetAllHumanDollInfoList() const {
  return Filter(dolls_.List, IsHuman);
}

DollDateManager::DollList DollDateManager::GetAllPetDollInfoList() const {
  return Filter(dolls_.List, IsPet);
}

DollDateManager::DollList DollDateManager::GetLikedHumanDollInfoList() const {
  return Filter(GetAllUnlockHumanDollInfoList(), kIsLiked);
}

DollDateManager::DollList DollDateManager::GetLikedPetDollInfoList() const {
  return Filter(GetAllUnlockPetDollInfoList(), kIsLiked);
}

std::vector<DecorationSearch> DollDateManager::GetHumanDollSearchTag() const {
  return DollSearchTags(GetAllUnlockHumanDollInfoList());
}

std::vector<DecorationSearch> DollDateManager::GetPetDollSearchTag() const {
  return DollSearchTags(GetAllUnlockPetDollInfoList());
}

/// The debug series, 0, gives no tag.
std::vector<DecorationSearch> DollDateManager::DollSearchTags(const DollList& dolls) const {
  std::vector<DecorationSearch> tags;
  for (const DollInfo* doll : dolls) {
    // A doll can belong to several series, and each one adds its own tag. Where a series and a
    // classification share a name, the one added first decides the type of the tag.
    for (const SeriesInfo* series : GetSeriesInfoListByDollId(doll->ID)) {
      if (series->ID != 0) AddTag(tags, DecorationSearchType::Box, series->Name);
    }
    for (const auto& name : doll->Config->Classification)
      AddTag(tags, DecorationSearchType::Classification, name);
  }
  return tags;
}

DollDateManager::DollList DollDateManager::GetHumanDollInfoListBySearch(
    const std::optional<DecorationSearch>& tag) const {
  return SearchDolls(GetAllUnlockHumanDollInfoList(), tag);
}

DollDateManager::DollList DollDateManager::GetPetDollInfoListBySearch(
    const std::optional<DecorationSearch>& tag) const {
  return SearchDolls(GetAllUnlockPetDollInfoList(), tag);
}

// Without a tag the list comes back whole. A tag of any type but Classification is taken as the
// name of a series.
DollDateManager::DollList DollDateManager::SearchDolls(const DollList& dolls,
                                                       const std::optional<DecorationSearch>& tag) const {
  if (!tag) return dolls;
  if (tag->Type == DecorationSearchType::Classification) return OfClass(dolls, tag->Name);
  const SeriesInfo* series = GetSeriesInfoByName(tag->Name);
  // An unknown series name fails the test for each doll, so the result is an empty list and not
  // the unfiltered one.
  return Filter(dolls,
                [&](const DollInfo& doll) { return series && Holds(series->Config->DollsID, doll.ID); });
}

// ---- The members' doll of the month

void DollDateManager::CheckSubscribeMembershipDolls() {
  const MK_UserInfoManager& profile = *MK_UserInfoManager::Instance();
  // Either membership is enough. Repeated calls do no harm within a month, because the gift
  // already recorded in the profile ends the next call early.
  if (profile.IsInWeeklyMember() || profile.IsInMonthlyMember()) UnlockSubscribeMembershipDolls();
}

void DollDateManager::UnlockSubscribeMembershipDolls() {
  const auto* row = GetCurFreeDollsConfigData();
  // A month without a row, or a row whose doll cannot be found, stops here, before the profile is
  // changed.
  if (!row || !GetDollInfo(row->DollID)) return Log::Error("Subscribe Membership Doll Data is null!");
  MK_UserInfoManager& profile = *MK_UserInfoManager::Instance();
  const auto& given = profile.SubscribeMembershipDoll();
  // Doll, skin and month must all match. The same doll and skin offered again in a later month
  // therefore count as a new gift.
  if (given.DollID == row->DollID && given.SkinRarity == row->SkinRarity && given.UnlockTime == row->ShowTime)
    return;
  // This record is what the test above compares with next time, and what
  // SubSubscribeMembershipDoll reads to know which doll and skin to take back.
  profile.SetSubscribeMembershipDoll(row);
  AddSubscribeMembershipDoll(row);
  CollectionPrompts::ShowGiftDoll(row->DollID, row->SkinRarity);
}

// Own and AddSkin change the archive in memory, and the one CommitDoll at the end stores both. If
// the player holds the skin already, it gains a copy.
void DollDateManager::AddSubscribeMembershipDoll(const Config::FreeDollsConfigData* row) {
  DollInfo* doll = row ? GetDollInfo(row->DollID) : nullptr;
  if (!doll) return;
  Own(*doll->Archive);
  AddSkin(*doll->Archive, row->SkinRarity);
  last_given_doll_ = doll->ID;
  CommitDoll(doll->ID);
}

// The order matters: taking the gift back reads it from the profile, so the record can be cleared
// only afterwards.
void DollDateManager::LockSubscribeMembershipDolls() {
  SubSubscribeMembershipDoll();
  MK_UserInfoManager::Instance()->SetSubscribeMembershipDoll(nullptr);
}

void DollDateManager::SubSubscribeMembershipDoll() {
  const auto& gift = MK_UserInfoManager::Instance()->SubscribeMembershipDoll();
  DollInfo* doll = GetDollInfo(gift.DollID);
  if (!doll) return;
  DollArchiveData& archive = *doll->Archive;
  // A doll with Count 0 skips this and keeps its unlock fields as they are.
  if (archive.Count == 1) {
    archive.IsUnlock = false;
    archive.UnlockTime = 0;
  }
  archive.Count = archive.AvailableCount = 0;
  // Removes the gift's skin entry with all its copies; the other skins stay in the list.
  std::erase_if(archive.CollectSkin, [&](const SkinArchiveData& skin) { return skin.ID == gift.SkinRarity; });
  // The worn skin must be one that is still held. With skins 1 and 3, wearing 3 and losing 3, the
  // doll goes back to 1. With none left the old level stays, and AddSkin replaces it when the next
  // skin arrives.
  if (archive.CurSkinLevel == gift.SkinRarity && !archive.CollectSkin.empty()) {
    archive.CurSkinLevel = archive.CollectSkin.front().ID;
  }
  CommitDoll(doll->ID);
}

// March 2024 gives "202403". The month is padded to two digits because the text has to equal a
// row's ShowTime exactly.
std::string DollDateManager::GetCurSubscribeMembershipDollID() {
  const std::chrono::year_month_day today(std::chrono::floor<std::chrono::days>(TimeUtility::Now()));
  return fmt::format("{}{:02}", static_cast<int>(today.year()), static_cast<unsigned>(today.month()));
}

const Config::FreeDollsConfigData* DollDateManager::GetCurSubscribeMembershipDollData(
    std::string_view id) const {
  return FindBy(free_dolls_->DataArray, &Config::FreeDollsConfigData::ShowTime, id);
}

// Null when the sheet has no row for the current month, so callers must check.
const Config::FreeDollsConfigData* DollDateManager::GetCurFreeDollsConfigData() const {
  return GetCurSubscribeMembershipDollData(GetCurSubscribeMembershipDollID());
}

// ---- For the debug panel

void DollDateManager::UnlockAllDolls() {
  // Dolls owned already go through Own too, which keeps their UnlockTime. Skins are not touched
  // here.
  for (const DollInfo* doll : dolls_.List) Own(*doll->Archive);
  Info.SaveDolls();
  RefreshAllSeriesData();
}

// Rebuilds each list from scratch with one copy of each level, so earlier duplicates are gone. The
// levels run up to TotalSkinCount, which RefreshTotalSkinCount must have filled in beforehand; at
// 0 the list ends up empty.
void DollDateManager::CollectAllDollSkin() {
  for (const DollInfo* doll : dolls_.List) {
    DollArchiveData& archive = *doll->Archive;
    archive.CollectSkin.clear();
    for (int level = 1; level <= archive.TotalSkinCount; ++level) archive.CollectSkin.push_back({level, 1});
  }
  Info.SaveDolls();
}

}  // namespace Torvik::Construct
