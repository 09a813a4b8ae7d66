#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "foundation/prelude.h"

/// A plain object, made on first use. It lasts as long as the game's run: a start of the game after its
/// engine has gone (as in the tests) makes a new one.
template <class T>
class SimpleSingleton {
 public:
  virtual ~SimpleSingleton() = default;

  static T* Instance() {
    Slots& slots = Immortal<Slots>();
    if (slots.instance && !slots.run.IsAlive()) slots.instance->SimpleSingleton::Destroy();
    if (!slots.instance) {
      slots.instance = std::make_unique<T>();
      slots.run = Life::OfApplication();
      static_cast<SimpleSingleton&>(*slots.instance).Init();
    }
    return slots.instance.get();
  }
  static bool HasInstance() {
    const Slots& slots = Immortal<Slots>();
    return slots.instance != nullptr && slots.run.IsAlive();
  }

  /// Runs once, before the first `Instance` returns.
  virtual void Init() {}
  /// Makes the next `Instance` a new object. This one stays readable until its successor is destroyed in
  /// turn, since its own code is often still running.
  virtual void Destroy() {
    Slots& slots = Immortal<Slots>();
    if (slots.instance.get() != this) return;
    if constexpr (std::derived_from<T, Tracked>) slots.instance->DisownCallbacks();
    slots.retired = std::move(slots.instance);
  }
  /// Called through `Instance`, it forces the object into being.
  void Touch() {}

 private:
  struct Slots {
    std::unique_ptr<T> instance, retired;
    Life run;
  };
};

namespace OrvaneFramework {

/// Empty when nobody waits for it.
template <class... Args>
using Callback = std::function<void(Args...)>;

/// With its namespaces.
std::string FullNameOf(const std::type_info& type);

/// A component that is found in the scene or made on first use, and kept across scenes. A second one destroys
/// its object: an override of `OnCreate` calls this one first, and stops if `IsDuplicate`.
template <class T>
class Singleton : public Component {
 public:
  /// Null once the application is quitting, also while the instance still lives: code on the way out must not
  /// lean on a service that may already be gone.
  static T* Instance() {
    if (Engine::IsQuitting()) {
      Note("Instance '" + Name() +
           "' already destroyed on application quit. Won't create again - returning null.");
      return nullptr;
    }
    if (T* known = _instance) return known;
    T* instance = FindInScene();
    _instance = instance ? instance : Scene::Create("(singleton) " + Name())->AddComponent<T>();
    Scene::KeepAcrossScenes(_instance->Object());
    return _instance;
  }
  static bool IsInstanceExist() {
    if (Engine::IsQuitting()) return false;
    if (!_instance) _instance = Scene::FindComponent<T>(true);
    return _instance != nullptr;
  }
  static T* EditorInstance() { return Instance(); }
  static void ClearInstance() {}

  void OnCreate() override {
    IsDuplicate = IsInstanceExist() && _instance->Object() != Object();
    if (!IsDuplicate) return Scene::KeepAcrossScenes(Object());
    Note("Duplicate SingleTon : " + Name());
    Scene::Destroy(Object());
  }

  /// Writes the singleton's notes as warnings.
  static inline bool sIsDebug = false;
  bool IsDuplicate = false;

 private:
  static std::string Name() { return FullNameOf(typeid(T)); }
  static void Note(const std::string& text) {
    if (sIsDebug) engine::Log::Warning("[Singleton] : {}", text);
  }
  static T* FindInScene() {
    const std::vector<T*> found = Scene::FindComponents<T>(true);
    if (found.empty()) return nullptr;
    if (found.size() > 1) {
      Note(
          "Something went really wrong  - there should never be more than 1 singleton! Reopenning the scene "
          "might fix it.");
      for (const T* each : found) Note("They Are : " + each->Object()->Name());
    }
    Note("Using instance already created: " + found[0]->Object()->Name());
    return found[0];
  }

  static inline Ref<T> _instance;
};

}  // namespace OrvaneFramework

/// A component that a scene holds. Further ones are ignored.
template <class T>
class RuntimeSingleton : public Component {
 public:
  /// Null when the scene has none.
  static T* Instance() {
    if (!_instance) _instance = Scene::FindComponent<T>(true);
    return _instance;
  }

  void OnCreate() override {
    if (!_instance) _instance = static_cast<T*>(this);
  }
  void OnDestroy() override { _instance = nullptr; }

 private:
  static inline Ref<T> _instance;
};

/// One of the managers that the root object sets up.
class ManagerBase : public Component {
 public:
  virtual void Init() {}
};
