/*
 * Registers the dropping settings as a component and answers lookups in their tables.
 */
#include "puzzle/elements/dropping/dropping_configuration.h"

#include "engine/scene/registry.h"
#include "puzzle/match/named_entry.h"

REGISTER_COMPONENT(MK_DroppingConfiguration);

float MK_DroppingConfiguration::GetNodeDropDelay(NodeType type) const {
  // The first entry for a type wins, and a type without one falls with no delay.
  const auto entry = std::ranges::find(NodeDropDelays, type, &NodeDropDelay::NodeType);
  return entry != NodeDropDelays.end() ? entry->Delay : 0;
}

MK_DroppingConfiguration::NodeInWindProperty MK_DroppingConfiguration::GetNodeInWindProperty(
    std::string_view name) const {
  return NamedEntryOrFirst(nodeInWindProperty, name);
}
