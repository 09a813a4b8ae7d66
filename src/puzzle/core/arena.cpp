/*
 * Keeps one current level arena for the run, made on demand, and hands a retired one to a routine
 * that frees it a frame later.
 */
#include "puzzle/core/arena.h"

#include "engine/scene/routine.h"

namespace {

std::unique_ptr<LevelArena>& CurrentArena() { return OfThisRun<std::unique_ptr<LevelArena>>(); }

Routine FreeNextFrame(std::unique_ptr<LevelArena> arena) {
  co_await NextFrame();
  arena.reset();
}

}  // namespace

LevelArena& LevelArena::Current() {
  auto& arena = CurrentArena();
  if (!arena) arena = std::make_unique<LevelArena>();
  return *arena;
}

void LevelArena::Retire() {
  // Moving it out leaves null, so the next Current() builds a fresh arena.
  std::unique_ptr<LevelArena> old = std::move(CurrentArena());
  if (!old) return;
  old->DisownCallbacks();
  RoutineRunner::Instance().Start(Owner::Application(), FreeNextFrame(std::move(old)));
}

// Objects are released newest first.
LevelArena::~LevelArena() {
  while (!objects_.empty()) objects_.pop_back();
}
