/*
 * Switches the main scene between the box and the house, and pans the camera sideways over the
 * house. Events drive both: a view event activates one side, deactivates the other and then
 * initialises the one shown, while drag events move the camera within limits that InitWithHouse
 * derives from the house's size.
 */
#include "collection/view/main_view.h"

#include "collection/view/box/open_box_view.h"
#include "collection/view/events.h"
#include "collection/view/house/house.h"
#include "collection/view/house/house_view.h"
#include "engine/render/screen.h"
#include "engine/scene/registry.h"
#include "ui/ui_events.h"

REGISTER_COMPONENT(MainViewCamera);
REGISTER_COMPONENT(MainView);

MainView* MainView::Reach(std::string_view asker) {
  if (!instance_) Log::Error("[MainView] {} refused: the main scene is not there", asker);
  return instance_;
}

Vec2 MainViewCamera::ScreenSize() { return Screen::Size(); }

void MainViewCamera::InitWithHouse(const Tov::DollHouse::DollsHouseBase& house) {
  constexpr float kPixelsPerUnit = 100;
  // For a house of 4096 by 1280 on a screen with ratio 0.5, this is (2560 - 2048) / 2 / 100 =
  // 2.56, and the right limit becomes 20.48 - 2.56 = 17.92.
  Offset = (house.HouseSize.y / HWRatio() - HouseScreenSize.x) / 2 / kPixelsPerUnit;
  LeftMax = Offset;
  RightMax = house.HouseSize.x / 2 / kPixelsPerUnit - Offset;
  MoveCameraTo(LeftMax);
}

void MainViewCamera::MoveCamera(float pos) {
  const float x = Object()->LocalPosition().x - pos / RollingStrength;
  // If a narrow house makes the limits cross, the right one wins.
  MoveCameraTo(std::min(std::max(x, LeftMax), RightMax));
}

void MainViewCamera::MoveCameraTo(float pos) {
  Object()->SetLocalPosition(Vec2(pos, Object()->LocalPosition().y));
}

void MainViewCamera::OnEnable() {
  Listen<DragHosueEvent>(this, [this](const auto& event) { MoveCamera(event.DragDistence.x); });
}

void MainViewCamera::OnDisable() { StopListening(this); }

void MainView::OnShowOpenBoxEvent() {
  // A repeated event must not initialise the view again.
  if (CurState == ViewState::OpenBox) return;
  OpenBox->Object()->SetActive(true);
  DollsHouse->Object()->SetActive(false);
  OpenBox->Init(this);
  CurState = ViewState::OpenBox;
}

void MainView::OnShowDollsHouseEvent() {
  if (CurState == ViewState::DollsHouse) return;
  // Also runs on the first switch, when the state is None and the box was not initialised.
  OpenBox->Exit();
  OpenBox->Object()->SetActive(false);
  DollsHouse->Object()->SetActive(true);
  DollsHouse->Init(this);
  CurState = ViewState::DollsHouse;
}

void MainView::OnEnable() {
  Listen<ShowOpenBoxEvent>(this, [this] { OnShowOpenBoxEvent(); });
  Listen<ShowDollsHouseEvent>(this, [this] { OnShowDollsHouseEvent(); });
}

void MainView::OnDisable() { StopListening(this); }

void ReturnToHouse() {
  Raise(Quillo::UI::ChangeStatusBarEvent(Quillo::UI::StatusBarState::In));
  Raise(ShowDollsHouseEvent());
}
