/*
 * Prints log lines to standard error and hands them to hooks. One shared state holds the print
 * level, the hooks and their next id; a write takes a snapshot of the hooks under the mutex and
 * calls them after releasing it.
 */
#include "engine/base/log.h"

#include <cstdio>
#include <map>
#include <mutex>

#include "engine/base/lifetime.h"

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::map<int, Log::Hook> hooks;
  int next_id = 1;
  LogLevel print_level = LogLevel::Warning;
};

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
  constexpr const char* kLabels[] = {"info", "warning", "error", "exception"};
  LogState& state = Immortal<LogState>();
  std::unique_lock lock(state.mutex);
  if (level >= state.print_level) {
    std::fputs(fmt::format("{}: {}\n", kLabels[static_cast<int>(level)], line).c_str(), stderr);
  }
  // Calling hooks from a copy, unlocked, lets a hook log or add and remove hooks without deadlock.
  // One removed meanwhile may still get this line.
  const auto hooks = state.hooks;
  lock.unlock();
  for (const auto& [id, hook] : hooks) hook(level, line);
}

void Log::SetPrintLevel(LogLevel level) { Immortal<LogState>().print_level = level; }

int Log::AddHook(Hook hook) {
  LogState& state = Immortal<LogState>();
  const std::scoped_lock lock(state.mutex);
  state.hooks.emplace(state.next_id, std::move(hook));
  return state.next_id++;
}

void Log::RemoveHook(int id) {
  LogState& state = Immortal<LogState>();
  const std::scoped_lock lock(state.mutex);
  state.hooks.erase(id);
}

}  // namespace engine
