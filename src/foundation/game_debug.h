#pragma once

#include <string_view>

#include "foundation/prelude.h"

/// The game's log. Only errors, failed assertions and conditional warnings are written; nothing stops the
/// game.
class GameDebug {
 public:
  static void Log(std::string_view /*text*/) {}
  static void Log(std::string_view /*title*/, std::string_view /*category*/, std::string_view /*value*/) {}
  static void LogWarning(std::string_view /*text*/) {}
  static void Warning(std::string_view /*text*/) {}
  static void Warning(bool cond, std::string_view log);

  static void LogError(std::string_view text) { engine::Log::Write(LogLevel::Error, text); }
  static void Error(std::string_view text) { LogError(text); }

  /// A failure writes the text, then the stack.
  static void Assert(bool cond);
  static void Assert(bool cond, std::string_view log);
  template <class First, class... Args>
  static void Assert(bool cond, fmt::format_string<First, Args...> format, First&& first, Args&&... args) {
    if (!cond) Assert(false, fmt::format(format, std::forward<First>(first), std::forward<Args>(args)...));
  }
};
