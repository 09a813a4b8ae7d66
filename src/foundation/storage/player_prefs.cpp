#include "foundation/storage/player_prefs.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <variant>

#include "engine/base/json.h"
#include "engine/base/strings.h"
#include "engine/ports/ports.h"
#include "engine/ports/preferences.h"
#include "foundation/crypto/ciphers.h"
#include "foundation/prelude.h"
#include "foundation/storage/stored_arrays.h"
#include "foundation/storage/string_converter.h"

namespace DravoUtils {
namespace {

using Enciphered = EncryPlayerPrefs;

Preferences& Store() { return *Ports::preferences; }

std::string StoredForm(std::string_view text) {
  return Enciphered::sUseEncry ? AESEncryption::Encrypt(text) : std::string(text);
}

std::string_view KindName(const Preferences::Value& value) {
  if (const auto* unreadable = std::get_if<Preferences::Unreadable>(&value)) return unreadable->form;
  return std::holds_alternative<int>(value)     ? "an integer"
         : std::holds_alternative<float>(value) ? "a float"
                                                : "a text";
}

/// The value of kind T that the store holds under `stored_key`, or `fallback` when it holds none. A value of
/// another kind is damage: the game never stores one.
template <class T>
T StoredAs(std::string_view stored_key, T fallback) {
  const Preferences::Value* value = Store().Find(stored_key);
  if (!value) return fallback;
  if (const T* held = std::get_if<T>(value)) return *held;
  throw std::runtime_error(fmt::format("it is stored as {}", KindName(*value)));
}

template <class T>
T ParseStored(std::string_view key, T fallback, std::optional<T> (*parse)(std::string_view)) {
  const std::string stored = StoredAs<std::string>(StoredForm(key), "");
  if (stored.empty()) return fallback;
  if (const auto number = parse(AESEncryption::Decrypt(stored))) return *number;
  throw CryptoError("Not a number");
}

/// By plain key, which has the type in it. A run of the game reads its own store.
auto& Cache() {
  return OfThisRun<std::map<std::string, std::variant<bool, int, int64_t, float, std::string>>>();
}

std::string LowKey(const std::string& key) { return key + "_lowBits"; }
std::string HighKey(const std::string& key) { return key + "_highBits"; }

/// Sets an entry as the store holds it, enciphered; no value deletes it.
void PutStored(const std::string& stored_key, const std::optional<Preferences::Value>& value) {
  if (!value || std::holds_alternative<Preferences::Unreadable>(*value)) return Store().DeleteKey(stored_key);
  if (const int* number = std::get_if<int>(&*value)) return Store().SetInt(stored_key, *number);
  if (const float* number = std::get_if<float>(&*value)) return Store().SetFloat(stored_key, *number);
  Store().SetString(stored_key, std::get<std::string>(*value));
}

/// Whether the text of a value of ours reads as the kind that its plain key names: a number as a number, a
/// list as a JSON list, an object as JSON. The fields inside are for the read itself to judge.
bool ReadsAsItsKind(std::string_view plain, const std::string& text) {
  const size_t type_start = plain.find('_') + 1, type_end = plain.find("__");
  if (type_start == 0 || type_end == plain.npos || type_end < type_start) return true;
  const std::string_view type = plain.substr(type_start, type_end - type_start);
  if (type == "TYPE_INT" || type == "TYPE_BOOL" || type == "TYPE_LONG")
    return StringConverter::ParseInt(text).has_value();
  if (type == "TYPE_FLOAT") return StringConverter::ParseFloat(text).has_value();
  if (type.starts_with("TYPE_")) return true;
  try {
    const engine::Json json = engine::Json::Parse(text);
    return !type.starts_with("List") || json.IsArray();
  } catch (const std::exception&) {
    return false;
  }
}

/// The plain keys that the last good copy gave back though the record of keys had let them go too: they are
/// named once they are read, as given back when they read, and let go as the record did when they do not.
struct Unconfirmed {
  std::set<std::string, std::less<>> keys;
};

/// The entries of `key` that were given back unconfirmed, which are confirmed now.
std::vector<std::string> TakeUnconfirmed(const std::string& key, bool is_long) {
  auto& unconfirmed = OfThisRun<Unconfirmed>().keys;
  std::vector<std::string> taken;
  for (const std::string& plain : is_long ? std::vector{LowKey(key), HighKey(key)} : std::vector{key}) {
    if (unconfirmed.erase(plain) > 0) taken.push_back(plain);
  }
  return taken;
}

/// Runs `access`, which reads the entry `key`. When the entry turns out to be damaged, the value of the last
/// good copy takes its place if it reads. One bad in both is forgotten, and reads as the default: the file as
/// it was found is kept aside, and a value left damaged would make every later start a damaged one, which
/// never leaves a copy again. One bad value must not stop the game, nor make it forget what the player had.
template <class Access>
void Survive(const std::string& key, Access access, bool is_long = false) {
  std::vector<std::string> stored;
  for (const std::string& plain : is_long ? std::vector{LowKey(key), HighKey(key)} : std::vector{key})
    stored.push_back(StoredForm(plain));
  const std::vector<std::string> given_back = TakeUnconfirmed(key, is_long);
  try {
    access();
    if (given_back.empty()) return;
    Store().MetDamage();
    return Log::Error("The save has lost {}, and the last good copy gives them back", FewNames(given_back));
  } catch (const StoredArrays::Error& error) {
    return Log::Warning("{}", error.what());
  } catch (const std::runtime_error& error) {
    if (!given_back.empty()) {
      // Not the game's to read in the copy either: gone, as the record said.
      for (const std::string& entry : stored) PutStored(entry, std::nullopt);
      return;
    }
    Store().MetDamage();
    bool in_copy = true;
    for (const std::string& entry : stored) {
      const auto good = Store().LastGood(entry);
      in_copy = in_copy && good && !std::holds_alternative<Preferences::Unreadable>(*good);
      PutStored(entry, good);
    }
    const auto reads = [&] {
      try {
        access();
        return true;
      } catch (const std::runtime_error&) {
        return false;
      }
    };
    if (in_copy && reads())
      return Log::Error("The stored value {} is damaged ({}), and is taken from the last good copy", key,
                        error.what());
    for (const std::string& entry : stored) PutStored(entry, std::nullopt);
    Log::Error("The stored value {} is damaged: {}", key, error.what());
  }
}

void Put(const std::string& key, int value) { Enciphered::SetInt(key, value); }
void Put(const std::string& key, float value) { Enciphered::SetFloat(key, value); }
void Put(const std::string& key, const std::string& value) { Enciphered::SetString(key, value); }
void Put(const std::string& key, int64_t value) {
  Put(LowKey(key), static_cast<int>(value));
  Put(HighKey(key), static_cast<int>(value >> 32));
}

bool Fetch(const std::string& key, bool fallback) { return Enciphered::GetInt(key, fallback) > 0; }
int Fetch(const std::string& key, int fallback) { return Enciphered::GetInt(key, fallback); }
float Fetch(const std::string& key, float fallback) { return Enciphered::GetFloat(key, fallback); }
std::string Fetch(const std::string& key, const std::string& fallback) {
  return Enciphered::GetString(key, fallback);
}
int64_t Fetch(const std::string& key, int64_t fallback) {
  const int64_t high = Fetch(HighKey(key), static_cast<int>(fallback >> 32));
  return high << 32 | static_cast<uint32_t>(Fetch(LowKey(key), static_cast<int>(fallback)));
}

template <class T>
void SaveScalar(const std::string& key, T value) {
  Put(key, value);
  Cache()[key] = std::move(value);
}

template <class T>
T GetScalar(const std::string& key, T fallback) {
  const auto [entry, is_new] = Cache().try_emplace(key, fallback);
  T& value = std::get<T>(entry->second);
  if (is_new)
    Survive(
        key, [&] { value = Fetch(key, fallback); }, std::is_same_v<T, int64_t>);
  return value;
}

template <class T>
void DeleteScalar(const std::string& key) {
  if constexpr (std::is_same_v<T, int64_t>) {
    Enciphered::DeleteKey(LowKey(key));
    Enciphered::DeleteKey(HighKey(key));
  } else {
    Enciphered::DeleteKey(key);
  }
  Cache().erase(key);
}

template <class T>
void SaveArray(const std::string& key, const std::vector<T>& values) {
  Survive(key, [&] { Enciphered::SetString(key, StoredArrays::Encode(key, values)); });
}

template <class T>
std::vector<T> GetArray(const std::string& key) {
  std::vector<T> values;
  if (Enciphered::HasKey(key))
    Survive(key, [&] { values = StoredArrays::Decode<T>(key, Enciphered::GetString(key)); });
  return values;
}

template <class T>
void SaveVector(const std::string& key, T value) {
  std::vector<float> stored;
  for (const float* component : StoredArrays::ComponentsOf(value)) stored.push_back(*component);
  SaveArray(key, stored);
}

template <class T>
T GetVector(const std::string& key, T if_missing, T if_short) {
  if (!Enciphered::HasKey(key)) return if_missing;
  const std::vector<float> stored = GetArray<float>(key);
  T value{};
  const auto components = StoredArrays::ComponentsOf(value);
  if (stored.size() < components.size()) return if_short;
  for (size_t i = 0; i < components.size(); ++i) *components[i] = stored[i];
  return value;
}

}  // namespace

bool EncryPlayerPrefs::HasKey(std::string_view key) { return Store().HasKey(StoredForm(key)); }

void EncryPlayerPrefs::DeleteKey(std::string_view key) { Store().DeleteKey(StoredForm(key)); }

void EncryPlayerPrefs::SetInt(std::string_view key, int value) {
  return sUseEncry ? SetString(key, std::to_string(value)) : Store().SetInt(key, value);
}

void EncryPlayerPrefs::SetFloat(std::string_view key, float value) {
  return sUseEncry ? SetString(key, fmt::format("{}", value)) : Store().SetFloat(key, value);
}

void EncryPlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Store().SetString(StoredForm(key), StoredForm(value));
}

int EncryPlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  return sUseEncry ? ParseStored(key, defaultValue, StringConverter::ParseInt) : StoredAs(key, defaultValue);
}

float EncryPlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  return sUseEncry ? ParseStored(key, defaultValue, StringConverter::ParseFloat)
                   : StoredAs(key, defaultValue);
}

std::string EncryPlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  if (!sUseEncry) return StoredAs(key, std::string(defaultValue));
  const std::string stored = StoredAs<std::string>(StoredForm(key), "");
  return stored.empty() ? std::string(defaultValue) : AESEncryption::Decrypt(stored);
}

std::string DottedTypeName(const std::type_info& type) {
  std::string name = TypeName(type);
  for (size_t at = name.find("::"); at != name.npos; at = name.find("::", at)) name.erase(at, 1)[at] = '.';
  return name;
}

std::string DravoPlayerPref::GetKeyName(Name playerID, Name propName, Name typeName) {
  return fmt::format("{0}_{1}__{2}", playerID, typeName, propName);
}

std::string DravoPlayerPref::GetFilePath(Name playerID, Name propName) {
  return fmt::format("{0}/{1}_{2}.gd", Ports::device->Facts().data_folder, playerID, propName);
}

void DravoPlayerPref::Flush() { Store().Flush(); }

void DravoPlayerPref::KeepLastGood() { Store().KeepCopy(); }

