#pragma once

#include <string>
#include <string_view>

#include "engine/base/serialize.h"

namespace DravoUtils {

/// The one shape of the JSON that the game stores: pure ASCII, enumerations by name, and integers that a
/// double cannot hold as strings. Failures throw `JsonError`. Safe on any thread.
class JsonCodec {
 public:
  template <class T>
  static std::string Serialize(const T& value, bool pretty = false) {
    return Format(engine::Write(value), pretty);
  }

  /// Members that the text lacks keep their defaults, and members that `T` lacks are skipped.
  template <class T>
  static T Deserialize(std::string_view text) {
    T value{};
    engine::ReadContext context{.strict = false};
    engine::Read(engine::Json::Parse(text), value, context);
    return value;
  }

 private:
  static std::string Format(const engine::Json& json, bool pretty);
};

}  // namespace DravoUtils
