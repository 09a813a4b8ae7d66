/*
 * Shows a doll with its name and rarity, and turns it into coins first if it is due for exchange.
 * InitDoll sets _doll, on which all later steps work. Close doubles as a step forward:
 * isInCoinModel decides between InitCoinPart and the exchange, whose callback runs FlyCoins and,
 * after the last coin, Leave. Leave holds the one call to the base class's Close, so both exits
 * pass through it.
 */
#include "collection/view/dolls/complete_doll_form.h"

#include "app/app_events.h"
#include "collection/model/doll_date_manager.h"
#include "collection/view/box/open_box_view.h"
#include "collection/view/collection_assets.h"
#include "collection/view/dolls/doll.h"
#include "collection/view/events.h"
#include "collection/view/main_view.h"
#include "collection/view/view_helpers.h"
#include "data/profile/user_info_manager.h"
#include "engine/scene/registry.h"
#include "foundation/utility/curve_utility.h"
#include "fx/audio.h"
#include "tutorial/tutorial_events.h"
#include "ui/ui_events.h"
#include "ui/widgets/labels.h"

namespace Quillo::UI {
namespace {

using Torvik::Construct::DollDateManager;
using Tov::Doll::DollBase;

constexpr float kCoinInterval = 0.1f;
constexpr float kCoinFlightTime = 0.66f;

}  // namespace

REGISTER_COMPONENT(UICompleteDollForm);

void UICompleteDollForm::InitDoll(int dollId, int skinId) {
  const auto* info = DollDateManager::Instance()->GetDollInfo(dollId);
  if (!info) Log::Error("Doll Info not exist! {0}", dollId);
  auto* doll = info ? InstantiateAs<DollBase>(DollsUtil::LoadDoll(info->Name), DollRoot) : nullptr;
  if (doll) doll->InitUIDollWithDress(skinId);
  // A null doll is passed on as well, so that the form shows no name and no rarity instead of the
  // last doll's.
  InitDoll(doll);
}

void UICompleteDollForm::InitDoll(DollBase* doll) {
  _doll = doll;
  ShowDollPart();
  // All groups go off first, since ShowRarity only turns one on and another may be left from the
  // last doll.
  for (const RaritySetting& setting : RaritySettingList) setting.RarityGroup->SetActive(false);
  DollName->Value.clear();
  if (doll && doll->DollInfo) ShowDoll();
  if (MainView::Instance()) MainView::Instance()->OpenBox->CheckNewConditionSkin();
}

void UICompleteDollForm::CheckRateUsWhenClose(RateUsSource source) {
  IsCheckRateUs = true;
  Source = source;
}

void UICompleteDollForm::ShowCoinPart() {
  Anim->SetTrigger("ShowCoin");
  isInCoinModel = true;
}

void UICompleteDollForm::InitCoinPart() {
  ShowCoinPart();
  ShowBonus(true);
  // Kept in a member because FlyCoins needs the same sum again after the exchange.
  GoldCount = DollDateManager::Instance()->GetExchangeCoin(_doll->ID, _doll->SkinId);
  BonusCount->SetText(std::to_string(GoldCount));
  Raise(GameTutorialDollExchangeEvent());
}

// Destroys the doll of the last showing, so InitDoll has to come after Open, or the new doll would
// be lost.
void UICompleteDollForm::Open(const UIUserData&) { DestroyObjectOf(std::exchange(_doll, nullptr)); }

void UICompleteDollForm::PreInAnim() {
  MK_AudioManager::PostEvent(FWEvent::UI_CollectDoll_Play);
  // The animator starts from the doll again when the form comes back from under another.
  ShowDollPart();
}

void UICompleteDollForm::Close() {
  auto* collection = DollDateManager::Instance();
  // The null test must stand first: without a doll there is no id to ask about, and the form
  // simply leaves.
  if (!_doll || !collection->IsDollNeedExchange(_doll->ID, _doll->SkinId)) return Leave("dollout");
  if (!isInCoinModel) return InitCoinPart();
  collection->ExchangeDoll(_doll->ID, _doll->SkinId, [this] { FlyCoins(); });
}

void UICompleteDollForm::PostOutAnim() {
  // The events below depend on the flag as it was before the base call, whatever that call does to
  // it.
  const bool covered = isCover;
  UIFormBase::PostOutAnim();
  if (covered) return;
  Raise(GameTutorialDollsAndFurnitureNumCheckEvent(DollDateManager::Instance()->GetAllDollAndItemCount()));
  // The request is cleared as it is read, so the next showing does not ask again.
  if (std::exchange(IsCheckRateUs, false)) Raise(Quillo::Scene::CheckRateUsEvent(Source));
}

void UICompleteDollForm::ShowDoll() {
  _doll->couldDrag = false;
  // A doll handed over by the dress form still hangs under that form's root, so parent, position
  // and scale are all set anew.
  _doll->Object()->SetParent(DollRoot);
  _doll->Object()->SetLocalPosition(Vec3(0));
  _doll->Object()->SetLocalScale(1);
  DollName->Value = _doll->DollInfo->Config->NameString;
  ShowRarity();
}

void UICompleteDollForm::ShowRarity() {
  const std::vector<int>& rarities = _doll->DollInfo->Config->Rarity;
  const int level = _doll->SkinId;
  // Levels count from 1: with 3 rarities, levels 1 to 3 are valid, and level 3 reads index 2.
  if (level < 1 || level > std::ssize(rarities)) return Log::Error("Skin is illegal! {0}", level);
  const auto rarity = static_cast<Rarity>(rarities[level - 1]);
  const RaritySetting* setting = FindBy(RaritySettingList, &RaritySetting::Rarity, rarity);
  // Both flags are set even when no setting matches, so that they do not keep the previous doll's
  // picture.
  FlagImage1->Picture = FlagImage2->Picture = setting ? setting->Sprite : nullptr;
  if (!setting) return Log::Error("FlagSprite not exist! {0}", EnumName(rarity));
  setting->RarityGroup->SetActive(true);
}

void UICompleteDollForm::ShowBonus(bool shown) {
  BonusImage->Object()->SetActive(shown);
  BonusCount->Object()->SetActive(shown);
}

void UICompleteDollForm::FlyCoins() {
  DisableAllButtons();
  // PostOutAnim skips its closing events while this is set, so it is cleared ahead of leaving.
  isCover = false;
  MK_AudioManager::PostEvent(FWEvent::UI_goldFly_Play);
  ShowBonus(false);

  // The balance already includes the payment, so the sum is taken off again to get the counter's
  // starting point.
  const int before = Torvik::Construct::MK_UserInfoManager::Instance()->Coin() - GoldCount;
  const Tween flight = Tweens::Sequence(this);
  for (int coin = 0; coin < GoldEffectCount; ++coin) {
    // Multiplying before dividing makes the last coin land on the exact total: from 100, a gain of
    // 52 over 5 coins shows 110, 120, 131, 141 and 152.
    const int shown = before + GoldCount * (coin + 1) / GoldEffectCount;
    flight.InsertCallback(kCoinInterval * coin, [this, shown] { FlyCoin(shown); });
  }
  // With 5 coins the last one starts at 0.4 s and lands at 1.06 s; the form leaves one interval
  // later, at 1.16 s.
  flight.InsertCallback(kCoinInterval * GoldEffectCount + kCoinFlightTime, [this] { Leave("coinout"); });
}

void UICompleteDollForm::FlyCoin(int shown_on_arrival) {
  constexpr int kPathPoints = 100;
  SceneObject* coin = Instantiate(GoldEffect, GoldEffectRoot);
  coin->SetPosition(CoinPos1->Position());
  coin->SetActive(true);
  const auto path = CurveUtility::GetBezierPoints(
      {CoinPos1->Position(), CoinCtrlPos->Position(), CoinPos2->Position()}, kPathPoints);
  Tweens::Path(coin, path, kCoinFlightTime).SetEase(Ease::InSine).OnComplete([coin, shown_on_arrival] {
    MK_AudioManager::PostEvent(FWEvent::UI_goldFly_02_Play);
    engine::Scene::Destroy(coin);
    Raise(UpdateCoinEvent(shown_on_arrival, true));
  });
}

void UICompleteDollForm::Leave(std::string outAnim) {
  // Stored before the base call so that the closing form has it, and read again below to tell
  // whether coins were paid.
  Out_Anim = std::move(outAnim);
  UIFormBase::Close();
  ReturnToHouse();
  // After the coins, the counter reads the balance they came to.
  if (Out_Anim == "coinout") Raise(UpdateCoinEvent());
  Raise(ChangeHouseEvent());
}

}  // namespace Quillo::UI