bool DravoPlayerPref::TakeLastGoodIfLost(Name playerID, Name propName, Name typeName) {
  const std::string stored = StoredForm(GetKeyName(playerID, propName, typeName));
  if (Store().HasKey(stored) || !Store().TakeLastGood(stored)) return false;
  ForgetCaches();
  return true;
}

namespace {

/// A save whose enciphered keys none deciphers was made under other cipher settings than the content holds:
/// the content is at fault, not the save, and nothing of this run may go over it.
void CheckCiphers() {
  if (!Enciphered::sUseEncry) return;
  int enciphered = 0;
  for (const auto& [key, value] : Store().All()) {
    // The engine's own keys are plain; the game's are whole blocks of the cipher.
    Bytes blocks;
    try {
      blocks = FromBase64(key);
    } catch (const std::exception&) {
      continue;
    }
    if (blocks.empty() || blocks.size() % 16 != 0 || ToBase64(blocks) != key) continue;
    ++enciphered;
    try {
      const std::string plain = AESEncryption::Decrypt(key);
      if (!plain.empty() && std::ranges::all_of(plain, [](char c) { return c > ' ' && c < 127; })) return;
    } catch (const std::exception&) {
      // Another key reads nothing of it.
    }
  }
  if (enciphered == 0) return;
  const std::string why = fmt::format(
      "Config/Ciphers deciphers none of the {} keys of the save, which is whole: the content is at fault, "
      "and the save is not written over in this run",
      enciphered);
  Log::Error("{}", why);
  Store().Hold(why);
}

}  // namespace

