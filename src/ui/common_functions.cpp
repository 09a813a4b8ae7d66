/*
 * Gathers what forms share: button sounds, paying with coins, a warning, and labels that count up
 * or down. Both `PlayNumberGrowEffect` overloads go through `GrowNumber` and differ only in how
 * they write the text.
 */
#include "ui/common_functions.h"

#include "data/profile/user_info_manager.h"
#include "engine/anim/tween.h"
#include "fx/audio.h"
#include "ui/dialogs/warning_form.h"
#include "ui/ui_events.h"
#include "ui/ui_manager.h"
#include "ui/widgets/labels.h"

namespace {

// The sound and the first number come at once, even when there is nothing to count.
void GrowNumber(Owner label, int from, int to, float seconds, const std::function<void(std::string)>& show) {
  CommonFunctions::ButtonBuySound();
  show(std::to_string(from));
  if (from == to) return;
  Tweens::Value(label, from, to, seconds,
                [show](float value) { show(std::to_string(static_cast<int>(std::floor(value)))); });
}

}  // namespace

void CommonFunctions::ButtonSound() { MK_AudioManager::PostEvent(FWEvent::UI_buttonEffective_Play); }

void CommonFunctions::ButtonCloseSound() { MK_AudioManager::PostEvent(FWEvent::UI_buttonClose_Play); }

void CommonFunctions::ButtonBuySound() { MK_AudioManager::PostEvent(FWEvent::UI_BuySuccess_Play); }

void CommonFunctions::CostCoin(std::string_view /*analytics*/, int cost, bool /*showCoin*/,
                               const std::function<void()>& onSuccess, const std::function<void()>& onFail) {
  const bool paid = Torvik::Construct::MK_UserInfoManager::Instance()->CostCoin(cost);
  // Raised before the callback, so the counters are told of the payment first.
  if (paid) Raise(Quillo::UI::UpdateCoinEvent());
  // `onFail` is empty by default, and calling an empty `std::function` would throw.
  if (const auto& then = paid ? onSuccess : onFail) then();
}

void CommonFunctions::SayNotForSale() {
  auto* warning = Quillo::UI::OpenForm<Quillo::UI::UIWarningForm>("UIWarningForm");
  // Without a form there is nothing to show, and the call ends quietly.
  if (!warning) return;
  warning->SingleButtonWarning("OFFER_NOT_FOR_SALE");
  warning->Show();
}

void CommonFunctions::PlayNumberGrowEffect(Text* label, int oldValue, int newValue, float duration) {
  GrowNumber(label, oldValue, newValue, duration,
             [label](std::string text) { label->Value = std::move(text); });
}

void CommonFunctions::PlayNumberGrowEffect(Quillo::UI::SpriteText* label, int oldValue, int newValue,
                                           float duration) {
  GrowNumber(label, oldValue, newValue, duration, [label](const std::string& text) { label->SetText(text); });
}
