/*
 * Loads forms into named groups, caches them by object name and decides which pop form shows.
 * Opening only prepares a hidden form; its showing then reaches `ShowUIForm`, which makes it
 * current or lets it wait while the current one leaves. `CoverDown` ends that wait, and
 * `RefocusPopForm` picks the successor: the waiting form first, then the latest covered one. A
 * form is held in at most one of three places: current, next or the stack of covered forms. Closed
 * forms stay in the cache for reuse until their time or the capacity runs out.
 */
#include "ui/ui_manager.h"

#include "engine/base/time.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "foundation/storage/game_assets.h"

namespace Quillo::UI {

REGISTER_COMPONENT(UIGroupBase);
REGISTER_COMPONENT(UIManager);

void UIGroupBase::OnStart() {
  // Layers lie 1000 sorting orders apart: `Layer` 2 gives 2000.
  LayerBase = Layer * _multiple;
  Canvas = GetComponent<engine::Canvas>();
  if (!Canvas) Canvas = Object()->AddComponent<engine::Canvas>();
  Canvas->SortingOrder = LayerBase;
}

UIManager* UIManager::Instance() {
  if (!instance_) instance_ = engine::Scene::Create("UIManager")->AddComponent<UIManager>();
  return instance_;
}

// Needs the groups to be direct children already, as deeper ones are not found. The old lists are
// dropped without destroying the forms in them.
void UIManager::Init() {
  UIGroup.clear();
  for (const SceneObject* child : Object()->Children()) {
    if (auto* group = child->GetComponent<UIGroupBase>()) UIGroup.push_back(group);
  }
  uiPool.clear();
  PopUIFormStake.clear();
  current_pop_ = next_pop_ = nullptr;
  instance_ = this;
  tick_time_ = 0;
  HideMask();
}

UIFormBase* UIManager::OpenUIForm(std::string_view name, UIGroupType group, const UIUserData& userData) {
  return OpenUIForm(LoadUIForm(name, group), userData);
}

UIFormBase* UIManager::OpenUIForm(UIFormBase* form, const UIUserData& userData) {
  if (!form) {
    Log::Error("[UIManager]  is null!!");
    return nullptr;
  }
  form->Object()->SetAsLastSibling();
  // Hidden before `Open` runs, so the form is not seen half set up; `ActiveUIForm` switches it on
  // again.
  form->Object()->SetActive(false);
  form->Open(userData);
  Raise(OpenUIFormCompleteEvent());
  return form;
}

// Reuses only an instance in the state `Close`. If the one of this name is open or covered, a
// second instance is made beside it.
UIFormBase* UIManager::LoadUIForm(std::string_view name, UIGroupType group) {
  if (const auto cached = uiPool.find(name); cached != uiPool.end()) {
    for (UIFormBase* form : cached->second) {
      if (form && form->State == UIFormAState::Close) return form;
    }
  }
  SceneObject* panel = ShowPanelWithParent(name, EnumName(group));
  if (!panel) {
    Log::Error("[UIManager] Panel {} is null!!", name);
    return nullptr;
  }
  auto* form = panel->GetComponent<UIFormBase>();
  if (!form) {
    Log::Error("[UIManager] {} do not have class UIFormBase!!", name);
    return nullptr;
  }
  AddToPool(form, group);
  return form;
}

SceneObject* UIManager::ShowPanelWithParent(std::string_view name, std::string_view groupName) {
  const UIGroupBase* group = GetUIGroup(groupName);
  if (!group) return nullptr;
  SceneObject* panel =
      Instantiate(Assets::ResourcesAsset::Load(fmt::format("Prefab/UI/{}", name)), group->Object());
  // The cache is keyed by object name, and `SetState` looks the form up by it, so the name must be
  // the one asked for. Renaming the object later would make its form unfindable.
  if (panel) panel->SetName(std::string(name));
  return panel;
}

void UIManager::ShowUIForm(UIFormBase* form) {
  if (form->Type == UIFormType::Menu || form == current_pop_) return ActiveUIForm(form);
  if (!current_pop_) return MakeCurrent(form);
  // Of several shown during one cover only the last appears, which absorbs double taps.
  if (next_pop_ && next_pop_ != form) MarkClosed(next_pop_, false);
  // Set before `Cover`, so that `CoverDown` finds the successor whenever the leaving ends.
  next_pop_ = form;
  current_pop_->Cover();
}

void UIManager::CloseUIForm(UIFormBase* form, bool isDelete) {
  // Read first, because `MarkClosed` overwrites the state. Closing a form that was covered or
  // still waiting brings nothing back and raises no event.
  const bool was_open = form->State == UIFormAState::Open;
  form->Object()->SetActive(false);
  MarkClosed(form, isDelete);
  if (!was_open) return;
  // `current_pop_` is null here if the closed form was the current one; otherwise the current one
  // stays as it is.
  if (form->Type == UIFormType::Pop && !current_pop_) RefocusPopForm();
  Raise(CloseUIFormCompleteEvent());
}

// With A current and B next, A goes on the stack and B becomes current. If B was closed while A
// was leaving, no next form is left, so A is taken straight back from the stack and refocused.
void UIManager::CoverDown() {
  if (UIFormBase* covered = current_pop_) {
    SetState(covered, UIFormAState::Wait);
    covered->Object()->SetActive(false);
    PopUIFormStake.push_back(covered);
  }
  RefocusPopForm();
}

void UIManager::RefocusPopForm() {
  if (next_pop_) return MakeCurrent(next_pop_);
  // Forms destroyed while covered leave null references, which must go before the last entry is
  // used.
  std::erase_if(PopUIFormStake, [](const Ref<UIFormBase>& form) { return !form; });
  if (PopUIFormStake.empty()) {
    current_pop_ = nullptr;
    return HideMask();
  }
  // Copied to a plain pointer, because `MakeCurrent` erases the entry from the stack.
  UIFormBase* form = PopUIFormStake.back();
  MakeCurrent(form);
  form->Refocus();
}

void UIManager::ActiveUIForm(UIFormBase* form) {
  form->leaving_ = false;
  form->SetTouchable(true);
  form->Object()->SetAsLastSibling();
  form->Object()->SetActive(true);
  // Comes after the form is made the last sibling, since `ShowMask` places the mask relative to
  // the last child.
  CheckMask(form);
  SetState(form, UIFormAState::Open);
}

void UIManager::CheckMask(const UIFormBase* form) {
  if (form->HasMask) {
    ShowMask(form->Parent);
  } else {
    HideMask();
  }
}

void UIManager::ShowMask(UIGroupType group) {
  const UIGroupBase* parent = GetUIGroup(group);
  if (!PopMask || !parent) return;
  PopMask->SetParent(parent->Object(), false);
  PopMask->SetAsLastSibling();
  // The mask has just been made last, so the form is second to last. With four children the mask
  // moves from index 3 to 2, and the form ends above it at 3. With the mask as the only child, 1 -
  // 2 is raised to 0.
  PopMask->SetSiblingIndex(std::max(parent->Object()->ChildCount() - 2, 0));
  PopMask->SetActive(true);
}

void UIManager::HideMask() {
  if (PopMask) PopMask->SetActive(false);
}

UIGroupBase* UIManager::GetUIGroup(std::string_view name) const {
  for (UIGroupBase* group : UIGroup) {
    if (group && group->Object()->Name() == name) return group;
  }
  return nullptr;
}

std::map<std::string, UIFormBase*> UIManager::GetGroupForms(UIGroupType group) const {
  std::map<std::string, UIFormBase*> forms;
  for (UIFormBase* form : CachedForms()) {
    if (form->Parent == group) forms.emplace(form->Object()->Name(), form);
  }
  return forms;
}

void UIManager::CloseGroupForms(UIGroupType group) {
  std::vector<UIFormBase*> forms = CachedForms();
  std::erase_if(forms, [group](const UIFormBase* form) { return form->Parent != group; });
  // The current one goes last, so that none of the others comes back in its place.
  std::ranges::stable_partition(forms, [this](const UIFormBase* form) { return form != current_pop_; });
  for (UIFormBase* form : forms) DeleteUIFrom(form->Object()->Name(), form);
}

// `MarkClosed` clears the current, next and covered entries as it goes, so no covered form is
// brought back between two closings.
void UIManager::CloseAllUIForms() {
  for (UIFormBase* form : CachedForms()) {
    form->Object()->SetActive(false);
    MarkClosed(form, false);
  }
  HideMask();
}

void UIManager::CloseSceneForms() {
  // Held as `Ref`, not as plain pointers, because closing one form may destroy another in the
  // list; each is checked again before its turn.
  std::vector<Ref<UIFormBase>> forms;
  for (UIFormBase* form : CachedForms()) {
    if (IsUp(*form)) forms.emplace_back(form);
  }
  // The current one goes last, so that none of the others comes back in its place.
  std::ranges::stable_partition(forms, [this](const Ref<UIFormBase>& form) { return form != current_pop_; });
  for (const Ref<UIFormBase>& form : forms) {
    if (form && IsUp(*form)) form->Close();
  }
  // What their closing set going would finish in the next scene: each is hidden now.
  if (next_pop_ && IsOfScene(*next_pop_)) MarkClosed(next_pop_, false);
  for (UIFormBase* form : CachedForms()) {
    if (!IsUp(*form)) continue;
    form->leaving_ = false;
    form->Object()->SetActive(false);
    MarkClosed(form, false);
  }
  // A covered pop form of another group may still be on the stack and can now come back.
  if (!current_pop_) RefocusPopForm();
}

bool UIManager::IsSceneFormUp() const {
  for (const auto& [name, list] : uiPool) {
    if (std::ranges::any_of(list, [](const UIFormBase* form) { return form && IsUp(*form); })) return true;
  }
  return false;
}

// A null form removes the dead references under that name, and the name itself once its list is
// empty.
void UIManager::DeleteUIFrom(std::string_view name, UIFormBase* form) {
  if (const auto cached = uiPool.find(name); cached != uiPool.end()) {
    std::erase(cached->second, form);
    if (cached->second.empty()) uiPool.erase(cached);
  }
  if (!form) return;
  // Must be read before `Unstack`, which clears `current_pop_`.
  const bool was_current = form == current_pop_;
  Unstack(form);
  engine::Scene::Destroy(form->Object());
  if (was_current) RefocusPopForm();
}

// A closed form can outlast the interval, as its age is looked at only on a check. With an
// interval of 60, one closed at 10 is 50 old at the check at 60 and stays until the one at 120.
void UIManager::OnUpdate() {
  tick_time_ += Time::Delta();
  if (tick_time_ < InstanceAutoReleaseInterval) return;
  tick_time_ = 0;
  CheckReleasePool();
}

bool UIManager::IsOfScene(const UIFormBase& form) {
  return form.Parent == UIGroupType::Middle || form.Parent == UIGroupType::Top;
}

bool UIManager::IsUp(const UIFormBase& form) {
  return IsOfScene(form) && (form.State == UIFormAState::Open || form.State == UIFormAState::Wait);
}

void UIManager::AddToPool(UIFormBase* form, UIGroupType group) {
  form->LastCloseTime = TimeUtility::DeviceUtcNow();
  // Set before `CheckCapacity`, which releases only closed forms and so spares the one being
  // added.
  form->State = UIFormAState::Load;
  form->Parent = group;
  uiPool[form->Object()->Name()].push_back(form);
  CheckCapacity();
}

// A snapshot without null entries, so callers can close or delete forms while they walk it.
std::vector<UIFormBase*> UIManager::CachedForms() const {
  std::vector<UIFormBase*> forms;
  for (const auto& [name, list] : uiPool) {
    std::ranges::copy_if(list, std::back_inserter(forms), [](const UIFormBase* form) { return form; });
  }
  return forms;
}

bool UIManager::SetState(UIFormBase* form, UIFormAState state) {
  const auto cached = uiPool.find(form->Object()->Name());
  if (cached == uiPool.end() || std::ranges::count(cached->second, form, &Ref<UIFormBase>::Get) == 0) {
    Log::Error("[UIManager] CloseForm {} not in the pool!!", form->Object()->Name());
    return false;
  }
  form->State = state;
  return true;
}

void UIManager::MarkClosed(UIFormBase* form, bool isDelete) {
  Unstack(form);
  if (!SetState(form, UIFormAState::Close)) return;
  form->LastCloseTime = TimeUtility::DeviceUtcNow();
  FormList& list = uiPool[form->Object()->Name()];
  // Only the first instance of a name is kept for reuse; further ones are destroyed on closing.
  // `isDelete` destroys the first as well.
  if (form == list.front() && !isDelete) return;
  std::erase(list, form);
  engine::Scene::Destroy(form->Object());
}

void UIManager::MakeCurrent(UIFormBase* form) {
  // Takes the form off the stack first, so that a returning form is not both current and covered.
  Unstack(form);
  next_pop_ = nullptr;
  current_pop_ = form;
  ActiveUIForm(form);
}

void UIManager::Unstack(const UIFormBase* form) {
  std::erase(PopUIFormStake, form);
  if (form == current_pop_) current_pop_ = nullptr;
  if (form == next_pop_) next_pop_ = nullptr;
}

void UIManager::CheckReleasePool() {
  const DateTime now = TimeUtility::DeviceUtcNow();
  ReleaseClosed([&](const UIFormBase& form) {
    return now - form.LastCloseTime >= std::chrono::duration<float>(InstanceAutoReleaseInterval);
  });
}

void UIManager::CheckCapacity() {
  // Counts names, not instances: with a capacity of 10, the eleventh name sets off the release.
  if (std::ssize(uiPool) > InstanceCapacity) ReleaseClosed([](const UIFormBase&) { return true; });
}

void UIManager::ReleaseClosed(const std::function<bool(const UIFormBase&)>& is_due) {
  // Walks a copy, because `DeleteUIFrom` erases from the lists and the map. `name` belongs to the
  // copy too, so it outlives the erased entry.
  for (const auto& [name, list] : std::map(uiPool)) {
    for (UIFormBase* form : list) {
      // A reused form keeps the state `Close` until it is activated, so the one waiting as next
      // has to be spared by name.
      const bool is_idle =
          form && form->State == UIFormAState::Close && !form->IsPermanent && form != next_pop_;
      if (!form || (is_idle && is_due(*form))) DeleteUIFrom(name, form);
    }
  }
}

}  // namespace Quillo::UI
