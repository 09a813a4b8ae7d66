/*
 * Hands out lives as a slot number with that slot's current generation. Ending one raises the
 * generation, so every copy of it tests false at once, and the slot can be used again.
 */
#include "engine/base/lifetime.h"

#include <vector>

#include "engine/base/strings.h"

namespace engine {
namespace {

// Only the pages in use take memory.
constexpr uint32_t kSlotCount = 1 << 22;

struct Slots {
  std::vector<uint32_t> free;
  uint32_t used = 1;  // Slot 0 is the endless life.
};

}  // namespace

uint32_t Life::generations_[kSlotCount];

Life Life::Begin() {
  Slots& slots = Immortal<Slots>();
  if (slots.free.empty()) {
    if (slots.used == kSlotCount) throw std::length_error("Too many live objects");
    slots.free.push_back(slots.used++);
  }
  const uint32_t slot = slots.free.back();
  slots.free.pop_back();
  return Life(slot, generations_[slot]);
}

void Life::End() {
  // Ending a copy again must do nothing, or the slot would be listed as free twice and shared by
  // two lives.
  if (slot_ == 0 || !IsAlive()) return;
  ++generations_[slot_];
  Immortal<Slots>().free.push_back(slot_);
}

Life Tracked::CurrentTerm() const {
  // Starts a term on first use and again after DisownCallbacks, but not once the object itself has
  // expired.
  if (!term_.IsAlive() && life_.IsAlive()) term_ = Life::Begin();
  return term_;
}

void DeadRef::Throw(const std::type_info& pointer_type) {
  throw DeadRef("Use of a null or dead Ref to " + TypeName(pointer_type) + "\n" + StackTrace());
}

}  // namespace engine
