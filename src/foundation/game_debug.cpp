/*
 * Reports conditions that are false to the log and returns to the caller, adding the stack for
 * assertions.
 */
#include "foundation/game_debug.h"

#include "engine/base/strings.h"

void GameDebug::Warning(bool cond, std::string_view log) {
  if (!cond) engine::Log::Write(LogLevel::Warning, log);
}

void GameDebug::Assert(bool cond) {
  if (!cond) LogError(StackTrace());
}

void GameDebug::Assert(bool cond, std::string_view log) {
  if (!cond) LogError(log);
  Assert(cond);
}
