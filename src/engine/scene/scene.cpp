/*
 * Builds, runs and tears down the tree of scene objects, with its state held in one `State`.
 * Clones are built dormant, then moved among the live objects, and only then get their hooks.
 * `RefreshRunning` decides whether a component runs and files it in the lists that the frame hooks
 * walk. Destroying and loading are queued until `EndFrame`, except through `DestroyNow` and
 * `Clear`. Since hooks may change the tree, passes hold a `Ref` to each component and check it
 * again just before the call.
 */
#include "engine/scene/scene.h"

#include "engine/assets/assets.h"
#include "engine/base/log.h"
#include "engine/scene/registry.h"

namespace engine {
namespace {

std::string ScenePath(std::string_view name) { return "scenes/" + std::string(name); }

}  // namespace

class Scene::State {
 public:
  /// A component's place in a list, for one spell of being enabled.
  struct Entry {
    Ref<Component> component;
    uint32_t run = 0;

    // Null for a stale entry. A component disabled and enabled again has two entries, say runs 1
    // and 2, and only the one with run 2 answers, so its hook is not called twice.
    Component* Running() const {
      Component* it = component.Get();
      return it && it->running_ && it->run_ == run ? it : nullptr;
    }
  };

  static State& Get() { return Immortal<State>(); }

  SceneObject* Make(std::string name, SceneObject* parent, bool dormant) {
    auto owned = std::make_unique<SceneObject>(std::move(name));
    SceneObject* object = owned.get();
    objects.emplace(object, std::move(owned));
    object->parent_ = parent;
    object->dormant_ = dormant;
    // Comes after the parent and `dormant_` are set, as they decide which list the object belongs
    // in.
    object->Siblings().push_back(object);
    return object;
  }

  using Pairs = std::vector<std::pair<Component*, Component*>>;

  /// The copy is dormant, so that nothing runs before all of it is there.
  SceneObject* CopyTree(const SceneObject& from, SceneObject* parent, CloneMap& clones, Pairs& pairs) {
    // The parent may lie within the original.
    const std::vector<SceneObject*> children = from.children_;
    SceneObject* to = Make(from.name_, parent, true);
    clones.Add(&from, to);
    to->layer_ = from.layer_;
    to->anchored_ = from.anchored_;
    to->rotation_ = from.rotation_;
    to->scale_ = from.scale_;
    to->anchors_ = from.anchors_;
    to->pivot_ = from.pivot_;
    to->size_delta_ = from.size_delta_;
    to->active_ = from.active_;
    for (const auto& component : from.components_) {
      // An unregistered component has no `create`, so the copy goes without it.
      if (!component->type_) continue;
      Component* clone = to->AddComponent(component->type_->create());
      clone->enabled_ = component->enabled_;
      clones.Add(component.get(), clone);
      pairs.emplace_back(component.get(), clone);
    }
    for (const SceneObject* child : children) CopyTree(*child, to, clones, pairs);
    return to;
  }

  // Works in two passes. The whole tree is copied first and fields after it, since a field may
  // refer to an object or component that comes later in the tree.
  SceneObject* Clone(const SceneObject& original) {
    CloneMap clones;
    Pairs pairs;
    SceneObject* root = CopyTree(original, nullptr, clones, pairs);
    for (const auto& [from, to] : pairs) {
      for (const FieldInfo& field : from->type_->fields) {
        field.type->clone(field.address(from), field.address(to), clones);
      }
    }
    return root;
  }

  void MoveIntoScene(SceneObject* object, SceneObject* parent) {
    // Must come before the parent and `dormant_` change, while `Siblings()` still gives the old
    // list.
    std::erase(object->Siblings(), object);
    object->parent_ = parent;
    Wake(object);
    object->Siblings().push_back(object);
  }

  // Sets flags only and calls no hooks; `Begin` has to follow. A parent is done before its
  // children, because `ShouldBeActive` reads the parent's flag.
  void Wake(SceneObject* object) {
    object->dormant_ = false;
    object->stale_ = true;
    object->active_in_hierarchy_ = ShouldBeActive(*object);
    for (SceneObject* child : object->children_) Wake(child);
  }

  static bool ShouldBeActive(const SceneObject& object) {
    return object.active_ && !object.dormant_ && (!object.parent_ || object.parent_->active_in_hierarchy_);
  }

