#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/base/math.h"
#include "foundation/storage/json_codec.h"

namespace DravoUtils {

/// The preference store, with every key and value enciphered. Reading a damaged value throws `CryptoError`.
class EncryPlayerPrefs {
 public:
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});

  /// Off, everything is stored as it stands. Saves made one way cannot be read the other.
  static inline bool sUseEncry = true;
};

/// "Torvik.Construct.UserItem" for `Torvik::Construct::UserItem`.
std::string DottedTypeName(const std::type_info& type);

/// How a type is named in the key of a stored object. Renaming a stored type orphans its data.
template <class T>
const std::string& StoredTypeName() {
  static const std::string name = []() -> std::string {
    if constexpr (std::is_same_v<T, bool>) {
      return "System.Boolean";
    } else if constexpr (std::is_same_v<T, int>) {
      return "System.Int32";
    } else if constexpr (std::is_same_v<T, int64_t>) {
      return "System.Int64";
    } else if constexpr (std::is_same_v<T, float>) {
      return "System.Single";
    } else if constexpr (std::is_same_v<T, std::string>) {
      return "System.String";
    } else if constexpr (requires { typename T::mapped_type; }) {
      return "System.Collections.Generic.Dictionary`2[" + StoredTypeName<typename T::key_type>() + "," +
             StoredTypeName<typename T::mapped_type>() + "]";
    } else if constexpr (requires { typename T::value_type; }) {
      return StoredTypeName<typename T::value_type>() + "[]";
    } else {
      return DottedTypeName(typeid(T));
    }
  }();
  return name;
}

/// Typed values in the preference store, by player and property. The type is part of the key.
/// A damaged value is logged, and taken from the last good copy; one damaged there too is forgotten, and
/// reads as the default. A missing array is empty.
class DravoPlayerPref {
 public:
  using Name = std::string_view;

