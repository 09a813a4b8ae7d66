#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "puzzle/core/level/level_file.h"

/// The words of one line of a level file, taken from the front. Whatever is not as asked for is a
/// `LevelError`.
class LevelWords {
 public:
  explicit LevelWords(std::string_view line);

  bool AtEnd() const { return next_ == words_.size(); }
  std::string_view Peek() const { return AtEnd() ? "" : words_[next_]; }
  std::string_view Word();
  float Number();
  /// Whether the next word is a number, whole or not.
  bool AtNumber() const;
  int Integer();
  void Expect(std::string_view word);
  void ExpectEnd() const;

  // These take the next word only if it fits. A whole number too large for an int is refused.
  bool Take(std::string_view word);
  std::optional<int> TakeInteger();
  template <class E>
  std::optional<E> TakeName() {
    const std::optional<E> value = EnumFromName<E>(Peek());
    if (value) ++next_;
    return value;
  }

  template <class E>
  E Name(std::string_view what) {
    if (const std::optional<E> value = TakeName<E>()) return *value;
    throw Unexpected(what);
  }

  /// Reads items that commas separate.
  template <class ReadItem>
  void List(ReadItem read_item) {
    do {
      read_item();
    } while (Take(","));
  }

  /// A colour, a kind or both, and then perhaps hit points: "Red", "Nut 2", "Blue Paint 3".
  std::optional<MK_NodeInitProp> TakeNode();
  /// A layer, and then perhaps its parameter: "Ice 2".
  std::optional<MK_PopableElementConfig> TakeLayer();

  LevelError Unexpected(std::string_view wanted) const;

 private:
  std::vector<std::string_view> words_;
  size_t next_ = 0;
};
