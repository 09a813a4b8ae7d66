/*
 * Answers the buttons of the rating form. Each reports itself with `Source` and closes the form;
 * choosing to rate also opens the store page and marks the profile.
 */
#include "ui/dialogs/rate_us_form.h"

#include "data/profile/user_info_manager.h"
#include "engine/scene/registry.h"
#include "foundation/utility/system_utility.h"
#include "services/analytics/analytics_utility.h"
#include "ui/game_util.h"

namespace Quillo::UI {

REGISTER_COMPONENT(UIRateUsForm);

void UIRateUsForm::OnRateUsBtn() {
  Report(RateUsButton::LikeBtn);
  DeviceUtility::OpenStoreRatePageWithMono(this);
  Torvik::Construct::MK_UserInfoManager::Instance()->SetRateUsState();
  Close();
}

void UIRateUsForm::OnContactUsButton() {
  Report(RateUsButton::ContactUsBtn);
  GameUtil::ContactEmail();
  Close();
}

void UIRateUsForm::OnCloseBtn() {
  UIFormBase::OnCloseBtn();
  Report(RateUsButton::CloseBtn);
}

void UIRateUsForm::OnMaskBtn() {
  Close();
  // Counts as the close button, so reports do not tell the two apart.
  Report(RateUsButton::CloseBtn);
}

void UIRateUsForm::OnStart() {
  UIFormBase::OnStart();
  // Comes after the base's `OnStart`, to remove handlers already added there and leave `OnMaskBtn`
  // alone.
  MaskButton->OnClick.Clear();
  MaskButton->OnClick.Add(this, [this] { OnMaskBtn(); });
}

void UIRateUsForm::Report(RateUsButton button) const {
  Fendl::Analytics::MK_AnalyticsUtility::RateUs(Source, button);
}

}  // namespace Quillo::UI
