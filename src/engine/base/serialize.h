/*
 * Turns values into JSON and back, choosing at compile time the first branch in Read or Write that
 * fits the type. Records, maps and lists hand each child to ReadAt, which calls Read again and
 * adds the child's place to an error. Types that need no template go to the functions declared
 * here, and both directions must agree on spelling for stored data to come back.
 */
#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/base/json.h"
#include "engine/base/lifetime.h"
#include "engine/base/math.h"
#include "engine/base/reflect.h"

// Reads and writes values as JSON: numbers, texts, enumerations (by name, "A|B" or number), vectors,
// colours ("#rrggbb[aa]"), lists, maps, optionals, shared pointers and reflected records. A type that wants
// a spelling of its own has `void ReadJson(const Json&, ReadContext&)` and, to be written, `Json
// WriteJson()`.

namespace engine {

class Component;
class SceneObject;
struct Sprite;

// One context goes by reference through a whole read, so a change that a ReadJson makes to it also
// holds for what is read afterwards.
struct ReadContext {
  /// The object that paths start from, while a template is read.
  SceneObject* self = nullptr;
  /// Whether a member that the record lacks is an error (authored data) or is skipped (stored data).
  bool strict = true;
};

/// Reads over what `value` holds: fields that the JSON leaves out stay, and lists are replaced.
/// Throws `JsonError`, naming the place.
template <class T>
void Read(const Json& json, T& value, ReadContext& context);

// Starts from a fresh context: strict, and with no object for paths to start from.
template <class T>
void Read(const Json& json, T& value) {
  ReadContext context;
  Read(json, value, context);
}

template <class T>
Json Write(const T& value);

namespace serialize_detail {

// True when T is an instance of Template, as in kIs<std::optional<int>, std::optional>. It matches
// templates with type parameters only, so std::array is not covered.
template <class T, template <class...> class Template>
inline constexpr bool kIs = false;
template <template <class...> class Template, class... Args>
inline constexpr bool kIs<Template<Args...>, Template> = true;

template <class T>
concept Map = requires {
  typename T::mapped_type;
};
// Strings and maps have begin and end too, and are ruled out here so that they are not taken for
// lists.
template <class T>
concept List = !Map<T> && !std::same_as<T, std::string> && requires(T list) {
  list.begin() != list.end();
};

void ReadBuiltIn(const Json& json, bool& value);
void ReadBuiltIn(const Json& json, float& value);
void ReadBuiltIn(const Json& json, double& value);
void ReadBuiltIn(const Json& json, std::string& value);
void ReadBuiltIn(const Json& json, Json& value);
void ReadBuiltIn(const Json& json, Vec2& value);
void ReadBuiltIn(const Json& json, Vec3& value);
void ReadBuiltIn(const Json& json, Vec4& value);
void ReadBuiltIn(const Json& json, Color& value);
void ReadBuiltIn(const Json& json, Rect& value);
void ReadBuiltIn(const Json& json, const Sprite*& value);
int64_t ReadInteger(const Json& json, int64_t min, int64_t max);
int64_t ReadEnum(const Json& json, std::optional<int64_t> (*by_name)(std::string_view));
Json IntegerKey(const std::string& key);
[[noreturn]] void RethrowAt(std::string_view place, const JsonError& error);
[[noreturn]] void Fail(std::string_view problem, std::string_view subject);
SceneObject* ResolveObject(const Json& json, const ReadContext& context);
Component* ResolveComponent(const Json& json, const ReadContext& context, bool (*fits)(Component*));

template <class T>
void ReadAt(std::string_view place, const Json& json, T& value, ReadContext& context) {
  try {
    Read(json, value, context);
  } catch (const JsonError& error) {
    RethrowAt(place, error);
  }
}

template <class T>
void ReadRef(const Json& json, Ref<T>& value, const ReadContext& context) {
  if constexpr (std::same_as<T, SceneObject>) {
    value = ResolveObject(json, context);
  } else {
    // It captures nothing, so it converts to the plain function pointer that ResolveComponent
    // takes. That lets a function that is no template test for T.
    const auto fits = [](Component* component) { return dynamic_cast<T*>(component) != nullptr; };
    value = dynamic_cast<T*>(ResolveComponent(json, context, fits));
  }
}

// An enumeration without reflection yields nothing for any name, so ReadEnum then accepts only
// numbers for it.
template <class E>
std::optional<int64_t> EnumNumber([[maybe_unused]] std::string_view name) {
  if constexpr (ReflectedEnum<E>) {
    if (const auto value = EnumFromName<E>(name)) return static_cast<int64_t>(*value);
  }
  return std::nullopt;
}

template <class T>
void ReadMap(const Json& json, T& map, ReadContext& context) {
  using Key = typename T::key_type;
  map.clear();
  if (json.IsNull()) return;
  for (const auto& [name, member] : json.Members()) {
    Key key{};
    // JSON keys are text. An integer key is parsed first, "7" to 7, while other key types read the
    // text itself, so an enumeration key goes by its name.
    ReadAt(name, std::is_integral_v<Key> ? IntegerKey(name) : Json(name), key, context);
    // Two spellings of one key, such as "1" and "01" for an integer, share an entry, and the later
    // is read over the earlier.
    ReadAt(name, member, map[key], context);
  }
}

template <class T>
void ReadList(const Json& json, T& list, ReadContext& context) {
  // A container without clear, such as std::array, keeps its size: a short list leaves the
  // remaining items as they were, null changes nothing, and a list that is too long throws.
  constexpr bool kGrows = requires { list.clear(); };
  if constexpr (kGrows) list.clear();
  if (json.IsNull()) return;
  size_t index = 0;
  for (const Json& item : json.Items()) {
    // Each item starts from its defaults, so it takes over nothing from the array slot that it
    // replaces.
    typename T::value_type value{};
    ReadAt(std::to_string(index), item, value, context);
    if constexpr (kGrows) {
      // Inserting at the end works for vectors and sets alike; a set uses the position as a hint
      // and drops duplicates.
      list.insert(list.end(), std::move(value));
    } else {
      if (index >= list.size()) Fail("too many items in", json.Dump());
      list[index] = std::move(value);
    }
    ++index;
  }
}

// Fills a new object and swaps it in only once the read succeeds. Other holders of the old object
// see no change, an error leaves the pointer as it was, and fields that the JSON leaves out get
// defaults instead of the old object's values.
template <class T>
void ReadPointee(const Json& json, std::shared_ptr<T>& pointer, ReadContext& context) {
  if (json.IsNull()) return pointer.reset();
  auto fresh = std::make_shared<std::remove_const_t<T>>();
  Read(json, *fresh, context);
  pointer = std::move(fresh);
}

}  // namespace serialize_detail

/// Reads a record's reflected fields. For a `ReadJson` that adds a short spelling to the usual one.
template <Reflected T>
void ReadFields(const Json& json, T& record, ReadContext& context) {
  // Fields are read in the order of the JSON, not of the REFLECT line. Since bases are visited
  // first and the first match ends the search, a base's field wins over a derived one of the same
  // name.
  for (const auto& member : json.Members()) {
    bool known = false;
    ForEachField<T>([&](auto field) {
      if (known || member.first != field.name) return;
      known = true;
      serialize_detail::ReadAt(member.first, member.second, record.*field.pointer, context);
    });
    if (!known && context.strict) serialize_detail::Fail("unknown field", member.first);
  }
  // A record may name the fields without which it means nothing: `static constexpr std::string_view
  // kNeededFields[]`. Stored entries do, so that one that lost its id or its count is damage.
  if constexpr (requires { std::size(T::kNeededFields); }) {
    // This check holds even when the context is not strict.
    for (const std::string_view name : T::kNeededFields) {
      if (!json.Find(name)) serialize_detail::Fail("missing field", name);
    }
  }
}

template <class T>
void Read(const Json& json, T& value, ReadContext& context) {
  using namespace serialize_detail;
  // The order of branches matters. A type's own ReadJson comes first, so a reflected record can
  // override the usual reading and still call ReadFields. The built-in overloads take non-const
  // references, so an int cannot slip into the one for bool or float.
  if constexpr (requires { value.ReadJson(json, context); }) {
    value.ReadJson(json, context);
  } else if constexpr (requires { ReadBuiltIn(json, value); }) {
    ReadBuiltIn(json, value);
  } else if constexpr (std::is_integral_v<T>) {
    using Limits = std::numeric_limits<std::conditional_t<sizeof(T) == sizeof(int64_t), int64_t, T>>;
    // The range is checked before the cast: a uint8_t takes 0 to 255, and 300 throws where the
    // cast alone would give 44. Eight-byte types use the range of int64_t.
    value = static_cast<T>(ReadInteger(json, Limits::min(), Limits::max()));
  } else if constexpr (std::is_enum_v<T>) {
    value = static_cast<T>(ReadEnum(json, &EnumNumber<T>));
  } else if constexpr (kIs<T, Ref>) {
    ReadRef(json, value, context);
  } else if constexpr (kIs<T, std::optional>) {
    if (json.IsNull()) return value.reset();
    // A value already present is read over and keeps the fields left out; an empty optional first
    // gets a default one.
    Read(json, value ? *value : value.emplace(), context);
  } else if constexpr (kIs<T, std::shared_ptr>) {
    ReadPointee(json, value, context);
  } else if constexpr (kIs<T, std::pair>) {
    if (json.Items().size() != 2) Fail("expected two items in", json.Dump());
    Read(json.Items()[0], value.first, context);
    Read(json.Items()[1], value.second, context);
  } else if constexpr (Reflected<T>) {
    ReadFields(json, value, context);
  } else if constexpr (Map<T>) {
    ReadMap(json, value, context);
  } else {
    static_assert(List<T>, "This type cannot be read: give it a REFLECT line, or include its header");
    ReadList(json, value, context);
  }
}

template <class T>
Json Write(const T& value) {
  using namespace serialize_detail;
  if constexpr (requires { value.WriteJson(); }) {
    return value.WriteJson();
  } else if constexpr (std::is_enum_v<T>) {
    if constexpr (ReflectedEnum<T>) {
      // A value without a name, such as flags A and B combined into 3, falls through to its
      // number, which ReadEnum accepts.
      if (const std::string_view name = EnumName(value); !name.empty()) return name;
    }
    return static_cast<int64_t>(value);
  } else if constexpr (kIs<T, std::optional> || kIs<T, std::shared_ptr>) {
    return value ? Write(*value) : Json();
  } else if constexpr (std::is_convertible_v<T, Json>) {
    return value;
  } else if constexpr (std::same_as<T, Vec2>) {
    return Json::Array{value.x, value.y};
  } else if constexpr (std::same_as<T, Vec3>) {
    return Json::Array{value.x, value.y, value.z};
  } else if constexpr (Reflected<T>) {
    Json json = Json::Object();
    ForEachField<T>([&](auto field) { json[field.name] = Write(value.*field.pointer); });
    return json;
  } else if constexpr (Map<T>) {
    Json json = Json::Object();
    for (const auto& [key, item] : value) {
      const Json name = Write(key);
      // Object keys must be text, so an integer key 7 is written as "7", which ReadMap parses
      // back.
      json[name.IsString() ? name.AsString() : name.Dump()] = Write(item);
    }
    return json;
  } else {
    Json json = Json::Array();
    // Naming value_type matters for std::vector<bool>: its proxy items become real bools before
    // Write picks a branch.
    for (const typename T::value_type& item : value) json.Append(Write(item));
    return json;
  }
}

}  // namespace engine
