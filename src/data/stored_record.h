#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// Declares a field of a `StoredRecord` from its name and its default, which also gives its type, along with
/// `Save<Name>()`, `Init<Name>()` (loads it) and `Clear<Name>()` (deletes what is stored, not the field).
#define STORED_FIELD(Name, ...) STORED_FIELD_AS(Name, Name, __VA_ARGS__)

/// The same, for a field whose three operations are spelt differently from it.
#define STORED_FIELD_AS(Name, Spelling, ...)                  \
 public:                                                      \
  decltype(__VA_ARGS__) Name = __VA_ARGS__;                   \
  void Save##Spelling() const { Spelling##_slot_.Save(); }    \
  void Init##Spelling() { Spelling##_slot_.Load(); }          \
  void Clear##Spelling() const { Spelling##_slot_.Delete(); } \
                                                              \
 private:                                                     \
  Slot& Spelling##_slot_ = Bind(#Name, Name);                 \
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

 private:
  template <class T>
  class FieldSlot;

  std::string_view storage_name_;
  std::vector<std::unique_ptr<Slot>> slots_;
};
