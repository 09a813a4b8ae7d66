// The collection's entries: joining them at the start, finding them, and counting progress.

#include "collection/model/doll_date_manager.h"

#include <numeric>

#include "collection/model/entry_lists.h"
#include "data/key_value_manager.h"
#include "data/profile/user_info_manager.h"
#include "data/sheets/config_manager.h"
#include "engine/base/strings.h"
#include "foundation/storage/player_prefs.h"

namespace Torvik::Construct {
namespace {

using DravoUtils::DravoPlayerPref;

/// "DollsConfigSheet" for `Config::DollsConfigSheet`.
template <class Sheet>
std::string SheetName() {
  const std::string name = TypeName(typeid(Sheet));
  // When the name holds no colon, rfind gives npos, and npos + 1 wraps to 0, so the whole name is
  // kept.
  return name.substr(name.rfind(':') + 1);
}

/// Each sheet of the collection has rows: one without is named before what it leaves out.
template <class Sheet>
const Sheet& Load() {
  // LoadCSVSheet has to give a sheet even when its file failed, because the pointer is used
  // unchecked. Both failures below are only logged, and the caller still gets a sheet whose
  // DataArray it can loop over.
  const Sheet& sheet = *MK_ConfManager::Instance()->LoadCSVSheet<Sheet>();
  if (!sheet.HasFile()) {
    Log::Error("[DollsInfoManager] Load {} Fail!", SheetName<Sheet>());
  } else if (sheet.DataArray.empty()) {
    DravoUtils::CSVReader::NoteSheetFailed();
    Log::Error("[DollsInfoManager] The sheet {} has no rows", Sheet::CONFIG_PATH);
  }
  return sheet;
}

// Asks again at each count rather than keeping a flag, so that CountProgress can tell a sheet that
// failed to load from a series that has few members.
template <class Sheet>
bool IsRead() {
  return MK_ConfManager::Instance()->LoadCSVSheet<Sheet>()->HasFile();
}

template <class ArchiveData>
ArchiveData* FindArchive(std::deque<ArchiveData>& stored, int id) {
  return FindBy(stored, &ArchiveData::ConfigID, id);
}

// Does not look for a record with the same id first, so a caller that might already have one must
// check. A deque keeps its elements in place when it grows at the end, so the pointer returned,
// and those that entries hold, stay valid.
template <class ArchiveData>
ArchiveData* AppendArchive(std::deque<ArchiveData>& stored, int id) {
  stored.emplace_back().ConfigID = id;
  return &stored.back();
}

/// Makes a row's entry, and its stored record if it has none.
template <class Entries, class Row, class ArchiveData>
auto& Join(Entries& entries, const Row& row, std::deque<ArchiveData>& stored) {
  // The entry lives in the deque, and List holds its address. Growing a deque at the end moves no
  // element, so the addresses taken for earlier rows stay good; a vector here would leave them
  // dangling.
  auto& entry = entries.Storage.emplace_back();
  entry.ID = row.ID;
  entry.Name = row.Name;
  // The entry points into the sheet's rows and into the stored list instead of copying them. A
  // change through Archive is therefore a change to what gets saved, and neither the sheet nor the
  // stored list may be reloaded, or have elements erased, while entries exist.
  entry.Config = &row;
  entry.Archive = &FindOrAdd(stored, &ArchiveData::ConfigID, row.ID);
  entries.List.push_back(&entry);
  return entry;
}

template <class Sheet, class Entries, class ArchiveData>
void JoinSheet(Entries& entries, std::deque<ArchiveData>& stored) {
  for (const auto& row : Load<Sheet>().DataArray) Join(entries, row, stored);
}

// Searches from the front, so of two entries with one id the earlier sheet row wins.
template <class Entry>
Entry* FindEntry(const std::vector<Entry*>& entries, int id) {
  const auto found = std::ranges::find(entries, id, &Entry::ID);
  return found == entries.end() ? nullptr : *found;
}

// Matches the whole name exactly, case included. Entries that share a name are reachable by id
// only, apart from the first.
template <class Entry>
Entry* FindEntry(const std::vector<Entry*>& entries, std::string_view name) {
  const auto found = std::ranges::find(entries, name, &Entry::Name);
  return found == entries.end() ? nullptr : *found;
}

template <class Entry, class Measure>
int Sum(const std::vector<Entry*>& entries, Measure measure) {
  return std::accumulate(entries.begin(), entries.end(), 0,
                         [&](int sum, const Entry* entry) { return sum + measure(*entry); });
}

// Both measures read Archive without a null check, which holds because Join gives every entry its
// record.
constexpr auto kUnlocked = [](const auto& entry) { return entry.Archive->IsUnlock ? 1 : 0; };
constexpr auto kCopies = [](const auto& entry) { return entry.Archive->Count; };

/// A sheet of members that could not be read leaves the count as it was: with no members at all, every series
/// would look complete for ever.
template <class Series, class Member>
void CountProgress(Series& series, int& total, const std::vector<Member*>& members, bool members_read) {
  auto& archive = *series.Archive;
  if (series.Config->UnlockLevel >= MK_UserInfoManager::Instance()->Info.Level) archive.IsUnlock = true;
  if (!members_read) return;
  // Here `total` refers to a field of the same stored record, so it is saved with it. With 12
  // members of which 9 are unlocked, the record gets a total of 12 and a CollectCount of 9, and
  // IsComplete stays false until the two are equal.
  total = static_cast<int>(members.size());
  archive.CollectCount = Sum(members, kUnlocked);
  archive.IsComplete = archive.CollectCount == total;
}

/// A count of one entry of a stored list, by the name of its field.
template <class ArchiveData>
struct Count {
  std::string_view name;
  int ArchiveData::*field;
};

/// What a stored list holds below 0, which no play reaches, is damage: each such count is taken from the
/// entry of the same id in the last good copy where that one is 0 or more, and is 0 otherwise, with one line
/// for the list. `skins` also looks at the counts of each doll's skins.
template <class ArchiveData, size_t N>
void KeepCountsInRange(std::deque<ArchiveData>& stored, std::string_view field,
                       const Count<ArchiveData> (&counts)[N],
                       std::vector<SkinArchiveData> ArchiveData::*skins = nullptr) {
  // Stays unset until the first bad count turns up, so a healthy list never reads the last good
  // copy. A failed read is kept as an empty list, so it is not tried again for each further count.
  std::optional<std::deque<ArchiveData>> copy;
  std::vector<std::string> found;
  // `value` refers to the field inside the stored entry, so the repair is made in place. `good_of`
  // picks the matching count out of the copy's entry, and gives nothing when the copy has no such
  // count.
  const auto keep = [&](int& value, std::string_view name, const ArchiveData& entry, auto good_of) {
    if (value >= 0) return;
    if (!copy) {
      copy = DravoPlayerPref::GetLastGoodObjectList<ArchiveData, std::deque>(MK_DollsInfo::Tag(), field)
                 .value_or(std::deque<ArchiveData>());
    }
    const ArchiveData* good = FindBy(*copy, &ArchiveData::ConfigID, entry.ConfigID);
    // The copy can be damaged too, so its count has to pass the same test. A stored -3 becomes 5
    // if the copy says 5, but 0 if the copy says -1 or has no entry with this id.
    const std::optional<int> kept = good ? good_of(*good) : std::nullopt;
    const bool from_copy = kept && *kept >= 0;
    found.push_back(fmt::format("{} of {} is {} and {}", name, entry.ConfigID, value,
                                from_copy ? fmt::format("the copy's {}", *kept) : std::string("0")));
    // Comes after the note above, which still has to show the bad value.
    value = from_copy ? *kept : 0;
  };
  for (ArchiveData& entry : stored) {
    for (const auto& [name, count] : counts)
      keep(entry.*count, name, entry,
           [&](const ArchiveData& good) -> std::optional<int> { return good.*count; });
    // Only dolls pass a `skins` field; for the other lists it is null and the entry is finished
    // here.
    if (!skins) continue;
    for (SkinArchiveData& skin : entry.*skins) {
      keep(skin.Count, fmt::format("skin {} Count", skin.ID), entry,
           [&](const ArchiveData& good) -> std::optional<int> {
             // Skins are matched by their id and not by position, since the copy may hold a
             // different set of them.
             const auto held = std::ranges::find(good.*skins, skin.ID, &SkinArchiveData::ID);
             return held == (good.*skins).end() ? std::nullopt : std::optional(held->Count);
           });
    }
  }
  // Damage is reported once for a list, however many counts were repaired, and not at all when
  // there were none.
  if (found.empty()) return;
  DravoPlayerPref::MetDamage();
  Log::Error(
      "prefs.db: {} holds counts below 0, which are out of range, and are taken from the last good copy or "
      "as 0 "
      "({})",
      field, FewNames(found));
}

}  // namespace

// A second call returns at once. Without that, every sheet row would be joined again and appear
// twice in the lists and the sums.
void DollDateManager::Init() {
  if (IsInit) return;
  Info.InitFromUserData();
  // Has to follow the load, which fills the lists it repairs, and come before the refreshes, which
  // read and save them.
  KeepStoredCountsInRange();
  JoinDolls();
  JoinSheet<Config::HouseConfigSheet>(houses_, Info.Houses);
  JoinSheet<Config::ItemConfigSheet>(items_, Info.Items);
  JoinSheet<Config::SeriesConfigSheet>(series_, Info.Series);
  JoinSheet<Config::ItemSeriesConfigSheet>(item_series_, Info.ItemSeries);
  free_dolls_ = &Load<Config::FreeDollsConfigSheet>();
  free_boxes_ = &Load<Config::FreeBoxsConfigSheet>();
  SaveDecorations();
  // The dolls and items must be joined by now, since progress is counted over their entries.
  // Against an empty list 0 of 0 would count as complete, and a complete series is never counted
  // again. The two refreshes also save the series lists.
  RefreshAllSeriesData();
  RefreshAllItemSeriesData();
  IsInit = true;
}

void DollDateManager::KeepStoredCountsInRange() {
  // Saved with the rest of the collection as the start joins it to its sheets.
  KeepCountsInRange(
      Info.Dolls, "MK_DollsInfo__Dolls",
      {{"Count", &DollArchiveData::Count}, {"AvailableCount", &DollArchiveData::AvailableCount}},
      &DollArchiveData::CollectSkin);
  // Each list is checked under the name it is stored by, which is also what finds its last good
  // copy.
  KeepCountsInRange(
      Info.Items, "MK_DollsInfo__Items",
      {{"Count", &ItemArchiveData::Count}, {"AvailableCount", &ItemArchiveData::AvailableCount}});
  KeepCountsInRange(Info.Series, "MK_DollsInfo__Series",
                    {{"Count", &SeriesArchiveData::Count},
                     {"CollectCount", &SeriesArchiveData::CollectCount},
                     {"GuaranteedCumulativeCount", &SeriesArchiveData::GuaranteedCumulativeCount}});
  KeepCountsInRange(
      Info.ItemSeries, "MK_DollsInfo__ItemSeries",
      {{"Count", &ItemSeriesArchiveData::Count}, {"CollectCount", &ItemSeriesArchiveData::CollectCount}});
}

void DollDateManager::JoinDolls() {
  const auto& skins = Load<Config::DollsSkinConfigSheet>();
  for (const auto& row : Load<Config::DollsConfigSheet>().DataArray) {
    const auto* skin = skins.GetDollsSkinConfigData(row.ID);
    // A doll without a skin row gets no entry, so look-ups, lists and series totals leave it out.
    // Its stored record is still kept or made, so what the player holds of it is not lost.
    if (!skin) {
      FindOrAdd(Info.Dolls, &DollArchiveData::ConfigID, row.ID);
      Log::Error("[DollsSkinConfigData] ID {0} skin data not found!", row.ID);
      continue;
    }
    DollInfo& doll = Join(dolls_, row, Info.Dolls);
    doll.SkinConfig = skin;
    doll.RefreshTotalSkinCount();
  }
}

void DollDateManager::InitAsNewUser() {
  const KeyValueManager& tuning = *KeyValueManager::Instance();
  const std::vector<int> dolls = tuning.GetIntList("NewUserDoll");
  const std::vector<int> skins = tuning.GetIntList("NewUserDollSkin");
  // The two lists are read in pairs, the doll at one place with the skin at the same place. If
  // their lengths differ, no pair can be relied on and no doll is given, while the items and
  // houses below still are.
  for (size_t i = 0; dolls.size() == skins.size() && i < dolls.size(); ++i) {
    AddDoll(dolls[i]);
    CollectDollSkin(dolls[i], skins[i]);
  }
  for (const int id : tuning.GetIntList("NewUserItem")) AddItem(id);
  for (const int id : tuning.GetIntList("NewUserHouse")) AddHouse(id);
}

// ---- Entries and their records

DollInfo* DollDateManager::GetDollInfo(int id) const { return FindEntry(dolls_.List, id); }
HouseInfo* DollDateManager::GetHouseInfo(int id) const { return FindEntry(houses_.List, id); }
ItemInfo* DollDateManager::GetItemInfo(int id) const { return FindEntry(items_.List, id); }
SeriesInfo* DollDateManager::GetSeriesInfo(int id) const { return FindEntry(series_.List, id); }
ItemSeriesInfo* DollDateManager::GetItemSeriesInfo(int id) const { return FindEntry(item_series_.List, id); }

DollInfo* DollDateManager::GetDollInfoByName(std::string_view name) const {
  return FindEntry(dolls_.List, name);
}

HouseInfo* DollDateManager::GetHouseInfoByName(std::string_view name) const {
  return FindEntry(houses_.List, name);
}

ItemInfo* DollDateManager::GetItemInfoByName(std::string_view name) const {
  return FindEntry(items_.List, name);
}

SeriesInfo* DollDateManager::GetSeriesInfoByName(std::string_view name) const {
  return FindEntry(series_.List, name);
}

ItemSeriesInfo* DollDateManager::GetItemSeriesInfoByName(std::string_view name) const {
  return FindEntry(item_series_.List, name);
}

// These search the stored records, not the entries, so they also find a record that has no entry,
// such as that of a doll without a skin row.
DollArchiveData* DollDateManager::GetDollArchiveData(int id) { return FindArchive(Info.Dolls, id); }
HouseArchiveData* DollDateManager::GetHouseArchiveData(int id) { return FindArchive(Info.Houses, id); }
ItemArchiveData* DollDateManager::GetItemArchiveData(int id) { return FindArchive(Info.Items, id); }
SeriesArchiveData* DollDateManager::GetSeriesArchiveData(int id) { return FindArchive(Info.Series, id); }
ItemSeriesArchiveData* DollDateManager::GetItemSeriesArchiveData(int id) {
  return FindArchive(Info.ItemSeries, id);
}

// Adds a stored record only. No entry is made for it, so GetDollInfo does not find the id until a
// start joins it to a sheet row.
DollArchiveData* DollDateManager::CreateNewDollArchiveData(int id) {
  auto* archive = AppendArchive(Info.Dolls, id);
  Info.SaveDolls();
  return archive;
}

HouseArchiveData* DollDateManager::CreateNewHouseArchiveData(int id) {
  auto* archive = AppendArchive(Info.Houses, id);
  Info.SaveHouses();
  return archive;
}

ItemArchiveData* DollDateManager::CreateNewItemArchiveData(int id) {
  auto* archive = AppendArchive(Info.Items, id);
  Info.SaveItems();
  return archive;
}

SeriesArchiveData* DollDateManager::CreateNewSeriesArchiveData(int id) {
  auto* archive = AppendArchive(Info.Series, id);
  Info.SaveSeries();
  return archive;
}

ItemSeriesArchiveData* DollDateManager::CreateNewItemSeriesArchiveData(int id) {
  auto* archive = AppendArchive(Info.ItemSeries, id);
  Info.SaveItemSeries();
  return archive;
}

DollDateManager::DollList DollDateManager::GetDollInfoListBySeries(int seriesId) const {
  const SeriesInfo* series = GetSeriesInfo(seriesId);
  if (!series) return {};
  // Walks the dolls and not DollsID, so the result is in doll sheet order, and an id in DollsID
  // that has no entry is dropped.
  return Filter(dolls_.List, [&](const DollInfo& doll) { return Holds(series->Config->DollsID, doll.ID); });
}

DollDateManager::SeriesList DollDateManager::GetSeriesInfoListByDollId(int dollId) const {
  // A doll may be listed by several series, so this can give more than one. An item names its one
  // series in its own row.
  return Filter(series_.List,
                [&](const SeriesInfo& series) { return Holds(series.Config->DollsID, dollId); });
}

DollDateManager::ItemList DollDateManager::GetItemInfoListBySeries(int seriesId) const {
  return Filter(items_.List, [&](const ItemInfo& item) { return item.Config->Series == seriesId; });
}

// ---- Progress

void DollDateManager::RefreshProgress(SeriesInfo& series) const {
  // Completion is final: members added to the sheet later do not reopen a series, and its stored
  // totals stay as they were. Nothing is saved here; the callers do that.
  if (series.Archive->IsComplete) return;
  CountProgress(series, series.Archive->TotalDollCount, GetDollInfoListBySeries(series.ID),
                IsRead<Config::DollsConfigSheet>());
}

void DollDateManager::RefreshProgress(ItemSeriesInfo& series) const {
  if (series.Archive->IsComplete) return;
  CountProgress(series, series.Archive->TotalItemCount, GetItemInfoListBySeries(series.ID),
                IsRead<Config::ItemConfigSheet>());
}

void DollDateManager::RefreshSeriesData(int seriesId) {
  SeriesInfo* series = GetSeriesInfo(seriesId);
  // Tests for completion before RefreshProgress does so that a finished series does not cost a
  // save.
  if (!series || series->Archive->IsComplete) return;
  RefreshProgress(*series);
  Info.SaveSeries();
}

void DollDateManager::RefreshSeriesDataByDollID(int dollId) {
  // Each unfinished series that holds the doll is saved on its own, and each save writes the
  // series list.
  for (const SeriesInfo* series : GetSeriesInfoListByDollId(dollId)) RefreshSeriesData(series->ID);
}

void DollDateManager::RefreshAllSeriesData() {
  // Refreshes them all first and saves once at the end.
  for (SeriesInfo* series : series_.List) RefreshProgress(*series);
  Info.SaveSeries();
}

void DollDateManager::RefreshItemSeriesData(int seriesId) {
  ItemSeriesInfo* series = GetItemSeriesInfo(seriesId);
  if (!series || series->Archive->IsComplete) return;
  RefreshProgress(*series);
  Info.SaveItemSeries();
}

void DollDateManager::RefreshAllItemSeriesData() {
  for (ItemSeriesInfo* series : item_series_.List) RefreshProgress(*series);
  Info.SaveItemSeries();
}

// Counts kinds and not copies: a doll held three times adds 1 here, but 3 to
// GetAllDollAndItemCount.
int DollDateManager::GetDollCount() const { return Sum(dolls_.List, kUnlocked); }
int DollDateManager::GetHouseCount() const { return Sum(houses_.List, kUnlocked); }
int DollDateManager::GetItemTypeCount() const { return Sum(items_.List, kUnlocked); }
int DollDateManager::GetItemCount() const { return Sum(items_.List, kCopies); }
int DollDateManager::GetAllDollAndItemCount() const { return Sum(dolls_.List, kCopies) + GetItemCount(); }

int DollDateManager::GetTypeOfSkinCount(Rarity rarity) const {
  return Sum(dolls_.List, [rarity](const DollInfo& doll) {
    // The rarity's number serves as the skin id, so Rare looks for skin 3. A doll with no record
    // of that skin adds 0.
    const SkinArchiveData* skin = doll.Archive->FindSkin(static_cast<int>(rarity));
    return skin ? skin->Count : 0;
  });
}

}  // namespace Torvik::Construct