  /// Sets all the flags before any hook runs, since hooks may change the tree.
  void SpreadActivity(SceneObject* object, std::vector<Ref<Component>>& touched) {
    const bool active = ShouldBeActive(*object);
    // Nothing below can change either. When a parent goes inactive, a child that was switched off
    // itself is inactive already, and its subtree is passed over.
    if (active == object->active_in_hierarchy_) return;
    object->active_in_hierarchy_ = active;
    for (const auto& component : object->components_) {
      if (!active) component->StopAllRoutines();
      touched.emplace_back(component.get());
    }
    for (SceneObject* child : object->children_) SpreadActivity(child, touched);
  }

  static void Gather(const SceneObject* object, std::vector<Ref<Component>>& all) {
    for (const auto& component : object->components_) all.emplace_back(component.get());
    for (const SceneObject* child : object->children_) Gather(child, all);
  }

  static std::vector<Ref<Component>> ComponentsUnder(const std::vector<SceneObject*>& objects) {
    std::vector<Ref<Component>> all;
    for (const SceneObject* object : objects) Gather(object, all);
    return all;
  }

  // A hook may destroy components further down the list, so each ref is tested only when its turn
  // comes.
  static void CallAll(const std::vector<Ref<Component>>& components,
                      const std::function<void(Component*)>& call) {
    for (const Ref<Component>& component : components) {
      if (component) Guarded([&] { call(component); });
    }
  }

  // Every `OnCreate` of the group comes before the first `OnEnable` made here. The `created_` flag
  // is set before the hook, so a component begun twice is still created once.
  static void Begin(const std::vector<Ref<Component>>& components) {
    CallAll(components, [](Component* component) {
      if (!std::exchange(component->created_, true)) component->OnCreate();
    });
    CallAll(components, &Scene::RefreshRunning);
  }

  // Disables the whole group before the first `OnDestroy`. Once `destroyed_` is set,
  // `RefreshRunning` can't make the component run again. A component that was never created gets
  // no `OnDestroy`.
  static void End(const std::vector<Ref<Component>>& components) {
    CallAll(components, [](Component* component) { component->SetEnabled(false); });
    CallAll(components, [](Component* component) {
      if (component->created_ && !std::exchange(component->destroyed_, true)) component->OnDestroy();
    });
  }

  /// All hooks of a batch run before any of it is freed.
  void DestroyAll(const std::vector<SceneObject*>& batch) {
    const std::vector<Ref<SceneObject>> refs(batch.begin(), batch.end());
    End(ComponentsUnder(batch));
    // A ref is empty here if the object lay under an earlier one of the batch and was freed with
    // it.
    for (const Ref<SceneObject>& object : refs) {
      if (!object) continue;
      // Hooks may have added to it.
      End(ComponentsUnder({object}));
      std::erase(object->Siblings(), object.Get());
      Free(object);
    }
  }

  void Free(SceneObject* object) {
    object->Expire();
    for (const auto& component : object->components_) component->Expire();
    // Children are freed before their parent's own destructor runs.
    for (SceneObject* child : std::exchange(object->children_, {})) Free(child);
    // The destructors run after the map is done with its own change.
    const auto node = objects.extract(object);
  }

  void DestroyDoomed() {
    // Hooks may doom more while this runs. The lists are swapped out before they are walked, so
    // new requests land in fresh ones and are taken in the next round.
    while (!doomed_components.empty() || !doomed_objects.empty()) {
      for (const Ref<Component>& component : std::exchange(doomed_components, {})) {
        End({component});
        if (!component) continue;
        const Component* gone = component;
        // Dropping the owning pointer from the object's list frees the component.
        std::erase_if(gone->object_->components_, [&](const auto& it) { return it.get() == gone; });
      }
      std::vector<SceneObject*> batch;
      for (const Ref<SceneObject>& object : std::exchange(doomed_objects, {})) {
        if (object) batch.push_back(object);
      }
      DestroyAll(batch);
    }
  }

  // Replaces all roots but the kept ones. The template is looked up first, so a missing scene
  // leaves the present one standing, with `load` marked both done and failed.
  void LoadNow(const std::string& name, SceneLoad& load) {
    const SceneObject* original = Assets::LoadTemplate(ScenePath(name));
    load = {.IsDone = true, .Failed = !original};
    if (!original) return Log::Error("There is no scene \"{}\"", name);
    for (SceneObject* root : roots) {
      if (!root->kept_) Destroy(root);
    }
    DestroyDoomed();
    active_name = original->Name();
    SceneObject* holder = Clone(*original);
    // A copy, because `MoveIntoScene` takes each root out of the holder's children.
    const std::vector<SceneObject*> fresh = holder->children_;
    for (SceneObject* root : fresh) MoveIntoScene(root, nullptr);
    DestroyNow(holder);
    // Runs only when all new roots are in place, so an `OnCreate` can already find the others.
    Begin(ComponentsUnder(fresh));
  }

