#pragma once

#include "engine/ui/button.h"

namespace engine {

/// A button that each click turns on or off.
class Toggle : public Button {
 public:
  bool IsOn() const { return On; }
  /// Reports a change, as a click does.
  void SetOn(bool on);

  void OnCreate() override;

  /// The state to begin in.
  bool On = false;
  /// Active while it is on.
  Ref<SceneObject> Check;
  Signal<bool> OnChange;

  REFLECT(Toggle, (Button), On, Check, OnChange)
};

}  // namespace engine
