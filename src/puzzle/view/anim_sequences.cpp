/*
 * Keeps account of running animations in two independent ways. The manager records each sequence
 * by object and kind so that it can be found and stopped; the list only counts what is still
 * running and calls back when the count falls to zero.
 */
#include "puzzle/view/anim_sequences.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "puzzle/core/arena.h"

Tween MK_GameNodeAniSeqManager::GetAnimationSequence(SceneObject* obj, SeqAniType type) {
  // Ended entries are dropped only here, so the other methods must test whether an entry is still
  // active.
  std::erase_if(entries_, [](const Entry& entry) { return !entry.sequence.IsActive(); });
  entries_.push_back({obj, type, Tweens::Sequence(obj)});
  return entries_.back().sequence;
}

bool MK_GameNodeAniSeqManager::IsPlayingTween(const SceneObject* obj, SeqAniType type) const {
  return std::ranges::any_of(entries_, [&](const Entry& entry) { return entry.Is(obj, type); });
}

int MK_GameNodeAniSeqManager::KillSeq(const SceneObject* obj, SeqAniType type, bool complete) {
  // A completion may start new sequences, so gather first.
  std::vector<Tween> doomed;
  for (const Entry& entry : entries_) {
    if (entry.Is(obj, type)) doomed.push_back(entry.sequence);
  }
  for (const Tween& sequence : doomed) complete ? sequence.Complete() : sequence.Kill();
  return static_cast<int>(doomed.size());
}

int MK_GameNodeAniSeqManager::KillSeqArray(const SceneObject* obj, std::span<const SeqAniType> types) {
  int killed = 0;
  for (const SeqAniType type : types) killed += KillSeq(obj, type, false);
  return killed;
}

void MK_AnimList::StartAction(const std::function<void()>& action) {
  action();
  // The count rises after the action returns. An end reported from inside would take it from 0 to
  // -1, run the callbacks at once and then leave it at 1.
  ++_runningActionCount;
}

void MK_AnimList::AppendTween(Tween tween) {
  ++_runningActionCount;
  Tweens::Sequence(LevelOwner()).Append(tween).AppendCallback([this] { FinishOneAction(); });
}

void MK_AnimList::FinishOneAction() {
  if (--_runningActionCount > 0) return;
  _runningActionCount = 0;
  // Iterates over a copy, because a callback may add another and so reallocate the vector. The
  // callbacks stay set and run again whenever a later batch ends.
  const auto callbacks = _allFinishCB;
  for (const auto& callback : callbacks) callback();
}

void MK_AnimList::SetAllFinishCallBack(std::function<void()> callback) {
  // An empty function is ignored, as calling it later would throw.
  if (callback) _allFinishCB.push_back(std::move(callback));
}
