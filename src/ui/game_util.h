#pragma once

#include <string>
#include <string_view>

struct GameUtil {
  /// Opens a mail to support, with the version and the device filled in. Nothing without an address.
  static void ContactEmail();
  /// Whether this edition has a support address.
  static bool CanContact();
  /// In the system's browser. Nothing for an empty link.
  static void OpenLink(std::string_view link);
  /// Percent-encodes; a space becomes "%20".
  static std::string EscapeURL(std::string_view text);
};
