#pragma once

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "ui/ui_events.h"

namespace Quillo::UI {

/// The lives, with the time until the next. A tap offers more.
class UIStatusBarHeart : public Component {
 public:
  void OnHeartButton();

  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

  Ref<Button> Btn;
  Ref<SceneObject> InfiniteImage;
  Ref<Text> NumText;
  Ref<Text> CountDownText;
  Ref<SceneObject> PlusIcon;
  int MaxLifeCount = 5;
  /// Seconds until the next refresh.
  float TimeCheck = kRefreshPeriod;
  /// Lives were just bought, and the count holds still for a moment.
  bool IsPlayingLifeCountGrowEffect = false;

  REFLECT(UIStatusBarHeart, (), Btn, InfiniteImage, NumText, CountDownText, PlusIcon, OnHeartButton)

 private:
  static constexpr float kRefreshPeriod = 0.1f;

  void Refresh();
  void HoldCount();
};

/// The coins. A tap opens the store.
class UIStatusBarCoin : public Component {
 public:
  void OnCoinButton();

  void OnStart() override;

  /// Whether it begins with the profile's coins.
  bool IsRefresh = true;
  Ref<Button> Btn;
  Ref<Text> NumText;
  Ref<SceneObject> PlusIcon;
  Ref<SceneObject> CollectEffect;
  /// Whether the store brings the main view back when it closes.
  bool ShowMainWhenClose = true;
  float CoinCollectEffectTime = 1.3f;
  bool IsPlayingCoinCollectEffect = false;

  REFLECT(UIStatusBarCoin, (), IsRefresh, Btn, NumText, PlusIcon, CollectEffect, ShowMainWhenClose,
          CoinCollectEffectTime, OnCoinButton)

 private:
  void OnUpdateCoin(const UpdateCoinEvent& event);
  void ShowCollectEffect(bool show);
};

}  // namespace Quillo::UI
