#include "engine/ports/preferences.h"

#include <thread>

#include "engine/base/log.h"

namespace engine {
namespace {

template <class T>
T ValueOr(const Preferences::Values& values, std::string_view key, T fallback) {
  const auto found = values.find(key);
  const T* value = found == values.end() ? nullptr : std::get_if<T>(&found->second);
  return value ? *value : fallback;
}

}  // namespace

Preferences::Preferences(Storage* storage)
    : storage_(storage), values_(storage ? storage->Load() : Values()) {
  if (!storage_) return;
  mended_.record = storage_->RecordFault();
  if (!mended_.record.empty()) MetDamage();
  MendLost(storage_->Lost());
  MendUnrecorded(storage_->LostUnrecorded());
}

void Preferences::MendUnrecorded(const std::vector<std::string>& lost) {
  for (const std::string& key : lost) {
    const auto found = Copy().find(key);
    // What the copy holds unreadable would be forgotten again at every start.
    if (found == Copy().end() || std::holds_alternative<Unreadable>(found->second)) continue;
    pending_.values[key] = values_[key] = found->second;
    mended_.unrecorded.push_back(key);
  }
  if (!mended_.unrecorded.empty()) Flush();
}

void Preferences::MendLost(const std::vector<std::string>& lost) {
  if (lost.empty()) return;
  MetDamage();
  for (const std::string& key : lost) {
    const auto found = Copy().find(key);
    if (found != Copy().end() && !std::holds_alternative<Unreadable>(found->second)) {
      pending_.values[key] = values_[key] = found->second;
      mended_.taken.push_back(key);
    } else {
      // Deleted, so that the record lets it go too.
      pending_.values[key] = std::nullopt;
      mended_.forgotten.push_back(key);
    }
  }
  Flush();
}

const Preferences::Values& Preferences::Copy() {
  if (!copy_) copy_ = storage_ ? storage_->LoadCopy() : Values();
  return *copy_;
}

const Preferences::Value* Preferences::Find(std::string_view key) const {
  const auto found = values_.find(key);
  return found == values_.end() ? nullptr : &found->second;
}

int Preferences::GetInt(std::string_view key, int fallback) const { return ValueOr(values_, key, fallback); }

float Preferences::GetFloat(std::string_view key, float fallback) const {
  return ValueOr(values_, key, fallback);
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
  return ValueOr(values_, key, std::string(fallback));
}

void Preferences::Set(std::string_view key, Value value) {
  const auto [slot, added] = values_.try_emplace(std::string(key));
  if (!added && slot->second == value) return;
  pending_.values[slot->first] = slot->second = std::move(value);
}

void Preferences::DeleteKey(std::string_view key) {
  if (values_.erase(std::string(key))) pending_.values[std::string(key)] = std::nullopt;
}

void Preferences::DeleteAll() {
  values_.clear();
  pending_ = {.erase_all_first = true};
  copy_ = Values();
}

void Preferences::Commit() {
  if (pending_.values.empty() && !pending_.erase_all_first && !sync_wanted_ && !copy_wanted_) return;
  try {
    if (storage_) Write();
  } catch (const std::exception& error) {
    // A lock or a full disk lasts; a line a frame would only bury the first.
    if (failures_++ == 0) Log::Error("Cannot save, and will try again: {}", error.what());
    last_failure_ = error.what();
    return;
  }
  pending_ = {};
  sync_wanted_ = false;
  if (const int failed = std::exchange(failures_, 0))
    Log::Warning("Saved again, after {} failed tries", failed);
  if (!std::exchange(copy_wanted_, false)) return;
  copy_kept_ = true;
  if (!damage_met_ && storage_) storage_->KeepCopy();
}

void Preferences::Write() {
  try {
    return storage_->Commit(pending_, sync_wanted_);
  } catch (const Storage::Damaged& refusal) {
    // A file that takes no write would lose all later play at every start: what the game holds goes to a new
    // one, and this start, which did not end as it began, leaves the last good copy as it is.
    if (rebuilt_) throw;
    damage_met_ = true;
    storage_->Rebuild(values_, refusal.what());
    rebuilt_ = true;
  }
  // What the new file holds already; this does what the changes do besides, as giving up the copy.
  storage_->Commit(pending_, sync_wanted_);
}

void Preferences::CommitLast(std::chrono::milliseconds patience) {
  Flush();
  const auto give_up = std::chrono::steady_clock::now() + patience;
  // A save held for what it is waits for nothing.
  for (Commit();
       failures_ > 0 && Trouble() != Storage::Trouble::kUnread && std::chrono::steady_clock::now() < give_up;
       Commit())
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  if (failures_ == 0) return;
  Log::Error("Cannot save before the game ends ({}): {} changed values are lost", last_failure_,
             pending_.values.size());
}

std::optional<Preferences::Value> Preferences::LastGood(std::string_view key) {
  const auto found = Copy().find(key);
  if (found == Copy().end()) return std::nullopt;
  return found->second;
}

bool Preferences::TakeLastGood(std::string_view key) {
  const auto found = Copy().find(key);
  if (found == Copy().end()) return false;
  MetDamage();
  pending_.values[found->first] = values_[found->first] = found->second;
  Flush();
  return true;
}

void Preferences::MetDamage() {
  if (std::exchange(damage_met_, true) || !storage_) return;
  // What this frame changed is not part of what was found.
  storage_->KeepAside();
}

}  // namespace engine
