/*
 * Provides a map that is stored as a list of keys and a list of values, and a map with two levels
 * of keys. The map holds the live data; the lists are refilled from it before writing and poured
 * into it after reading, so in between they may be stale.
 */
#pragma once

#include <fmt/core.h>

#include <map>
#include <string>
#include <vector>

#include "engine/base/serialize.h"

/// A map that assets keep as two parallel lists.
template <class TKey, class TValue>
class SerializableDictionary : public std::map<TKey, TValue> {
 public:
  void OnBeforeSerialize() {
    keys.clear();
    values.clear();
    for (const auto& [key, value] : *this) {
      // Both lists grow in the same pass, so equal indexes belong together.
      keys.push_back(key);
      values.push_back(value);
    }
  }
  /// Throws `JsonError` when the lists differ in length or a key repeats.
  void OnAfterDeserialize() {
    this->clear();
    if (keys.size() != values.size()) {
      throw engine::JsonError(
          fmt::format("there are {0} keys and {1} values after deserialization. Make sure that both key and "
                      "value types are serializable.",
                      keys.size(), values.size()));
    }
    for (size_t i = 0; i < keys.size(); ++i) {
      // `emplace` leaves an existing entry alone and reports it, so a repeated key is noticed
      // instead of lost.
      if (!this->emplace(keys[i], values[i]).second) throw engine::JsonError("a key is there twice");
    }
  }

  void ReadJson(const engine::Json& json, engine::ReadContext& context) {
    engine::Read(json.Get("keys"), keys, context);
    engine::Read(json.Get("values"), values, context);
    OnAfterDeserialize();
  }
  engine::Json WriteJson() const {
    // Filling the lists changes them, so a const write works on a copy.
    SerializableDictionary lists = *this;
    lists.OnBeforeSerialize();
    return engine::Json::Object{{"keys", engine::Write(lists.keys)}, {"values", engine::Write(lists.values)}};
  }

  std::vector<TKey> keys;
  std::vector<TValue> values;
};

template <class T1, class T2, class T3>
class MultiKeyDictionary : public std::map<T1, std::map<T2, T3>> {
 public:
  /// Unlike indexing, it adds nothing.
  bool ContainsKey(const T1& key1, const T2& key2) const {
    // `find` is used because `[]` would insert an empty inner map for a missing `key1`.
    const auto inner = this->find(key1);
    return inner != this->end() && inner->second.contains(key2);
  }
};
