#pragma once

#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

/// Text that is no JSON, or a value that is not of the kind asked for.
class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A JSON value that is cheap to include. Members keep their order, and integers keep all 64 bits.
class Json {
 public:
  using Array = std::vector<Json>;
  using Object = std::vector<std::pair<std::string, Json>>;

  Json() = default;
  Json(std::nullptr_t) {}
  Json(bool value) : value_(value) {}
  template <std::integral T>
  Json(T value) : value_(static_cast<int64_t>(value)) {}
  /// Keeps the float's shortest spelling: 0.1f is written "0.1".
  Json(float value);
  Json(double value) : value_(value) {}
  Json(const char* text);
  Json(std::string_view text);
  Json(std::string text);
  Json(Array items);
  Json(Object members);
  Json(const Json&);
  Json(Json&&) noexcept;
  Json& operator=(const Json&);
  Json& operator=(Json&&) noexcept;
  ~Json();

  /// Throws `JsonError`. Comments are allowed. Safe on any thread.
  static Json Parse(std::string_view text);
  /// One line, without spaces.
  std::string Dump() const;

  bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
  bool IsBool() const { return std::holds_alternative<bool>(value_); }
  bool IsInteger() const { return std::holds_alternative<int64_t>(value_); }
  bool IsNumber() const { return IsInteger() || std::holds_alternative<double>(value_); }
  bool IsString() const { return std::holds_alternative<std::string>(value_); }
  bool IsArray() const { return std::holds_alternative<Array>(value_); }
  bool IsObject() const { return std::holds_alternative<Object>(value_); }

  // Each throws `JsonError` for a value of another kind.
  bool AsBool() const;
  int64_t AsInteger() const;
  double AsDouble() const;
  float AsFloat() const { return static_cast<float>(AsDouble()); }
  const std::string& AsString() const;
  const Array& Items() const;
  Array& Items();
  const Object& Members() const;
  Object& Members();

  /// Null when this is no object or lacks the member.
  const Json* Find(std::string_view key) const;
  /// The member, or a null value.
  const Json& Get(std::string_view key) const;
  /// The member, added when missing. A null value becomes an object.
  Json& operator[](std::string_view key);
  void Erase(std::string_view key);
  /// A null value becomes an array.
  void Append(Json item);

  bool operator==(const Json& other) const;

 private:
  std::variant<std::monostate, bool, int64_t, double, std::string, Array, Object> value_;
};

}  // namespace engine
