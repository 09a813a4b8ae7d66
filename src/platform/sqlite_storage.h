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
  void Rebuild(const engine::Preferences::Values& values, const std::string& why) override;
  std::vector<std::string> Lost() override { return lost_; }
  std::string RecordFault() override { return record_fault_; }
  Trouble LastTrouble() const override { return trouble_; }
  void Hold(const std::string& why) override { unreadable_ = why; }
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
  /// A link in place of the save is never written through: a link to a file has what that holds copied in
  /// its place, and one to nothing is moved aside, with a line. True for the latter.
  bool TakeLink();
  /// Puts a whole copy of `restore_from_` in the save's place, if there is one to put.
  void Restore();
  /// For a start that cannot write: what can be read, with nothing written, and no file left half made.
  engine::Preferences::Values ReadWithoutWriting();
  /// What the save holds, read on a full disk or in a folder that cannot be written.
  engine::Preferences::Values ReadQuietly();
  /// What the file `name` holds; nothing, with a line or with why in `why`, when it does not read.
  engine::Preferences::Values ReadFile(const std::string& name, std::string* why = nullptr);
  /// The end of a line that says what takes the place of a save that does not read, given why the copy
  /// did not read, if it did not.
  std::string TheCopy(const std::string& why) const;
  void OpenToWrite();
  /// One transaction, as `Commit` says.
  void Write(const engine::Preferences::Changes& changes, bool sync);
  /// Finishes what a start that could not write left undone, before the first commit that goes through.
  void Reopen();
  void MoveAside();
  std::string FreeAsideName() const;
  /// A link at the save's journal or its index is never written through: a journal that one leads to is
  /// copied in its place, and any other link is moved aside, with a line.
  void TakeJournalLinks();
  /// The name of the draft, with nothing under it: a stray draft of any kind goes first.
  std::string ClearedDraft() const;

  /// The data folder, with no link on the way.
  std::string folder_;
  std::string file_;
  bool reach_disk_;
  /// This start found the file missing or damaged.
  bool damage_found_ = false;
  std::vector<std::string> lost_;
  std::vector<std::string> lost_unrecorded_;
  std::string record_fault_;
  bool kept_aside_ = false;
  /// The file is open to be written; until then, commits first finish opening it.
  bool writable_ = true;
  /// What takes the save's place once it can be written.
  std::optional<std::string> restore_from_;
  /// The file found is to go aside first.
  bool move_aside_ = false;
  /// What was found is to be kept aside as soon as it can be.
  bool aside_due_ = false;
  Trouble trouble_ = Trouble::kOther;
  /// Why the save could not be read, when that was not for damage: this run writes nothing over it.
  std::string unreadable_;
  /// A copy could not be kept this run, and that was said.
  bool copy_failed_ = false;
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> database_;
};

}  // namespace platform
