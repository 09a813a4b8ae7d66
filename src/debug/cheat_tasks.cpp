/*
 * Implements the controls of a task and the store of windows and tasks. Append calls on a
 * CheatTask add objects that keep the caller's getters and setters; nothing touches the scene
 * until a panel gives an object its control through SetControl. InitControl then pulls the present
 * values from the getters, and does so again at each refresh, so it has to replace its handlers.
 * Dropdowns and toggles report a change at once, while inputs and sliders wait for the Apply
 * button that is added after them.
 */
#include "debug/cheat_tasks.h"

#include "engine/base/strings.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "ui/widgets/labels.h"

namespace {

template <class T>
using Getter = CheatTask::Getter<T>;
template <class T>
using Setter = CheatTask::Setter<T>;

void Write(SceneObject& control, const char* path, const std::string& text) {
  control.Find(path)->GetComponent<Text>()->Value = text;
}

/// A refresh must not add a second handler.
template <class... Args, class Handler>
void Rebind(Signal<Args...>& signal, Owner owner, Handler handler) {
  signal.Remove(owner);
  signal.Add(owner, handler);
}

class CheatLabel : public CheatObject {
 public:
  explicit CheatLabel(Getter<std::string> onInit) : CheatObject(EType::Label), _onInit(std::move(onInit)) {}

 private:
  // The getter is asked again at each refresh, so the text can follow the state of the game.
  // AppendLabel has already turned away an empty getter.
  void InitControl(SceneObject& control) override { Write(control, "_title", _onInit()); }

  Getter<std::string> _onInit;
};

class CheatButton : public CheatObject {
 public:
  CheatButton(std::string title, Setter<CheatTask&> onClick)
      : CheatObject(EType::Button), _title(std::move(title)), _onCallBack(std::move(onClick)) {}

 private:
  void InitControl(SceneObject& control) override {
    Write(control, "_title", _title);
    Rebind(control.GetComponent<Button>()->OnClick, this, [this] {
      // Task is read at the click, because AddCheatObject sets it only after the button is
      // constructed. A button without a callback does nothing.
      if (_onCallBack) _onCallBack(*Task);
    });
  }

  std::string _title;
  Setter<CheatTask&> _onCallBack;
};

class CheatInput : public CheatObject {
 public:
  explicit CheatInput(Getter<std::string> onInit) : CheatObject(EType::Input), _onInit(std::move(onInit)) {}

  // Public for the Apply button made in AppendInput, which reads the text from here. It is set
  // once a panel shows the input.
  Ref<InputField> InputControl;

 private:
  void InitControl(SceneObject& control) override {
    InputControl = control.GetComponent<InputField>();
    InputControl->Value = _onInit();
    InputControl->OnChange.Clear();
  }

  Getter<std::string> _onInit;
};

class CheatSlider : public CheatObject {
 public:
  CheatSlider(Vec2 range, bool whole, Getter<float> init)
      : CheatObject(EType::Slider), _min(range.x), _max(range.y), _isFloor(whole), onInit(std::move(init)) {}

  // The slider's latest position, kept here so that the Apply button need not know the scene
  // object.
  float Value = 0;

 private:
  void InitControl(SceneObject& control) override {
    Slider* slider = control.Find("Slider")->GetComponent<Slider>();
    slider->Min = _min;
    slider->Max = _max;
    // Value is set along with the slider, so Apply passes on the initial value if the slider is
    // never moved. The getter must not be empty, as calling an empty std::function throws.
    slider->SetValue(Value = onInit());
    auto* display = control.GetComponentInChildren<MK_SliderValueGetter>();
    // Only the display is told about whole numbers. The slider may stand at 3.7, and the int
    // overload of AppendSlider makes that 3 when applied.
    display->IsFloor = _isFloor;
    display->Refresh();
    Rebind(slider->OnChange, this, [this](float value) { Value = value; });
  }

  float _min, _max;
  bool _isFloor;
  Getter<float> onInit;
};

class CheatDropDown : public CheatObject {
 public:
  CheatDropDown(Getter<std::vector<std::string>> list, Getter<std::string> current, Setter<int> change)
      : CheatObject(EType::DropDown),
        _onListInit(std::move(list)),
        _onCurrentSelection(std::move(current)),
        _onValueChange(std::move(change)) {}

