#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/form.h"

namespace Config {
struct BonusItemInfoData;
struct PurchaseInfoData;
}  // namespace Config

namespace Quillo::UI {

/// The picture for an icon name of the purchase sheet.
struct ItemIcon {
  std::string ItemName;
  const Sprite* Icon = nullptr;

  REFLECT(ItemIcon, (), ItemName, Icon)
};

/// Sells one entry of the purchase sheet for coins. An entry without a price is a gift, handed over on
/// leaving.
class UIItemBuyForm : public UIFormBase {
 public:
  using Action = std::function<void()>;

  /// Opens, sets up and shows the form.
  static void Offer(const std::string& purchaseId, Action success, Action close = {});

  /// The key is "PurchaseId".
  void Init(const UIUserData& userData);
  /// `close` runs when the player leaves without buying. Either may be empty.
  void SetCallBack(Action success, Action close = {});

  void OnBuyBtn();
  void Exit();
  /// Hands over what was paid for.
  void CostSuccessCallback();

  void Show() override;

  std::vector<UI::ItemIcon> ItemIcons;
  Ref<Text> TitleText;
  Ref<Image> ItemIcon;
  Ref<Text> ItemCount, InfoText, CostCount;
  Ref<SceneObject> BuyButton, OKButton;
  /// The coins, for a price in a level. Outside one, the status bar shows them.
  Ref<SceneObject> Balance;
  /// All around the panel. It is off for a gift, so that a stray tap does not pass it by.
  Ref<Button> FullButton;
  int CostCountNumber = 0;
  /// Whether its sheet left the price unread.
  bool Unpriced = false;
  int BonusId = 0;
  Action SuccessCallback;
  Action CloseCallback;
  bool DoPurchase = false;
  std::string IconName;
  std::string PurchaseId;

  REFLECT(UIItemBuyForm, (UIFormBase), ItemIcons, TitleText, ItemIcon, ItemCount, InfoText, CostCount,
          BuyButton, OKButton, Balance, FullButton, OnBuyBtn, Exit)

 private:
  void ShowPurchase(const Config::PurchaseInfoData& row);
  void GrantBonus();
  void WarnOfTooFewCoins() const;

  /// Empty when the sheets lack the purchase or its bonus.
  std::vector<const Config::BonusItemInfoData*> bonusData;
};

}  // namespace Quillo::UI
