#include "platform/sqlite_storage.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <set>

#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/ports/own_files.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::Preferences;

constexpr const char* kCopySuffix = ".last-good";
constexpr const char* kDraftSuffix = ".draft";

using Damaged = Preferences::Storage::Damaged;

/// A failure that lies outside the file: no room, no right to write, a lock, the disk or the machine.
bool OutsideTheFile(int result) {
  switch (result & 0xff) {
    case SQLITE_FULL:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_IOERR:
    case SQLITE_NOMEM:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_INTERRUPT:
    case SQLITE_PROTOCOL:
    case SQLITE_PERM:
      return true;
    default:
      return false;
  }
}

class Statement {
 public:
  Statement(sqlite3* database, const char* sql) : database_(database) {
    Check(sqlite3_prepare_v2(database, sql, -1, &statement_, nullptr));
  }
  Statement(const Statement&) = delete;
  ~Statement() { sqlite3_finalize(statement_); }

  Statement& Bind(int value) { return Check(sqlite3_bind_int(statement_, ++bound_, value)); }
  Statement& Bind(float value) { return Check(sqlite3_bind_double(statement_, ++bound_, value)); }
  Statement& Bind(const Preferences::Unreadable&) { return Check(sqlite3_bind_null(statement_, ++bound_)); }
  Statement& Bind(const std::string& text) {
    return Check(
        sqlite3_bind_text64(statement_, ++bound_, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
  }

  /// True while there is a row.
  /// The first column of the first row, as a number.
  int Count() { return Step() ? sqlite3_column_int(statement_, 0) : 0; }

  bool Step() {
    const int result = sqlite3_step(statement_);
    if (result != SQLITE_ROW && result != SQLITE_DONE) Check(result);
    return result == SQLITE_ROW;
  }

  std::string Text(int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return text ? std::string(text, sqlite3_column_bytes(statement_, column)) : "";
  }

  Preferences::Value Value(int column) {
    switch (sqlite3_column_type(statement_, column)) {
      case SQLITE_INTEGER:
        return sqlite3_column_int(statement_, column);
      case SQLITE_FLOAT:
        return static_cast<float>(sqlite3_column_double(statement_, column));
      case SQLITE_TEXT:
        return Text(column);
      case SQLITE_NULL:
        return Preferences::Unreadable{"NULL"};
      default:
        return Preferences::Unreadable{"a blob"};
    }
  }

 private:
  Statement& Check(int result) {
    if (result == SQLITE_OK) return *this;
    const char* message = sqlite3_errmsg(database_);
    if (!OutsideTheFile(result)) throw Damaged(message);
    throw std::runtime_error(fmt::format("prefs.db: {}", message));
  }

  sqlite3* database_;
  sqlite3_stmt* statement_ = nullptr;
  int bound_ = 0;
};

void Run(sqlite3* database, const char* sql) { Statement(database, sql).Step(); }

/// Waits until what was written to the file, or to the folder's list of names, is on the disk.
void ReachDisk(const std::string& path) {
  const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) throw std::runtime_error("Cannot open " + path);
  const bool synced = ::fsync(file) == 0;
  ::close(file);
  if (!synced) throw std::runtime_error("Cannot write " + path + " to the disk");
}

Preferences::Values ReadAll(sqlite3* database) {
  Preferences::Values values;
  for (Statement rows(database, "SELECT key, value FROM prefs WHERE typeof(key) = 'text'"); rows.Step();)
    values[rows.Text(0)] = rows.Value(1);
  return values;
}

using Connection = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;

/// Opens a database file that is not the game's own connection. Throws when it cannot.
Connection OpenFile(const std::string& name, int flags) {
  sqlite3* opened = nullptr;
  const int result = sqlite3_open_v2(name.c_str(), &opened, flags | SQLITE_OPEN_URI, nullptr);
  Connection database(opened, &sqlite3_close);
  if (result != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(opened));
  return database;
}

/// A file name as a URI's path.
std::string UriPath(const std::string& name) {
  std::string path;
  for (const char c : name)
    path += c == '%' ? "%25" : c == '?' ? "%3f" : c == '#' ? "%23" : std::string(1, c);
  return path;
}

/// The keys that the record holds and the file lacks; none without a record.
std::vector<std::string> RecordedButMissing(sqlite3* database) {
  std::vector<std::string> lost;
  if (!Statement(database, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'stored_keys'")
           .Step())
    return lost;
  for (Statement rows(database,
                      "SELECT key FROM stored_keys WHERE typeof(key) = 'text' EXCEPT SELECT key FROM prefs");
       rows.Step();)
    lost.push_back(rows.Text(0));
  return lost;
}

/// Starts the record of the keys from what the file holds, where it has none or a damaged one. In one
/// transaction: a record made but left empty by a kill would take every later loss for none.
void StartRecord(sqlite3* database) {
  Run(database, "BEGIN");
  Run(database, "CREATE TABLE IF NOT EXISTS stored_keys (key TEXT PRIMARY KEY) WITHOUT ROWID");
  Run(database, "DELETE FROM stored_keys WHERE typeof(key) <> 'text'");
  Run(database, "INSERT OR IGNORE INTO stored_keys SELECT key FROM prefs");
  Run(database, "COMMIT");
}

/// Sets or deletes one value, and its key in the record with it: a key deleted on purpose leaves the record,
/// one that vanishes does not.
void Put(sqlite3* database, const std::string& key, const std::optional<Preferences::Value>& value) {
  Statement change(database, value ? "REPLACE INTO prefs VALUES (?, ?)" : "DELETE FROM prefs WHERE key = ?");
  change.Bind(key);
  if (value) std::visit([&](const auto& it) { change.Bind(it); }, *value);
  change.Step();
  Statement(database,
            value ? "INSERT OR IGNORE INTO stored_keys VALUES (?)" : "DELETE FROM stored_keys WHERE key = ?")
      .Bind(key)
      .Step();
}

bool Exists(const std::string& name) {
  std::error_code none;
  return fs::exists(fs::symlink_status(name, none));
}

/// The keys of `keys` that the file and `known` both lack.
std::vector<std::string> Lacking(sqlite3* database, const std::vector<std::string>& keys,
                                 const std::vector<std::string>& known) {
  std::set<std::string> held(known.begin(), known.end());
  for (Statement rows(database, "SELECT key FROM prefs"); rows.Step();) held.insert(rows.Text(0));
  std::vector<std::string> lacking;
  for (const std::string& key : keys) {
    if (held.insert(key).second) lacking.push_back(key);
  }
  return lacking;
}

}  // namespace

namespace {

/// The folder reached with no link on the way, as SQLite opens nothing through one; as it is named when it
/// cannot be reached, which the first commit then reports.
std::string Resolved(const std::string& folder) {
  try {
    return engine::OwnFiles::Resolve(folder);
  } catch (const std::exception&) {
    return fs::absolute(folder).string();
  }
}

bool MayWrite(const std::string& path) { return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0; }

/// Why a commit failed, from what the system said last, or what SQLite did.
Preferences::Storage::Trouble TroubleOf(const std::exception& error, sqlite3* database) {
  using Trouble = Preferences::Storage::Trouble;
  int system = 0;
  if (const auto* failure = dynamic_cast<const fs::filesystem_error*>(&error))
    system = failure->code().value();
  else if (database)
    system = sqlite3_system_errno(database);
  if (system == ENOSPC || system == EDQUOT || system == EFBIG) return Trouble::kNoRoom;
  if (system == EACCES || system == EPERM || system == EROFS) return Trouble::kNoRight;
  if (!database) return Trouble::kOther;
  switch (sqlite3_errcode(database) & 0xff) {
    case SQLITE_FULL:
      return Trouble::kNoRoom;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
      return Trouble::kNoRight;
    default:
      return Trouble::kOther;
  }
}

}  // namespace

SqliteStorage::SqliteStorage(const std::string& folder, bool reach_disk)
    : folder_(Resolved(folder)),
      file_(folder_ + "/prefs.db"),
      reach_disk_(reach_disk),
      database_(nullptr, &sqlite3_close) {}

void SqliteStorage::TakeJournalLinks() {
  for (const char* part : {"-wal", "-shm"}) {
    const std::string name = file_ + part;
    std::error_code none;
    if (!fs::is_symlink(fs::symlink_status(name, none))) continue;
    // The journal of a save may hold its last frames; the index beside it is made anew from the journal.
    if (part == std::string_view("-wal") && fs::is_regular_file(fs::status(name, none))) {
      const std::string target = fs::read_symlink(name, none).string();
      const std::string draft = ClearedDraft() + part;
      try {
        fs::copy_file(name, draft);
        fs::rename(draft, name);
        Log::Error(
            "{} is a link to {}, which the game does not write through: what that holds is copied in its "
            "place",
            name, target);
        continue;
      } catch (const std::exception&) {
        fs::remove(draft, none);
      }
    }
    if (!engine::OwnFiles::Clear(folder_, fs::path(name).filename().string()))
      throw std::runtime_error(fmt::format("Cannot move the link {} aside", name));
  }
}

std::string SqliteStorage::ClearedDraft() const {
  const std::string draft = file_ + kDraftSuffix;
  // Anything but a file, left under the draft's name, is moved aside; a file is one that a start left.
  for (const char* part : {"", "-wal", "-shm"}) {
    if (!engine::OwnFiles::Clear(folder_, fs::path(draft + part).filename().string()))
      throw std::runtime_error(fmt::format("Cannot move {} out of the way", draft + part));
    std::error_code none;
    fs::remove(draft + part, none);
  }
  return draft;
}

Preferences::Values SqliteStorage::Load() {
  const std::string copy = file_ + kCopySuffix;
  try {
    TakeJournalLinks();
    const bool link_taken = TakeLink();
    // A save that is gone while its copy is not was lost, not given up: the player would rather go on.
    if (!Exists(file_) && fs::exists(copy)) {
      if (!link_taken) Log::Error("{} is missing, and the last good copy takes its place", file_);
      damage_found_ = true;
      restore_from_ = copy;
    }
    for (const bool copy_untried : {true, false}) {
      // This try opens what came from the copy.
      const bool restore_from_tried = restore_from_.has_value();
      try {
        Restore();
        return OpenAndRead(true);
      } catch (const Damaged& damage) {
        if (copy_untried || !restore_from_tried)
          Log::Error("{} is damaged ({}), and is moved aside", file_, damage.what());
        else
          Log::Error(
              "The last good copy that took the place of {} is damaged too ({}), and is moved aside: the "
              "game starts without a save",
              file_, damage.what());
        damage_found_ = move_aside_ = true;
        if (copy_untried && fs::exists(copy)) restore_from_ = copy;
        MoveAside();
      }
    }
    return OpenAndRead(false);
  } catch (const Damaged&) {
    throw;
  } catch (const std::exception&) {
    // No room, or no right to write: the game starts from what it can read, and saves once it can. The
    // commits that fail until then say why.
    return ReadWithoutWriting();
  }
}

bool SqliteStorage::TakeLink() {
  std::error_code none;
  if (!fs::is_symlink(fs::symlink_status(file_, none))) return false;
  const std::string target = fs::read_symlink(file_, none).string();
  if (fs::is_regular_file(fs::status(file_, none))) {
    Log::Error(
        "{} is a link to {}, which the game does not write through: what that holds is copied in its place",
        file_, target);
    restore_from_ = file_;
    Restore();
    return false;
  }
  const bool copied = fs::exists(file_ + kCopySuffix);
  Log::Error("{} is a link to {}, where there is no save: it is moved aside{}", file_, target,
             copied ? ", and the last good copy takes its place" : "");
  damage_found_ = move_aside_ = true;
  MoveAside();
  return true;
}

void SqliteStorage::Restore() {
  if (!restore_from_) return;
  // Written whole under another name first: a disk that fills up on the way leaves no part of a save behind.
  const std::string draft = file_ + kDraftSuffix;
  std::error_code none;
  const auto clear = [&] {
    for (const char* part : {"", "-wal", "-shm"}) fs::remove(draft + part, none);
  };
  try {
    ClearedDraft();
    const std::string source = fs::canonical(*restore_from_).string();
    fs::copy_file(source, draft);
    // A linked save may hold its last frames in its journal, which the draft takes in as it is opened.
    if (fs::file_size(source + "-wal", none) > 0 && !none) {
      fs::copy_file(source + "-wal", draft + "-wal");
      const Connection taken = OpenFile(draft, SQLITE_OPEN_READWRITE);
      Run(taken.get(), "PRAGMA wal_checkpoint(TRUNCATE)");
    }
    if (reach_disk_) ReachDisk(draft);
    fs::rename(draft, file_);
    if (reach_disk_) ReachDisk(fs::path(file_).parent_path().string());
  } catch (...) {
    clear();
    throw;
  }
  restore_from_.reset();
}

Preferences::Values SqliteStorage::ReadWithoutWriting() {
  database_.reset();
  writable_ = false;
  if (!restore_from_ && !move_aside_) {
    try {
      return ReadQuietly();
    } catch (const Damaged& error) {
      damage_found_ = move_aside_ = true;
      if (fs::exists(file_ + kCopySuffix)) restore_from_ = file_ + kCopySuffix;
      std::string why;
      Preferences::Values values = restore_from_ ? ReadFile(*restore_from_, &why) : Preferences::Values();
      Log::Error("{} is damaged ({}), and is moved aside once the folder can be written; {}", file_,
                 error.what(), TheCopy(why));
      return values;
    } catch (const std::exception& error) {
      // Not a sign of damage: the file stays as it is, and nothing of this run goes over it.
      damage_found_ = true;
      unreadable_ = fmt::format("{} cannot be read ({}), and is left as it is", file_, error.what());
      std::string why;
      Preferences::Values values = ReadFile(file_ + kCopySuffix, &why);
      Log::Error("{}: nothing is saved until the game starts again; {}", unreadable_, TheCopy(why));
      return values;
    }
  }
  return restore_from_ ? ReadFile(*restore_from_) : Preferences::Values();
}

std::string SqliteStorage::TheCopy(const std::string& why) const {
  if (!fs::exists(fs::symlink_status(file_ + kCopySuffix)))
    return "there is no last good copy: the game starts without a save";
  if (!why.empty())
    return fmt::format("nor can the last good copy be read ({}): the game starts without a save", why);
  return "the last good copy takes its place";
}

Preferences::Values SqliteStorage::ReadQuietly() {
  if (!fs::exists(file_) || fs::is_empty(file_)) return {};
  const auto read = [&](const std::string& name, int flags, const char* setup) {
    const Connection database = OpenFile(name, flags | SQLITE_OPEN_NOFOLLOW);
    Run(database.get(), setup);
    if (Statement check(database.get(), "PRAGMA quick_check"); check.Step() && check.Text(0) != "ok")
      throw Damaged(check.Text(0));
    Preferences::Values values = ReadAll(database.get());
    lost_ = RecordedButMissing(database.get());
    return values;
  };
  try {
    // Alone on the file, SQLite keeps the index of its journal in memory, and needs no room for one.
    return read(file_, SQLITE_OPEN_READWRITE, "PRAGMA locking_mode = EXCLUSIVE");
  } catch (const Damaged&) {
    throw;
  } catch (const std::exception&) {
    // Where nothing can be written, a file without a journal beside it is the whole save.
    std::error_code none;
    if (fs::file_size(file_ + "-wal", none) > 0 && !none) throw;
    return read("file:" + UriPath(file_) + "?immutable=1", SQLITE_OPEN_READONLY, "SELECT 1");
  }
}

void SqliteStorage::OpenToWrite() {
  sqlite3* database = nullptr;
  const int opened = sqlite3_open_v2(
      file_.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
  database_.reset(database);
  if (opened != SQLITE_OK) throw std::runtime_error("Cannot open " + file_);
  Run(database, reach_disk_ ? "PRAGMA synchronous = NORMAL" : "PRAGMA synchronous = OFF");
}

void SqliteStorage::Reopen() {
  if (move_aside_) MoveAside();
  Restore();
  OpenToWrite();
  sqlite3* database = database_.get();
  Run(database, "PRAGMA journal_mode = WAL");
  writable_ = true;
  // What this start found, before anything of it changes.
  if (std::exchange(aside_due_, false)) {
    kept_aside_ = false;
    KeepAside();
  }
  Run(database, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, value) WITHOUT ROWID");
  if (!Statement(database, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'stored_keys'")
           .Step())
    StartRecord(database);
}

Preferences::Values SqliteStorage::OpenAndRead(bool copy_may_mend) {
  const bool copy_exists = copy_may_mend && fs::exists(file_ + kCopySuffix);
  const bool file_had_content = fs::exists(file_) && !fs::is_empty(file_);
  // SQLite would take a file cut down to nothing for a new one.
  if (fs::exists(file_) && !file_had_content && copy_exists) throw Damaged("it is empty");
  OpenToWrite();
  sqlite3* database = database_.get();
  if (Statement check(database, "PRAGMA quick_check"); check.Step() && check.Text(0) != "ok")
    throw Damaged(check.Text(0));
  if (file_had_content &&
      !Statement(database, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'").Step())
    throw Damaged("it has no table of values");
  Run(database, "PRAGMA journal_mode = WAL");
  Run(database, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, value) WITHOUT ROWID");
  Preferences::Values values = ReadAll(database);
  if (values.empty() && copy_exists) throw Damaged("it holds no values, and the last good copy does");
  DropForeignKeys(database);
  lost_ = ReadLost(database);
  lost_unrecorded_ = ReadLostUnrecorded(database);
  return values;
}

std::vector<std::string> SqliteStorage::ReadLostUnrecorded(sqlite3* database) const {
  const std::optional<std::vector<std::string>> copied = CopiedKeys();
  return copied ? Lacking(database, *copied, lost_) : std::vector<std::string>();
}

void SqliteStorage::DropForeignKeys(sqlite3* database) {
  // No key that the game asks for is of another kind than text, so such a row would stay for ever, and so
  // would its entry in the record, which takes the keys of the file.
  std::vector<std::string> foreign;
  for (Statement rows(database, "SELECT key FROM prefs WHERE typeof(key) <> 'text'"); rows.Step();)
    foreign.push_back(rows.Text(0));
  if (foreign.empty()) return;
  Log::Error("{} held {} under a key that no key can match ({}), which it lets go", file_,
             foreign.size() == 1 ? "one value" : fmt::format("{} values", foreign.size()),
             engine::FewNames(foreign));
  damage_found_ = true;
  KeepAside();
  Run(database, "DELETE FROM prefs WHERE typeof(key) <> 'text'");
}

std::vector<std::string> SqliteStorage::ReadLost(sqlite3* database) {
  const bool has_record =
      Statement(database, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'stored_keys'").Step();
  const std::optional<std::vector<std::string>> copy_record = CopiedKeys();
  std::vector<std::string> faults;
  std::vector<std::string> lost;
  if (!has_record) {
    // A save made before the keys were recorded starts its record with what it holds; one whose last good
    // copy has a record has lost its own.
    if (copy_record) faults.push_back("is gone");
  } else {
    // A key of another kind than text is equal to none that the game stores, and would be missed for ever.
    std::vector<std::string> foreign;
    for (Statement rows(database, "SELECT key FROM stored_keys WHERE typeof(key) <> 'text'"); rows.Step();)
      foreign.push_back(rows.Text(0));
    if (!foreign.empty()) {
      faults.push_back(
          fmt::format("held {} that no key can match ({}), which it lets go",
                      foreign.size() == 1 ? "one entry" : fmt::format("{} entries", foreign.size()),
                      engine::FewNames(foreign)));
    }
    if (const int unrecorded =
            Statement(database, "SELECT count(*) FROM prefs WHERE key NOT IN (SELECT key FROM stored_keys)")
                .Count();
        unrecorded > 0) {
      faults.push_back(fmt::format("lacks {} of the keys that the save holds", unrecorded));
    }
    lost = RecordedButMissing(database);
  }
  if (!faults.empty()) {
    record_fault_ = fmt::format("{}", fmt::join(faults, ", and "));
    // What the copy holds and the file lacks may have gone with the record.
    if (copy_record) std::ranges::copy(Lacking(database, *copy_record, lost), std::back_inserter(lost));
    // The file is kept as it was found before its record is mended.
    damage_found_ = true;
    KeepAside();
  }
  if (!has_record || !faults.empty()) StartRecord(database);
  return lost;
}

std::optional<std::vector<std::string>> SqliteStorage::CopiedKeys() const {
  const std::string copy = file_ + kCopySuffix;
  if (!fs::exists(copy)) return std::nullopt;
  sqlite3* opened = nullptr;
  const int result = sqlite3_open_v2(copy.c_str(), &opened, SQLITE_OPEN_READONLY, nullptr);
  const std::unique_ptr<sqlite3, int (*)(sqlite3*)> database(opened, &sqlite3_close);
  try {
    if (result != SQLITE_OK ||
        !Statement(opened, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'stored_keys'")
             .Step())
      return std::nullopt;
    std::vector<std::string> keys;
    for (Statement rows(opened, "SELECT key FROM prefs WHERE typeof(key) = 'text'"); rows.Step();)
      keys.push_back(rows.Text(0));
    return keys;
  } catch (const std::exception&) {
    // A copy that does not read gives nothing back, as `LoadCopy` says.
    return std::nullopt;
  }
}

Preferences::Values SqliteStorage::LoadCopy() { return ReadFile(file_ + kCopySuffix); }

Preferences::Values SqliteStorage::ReadFile(const std::string& name, std::string* why) {
  if (!fs::exists(name)) return {};
  try {
    const Connection database = OpenFile(name, SQLITE_OPEN_READONLY);
    if (Statement check(database.get(), "PRAGMA quick_check"); check.Step() && check.Text(0) != "ok")
      throw Damaged(check.Text(0));
    return ReadAll(database.get());
  } catch (const std::exception& error) {
    if (why)
      *why = error.what();
    else
      Log::Warning("Cannot read the last good copy of the save: {}", error.what());
    return {};
  }
}

void SqliteStorage::KeepAside() {
  // One start keeps one file: what it found.
  if (std::exchange(kept_aside_, true)) return;
  // Kept as the file is opened to be written, before anything in it changes.
  if (!writable_) {
    aside_due_ = true;
    return;
  }
  try {
    Statement(database_.get(), "VACUUM INTO ?").Bind(FreeAsideName()).Step();
  } catch (const std::exception& error) {
    Log::Warning("Cannot keep the damaged save aside: {}", error.what());
  }
}

std::string SqliteStorage::FreeAsideName() const {
  std::string aside;
  for (int number = 1; aside.empty() || Exists(aside) || Exists(aside + "-wal") || Exists(aside + "-shm");
       ++number)
    aside = fmt::format("{}.damaged-{}", file_, number);
  return aside;
}

void SqliteStorage::MoveAside() {
  if (database_) sqlite3_db_config(database_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  database_.reset();
  const std::string aside = FreeAsideName();
  for (const char* part : {"", "-wal", "-shm"}) {
    if (Exists(file_ + part)) fs::rename(file_ + part, aside + part);
  }
  move_aside_ = false;
}

void SqliteStorage::KeepCopy() {
  // What this start found is not what the copy was; a later start that finds nothing wrong leaves one.
  if (damage_found_) return;
  const std::string draft = file_ + kDraftSuffix;
  try {
    ClearedDraft();
    Statement(database_.get(), "VACUUM INTO ?").Bind(draft).Step();
    // The copy is what a damaged save is mended from, so the old one goes only once the new one is safe.
    if (reach_disk_) ReachDisk(draft);
    fs::rename(draft, file_ + kCopySuffix);
    if (reach_disk_) ReachDisk(fs::path(file_).parent_path().string());
  } catch (const std::exception& error) {
    // A draft that the disk had no room for would only hold that room.
    std::error_code none;
    fs::remove(draft, none);
    // The copy that stays is older than this start; once a run is enough to say so.
    if (!std::exchange(copy_failed_, true))
      Log::Error("Cannot keep a copy of the save, and the last good copy stays as it was: {}", error.what());
  }
}

void SqliteStorage::Commit(const Preferences::Changes& changes, bool sync) {
  if (!unreadable_.empty()) {
    trouble_ = Trouble::kUnread;
    throw std::runtime_error(unreadable_);
  }
  try {
    Write(changes, sync);
  } catch (const Damaged&) {
    throw;
  } catch (const std::exception& error) {
    trouble_ = TroubleOf(error, database_.get());
    // A file that the player may not write, in a folder that the player may, is made anew there.
    if (database_ && (sqlite3_errcode(database_.get()) & 0xff) == SQLITE_READONLY && !MayWrite(file_) &&
        MayWrite(folder_))
      throw Damaged(fmt::format("the file may not be written, and the folder may: {}", error.what()));
    throw;
  }
}

void SqliteStorage::Write(const Preferences::Changes& changes, bool sync) {
  if (!writable_) Reopen();
  sqlite3* database = database_.get();
  // What a failed commit left open.
  if (!sqlite3_get_autocommit(database)) Run(database, "ROLLBACK");
  Run(database, "BEGIN");
  if (changes.erase_all_first) {
    Run(database, "DELETE FROM prefs");
    Run(database, "DELETE FROM stored_keys");
  }
  for (const auto& [key, value] : changes.values) Put(database, key, value);
  Run(database, "COMMIT");
  if (sync && reach_disk_) Run(database, "PRAGMA wal_checkpoint");
  // A save given up as a whole is not lost: a copy of it would come back in its place at the next start.
  if (changes.erase_all_first) fs::remove(file_ + kCopySuffix);
}

void SqliteStorage::Rebuild(const Preferences::Values& values, const std::string& why) {
  const std::string draft = ClearedDraft();
  std::error_code none;
  try {
    const Connection made = OpenFile(draft, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    Run(made.get(), "BEGIN");
    Run(made.get(), "CREATE TABLE prefs (key TEXT PRIMARY KEY, value) WITHOUT ROWID");
    Run(made.get(), "CREATE TABLE stored_keys (key TEXT PRIMARY KEY) WITHOUT ROWID");
    for (const auto& [key, value] : values) Put(made.get(), key, value);
    Run(made.get(), "COMMIT");
  } catch (...) {
    fs::remove(draft, none);
    throw;
  }
  if (reach_disk_) ReachDisk(draft);
  // Closed, the file takes in its journal; then it is kept as it was, under another name, as damage is.
  database_.reset();
  const std::string aside = FreeAsideName();
  fs::create_hard_link(file_, aside, none);
  if (none) fs::copy_file(file_, aside, none);
  if (none) {
    fs::remove(draft, none);
    OpenToWrite();
    throw std::runtime_error(fmt::format("Cannot keep {} aside", file_));
  }
  fs::rename(draft, file_);
  if (Exists(file_ + "-wal")) fs::rename(file_ + "-wal", aside + "-wal", none);
  fs::remove(file_ + "-shm", none);
  if (reach_disk_) ReachDisk(fs::path(file_).parent_path().string());
  kept_aside_ = damage_found_ = true;
  Log::Error("{} refuses to be written ({}): it is kept aside as {}, and made anew from what the game holds",
             file_, why, aside);
  writable_ = false;
  Reopen();
}

}  // namespace platform
