#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

/// The key-value store. What a frame wrote is committed at that frame's end, all or nothing.
/// A key holds one value of one kind; asking for another kind gives the fallback.
class Preferences {
 public:
  /// What storage found under a key in a form that no one writes, as a blob: it reads as no kind.
  struct Unreadable {
    std::string form;
    bool operator==(const Unreadable&) const = default;
  };
  using Value = std::variant<int, float, std::string, Unreadable>;
  using Values = std::map<std::string, Value, std::less<>>;

  /// What one or more frames changed.
  struct Changes {
    /// Every value goes, and so does the last good copy.
    bool erase_all_first = false;
    /// No value erases the key.
    std::map<std::string, std::optional<Value>> values;
  };

  /// Where the values are kept between runs.
  class Storage {
   public:
    /// The file itself is at fault, as opposed to the disk, the folder or another program's lock.
    struct Damaged : std::runtime_error {
      using std::runtime_error::runtime_error;
    };

    /// Why commits fail, in the terms that the player is told.
    enum class Trouble {
      kNoRoom,
      /// The file or the folder may not be written.
      kNoRight,
      /// The save could not be read, so this run writes nothing over it.
      kUnread,
      kOther,
    };

    virtual ~Storage() = default;
    virtual Values Load() = 0;
    /// One transaction. Throws when it cannot be written: `Damaged` when the file refuses the write.
    virtual void Commit(const Changes& changes, bool sync) = 0;
    /// After a commit that the file refused: the file is kept aside, and made anew holding `values`, with
    /// one line that names `why`. Throws as `Commit` does when the new one cannot be written.
    virtual void Rebuild(const Values&, const std::string& why) { throw Damaged(why); }
    /// Why the last commit that failed did.
    virtual Trouble LastTrouble() const { return Trouble::kOther; }
    /// Nothing of this run is written over the save: each commit fails, naming `why`.
    virtual void Hold(const std::string& why) { (void)why; }
    /// What the copy from the last good start holds; nothing when there is none.
    virtual Values LoadCopy() { return {}; }
    /// Makes the values as committed the last good copy.
    virtual void KeepCopy() {}
    /// Keeps the values as committed aside, damage and all, where the game will not read them.
    virtual void KeepAside() {}
    /// The keys that the last commit left and that `Load` did not find: each commit records the keys it
    /// wrote, and a key deleted through `Commit` leaves the record with its value.
    virtual std::vector<std::string> Lost() { return {}; }
    /// What was wrong with that record as `Load` found it, as the end of a sentence that begins "The record
    /// of the save's keys "; empty when nothing was. `Lost` then holds what the last good copy holds and the
    /// file lacks, since the record cannot tell.
    virtual std::string RecordFault() { return {}; }
    /// The keys that the last good copy holds and that the file and its record both lack. The game deletes no
    /// key in play that the copy holds readable, so these went behind its back.
    virtual std::vector<std::string> LostUnrecorded() { return {}; }
  };

  /// What a start found lost, by stored key.
  struct Mended {
    /// Taken from the last good copy.
    std::vector<std::string> taken;
    /// Not in the copy either, and forgotten.
    std::vector<std::string> forgotten;
    /// What was wrong with the record of the keys (see `Storage::RecordFault`).
    std::string record;
    /// Taken from the last good copy, though the record had let them go too (see `Storage::LostUnrecorded`):
    /// not yet damage, until the layer that reads them finds that they read.
    std::vector<std::string> unrecorded;
  };

  /// Without storage the values last as long as the process. Values that the storage lost are taken from the
  /// last good copy at once, before anything reads them (see `Mended`).
  explicit Preferences(Storage* storage = nullptr);

  bool HasKey(std::string_view key) const { return values_.contains(key); }
  /// What is stored under `key`, of whatever kind; null when nothing is.
  const Value* Find(std::string_view key) const;
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  const Values& All() const { return values_; }

  void SetInt(std::string_view key, int value) { Set(key, value); }
  void SetFloat(std::string_view key, float value) { Set(key, value); }
  void SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }
  void DeleteKey(std::string_view key);
  /// Forgets every value, and the last good copy with them.
  void DeleteAll();

  /// Makes this frame's commit reach the disk before the game goes on.
  void Flush() { sync_wanted_ = true; }
  /// The engine calls it between frames. A failed write is kept and tried again at the next; the first
  /// failure of a run is logged, and so is the write that ends one.
  void Commit();
  /// The last commit before the process ends: it waits out a lock of so long, and logs what is lost when it
  /// cannot write.
  void CommitLast(std::chrono::milliseconds patience);
  /// The last commit failed, and what it held waits for the next.
  bool Failing() const { return failures_ > 0; }
  /// What the save holds cannot be read as the game reads it, though the save is whole: nothing of this run
  /// goes over it, and no copy is kept.
  void Hold(const std::string& why) {
    copy_kept_ = true;
    if (storage_) storage_->Hold(why);
  }
  /// Why, while `Failing`.
  Storage::Trouble Trouble() const { return storage_ ? storage_->LastTrouble() : Storage::Trouble::kOther; }

  /// What the copy from the last good start holds under `key`.
  std::optional<Value> LastGood(std::string_view key);
  /// This start went well: once this frame is committed, what is stored becomes the last good copy, unless a
  /// damaged value was met. Once a start.
  void KeepCopy() { copy_wanted_ = !copy_kept_; }
  /// A value did not read: the values as they came are kept aside, and the last good copy stays as it is.
  void MetDamage();
  /// The store lost what the last good copy holds under `key`: the copy's value takes its place, what was
  /// found is kept aside as damage is, and the copy stays as it is. False, and nothing changes, when the copy
  /// holds none.
  bool TakeLastGood(std::string_view key);
  /// What the storage had lost when it was loaded.
  const Mended& Mends() const { return mended_; }

 private:
  void Set(std::string_view key, Value value);
  /// Commits what is pending; a file that refuses it is made anew once a run, so that play goes on being
  /// kept.
  void Write();
  void MendLost(const std::vector<std::string>& lost);
  void MendUnrecorded(const std::vector<std::string>& lost);
  const Values& Copy();

  Storage* storage_;
  Values values_;
  Changes pending_;
  bool sync_wanted_ = false;
  /// Failed commits since the last that went through.
  int failures_ = 0;
  std::string last_failure_;
  bool copy_wanted_ = false;
  bool copy_kept_ = false;
  bool damage_met_ = false;
  bool rebuilt_ = false;
  std::optional<Values> copy_;
  Mended mended_;
};

}  // namespace engine
