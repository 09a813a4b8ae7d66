#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/singleton.h"

// Any part of the game may register debug tasks: windows hold categories, which hold tasks, which are rows of
// controls. All of them live as long as the process. cheat_panels.h shows a window.

class CheatTask;
class CheatWindow;

/// One control of a task. Its control is a scene object, made by the panel that shows it.
class CheatObject : public Tracked {
 public:
  enum class EType { None, Label, Button, Input, Slider, DropDown, Toggle };

  explicit CheatObject(EType type) : Type(type) {}
  virtual ~CheatObject() = default;
  void SetControl(SceneObject* control);
  void RefreshControl();

  CheatTask* Task = nullptr;
  const EType Type;

 private:
  virtual void InitControl(SceneObject& control) = 0;

  Ref<SceneObject> _control;
};

class CheatTask {
 public:
  template <class T>
  using Getter = std::function<T()>;
  template <class T>
  using Setter = std::function<void(T)>;

  explicit CheatTask(std::string title) : _title(std::move(title)) {}

  CheatTask& AddCheatObject(std::unique_ptr<CheatObject> object);
  CheatTask& AppendLabel(Getter<std::string> onInit);
  CheatTask& AppendLabel(const std::string& text);
  CheatTask& AppendButton(std::string title, Setter<CheatTask&> onClick);
  CheatTask& AppendDropDown(Getter<std::vector<std::string>> onListInit,
                            Getter<std::string> onCurrentSelection, Setter<int> onValueChange);
  CheatTask& AppendToggle(std::string title, Getter<bool> onInit, Setter<bool> onValueChange);
  // Each of these is followed by a button that applies its value.
  CheatTask& AppendInput(Getter<std::string> onInit, Setter<std::string> onValueChanged,
                         bool isApplyWithClose);
  CheatTask& AppendSlider(int min, int max, Getter<int> onInit, Setter<int> onValueChanged,
                          bool isApplyWithClose);
  CheatTask& AppendSlider(float min, float max, Getter<float> onInit, Setter<float> onValueChanged,
                          bool isApplyWithClose);

  void RefreshControl();
  const std::string& Title() const { return _title; }

  CheatWindow* ParentWindow = nullptr;
  std::vector<std::unique_ptr<CheatObject>> CheatObjList;

 private:
  CheatTask& AppendRange(Vec2 range, bool whole, Getter<float> onInit, Setter<float> onValueChanged,
                         bool isApplyWithClose);
  CheatTask& AppendApply(std::function<void()> apply, bool with_close);

  std::string _title;
};

class CheatWindow {
 public:
  using Tasks = std::list<CheatTask>;

  /// "Category/Title", or a title for the category "None". A task that exists is reused.
  CheatTask& AddTask(const std::string& title);
  void ClearTask() { _taskDict.clear(); }
  /// In the order first added.
  std::vector<std::string> GetCategory() const;
  /// Null for an unknown category.
  Tasks* GetCategoryContent(const std::string& category);
  void RefreshControl(const std::string& category);
  void Close() const;

  std::string Name;

 private:
  std::list<std::pair<std::string, Tasks>> _taskDict;
};

class MK_CheatManager : public SimpleSingleton<MK_CheatManager> {
 public:
  static constexpr const char* LOG_TAG = "CheatManager";
  static constexpr const char* MainWindowName = "Main";

  /// Made when missing.
  CheatWindow& GetWindow(const std::string& name);
  CheatTask& AddTask(const std::string& windowName, const std::string& title) {
    return GetWindow(windowName).AddTask(title);
  }
  CheatTask& AddMainTask(const std::string& title) { return AddTask(MainWindowName, title); }
  void RegisterPanel(const std::string& name, SceneObject* panel) { _windowPanelDict[name] = panel; }
  void CloseWindow(const std::string& name);

  // The game shows no window by itself: instantiate a panel of assets/Debug, and call its `InitWindow`.
  void ShowMainWindow() {}
  void ShowWindow(const std::string& /*name*/) {}
  void ShowTorvikProfiler() {}

 private:
  std::map<std::string, CheatWindow> _windowDict;
  std::map<std::string, Ref<SceneObject>> _windowPanelDict;
};