void DravoPlayerPref::LogLostEntries() {
  CheckCiphers();
  const auto plain = [](const std::string& key) {
    try {
      return Enciphered::sUseEncry ? AESEncryption::Decrypt(key) : key;
    } catch (const std::runtime_error&) {
      return key;
    }
  };
  // A value of the game's own that the copy gave back but that does not decipher, or does not read as its
  // kind, is damage again: it goes, and is named here, rather than as given back and then as damaged. The
  // engine's own keys are plain.
  const auto junk_of_ours = [&](const std::string& stored_key) {
    const std::string key = plain(stored_key);
    if (!Enciphered::sUseEncry || key == stored_key) return false;
    const Preferences::Value* value = Store().Find(stored_key);
    const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
    try {
      return !text || !ReadsAsItsKind(key, AESEncryption::Decrypt(*text));
    } catch (const std::runtime_error&) {
      return true;
    }
  };
  const Preferences::Mended& lost = Store().Mends();
  std::vector<std::string> taken, junk, forgotten;
  for (const std::string& key : lost.taken) {
    if (junk_of_ours(key)) {
      PutStored(key, std::nullopt);
      junk.push_back(plain(key));
    } else {
      taken.push_back(plain(key));
    }
  }
  for (const std::string& key : lost.forgotten) forgotten.push_back(plain(key));
  // Lost with its entry in the record: junk in the copy is let go as the record did, and what reads is damage
  // that the copy mends.
  for (const std::string& key : lost.unrecorded) {
    if (junk_of_ours(key)) {
      PutStored(key, std::nullopt);
    } else if (Enciphered::sUseEncry && plain(key) != key) {
      OfThisRun<Unconfirmed>().keys.insert(plain(key));
    } else {
      MetDamage();
      taken.push_back(plain(key));
    }
  }
  std::vector<std::string> parts;
  if (!taken.empty()) parts.push_back(FewNames(taken) + ", and the last good copy gives them back");
  if (!junk.empty()) parts.push_back(FewNames(junk) + ", which the last good copy holds only as junk");
  if (!forgotten.empty()) parts.push_back(FewNames(forgotten) + ", which the last good copy lacks too");
  std::string line = parts.empty() ? "" : fmt::format("The save has lost {}", fmt::join(parts, "; and "));
  if (!lost.record.empty()) {
    line = line.empty() ? "The record of the save's keys " + lost.record
                        : line + " (its record of keys " + lost.record + ")";
  }
  if (!line.empty()) Log::Error("{}", line);
}

std::optional<std::string> DravoPlayerPref::LastGoodText(const std::string& key) {
  const std::optional<Preferences::Value> stored = Store().LastGood(StoredForm(key));
  if (const int* number = stored ? std::get_if<int>(&*stored) : nullptr) return std::to_string(*number);
  const std::string* text = stored ? std::get_if<std::string>(&*stored) : nullptr;
  if (!text) return std::nullopt;
  try {
    return Enciphered::sUseEncry ? AESEncryption::Decrypt(*text) : *text;
  } catch (const std::runtime_error&) {
    return std::nullopt;
  }
}

std::optional<int> DravoPlayerPref::GetLastGoodInt(Name playerID, Name propName) {
  const std::optional<std::string> text = LastGoodText(GetKeyName(playerID, propName, "TYPE_INT"));
  return text ? StringConverter::ParseInt(*text) : std::nullopt;
}

void DravoPlayerPref::MetDamage() { Store().MetDamage(); }

void DravoPlayerPref::DeleteAll() {
  Store().DeleteAll();
  ForgetCaches();
}

void DravoPlayerPref::ForgetCaches() { Cache().clear(); }

void DravoPlayerPref::ReadJsonText(const std::string& key, bool null_is_damage,
                                   const std::function<void(std::string_view)>& read) {
  Survive(key, [&] {
    const std::string text = Enciphered::GetString(key);
    if (text == "null" && null_is_damage) throw std::runtime_error("it is null, where a list is stored");
    if (!text.empty() && text != "null") read(text);
  });
}

// Each stored type has the same three operations, under a key that names the type.

#define PELLWICK_STORED_SCALAR(Kind, Type, Param, Tag)                                \
  void DravoPlayerPref::Save##Kind(Name playerID, Name propName, Param value) {       \
    SaveScalar(GetKeyName(playerID, propName, Tag), Type(value));                     \
  }                                                                                   \
  Type DravoPlayerPref::Get##Kind(Name playerID, Name propName, Param defaultValue) { \
    return GetScalar(GetKeyName(playerID, propName, Tag), Type(defaultValue));        \
  }                                                                                   \
  void DravoPlayerPref::Delete##Kind(Name playerID, Name propName) {                  \
    DeleteScalar<Type>(GetKeyName(playerID, propName, Tag));                          \
  }

