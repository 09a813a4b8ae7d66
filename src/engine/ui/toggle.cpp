/*
 * Keeps a check mark's object in step with an on/off state that clicks flip, and reports only real
 * changes.
 */
#include "engine/ui/toggle.h"

#include "engine/scene/registry.h"

namespace engine {

REGISTER_COMPONENT(Toggle);

void Toggle::OnCreate() {
  if (Check) Check->SetActive(On);
  OnClick.Add(Owner::UntilDestroyed(this), [this] { SetOn(!On); });
}

void Toggle::SetOn(bool on) {
  if (on == On) return;
  On = on;
  if (Check) Check->SetActive(on);
  OnChange.Emit(on);
}

}  // namespace engine
