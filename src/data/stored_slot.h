/*
 * Connects a record's fields to the preference store. Binding a field builds its key, picks the
 * store functions by the field's type and adds a slot to the record. Saving, loading and deleting
 * then go through that slot, which refers to the field rather than holding a copy.
 */
#pragma once

// For the source files that define the constructors of stored records.

#include "data/stored_record.h"
#include "foundation/storage/player_prefs.h"

namespace stored_slot_detail {

using Prefs = DravoUtils::DravoPlayerPref;

template <auto kSave, auto kGet, auto kDelete>
struct Operations {
  static constexpr auto Save = kSave;
  static constexpr auto Get = kGet;
  static constexpr auto Delete = kDelete;
};

template <class T>
struct Kind : Operations<&Prefs::SaveObject<T>, &Prefs::GetObject<T>, &Prefs::DeleteObject<T>> {};

// More specialised than the general case, so a `std::vector<int>` is stored as a list and not as
// one object.
template <template <class...> class List, class T>
struct Kind<List<T, std::allocator<T>>>
    : Operations<&Prefs::SaveObjectList<T, List>, &Prefs::GetObjectList<T, List>,
                 &Prefs::DeleteObjectList<T>> {};

template <>
struct Kind<bool> : Operations<&Prefs::SaveBool, &Prefs::GetBool, &Prefs::DeleteBool> {};
template <>
struct Kind<int> : Operations<&Prefs::SaveInt, &Prefs::GetInt, &Prefs::DeleteInt> {};
template <>
struct Kind<int64_t> : Operations<&Prefs::SaveLong, &Prefs::GetLong, &Prefs::DeleteLong> {};
template <>
struct Kind<float> : Operations<&Prefs::SaveFloat, &Prefs::GetFloat, &Prefs::DeleteFloat> {};
template <>
struct Kind<std::string> : Operations<&Prefs::SaveString, &Prefs::GetString, &Prefs::DeleteString> {};

/// A long that older saves stored as an int.
struct Widened : Operations<&Prefs::SaveLong, &Prefs::GetWidenedLong, &Prefs::DeleteWidenedLong> {};

}  // namespace stored_slot_detail

template <class T, class Kind>
class StoredRecord::FieldSlot final : public Slot {
 public:
  // The default is copied from the field here, so a slot has to be built after the field's
  // initialiser has run and before anything is loaded into it.
  FieldSlot(std::string key, T& field) : key_(std::move(key)), field_(field), default_(field) {}

  void Save() const override { Kind::Save(Tag(), key_, field_); }
  void Load() override { field_ = Kind::Get(Tag(), key_, default_); }
  void Delete() const override { Kind::Delete(Tag(), key_); }

 private:
  const std::string key_;
  T& field_;
  const T default_;
};

// The key comes from the field's name: "Level" in a record stored as "User" becomes "User__Level".
// Renaming a field therefore leaves its old entry behind unread.
template <class T>
StoredRecord::Slot& StoredRecord::Bind(std::string_view name, T& field) {
  std::string key = std::string(storage_name_).append("__").append(name);
  // Each slot is a separate heap object, so the returned reference stays valid when `slots_`
  // grows.
  return *slots_.emplace_back(
      std::make_unique<FieldSlot<T, stored_slot_detail::Kind<T>>>(std::move(key), field));
}

inline StoredRecord::Slot& StoredRecord::BindWidened(std::string_view name, int64_t& field) {
  std::string key = std::string(storage_name_).append("__").append(name);
  return *slots_.emplace_back(
      std::make_unique<FieldSlot<int64_t, stored_slot_detail::Widened>>(std::move(key), field));
}
