#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "foundation/prelude.h"

/// Maps an animated path, segment by segment, onto key positions that are only known at run time.
/// The animator keeps the rhythm.
class MK_AnimationPositionLerp : public Component {
 public:
  static constexpr float FrameOneSec = 60;

  /// Counted: the animator steps itself again once every request to stop that has been taken back.
  static void DisableAnimator(Animator* animator);
  static void EnableAnimator(Animator* animator);

  /// An index without a key is an error in the log.
  void SetRealPosition(int index, Vec3 worldPos);
  /// Takes over the animator, if it is in the mapped state.
  void OnAnimatorPlay(bool isDebug);
  void PlayAnimator();
  /// Plays the state as it was authored.
  void PlayAnimatorTest();
  void StopAnimator() { _isPlaying = false; }
  void DoPositionLerp();

  void OnStart() override;
  void OnUpdate() override;

  /// None means the one on the same object.
  Ref<Animator> LerpAnimator;
  std::string AnimationName;
  /// The frame of each key, rising. The last is the clip's length.
  std::vector<int> RecordNormalFrame = {0, 60};
  /// The local position at each key: as animated, and as wanted.
  std::vector<Vec3> RecordPosition;
  std::vector<Vec3> RealPosition;

  REFLECT(MK_AnimationPositionLerp, (), LerpAnimator, AnimationName, RecordNormalFrame, RecordPosition,
          RealPosition, OnAnimatorPlay, PlayAnimator, StopAnimator)

 private:
  Animator* FindAnimator();
  std::optional<size_t> SegmentAt(float progress) const;

  bool _isPlaying = false;
  /// Where it last put the object. An ended animator leaves it there, and it must not be mapped twice.
  std::optional<Vec3> mapped_;
};
