#include "engine/ports/preferences.h"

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
    : storage_(storage), values_(storage ? storage->Load() : Values()) {}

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
}

void Preferences::Commit() {
  if (pending_.values.empty() && !pending_.erase_all_first && !sync_wanted_ && !copy_wanted_) return;
  try {
    if (storage_) storage_->Commit(pending_, sync_wanted_);
    pending_ = {};
    sync_wanted_ = failing_ = false;
  } catch (const std::exception& error) {
    if (!std::exchange(failing_, true)) Log::Error("Cannot save, and will try again: {}", error.what());
    return;
  }
  if (!std::exchange(copy_wanted_, false)) return;
  copy_kept_ = true;
  if (!damage_met_ && storage_) storage_->KeepCopy();
}

std::optional<Preferences::Value> Preferences::LastGood(std::string_view key) {
  if (!copy_) copy_ = storage_ ? storage_->LoadCopy() : Values();
  const auto found = copy_->find(key);
  if (found == copy_->end()) return std::nullopt;
  return found->second;
}

void Preferences::MetDamage() {
  if (std::exchange(damage_met_, true) || !storage_) return;
  // What this frame changed is not part of what was found.
  storage_->KeepAside();
}

}  // namespace engine