  void RunStarts() {
    // An `OnStart` may enable further components, and these start in another round of the same
    // call.
    while (!starting.empty()) {
      // Must come before the sort, which reads `component` without a check.
      std::erase_if(starting, [](const Entry& entry) { return !entry.Running(); });
      // Equal orders keep the sequence of enabling: A, B and C with orders 5, 0 and 0 start as B,
      // C, A.
      std::ranges::stable_sort(starting, {},
                               [](const Entry& entry) { return entry.component->StartOrder(); });
      for (const Entry& entry : std::exchange(starting, {})) {
        Component* component = entry.Running();
        if (component && !std::exchange(component->started_, true)) Guarded([&] { component->OnStart(); });
      }
    }
  }

  /// Components enabled during the pass wait for the next.
  void RunHook(std::vector<Entry>& list, void (Component::*hook)()) {
    // Lets a newly enabled component have its `OnStart` before the first of these hooks.
    RunStarts();
    std::erase_if(list, [](const Entry& entry) { return !entry.Running(); });
    // Hooks may append to the list and move its storage, hence the index and the fixed count. With
    // three entries, a fourth added by a hook is left for the next pass.
    for (size_t i = 0, count = list.size(); i < count; ++i) {
      if (Component* component = list[i].Running()) Guarded([&] { (component->*hook)(); });
    }
  }

