#pragma once

#include "engine/anim/tween.h"
#include "engine/ui/image.h"
#include "ui/form.h"
#include "ui/ui_events.h"

namespace Quillo::UI {

/// Swallows all touches between a lock event and an unlock event. A long lock shows a spinner.
class UIFullScreenLockForm : public UIFormBase {
 public:
  bool IsLocked() const { return LockImage->RaycastTarget; }

  void OnCreate() override;

  /// Optional: the image alone stops touches.
  Ref<Button> Lock;
  Ref<Image> LockImage;
  /// The spinner, and the seconds before it shows.
  Ref<SceneObject> Chrysanthemum;
  float ChrysanthemumDelay = 5;

  REFLECT(UIFullScreenLockForm, (UIFormBase), Lock, LockImage, Chrysanthemum, ChrysanthemumDelay)

 private:
  void SetLocked(bool locked);
  void ShowLock(bool locked);

  Tween loadingTweener;
};

}  // namespace Quillo::UI
