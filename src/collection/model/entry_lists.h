/*
 * Filters entry lists, builds search tags and stamps unlocks for dolls, houses and items alike.
 * The templates work on whatever entry or archive type has the fields they name.
 */
#pragma once

// What the source files of the collection model share.

#include <algorithm>
#include <string>
#include <vector>

#include "collection/model/entries.h"
#include "data/lookup.h"
#include "foundation/time/time_utility.h"

namespace Torvik::Construct {

// Takes the vector by value, so erasing leaves the caller's list whole. The entries themselves are
// shared, not copied.
template <class Entry, class Keep>
std::vector<Entry*> Filter(std::vector<Entry*> entries, Keep keep) {
  std::erase_if(entries, [&](const Entry* entry) { return !keep(*entry); });
  return entries;
}

inline constexpr auto kIsOwned = [](const auto& entry) { return entry.Archive->Count > 0; };
inline constexpr auto kIsLiked = [](const auto& entry) { return entry.Archive->IsLiked; };

template <class Entry>
std::vector<Entry*> OfClass(const std::vector<Entry*>& entries, const std::string& name) {
  return Filter(entries, [&](const Entry& entry) { return Holds(entry.Config->Classification, name); });
}

/// Tags are unique by name, whatever their type.
inline void AddTag(std::vector<DecorationSearch>& tags, DecorationSearchType type, const std::string& name) {
  if (!FindBy(tags, &DecorationSearch::Name, name)) tags.push_back({type, name});
}

// Overwrites UnlockTime on each call, so callers first check that the entry is not unlocked or
// owned yet.
template <class ArchiveData>
void Unlock(ArchiveData& archive) {
  archive.IsUnlock = true;
  archive.UnlockTime = TimeUtility::GetTimeStamp();
}

}  // namespace Torvik::Construct