PELLWICK_STORED_SCALAR(Bool, bool, bool, "TYPE_BOOL")
PELLWICK_STORED_SCALAR(Int, int, int, "TYPE_INT")
PELLWICK_STORED_SCALAR(Long, int64_t, int64_t, "TYPE_LONG")
PELLWICK_STORED_SCALAR(Float, float, float, "TYPE_FLOAT")
PELLWICK_STORED_SCALAR(String, std::string, std::string_view, "TYPE_STRING")

int64_t DravoPlayerPref::GetWidenedLong(Name playerID, Name propName, int64_t defaultValue) {
  const std::string key = GetKeyName(playerID, propName, "TYPE_LONG");
  const bool has_int = Enciphered::HasKey(GetKeyName(playerID, propName, "TYPE_INT"));
  if (has_int && !Enciphered::HasKey(LowKey(key)) && !Enciphered::HasKey(HighKey(key))) {
    using Limits = std::numeric_limits<int>;
    return GetInt(playerID, propName,
                  static_cast<int>(std::clamp<int64_t>(defaultValue, Limits::min(), Limits::max())));
  }
  if (has_int) DeleteInt(playerID, propName);
  return GetLong(playerID, propName, defaultValue);
}

void DravoPlayerPref::DeleteWidenedLong(Name playerID, Name propName) {
  DeleteLong(playerID, propName);
  DeleteInt(playerID, propName);
}

/// `ifShort` is what a stored value with too few components reads as.
#define PELLWICK_STORED_VECTOR(Kind, Type, Tag, ifShort)                             \
  void DravoPlayerPref::Save##Kind(Name playerID, Name propName, Type value) {       \
    SaveVector(GetKeyName(playerID, propName, Tag), value);                          \
  }                                                                                  \
  Type DravoPlayerPref::Get##Kind(Name playerID, Name propName, Type defaultValue) { \
    return GetVector(GetKeyName(playerID, propName, Tag), defaultValue, ifShort);    \
  }                                                                                  \
  void DravoPlayerPref::Delete##Kind(Name playerID, Name propName) {                 \
    EncryPlayerPrefs::DeleteKey(GetKeyName(playerID, propName, Tag));                \
  }

PELLWICK_STORED_VECTOR(Vector2, Vec2, "TYPE_VECTOR2", Vec2(0))
PELLWICK_STORED_VECTOR(Vector3, Vec3, "TYPE_VECTOR3", Vec3(0))
PELLWICK_STORED_VECTOR(Quaternion, Vec4, "TYPE_QUATERNION", Vec4(0, 0, 0, 1))
PELLWICK_STORED_VECTOR(Color, Color, "TYPE_COLOR", (Color{0, 0, 0, 0}))

/// The colour list is saved through an overload of `SaveQuaternionArray`, so its save has a name of its own.
#define PELLWICK_STORED_ARRAY(SaveKind, Kind, Type, Tag)                              \
  void DravoPlayerPref::Save##SaveKind##Array(Name playerID, Name propName,           \
                                              const std::vector<Type>& array) {       \
    SaveArray(GetKeyName(playerID, propName, Tag), array);                            \
  }                                                                                   \
  std::vector<Type> DravoPlayerPref::Get##Kind##Array(Name playerID, Name propName) { \
    return GetArray<Type>(GetKeyName(playerID, propName, Tag));                       \
  }                                                                                   \
  void DravoPlayerPref::Delete##Kind##Array(Name playerID, Name propName) {           \
    EncryPlayerPrefs::DeleteKey(GetKeyName(playerID, propName, Tag));                 \
  }

PELLWICK_STORED_ARRAY(Bool, Bool, bool, "TYPE_BOOL_ARRAY")
PELLWICK_STORED_ARRAY(Int, Int, int, "TYPE_INT_ARRAY")
PELLWICK_STORED_ARRAY(Float, Float, float, "TYPE_FLOAT_ARRAY")
PELLWICK_STORED_ARRAY(String, String, std::string, "TYPE_STRING_ARRAY")
PELLWICK_STORED_ARRAY(Vector2, Vector2, Vec2, "TYPE_VECTOR2_ARRAY")
PELLWICK_STORED_ARRAY(Vector3, Vector3, Vec3, "TYPE_VECTOR3_ARRAY")
PELLWICK_STORED_ARRAY(Quaternion, Quaternion, Vec4, "TYPE_QUATERNION_ARRAY")
PELLWICK_STORED_ARRAY(Quaternion, Color, Color, "TYPE_COLOR_ARRAY")

#undef PELLWICK_STORED_SCALAR
#undef PELLWICK_STORED_VECTOR
#undef PELLWICK_STORED_ARRAY

}  // namespace DravoUtils
