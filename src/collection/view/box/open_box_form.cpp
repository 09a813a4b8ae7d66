/*
 * Lets the player browse the boxes of three tabs, one entry at a time. ChangeTab loads the tab's
 * entries, RefreshItemInfo turns the current one into choices_, one for each series, and
 * RefreshBoxView copies a choice to shown_ and announces its box with an event. RefreshBottom then
 * picks the button that suits the entry. Browsing, purchases and the end of a countdown all come
 * back through RefreshItemInfo. After a load, curItemInfoIndex is -1 just when the list is empty.
 */
#include "collection/view/box/open_box_form.h"

#include "collection/model/doll_date_manager.h"
#include "collection/view/albums/item_collect_form.h"
#include "collection/view/box/box_preview_form.h"
#include "collection/view/events.h"
#include "collection/view/main_view.h"
#include "data/profile/user_info_manager.h"
#include "data/text/translate_manager.h"
#include "engine/scene/registry.h"
#include "puzzle/extras/forms/start_level_form.h"
#include "services/store/store_events.h"
#include "services/store/store_form.h"
#include "ui/ui_manager.h"

namespace Quillo::UI {

using namespace Torvik::Construct;
using enum OpenBoxItemType;

REGISTER_COMPONENT(UIOpenBoxForm);

namespace {

/// None when the sheet left the price unread.
std::optional<int> PriceOf(const auto& series) {
  return series.Unread("Price") ? std::nullopt : std::optional(series.Price);
}

}  // namespace

void UIOpenBoxForm::Open(const UIUserData&) {
  is_leaving_ = false;
  ShowBoxStore();
}

void UIOpenBoxForm::Show() {
  UIFormBase::Show();
  isShowStartLevel = false;
  // Only now, as animators take no orders while they are hidden.
  ChangeToRazidazeBallsView();
}

void UIOpenBoxForm::Close() {
  // A second call, such as the delayed one after dressing when the home button was pressed
  // meanwhile, does nothing until Open clears the flag.
  if (std::exchange(is_leaving_, true)) return;
  UIFormBase::Close();
  if (!isShowTip) return;
  TipsAnim->SetBool("IsGoToIn", false);
  TipsAnim->Play("out");
}

void UIOpenBoxForm::PostOutAnim() {
  UIFormBase::PostOutAnim();
  // Taken and cleared in one step, so a request shows the start level form once at most.
  if (std::exchange(isShowStartLevel, false)) UIStartLevelForm::ShowIfPlayable();
}

void UIOpenBoxForm::OnEnable() {
  constexpr float kCloseAfterDressing = 1;
  Listen<DressFinishEvent>(this, [this] { Tweens::Delay(this, kCloseAfterDressing, [this] { Close(); }); });
  Listen<OpenBoxFormInEvent>(this, [this] { SlideOut(false); });
  Listen<OpenBoxFormOutEvent>(this, [this] { SlideOut(true); });
  Listen<PurchaseFinishEvent>(this, &UIOpenBoxForm::Refresh);
  Listen<PurchaseSubscriptionEvent>(this, &UIOpenBoxForm::Refresh);
  Listen<OpenBoxCountDownOverEvent>(this, &UIOpenBoxForm::RefreshItemInfo);
  Listen<ChangeOpenBoxFormStateEvent>(this, [this](const ChangeOpenBoxFormStateEvent& event) {
    // Relies on the tabs standing together in the enum; a state outside that range is ignored.
    if (event.FormState >= OpenBoxFormState::Purchased && event.FormState <= OpenBoxFormState::Furniture)
      ChangeTab(event.FormState);
  });
}

void UIOpenBoxForm::OnDisable() { StopListening(this); }

void UIOpenBoxForm::Refresh() {
  // Reads the list again, as the purchase may have changed it, and goes back to the first entry of
  // the tab. It can raise InitBoxEvent on the way, so the box is hidden after it.
  ChangeTab(FormState);
  Raise(HideBoxEvent());
}

void UIOpenBoxForm::OnGuideButton() {
  // shown_ is empty when the tab has no entries.
  if (!shown_) return Log::Error("OnGuideButton error! {}", EnumName(CurItemType()));
  if (shown_->type == BoxType::Item) {
    ShowForm<UIItemCollectForm>("UIItemCollectForm");
  } else if (auto* preview = OpenForm<UIBoxPreviewForm>("UIBoxPreviewForm")) {
    preview->Init(shown_->id);
    preview->Show();
  }
}

void UIOpenBoxForm::OnHomeButton() {
  Tweens::Delay(this, 0, [this] {
    Close();
    ReturnToHouse();
  });
}

void UIOpenBoxForm::OnGoToShopButton() {
  auto* store = OpenForm<UIStoreForm>("UIStoreForm");
  if (!store) return;
  store->ShowMainWhenClose = false;
  store->PayOrigin = PayOrigin::shop_bag;
  store->Show();
}

// Single boxes name their series by id and give one choice at most; tickets and packages give the
// enabled series of their kind. A series that is not found is dropped, so the result can be empty.
std::vector<UIOpenBoxForm::Choice> UIOpenBoxForm::ChoicesOf(const OpenBoxItemInfo& entry) {
  const auto* collection = DollDateManager::Instance();
  DollDateManager::SeriesList dolls;
  DollDateManager::ItemSeriesList items;
  switch (entry.ItemType) {
    case NormalDollBox:
      dolls = {collection->GetSeriesInfo(entry.BoxID)};
      break;
    case NormalItemBox:
      items = {collection->GetItemSeriesInfo(entry.BoxID)};
      break;
    case GeneralDollTicket:
    case WeeklyFreeDollPackage:
      dolls = collection->GetEnableGeneralSeriesInfoList();
      break;
    case SuperDollTicket:
    case MonthlySuperDollPackage:
      dolls = collection->GetEnableSuperSeriesInfoList();
      break;
    case WeeklyFreeItemPackage:
      items = collection->GetEnableItemSeriesInfoList();
      break;
    case None:
      break;
  }

  std::vector<Choice> choices;
  for (const SeriesInfo* series : dolls) {
    if (!series) continue;
    // Only a general series brings a guarantee count; 0 makes RefreshTip hide the tip.
    const int left = series->Is(SeriesType::General) ? series->LeftGuaranteedCount() : 0;
    choices.push_back({BoxType::Doll, series->ID, series->Name, PriceOf(*series->Config), left});
  }
  for (const ItemSeriesInfo* series : items) {
    if (series) choices.push_back({BoxType::Item, series->ID, series->Name, PriceOf(*series->Config), 0});
  }
  return choices;
}

OpenBoxItemType UIOpenBoxForm::CurItemType() const {
  return curItemInfoIndex < 0 ? None : ItemInfoList[curItemInfoIndex].ItemType;
}

void UIOpenBoxForm::ChangeTab(OpenBoxFormState tab) {
  FormState = tab;
  PurchasedButton->Set(tab == OpenBoxFormState::Purchased);
  RazidazeBallsButton->Set(tab == OpenBoxFormState::RazidazeBalls);
  FurnitureButton->Set(tab == OpenBoxFormState::Furniture);
  // Reads FormState, so the tab is set first.
  ReadData();
  LeftRightButtonAnim->SetBool("IsIn", ItemInfoList.size() > 1);
  RefreshItemInfo();

  const bool offers_shop = ItemInfoList.empty() && tab == OpenBoxFormState::Purchased;
  EmptyGroup->SetActive(offers_shop);
  // After RefreshItemInfo, which hides the bottom buttons.
  if (offers_shop) BottomButtons->ShowButton(UI::BottomButtons::GoToButton);
}

void UIOpenBoxForm::ReadData() {
  ItemInfoList = DollDateManager::Instance()->GetItemInfoList(FormState);
  curItemInfoIndex = ItemInfoList.empty() ? -1 : 0;
}

void UIOpenBoxForm::Browse(int step) {
  const int count = static_cast<int>(ItemInfoList.size());
  if (count == 0) return;
  // Adding count keeps a step back from going below 0: with 3 entries, -1 from entry 0 gives (0 -
  // 1 + 3) % 3 = 2, and +1 from entry 2 gives 6 % 3 = 0.
  curItemInfoIndex = (curItemInfoIndex + step + count) % count;
  RefreshItemInfo();
}

void UIOpenBoxForm::RefreshItemInfo() {
  choices_ = curItemInfoIndex < 0 ? std::vector<Choice>() : ChoicesOf(ItemInfoList[curItemInfoIndex]);
  // An entry whose series are all gone from the sheets leaves the display as it was.
  if (curItemInfoIndex >= 0 && choices_.empty()) return;
  SetBoxChooseDropdownOptions();
  GuideButton->Object()->SetActive(!choices_.empty());
  // RefreshBottom only switches things on, so what the last entry showed goes off here.
  HideAllBtn();
  if (!choices_.empty()) {
    RefreshBoxView(choices_.front());
    // After RefreshBoxView, since the price of a single box comes from shown_.
    return RefreshBottom();
  }
  shown_.reset();
  Raise(InitBoxEvent(BoxType::Default, 0));
  // No box, no title: the ribbon goes with it rather than stand blank.
  TitleName->Value.clear();
  TitleName->Object()->Parent()->SetActive(false);
  RefreshTip(0);
}

// Chooses the button by the kind of entry and the user's standing: tickets get the open button,
// weekly packages are free or count down, the monthly one is for sale or sold out, and a single
// box has its own price. Needs shown_ to be set, as the last case reads it.
void UIOpenBoxForm::RefreshBottom() {
  using enum UI::BottomButtons;
  auto* user = MK_UserInfoManager::Instance();
  const OpenBoxItemType kind = CurItemType();
  switch (kind) {
    case GeneralDollTicket:
    case SuperDollTicket:
      BottomText->ShowHaveText(kind == SuperDollTicket ? user->SuperBoxTicket() : user->GeneralBoxTicket());
      return BottomButtons->ShowButton(OpenButton);
    case WeeklyFreeItemPackage:
      return BottomButtons->ShowButton(user->IsFreeItemBoxUnlock() ? FreeButton : CountDownButton, kind);
    case WeeklyFreeDollPackage:
      return BottomButtons->ShowButton(user->IsFreeDollBoxUnlock() ? FreeButton : CountDownButton, kind);
    case MonthlySuperDollPackage:
      BottomText->ShowMonthlyTip();
      BottomText->ShowRemain(user->MonthlySuperballPurchaseCount(),
                             user->SeniorMemberSuperballMonthlyLimit());
      BottomButtons->SetPrice(user->SeniorMemberSuperballPrice().value_or(0));
      return BottomButtons->ShowButton(user->IsMonthlySuperballUnlock() ? BuyButton : SoldOutButton);
    default:
      BottomButtons->SetPrice(shown_->price.value_or(0));
      return BottomButtons->ShowButton(BuyButton);
  }
}

void UIOpenBoxForm::RefreshBoxView(const Choice& choice) {
  // A copy, so it outlives the next rebuild of choices_.
  shown_ = choice;
  Raise(InitBoxEvent(choice.type, choice.id));
  TitleName->Value = choice.name;
  TitleName->Object()->Parent()->SetActive(true);
  RefreshTip(choice.left_guaranteed);
}

void UIOpenBoxForm::RefreshTip(int count) {
  constexpr float kSwapTextAt = 0.5f;
  // Stops a change of text still waiting from the last series. If 5 were left there and 3 are left
  // here, the words for 5 could otherwise arrive after the switch.
  tip_change_.Kill();
  isShowTip = count > 0;
  TipsAnim->SetBool("IsGoToIn", isShowTip);
  TipsAnim->Play("out");
  if (!isShowTip) return;
  const std::string tip = MK_TranslateManager::SetParam(
      MK_TranslateManager::Instance()->Translate("OPEN_BOX_GACHA_TIPS"), "COUNT", std::to_string(count));
  // The tip goes out with the old words and comes back in with the new.
  tip_change_ = Tweens::Delay(this, kSwapTextAt, [this, tip] { TipsText->Value = tip; });
}

void UIOpenBoxForm::SetBoxChooseDropdownOptions() {
  DropdownBg->SetActive(!choices_.empty() && CurItemType() != NormalDollBox &&
                        CurItemType() != NormalItemBox);
  std::vector<std::string> names;
  for (const Choice& choice : choices_) names.push_back(choice.name);
  BoxChooseDropdown->SetOptions(std::move(names));
  // This runs on each refresh, so without clearing, one pick would be handled several times.
  BoxChooseDropdown->OnValueChanged.Clear();
  BoxChooseDropdown->OnValueChanged.Add(this, [this](int index) { OnBoxChooseDropdownValueChanged(index); });
  OnDropDown();
}

void UIOpenBoxForm::OnBoxChooseDropdownValueChanged(int index) {
  // A box of one series, or no box, has no choice to make.
  const OpenBoxItemType kind = CurItemType();
  if (kind == NormalDollBox || kind == NormalItemBox || kind == OpenBoxItemType::None) {
    return Log::Error("OnBoxChooseDropdownValueChanged error! {}", EnumName(kind));
  }
  // The bottom row needs no refresh: for the kinds that get here it depends on the user's
  // standing, not on the series picked.
  if (index >= 0 && index < std::ssize(choices_)) RefreshBoxView(choices_[index]);
  OnDropDown();
}

void UIOpenBoxForm::HideAllBtn() {
  BottomText->HideText();
  BottomText->HideMonthlyTip();
  BottomButtons->HideAllButton();
}

void UIOpenBoxForm::ShowBoxStore() {
  BoxStore->SetActive(true);
  BoxOpen->SetActive(false);
}

// One flag drives the form and the box together: the box is hidden when the form slides out and
// shown when it comes back.
void UIOpenBoxForm::SlideOut(bool out) {
  out ? Raise(HideBoxEvent()) : Raise(ShowBoxEvent());
  Anim->SetBool("IsOut", out);
}

}  // namespace Quillo::UI
