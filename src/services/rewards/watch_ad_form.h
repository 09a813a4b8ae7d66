#pragma once

#include <optional>

#include "data/item_id.h"
#include "data/text/text_localization.h"
#include "services/ads/placement.h"
#include "ui/form.h"
#include "ui/widgets/labels.h"

namespace Config {
struct AdvertisementConfigData;
}

namespace Quillo::UI {

/// Free coins for videos, several in a row, each worth more than the last. Members get theirs without one.
/// What has been earned is granted once, however the form closes.
class UIWatchADForm : public UIFormBase {
 public:
  /// The one for this player.
  static Monetization::EPlacement Placement();

  /// The offer.
  void ShowState1();
  /// The sum so far.
  void ShowState2();
  void OnAdBtn();
  void OnGetReward() { Close(); }

  void OnVideoSuccess(double revenue, const std::string& precision);
  void OnVideoClosed() { Close(); }
  void OnVideoFailed() { Close(); }

  void Show() override;
  void Close() override;
  void PostOutAnim() override;
  void EnableAllButtons() override;

  Ref<SceneObject> State1;
  Ref<Button> ShowVideoButton;
  Ref<UITextLocalization> ShowVideoButtonText;
  Ref<UITextLocalization> OfferText;
  Ref<Button> CloseButton;
  Ref<SceneObject> State2;
  Ref<SpriteText> CountText;
  Ref<SceneObject> MultiButton;
  Ref<SceneObject> SingleButton;
  float NumGrowDuration = 0.5f;

  REFLECT(UIWatchADForm, (UIFormBase), State1, ShowVideoButton, ShowVideoButtonText, OfferText, CloseButton,
          State2, CountText, MultiButton, SingleButton, NumGrowDuration, OnAdBtn, OnGetReward)

 private:
  enum class Phase { Offering, Watching, Closing };

  /// For the video just watched. None when the sheet has no reward.
  std::optional<Torvik::Construct::ItemGroup> RewardOnLadder() const;

  const Config::AdvertisementConfigData* CurAdvertisementConfigData = nullptr;
  /// What has been earned in this showing.
  std::optional<Torvik::Construct::ItemGroup> item;
  int shown_count_ = 0;
  Phase phase_ = Phase::Offering;
};

}  // namespace Quillo::UI
