#pragma once

#include "engine/base/lifetime.h"
#include "engine/base/reflect.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"

namespace engine {

struct ComponentType;

/// A piece of behaviour or looks on a scene object. The scene owns it; others hold a `Ref`.
/// For use in templates, a class has a `REFLECT` line and its source file a `REGISTER_COMPONENT`.
class Component : public Tracked {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  /// The object it sits on. Not yet set in the constructor.
  SceneObject* Object() const { return object_; }

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled, and on an object that is active in the hierarchy.
  bool IsActiveAndEnabled() const { return running_; }

  template <class T>
  T* GetComponent() const {
    return object_->GetComponent<T>();
  }

  /// Runs it at once, up to its first wait. It stops when the object is deactivated, despawned or destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopAllRoutines();

  /// Null for a class that is not registered.
  const ComponentType* Registration() const { return type_; }

  /// At once when it comes into the scene, active or not. All fields of its template are set by then.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  /// Once, before its first active frame.
  virtual void OnStart() {}
  /// Among components that start together, lower numbers go first.
  virtual int StartOrder() const { return 0; }
  virtual void OnFixedUpdate() {}
  virtual void OnUpdate() {}
  /// After all updates, routines, tweens and animators of the frame.
  virtual void OnLateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnPause(bool /*paused*/) {}
  virtual void OnQuit() {}
  virtual void OnSpawned() {}
  virtual void OnDespawned() {}

 private:
  friend class Scene;
  friend class SceneObject;

  struct RoutineOwner : Tracked {};

  SceneObject* object_ = nullptr;
  const ComponentType* type_ = nullptr;
  RoutineOwner routine_owner_;
  /// Counts enablings, so that the scene's lists can tell a stale entry from a fresh one.
  uint32_t run_ = 0;
  bool enabled_ = true;
  bool created_ = false;
  bool running_ = false;
  bool started_ = false;
  bool destroyed_ = false;
};

}  // namespace engine
