/*
 * Splits a line into words once, then hands them out from the front through one index. Readers
 * look at the next word with `Peek` and move the index only when the word fits, so a failed try
 * leaves it for another reader, and an error can still quote it. The words are views into the
 * caller's line, which must outlive this object.
 */
#include "puzzle/core/level/level_words.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace {

// The whole word must be used up: "3x" stops at the x and gives nothing.
template <class T>
std::optional<T> ParseNumber(std::string_view word) {
  T value{};
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  return error == std::errc() && end == word.data() + word.size() ? std::optional(value) : std::nullopt;
}

/// Digits, perhaps after a minus: a whole number, however large.
bool IsWholeNumber(std::string_view word) {
  // A minus on its own leaves nothing behind it and is no number.
  if (word.starts_with('-')) word.remove_prefix(1);
  return !word.empty() && std::ranges::all_of(word, [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

LevelWords::LevelWords(std::string_view line) {
  constexpr std::string_view kBlanks = " \t\r";
  constexpr std::string_view kBreaks = " \t\r,:";
  for (size_t start = 0; (start = line.find_first_not_of(kBlanks, start)) != line.npos;) {
    // Commas and colons are words of their own.
    const size_t length = std::max<size_t>(1, line.find_first_of(kBreaks, start) - start);
    // At a comma or colon the length found is 0 and is raised to 1, so "Red,Blue" gives "Red", ","
    // and "Blue". At the last word the length runs far past the end, and `substr` cuts it there.
    start += words_.emplace_back(line.substr(start, length)).size();
  }
}

std::string_view LevelWords::Word() {
  if (AtEnd()) throw Unexpected("more");
  return words_[next_++];
}

float LevelWords::Number() {
  const std::optional<float> number = ParseNumber<float>(Peek());
  // `from_chars` also reads "inf" and "nan", which no caller could use.
  if (!number || !std::isfinite(*number)) throw Unexpected("a number");
  ++next_;
  return *number;
}

int LevelWords::Integer() {
  if (const std::optional<int> number = TakeInteger()) return *number;
  throw Unexpected("a whole number");
}

void LevelWords::Expect(std::string_view word) {
  if (!Take(word)) throw Unexpected(fmt::format("\"{}\"", word));
}

void LevelWords::ExpectEnd() const {
  if (!AtEnd()) throw Unexpected("the end of the line");
}

bool LevelWords::Take(std::string_view word) {
  if (Peek() != word) return false;
  ++next_;
  return true;
}

bool LevelWords::AtNumber() const { return ParseNumber<float>(Peek()).has_value(); }

// "2.5" is left in place and gives nothing, while 99999999999 throws, because it is a whole number
// that an int cannot hold.
std::optional<int> LevelWords::TakeInteger() {
  const std::optional<int> number = ParseNumber<int>(Peek());
  if (number) {
    ++next_;
  } else if (IsWholeNumber(Peek())) {
    // Read as anything else, it would be named as a stray word where a number was meant.
    const bool negative = Peek().front() == '-';
    throw LevelError("{} is too {}: the {} whole number is {}", Peek(), negative ? "small" : "large",
                     negative ? "smallest" : "largest",
                     negative ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max());
  }
  return number;
}

// The colour must come before the kind: "Blue Paint 3" is one node with 3 hit points, but in
// "Paint Blue" the word "Blue" is left over.
std::optional<MK_NodeInitProp> LevelWords::TakeNode() {
  const std::optional<NodeValue> colour = TakeName<NodeValue>();
  const std::optional<NodeType> type = TakeName<NodeType>();
  // Nothing has been taken at this point, so the caller can go on and try the same word as a
  // layer.
  if (!colour && !type) return std::nullopt;
  return MK_NodeInitProp(type.value_or(NodeType::Normal), colour.value_or(NodeValue::None),
                         TakeInteger().value_or(1));
}

std::optional<MK_PopableElementConfig> LevelWords::TakeLayer() {
  const std::optional<PopableElementType> type = TakeName<PopableElementType>();
  if (!type) return std::nullopt;
  return MK_PopableElementConfig{*type, TakeInteger().value_or(1)};
}

// The error is returned, not thrown, so that the `throw` stands at the caller.
LevelError LevelWords::Unexpected(std::string_view wanted) const {
  return AtEnd() ? LevelError("expected {}, but the line ends", wanted)
                 : LevelError("expected {}, but found \"{}\"", wanted, Peek());
}
