#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "foundation/singleton.h"

namespace Config {
struct KeyListValueSheet;
struct KeyValueInfoSheet;
}  // namespace Config

namespace Torvik::Construct {

/// The game's tuning values, by key.
class KeyValueManager : public SimpleSingleton<KeyValueManager> {
 public:
  void Init() override;

  /// A key that is missing or holds no integer is an error in the log, naming the sheet and the key, and 0.
  int GetInt(std::string_view key) const { return FindInt(key).value_or(0); }
  /// The same, but nothing in place of 0, and nothing also for a value that its sheet could not read (as a
  /// price below 0, which the sheet reads as 0).
  std::optional<int> FindInt(std::string_view key) const;
  /// A missing key is an error in the log, and an empty list.
  std::vector<int> GetIntList(std::string_view key) const;

  const Config::KeyValueInfoSheet* KeyValueInfoSheet = nullptr;
  const Config::KeyListValueSheet* KeyListValueSheet = nullptr;
};

}  // namespace Torvik::Construct
