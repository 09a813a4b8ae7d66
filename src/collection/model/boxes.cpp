// The collection's boxes, and the weighted draws that fill them.

#include <numeric>

#include "collection/model/doll_date_manager.h"
#include "collection/model/entry_lists.h"
#include "data/numbers.h"
#include "data/profile/user_info_manager.h"
#include "engine/base/random.h"

namespace Torvik::Construct {
namespace {

constexpr int kDebugSeries = 0;
constexpr auto kIsEnabled = [](const auto& series) { return series.Config->Enable; };

// Reads the total off the last line, because AddLine stores running totals in Weight and not each
// line's own weight. An empty list totals 0.
template <class Line>
int TotalOf(const std::vector<Line>& lines) {
  return lines.empty() ? 0 : lines.back().Weight;
}

// Appends a line whose Weight is the total so far plus its own weight. Weights 10, 30 and 60 are
// stored as 10, 40 and 100. Pick relies on these totals not falling from one line to the next, and
// the saturating sum keeps a huge total from wrapping to a negative number.
template <class Line>
void AddLine(std::vector<Line>& lines, int id, int weight) {
  lines.push_back({id, SaturatingAdd(TotalOf(lines), weight)});
}

/// Each line's chance is its share of the total. When nothing has any weight, it is the last line.
template <class Line>
const Line& Pick(const std::vector<Line>& lines) {
  // Tickets start at 1, so a leading line with no weight can't win: with totals 0 and 5, ticket 1
  // passes over the 0 and stops at the 5.
  const int ticket = 1 + Random::Fresh().Range(0, TotalOf(lines));
  // With totals 10, 40 and 100, ticket 41 fails the first two lines and takes the third. The
  // search ends one line early, so a ticket that nothing matches falls to the last line and the
  // result can always be dereferenced. The list must not be empty, which the callers check first.
  // The reference points into the caller's list.
  return *std::find_if(lines.begin(), lines.end() - 1,
                       [&](const Line& line) { return line.Weight >= ticket; });
}

template <class Series>
void Receive(Series* series, int count) {
  if (!series) return;
  BoxArchiveData& boxes = *series->Archive;
  // Stamps the first box ever received. A series that is emptied and refilled keeps its old time,
  // because UnlockTime is no longer 0.
  if (boxes.Count == 0 && boxes.UnlockTime == 0) boxes.UnlockTime = TimeUtility::GetTimeStamp();
  boxes.Count = SaturatingAdd(boxes.Count, count);
}

// An unknown series answers false without a log here, while a known one with no boxes is logged
// under the name of the calling operation.
template <class Series>
bool HasBox(const Series* series, std::string_view operation) {
  if (!series) return false;
  if (series->Archive->Count <= 0) Log::Error("{} {} count is ZERO!", operation, series->ID);
  return series->Archive->Count > 0;
}

// Expects HasBox to have passed, since the count is lowered without another check. The opening
// time is stamped only while it is still 0, so it stays that of the first box.
void TakeBox(BoxArchiveData& boxes) {
  if (boxes.FirstOpenTime == 0) boxes.FirstOpenTime = TimeUtility::GetTimeStamp();
  --boxes.Count;
}

// Names the kind of key in the log lines below: an int is an "id", any other type a "name".
template <class Key>
constexpr std::string_view kKeyKind = std::is_same_v<Key, int> ? "id" : "name";

/// Passes on the series that `key` found, and logs it if there was none.
template <class Key>
SeriesInfo* Reported(SeriesInfo* series, Key key) {
  if (!series) Log::Error("ExtractDoll SeriesInfo is null! {}: {}", kKeyKind<Key>, key);
  return series;
}

// The same pass-through for item series. The overload is chosen by the pointer type, so lookups of
// both kinds can be wrapped alike.
template <class Key>
ItemSeriesInfo* Reported(ItemSeriesInfo* series, Key key) {
  if (!series) Log::Error("ExtractItem ItemSeriesInfo is null! {}: {}", kKeyKind<Key>, key);
  return series;
}

}  // namespace

// ---- Boxes

void DollDateManager::AddDollBox(int id, int count) {
  // Without this, a negative count would take boxes away, and a zero count could stamp UnlockTime
  // with no box received.
  if (count <= 0) return;
  Receive(GetSeriesInfo(id), count);
  Info.SaveSeries();
}

void DollDateManager::AddItemBox(int id, int count) {
  if (count <= 0) return;
  Receive(GetItemSeriesInfo(id), count);
  Info.SaveItemSeries();
}

std::optional<SeriesOpenResult> DollDateManager::OpenDollBox(int id) {
  SeriesInfo* series = GetSeriesInfo(id);
  if (!HasBox(series, "OpenDollBox")) return std::nullopt;
  // The debug series gives the doll set by ChangeCheatDoll and leaves the guarantee count alone.
  // Other series go through the weighted draw, which also moves that count.
  const auto prize = id == kDebugSeries ? DrawCheatBox() : DrawDollBox(*series);
  if (!prize) {
    Log::Error("OpenDollBox {0} has nothing to give!", id);
    return std::nullopt;
  }
  // The box is spent only once there is a prize, so a draw that comes up empty costs nothing.
  TakeBox(*series->Archive);
  // DrawDollBox may have saved already, but that was before the box was taken. This save is the
  // one that stores the new count and opening time.
  Info.SaveSeries();
  return prize;
}

// Follows the same order as OpenDollBox: check for a box, draw, then take it and save. Items have
// no guarantee, so nothing else changes.
ItemInfo* DollDateManager::OpenItemBox(int id) {
  ItemSeriesInfo* series = GetItemSeriesInfo(id);
  if (!HasBox(series, "OpenItemBox")) return nullptr;
  ItemInfo* prize = ExtractItem(series);
  if (!prize) {
    Log::Error("OpenItemBox {0} has nothing to give!", id);
    return nullptr;
  }
  TakeBox(*series->Archive);
  Info.SaveItemSeries();
  return prize;
}

std::optional<SeriesOpenResult> DollDateManager::AddandOpenDollBox(int id) {
  // The box has to be added first, because opening refuses a series whose count is 0. If the draw
  // then finds no prize, the added box stays in the archive.
  AddDollBox(id);
  return OpenDollBox(id);
}

ItemInfo* DollDateManager::AddandOpenItemBox(int id) {
  AddItemBox(id);
  return OpenItemBox(id);
}

// Takes effect the next time a box of the debug series is opened. The ids aren't checked here;
// DrawCheatBox gives no prize if the doll can't be found.
void DollDateManager::ChangeCheatDoll(int dollId, int skinId) {
  CheatDollId = dollId;
  CheatDollSkin = skinId;
}

std::optional<SeriesOpenResult> DollDateManager::DrawDollBox(SeriesInfo& series) {
  // Must be read before UpdateGuaranteedData changes the count it depends on.
  bool guaranteed = IsGuaranteed(&series);
  std::vector<DollWeight> weights = GetDollWeightList(&series, guaranteed);
  // A series with no doll grand enough for the guarantee still gives a doll, and keeps its count running.
  if (guaranteed && weights.empty()) weights = GetDollWeightList(&series, guaranteed = false);
  DollInfo* doll = GetRandomDoll(weights);
  ItemInfo* item = ExtractItemFormDollBox(series.ID);
  // Both halves of the prize are needed. Leaving here, before the guarantee is updated, means that
  // a failed draw doesn't count as one.
  if (!doll || !item) return std::nullopt;
  // If the guarantee was dropped above, `guaranteed` is false by now, so the skin is drawn without
  // the lower limit too.
  const int skin =
      ExtractDollSkin(doll, series.Is(SeriesType::Super), guaranteed, series.Config->GuaranteedLevel);
  UpdateGuaranteedData(&series, skin);
  return SeriesOpenResult{doll, skin, item};
}

std::optional<SeriesOpenResult> DollDateManager::DrawCheatBox() const {
  // The doll and skin are fixed, but the item is still drawn at random.
  const SeriesOpenResult prize{GetDollInfo(CheatDollId), CheatDollSkin, ExtractItemFormDollBox(kDebugSeries)};
  if (!prize.Doll || !prize.Item) return std::nullopt;
  return prize;
}

// ---- What the box screen shows

std::vector<OpenBoxItemInfo> DollDateManager::GetItemInfoList(Quillo::UI::OpenBoxFormState state) const {
  using enum OpenBoxItemType;
  MK_UserInfoManager& profile = *MK_UserInfoManager::Instance();
  std::vector<OpenBoxItemInfo> tab;
  switch (state) {
    case Quillo::UI::OpenBoxFormState::Purchased:
      // Adds one entry however many tickets are held: 7 general tickets still make a single line
      // in the tab.
      if (profile.GeneralBoxTicket() > 0) tab.push_back({0, GeneralDollTicket});
      if (profile.SuperBoxTicket() > 0) tab.push_back({0, SuperDollTicket});
      if (profile.HasFreeItemBox()) tab.push_back({0, WeeklyFreeItemPackage});
      if (profile.IsInSeniorMember()) tab.push_back({0, WeeklyFreeDollPackage});
      break;
    case Quillo::UI::OpenBoxFormState::RazidazeBalls:
      for (const SeriesInfo* series : GetEnableGeneralSeriesInfoList())
        tab.push_back({series->ID, NormalDollBox});
      if (profile.IsInSeniorMember()) tab.push_back({0, MonthlySuperDollPackage});
      break;
    case Quillo::UI::OpenBoxFormState::Furniture:
      for (const ItemSeriesInfo* series : GetEnableItemSeriesInfoList())
        tab.push_back({series->ID, NormalItemBox});
      break;
  }
  return tab;
}

DollDateManager::SeriesList DollDateManager::GetEnableSeriesInfoList() const {
  return Filter(series_.List, kIsEnabled);
}

DollDateManager::SeriesList DollDateManager::GetEnableGeneralSeriesInfoList() const {
  // The debug series is left out even when its row is enabled, so it doesn't show up among the
  // boxes on the screen.
  return Filter(GetEnableSeriesInfoList(), [](const SeriesInfo& series) {
    return series.Is(SeriesType::General) && series.ID != kDebugSeries;
  });
}

DollDateManager::SeriesList DollDateManager::GetEnableSuperSeriesInfoList() const {
  return Filter(GetEnableSeriesInfoList(),
                [](const SeriesInfo& series) { return series.Is(SeriesType::Super); });
}

DollDateManager::ItemSeriesList DollDateManager::GetEnableItemSeriesInfoList() const {
  return Filter(item_series_.List, kIsEnabled);
}

const Config::FreeBoxsConfigData* DollDateManager::GetFreeBoxsConfig(std::string_view name) const {
  return FindBy(free_boxes_->DataArray, &Config::FreeBoxsConfigData::Name, name);
}

int DollDateManager::GetSeriesTotalWeight(int seriesId) const {
  const SeriesInfo* series = GetSeriesInfo(seriesId);
  // Sums the weights as the sheet gives them, not the running totals used for drawing. An unknown
  // series gives 0.
  return series ? std::accumulate(series->Config->DollsWeight.begin(), series->Config->DollsWeight.end(), 0)
                : 0;
}

int DollDateManager::GetDollWeightInSeries(int seriesId, int dollId) const {
  if (const SeriesInfo* series = GetSeriesInfo(seriesId)) {
    const auto& row = *series->Config;
    // The two columns are paired by position, and the shorter one sets the limit. If a doll is
    // listed twice, the first weight is returned.
    for (size_t i = 0; i < std::min(row.DollsID.size(), row.DollsWeight.size()); ++i) {
      if (row.DollsID[i] == dollId) return row.DollsWeight[i];
    }
  }
  Log::Error("[DollDataManager] GetDollWeightInSeries error seriesId:{0} dollId:{1}", seriesId, dollId);
  return 0;
}

// Covers the whole item list, the same one that ExtractItemFormDollBox draws from, so an item's
// weight over this total is its chance in a doll box.
int DollDateManager::ItemTotalWeight() const { return TotalOf(GetItemWeightList(items_.List)); }

// ---- The guarantee

bool DollDateManager::IsGuaranteed(const SeriesInfo* series) {
  // With one draw left, the coming draw is the one that must satisfy the guarantee. Super series
  // never use it; GetSkinWeightList drops their Popular skins instead.
  return series->LeftGuaranteedCount() <= 1 && !series->Is(SeriesType::Super);
}

bool DollDateManager::IsOverGuaranteedLevel(const SeriesInfo* series, int dollSkin) {
  return dollSkin >= series->Config->GuaranteedLevel;
}

void DollDateManager::UpdateGuaranteedData(SeriesInfo* series, int dollSkin) {
  int& low_draws = series->Archive->GuaranteedCumulativeCount;
  // Counts the draws in a row that stayed below the guaranteed level. At level 3, skins 1, 2 and 3
  // take the count from 0 to 1, 2 and back to 0. `low_draws` is a reference, so this writes to the
  // archive.
  low_draws = IsOverGuaranteedLevel(series, dollSkin) ? 0 : low_draws + 1;
  Info.SaveSeries();
}

// ---- Drawing dolls and skins

DollInfo* DollDateManager::ExtractDoll(int seriesId, bool isGuaranteed) const {
  return ExtractDoll(Reported(GetSeriesInfo(seriesId), seriesId), isGuaranteed);
}

DollInfo* DollDateManager::ExtractDoll(std::string_view seriesName, bool isGuaranteed) const {
  return ExtractDoll(Reported(GetSeriesInfoByName(seriesName), seriesName), isGuaranteed);
}

// Picks a doll only: no skin or item is drawn, no box is taken, and the guarantee count doesn't
// move.
DollInfo* DollDateManager::ExtractDoll(const SeriesInfo* series, bool isGuaranteed) const {
  return series ? GetRandomDoll(GetDollWeightList(series, isGuaranteed)) : nullptr;
}

std::vector<SeriesOpenResult> DollDateManager::ExtractDolls(int seriesId, int count) {
  return ExtractDolls(Reported(GetSeriesInfo(seriesId), seriesId), count);
}

std::vector<SeriesOpenResult> DollDateManager::ExtractDolls(std::string_view seriesName, int count) {
  return ExtractDolls(Reported(GetSeriesInfoByName(seriesName), seriesName), count);
}

// Draws prizes without needing or taking boxes, though each successful draw still moves the
// guarantee count and saves it. Draws with no prize are skipped, so the list can be shorter than
// `count`. A null series gives an empty list.
std::vector<SeriesOpenResult> DollDateManager::ExtractDolls(SeriesInfo* series, int count) {
  std::vector<SeriesOpenResult> prizes;
  for (int i = 0; series && i < count; ++i) {
    if (const auto prize = DrawDollBox(*series)) prizes.push_back(*prize);
  }
  return prizes;
}

std::vector<DollWeight> DollDateManager::GetDollWeightList(const SeriesInfo* series,
                                                           bool isGuaranteed) const {
  const auto& row = *series->Config;
  const auto meets_guarantee = [&](int rarity) { return rarity >= row.GuaranteedLevel; };
  std::vector<DollWeight> lines;
  for (size_t i = 0; i < std::min(row.DollsID.size(), row.DollsWeight.size()); ++i) {
    const DollInfo* doll = GetDollInfo(row.DollsID[i]);
    // A doll that is not in the sheets is left out of every draw: drawn, it would open into nothing.
    if (!doll) {
      if (isGuaranteed) Log::Error("[GetDollWeightList]Doll {0} noy has info!", row.DollsID[i]);
    } else if (!isGuaranteed || std::ranges::any_of(doll->Config->Rarity, meets_guarantee)) {
      // Only accepted dolls enter the running total, so the odds spread over those that remain. If
      // weights are 50, 30 and 20 and the first doll is left out, the totals are 30 and 50, and
      // the chances 60% and 40%.
      AddLine(lines, doll->ID, row.DollsWeight[i]);
    }
  }
  return lines;
}

DollInfo* DollDateManager::GetRandomDoll(const std::vector<DollWeight>& weights) const {
  // Pick needs at least one line, so an empty list is answered with null here.
  return weights.empty() ? nullptr : GetDollInfo(Pick(weights).DollId);
}

int DollDateManager::ExtractDollSkin(const DollInfo* doll, bool isInSuperBall, bool isGuaranteed,
                                     int advancedLevel) {
  return GetRandomSkin(GetSkinWeightList(doll, isInSuperBall, isGuaranteed, advancedLevel));
}

std::vector<SkinWeight> DollDateManager::GetSkinWeightList(const DollInfo* doll, bool isInSuperBall,
                                                           bool isGuaranteed, int advancedLevel) {
  const auto& row = *doll->Config;
  std::vector<SkinWeight> lines;
  for (size_t i = 0; i < std::min(row.Rarity.size(), row.SkinWeight.size()); ++i) {
    // Super series drop Popular skins on every draw and ignore the guarantee. Other series drop
    // skins below `advancedLevel`, and only on a guaranteed draw.
    const bool too_plain = isInSuperBall ? row.Rarity[i] == static_cast<int>(Rarity::Popular)
                                         : isGuaranteed && row.Rarity[i] < advancedLevel;
    // A skin's level is its position counted from 1, and skipped skins don't shift it. With
    // rarities 1, 2 and 3 and a guarantee at 3, the one line left has level 3.
    if (!too_plain) AddLine(lines, static_cast<int>(i) + 1, row.SkinWeight[i]);
  }
  return lines;
}

int DollDateManager::GetRandomSkin(const std::vector<SkinWeight>& weights) {
  if (weights.empty()) {
    Log::Error("GetRandomSkin weightList error!");
    // Falls back to the first skin, so the caller always gets a level even when every skin was
    // filtered out.
    return 1;
  }
  return weights.size() == 1 ? weights.front().Level : Pick(weights).Level;
}

// ---- Drawing items

ItemInfo* DollDateManager::ExtractItem(int id) const {
  return ExtractItem(Reported(GetItemSeriesInfo(id), id));
}

ItemInfo* DollDateManager::ExtractItem(std::string_view name) const {
  return ExtractItem(Reported(GetItemSeriesInfoByName(name), name));
}

ItemInfo* DollDateManager::ExtractItem(const ItemSeriesInfo* series) const {
  const ItemList prizes = ExtractItems(series, 1);
  return prizes.empty() ? nullptr : prizes.front();
}

DollDateManager::ItemList DollDateManager::ExtractItems(int id, int count) const {
  return ExtractItems(Reported(GetItemSeriesInfo(id), id), count);
}

DollDateManager::ItemList DollDateManager::ExtractItems(std::string_view name, int count) const {
  return ExtractItems(Reported(GetItemSeriesInfoByName(name), name), count);
}

DollDateManager::ItemList DollDateManager::ExtractItems(const ItemSeriesInfo* series, int count) const {
  if (!series) return {};
  // Built once and used for every draw. Nothing is removed after a win, so the odds stay the same
  // and an item can come up more than once.
  const std::vector<ItemWeight> lines = GetItemWeightList(GetItemInfoListBySeries(series->ID));
  ItemList prizes;
  for (int i = 0; !lines.empty() && i < count; ++i) prizes.push_back(GetRandomItem(lines));
  return prizes;
}

// The series makes no difference: every doll box draws from the full item list.
ItemInfo* DollDateManager::ExtractItemFormDollBox(int /*seriesId*/) const {
  return GetRandomItem(GetItemWeightList(items_.List));
}

std::vector<ItemWeight> DollDateManager::GetItemWeightList(const ItemList& items) {
  std::vector<ItemWeight> lines;
  for (const ItemInfo* item : items) AddLine(lines, item->ID, item->Config->Weight);
  return lines;
}

ItemInfo* DollDateManager::GetRandomItem(const std::vector<ItemWeight>& weights) const {
  return weights.empty() ? nullptr : GetItemInfo(Pick(weights).ItemId);
}

}  // namespace Torvik::Construct
