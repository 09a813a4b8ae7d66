/*
 * Runs the carousel of houses, from choosing a page to entering or buying. Open fills pages_ with
 * the offered houses, and its indices must match the scroll view's pages, because ChangePage and
 * OnBuyButton look houses up by page number. ChangePage keeps chooseHouseId in step for
 * OnEnterButton. A purchase passes its checks in OnBuyButton and is carried out by MoveInto, while
 * flags set on the way decide what PostOutAnim starts once the form has gone.
 */
#include "collection/view/house/choose_house_form.h"

#include "app/app_events.h"
#include "collection/model/doll_date_manager.h"
#include "collection/view/box/play_tips_form.h"
#include "collection/view/dolls/dress_doll_form.h"
#include "collection/view/events.h"
#include "data/profile/user_info_manager.h"
#include "engine/anim/tween.h"
#include "engine/scene/registry.h"
#include "fx/audio.h"
#include "puzzle/extras/forms/start_level_form.h"
#include "services/analytics/analytics_utility.h"
#include "services/store/store_events.h"
#include "services/store/subscribe_form.h"
#include "ui/dialogs/warning_form.h"
#include "ui/ui_manager.h"

namespace Quillo::UI {
namespace {

using Fendl::Analytics::MK_AnalyticsUtility;
using Torvik::Construct::DollDateManager;
using Torvik::Construct::MK_UserInfoManager;

// Runs before the caller raises TopMask, so declining leaves the chooser usable.
void OfferMembership() {
  auto* warning = OpenForm<UIWarningForm>("UIWarningForm");
  if (!warning) return;
  warning->MultiButtonWarning("NEED_SENIOR_MEMBER_CONTENT", "NEED_SENIOR_MEMBER_TITLE", {}, [] {
    auto* form = OpenForm<UISubscribeForm>("UISubscribeForm");
    if (!form) return;
    form->PayOrigin = PayOrigin::buy_house;
    form->Show();
  });
  warning->Show();
}

}  // namespace

REGISTER_COMPONENT(UIHouse);
REGISTER_COMPONENT(UIChooseHouseForm);

void UIHouse::Init(SceneObject* middle) {
  Middle = middle;
  Info = DollDateManager::Instance()->GetHouseInfo(HouseId);
  // A missing house has a null Info, which IsOffered and NeedsMembership both accept.
  Object()->SetActive(IsOffered());
  Lock->SetActive(NeedsMembership());
}

bool UIHouse::NeedsMembership() const {
  return Info && Info->Config->Type == EnumName(Torvik::Construct::HouseType::Premium) &&
         !MK_UserInfoManager::Instance()->IsInSeniorMember();
}

void UIHouse::RefreshState() {
  if (Info) Info->Archive->IsUnlock ? ShowHome() : ShowBox();
}

void UIHouse::PlayOpenAnim(std::function<void()> callback) {
  Anim->Play("open");
  if (callback) Tweens::Delay(this, OpenAnimTime, std::move(callback));
}

void UIHouse::ScaleByPosition() {
  if (!Middle) return;
  // With ScaleSpeed 0.1 and MinScale 0.8, a house 1 unit from the middle gets 0.9; at 3 units the
  // result 0.7 is raised to 0.8.
  const float scale = 1 - ScaleSpeed * std::abs(Object()->Position().x - Middle->Position().x);
  if (scale != MinScale) Root->SetLocalScale(std::clamp(scale, MinScale, 1.f));
}

void UIHouse::OnUpdate() {
  // Clearing the flag keeps later frames from restarting the idle animation over the one that
  // PlayOpenAnim started.
  if (std::exchange(is_state_stale_, false)) RefreshState();
  ScaleByPosition();
}

void UIChooseHouseForm::Open(const UIUserData&) {
  // Must be set before InitHouseCell, which searches for this id to find the first page.
  chooseHouseId = DollDateManager::Instance()->CurrentHouse();
  HouseScroll->AddChangePageCallBack([this](int page) { ChangePage(page); });
  InitHouseCell();
}

void UIChooseHouseForm::Show() {
  UIFormBase::Show();
  TopMask->SetActive(false);
  Raise(ChangeStatusBarEvent(StatusBarState::Out));
  isShowStartLevel = false;
  IsBuyHouse = false;
}

void UIChooseHouseForm::PostOutAnim() {
  // Read before the base call, so that nothing done there can change the decision below. A covered
  // form leaves the status bar and both flags alone.
  const bool covered = isCover;
  UIFormBase::PostOutAnim();
  if (covered) return;
  Raise(ChangeStatusBarEvent(StatusBarState::In));
  // Past the last level, or without a life, the start panel would offer a level that cannot be played.
  if (isShowStartLevel) UIStartLevelForm::ShowIfPlayable();
  // Resetting the flag limits this to one request for each purchase.
  if (std::exchange(IsBuyHouse, false)) Raise(Quillo::Scene::CheckRateUsEvent(RateUsSource::BuyHouse));
}

void UIChooseHouseForm::OnEnable() {
  Listen<CloseChooseHouseFormEvent>(this, [this] { Close(); });
  Listen<ChooseHouseFormUIInEvent>(this, [this] { Anim->Play("uiin"); });
  Listen<ChooseHouseFormUIOutEvent>(this, [this] { Anim->Play("uiout"); });
  // Membership decides whether the lock shows, so Init works it out again for the houses on offer.
  Listen<PurchaseSubscriptionEvent>(this, [this] {
    for (UIHouse* house : pages_) house->Init(MiddleRectTransform);
  });
}

void UIChooseHouseForm::OnDisable() { StopListening(this); }

void UIChooseHouseForm::OnEnterButton() {
  TopMask->SetActive(true);
  // The house is changed before the event, so that listeners find the new one as current.
  DollDateManager::Instance()->ChangeHouse(chooseHouseId);
  Raise(ChangeHouseEvent());
  MK_AnalyticsUtility::SceneChange(chooseHouseId);
}

// The checks run from membership to price to coins, and the first that fails ends the purchase
// with its own dialog. Payment comes last, since MoveInto has no way to refuse.
void UIChooseHouseForm::OnBuyButton() {
  UIHouse& house = *pages_.at(HouseScroll->curPage());
  if (house.NeedsMembership()) return OfferMembership();
  TopMask->SetActive(true);
  // A price that its sheet left unread is not 0: the house is not sold for it.
  if (house.Info->Config->Unread("Price")) return SayNotForSale();
  const int price = house.Info->Config->Price;
  if (!MK_UserInfoManager::Instance()->CostCoin(price)) return OfferLevel();
  MoveInto(house);
}

void UIChooseHouseForm::InitHouseCell() {
  pages_.clear();
  int index = 0;
  for (UIHouse* house : Houses) {
    house->Init(MiddleRectTransform);
    if (!house->IsOffered()) {
      // The scroll view would count it as a page.
      house->Object()->SetParent(Object());
      continue;
    }
    // Counts offered houses, not entries of Houses: with houses 1, 2 and 3, where 2 is not offered
    // and 3 is current, the index is 1. If the current house is not offered it stays 0.
    if (house->HouseId == chooseHouseId) index = static_cast<int>(pages_.size());
    pages_.emplace_back(house);
  }
  CarouselIndicator->InitDots(static_cast<int>(pages_.size()), index);
  // Comes after the loop, once the houses that are not offered have left the scroll view.
  HouseScroll->Init();
  HouseScroll->SetCurPage(index);
}

void UIChooseHouseForm::ChangePage(int page) {
  // A page outside the list changes nothing. Info needs no null check below, because InitHouseCell
  // admits offered houses alone.
  if (page < 0 || page >= std::ssize(pages_)) return;
  const auto& house = *pages_[page]->Info;
  TitleText->Value = house.Name;
  chooseHouseId = house.ID;
  CarouselIndicator->SetDotsIndex(page);
  if (house.Archive->IsUnlock) return ShowEnterButton();
  ShowBuyButton();
  BuyPriceText->Value = std::to_string(house.Config->Price);
}

void UIChooseHouseForm::ShowEnterButton() {
  EnterBtn->SetActive(true);
  BuyBtn->SetActive(false);
}

void UIChooseHouseForm::ShowBuyButton() {
  EnterBtn->SetActive(false);
  BuyBtn->SetActive(true);
}

// Expects the price to be paid already. The house is added before it becomes current, and the gift
// is recorded before the animation starts, so owning it does not depend on the animation
// finishing.
void UIChooseHouseForm::MoveInto(UIHouse& house) {
  auto* collection = DollDateManager::Instance();
  IsBuyHouse = true;
  collection->AddHouse(house.HouseId);
  MK_AnalyticsUtility::BuyScene(house.HouseId);
  collection->ChangeHouse(house.HouseId);
  Raise(UpdateCoinEvent());

  const std::vector<int>& gift = house.Info->Config->SpecialDoll;
  // The list holds a doll id and then a skin id: {7, 2} gives skin 2 of doll 7. A shorter list or
  // an unknown doll means no gift.
  const bool has_gift = gift.size() >= 2 && collection->GetDollInfo(gift[0]);
  if (has_gift) {
    collection->AddDoll(gift[0]);
    collection->CollectDollSkin(gift[0], gift[1]);
  }
  MK_AudioManager::PostEvent(FWEvent::UI_SceneBoxOpen_Play);
  // Without a gift the house change is announced after OpenAnimTime; with one, PresentDoll takes
  // over at that moment instead.
  if (!has_gift) return house.PlayOpenAnim([] { Raise(ChangeHouseEvent()); });
  house.PlayOpenAnim([doll = gift[0], skin = gift[1]] { PresentDoll(doll, skin); });
}

void UIChooseHouseForm::SayNotForSale() {
  auto* tips = OpenForm<UIPlayTipsForm>("UIPlayTipsForm");
  // No dialog means no close callback, so the mask raised by OnBuyButton must be lowered here or
  // the form would stay blocked.
  if (!tips) return TopMask->SetActive(false);
  tips->RegisterCloseCallBack([self = Ref(this)] {
    if (self) self->TopMask->SetActive(false);
  });
  tips->ShowTip("HOUSE_NOT_FOR_SALE", true);
  tips->Show();
}

void UIChooseHouseForm::OfferLevel() {
  auto* tips = OpenForm<UIPlayTipsForm>("UIPlayTipsForm");
  if (!tips) return TopMask->SetActive(false);
  // The form may be gone when the tip closes, hence the checked Ref. The flag has to be set before
  // Close, as PostOutAnim reads it to open the start panel.
  tips->RegisterCloseCallBack([self = Ref(this)] {
    if (!self) return;
    self->isShowStartLevel = true;
    self->Close();
  });
  tips->Show();
}

}  // namespace Quillo::UI
