/*
 * Shows a photo and reports to analytics what becomes of it. ShowImage has to run first, as it
 * makes the id that names both the reports and the saved file. Saving and dismissing then take
 * separate ways to the base class's Close.
 */
#include "collection/view/house/take_picture_form.h"

#include <fmt/chrono.h>

#include "app/app_events.h"
#include "collection/view/main_view.h"
#include "engine/ports/gallery.h"
#include "engine/render/screen.h"
#include "engine/scene/registry.h"
#include "fx/audio.h"
#include "services/analytics/analytics_utility.h"
#include "ui/dialogs/tip_form.h"
#include "ui/ui_manager.h"

namespace Quillo::UI {

using Fendl::Analytics::MK_AnalyticsUtility;

REGISTER_COMPONENT(UITakePictureForm);

void UITakePictureForm::ShowImage(std::shared_ptr<const Texture> texture) {
  GenerateImageId();
  // Shrinks the photo on a low canvas but does not enlarge it on a high one: 540 units of 1080
  // halve a height of 709 to 354.5.
  const float canvas_share = UIManager::Instance()->TopCanvas->Size().y / MainViewCamera::UIScreenSize.y;
  const float height = ImageHeight * std::min(canvas_share, 1.f);
  const Vec2 size(height * Screen::Aspect(), height);
  Image->Object()->SetSize(size);
  BgImage->SetSize(size + BgOffset);
  photo_ = texture ? Sprite::Of(std::move(texture)) : Sprite();
  // The image points into this form, so `photo_` is filled first.
  Image->Picture = photo_.texture ? &photo_ : nullptr;
  MK_AnalyticsUtility::ScreenShot(ImageId);
}

void UITakePictureForm::GenerateImageId() {
  ImageId = fmt::format(fmt::runtime(ImageIdFormat),
                        fmt::format("{:%Y%m%d%H%M%S}", fmt::gmtime(TimeUtility::Timestamp())));
}

void UITakePictureForm::OnSaveBtn() {
  // Without a photo the gallery is not asked, and the result counts as not saved.
  const bool saved = photo_.texture && Gallery::SaveImage(*photo_.texture, kAlbum, ImageId + ".png");
  MK_AnalyticsUtility::ScreenShotSave(ImageId, saved);
  if (!saved) {
    if (auto* tip = OpenForm<UITipForm>("UITipForm")) {
      tip->SetWarning(DeniedPermissionWarning);
      tip->Show();
    }
  }
  // The base method is called directly, since this class's own Close would report a second,
  // unsaved result.
  UIFormBase::Close();
}

void UITakePictureForm::PreInAnim() { MK_AudioManager::PostEvent(FWEvent::UI_ScreenShot_Play); }

void UITakePictureForm::Close() {
  MK_AnalyticsUtility::ScreenShotSave(ImageId, false);
  UIFormBase::Close();
}

void UITakePictureForm::PostOutAnim() {
  // Copied before the base method runs, so the test goes by the state at the start of the call.
  const bool covered = isCover;
  UIFormBase::PostOutAnim();
  if (covered) return;
  Raise(ChangeStatusBarEvent(StatusBarState::In));
  Raise(Quillo::Scene::CheckRateUsEvent(RateUsSource::TakePicture));
}

}  // namespace Quillo::UI
