#pragma once

#include <string_view>

#include "data/text/text_localization.h"
#include "ui/form.h"
#include "ui/status_bar/counters.h"
#include "ui/widgets/labels.h"

namespace Quillo::UI {

/// The banner between the winning move and the last bonus. It locks the screen, and closes by itself.
class UILevelCompleteForm : public UIFormBase {
 public:
  void Open(const UIUserData& userData) override;
  void PostOutAnim() override;

  float AnimDuration = 2.5f;

  REFLECT(UILevelCompleteForm, (UIFormBase), AnimDuration)
};

/// The button that cuts the last bonus short.
class UISkipLastBonusForm : public UIFormBase {
 public:
  void OnClickButton();

  REFLECT(UISkipLastBonusForm, (UIFormBase), OnClickButton)
};

/// Says that every level is done.
class UICompleteAllLevelForm : public UIFormBase {};

/// Pays a won level's coins as it opens, offers to double them, and leads back to the main scene.
class UISuccessLevelForm : public UIFormBase {
 public:
  static constexpr std::string_view COLLECT_ANIM_NAME = "collect";
  static constexpr std::string_view COLLECT_DOUBLE_ANIM_NAME = "collectdouble";

  void OnContinueButton();
  void OnAdBtn();
  /// The doubling animation calls it.
  void RefreshDoubleCoinNum() { BonusCount->SetText(std::to_string(GoldCount)); }

  void Open(const UIUserData& userData) override;
  void Show() override;
  /// Flies the coins to the counter first.
  void Close() override;
  void PreInAnim() override;
  void PostInAnim() override;
  void PostOutAnim() override;

  Ref<SpriteText> BonusCount;
  Ref<Button> ContinueButton;
  /// One flying coin, the parent of its copies, and their number.
  Ref<SceneObject> GoldEffect;
  Ref<SceneObject> GoldEffectRoot;
  int GoldEffectCount = 5;
  // Seconds: until the player may go on; until the first coin flies, single and doubled; for the curtains.
  float WaitTime = 1;
  float GoldEffectWaitTime = 1;
  float DoubleGoldEffectWaitTime = 2;
  float SwitchSceneTime = 1.6f;
  /// The coins' curve.
  Ref<SceneObject> CoinPos1, CoinCtrlPos, CoinPos2;
  Ref<UIStatusBarCoin> CoinStatus;
  Ref<SceneObject> DoubleCoinButton, AdButton, FreeButton;
  Ref<UITextLocalization> FreeButtonTagText;
  int GoldCount = 0;
  bool IsDouble = false;

  REFLECT(UISuccessLevelForm, (UIFormBase), BonusCount, ContinueButton, GoldEffect, GoldEffectRoot,
          GoldEffectCount, WaitTime, GoldEffectWaitTime, DoubleGoldEffectWaitTime, SwitchSceneTime, CoinPos1,
          CoinCtrlPos, CoinPos2, CoinStatus, DoubleCoinButton, AdButton, FreeButton, FreeButtonTagText,
          OnContinueButton, OnAdBtn, RefreshDoubleCoinNum)

 private:
  int CoinsBeforeReward() const;
  void CheckVideoButton();
  void DoubleReward();
  void FlyCoins(float first_at);
  void FlyCoin(const std::vector<Vec3>& path);
  void GoBackToMain();
};

}  // namespace Quillo::UI
