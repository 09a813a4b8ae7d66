/*
 * Finds tuning records by name in the two tables and returns them by value, so changing a result
 * leaves the configuration as it was.
 */
#include "puzzle/match/eliminate_configuration.h"

#include "engine/scene/registry.h"
#include "puzzle/match/named_entry.h"

REGISTER_COMPONENT(MK_EliminateConfiguration);

MK_EliminateConfiguration::EliminateProperty MK_EliminateConfiguration::GetEliminateProperty(
    std::string_view name) const {
  return NamedEntryOrFirst(eliProperty, name);
}

MK_EliminateConfiguration::BlastProperty MK_EliminateConfiguration::GetBlastProperty(
    std::string_view name) const {
  return NamedEntryOrFirst(blastProperty, name);
}
