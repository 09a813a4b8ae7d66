/*
 * Writes a Json value as ASCII text, compact or indented. Format runs one Writer over the tree:
 * Value picks the form of each node, and Group recurses through arrays and objects while a shared
 * depth counter sets the indent and limits nesting.
 */
#include "foundation/storage/json_codec.h"

#include <cmath>

#include "foundation/prelude.h"
#include "foundation/utility/unicode.h"

namespace DravoUtils {
namespace {

constexpr int kMaxDepth = 25;
constexpr int kIndent = 4;

bool FitsDouble(int64_t value) {
  // 9007199254740993 rounds to 9007199254740992 and does not fit. The largest int64 rounds up to
  // 2^63, which must be ruled out before the cast back, as that would be undefined.
  const double nearest = static_cast<double>(value);
  return nearest < 0x1p63 && static_cast<int64_t>(nearest) == value;
}

class Writer {
 public:
  explicit Writer(bool pretty) : pretty_(pretty) {}

  void Value(const Json& json) {
    if (json.IsArray()) return Group('[', json.Items(), ']');
    if (json.IsObject()) return Group('{', json.Members(), '}');
    if (json.IsString()) return String(json.AsString());
    // Quoting keeps the digits that a reader holding numbers as doubles would lose.
    if (json.IsInteger() && !FitsDouble(json.AsInteger())) return String(json.Dump());
    // JSON has no form for NaN or infinity.
    Text += json.IsNumber() && !std::isfinite(json.AsDouble()) ? "null" : json.Dump();
  }

  std::string Text;

 private:
  void Value(const Json::Object::value_type& member) {
    String(member.first);
    Text += pretty_ ? ": " : ":";
    Value(member.second);
  }

  template <class Items>
  void Group(char open, const Items& items, char close) {
    // 25 nested groups pass and the 26th throws.
    if (++depth_ > kMaxDepth) {
      throw JsonError(fmt::format("The maxiumum depth of {0} was exceeded. Check for cycles in object graph.",
                                  kMaxDepth));
    }
    Text += open;
    for (const auto& item : items) {
      if (&item != &items.front()) Text += ',';
      NewLine();
      Value(item);
    }
    --depth_;
    // The depth has already dropped, so the closing bracket lines up with its opening line. Empty
    // groups stay "[]" or "{}".
    if (!items.empty()) NewLine();
    Text += close;
  }

  void NewLine() {
    if (pretty_) Text.append("\n").append(depth_ * kIndent, ' ');
  }

  void String(std::string_view text) {
    constexpr std::u16string_view kEscaped = u"\"\\\b\t\n\f\r";
    constexpr std::string_view kEscapes = "\"\\btnfr";
    Text += '"';
    for (const char16_t unit : ToUtf16(text)) {
      // Both tables share their order, so the index found in one picks the letter in the other.
      if (const size_t escape = kEscaped.find(unit); escape != kEscaped.npos) {
        Text += {'\\', kEscapes[escape]};
      } else if (unit >= ' ' && unit <= '~') {
        Text += static_cast<char>(unit);
      } else {
        Text += fmt::format("\\u{:04X}", static_cast<unsigned>(unit));
      }
    }
    Text += '"';
  }

  bool pretty_;
  int depth_ = 0;
};

}  // namespace

std::string JsonCodec::Format(const Json& json, bool pretty) {
  Writer writer(pretty);
  writer.Value(json);
  return std::move(writer.Text);
}

}  // namespace DravoUtils
