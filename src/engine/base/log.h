#pragma once

#include <fmt/core.h>

#include <exception>
#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

/// The log: lines on standard error, and a hook for whoever wants to hear them.
class Log {
 public:
  using Hook = std::function<void(LogLevel, std::string_view)>;

  static void Write(LogLevel level, std::string_view line);

  template <class... Args>
  static void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
  }

  /// Lines below this level reach the hooks but are not printed. The default is `Warning`.
  static void SetPrintLevel(LogLevel level);
  /// Returns an id for `RemoveHook`. A hook runs on the thread that logs.
  static int AddHook(Hook hook);
  static void RemoveHook(int id);
};

/// Runs `work`, and logs what it throws: one faulty callback must not end the frame.
template <class Work>
void Guarded(Work&& work) {
  try {
    work();
  } catch (const std::exception& error) {
    Log::Write(LogLevel::Exception, error.what());
  }
}

}  // namespace engine