 private:
  void InitControl(SceneObject& control) override {
    Dropdown* dropdown = control.GetComponent<Dropdown>();
    const std::vector<std::string> options = _onListInit();
    const auto current = std::find(options.rbegin(), options.rend(), _onCurrentSelection());
    // The handler is off while the options and the value are filled in, so that filling them
    // cannot count as a choice by the user.
    dropdown->OnValueChanged.Remove(this);
    dropdown->SetOptions(options);
    // Turns the reverse iterator into an index: with three options and a match at index 1, rend()
    // - current is 2, which gives 1. Without a match, or with an empty list, the result is -1 and
    // is raised to 0. Of equal options the last one is taken.
    dropdown->SetValue(std::max(static_cast<int>(options.rend() - current) - 1, 0));
    if (_onValueChange) dropdown->OnValueChanged.Add(this, _onValueChange);
  }

  Getter<std::vector<std::string>> _onListInit;
  Getter<std::string> _onCurrentSelection;
  Setter<int> _onValueChange;
};

class CheatToggle : public CheatObject {
 public:
  CheatToggle(std::string title, Getter<bool> onInit, Setter<bool> change)
      : CheatObject(EType::Toggle),
        _title(std::move(title)),
        _onInit(std::move(onInit)),
        _onValueChange(std::move(change)) {}

 private:
  void InitControl(SceneObject& control) override {
    Write(control, "_bg/_title", _title);
    Toggle* toggle = control.GetComponent<Toggle>();
    // Taken off before SetOn, so that showing the present state cannot call the setter.
    toggle->OnChange.Remove(this);
    toggle->SetOn(_onInit());
    if (_onValueChange) toggle->OnChange.Add(this, _onValueChange);
  }

  std::string _title;
  Getter<bool> _onInit;
  Setter<bool> _onValueChange;
};

}  // namespace

void CheatObject::SetControl(SceneObject* control) {
  _control = control;
  RefreshControl();
}

void CheatObject::RefreshControl() {
  // An object that no panel has shown yet has no control, and a refresh passes it by.
  if (_control) InitControl(*_control);
}

CheatTask& CheatTask::AddCheatObject(std::unique_ptr<CheatObject> object) {
  // The back pointer relies on the task staying at its address, which the std::list in CheatWindow
  // provides.
  CheatObjList.emplace_back(std::move(object))->Task = this;
  return *this;
}

CheatTask& CheatTask::AppendLabel(Getter<std::string> onInit) {
  // An empty getter adds no label, but the task is still returned, so a chain of calls goes on.
  if (onInit) return AddCheatObject(std::make_unique<CheatLabel>(std::move(onInit)));
  Log::Error("[{}] AppendLabel Failed", MK_CheatManager::LOG_TAG);
  return *this;
}

CheatTask& CheatTask::AppendLabel(const std::string& text) {
  // The text is copied into the getter, which is called long after the caller's string may be
  // gone.
  return AppendLabel([text] { return text; });
}

CheatTask& CheatTask::AppendButton(std::string title, Setter<CheatTask&> onClick) {
  return AddCheatObject(std::make_unique<CheatButton>(std::move(title), std::move(onClick)));
}

CheatTask& CheatTask::AppendDropDown(Getter<std::vector<std::string>> onListInit,
                                     Getter<std::string> onCurrentSelection, Setter<int> onValueChange) {
  return AddCheatObject(std::make_unique<CheatDropDown>(onListInit, onCurrentSelection, onValueChange));
}

CheatTask& CheatTask::AppendToggle(std::string title, Getter<bool> onInit, Setter<bool> onValueChange) {
  return AddCheatObject(std::make_unique<CheatToggle>(title, onInit, onValueChange));
}

