#pragma once

#include "services/rewards/reward_form.h"

namespace Config {
struct DailyBonusConfigData;
}

namespace Quillo::UI {

/// One day of the week, with its first reward.
class UIDailyBonusCell : public Component {
 public:
  virtual void InitReward(const ItemGroups& rewards);
  /// Negative for a day that has been collected.
  void SetDaysAhead(int days);

  std::vector<RewardIcon> RewardIconList;
  /// For a day to come, a collected day, and today.
  Ref<SceneObject> GiftGroup;
  Ref<SceneObject> RewardGroup;
  Ref<SceneObject> ActiveGroup;
  Ref<Image> RewardIconImage;
  Ref<Text> RewardCountText;

  REFLECT(UIDailyBonusCell, (), RewardIconList, GiftGroup, RewardGroup, ActiveGroup, RewardIconImage,
          RewardCountText)

 protected:
  void ShowReward(const Torvik::Construct::ItemGroup& reward, Image& icon, Text& count) const;
};

/// The seventh day, which has two.
class UIDailyBonusBigCell : public UIDailyBonusCell {
 public:
  void InitReward(const ItemGroups& rewards) override;

  Ref<Image> RewardIconImage2;
  Ref<Text> RewardCountText2;

  REFLECT(UIDailyBonusBigCell, (UIDailyBonusCell), RewardIconImage2, RewardCountText2)
};

/// The week of daily rewards. The first `Close` collects today's, which a video may then double, and the
/// second closes. Members have it doubled without a video.
class UIDailyBonusForm : public UIFormBase {
 public:
  static constexpr std::string_view DOUBLE_ANIM = "selectdouble";

  /// `day` is 1 to 7.
  ItemGroups GetRewardByDay(int day) const;
  /// With `grow`, each count runs up to its double.
  void InitItem(const ItemGroups& items, bool grow);
  void CheckVideoButton();
  void OnAdBtn();

  // The animator calls these: at the end of "select1" to "select7", and within the doubling.
  void ShowRewardFinishCheck();
  void RefreshDoubleCoinNum();

  void Show() override;
  void Close() override;
  void Refocus() override;
  void PreInAnim() override;
  void PostInAnim() override;

  std::vector<Ref<UIDailyBonusCell>> DailyBonusCellList;
  /// Holds the reward cells.
  Ref<SceneObject> RewardView;
  std::vector<Ref<UIRewardCell>> RewardCellList;
  std::vector<RewardIcon> RewardIconList;
  Ref<Button> AdButton;
  float NumGrowDuration = 0.5f;

  REFLECT(UIDailyBonusForm, (UIFormBase), DailyBonusCellList, RewardView, RewardCellList, RewardIconList,
          AdButton, NumGrowDuration, OnAdBtn, ShowRewardFinishCheck, RefreshDoubleCoinNum)

 private:
  void Collect();
  void Grant(const std::function<void()>& then);
  void PlayDoubling();
  void ShowMask(bool show) { MaskButton->Object()->SetActive(show); }

  int TapCount = 0;
  const Config::DailyBonusConfigData* DailyBonusConfig = nullptr;
  ItemGroups CurReward;
};

}  // namespace Quillo::UI
