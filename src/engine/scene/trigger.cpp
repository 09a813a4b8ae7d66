/*
 * Compares the world rectangles of the enabled areas and reports the differences from the previous
 * frame. Areas join a shared list when enabled and leave it when disabled; an area without a
 * handler compares nothing but is still noticed by others.
 */
#include "engine/scene/trigger.h"

#include <algorithm>
#include <utility>

#include "engine/scene/registry.h"

namespace engine {
namespace {

struct EnabledAreas : std::vector<TriggerArea*> {};

bool Holds(const std::vector<Ref<TriggerArea>>& areas, const TriggerArea* area) {
  return std::ranges::find(areas, area, &Ref<TriggerArea>::Get) != areas.end();
}

}  // namespace

REGISTER_COMPONENT(TriggerArea);

void TriggerArea::OnEnable() { Immortal<EnabledAreas>().push_back(this); }

void TriggerArea::OnDisable() {
  std::erase(Immortal<EnabledAreas>(), this);
  // No exits are reported here, and areas still overlapping after a new enable count as entered
  // again.
  touching_.clear();
}

void TriggerArea::OnLateUpdate() {
  auto* handler = GetComponent<TriggerHandler>();
  if (!handler) return;

  const Rect own = Object()->WorldRect();
  std::vector<Ref<TriggerArea>> now;
  for (TriggerArea* other : Immortal<EnabledAreas>()) {
    if (other != this && own.Overlaps(other->Object()->WorldRect())) now.emplace_back(other);
  }
  // Stored before any handler runs; the loops use local lists, so a handler may disable this area
  // meanwhile.
  const std::vector<Ref<TriggerArea>> before = std::exchange(touching_, now);
  for (TriggerArea* other : before) {
    if (other && !Holds(now, other)) handler->OnTriggerExit(*other->Object());
  }
  for (TriggerArea* other : now) {
    if (other && !Holds(before, other)) handler->OnTriggerEnter(*other->Object());
  }
}

}  // namespace engine
