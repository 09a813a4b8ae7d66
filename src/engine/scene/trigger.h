#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace engine {

/// A component hears the `TriggerArea` of its object by deriving from this as well.
class TriggerHandler {
 public:
  virtual void OnTriggerEnter(SceneObject& other) = 0;
  /// Also when the other was deactivated, but not when it was destroyed.
  virtual void OnTriggerExit(SceneObject& other) = 0;

 protected:
  ~TriggerHandler() = default;
};

/// Makes its object's rectangle notice, and be noticed by, other such areas. They are compared late in each
/// frame.
class TriggerArea : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;

 private:
  std::vector<Ref<TriggerArea>> touching_;
};

}  // namespace engine
