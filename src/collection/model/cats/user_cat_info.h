#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/stored_record.h"
#include "foundation/prelude.h"

namespace Torvik::Construct {

inline constexpr size_t kClothesSlots = 5;

/// How far a place group has been built.
struct PlaceLevel {
  int Status = 0;  ///< above 0 it is owned
  bool isNew = true;

  static constexpr std::string_view kNeededFields[] = {"Status"};

  REFLECT(PlaceLevel, (), Status, isNew)
};

/// The counters of one task type, by goal id.
struct NekoTaskRecord {
  std::map<int, int> RecordList;

  static constexpr std::string_view kNeededFields[] = {"RecordList"};

  REFLECT(NekoTaskRecord, (), RecordList)
};

struct YardInfo {
  YardInfo() = default;
  YardInfo(int yardId, int status) : YardId(yardId), YardStatus(status) {}

  int YardId = 0;
  int YardStatus = 0;  ///< a `NekoYardStatus`
  std::vector<int> VisitingCats;
  int64_t UpdateTimer = 0;

  static constexpr std::string_view kNeededFields[] = {"YardId", "YardStatus"};

  REFLECT(YardInfo, (), YardId, YardStatus, VisitingCats, UpdateTimer)
};

struct CatInfo {
  static constexpr int kNowhere = -1;

  CatInfo() = default;
  CatInfo(int catId, int positionId, int yardId)
      : CatId(catId), YardId(yardId), PositionId(positionId), ClothesID(kClothesSlots) {}

  int CatId = 0;
  int YardId = 0;
  bool Owned = false;
  int PositionId = kNowhere;
  bool isNew = true;
  int CatLevelProgress = 1;  ///< the cat's level to play next
  int CostumeID = 0;
  std::vector<int> ClothesID;  ///< 0 is an empty slot
  int CatStoryGiftProgress = 0;

  static constexpr std::string_view kNeededFields[] = {
      "CatId", "YardId", "Owned", "PositionId", "CatLevelProgress", "CostumeID", "ClothesID"};

  REFLECT(CatInfo, (), CatId, YardId, Owned, PositionId, isNew, CatLevelProgress, CostumeID, ClothesID,
          CatStoryGiftProgress)
};

struct NekoGoal {
  enum class NekoGoalStatus { Locked, Unlocked, Completed, Redeemed, OnShow };
  REFLECT_NESTED_ENUM(NekoGoalStatus, Locked, Unlocked, Completed, Redeemed, OnShow)

  NekoGoal() = default;
  explicit NekoGoal(int goalId) : GoalID(goalId), IsNew(true) {}

  NekoGoalStatus CurrentStatus = NekoGoalStatus::Locked;
  int GoalID = 0;
  bool IsNew = false;

  static constexpr std::string_view kNeededFields[] = {"CurrentStatus", "GoalID"};

  REFLECT(NekoGoal, (), CurrentStatus, GoalID, IsNew)
};

/// The cats that wear one skin.
struct SkinWorn {
  std::vector<int> CatList;

  static constexpr std::string_view kNeededFields[] = {"CatList"};

  REFLECT(SkinWorn, (), CatList)
};

/// The player's progress in one timed activity.
struct ActivityDic {
  enum class ActivityStatus { Locked, Unlocked, Completed };
  REFLECT_NESTED_ENUM(ActivityStatus, Locked, Unlocked, Completed)

  ActivityDic() = default;
  ActivityDic(int id, int type) : ID(id), Type(type) {}

  int ID = 0;
  int StartStage = 0;
  int Progress = 0;
  int ShowedProgress = 0;
  int Type = 0;
  int64_t StartTime = 0;
  int64_t EndTime = 0;
  ActivityStatus Status = ActivityStatus::Locked;

  static constexpr std::string_view kNeededFields[] = {"ID", "Progress", "Type", "Status"};

  REFLECT(ActivityDic, (), ID, StartStage, Progress, ShowedProgress, Type, StartTime, EndTime, Status)
};

}  // namespace Torvik::Construct

/// The stored state of the cat yard. Its maps are keyed by id, which is stored as decimal text.
class MK_UserCatInfo : public StoredRecord {
 public:
  // The task types that levels count towards.
  static constexpr int kFirstAttemptWinsTask = 801;
  static constexpr int kWinsTask = 802;
  static constexpr int kCoinsWonTask = 804;

  MK_UserCatInfo();

  /// Adds to the counter of every goal that follows the task type.
  void IncreaseCatTaskForType(int TypeId, int Value);
  void ResetCatTaskForType(int TypeId);
  /// With either of these, the goal follows the task type from then on.
  void ResetCatTaskForType(int GoalId, int TypeId);
  int GetCatTaskForType(int GoalId, int TypeId);

  STORED_FIELD(PlaceLevelDict, std::map<int, Torvik::Construct::PlaceLevel>());
  STORED_FIELD(YardInfoDict, std::map<int, Torvik::Construct::YardInfo>());
  STORED_FIELD(CatInfoDict, std::map<int, Torvik::Construct::CatInfo>());
  STORED_FIELD(CurrentYard, 1);
  STORED_FIELD(LastCheckedLevel, 0);
  STORED_FIELD(RedeemedGiftList, std::vector<int>());
  STORED_FIELD(TotalSpinCount, 0);
  STORED_FIELD(TotalCatSpinCount, 0);
  STORED_FIELD(TotalFurnitureSpinCount, 0);
  STORED_FIELD(NekoGoalDict, std::map<int, Torvik::Construct::NekoGoal>());
  STORED_FIELD(OpenedBtnList, std::vector<int>());
  STORED_FIELD(SkinWornDict, std::map<int, Torvik::Construct::SkinWorn>());
  STORED_FIELD(ActivitiesDic, std::map<int, Torvik::Construct::ActivityDic>());
  STORED_FIELD(CatTaskStartTime, std::map<int, int64_t>());
  STORED_FIELD(CatTaskProcess, std::map<int, int>());
  STORED_FIELD(CatTaskOldProcess, std::map<int, int>());
  STORED_FIELD_AS(RP_Story, RPStory, std::map<int, int>());
  STORED_FIELD_AS(RP_SkinIsNewList, RPSkinIsNewList, std::map<int, bool>());
  STORED_FIELD(TotalNotCatBlindBoxCount, 0);
  STORED_FIELD(TotalCatBlindBoxCount, 0);
  STORED_FIELD(TaskRecordDict, std::map<int, Torvik::Construct::NekoTaskRecord>());
  STORED_FIELD(PassLevelActivityCount, 0);
};
