/*
 * Sells one row of the purchase sheet for coins, or gives it away when it has no price. Offer runs
 * the order the form needs: Init loads the row and its bonus, SetCallBack stores what is to
 * follow, and Show makes the form ready for a purchase. With a price, OnBuyBtn takes the coins and
 * then hands over the goods; without one, Exit grants the bonus on leaving. A price that could not
 * be read leads to neither.
 */
#include "puzzle/extras/forms/item_buy_form.h"

#include "data/profile/user_info_manager.h"
#include "data/sheets/config_manager.h"
#include "data/text/translate_manager.h"
#include "engine/scene/registry.h"
#include "puzzle/core/controller.h"
#include "puzzle/extras/forms/level_flow.h"
#include "puzzle/extras/hud/power_buttons.h"
#include "ui/common_functions.h"
#include "ui/dialogs/warning_form.h"
#include "ui/ui_manager.h"

namespace Quillo::UI {
namespace {

using Torvik::Construct::MK_UserInfoManager;

// Null means that the purchase is no power button, so its goods come from the bonus sheet instead.
const PowerButton* PowerSoldAs(std::string_view purchase_id) {
  const auto found = std::ranges::find(kPowerButtons, purchase_id, &PowerButton::purchase_id);
  return found == kPowerButtons.end() ? nullptr : &*found;
}

}  // namespace

REGISTER_COMPONENT(UIItemBuyForm);

void UIItemBuyForm::Offer(const std::string& purchaseId, Action success, Action close) {
  auto* form = OpenForm<UIItemBuyForm>("UIItemBuyForm");
  if (!form) return;
  form->Init({{"PurchaseId", purchaseId}});
  form->SetCallBack(std::move(success), std::move(close));
  form->Show();
}

void UIItemBuyForm::Init(const UIUserData& userData) {
  // Cleared before the lookup, so that an unknown id keeps nothing of an earlier offer: the price
  // is 0 and the bonus empty, and Exit then grants nothing.
  CostCountNumber = BonusId = 0;
  Unpriced = false;
  bonusData.clear();
  const auto id = userData.find("PurchaseId");
  PurchaseId = id == userData.end() ? "" : std::get<std::string>(id->second);
  MK_ConfManager* sheets = MK_ConfManager::Instance();
  const auto* row = sheets->LoadPurchaseInfoSheet()->GetPurchaseInfoData(PurchaseId);
  if (!row) return;
  CostCountNumber = row->GoldCost;
  Unpriced = row->Unread("GoldCost");
  BonusId = row->BonusId;
  IconName = row->Icon;
  if (const auto* bonus = sheets->LoadBonusItemInfoSheet()->GetBonusItemInfoData(BonusId)) bonusData = *bonus;
  ShowPurchase(*row);
}

void UIItemBuyForm::SetCallBack(Action success, Action close) {
  SuccessCallback = std::move(success);
  CloseCallback = std::move(close);
}

void UIItemBuyForm::OnBuyBtn() {
  // A price that its sheet left unread is not 0: the offer is neither sold nor given for it.
  if (Unpriced) return CommonFunctions::SayNotForSale();
  const bool has_goods = PowerSoldAs(PurchaseId) || !bonusData.empty();
  // DoPurchase stops a second tap from paying again while the form closes; Show resets it. A row
  // without goods is turned away here, before CostCoin can take any coins.
  if (CostCountNumber <= 0 || DoPurchase || !has_goods) return;
  if (!MK_UserInfoManager::Instance()->CostCoin(CostCountNumber)) return WarnOfTooFewCoins();
  CostSuccessCallback();
  Close();
  Raise(UpdateCoinEvent());
}

void UIItemBuyForm::Exit() {
  if (CostCountNumber <= 0 && !Unpriced) GrantBonus();
  // The callback runs from a copy, so it may replace CloseCallback without destroying the function
  // that is running.
  if (const Action on_close = CloseCallback) on_close();
  OnCloseBtn();
}

void UIItemBuyForm::CostSuccessCallback() {
  constexpr int kPowersInAPack = 3;
  DoPurchase = true;
  // A power is sold as a pack of three of its item, and the bonus row is then not granted.
  if (const PowerButton* power = PowerSoldAs(PurchaseId)) {
    MK_UserInfoManager::Instance()->AddItem(power->item, kPowersInAPack);
  } else {
    GrantBonus();
  }
  if (SuccessCallback) SuccessCallback();
}

void UIItemBuyForm::Show() {
  UIFormBase::Show();
  DoPurchase = false;
}

void UIItemBuyForm::ShowPurchase(const Config::PurchaseInfoData& row) {
  // An offer whose price did not read is no gift: its buy says that it cannot be had now.
  const bool has_price = CostCountNumber > 0 || Unpriced;
  FullButton->SetEnabled(has_price);
  BuyButton->SetActive(has_price);
  OKButton->SetActive(!has_price);
  if (Balance) Balance->SetActive(has_price && MK_PuzzleGameMain::IsGamePlaying());
  CostCount->Value = std::to_string(CostCountNumber);
  const auto icon = std::ranges::find(ItemIcons, IconName, &UI::ItemIcon::ItemName);
  // An icon name that is not in the list clears the picture, so that none is left over from an
  // earlier offer.
  ItemIcon->Picture = icon == ItemIcons.end() ? nullptr : icon->Icon;
  TitleText->Value = MK_TranslateManager::Instance()->Translate(row.Name);
  InfoText->Value = MK_TranslateManager::Instance()->Translate(row.Desc);
  ItemCount->Value = bonusData.empty() ? "" : fmt::format("x{}", bonusData.front()->Quantity);
}

void UIItemBuyForm::GrantBonus() {
  // Just the first bonus entry is granted, the same one whose quantity ShowPurchase displays: a
  // Quantity of 5 shows as "x5".
  if (bonusData.empty()) return;
  MK_UserInfoManager::Instance()->AddItem(bonusData.front()->ItemId, bonusData.front()->Quantity, true,
                                          false);
}

void UIItemBuyForm::WarnOfTooFewCoins() const {
  constexpr std::string_view kContent = "ITEM_BUY_NOT_ENOUGH_COIN_CONTENT";
  constexpr std::string_view kTitle = "ITEM_BUY_NOT_ENOUGH_COIN_TITLE";
  auto* warning = OpenForm<UIWarningForm>("UIWarningForm");
  // The one text serves both forms, so the way to the shop is the button's to say.
  if (PowerSoldAs(PurchaseId)) {
    warning->MultiButtonWarning(kContent, kTitle, "ITEM_BUY_NOT_ENOUGH_COIN_SHOP",
                                [] { LevelFlow::OpenStore(PayOrigin::buy_item, false); });
  } else {
    warning->SingleButtonWarning(kContent, kTitle);
  }
  warning->Show();
}

}  // namespace Quillo::UI
