#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

/// How tuning tables are read: the entry of that name, else the first, else a default one.
template <class Entry>
Entry NamedEntryOrFirst(const std::vector<Entry>& table, std::string_view name) {
  if (table.empty()) return {};
  const auto found = std::ranges::find(table, name, &Entry::name);
  return found != table.end() ? *found : table.front();
}
