#include "foundation/storage/player_prefs.h"

#include <map>
#include <variant>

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

template <class T>
T ParseStored(std::string_view key, T fallback, std::optional<T> (*parse)(std::string_view)) {
  const std::string stored = Store().GetString(StoredForm(key));
  if (stored.empty()) return fallback;
  if (const auto number = parse(AESEncryption::Decrypt(stored))) return *number;
  throw CryptoError("Not a number");
}

/// By plain key, which has the type in it.
auto& Cache() {
  return Immortal<std::map<std::string, std::variant<bool, int, int64_t, float, std::string>>>();
}

/// Runs `access`, and logs it if the entry turns out to be damaged. One bad value must not stop the game.
template <class Access>
void Survive(const std::string& key, Access access) {
  try {
    access();
  } catch (const StoredArrays::Error& error) {
    Log::Warning("{}", error.what());
  } catch (const std::runtime_error& error) {
    Log::Error("The stored value {} is damaged: {}", key, error.what());
  }
}

std::string LowKey(const std::string& key) { return key + "_lowBits"; }
std::string HighKey(const std::string& key) { return key + "_highBits"; }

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
  if (is_new) Survive(key, [&] { value = Fetch(key, fallback); });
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
  return sUseEncry ? ParseStored(key, defaultValue, StringConverter::ParseInt)
                   : Store().GetInt(key, defaultValue);
}

float EncryPlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  return sUseEncry ? ParseStored(key, defaultValue, StringConverter::ParseFloat)
                   : Store().GetFloat(key, defaultValue);
}

std::string EncryPlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  if (!sUseEncry) return Store().GetString(key, defaultValue);
  const std::string stored = Store().GetString(StoredForm(key));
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

void DravoPlayerPref::DeleteAll() {
  Store().DeleteAll();
  ForgetCaches();
}

void DravoPlayerPref::ForgetCaches() { Cache().clear(); }

void DravoPlayerPref::ReadJsonText(const std::string& key,
                                   const std::function<void(std::string_view)>& read) {
  Survive(key, [&] {
    const std::string text = Enciphered::GetString(key);
    if (!text.empty() && text != "null") read(text);
  });
}

void DravoPlayerPref::SaveBool(Name playerID, Name propName, bool value) {
  SaveScalar(GetKeyName(playerID, propName, "TYPE_BOOL"), value);
}

bool DravoPlayerPref::GetBool(Name playerID, Name propName, bool defaultValue) {
  return GetScalar(GetKeyName(playerID, propName, "TYPE_BOOL"), defaultValue);
}

void DravoPlayerPref::DeleteBool(Name playerID, Name propName) {
  DeleteScalar<bool>(GetKeyName(playerID, propName, "TYPE_BOOL"));
}

void DravoPlayerPref::SaveInt(Name playerID, Name propName, int value) {
  SaveScalar(GetKeyName(playerID, propName, "TYPE_INT"), value);
}

int DravoPlayerPref::GetInt(Name playerID, Name propName, int defaultValue) {
  return GetScalar(GetKeyName(playerID, propName, "TYPE_INT"), defaultValue);
}

void DravoPlayerPref::DeleteInt(Name playerID, Name propName) {
  DeleteScalar<int>(GetKeyName(playerID, propName, "TYPE_INT"));
}

void DravoPlayerPref::SaveLong(Name playerID, Name propName, int64_t value) {
  SaveScalar(GetKeyName(playerID, propName, "TYPE_LONG"), value);
}

int64_t DravoPlayerPref::GetLong(Name playerID, Name propName, int64_t defaultValue) {
  return GetScalar(GetKeyName(playerID, propName, "TYPE_LONG"), defaultValue);
}

void DravoPlayerPref::DeleteLong(Name playerID, Name propName) {
  DeleteScalar<int64_t>(GetKeyName(playerID, propName, "TYPE_LONG"));
}

void DravoPlayerPref::SaveFloat(Name playerID, Name propName, float value) {
  SaveScalar(GetKeyName(playerID, propName, "TYPE_FLOAT"), value);
}

float DravoPlayerPref::GetFloat(Name playerID, Name propName, float defaultValue) {
  return GetScalar(GetKeyName(playerID, propName, "TYPE_FLOAT"), defaultValue);
}

