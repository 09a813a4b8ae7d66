/*
 * Blocks touches by events, using the image's `RaycastTarget` as the lock state itself.
 */
#include "ui/dialogs/screen_lock_form.h"

#include "engine/scene/registry.h"

namespace Quillo::UI {

REGISTER_COMPONENT(UIFullScreenLockForm);

void UIFullScreenLockForm::OnCreate() {
  Chrysanthemum->SetActive(false);
  ShowLock(false);
  Listen<FullScreenLockEvent>(this, [this](const auto& event) { SetLocked(event.IsLock); });
}

void UIFullScreenLockForm::SetLocked(bool locked) {
  // Locks are not counted: a repeated one does not restart the delay, and one unlock ends them
  // all.
  if (locked == IsLocked()) return;
  ShowLock(locked);
  if (locked) {
    loadingTweener = Tweens::Delay(this, ChrysanthemumDelay, [this] { Chrysanthemum->SetActive(true); });
  } else {
    // Otherwise the spinner could still appear after a short lock.
    loadingTweener.Kill();
    Chrysanthemum->SetActive(false);
  }
}

void UIFullScreenLockForm::ShowLock(bool locked) {
  LockImage->RaycastTarget = locked;
  if (Lock) Lock->SetEnabled(locked);
}

}  // namespace Quillo::UI