  static std::string GetKeyName(Name playerID, Name propName, Name typeName);
  static std::string GetFilePath(Name playerID, Name propName);
  /// Makes this frame's changes reach the disk before the game goes on.
  static void Flush();
  /// The game started well: what is stored at the end of this frame is the copy that a damaged value is taken
  /// from at a later start. Not after a start that met one.
  static void KeepLastGood();
  /// When the store has lost the entry that the last good copy holds under this key, the copy's entry takes
  /// its place, and what was found is kept aside. True when it did. For a save that keeps no record of its
  /// keys: one that does has had its lost entries taken from the copy as it was opened.
  static bool TakeLastGoodIfLost(Name playerID, Name propName, Name typeName);
  /// Logs, by name, the entries that the store found lost as it was opened, and where they came from.
  static void LogLostEntries();
  /// What the last good copy holds for the property, read as the matching get reads it; nothing when the copy
  /// holds none, or one that does not read. For a value that reads but that no play can reach.
  static std::optional<int> GetLastGoodInt(Name playerID, Name propName);
  template <class T, template <class...> class List = std::vector>
  static std::optional<List<T>> GetLastGoodObjectList(Name playerID, Name propName) {
    const std::optional<std::string> text = LastGoodText(ListKey<T>(playerID, propName));
    if (!text || *text == "null") return std::nullopt;
    try {
      return JsonCodec::Deserialize<List<T>>(*text);
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }
  /// A stored value was found damaged where this layer cannot tell: what was found is kept aside, and this
  /// start leaves the last good copy as it is.
  static void MetDamage();
  /// Erases the whole store, also what did not come through here.
  static void DeleteAll();
  /// The next reads go to the store.
  static void ForgetCaches();

  // These are cached, and so is the default that the first read of a missing one gives.
  static void SaveBool(Name playerID, Name propName, bool value);
  static bool GetBool(Name playerID, Name propName, bool defaultValue = false);
  static void DeleteBool(Name playerID, Name propName);
  static void SaveInt(Name playerID, Name propName, int value);
  static int GetInt(Name playerID, Name propName, int defaultValue = 0);
  static void DeleteInt(Name playerID, Name propName);
  static void SaveLong(Name playerID, Name propName, int64_t value);
  static int64_t GetLong(Name playerID, Name propName, int64_t defaultValue = 0);
  static void DeleteLong(Name playerID, Name propName);
  /// A long that older saves stored as an int: while no long is stored, the int reads as it did; a read that
  /// finds both lets the int go.
  static int64_t GetWidenedLong(Name playerID, Name propName, int64_t defaultValue = 0);
  static void DeleteWidenedLong(Name playerID, Name propName);
  static void SaveFloat(Name playerID, Name propName, float value);
  static float GetFloat(Name playerID, Name propName, float defaultValue = 0);
  static void DeleteFloat(Name playerID, Name propName);
  static void SaveString(Name playerID, Name propName, std::string_view value);
  static std::string GetString(Name playerID, Name propName, std::string_view defaultValue = {});
  static void DeleteString(Name playerID, Name propName);

  static void SaveVector2(Name playerID, Name propName, engine::Vec2 value);
  static engine::Vec2 GetVector2(Name playerID, Name propName, engine::Vec2 defaultValue);
  static void DeleteVector2(Name playerID, Name propName);
  static void SaveVector3(Name playerID, Name propName, engine::Vec3 value);
  static engine::Vec3 GetVector3(Name playerID, Name propName, engine::Vec3 defaultValue);
  static void DeleteVector3(Name playerID, Name propName);
  static void SaveQuaternion(Name playerID, Name propName, engine::Vec4 value);
  static engine::Vec4 GetQuaternion(Name playerID, Name propName, engine::Vec4 defaultValue);
  static void DeleteQuaternion(Name playerID, Name propName);
  static void SaveColor(Name playerID, Name propName, engine::Color value);
  static engine::Color GetColor(Name playerID, Name propName, engine::Color defaultValue);
  static void DeleteColor(Name playerID, Name propName);

  // An array with a text of over 255 characters is refused, with a warning.
  static void SaveBoolArray(Name playerID, Name propName, const std::vector<bool>& array);
  static std::vector<bool> GetBoolArray(Name playerID, Name propName);
  static void DeleteBoolArray(Name playerID, Name propName);
  static void SaveIntArray(Name playerID, Name propName, const std::vector<int>& array);
  static std::vector<int> GetIntArray(Name playerID, Name propName);
  static void DeleteIntArray(Name playerID, Name propName);
  static void SaveFloatArray(Name playerID, Name propName, const std::vector<float>& array);
  static std::vector<float> GetFloatArray(Name playerID, Name propName);
  static void DeleteFloatArray(Name playerID, Name propName);
  static void SaveStringArray(Name playerID, Name propName, const std::vector<std::string>& array);
  static std::vector<std::string> GetStringArray(Name playerID, Name propName);
  static void DeleteStringArray(Name playerID, Name propName);
  static void SaveVector2Array(Name playerID, Name propName, const std::vector<engine::Vec2>& array);
  static std::vector<engine::Vec2> GetVector2Array(Name playerID, Name propName);
  static void DeleteVector2Array(Name playerID, Name propName);
  static void SaveVector3Array(Name playerID, Name propName, const std::vector<engine::Vec3>& array);
  static std::vector<engine::Vec3> GetVector3Array(Name playerID, Name propName);
  static void DeleteVector3Array(Name playerID, Name propName);
  static void SaveQuaternionArray(Name playerID, Name propName, const std::vector<engine::Vec4>& array);
  static std::vector<engine::Vec4> GetQuaternionArray(Name playerID, Name propName);
  static void DeleteQuaternionArray(Name playerID, Name propName);
  static void SaveQuaternionArray(Name playerID, Name propName, const std::vector<engine::Color>& array);
  static std::vector<engine::Color> GetColorArray(Name playerID, Name propName);
  static void DeleteColorArray(Name playerID, Name propName);

  // Objects and lists are stored as JSON.
  template <class T>
  static void SaveObject(Name playerID, Name propName, const T& value) {
    EncryPlayerPrefs::SetString(GetKeyName(playerID, propName, StoredTypeName<T>()),
                                JsonCodec::Serialize(value));
  }
  template <class T>
  static T GetObject(Name playerID, Name propName, T defaultValue = {}) {
    return GetJson(GetKeyName(playerID, propName, StoredTypeName<T>()), std::move(defaultValue), false);
  }
  template <class T>
  static void DeleteObject(Name playerID, Name propName) {
    EncryPlayerPrefs::DeleteKey(GetKeyName(playerID, propName, StoredTypeName<T>()));
  }
  template <class T, template <class...> class List = std::vector>
  static void SaveObjectList(Name playerID, Name propName, const List<T>& list) {
    EncryPlayerPrefs::SetString(ListKey<T>(playerID, propName), JsonCodec::Serialize(list));
  }
  template <class T, template <class...> class List = std::vector>
  static List<T> GetObjectList(Name playerID, Name propName, List<T> defaultValue = {}) {
    return GetJson(ListKey<T>(playerID, propName), std::move(defaultValue), true);
  }
  /// Whether the store holds the list at all: a stored empty list is held.
  template <class T>
  static bool HasObjectList(Name playerID, Name propName) {
    return EncryPlayerPrefs::HasKey(ListKey<T>(playerID, propName));
  }
  template <class T>
  static void DeleteObjectList(Name playerID, Name propName) {
    EncryPlayerPrefs::DeleteKey(ListKey<T>(playerID, propName));
  }

 private:
  template <class T>
  static std::string ListKey(Name playerID, Name propName) {
    return GetKeyName(playerID, propName, "List" + StoredTypeName<T>());
  }
  template <class T>
  static T GetJson(const std::string& key, T value, bool null_is_damage) {
    ReadJsonText(key, null_is_damage,
                 [&](std::string_view text) { value = JsonCodec::Deserialize<T>(text); });
    return value;
  }
  static std::optional<std::string> LastGoodText(const std::string& key);
  /// Calls `read` if a value is stored, and logs what goes wrong. A list is never stored as null, so a null
  /// in its place is damage.
  static void ReadJsonText(const std::string& key, bool null_is_damage,
                           const std::function<void(std::string_view)>& read);
};

}  // namespace DravoUtils