CheatTask& CheatTask::AppendInput(Getter<std::string> onInit, Setter<std::string> onValueChanged,
                                  bool isApplyWithClose) {
  auto input = std::make_unique<CheatInput>(std::move(onInit));
  // The raw pointer is taken before the input is moved into the task. Moving a unique_ptr leaves
  // the object where it is, and the task owns both the input and the button that uses it.
  const auto apply = [field = input.get(), onValueChanged] {
    if (onValueChanged) onValueChanged(field->InputControl->Value);
  };
  return AddCheatObject(std::move(input)).AppendApply(apply, isApplyWithClose);
}

CheatTask& CheatTask::AppendSlider(int min, int max, Getter<int> onInit, Setter<int> onValueChanged,
                                   bool isApplyWithClose) {
  const auto truncate = [onValueChanged](float value) {
    // The cast cuts towards zero: 3.9 becomes 3, and -3.9 becomes -3.
    if (onValueChanged) onValueChanged(static_cast<int>(value));
  };
  return AppendRange({min, max}, true, onInit, truncate, isApplyWithClose);
}

CheatTask& CheatTask::AppendSlider(float min, float max, Getter<float> onInit, Setter<float> onValueChanged,
                                   bool isApplyWithClose) {
  return AppendRange({min, max}, false, onInit, onValueChanged, isApplyWithClose);
}

CheatTask& CheatTask::AppendRange(Vec2 range, bool whole, Getter<float> onInit, Setter<float> onValueChanged,
                                  bool isApplyWithClose) {
  auto slider = std::make_unique<CheatSlider>(range, whole, std::move(onInit));
  const auto apply = [source = slider.get(), onValueChanged] {
    if (onValueChanged) onValueChanged(source->Value);
  };
  return AddCheatObject(std::move(slider)).AppendApply(apply, isApplyWithClose);
}

CheatTask& CheatTask::AppendApply(std::function<void()> apply, bool with_close) {
  return AppendButton(with_close ? "Apply&Close" : "Apply", [=](CheatTask& task) {
    // The value is applied before the window closes, because closing destroys the panel that holds
    // the input field being read.
    apply();
    if (with_close) task.ParentWindow->Close();
  });
}

void CheatTask::RefreshControl() {
  for (const auto& object : CheatObjList) object->RefreshControl();
}

CheatTask& CheatWindow::AddTask(const std::string& title) {
  const auto parts = Split(title, '/');
  // "Player/Gold" gives the category "Player" and the name "Gold"; "Gold" alone goes under "None".
  // Parts after the second are ignored.
  const std::string category(parts.size() > 1 ? parts[0] : "None");
  const std::string name(parts.size() > 1 ? parts[1] : parts[0]);
  Tasks* tasks = GetCategoryContent(category);
  if (!tasks) tasks = &_taskDict.emplace_back(category, Tasks()).second;
  const auto known = std::ranges::find(*tasks, name, &CheatTask::Title);
  // A reused task keeps the controls it has, and further Append calls add to them.
  CheatTask& task = known != tasks->end() ? *known : tasks->emplace_back(name);
  task.ParentWindow = this;
  return task;
}

std::vector<std::string> CheatWindow::GetCategory() const {
  std::vector<std::string> names;
  for (const auto& [name, tasks] : _taskDict) names.push_back(name);
  return names;
}

CheatWindow::Tasks* CheatWindow::GetCategoryContent(const std::string& category) {
  for (auto& [name, tasks] : _taskDict) {
    if (name == category) return &tasks;
  }
  return nullptr;
}

void CheatWindow::RefreshControl(const std::string& category) {
  if (Tasks* tasks = GetCategoryContent(category)) std::ranges::for_each(*tasks, &CheatTask::RefreshControl);
}

void CheatWindow::Close() const { MK_CheatManager::Instance()->CloseWindow(Name); }

CheatWindow& MK_CheatManager::GetWindow(const std::string& name) {
  // The lookup makes a missing window, and the name has to be stored in it because Close finds the
  // panel by that name.
  _windowDict[name].Name = name;
  return _windowDict[name];
}

void MK_CheatManager::CloseWindow(const std::string& name) {
  // The entry leaves the map as its panel is destroyed, so closing again, or closing a window
  // without a panel, does nothing. The window's tasks stay registered.
  if (const auto entry = _windowPanelDict.extract(name)) Scene::Destroy(entry.mapped());
}
