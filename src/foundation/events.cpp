/*
 * Delivers events at once to the listeners of one event class, kept in a chain in the order they
 * joined. Add, Remove and Dispatch share the chains of the current run through OfThisRun. Dispatch
 * walks a copy of the chain, so handlers may add or remove listeners while it runs.
 */
#include "foundation/events.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace OrvaneFramework {

struct OrvaneEventManager::Listener {
  Identity identity;
  EventDelegate call;
  /// No longer called, but still known: it must be removed before it can join again.
  bool displaced = false;
};

struct OrvaneEventManager::Chains
    : std::unordered_map<std::type_index, std::vector<std::shared_ptr<Listener>>> {};

void OrvaneEventManager::Add(Identity identity, EventDelegate call, bool displace) {
  auto& chain = OfThisRun<Chains>()[identity.event];
  // Listeners of dead owners are cleared out when another one joins; until then Dispatch skips
  // them.
  std::erase_if(chain, [](const auto& listener) { return !listener->identity.owner.IsAlive(); });
  if (std::ranges::any_of(chain, [&](const auto& listener) { return listener->identity == identity; }))
    return;
  // Done before the newcomer is appended, so that it does not displace itself.
  for (const auto& listener : chain) listener->displaced |= displace;
  chain.push_back(std::make_shared<Listener>(Listener{std::move(identity), std::move(call)}));
}

void OrvaneEventManager::Remove(const Identity& identity) {
  std::erase_if(OfThisRun<Chains>()[identity.event], [&](const auto& listener) {
    // An empty handler matches every listener of the owner in this chain.
    return identity.handler.empty() ? listener->identity.owner == identity.owner
                                    : listener->identity == identity;
  });
}

void OrvaneEventManager::RemoveListeners(Owner owner) {
  for (const auto& [event_class, chain] : OfThisRun<Chains>()) Remove({event_class, owner, ""});
}

void OrvaneEventManager::Dispatch(std::type_index event_class, const OrvaneGameEvent& event) {
  auto chain = OfThisRun<Chains>()[event_class];
  std::erase_if(chain, [](const auto& listener) { return listener->displaced; });
  for (const auto& listener : chain) {
    if (listener->identity.owner.IsAlive()) listener->call(event);
  }
}

}  // namespace OrvaneFramework