void DravoPlayerPref::DeleteFloat(Name playerID, Name propName) {
  DeleteScalar<float>(GetKeyName(playerID, propName, "TYPE_FLOAT"));
}

void DravoPlayerPref::SaveString(Name playerID, Name propName, std::string_view value) {
  SaveScalar(GetKeyName(playerID, propName, "TYPE_STRING"), std::string(value));
}

std::string DravoPlayerPref::GetString(Name playerID, Name propName, std::string_view defaultValue) {
  return GetScalar(GetKeyName(playerID, propName, "TYPE_STRING"), std::string(defaultValue));
}

void DravoPlayerPref::DeleteString(Name playerID, Name propName) {
  DeleteScalar<std::string>(GetKeyName(playerID, propName, "TYPE_STRING"));
}

void DravoPlayerPref::SaveVector2(Name playerID, Name propName, Vec2 value) {
  SaveVector(GetKeyName(playerID, propName, "TYPE_VECTOR2"), value);
}

Vec2 DravoPlayerPref::GetVector2(Name playerID, Name propName, Vec2 defaultValue) {
  return GetVector(GetKeyName(playerID, propName, "TYPE_VECTOR2"), defaultValue, Vec2(0));
}

void DravoPlayerPref::DeleteVector2(Name playerID, Name propName) {
  EncryPlayerPrefs::DeleteKey(GetKeyName(playerID, propName, "TYPE_VECTOR2"));
}

void DravoPlayerPref::SaveVector3(Name playerID, Name propName, Vec3 value) {
  SaveVector(GetKeyName(playerID, propName, "TYPE_VECTOR3"), value);
}

Vec3 DravoPlayerPref::GetVector3(Name playerID, Name propName, Vec3 defaultValue) {
  return GetVector(GetKeyName(playerID, propName, "TYPE_VECTOR3"), defaultValue, Vec3(0));
}

void DravoPlayerPref::DeleteVector3(Name playerID, Name propName) {
  EncryPlayerPrefs::DeleteKey(GetKeyName(playerID, propName, "TYPE_VECTOR3"));
}

void DravoPlayerPref::SaveQuaternion(Name playerID, Name propName, Vec4 value) {
  SaveVector(GetKeyName(playerID, propName, "TYPE_QUATERNION"), value);
}

Vec4 DravoPlayerPref::GetQuaternion(Name playerID, Name propName, Vec4 defaultValue) {
  return GetVector(GetKeyName(playerID, propName, "TYPE_QUATERNION"), defaultValue, Vec4(0, 0, 0, 1));
}

void DravoPlayerPref::DeleteQuaternion(Name playerID, Name propName) {
  EncryPlayerPrefs::DeleteKey(GetKeyName(playerID, propName, "TYPE_QUATERNION"));
}

void DravoPlayerPref::SaveColor(Name playerID, Name propName, Color value) {
  SaveVector(GetKeyName(playerID, propName, "TYPE_COLOR"), value);
}

Color DravoPlayerPref::GetColor(Name playerID, Name propName, Color defaultValue) {
  return GetVector(GetKeyName(playerID, propName, "TYPE_COLOR"), defaultValue, Color{0, 0, 0, 0});
}

void DravoPlayerPref::DeleteColor(Name playerID, Name propName) {
  EncryPlayerPrefs::DeleteKey(GetKeyName(playerID, propName, "TYPE_COLOR"));
}

void DravoPlayerPref::SaveBoolArray(Name playerID, Name propName, const std::vector<bool>& array) {
  SaveArray(GetKeyName(playerID, propName, "TYPE_BOOL_ARRAY"), array);
}

std::vector<bool> DravoPlayerPref::GetBoolArray(Name playerID, Name propName) {
  return GetArray<bool>(GetKeyName(playerID, propName, "TYPE_BOOL_ARRAY"));
}

void DravoPlayerPref::DeleteBoolArray(Name playerID, Name propName) {
  EncryPlayerPrefs::DeleteKey(GetKeyName(playerID, propName, "TYPE_BOOL_ARRAY"));
}

void DravoPlayerPref::SaveIntArray(Name playerID, Name propName, const std::vector<int>& array) {
  SaveArray(GetKeyName(playerID, propName, "TYPE_INT_ARRAY"), array);
}

std::vector<int> DravoPlayerPref::GetIntArray(Name playerID, Name propName) {
  return GetArray<int>(GetKeyName(playerID, propName, "TYPE_INT_ARRAY"));
}

