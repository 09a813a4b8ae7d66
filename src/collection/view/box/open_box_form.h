#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "collection/model/entries.h"
#include "collection/view/box/open_box_widgets.h"
#include "engine/anim/tween.h"
#include "engine/ui/dropdown.h"
#include "ui/form.h"

namespace Quillo::UI {

/// The box screen: three tabs of ways to come by a box. A prize is drawn and saved before its box opens.
class UIOpenBoxForm : public UIFormBase {
 public:
  void Open(const UIUserData& userData) override;
  void Show() override;
  void Close() override;
  void PostOutAnim() override;
  void OnEnable() override;
  void OnDisable() override;

  // ---- Browsing

  void ChangeToPurchasedView() { ChangeTab(OpenBoxFormState::Purchased); }
  void ChangeToRazidazeBallsView() { ChangeTab(OpenBoxFormState::RazidazeBalls); }
  void ChangeToFurnitureView() { ChangeTab(OpenBoxFormState::Furniture); }
  /// Reads the tab again, and leaves the box hidden.
  void Refresh();
  void OnLeftBtn() { Browse(-1); }
  void OnRightBtn() { Browse(1); }
  void OnGuideButton();
  void OnHomeButton();
  void OnGoToShopButton();

  // ---- Paying: with a ticket, with coins, or with the week's free box

  void OnOpenBtn();
  void OnBuyBtn();
  void OnFreeButton();
  void OnSkipOpenBoxButton();

  /// The panels for browsing and for opening.
  Ref<SceneObject> BoxStore;
  Ref<SceneObject> BoxOpen;
  Ref<Text> TitleName;
  Ref<UIOpenBoxButtonCell> PurchasedButton;
  Ref<UIOpenBoxButtonCell> RazidazeBallsButton;
  Ref<UIOpenBoxButtonCell> FurnitureButton;
  Ref<Animator> LeftRightButtonAnim;
  Ref<UIOpenBoxBottomText> BottomText;
  Ref<Button> GuideButton;
  Ref<UIOpenBoxBottomButtons> BottomButtons;
  Ref<Dropdown> BoxChooseDropdown;
  Ref<Text> DropdownName;
  Ref<SceneObject> DropdownBg;
  Ref<SceneObject> EmptyGroup;
  Ref<SceneObject> SkipButtonObject;
  /// The tip that counts down to a guaranteed rare skin.
  Ref<Animator> TipsAnim;
  Ref<Text> TipsText;
  OpenBoxFormState FormState = OpenBoxFormState::RazidazeBalls;

  REFLECT(UIOpenBoxForm, (UIFormBase), BoxStore, BoxOpen, TitleName, PurchasedButton, RazidazeBallsButton,
          FurnitureButton, LeftRightButtonAnim, BottomText, GuideButton, BottomButtons, BoxChooseDropdown,
          DropdownName, DropdownBg, EmptyGroup, SkipButtonObject, TipsAnim, TipsText, ChangeToPurchasedView,
          ChangeToRazidazeBallsView, ChangeToFurnitureView, OnLeftBtn, OnRightBtn, OnGuideButton,
          OnHomeButton, OnGoToShopButton, OnOpenBtn, OnBuyBtn, OnFreeButton, OnSkipOpenBoxButton)

 private:
  /// A series that the entry on display can open.
  struct Choice {
    BoxType type;
    int id;
    std::string name;
    /// None when its sheet left it unread: such a box is not sold.
    std::optional<int> price;
    /// 0 where no guarantee is shown.
    int left_guaranteed;
  };

  static std::vector<Choice> ChoicesOf(const Torvik::Construct::OpenBoxItemInfo& entry);
  OpenBoxItemType CurItemType() const;
  void ChangeTab(OpenBoxFormState tab);
  void ReadData();
  void Browse(int step);
  void RefreshItemInfo();
  void RefreshBottom();
  void RefreshBoxView(const Choice& choice);
  void RefreshTip(int count);
  void SetBoxChooseDropdownOptions();
  void OnBoxChooseDropdownValueChanged(int index);
  void OnDropDown() { DropdownName->Value = BoxChooseDropdown->CaptionText(); }
  void HideAllBtn();
  void ShowBoxStore();
  void SlideOut(bool out);

  /// Draws the box on show, and only when it gives a prize pays for it (`pay`) and adds the prize, in one
  /// frame. False when it gave nothing.
  bool OpenShownBox(bool report_purchase, const std::function<void()>& pay);
  void CommitDollBox(int boxId, const Torvik::Construct::SeriesOpenResult& prize);
  void CommitItemBox(int boxId, const Torvik::Construct::ItemInfo* item);
  void ShowBoxOpen();
  void OfferLevel(std::optional<int> coins_short);
  /// Tells the player that the box on show cannot be had now.
  void SayNotForSale();

  std::vector<Torvik::Construct::OpenBoxItemInfo> ItemInfoList;
  /// -1 on an empty tab.
  int curItemInfoIndex = -1;
  std::vector<Choice> choices_;
  /// None when the entry has no series to offer.
  std::optional<Choice> shown_;
  bool isShowStartLevel = false;
  bool is_leaving_ = false;
  /// The guarantee tip is in, or on its way in.
  bool isShowTip = true;
  Tween tip_change_;
};

}  // namespace Quillo::UI
