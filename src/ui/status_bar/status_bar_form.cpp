/*
 * Slides the four corner bars in and out together and finds the buttons and cells that a tutorial
 * points at. `ChangeStatusBarEvent` leads to `Slide`, which sets the animator and, on the way in,
 * initialises each bar again. `OnUpdate` watches for bars that stay out although nothing covers
 * the main scene, and raises the same event to bring them back.
 */
#include "ui/status_bar/status_bar_form.h"

#include "app/scene_manager.h"
#include "collection/view/bag/decorate_home_form.h"
#include "engine/base/time.h"
#include "engine/scene/registry.h"
#include "engine/ui/canvas.h"
#include "foundation/component_ex.h"
#include "ui/ui_manager.h"

namespace Quillo::UI {

REGISTER_COMPONENT(UIMainStatusBarForm);

SceneObject* UIMainStatusBarForm::GetTutorialButton(HighLightButton button) const {
  // Null unless the decorating form is open, and then every `Home...` case except `Home` itself
  // gives null.
  const UIDecorateHomeForm* decorating = BottomLeft->DecorateHomeForm;
  switch (button) {
    case HighLightButton::Home:
      return BottomLeft->HomeBtn;
    case HighLightButton::Ball:
      return BottomLeft->BallBtn;
    case HighLightButton::Scene:
      return BottomLeft->SceneBtn;
    case HighLightButton::Puzzle:
      return BottomRight->PuzzleBtn;
    case HighLightButton::HomeDoll:
      // The tab is looked up by its object's name, so these strings must match the names in the
      // form exactly.
      return DecorateTab("DollTap");
    case HighLightButton::HomeFurniture:
      return DecorateTab("ItemTap");
    case HighLightButton::HomePet:
      return DecorateTab("PetTap");
    case HighLightButton::HomeLove:
      return DecorateTab("LikeTap");
    case HighLightButton::HomeBack:
      return decorating ? decorating->BackButton->Object() : nullptr;
    default:
      return nullptr;
  }
}

SceneObject* UIMainStatusBarForm::GetDecorateCell(int index) const {
  const UIDecorateHomeForm* form = BottomLeft->DecorateHomeForm;
  // `std::ssize` is signed, which keeps the comparison with `index` signed too. With three cells,
  // 2 is the last valid index and 3 gives null.
  if (!form || index < 0 || index >= std::ssize(form->DerocateCells)) return nullptr;
  return form->DerocateCells[index]->Object();
}

void UIMainStatusBarForm::PostInAnim() {
  UIFormBase::PostInAnim();
  // Undoes the lock that `OnTakePictureButton` sets before a capture.
  TopRight->TakePictureButton->Interactable = true;
}

void UIMainStatusBarForm::OnEnable() {
  Listen<ChangeStatusBarEvent>(this, [this](const auto& event) { Slide(event.State); });
}

void UIMainStatusBarForm::OnUpdate() {
  const auto* scenes = Scene::DollsSceneManager::Instance();
  // The bars belong in view only in the main scene, with no switch under way and no scene form up.
  const bool wanted = scenes->CurSceneType == Scene::SceneType::MainScene && !scenes->IsSwitching() &&
                      !UIManager::Instance()->IsSceneFormUp();
  // A single frame in which the bars are in or not wanted starts the count again, so short gaps
  // between screens do not add up.
  out_alone_ = wanted && !is_in_ ? out_alone_ + Time::Delta() : 0;
  if (out_alone_ < kOutAloneSeconds) return;
  Log::Warning("[UIMainStatusBarForm] out with no screen up: it comes back");
  // Sent as an event, so other listeners learn of it too. `Slide` then resets the time and marks
  // the bars as in, which ends the repeat.
  Raise(ChangeStatusBarEvent(StatusBarState::In));
}

void UIMainStatusBarForm::InitBars() {
  for (UICornerBar* bar : std::initializer_list<UICornerBar*>{TopLeft, TopRight, BottomLeft, BottomRight})
    bar->Init();
}

void UIMainStatusBarForm::Slide(StatusBarState state) {
  is_in_ = state == StatusBarState::In;
  out_alone_ = 0;
  GetComponent<Animator>()->SetBool("IsIn", is_in_);
  // A second tap, on a button that is still sliding away, would open two screens at once.
  GetOrAddComponent<CanvasGroup>(Object())->BlocksRaycasts = state == StatusBarState::In;
  // Initialised at each way in, so that the level, the free coins and the sound switch are current
  // when the bars appear.
  if (state == StatusBarState::In) InitBars();
}

SceneObject* UIMainStatusBarForm::DecorateTab(std::string_view name) const {
  const UIDecorateHomeForm* form = BottomLeft->DecorateHomeForm;
  return form ? form->Object()->FindDescendant(name) : nullptr;
}

}  // namespace Quillo::UI
