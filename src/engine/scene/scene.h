#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

/// A scene load in progress. It ends with the frame in which it was asked for.
struct SceneLoad {
  bool IsDone = false;
  /// There is no such scene; the old one stays.
  bool Failed = false;
};

/// The owner of all objects, and the caller of their components' hooks.
class Scene {
 public:
  static SceneObject* Create(std::string name, SceneObject* parent = nullptr);
  /// Clones a template or a live subtree under `parent`, keeping its local values and its name.
  /// Reflected fields are copied, and references within the subtree point into the clone. Null gives null.
  static SceneObject* Instantiate(const SceneObject* original, SceneObject* parent = nullptr);
  /// At the end of the frame. Null is ignored.
  static void Destroy(SceneObject* object);
  static void Destroy(Component* component);
  /// At once. Only for objects whose code is not running.
  static void DestroyNow(SceneObject* object);
  /// Lets a root object outlive scene loads. An object that has a parent goes with its root.
  static void KeepAcrossScenes(SceneObject* object);

  /// Replaces the scene by "scenes/<name>" at the end of the frame.
  static std::shared_ptr<const SceneLoad> Load(std::string_view name);
  /// By its place in the list "scenes/index".
  static std::shared_ptr<const SceneLoad> Load(int index);
  static bool Exists(std::string_view name);
  static const std::string& ActiveName();

  static const std::vector<SceneObject*>& Roots();
  /// The first active object with that name, or whose path ends so ("Canvas/UICamera").
  static SceneObject* Find(std::string_view path);
  template <class T>
  static std::vector<T*> FindComponents(bool include_inactive = false) {
    std::vector<T*> found;
    for (const SceneObject* root : Roots()) {
      if (root->IsActiveSelf() || include_inactive) root->CollectComponents(found, include_inactive);
    }
    return found;
  }
  template <class T>
  static T* FindComponent(bool include_inactive = false) {
    for (const SceneObject* root : Roots()) {
      if (!root->IsActiveSelf() && !include_inactive) continue;
      if (T* found = root->GetComponentInChildren<T>(include_inactive)) return found;
    }
    return nullptr;
  }

  /// The root of a tree that never runs; children made under it are dormant too.
  static SceneObject* CreateDormant(std::string name);

 private:
  friend class Component;
  friend class Engine;
  friend class SceneObject;
  class State;

  static std::vector<SceneObject*>& RootList(bool dormant);
  static void Adopt(Component* component);
  static void RefreshActivity(SceneObject* object);
  static void RefreshRunning(Component* component);
  static void Broadcast(SceneObject* object, void (Component::*hook)());

  static void FixedUpdate();
  static void Update();
  static void LateUpdate();
  static void EndFrame();
  static void Pause(bool paused);
  static void Quit();
  static void Clear();
};

inline SceneObject* Instantiate(const SceneObject* original, SceneObject* parent = nullptr) {
  return Scene::Instantiate(original, parent);
}

/// Clones the component's object, and gives the clone's component of that class.
template <std::derived_from<Component> T>
T* Instantiate(const T* original, SceneObject* parent = nullptr) {
  return original ? Scene::Instantiate(original->Object(), parent)->template GetComponent<T>() : nullptr;
}
template <std::derived_from<Component> T>
T* Instantiate(const Ref<T>& original, SceneObject* parent = nullptr) {
  return Instantiate(original.Get(), parent);
}

}  // namespace engine