void DravoPlayerPref::DeleteIntArray(Name playerID, Name propName) {
  EncryPlayerPrefs::DeleteKey(GetKeyName(playerID, propName, "TYPE_INT_ARRAY"));
}

void DravoPlayerPref::SaveFloatArray(Name playerID, Name propName, const std::vector<float>& array) {
  SaveArray(GetKeyName(playerID, propName, "TYPE_FLOAT_ARRAY"), array);
}

std::vector<float> DravoPlayerPref::GetFloatArray(Name playerID, Name propName) {
  return GetArray<float>(GetKeyName(playerID, propName, "TYPE_FLOAT_ARRAY"));
}

void DravoPlayerPref::DeleteFloatArray(Name playerID, Name propName) {
  EncryPlayerPrefs::DeleteKey(GetKeyName(playerID, propName, "TYPE_FLOAT_ARRAY"));
}

void DravoPlayerPref::SaveStringArray(Name playerID, Name propName, const std::vector<std::string>& array) {
  SaveArray(GetKeyName(playerID, propName, "TYPE_STRING_ARRAY"), array);
}

std::vector<std::string> DravoPlayerPref::GetStringArray(Name playerID, Name propName) {
  return GetArray<std::string>(GetKeyName(playerID, propName, "TYPE_STRING_ARRAY"));
}

void DravoPlayerPref::DeleteStringArray(Name playerID, Name propName) {
  EncryPlayerPrefs::DeleteKey(GetKeyName(playerID, propName, "TYPE_STRING_ARRAY"));
}

void DravoPlayerPref::SaveVector2Array(Name playerID, Name propName, const std::vector<Vec2>& array) {
  SaveArray(GetKeyName(playerID, propName, "TYPE_VECTOR2_ARRAY"), array);
}

std::vector<Vec2> DravoPlayerPref::GetVector2Array(Name playerID, Name propName) {
  return GetArray<Vec2>(GetKeyName(playerID, propName, "TYPE_VECTOR2_ARRAY"));
}

void DravoPlayerPref::DeleteVector2Array(Name playerID, Name propName) {
  EncryPlayerPrefs::DeleteKey(GetKeyName(playerID, propName, "TYPE_VECTOR2_ARRAY"));
}

void DravoPlayerPref::SaveVector3Array(Name playerID, Name propName, const std::vector<Vec3>& array) {
  SaveArray(GetKeyName(playerID, propName, "TYPE_VECTOR3_ARRAY"), array);
}

std::vector<Vec3> DravoPlayerPref::GetVector3Array(Name playerID, Name propName) {
  return GetArray<Vec3>(GetKeyName(playerID, propName, "TYPE_VECTOR3_ARRAY"));
}

void DravoPlayerPref::DeleteVector3Array(Name playerID, Name propName) {
  EncryPlayerPrefs::DeleteKey(GetKeyName(playerID, propName, "TYPE_VECTOR3_ARRAY"));
}

void DravoPlayerPref::SaveQuaternionArray(Name playerID, Name propName, const std::vector<Vec4>& array) {
  SaveArray(GetKeyName(playerID, propName, "TYPE_QUATERNION_ARRAY"), array);
}

std::vector<Vec4> DravoPlayerPref::GetQuaternionArray(Name playerID, Name propName) {
  return GetArray<Vec4>(GetKeyName(playerID, propName, "TYPE_QUATERNION_ARRAY"));
}

void DravoPlayerPref::DeleteQuaternionArray(Name playerID, Name propName) {
  EncryPlayerPrefs::DeleteKey(GetKeyName(playerID, propName, "TYPE_QUATERNION_ARRAY"));
}

void DravoPlayerPref::SaveQuaternionArray(Name playerID, Name propName, const std::vector<Color>& array) {
  SaveArray(GetKeyName(playerID, propName, "TYPE_COLOR_ARRAY"), array);
}

std::vector<Color> DravoPlayerPref::GetColorArray(Name playerID, Name propName) {
  return GetArray<Color>(GetKeyName(playerID, propName, "TYPE_COLOR_ARRAY"));
}

void DravoPlayerPref::DeleteColorArray(Name playerID, Name propName) {
  EncryPlayerPrefs::DeleteKey(GetKeyName(playerID, propName, "TYPE_COLOR_ARRAY"));
}

}  // namespace DravoUtils
