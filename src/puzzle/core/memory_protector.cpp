/*
 * Hooks the log and raises a flag when an error line contains the allocator's overflow message.
 */
#include "puzzle/core/memory_protector.h"

void MK_PuzzleMemoryProtector::StartCheckLog() {
  if (!hook_) hook_ = Log::AddHook([this](LogLevel level, std::string_view line) { CheckLog(line, level); });
}

void MK_PuzzleMemoryProtector::StopCheckLog() {
  if (hook_) Log::RemoveHook(*hook_);
  hook_.reset();
}

void MK_PuzzleMemoryProtector::CheckLog(std::string_view logString, LogLevel type) {
  if (type != LogLevel::Error || logString.find(LOG) == std::string_view::npos) return;
  // This line lacks the LOG text, so hearing it again changes nothing.
  Log::Error("HookLog:memoryOverflow CompactParticleSystem will not Decompression");
  MemoryOverflow = true;
}
