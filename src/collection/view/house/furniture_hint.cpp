#include "collection/view/house/furniture_hint.h"

#include "collection/view/events.h"
#include "collection/view/house/house_view.h"
#include "collection/view/main_view.h"
#include "engine/base/random.h"
#include "engine/render/camera.h"
#include "engine/scene/registry.h"
#include "tutorial/forms/tutorial_forms.h"
#include "tutorial/tutorial_manager.h"
#include "ui/ui_events.h"

REGISTER_COMPONENT(FurnitureBoxClickHint);

namespace {

std::vector<Vec3> PackedPlaces() {
  std::vector<Vec3> places;
  const MainView* view = MainView::Reach("The furniture finger");
  if (!view) return places;
  for (const auto& piece : view->DollsHouse->CurFurniture) {
    if (piece->IsPacked()) places.push_back(piece->BoxImage->Position());
  }
  return places;
}

/// The whole finger can be seen there: it stands above and to the right of the point.
bool IsInView(Vec3 place) {
  constexpr float kLeft = 0.5f, kRight = 1.5f, kBelow = 0.5f, kAbove = 2;
  const MainView* main = MainView::Instance();
  if (!main) return false;
  const Rect view = main->MainViewCamera->Camera->VisibleRect();
  return place.x >= view.min.x + kLeft && place.x <= view.max.x - kRight && place.y >= view.min.y + kBelow &&
         place.y <= view.max.y - kAbove;
}

/// A lesson is on, with or without words: its own finger is the only one.
bool LessonShows() {
  return TutorialManager::IsTutorialRunning() || Quillo::UI::TutorialForms::IsAnyShowing();
}

}  // namespace

void FurnitureBoxClickHint::Show(Vec3 pos) {
  Anchor->SetPosition(pos);
  ShowFinger();
  Tweens::Delay(this, ShowDuration, [this] {
    HideFinger();
    StartCount();
  });
}

void FurnitureBoxClickHint::Hide() {
  HideFinger();
  StopAllRoutines();
  StartCount();
}

// No finger while the bars are away for a full screen or a photo, nor beside a lesson's own finger.
void FurnitureBoxClickHint::StartCheckCondition() {
  StopAllRoutines();
  const bool free = !bars_out_ && !LessonShows();
  HasPackageFurniture() && free ? Show(GetRadomPackageFurniture()) : StartCount();
}

bool FurnitureBoxClickHint::HasPackageFurniture() { return !PackedPlaces().empty(); }

// Any packed box, but one in view when there is one: a finger off the screen invites nobody.
Vec3 FurnitureBoxClickHint::GetRadomPackageFurniture() {
  std::vector<Vec3> places = PackedPlaces();
  std::vector<Vec3> in_view;
  std::ranges::copy_if(places, std::back_inserter(in_view), IsInView);
  if (!in_view.empty()) places = std::move(in_view);
  if (!places.empty()) return places[Random::Fresh().Range(0, static_cast<int>(places.size()))];
  Log::Error("[UIFurnitureBoxClickHintForm] don't has package Furniture");
  return {};
}

void FurnitureBoxClickHint::OnEnable() {
  Listen<ShowFurnitureBoxClickHintEvent>(this, [this] { StartCount(); });
  Listen<HideFurnitureBoxClickHintEvent>(this, [this] {
    HideFinger();
    StopAllRoutines();
  });
  bars_out_ = false;
  Listen<Quillo::UI::ChangeStatusBarEvent>(this, [this](const auto& event) {
    bars_out_ = event.State == Quillo::UI::StatusBarState::Out;
    if (bars_out_) HideFinger();
  });
  StartCount();
}

// A lesson that starts while the finger points takes it away at once.
void FurnitureBoxClickHint::OnUpdate() {
  if (Anchor->IsActiveSelf() && LessonShows()) HideFinger();
}

void FurnitureBoxClickHint::OnDisable() {
  StopListening(this);
  StopAllRoutines();
}

void FurnitureBoxClickHint::StartCount() {
  if (IsActiveAndEnabled()) StartRoutine(CountFinish());
}

Routine FurnitureBoxClickHint::CountFinish() {
  co_await Seconds(ShowInterval);
  StartCheckCondition();
}
