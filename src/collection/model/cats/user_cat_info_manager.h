#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "collection/model/cats/user_cat_info.h"
#include "foundation/singleton.h"

namespace Config {
struct ItemBaseInfoData;
}

namespace Torvik::Construct {

/// A cat dressed for a preview. Not stored.
struct CatPreviewInfo {
  explicit CatPreviewInfo(int catId) : CatId(catId) {}

  /// Slots beyond the end of `cloth` keep what they hold.
  void SetData(int cos, const std::vector<int>& cloth);
  void ResetData();

  int CatId;
  int CostumeID = 0;
  std::vector<int> ClothesID = std::vector<int>(kClothesSlots);
};

class CatInfoUtility {};

/// The rules of the cat yard: yards, places, cats and goals. No screen shows them yet.
/// Asking about an entry or a row that does not exist is an error in the log, and gives false or 0.
class MK_UserCatInfoManager : public SimpleSingleton<MK_UserCatInfoManager> {
 public:
  /// Ordered, and stored as plain numbers.
  enum NekoYardStatus : int {
    NotExist = -10,
    Locked = 0,
    /// Unlocked, and the player has not been told.
    NotPopNotif = 10,
    HavePopNotif = 20,
    Entered = 30,
    FinishPhoto = 40,
  };

  struct SkinGridData {
    bool operator<(const SkinGridData& other) const { return SkinId < other.SkinId; }

    int SkinId = 0;
    std::string SkinIcon;
    std::string SkinName;
    int OwnCatId = 0;
    int Count = 0;
  };

  struct CatSkinData {
    /// By item id.
    bool operator<(const CatSkinData& other) const;

    const Config::ItemBaseInfoData* SkinInfo = nullptr;
    bool IsWear = false;
    bool IsOwn = false;
  };

  static constexpr int GIFT_REFRESH = 600;

  void Init() override { LoadData(); }
  void LoadData() { Info.InitFromUserData(); }
  /// Erases the whole preference store, not only the yard.
  void ClearData();

  // ---- Yards

  /// Makes the entries that are missing: of all yards, and of this one's places and cats. Always -1.
  int UpdateYard(int yardId);
  int GetYardUnlockStatus(int yardId) const;
  /// Only ever raises it.
  void SetYardUnlockStatus(int yardId, int status);
  /// Unlocks the yard, if the player owns enough cats.
  bool YardUnlocked(int yardId);
  void RefreshYardStatus();
  bool YardNeedNotif(int yardId) const { return YardIsAt(yardId, NotPopNotif); }
  void YardCompleteNotif(int yardId);
  bool YardJustUnlocked(int yardId) const { return YardIsAt(yardId, HavePopNotif); }
  bool HavePendingUnlockedYard() const;
  bool CheckFinishMainLinePhoto() const { return YardIsAt(Info.CurrentYard, FinishPhoto); }
  void SetMainLinePhoto() { SetYardUnlockStatus(Info.CurrentYard, FinishPhoto); }

  // ---- Places

  void UnlockPlace(int placeGroupId, int currentStatus, int Exp);
  bool IsItemOwned(int placeGroupID) const;
  int TotalItemsInYard(int yardID) const;

  // ---- Cats, costumes and gifts

  int OwnCatCount() const;
  int GetOwnedCatCount() const { return OwnCatCount(); }
  int GetCatLevelCount(int catIndex) const;
  /// Whether any piece of it is held.
  bool CanWearCostume(int CostumeId) const;
  bool CompleteCostume(int CostumeId) const;
  bool IsCatLevelGiftRedeemed(int giftId) const;
  /// In the shape of a reward: its ids, then its counts.
  static std::vector<std::vector<int>> GetBoxGift(int itemId, int itemCount) {
    return {{itemId}, {itemCount}};
  }
  std::vector<CatSkinData> CatSkinList(int /*catIndex*/) const { return {}; }
  void RefreshAllSkinList() {}
  void PurchaseCat(int /*catIndex*/) {}

  // ---- Goals. Their callers decide when they unlock and complete.

  /// The goals to show: completed ones first, then by id.
  std::vector<NekoGoal*> GetAllNekoGoals();
  void ChangeGoalState(int GoalsID, NekoGoal::NekoGoalStatus NewState);
  void RedeemedGaol(int goalId) { ChangeGoalState(goalId, NekoGoal::NekoGoalStatus::Redeemed); }
  void LockedGaol(int goalId) { ChangeGoalState(goalId, NekoGoal::NekoGoalStatus::Locked); }
  void LockedRareCatTask(int goalId) { LockedGaol(goalId); }
  void UpdateGoalStatus(NekoGoal& /*goal*/) {}
  void TryToUnlockGoal(NekoGoal& /*goal*/) {}
  int CatTaskProcess(const NekoGoal& /*goal*/) const { return 0; }
  /// Whether the current yard has been cleaned. If so, builds the place that comes with that.
  bool CheckCleanTaskFinish();
  void RefreshGoalSystem();

  // A goal's progress, and its progress as the player last saw it.
  void ChangeTaskProcess(int goalId, int process);
  void ChangeTaskOldProcess(int goalId, int process);
  int GetTaskProcess(int goalId) const;
  int GetTaskOldProcess(int goalId) const;
  bool IsChangeProcess(int goalId) const;
  void UpdateProcess(int goalId);

  // ---- Odds and ends

  /// Seconds since 1970 on the local wall clock.
  static int64_t NowTime();
  void CheckTutorOnEnter();
  void CheckTutorOnOpenLevel();
  /// The first direct child whose name contains `text`, or null.
  static SceneObject* FindChildContaining(const SceneObject& parent, std::string_view text);

  MK_UserCatInfo Info;
  static inline ThisRun<bool> JustCompleteCleanTask{false};

  // Room for the yard's screens to work in.
  std::map<int, CatPreviewInfo> CatPreviewDict;
  int itemCount = 0;
  std::map<int, std::vector<const Config::ItemBaseInfoData*>> AllSkinList;
  std::vector<std::vector<SkinGridData>> ObtainedSkinGridDataList;
  std::vector<std::vector<SkinGridData>> DressedSkinGridDataList;

 private:
  bool YardIsAt(int yardId, NekoYardStatus status) const;
};

}  // namespace Torvik::Construct