  // Owns every object; the root and child lists hold plain pointers into it.
  std::unordered_map<SceneObject*, std::unique_ptr<SceneObject>> objects;
  std::vector<SceneObject*> roots, dormant_roots;
  std::vector<Entry> starting, fixed_updating, updating, late_updating;
  std::vector<Ref<SceneObject>> doomed_objects;
  std::vector<Ref<Component>> doomed_components;
  std::vector<std::pair<std::string, std::shared_ptr<SceneLoad>>> loads;
  std::string active_name;
};

SceneObject* Scene::Create(std::string name, SceneObject* parent) {
  SceneObject* object = State::Get().Make(std::move(name), parent, parent && parent->dormant_);
  // Set directly, without hooks, as a new object has no components yet.
  object->active_in_hierarchy_ = State::ShouldBeActive(*object);
  if (parent) object->layer_ = parent->layer_;
  return object;
}

SceneObject* Scene::CreateDormant(std::string name) {
  return State::Get().Make(std::move(name), nullptr, true);
}

// The clone's `OnCreate` hooks, and `OnEnable` where it is active, have run by the time this
// returns. Without a parent it becomes a root.
SceneObject* Scene::Instantiate(const SceneObject* original, SceneObject* parent) {
  if (!original) return nullptr;
  State& state = State::Get();
  SceneObject* clone = state.Clone(*original);
  state.MoveIntoScene(clone, parent);
  State::Begin(State::ComponentsUnder({clone}));
  return clone;
}

// Only queued, so the object lives on until the queue is next worked off. The flag keeps it from
// being queued twice.
void Scene::Destroy(SceneObject* object) {
  if (object && !std::exchange(object->doomed_, true)) State::Get().doomed_objects.emplace_back(object);
}

// Null and repeated requests need no check here, since `DestroyDoomed` passes over empty refs.
void Scene::Destroy(Component* component) { State::Get().doomed_components.emplace_back(component); }

// Runs the hooks and frees the object before returning, so pointers to it are dead afterwards.
void Scene::DestroyNow(SceneObject* object) {
  if (object) State::Get().DestroyAll({object});
}

// Marks the root, so everything in the same tree stays too. The object must not be null.
void Scene::KeepAcrossScenes(SceneObject* object) { object->Root()->kept_ = true; }

// The returned record is filled in at `EndFrame`. Two loads asked for in one frame are both
// carried out in order, the second replacing the first.
std::shared_ptr<const SceneLoad> Scene::Load(std::string_view name) {
  return State::Get().loads.emplace_back(name, std::make_shared<SceneLoad>()).second;
}

std::shared_ptr<const SceneLoad> Scene::Load(int index) {
  std::vector<std::string> names;
  Assets::LoadRecord(ScenePath("index"), names);
  // An index outside the list becomes a name itself: with three names, 5 asks for a scene called
  // "5", and a missing one is then reported as any other.
  return Load(index >= 0 && index < std::ssize(names) ? names[index] : std::to_string(index));
}

bool Scene::Exists(std::string_view name) { return Assets::Exists(ScenePath(name)); }

const std::string& Scene::ActiveName() { return State::Get().active_name; }

const std::vector<SceneObject*>& Scene::Roots() { return State::Get().roots; }

std::vector<SceneObject*>& Scene::RootList(bool dormant) {
  return dormant ? State::Get().dormant_roots : State::Get().roots;
}

// Searches level by level from the roots. For "Hud/Bar", each active object named "Hud" is asked
// for the rest, "/Bar". A match that is inactive in the hierarchy doesn't end the search.
SceneObject* Scene::Find(std::string_view path) {
  const std::string_view first = path.substr(0, path.find('/'));
  std::vector<SceneObject*> queue = Roots();
  for (size_t i = 0; i < queue.size(); ++i) {
    SceneObject* object = queue[i];
    // Skips the whole subtree, as its children are never queued.
    if (!object->active_) continue;
    if (object->name_ == first) {
      SceneObject* found = object->Find(path.substr(first.size()));
      if (found && found->active_in_hierarchy_) return found;
    }
    queue.insert(queue.end(), object->children_.begin(), object->children_.end());
  }
  return nullptr;
}

void Scene::Adopt(Component* component) { State::Begin({component}); }

// The flags of the whole subtree are settled before the first hook, so hooks see the new state
// throughout.
void Scene::RefreshActivity(SceneObject* object) {
  std::vector<Ref<Component>> touched;
  State::Get().SpreadActivity(object, touched);
  if (!touched.empty()) State::CallAll(touched, &Scene::RefreshRunning);
}

void Scene::RefreshRunning(Component* component) {
  const bool running = component->enabled_ && component->created_ && !component->destroyed_ &&
                       component->object_->active_in_hierarchy_;
  // The new state is stored before any hook, so a hook that switches the component again re-enters
  // here with the right old value. No change means no hook.
  if (running == std::exchange(component->running_, running)) return;
  if (!running) return Guarded([&] { component->OnDisable(); });

  State& state = State::Get();
  // The raised `run_` makes all earlier entries of this component stale.
  const State::Entry entry{component, ++component->run_};
  const ComponentType* type = component->type_;
  if (!component->started_) state.starting.push_back(entry);
  // An unregistered class has no record of the hooks it overrides, so it goes into all three
  // lists.
  if (!type || type->has_fixed_update) state.fixed_updating.push_back(entry);
  if (!type || type->has_update) state.updating.push_back(entry);
  if (!type || type->has_late_update) state.late_updating.push_back(entry);
  // Comes after the entries are filed. If `OnEnable` disables the component again, they are simply
  // stale.
  Guarded([&] { component->OnEnable(); });
}

// Reaches inactive and disabled components too.
void Scene::Broadcast(SceneObject* object, void (Component::*hook)()) {
  State::CallAll(State::ComponentsUnder({object}), hook);
}

void Scene::FixedUpdate() { State::Get().RunHook(State::Get().fixed_updating, &Component::OnFixedUpdate); }

void Scene::Update() { State::Get().RunHook(State::Get().updating, &Component::OnUpdate); }

void Scene::LateUpdate() { State::Get().RunHook(State::Get().late_updating, &Component::OnLateUpdate); }

void Scene::EndFrame() {
  State& state = State::Get();
  state.DestroyDoomed();
  // The queue is swapped out first, so a load requested by a hook of the new scene waits for the
  // next `EndFrame`.
  for (const auto& [name, load] : std::exchange(state.loads, {})) state.LoadNow(name, *load);
  // Takes what the hooks of the load itself have doomed.
  state.DestroyDoomed();
}

void Scene::Pause(bool paused) {
  State::CallAll(State::ComponentsUnder(Roots()), [&](Component* component) {
    // Looks at the object only, so a disabled component on an active object is told as well.
    if (component->object_->active_in_hierarchy_) component->OnPause(paused);
  });
}

void Scene::Quit() { State::CallAll(State::ComponentsUnder(Roots()), &Component::OnQuit); }

void Scene::Clear() {
  State& state = State::Get();
  // Dropped loads are never marked done.
  state.loads.clear();
  // The scene goes before what is kept across scenes, as it does in a scene switch.
  for (SceneObject* root : state.roots) {
    if (!root->kept_) Destroy(root);
  }
  // Destroys the roots doomed above. The loop after it repeats because `OnDestroy` hooks may
  // create new roots.
  state.DestroyDoomed();
  while (!state.roots.empty()) state.DestroyAll(std::vector(state.roots));
  state.active_name.clear();
}

}  // namespace engine
