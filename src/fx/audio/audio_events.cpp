/*
 * Lists the sound events and looks them up by name. The list is expanded from the same macro as
 * the declarations, so the two cannot drift apart.
 */
#include "fx/audio/audio_events.h"

#include "foundation/prelude.h"

namespace Fendl::Audio {

const std::vector<const FWEvent*>& FWEvent::Values() {
#define X(name) &name,
  static const std::vector<const FWEvent*> values = {PELLWICK_AUDIO_EVENTS(X)};
#undef X
  return values;
}

std::map<std::string, const FWEvent*, std::less<>>& FWEvent::Str2FWEventMap() {
  static std::map<std::string, const FWEvent*, std::less<>> by_name;
  return by_name;
}

const FWEvent* FWEvent::S2E(std::string_view name) {
  auto& by_name = Str2FWEventMap();
  // The first lookup fills the shared map from `Values`; later ones find it ready.
  if (by_name.empty()) {
    for (const FWEvent* event : Values()) by_name[event->ToString()] = event;
  }
  // The transparent comparison searches by the view, without building a string.
  if (const auto found = by_name.find(name); found != by_name.end()) return found->second;
  if (name.empty()) {
    Log::Error("[FWEvent] Str2FWEvent - NULL EventName");
  } else {
    Log::Error("[FWEvent] Str2FWEvent - Invalid EventName: {}", name);
  }
  return nullptr;
}

}  // namespace Fendl::Audio
