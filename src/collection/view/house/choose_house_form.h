#pragma once

#include <functional>
#include <vector>

#include "collection/model/entries.h"
#include "engine/ui/text.h"
#include "ui/form.h"
#include "ui/widgets/page_view.h"

namespace Quillo::UI {

/// One house of the chooser: wrapped while it is locked, and smaller away from the middle.
class UIHouse : public Component {
 public:
  /// Hides it unless its house exists and is enabled.
  void Init(SceneObject* middle);
  void SetMiddleRect(SceneObject* middle) { Middle = middle; }
  bool IsOffered() const { return Info && Info->Config->Enable; }
  bool NeedsMembership() const;

  void RefreshState();
  void ShowHome() { Anim->Play("houseidle"); }
  void ShowBox() { Anim->Play("boxidle"); }
  void PlayOpenAnim(std::function<void()> callback);
  void ScaleByPosition();

  void OnUpdate() override;
  void OnEnable() override { is_state_stale_ = true; }

  int HouseId = 0;
  Ref<Animator> Anim;
  float OpenAnimTime = 0;
  Ref<SceneObject> Root;
  Ref<SceneObject> Lock;
  /// The scale lost for each world unit from the middle.
  float ScaleSpeed = 0;
  float MinScale = 0.8f;
  const Torvik::Construct::HouseInfo* Info = nullptr;

  REFLECT(UIHouse, (), HouseId, Anim, OpenAnimTime, Root, Lock, ScaleSpeed, MinScale)

 private:
  Ref<SceneObject> Middle;
  /// Its animator restarts on activation, possibly after this component has heard of it.
  bool is_state_stale_ = false;
};

/// The carousel in which the player enters a house, or buys one.
class UIChooseHouseForm : public UIFormBase {
 public:
  void Open(const UIUserData& userData) override;
  void Show() override;
  void PostOutAnim() override;
  void OnEnable() override;
  void OnDisable() override;

  void OnEnterButton();
  void OnBuyButton();

  std::vector<Ref<UIHouse>> Houses;
  Ref<Text> TitleText;
  Ref<Text> BuyPriceText;
  Ref<AutoAdsorbScrollView> HouseScroll;
  Ref<SceneObject> MiddleRectTransform;
  Ref<UICarouselIndicatorGroup> CarouselIndicator;
  Ref<SceneObject> EnterBtn;
  Ref<SceneObject> BuyBtn;
  /// Blocks input once a choice is made.
  Ref<SceneObject> TopMask;

  REFLECT(UIChooseHouseForm, (UIFormBase), Houses, TitleText, BuyPriceText, HouseScroll, MiddleRectTransform,
          CarouselIndicator, EnterBtn, BuyBtn, TopMask, OnEnterButton, OnBuyButton)

 private:
  void InitHouseCell();
  void ChangePage(int page);
  void ShowEnterButton();
  void ShowBuyButton();
  void MoveInto(UIHouse& house);
  void OfferLevel();
  /// Tells the player that the house on show cannot be had now.
  void SayNotForSale();

  std::vector<Ref<UIHouse>> pages_;
  int chooseHouseId = 0;
  bool isShowStartLevel = false;
  bool IsBuyHouse = false;
};

}  // namespace Quillo::UI
