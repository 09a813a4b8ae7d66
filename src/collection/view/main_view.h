#pragma once

#include "engine/render/camera.h"
#include "foundation/prelude.h"

class OpenBoxView;
class ShowHouseView;
namespace Tov::DollHouse {
class DollsHouseBase;
}

/// Pans along the house as the player drags it.
class MainViewCamera : public Component {
 public:
  /// Half the height of the view, in world units.
  static constexpr float CameraSize = 6.4f;
  static constexpr Vec2 HouseScreenSize{2048, 1280};
  static constexpr Vec2 UIScreenSize{1920, 1080};
  static Vec2 ScreenSize();
  static float HWRatio() { return ScreenSize().y / ScreenSize().x; }

  /// Sets the limits, and goes to the left one.
  void InitWithHouse(const Tov::DollHouse::DollsHouseBase& house);
  /// Against a drag of that distance, within the limits.
  void MoveCamera(float pos);
  void MoveCameraTo(float pos);

  void OnEnable() override;
  void OnDisable() override;

  Ref<engine::Camera> Camera;
  /// Divides drag distances. Below 1 the camera would overshoot the finger.
  float RollingStrength = 1;
  float Offset = 0;
  float LeftMax = 0;
  float RightMax = 0;

  REFLECT(MainViewCamera, (), Camera, RollingStrength)
};

/// The world of the main scene: either the house or the box to open.
class MainView : public Component {
 public:
  enum class ViewState { None, OpenBox, DollsHouse };

  /// Null outside the main scene.
  static MainView* Instance() { return instance_; }
  /// For a screen, a cell or a callback that acts on the main scene and may outlive it: null, and an error
  /// in the log that names the asker, when the scene is not there.
  static MainView* Reach(std::string_view asker);

  void OnShowOpenBoxEvent();
  void OnShowDollsHouseEvent();

  void OnCreate() override { instance_ = this; }
  void OnEnable() override;
  void OnDisable() override;

  Ref<::MainViewCamera> MainViewCamera;
  Ref<OpenBoxView> OpenBox;
  Ref<ShowHouseView> DollsHouse;
  ViewState CurState = ViewState::None;

  REFLECT(MainView, (), MainViewCamera, OpenBox, DollsHouse)

 private:
  static inline Ref<MainView> instance_;
};

/// Brings the status bars in, and shows the house.
void ReturnToHouse();
