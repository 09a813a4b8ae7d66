#pragma once

#include <compare>
#include <string>
#include <string_view>

/// A version of the game's content, such as 1.2.3. It names a folder of patches.
struct GameVersion {
  /// The first three numbers in the text, or else the first two. Any one character separates them, even a
  /// digit. 0.0.0 when there are none, or when one is too large.
  static GameVersion Parse(std::string_view text);
  /// The version of this build.
  static GameVersion InitFromUserData();

  std::string ToString() const;
  /// In the player's data folder.
  std::string GetPatchFolder() const;
  int GetHashCode() const;
  /// The version comes with the build, so there is nothing to store.
  void Save() const {}

  auto operator<=>(const GameVersion&) const = default;

  int MainVersion = 0;
  int MinorVersion = 0;
  int UpdateVersion = 0;
};
