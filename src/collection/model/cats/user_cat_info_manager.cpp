/*
 * Applies the rules of the cat yard to the stored maps in Info, using the sheets for what yards,
 * places, cats and goals exist. UpdateYard fills in missing yards, places and cats; most later
 * calls only look entries up, and do nothing or return a default when one is absent. Changes are
 * made in place and then saved map by map, so an edit without its matching save call stays in
 * memory. Some questions also write: YardUnlocked can unlock a yard, and CheckCleanTaskFinish can
 * build a place.
 */
#include "collection/model/cats/user_cat_info_manager.h"

#include <algorithm>

#include "data/lookup.h"
#include "data/profile/activity_info_manager.h"
#include "data/profile/user_info_manager.h"
#include "data/sheets/config_manager.h"
#include "engine/scene/scene_object.h"
#include "foundation/storage/player_prefs.h"
#include "services/analytics/analytics_utility.h"
#include "tutorial/tutorial_events.h"

namespace Torvik::Construct {
namespace {

using Fendl::Analytics::MK_AnalyticsUtility;
using GoalStatus = NekoGoal::NekoGoalStatus;

constexpr int kFirstYard = 1;
constexpr int kUnlistedGoalType = 5;
constexpr int kNoAutoConstruct = -1;

MK_ConfManager& Sheets() { return *MK_ConfManager::Instance(); }

// Looks up without inserting, unlike operator[], so asking about an unknown id leaves the stored
// map as it was.
template <class Map>
auto* Find(Map& map, int id) {
  const auto found = map.find(id);
  return found == map.end() ? nullptr : &found->second;
}

/// Passes on what was found, and logs it if there was nothing.
template <class T>
T* Reported(T* found, std::string_view what, int id) {
  if (!found) Log::Error("[MK_UserCatInfoManager] No {} {}", what, id);
  return found;
}

// For ids that ought to be present, as a miss is logged. Where absence is an ordinary answer, the
// code calls Find instead.
template <class Map>
auto* Entry(Map& map, std::string_view what, int id) {
  return Reported(Find(map, id), what, id);
}

const Config::NekoYardsData* YardRow(int id) {
  return Reported(Sheets().LoadNekoYardsSheet()->GetNekoYardsData(id), "row for yard", id);
}

bool IsHeld(int item_id) { return MK_UserInfoManager::Instance()->GetUserItemQuantity(item_id) > 0; }

}  // namespace

void CatPreviewInfo::SetData(int cos, const std::vector<int>& cloth) {
  CostumeID = cos;
  // Copies only as many ids as both lists have room for. Given two ids, it changes the first two
  // slots and leaves the rest as they were.
  std::copy_n(cloth.begin(), std::min(cloth.size(), ClothesID.size()), ClothesID.begin());
}

// Goes back to a fresh preview of the same cat.
void CatPreviewInfo::ResetData() { *this = CatPreviewInfo(CatId); }

// Orders skins by item id. SkinInfo is read on both sides, so neither may be null.
bool MK_UserCatInfoManager::CatSkinData::operator<(const CatSkinData& other) const {
  return SkinInfo->ItemId < other.SkinInfo->ItemId;
}

void MK_UserCatInfoManager::ClearData() { DravoUtils::DravoPlayerPref::DeleteAll(); }

// ---- Yards

int MK_UserCatInfoManager::UpdateYard(int yardId) {
  JustCompleteCleanTask = false;
  for (const auto& row : Sheets().LoadNekoYardsSheet()->DataArray) {
    // try_emplace leaves a yard that is already stored untouched, so running this again keeps the
    // player's progress.
    YardInfo& yard = Info.YardInfoDict.try_emplace(row.ID, row.ID, row.Open).first->second;
    // Lets the sheet raise a stored status but never lower it: stored 1 with sheet 2 becomes 2,
    // while stored 3 stays 3.
    yard.YardStatus = std::max(yard.YardStatus, row.Open);
  }
  Info.SaveYardInfoDict();

  for (const auto& row : Sheets().LoadNekoPlaceGroupSheet()->DataArray) {
    // Only places of the requested yard are added, starting at the sheet's default status. Places
    // already stored keep their level.
    if (row.YardID == yardId) Info.PlaceLevelDict.try_emplace(row.ID, PlaceLevel{row.Default});
  }
  Info.SavePlaceLevelDict();

  if (const auto* row = YardRow(yardId)) {
    // New cats start unowned and at no position. A cat that is already stored keeps its yard and
    // everything else.
    for (const int cat : row->Cats) Info.CatInfoDict.try_emplace(cat, cat, CatInfo::kNowhere, yardId);
  }
  Info.SaveCatInfoDict();
  return -1;
}

int MK_UserCatInfoManager::GetYardUnlockStatus(int yardId) const {
  const YardInfo* yard = Find(Info.YardInfoDict, yardId);
  return yard ? yard->YardStatus : NotExist;
}

void MK_UserCatInfoManager::SetYardUnlockStatus(int yardId, int status) {
  YardInfo* yard = Find(Info.YardInfoDict, yardId);
  // The status only moves up here, so a late or repeated call can't undo a later stage.
  if (!yard || yard->YardStatus >= status) return;
  yard->YardStatus = status;
  Info.SaveYardInfoDict();
}

// Not a plain query: once enough cats are owned, it marks the yard as unlocked with its notice
// pending, and saves. If NeedCats is 3, two owned cats give false, and the third makes the next
// call unlock the yard.
bool MK_UserCatInfoManager::YardUnlocked(int yardId) {
  if (yardId == kFirstYard || GetYardUnlockStatus(yardId) >= NotPopNotif) return true;
  const auto* row = YardRow(yardId);
  if (!row || OwnCatCount() < row->NeedCats) return false;
  SetYardUnlockStatus(yardId, NotPopNotif);
  return true;
}

void MK_UserCatInfoManager::RefreshYardStatus() {
  // Called for its side effect, which unlocks each yard that now has enough cats. The answers are
  // dropped.
  for (const auto& row : Sheets().LoadNekoYardsSheet()->DataArray) YardUnlocked(row.ID);
}

void MK_UserCatInfoManager::YardCompleteNotif(int yardId) {
  YardInfo* yard = Entry(Info.YardInfoDict, "yard", yardId);
  if (!yard) return;
  yard->YardStatus = HavePopNotif;
  Info.SaveYardInfoDict();
}

bool MK_UserCatInfoManager::HavePendingUnlockedYard() const {
  return std::ranges::any_of(Info.YardInfoDict, [](const auto& entry) {
    return entry.second.YardStatus == NotPopNotif || entry.second.YardStatus == HavePopNotif;
  });
}

bool MK_UserCatInfoManager::YardIsAt(int yardId, NekoYardStatus status) const {
  const YardInfo* yard = Entry(Info.YardInfoDict, "yard", yardId);
  return yard && yard->YardStatus == status;
}

// ---- Places

void MK_UserCatInfoManager::UnlockPlace(int placeGroupId, int currentStatus, int /*Exp*/) {
  PlaceLevel* place = Entry(Info.PlaceLevelDict, "place group", placeGroupId);
  if (!place) return;
  place->Status = currentStatus;
  Info.SavePlaceLevelDict();
  // Reached only when the place group is stored, so an unknown id reports nothing.
  MK_AnalyticsUtility::BuildFinish(placeGroupId);
}

bool MK_UserCatInfoManager::IsItemOwned(int placeGroupID) const {
  const PlaceLevel* place = Find(Info.PlaceLevelDict, placeGroupID);
  return place && place->Status > 0;
}

int MK_UserCatInfoManager::TotalItemsInYard(int yardID) const {
  const auto* row = YardRow(yardID);
  if (!row) return 0;
  return static_cast<int>(
      std::ranges::count_if(row->PlaceGroupIDs, [this](int id) { return IsItemOwned(id); }));
}

// ---- Cats, costumes and gifts

int MK_UserCatInfoManager::OwnCatCount() const {
  // Counts over the sheet's rows, so a stored cat that has no row is left out.
  const auto is_owned = [this](const Config::NekoCatsData& row) {
    const CatInfo* cat = Find(Info.CatInfoDict, row.ID);
    return cat && cat->Owned;
  };
  return static_cast<int>(std::ranges::count_if(Sheets().LoadNekoCatsSheet()->DataArray, is_owned));
}

int MK_UserCatInfoManager::GetCatLevelCount(int catIndex) const {
  const auto* row =
      Reported(Sheets().LoadNekoCatsSheet()->GetNekoCatsData(catIndex), "row for cat", catIndex);
  // A cat has as many levels as its row has story costs.
  return row ? static_cast<int>(row->StoryCost.size()) : 0;
}

bool MK_UserCatInfoManager::CanWearCostume(int CostumeId) const {
  const auto* row = Sheets().LoadNekoCatCostumeSheet()->GetNekoCatCostumeData(CostumeId);
  // One held piece of the costume is enough. Reported comes first so that a missing row ends the
  // test before `row` is used.
  return Reported(row, "row for costume", CostumeId) && std::ranges::any_of(row->Content, IsHeld);
}

// A complete costume is an item in its own right, held under the costume's id, so its pieces
// aren't checked.
bool MK_UserCatInfoManager::CompleteCostume(int CostumeId) const { return IsHeld(CostumeId); }

bool MK_UserCatInfoManager::IsCatLevelGiftRedeemed(int giftId) const {
  return Holds(Info.RedeemedGiftList, giftId);
}

// ---- Goals

std::vector<NekoGoal*> MK_UserCatInfoManager::GetAllNekoGoals() {
  // Completed goals come before Unlocked ones, each group by rising id: goals 1 Unlocked, 2
  // Completed and 3 Unlocked are returned as 2, 1, 3. The pointers lead into NekoGoalDict, so a
  // change made through one reaches the stored map but still needs a save.
  std::vector<NekoGoal*> goals;
  for (auto& [id, goal] : Info.NekoGoalDict) {
    if (goal.CurrentStatus != GoalStatus::Unlocked && goal.CurrentStatus != GoalStatus::Completed) continue;
    const auto* row = Reported(Sheets().LoadNekoGoalSheet()->GetNekoGoalData(id), "row for goal", id);
    if (row && row->Type != kUnlistedGoalType) goals.push_back(&goal);
  }
  // The map is already in the order of ids.
  std::ranges::stable_sort(goals, std::greater(), &NekoGoal::CurrentStatus);
  return goals;
}

void MK_UserCatInfoManager::ChangeGoalState(int GoalsID, GoalStatus NewState) {
  NekoGoal* goal = Entry(Info.NekoGoalDict, "goal", GoalsID);
  if (!goal) return;
  goal->CurrentStatus = NewState;
  Info.SaveNekoGoalDict();
}

bool MK_UserCatInfoManager::CheckCleanTaskFinish() {
  const auto* yard = YardRow(Info.CurrentYard);
  const NekoGoal* goal = yard ? Find(Info.NekoGoalDict, yard->CleanGoal) : nullptr;
  if (!goal) return false;
  // Redeemed counts as finished too, so collecting the reward doesn't make the task look undone.
  if (goal->CurrentStatus != GoalStatus::Completed && goal->CurrentStatus != GoalStatus::Redeemed)
    return false;
  if (yard->AutoConstruct != kNoAutoConstruct) UnlockPlace(yard->AutoConstruct, 1, 0);
  return true;
}

void MK_UserCatInfoManager::RefreshGoalSystem() {
  MK_UserInfoManager::Instance()->ResetConsecutive();
  const bool was_clean = CheckCleanTaskFinish();
  // Rules that advance goals belong between the two checks. There are none yet.
  JustCompleteCleanTask = CheckCleanTaskFinish() && !was_clean;
  // YardRow can't be null here, because CheckCleanTaskFinish returns true only after finding that
  // same row.
  if (JustCompleteCleanTask) MK_AnalyticsUtility::CleanTaskFinish(YardRow(Info.CurrentYard)->CleanGoal);
  Info.SaveNekoGoalDict();
}

void MK_UserCatInfoManager::ChangeTaskProcess(int goalId, int process) {
  Info.CatTaskProcess[goalId] = process;
  Info.SaveCatTaskProcess();
}

void MK_UserCatInfoManager::ChangeTaskOldProcess(int goalId, int process) {
  Info.CatTaskOldProcess[goalId] = process;
  Info.SaveCatTaskOldProcess();
}

int MK_UserCatInfoManager::GetTaskProcess(int goalId) const {
  const int* progress = Entry(Info.CatTaskProcess, "progress of goal", goalId);
  // A goal with no recorded progress reads as 0, and the miss is logged.
  return progress ? *progress : 0;
}

int MK_UserCatInfoManager::GetTaskOldProcess(int goalId) const {
  const int* progress = Entry(Info.CatTaskOldProcess, "previous progress of goal", goalId);
  return progress ? *progress : 0;
}

bool MK_UserCatInfoManager::IsChangeProcess(int goalId) const {
  const int* current = Entry(Info.CatTaskProcess, "progress of goal", goalId);
  const int* previous = Entry(Info.CatTaskOldProcess, "previous progress of goal", goalId);
  // A goal missing from either map counts as unchanged. Progress 5 against a previous 3 is a
  // change, until UpdateProcess copies the 5 across.
  return current && previous && *current != *previous;
}

void MK_UserCatInfoManager::UpdateProcess(int goalId) {
  if (const int* progress = Entry(Info.CatTaskProcess, "progress of goal", goalId))
    ChangeTaskOldProcess(goalId, *progress);
}

// ---- Odds and ends

int64_t MK_UserCatInfoManager::NowTime() {
  return MK_ActivityInfoManager::ConvertToUnixOfTime(TimeUtility::DeviceNow());
}

void MK_UserCatInfoManager::CheckTutorOnEnter() {
  Raise(GameTutorialEvent(TutorialEventEnum::EnterConstructGame));
}

void MK_UserCatInfoManager::CheckTutorOnOpenLevel() {
  Raise(GameTutorialEvent(TutorialEventEnum::OpenLevel));
}

// Searches direct children only, not their descendants, and returns the first whose name contains
// the text, matching case. Null means that none did.
SceneObject* MK_UserCatInfoManager::FindChildContaining(const SceneObject& parent, std::string_view text) {
  for (SceneObject* child : parent.Children()) {
    if (child->Name().find(text) != std::string::npos) return child;
  }
  return nullptr;
}

}  // namespace Torvik::Construct
