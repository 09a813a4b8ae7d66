#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// Declares a field of a `StoredRecord` from its name and its default, which also gives its type, along with
/// `Save<Name>()`, `Init<Name>()` (loads it) and `Clear<Name>()` (deletes what is stored, not the field).
#define STORED_FIELD(Name, ...) STORED_FIELD_AS(Name, Name, __VA_ARGS__)

/// The same, for a field whose three operations are spelt differently from it.
#define STORED_FIELD_AS(Name, Spelling, ...) \
  STORED_FIELD_BOUND(Name, Spelling, Bind, decltype(__VA_ARGS__), __VA_ARGS__)

/// A time in Unix seconds, of 64 bits so that it goes on past 2038. Older saves stored it in 32: a value
/// stored that way reads as it did, until the field is stored anew.
#define STORED_TIME_FIELD(Name, Default) STORED_FIELD_BOUND(Name, Name, BindWidened, int64_t, Default)

#define STORED_FIELD_BOUND(Name, Spelling, Binder, Type, ...) \
 public:                                                      \
  Type Name = __VA_ARGS__;                                    \
  void Save##Spelling() const { Spelling##_slot_.Save(); }    \
  void Init##Spelling() { Spelling##_slot_.Load(); }          \
  void Clear##Spelling() const { Spelling##_slot_.Delete(); } \
                                                              \
 private:                                                     \
  Slot& Spelling##_slot_ = Binder(#Name, Name);               \
                                                              \
 public:                                                      \
  static_assert(true)

/// Lasting state: each field is one entry of the preference store, under "<storage name>__<field>".
/// Memory is the working copy, and only saving writes to the store.
///
/// A record's constructor is defined in a source file that includes "data/stored_slot.h".
class StoredRecord {
 public:
  StoredRecord(const StoredRecord&) = delete;
  StoredRecord& operator=(const StoredRecord&) = delete;

  void Init() {}
  void InitFromUserData();
  /// Does not flush the store.
  void SaveAllData() const;
  void DeleteAllData() const;

  /// The player id under which the entries are stored. There is one player to a device.
  static std::string Tag() { return {}; }
  static std::string GetTag() { return Tag(); }

 protected:
  /// Ties one field to its entry.
  class Slot {
   public:
    virtual ~Slot() = default;
    virtual void Save() const = 0;
    virtual void Load() = 0;
    virtual void Delete() const = 0;
  };

  explicit StoredRecord(std::string_view storage_name) : storage_name_(storage_name) {}
  ~StoredRecord() = default;

  /// What `field` holds now is its default.
  template <class T>
  Slot& Bind(std::string_view name, T& field);
  /// For a field of `STORED_TIME_FIELD`.
  Slot& BindWidened(std::string_view name, int64_t& field);

 private:
  template <class T, class Kind>
  class FieldSlot;

  std::string_view storage_name_;
  std::vector<std::unique_ptr<Slot>> slots_;
};
