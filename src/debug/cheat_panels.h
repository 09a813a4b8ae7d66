#pragma once

#include "debug/cheat_tasks.h"

namespace engine {
class GridLayout;
}

/// Shows one cheat window: a button for each category, and a row for each task of the chosen one.
class MK_CheatPanelParent : public Component {
 public:
  static constexpr Color COLOR_CATEGORY_LIGHT{186 / 255.f, 252 / 255.f, 1, 1};
  static constexpr Color COLOR_CATEGORY_DARK{39 / 255.f, 201 / 255.f, 1, 1};

  virtual void InitWindow(const std::string& windowName);
  void SetCategory(const std::string& category);
  void OnStart() override;

  Ref<Button> ButtonCategoryTemplate;
  Ref<Button> ButtonClose;
  Ref<SceneObject> CheatTaskTemplate;
  Ref<SceneObject> LabelTemplate, ButtonTemplate, InputTemplate, SliderTemplate, DropDownTemplate,
      ToggleTemplate;

  REFLECT(MK_CheatPanelParent, (), ButtonCategoryTemplate, ButtonClose, CheatTaskTemplate, LabelTemplate,
          ButtonTemplate, InputTemplate, SliderTemplate, DropDownTemplate, ToggleTemplate)

 protected:
  virtual void RefreshCurrentCategory();
  /// Dresses a fresh row, and gives the parent of its controls.
  virtual SceneObject* SetUpRow(SceneObject& row, const CheatTask& task, int index) = 0;

  CheatWindow* CheatWindowData = nullptr;
  std::string CurrentCategory;
  std::string CurrentWindow;
  std::map<std::string, Ref<SceneObject>> CategoryButtonDict;

 private:
  const SceneObject* TemplateOf(CheatObject::EType type) const;

  /// By window.
  static inline ThisRun<std::map<std::string, std::string>> sCategorySave;
  std::vector<Ref<SceneObject>> _taskGoList;
};

/// Fills the screen, with the categories on the left.
class MK_CheatPanelMain : public MK_CheatPanelParent {
 public:
  static constexpr const char* LOG_TAG = "CheatPanelMain";
  static constexpr float CATEGORY_WIDTH = 380;

  void OnStart() override;

  Ref<Image> ImageBackGround;
  Ref<SceneObject> TransAnchorRight;
  Ref<GridLayout> GridCheatTaskContent;

  REFLECT(MK_CheatPanelMain, (MK_CheatPanelParent), ImageBackGround, TransAnchorRight, GridCheatTaskContent)

 private:
  SceneObject* SetUpRow(SceneObject& row, const CheatTask& task, int index) override;
};

/// A small panel whose rows unfold under their category. It remembers its place and whether it was minimised.
class MK_CheatPanelMinor : public MK_CheatPanelParent {
 public:
  static constexpr const char* LOG_TAG = "CheatPanelMinor";

  void InitWindow(const std::string& windowName) override;
  void OnBtnMinimizeClicked();
  void OnDestroy() override { sPanelPosSave[CurrentWindow] = Object()->AnchoredPosition(); }

  Ref<Text> TextWindowName;
  Ref<SceneObject> RectTransTaskContent;
  Ref<Button> BtnMinimize;

  REFLECT(MK_CheatPanelMinor, (MK_CheatPanelParent), TextWindowName, RectTransTaskContent, BtnMinimize)

 private:
  SceneObject* SetUpRow(SceneObject& row, const CheatTask& task, int index) override;
  void SetMinimized(bool minimized);

  // By window.
  static inline ThisRun<std::map<std::string, Vec2>> sPanelPosSave;
  static inline ThisRun<std::map<std::string, bool>> sPanelMinimizeSave;
  bool _isMinimized = false;
};

/// On a button that brings the cheat manager into being.
class MK_CheatOpenButton : public Component {
 public:
  void OnStart() override;
  static void OnButtonClicked() { MK_CheatManager::Instance()->Touch(); }
};
