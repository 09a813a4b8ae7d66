#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/canvas.h"
#include "foundation/singleton.h"
#include "ui/form.h"
#include "ui/ui_events.h"

namespace Quillo::UI {

/// One layer of the interface: a child of the manager, named for its `UIGroupType`.
class UIGroupBase : public Component {
 public:
  void OnStart() override;

  int Layer = 0;
  /// The sorting order of its canvas.
  int LayerBase = 0;
  Ref<engine::Canvas> Canvas;

  REFLECT(UIGroupBase, (), Layer)

 private:
  static constexpr int _multiple = 1000;
};

/// Loads forms by name, caches them, and stacks the pop forms over one shared mask.
class UIManager : public ManagerBase {
 public:
  static inline const FullScreenLockEvent LockEvent{true};
  static inline const FullScreenLockEvent UnlockEvent{false};

  /// Before any `Init`, an empty manager that can load nothing.
  static UIManager* Instance();
  static bool HasInstance() { return instance_; }
  /// Forgets all forms, and makes this the instance.
  void Init() override;
  void Destroy() { instance_ = nullptr; }

  /// The form is still hidden: set it up, then call its `Show`. A failure is logged, and gives null.
  UIFormBase* OpenUIForm(std::string_view name, UIGroupType group, const UIUserData& userData = {});
  UIFormBase* OpenUIForm(UIFormBase* form, const UIUserData& userData = {});
  /// A closed instance, in the group it was first loaded into, or else a new one.
  UIFormBase* LoadUIForm(std::string_view name, UIGroupType group);
  /// Instantiates an interface template in a group, outside the cache.
  SceneObject* ShowPanelWithParent(std::string_view name, std::string_view groupName);

  // Forms call these.
  void ShowUIForm(UIFormBase* form);
  void CloseUIForm(UIFormBase* form, bool isDelete = false);
  /// The current pop form has finished leaving for the next one.
  void CoverDown();
  void RefocusPopForm();
  void ActiveUIForm(UIFormBase* form);

  /// Puts the mask beneath the form, or hides it if the form wants none.
  void CheckMask(const UIFormBase* form);
  void ShowMask(UIGroupType group);
  void HideMask();
  void MoveMask() { HideMask(); }
  void AttachToTop(SceneObject* /*object*/) {}

  UIGroupBase* GetUIGroup(std::string_view name) const;
  UIGroupBase* GetUIGroup(UIGroupType group) const { return GetUIGroup(EnumName(group)); }
  bool HasUIGroup(std::string_view name) const { return GetUIGroup(name); }
  const std::vector<Ref<UIGroupBase>>& GetAllUIGroups() const { return UIGroup; }
  /// The first instance of each name.
  std::map<std::string, UIFormBase*> GetGroupForms(UIGroupType group) const;
  /// Destroys them, open or not.
  void CloseGroupForms(UIGroupType group);
  /// At once, without animations or events.
  void CloseAllUIForms();
  /// Closes the screens and dialogs of a scene that is being left (the Middle and Top groups), each through
  /// its own `Close`, and hides them at once: none is left to act on objects that are about to go.
  void CloseSceneForms();
  void DeleteUIFrom(std::string_view name, UIFormBase* form);
  /// A screen or dialog of the scene on show (the Middle and Top groups) is open, or covered by another.
  bool IsSceneFormUp() const;

  UIFormBase* CurPopForm() const { return current_pop_; }
  /// The one that waits for the current pop form to leave.
  UIFormBase* NextPopForm() const { return next_pop_; }

  void OnUpdate() override;

  Ref<SceneObject> TopCanvas;
  Ref<SceneObject> MiddleCanvas;
  Ref<Camera> UICamera;
  /// In seconds: how long a closed form stays cached, and how often that is checked.
  float InstanceAutoReleaseInterval = 0;
  /// With more names than this in the cache, all closed forms go.
  int InstanceCapacity = 0;
  Ref<SceneObject> PopMask;
  /// The parent for effects that fly over the interface.
  Ref<SceneObject> FxRoot;

  REFLECT(UIManager, (), TopCanvas, MiddleCanvas, UICamera, InstanceAutoReleaseInterval, InstanceCapacity,
          PopMask, FxRoot)

 private:
  using FormList = std::vector<Ref<UIFormBase>>;

  static bool IsOfScene(const UIFormBase& form);
  static bool IsUp(const UIFormBase& form);
  void AddToPool(UIFormBase* form, UIGroupType group);
  std::vector<UIFormBase*> CachedForms() const;
  /// False, and an error in the log, for a form that is not cached.
  bool SetState(UIFormBase* form, UIFormAState state);
  void MarkClosed(UIFormBase* form, bool isDelete);
  void MakeCurrent(UIFormBase* form);
  void Unstack(const UIFormBase* form);
  void CheckReleasePool();
  void CheckCapacity();
  void ReleaseClosed(const std::function<bool(const UIFormBase&)>& is_due);

  static inline Ref<UIManager> instance_;

  std::vector<Ref<UIGroupBase>> UIGroup;
  std::map<std::string, FormList, std::less<>> uiPool;
  /// The covered forms, the latest last.
  FormList PopUIFormStake;
  Ref<UIFormBase> current_pop_;
  Ref<UIFormBase> next_pop_;
  float tick_time_ = 0;
};

/// Opens a form to be set up and then shown. Null when it cannot be loaded or is of another class.
template <class Form = UIFormBase>
Form* OpenForm(std::string_view name, UIGroupType group = UIGroupType::Top) {
  return dynamic_cast<Form*>(UIManager::Instance()->OpenUIForm(name, group));
}

/// Opens and shows a form that needs no setting up.
template <class Form = UIFormBase>
Form* ShowForm(std::string_view name, UIGroupType group = UIGroupType::Top) {
  Form* form = OpenForm<Form>(name, group);
  if (form) form->Show();
  return form;
}

}  // namespace Quillo::UI
