#include "foundation/game_debug.h"

#include <boost/stacktrace.hpp>

void GameDebug::Warning(bool cond, std::string_view log) {
  if (!cond) engine::Log::Write(LogLevel::Warning, log);
}

void GameDebug::Assert(bool cond) {
  constexpr size_t kDepth = 12;
  if (!cond) LogError(to_string(boost::stacktrace::stacktrace(0, kDepth)));
}

void GameDebug::Assert(bool cond, std::string_view log) {
  if (!cond) LogError(log);
  Assert(cond);
}
