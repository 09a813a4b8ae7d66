#pragma once

#include <functional>
#include <optional>

#include "data/text/text_localization.h"
#include "engine/ui/text.h"
#include "ui/form.h"

namespace Config {
struct AdvertisementConfigData;
}

namespace Quillo::UI {

/// Shows the lives and the time until the next. It sells a refill, and gives one life for a video.
class UILifeForm : public UIFormBase {
 public:
  void OnPlayBtn();
  void OnBuyBtn();
  void OnAdBtn();
  void OnCloseBtn() override;

  void Open(const UIUserData& userData) override;
  void Show() override;
  void Close() override;
  void PostOutAnim() override;
  void OnUpdate() override;

  /// Shown with some lives, with none, with all, and (the last two) while they are infinite.
  Ref<SceneObject> Lives, MoreLives, FullLives, UnlimitedLives, InfiniteHeart;
  Ref<Text> HeartCountText;
  Ref<SceneObject> TimeGroup, TimeGroup2;
  Ref<Text> TimeText, CostText1, CostText2;
  Ref<SceneObject> PlayButton, BuyButton, FreeButton;
  Ref<UITextLocalization> FreeButtonTagText;
  /// The buttons without the video offer, and with it.
  Ref<SceneObject> SingleButton, MultiButton;
  /// The price of a refill, and the lives that it gives.
  /// None when the tuning sheet left it unread: the lives are then not sold.
  std::optional<int> LifePrice;
  int Quantity = 5;
  bool CanUpdate = false;
  /// Runs once, when the form has closed.
  std::function<void()> CloseCallBack;
  const Config::AdvertisementConfigData* ADConfigData = nullptr;

  REFLECT(UILifeForm, (UIFormBase), Lives, MoreLives, FullLives, UnlimitedLives, InfiniteHeart,
          HeartCountText, TimeGroup, TimeGroup2, TimeText, CostText1, CostText2, PlayButton, BuyButton,
          FreeButton, FreeButtonTagText, SingleButton, MultiButton, OnPlayBtn, OnBuyBtn, OnAdBtn)

 private:
  void ShowLives(int lives);
  bool HasVideoOffer() const;
  void CheckVideoButton();
  void Refill();
};

}  // namespace Quillo::UI
