/*
 * Reads and writes JSON through the nlohmann library, but keeps values in a variant of its own.
 * Parse fills a library document through a reader that counts nesting and then copies it into Json
 * values; Dump converts the other way. The typed accessors check the kind first and throw with a
 * piece of the value found. Objects are plain lists of pairs, searched from the front, so a lookup
 * takes time in proportion to their size.
 */
#include "engine/base/json.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

using Document = nlohmann::ordered_json;

// Deeper nesting than this is taken for an attack on the stack.
constexpr int kMaxDepth = 200;

/// Builds the document as the library's own reader does, and refuses deep nesting. (Its reader that takes a
/// callback for that looks through a whole list at the end of each member, which a long list makes slow.)
class DepthLimitedReader : public nlohmann::detail::json_sax_dom_parser<Document> {
 public:
  using json_sax_dom_parser::json_sax_dom_parser;

  bool start_object(std::size_t size) {
    Deeper();
    return json_sax_dom_parser::start_object(size);
  }
  bool end_object() {
    --depth_;
    return json_sax_dom_parser::end_object();
  }
  bool start_array(std::size_t size) {
    Deeper();
    return json_sax_dom_parser::start_array(size);
  }
  bool end_array() {
    --depth_;
    return json_sax_dom_parser::end_array();
  }

 private:
  void Deeper() {
    // Level 200 still passes and level 201 throws. FromDocument recurses once a level, so this
    // bounds its stack too.
    if (++depth_ > kMaxDepth) throw JsonError("nested too deeply");
  }

  int depth_ = 0;
};

Json FromDocument(const Document& document) {
  if (document.is_boolean()) return document.get<bool>();
  // Has to come before the is_number test, which is true for integers as well and would turn them
  // into doubles.
  if (document.is_number_integer()) return document.get<int64_t>();
  if (document.is_number()) return document.get<double>();
  if (document.is_string()) return document.get<std::string>();
  if (document.is_array()) {
    Json::Array items;
    for (const Document& item : document) items.push_back(FromDocument(item));
    return items;
  }
  if (!document.is_object()) return {};
  Json::Object members;
  for (const auto& member : document.items())
    members.emplace_back(member.key(), FromDocument(member.value()));
  return members;
}

Document ToDocument(const Json& json) {
  if (json.IsNull()) return nullptr;
  if (json.IsBool()) return json.AsBool();
  if (json.IsInteger()) return json.AsInteger();
  if (json.IsNumber()) return json.AsDouble();
  if (json.IsString()) return json.AsString();
  // Starts from an explicit array or object, as an empty one would otherwise be written as null.
  Document document = json.IsArray() ? Document::array() : Document::object();
  if (json.IsArray()) {
    for (const Json& item : json.Items()) document.push_back(ToDocument(item));
  } else {
    for (const auto& [key, member] : json.Members()) document[key] = ToDocument(member);
  }
  return document;
}

[[noreturn]] void Expected(const char* kind, const Json& found) {
  // Quotes at most 60 bytes, so that a large value does not swamp the message.
  throw JsonError(std::string("expected ") + kind + ", found " + found.Dump().substr(0, 60));
}

}  // namespace

Json::Json(float value) {
  char text[32];
  double widened = value;
  // Writes the shortest text that gives the float back, then reads that as a double. Widening 0.1f
  // directly would give 0.10000000149011612. The text has no terminating zero, so its end is
  // passed along.
  std::from_chars(text, std::to_chars(text, std::end(text), value).ptr, widened);
  value_ = widened;
}
Json::Json(const char* text) : value_(std::string(text)) {}
Json::Json(std::string_view text) : value_(std::string(text)) {}
Json::Json(std::string text) : value_(std::move(text)) {}
Json::Json(Array items) : value_(std::move(items)) {}
Json::Json(Object members) : value_(std::move(members)) {}
Json::Json(const Json&) = default;
Json::Json(Json&&) noexcept = default;
Json& Json::operator=(const Json&) = default;
Json& Json::operator=(Json&&) noexcept = default;
Json::~Json() = default;

Json Json::Parse(std::string_view text) {
  try {
    Document document;
    DepthLimitedReader reader(document);
    // The result can go unread because the reader, as constructed here, throws on a syntax error.
    // The depth limit's JsonError is not a library exception and passes the handler below
    // unchanged.
    Document::sax_parse(text, &reader, nlohmann::detail::input_format_t::json, /*strict=*/true,
                        /*ignore_comments=*/true);
    return FromDocument(document);
  } catch (const Document::exception& error) {
    throw JsonError(error.what());
  }
}

std::string Json::Dump() const {
  // Bytes that are not valid UTF-8 are replaced instead of throwing, which matters as Expected
  // calls this while it reports another error.
  return ToDocument(*this).dump(-1, ' ', false, Document::error_handler_t::replace);
}

bool Json::AsBool() const {
  if (!IsBool()) Expected("true or false", *this);
  return std::get<bool>(value_);
}

int64_t Json::AsInteger() const {
  if (IsInteger()) return std::get<int64_t>(value_);
  const double number = AsDouble();
  // A double passes if it is whole: 3.0 gives 3, and 3.5 throws. NaN fails the first test and
  // infinity the second, which also keeps the cast below within range.
  if (number != std::trunc(number) || std::abs(number) >= 0x1p63) Expected("an integer", *this);
  return static_cast<int64_t>(number);
}

double Json::AsDouble() const {
  if (!IsNumber()) Expected("a number", *this);
  return IsInteger() ? static_cast<double>(std::get<int64_t>(value_)) : std::get<double>(value_);
}

const std::string& Json::AsString() const {
  if (!IsString()) Expected("a text", *this);
  return std::get<std::string>(value_);
}

const Json::Array& Json::Items() const {
  if (!IsArray()) Expected("a list", *this);
  return std::get<Array>(value_);
}

// The kind is checked in the const overload; the cast is sound because this object is not const.
Json::Array& Json::Items() { return const_cast<Array&>(std::as_const(*this).Items()); }

const Json::Object& Json::Members() const {
  if (!IsObject()) Expected("an object", *this);
  return std::get<Object>(value_);
}

Json::Object& Json::Members() { return const_cast<Object&>(std::as_const(*this).Members()); }

// The pointer holds until a member is added to this object or erased from it.
const Json* Json::Find(std::string_view key) const {
  if (!IsObject()) return nullptr;
  for (const auto& [name, member] : Members()) {
    if (name == key) return &member;
  }
  return nullptr;
}

const Json& Json::Get(std::string_view key) const {
  // One lasting null lets a missing member be returned by reference, so calls can be chained:
  // Get("a").Get("b") is null if either is missing.
  static const Json null;
  const Json* member = Find(key);
  return member ? *member : null;
}

Json& Json::operator[](std::string_view key) {
  if (IsNull()) value_ = Object();
  if (const Json* member = Find(key)) return const_cast<Json&>(*member);
  // Adding can move the other members in memory, so references taken from this object earlier may
  // dangle. Members throws here if the value is neither null nor an object.
  return Members().emplace_back(key, Json()).second;
}

void Json::Erase(std::string_view key) {
  if (IsObject()) std::erase_if(Members(), [&](const auto& member) { return member.first == key; });
}

// The item is taken by value, so an element of this same list can be appended even if the list has
// to grow.
void Json::Append(Json item) {
  if (IsNull()) value_ = Array();
  Items().push_back(std::move(item));
}

// The kind counts, so 1 and 1.0 differ, and so does the order of an object's members.
bool Json::operator==(const Json& other) const { return value_ == other.value_; }

}  // namespace engine
