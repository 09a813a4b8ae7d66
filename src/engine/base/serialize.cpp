/*
 * Reads the built-in types from JSON and holds the plain functions that the reading templates
 * call. Bad input ends in a JsonError from Fail, and RethrowAt puts one more place in front at
 * each level on the way out.
 */
#include "engine/base/serialize.h"

#include <charconv>

#include "engine/base/log.h"
#include "engine/base/strings.h"

namespace engine::serialize_detail {
namespace {

/// One number stands for all; a short list leaves the rest 0.
template <class V>
void ReadVector(const Json& json, V& value) {
  if (json.IsNumber()) {
    value = V(json.AsFloat());
    return;
  }
  const int count = static_cast<int>(json.Items().size());
  // For a Vec3, [1, 2] gives (1, 2, 0), while a list of one or of four throws.
  if (count < 2 || count > V::length()) Fail("wrong count of numbers in", json.Dump());
  value = V(0);
  for (int i = 0; i < count; ++i) value[i] = json.Items()[i].AsFloat();
}

template <class T>
bool ParseWhole(std::string_view text, T& value, int base) {
  // from_chars stops at the first character it cannot use, so "12px" yields 12 without an error.
  // Comparing the end rejects it.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

void ReadBuiltIn(const Json& json, bool& value) { value = json.AsBool(); }
void ReadBuiltIn(const Json& json, float& value) { value = json.AsFloat(); }
void ReadBuiltIn(const Json& json, double& value) { value = json.AsDouble(); }
void ReadBuiltIn(const Json& json, Json& value) { value = json; }
void ReadBuiltIn(const Json& json, Vec2& value) { ReadVector(json, value); }
void ReadBuiltIn(const Json& json, Vec3& value) { ReadVector(json, value); }
void ReadBuiltIn(const Json& json, Vec4& value) { ReadVector(json, value); }

void ReadBuiltIn(const Json& json, std::string& value) {
  if (json.IsNull()) return value.clear();
  // A number keeps its JSON spelling, so 5 becomes "5".
  value = json.IsNumber() ? json.Dump() : json.AsString();
}

void ReadBuiltIn(const Json& json, Color& value) {
  if (!json.IsString()) {
    Vec4 channels;
    ReadVector(json, channels);
    // Alpha is 1 unless a list gives all four channels: 0.5 alone reads as (0.5, 0.5, 0.5, 1).
    value = {channels.r, channels.g, channels.b, json.IsArray() && json.Items().size() == 4 ? channels.a : 1};
    return;
  }
  // Six digits get an opaque alpha: "#ff8000" becomes "#ff8000ff", whose top byte gives red 1 and
  // the next one green 128/255.
  const std::string text = json.AsString() + (json.AsString().size() == 7 ? "ff" : "");
  uint32_t rgba = 0;
  if (text.size() != 9 || text[0] != '#' || !ParseWhole(text.substr(1), rgba, 16)) {
    Fail("not a colour:", json.AsString());
  }
  const auto channel = [&](int shift) { return static_cast<float>(rgba >> shift & 0xff) / 255; };
  value = {channel(24), channel(16), channel(8), channel(0)};
}

void ReadBuiltIn(const Json& json, Rect& value) {
  Vec4 corners;
  ReadVector(json, corners);
  value = {{corners.x, corners.y}, {corners.z, corners.w}};
}

int64_t ReadInteger(const Json& json, int64_t min, int64_t max) {
  const int64_t value = (json.IsString() ? IntegerKey(json.AsString()) : json).AsInteger();
  if (value < min || value > max) Fail("out of range:", json.Dump());
  return value;
}

int64_t ReadEnum(const Json& json, std::optional<int64_t> (*by_name)(std::string_view)) {
  if (!json.IsString()) return json.AsInteger();
  int64_t value = 0;
  // Pieces may mix names and numbers: with A as 1, "A|4" gives 5. An empty piece is an error
  // unless by_name knows it.
  for (const std::string_view name : Split(json.AsString(), '|')) {
    int64_t member = 0;
    if (const auto named = by_name(name)) {
      member = *named;
    } else if (!ParseWhole(name, member, 10)) {
      Fail("unknown name", name);
    }
    value |= member;
  }
  return value;
}

Json IntegerKey(const std::string& key) {
  int64_t value = 0;
  if (!ParseWhole(key, value, 10)) Fail("not an integer:", key);
  return value;
}

// Nested calls build a path, such as: lamps: 2: not a colour: "red".
void RethrowAt(std::string_view place, const JsonError& error) {
  throw JsonError(fmt::format("{}: {}", place, error.what()));
}

void Fail(std::string_view problem, std::string_view subject) {
  throw JsonError(fmt::format("{} \"{}\"", problem, subject));
}

}  // namespace engine::serialize_detail
