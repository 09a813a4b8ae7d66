#include "collection/model/cats/user_cat_info_manager.h"
#include "data/profile_fixture.h"

namespace {

using namespace Torvik::Construct;
using Status = NekoGoal::NekoGoalStatus;
using testing::ElementsAre;

class CatYard : public ProfileFixture {
 protected:
  static MK_UserCatInfoManager& Yard() { return *MK_UserCatInfoManager::Instance(); }
  static void AddGoal(int id, Status status) {
    Yard().Info.NekoGoalDict.emplace(id, NekoGoal(id));
    Yard().ChangeGoalState(id, status);
  }
};

TEST_F(CatYard, TheSecondYardOpensWithEnoughCats) {
  EXPECT_TRUE(Yard().YardUnlocked(1));
  EXPECT_EQ(Yard().GetYardUnlockStatus(1), MK_UserCatInfoManager::NotExist);
  Yard().UpdateYard(1);
  Yard().SetMainLinePhoto();
  Yard().Info.CatInfoDict.at(1).Owned = true;
  EXPECT_FALSE(Yard().YardUnlocked(2));
  EXPECT_FALSE(Yard().HavePendingUnlockedYard());
  Yard().Info.CatInfoDict.at(2).Owned = true;
  Yard().RefreshYardStatus();
  Yard().UpdateYard(1);
  Reload();
  EXPECT_TRUE(Yard().YardNeedNotif(2));
  EXPECT_TRUE(Yard().CheckFinishMainLinePhoto());
  EXPECT_EQ(Yard().OwnCatCount(), 2);
}

TEST_F(CatYard, GoalsAreListedCompletedFirstAndCleaningBuildsAPlace) {
  Yard().UpdateYard(1);
  AddGoal(1, Status::Unlocked);
  AddGoal(2, Status::Unlocked);
  AddGoal(3, Status::Completed);
  AddGoal(4, Status::Redeemed);
  AddGoal(5, Status::Completed);
  Reload();
  std::vector<int> listed;
  for (const NekoGoal* goal : Yard().GetAllNekoGoals()) listed.push_back(goal->GoalID);
  EXPECT_THAT(listed, ElementsAre(3, 1, 2));

  EXPECT_FALSE(Yard().CheckCleanTaskFinish());
  EXPECT_EQ(Yard().TotalItemsInYard(1), 1);
  Yard().RedeemedGaol(1);
  EXPECT_TRUE(Yard().CheckCleanTaskFinish());
  EXPECT_EQ(Yard().TotalItemsInYard(1), 2);
}

TEST_F(CatYard, AGoalCountsFromWhenItJoinsATask) {
  constexpr int kTask = MK_UserCatInfo::kFirstAttemptWinsTask;
  Yard().Info.ResetCatTaskForType(2, kTask);
  Yard().Info.IncreaseCatTaskForType(kTask, 3);
  EXPECT_EQ(Yard().Info.GetCatTaskForType(3, kTask), 0);
  Yard().Info.IncreaseCatTaskForType(kTask, 1);
  Reload();
  Profile().ResetConsecutive();
  EXPECT_EQ(Yard().Info.GetCatTaskForType(2, kTask), 4);
  EXPECT_EQ(Yard().Info.GetCatTaskForType(3, kTask), 1);
  Profile().Info.TotalChallengeTime = 1;
  Profile().ResetConsecutive();
  EXPECT_EQ(Yard().Info.GetCatTaskForType(2, kTask), 0);
}

TEST_F(CatYard, WhatDoesNotExistIsLoggedAndLeftAlone) {
  Yard().UnlockPlace(1, 1, 0);
  Yard().RedeemedGaol(9);
  Yard().UpdateProcess(9);
  EXPECT_FALSE(Yard().IsItemOwned(1) || Yard().YardNeedNotif(9) || Yard().YardUnlocked(9) ||
               Yard().CanWearCostume(9));
  EXPECT_EQ(Yard().GetCatLevelCount(9), 0);
  EXPECT_EQ(TakeErrors().size(), 7u);

  CatPreviewInfo preview(1);
  preview.SetData(5, {1, 2, 3, 4, 5, 6});
  preview.SetData(5, {9});
  EXPECT_THAT(preview.ClothesID, ElementsAre(9, 2, 3, 4, 5));
}

}  // namespace
