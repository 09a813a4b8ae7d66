#pragma once

#include "engine/scene/scene.h"
#include "services/service_startup.h"

/// A component of which only the first lives: a second destroys its object.
template <class T>
class SoleComponent : public Component {
 public:
  void OnCreate() override {
    if (inst) return Scene::Destroy(Object());
    inst = static_cast<T*>(this);
  }

  static inline Ref<T> inst;

 protected:
  bool IsSole() const { return inst.Get() == this; }
};

/// The component on a service's set-up template.
template <class T>
class SetupComponent : public SoleComponent<T>, public ISDKInit {};
