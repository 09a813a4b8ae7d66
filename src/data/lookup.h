#pragma once

#include <algorithm>
#include <iterator>

/// The first record whose `field` equals `value`, or null.
template <class Records, class Field, class Value>
auto FindBy(Records& records, Field field, const Value& value) -> decltype(&*std::begin(records)) {
  const auto found = std::find_if(std::begin(records), std::end(records),
                                  [&](const auto& record) { return record.*field == value; });
  return found == std::end(records) ? nullptr : &*found;
}

/// The same, but a missing record is appended, with its defaults.
template <class Records, class Field, class Value>
auto& FindOrAdd(Records& records, Field field, const Value& value) {
  if (auto* record = FindBy(records, field, value)) return *record;
  auto& record = records.emplace_back();
  record.*field = value;
  return record;
}

template <class Values, class Value>
bool Holds(const Values& values, const Value& value) {
  return std::find(std::begin(values), std::end(values), value) != std::end(values);
}
