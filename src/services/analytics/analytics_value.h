#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "foundation/prelude.h"
#include "foundation/time/time_utility.h"

namespace Fendl::Analytics {

/// The value of an event's field or of a user property. It may be missing.
class AnalyticsValue {
 public:
  struct Enumerator {
    std::string_view name;
  };

  AnalyticsValue() = default;
  AnalyticsValue(bool value) : value_(value) {}
  AnalyticsValue(int value) : value_(value) {}
  AnalyticsValue(int64_t value) : value_(value) {}
  AnalyticsValue(float value) : value_(value) {}
  AnalyticsValue(double value) : value_(value) {}
  AnalyticsValue(std::string value) : value_(std::move(value)) {}
  AnalyticsValue(std::string_view value) : value_(std::string(value)) {}
  AnalyticsValue(const char* value) : value_(std::string(value)) {}
  AnalyticsValue(DateTime value) : value_(value) {}
  template <ReflectedEnum E>
  AnalyticsValue(E value) : value_(Enumerator{EnumName(value)}) {}

  /// Null when it is of another kind.
  template <class T>
  const T* As() const {
    return std::get_if<T>(&value_);
  }
  bool IsMissing() const { return As<std::monostate>(); }
  bool IsEmptyText() const { return As<std::string>() && As<std::string>()->empty(); }

  /// A moment is spelt "2027-01-04 12:00:00", in UTC.
  Json ToJson() const;
  std::string ToText() const;

 private:
  std::variant<std::monostate, bool, int, int64_t, float, double, std::string, DateTime, Enumerator> value_;
};

/// As the services take them.
using NamedValues = std::map<std::string, AnalyticsValue, std::less<>>;

}  // namespace Fendl::Analytics
