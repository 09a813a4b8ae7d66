#pragma once

#include "app/scene_manager.h"
#include "ui/ui_types.h"

namespace Quillo::UI {
class UILoginForm;
}

namespace Quillo::Scene {

/// The age question, and the title.
class EntranceScene : public SceneBase {
 public:
  void EnterScene() override;
  void ExitScene() override;

  Ref<UI::UILoginForm> LoginForm;

 private:
  void ShowLoginForm();
};

/// The dolls' house.
class MainScene : public SceneBase {
 public:
  void EnterScene() override;
  void ExitScene() override;

  // Each shows its form when that is due.
  static void CheckFreeBoxTip();
  static void CheckRateUs(UI::RateUsSource source);
  static void CheckDailyBonus();
};

/// A level.
class PuzzleScene : public SceneBase {
 public:
  void EnterScene() override;
  void ExitScene() override;
};

}  // namespace Quillo::Scene
