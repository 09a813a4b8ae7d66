#pragma once

#include <array>
#include <functional>
#include <span>
#include <vector>

#include "engine/anim/tween.h"
#include "foundation/prelude.h"

/// Tags the sequences that animate a node view by kind, so that some kinds can be stopped and others run on.
class MK_GameNodeAniSeqManager {
 public:
  enum class SeqAniType { Dither, Blast, Hint, Wind, Count };

  static constexpr std::array KillInSwitch{SeqAniType::Dither, SeqAniType::Hint};
  static constexpr std::array KillInDrop{SeqAniType::Dither, SeqAniType::Hint, SeqAniType::Blast,
                                         SeqAniType::Wind};

  /// A new, empty sequence. `obj` is the node view's object.
  Tween GetAnimationSequence(SceneObject* obj, SeqAniType type);
  bool IsPlayingTween(const SceneObject* obj, SeqAniType type) const;

  // Each gives how many sequences it stopped.
  int KillSeq(const SceneObject* obj, SeqAniType type, bool complete);
  int KillSeqArray(const SceneObject* obj, std::span<const SeqAniType> types);
  int KillSeqInSwitch(const SceneObject* obj) { return KillSeqArray(obj, KillInSwitch); }
  int KillSeqInDrop(const SceneObject* obj) { return KillSeqArray(obj, KillInDrop); }
  int KillAllSeqControled(const SceneObject* obj) { return KillSeqArray(obj, KillInDrop); }

 private:
  struct Entry {
    const SceneObject* object;
    SeqAniType type;
    Tween sequence;

    bool Is(const SceneObject* obj, SeqAniType kind) const {
      return object == obj && type == kind && sequence.IsActive();
    }
  };

  std::vector<Entry> entries_;
};

/// Joins animations: calls back when the last has ended. It must outlive them.
class MK_AnimList {
 public:
  /// The action must report its end later, not from within this call.
  void StartAction(const std::function<void()>& action);
  void AppendTween(Tween tween);
  void FinishOneAction();
  /// Adds to those already set.
  void SetAllFinishCallBack(std::function<void()> callback);

 private:
  int _runningActionCount = 0;
  std::vector<std::function<void()>> _allFinishCB;
};
