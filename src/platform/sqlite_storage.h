#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ports/preferences.h"

struct sqlite3;

namespace platform {

/// The preferences in "prefs.db". Each good start leaves a copy; a damaged file is moved aside, never
/// deleted, and that copy takes its place, as it does for a missing file, one without its table and one that
/// holds nothing. A file that holds a damaged value is kept aside as it is. A start that found damage leaves
/// the copy as it was. Beside the values, the file records the keys that its commits wrote ("stored_keys"),
/// so that a row lost on its own is found.
class SqliteStorage : public engine::Preferences::Storage {
 public:
  /// Without `reach_disk`, commits survive the death of the process but not that of the machine.
  explicit SqliteStorage(const std::string& folder, bool reach_disk = true);

  engine::Preferences::Values Load() override;
  void Commit(const engine::Preferences::Changes& changes, bool sync) override;
  engine::Preferences::Values LoadCopy() override;
  void KeepCopy() override;
  void KeepAside() override;
  std::vector<std::string> Lost() override { return lost_; }
  std::string RecordFault() override { return record_fault_; }
  std::vector<std::string> LostUnrecorded() override { return lost_unrecorded_; }

 private:
  /// With `copy_may_mend`, a file that is empty, or holds no table or no value, is damaged while there is a
  /// last good copy.
  engine::Preferences::Values OpenAndRead(bool copy_may_mend);
  /// Drops, with a line, the values stored under a key that is not text, after the file is kept aside.
  void DropForeignKeys(sqlite3* database);
  /// The keys that the record holds and the file lacks. A record that is gone while the copy has one, holds
  /// what no key can match, or lacks a key that the file holds is damaged: then the keys that the copy holds
  /// and the file lacks are lost too, the file is kept aside, and its record is mended.
  std::vector<std::string> ReadLost(sqlite3* database);
  /// The keys that the last good copy holds and that the file, its record and `lost_` all lack.
  std::vector<std::string> ReadLostUnrecorded(sqlite3* database) const;
  /// The keys of the last good copy, when it reads and has a record of its own.
  std::optional<std::vector<std::string>> CopiedKeys() const;
  void MoveAside();
  std::string FreeAsideName() const;

  std::string file_;
  bool reach_disk_;
  /// This start found the file missing or damaged.
  bool damage_found_ = false;
  std::vector<std::string> lost_;
  std::vector<std::string> lost_unrecorded_;
  std::string record_fault_;
  bool kept_aside_ = false;
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> database_;
};

}  // namespace platform
