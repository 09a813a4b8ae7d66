/*
 * Shows one membership at a time and sells the chosen one. ChangeState is the one place that sets
 * the tab, the description and the choice between Buy and Subscribed, so opening, tapping and a
 * finished purchase all go through it. OnSubscribeBtn may ask first, then Subscribe hands the
 * product and PayOrigin to StageIAPUtility.
 */
#include "services/store/subscribe_form.h"

#include <algorithm>

#include "collection/model/doll_date_manager.h"
#include "collection/view/collection_assets.h"
#include "data/profile/user_info_manager.h"
#include "data/sheet_accessors.h"
#include "engine/scene/registry.h"
#include "services/analytics/analytics_utility.h"
#include "services/store/purchases.h"
#include "services/store/store_cells.h"
#include "services/store/store_events.h"
#include "ui/dialogs/warning_form.h"
#include "ui/ui_manager.h"

namespace Quillo::UI {

using namespace Torvik::Construct;

REGISTER_COMPONENT(UISubscribeTapCell);
REGISTER_COMPONENT(UISubscribeForm);
REGISTER_COMPONENT(UIPurchaseCanceledForm);

void UISubscribeTapCell::Init() {
  const Config::StoreConfigData* config = FindOffer(ProductId);
  // Without a row the tab keeps the name and price it had; FindOffer has logged the id.
  if (!config) return;
  Name->SetText(config->Name);
  Price->Value = ProductDateManager::Instance()->GetStoreProductPrice(ProductId);
}

void UISubscribeTapCell::SetChoose(bool chosen) {
  Check->SetActive(chosen);
  Normal->SetActive(!chosen);
}

void UISubscribeForm::Init() {
  for (UISubscribeTapCell* tab : TapCellList) tab->Init();
  // Each opening starts at the senior membership, whatever tab was chosen last.
  ChangeState(SubscribeType::SeniorMember);
  RefreshFreeDollIcon();
}

void UISubscribeForm::ChangeState(SubscribeType type) {
  CurState = type;
  for (const SubscribeClass& each : SubscribeClassList) each.DesGroup->SetActive(each.SubscribeType == type);
  for (UISubscribeTapCell* tab : TapCellList) tab->SetChoose(tab->Type == type);
  // Asked for the shown type only, so a member of one kind can still buy another.
  const bool is_member = MK_UserInfoManager::Instance()->IsSubscribe(type);
  Subscribed->SetActive(is_member);
  Buy->SetActive(!is_member);
}

std::optional<std::string> UISubscribeForm::GetProductID(SubscribeType type) const {
  // The first entry of the type wins. Without an entry the result is empty, and Subscribe stops
  // there.
  const auto found = std::ranges::find(SubscribeClassList, type, &SubscribeClass::SubscribeType);
  return found == SubscribeClassList.end() ? std::nullopt : std::optional(found->ProductId);
}

void UISubscribeForm::RefreshFreeDollIcon() {
  const Config::FreeDollsConfigData* gift = DollDateManager::Instance()->GetCurFreeDollsConfigData();
  // Without a gift the picture is null, which also hides both icons below.
  const Sprite* picture = gift ? DollsHouseUtil::LoadIcons(IconType::SubscribePet, gift->DollID) : nullptr;
  for (Image* icon : {Icon1.Get(), Icon2.Get()}) {
    icon->Picture = picture;
    icon->Object()->SetActive(picture);
  }
}

void UISubscribeForm::OnSubscribeBtn() {
  const MK_UserInfoManager& profile = *MK_UserInfoManager::Instance();
  // A weekly member who picks the monthly one is warned first; picking the senior one goes
  // straight to Subscribe.
  const bool overlaps =
      CurState != SubscribeType::SeniorMember && (profile.IsInWeeklyMember() || profile.IsInMonthlyMember());
  if (!overlaps) return Subscribe();
  if (auto* warning = OpenForm<UIWarningForm>("UIWarningForm")) {
    warning->SingleButtonWarning("ALREADY_SUBCRIBE_TIP_CONTENT", "ALREADY_SUBCRIBE_TIP_TITLE",
                                 "ALREADY_SUBCRIBE_TIP_BTN", [self = Ref(this)] {
                                   // Tested when the button is pressed, as this form may be gone
                                   // by then.
                                   if (self) self->Subscribe();
                                 });
    warning->Show();
  }
}

void UISubscribeForm::Subscribe() {
  const std::optional<std::string> product = GetProductID(CurState);
  // Must come before the lock: with no purchase started, nothing here would raise the unlock.
  if (!product) return;
  // Held while the purchase runs; StageIAPUtility's Finish raises the matching unlock.
  Raise(UIManager::LockEvent);
  StageIAP::StageIAPUtility::Purchase(*product, PayOrigin);
  Fendl::Analytics::MK_AnalyticsUtility::Player_Purchase(*product);
}

void UISubscribeForm::OnEnable() {
  // Choosing the current type again rereads the membership, so Buy gives way to Subscribed without
  // a new opening.
  Listen<PurchaseSubscriptionEvent>(this, [this] { ChangeState(CurState); });
}

void UISubscribeForm::OnDisable() { OrvaneEventManager::RemoveListener<PurchaseSubscriptionEvent>(this); }

void UISubscribeForm::Show() {
  UIFormBase::Show();
  Raise(ChangeStatusBarEvent(StatusBarState::Out));
}

void UISubscribeForm::Refocus() {
  UIFormBase::Refocus();
  // Repeated here because another form can bring the bars back, as UIStoreForm does when it
  // closes.
  Raise(ChangeStatusBarEvent(StatusBarState::Out));
}

}  // namespace Quillo::UI
