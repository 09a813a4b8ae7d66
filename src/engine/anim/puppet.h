#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/rig.h"
#include "engine/render/drawable.h"
#include "engine/scene/signal.h"

namespace engine {

/// A rig as a template names it: the path of a JSON asset, or the rig itself.
struct RigSource {
  void ReadJson(const Json& json, ReadContext& context);

  std::shared_ptr<const Rig> rig;
};

/// A cut-out figure in the world: pictures in ordered slots on bones, moved by one clip at a time.
/// Its colour is its `Tint`. See docs/puppets.md.
class Puppet : public Drawable {
 public:
  /// Starts a clip from its beginning and forgets the queue. An unknown clip is an error in the log.
  void SetAnimation(std::string_view clip, bool loop);
  /// Queues a clip for when the present one, or its present lap, ends.
  void AddAnimation(std::string_view clip, bool loop);
  /// Starts a clip, looping as `Loop` says, unless it is the present one. An empty name clears the track.
  void Play(const std::string& clip);
  /// Plays a clip once, then goes back to looping `StartingAnimation`.
  void Perform(const std::string& clip);
  /// Stops, and returns to the pose at rest.
  void ClearTrack();
  /// Empty when the track is clear.
  std::string_view AnimationName() const {
    return clip_ ? std::string_view(clip_->name) : std::string_view();
  }
  bool HasAnimation(std::string_view clip) const;
  /// In seconds; 0 for an unknown clip.
  float LengthOf(std::string_view clip) const;
  /// Moves the clip on, with its events. It happens by itself once a frame; the pose is always up to date.
  void Advance(float seconds);

  /// Also puts every slot back to its attachment at rest. An unknown skin is an error in the log.
  void SetSkin(const std::string& skin);
  int SlotCount() const { return static_cast<int>(attachments_.size()); }
  const std::string& SlotName(int slot) const { return Skeleton.rig->slots.at(slot).name; }
  /// Null when the skin has none of that name.
  const Sprite* FindAttachment(const std::string& name) const;
  const Sprite* Attachment(int slot) const { return attachments_.at(slot); }
  void SetAttachment(int slot, const Sprite* picture) { attachments_.at(slot) = picture; }
  /// Where a joint is now, in the object's space.
  Vec2 BonePosition(std::string_view bone) const;

  void OnCreate() override;
  void OnUpdate() override;
  void Draw(Painter& painter) override;

  RigSource Skeleton;
  /// Empty until one is set, which shows as "default" does.
  std::string Skin;
  std::string StartingAnimation;
  /// Whether the present clip repeats.
  bool Loop = true;
  /// Starts at a random point of `StartingAnimation`, so that a crowd does not move as one.
  bool RandomStart = false;
  bool Freeze = false;
  float TimeScale = 1;
  float PixelsPerUnit = 100;
  /// With the clip's name, at its end and at the end of each lap.
  Signal<std::string> OnComplete;
  /// With the name of an event of the clip.
  Signal<std::string> OnEvent;

  REFLECT(Puppet, (Drawable), Skeleton, Skin, StartingAnimation, Loop, RandomStart, Freeze, TimeScale,
          PixelsPerUnit, OnComplete, OnEvent, Play, Perform, SetSkin, ClearTrack)

 private:
  struct Pose;
  struct Queued {
    const Rig::Clip* clip;
    bool loop;
  };

  const Rig::Clip* Require(std::string_view clip) const;
  void Begin(const Rig::Clip* clip, bool loop);
  void RestAttachments();
  void FinishLap();
  Pose PoseOf(const Rig::Clip* clip, float time) const;
  Pose CurrentPose() const;

  std::vector<const Sprite*> attachments_;
  std::deque<Queued> queue_;
  const Rig::Clip* clip_ = nullptr;
  float time_ = 0;
  size_t next_event_ = 0;
  bool ended_ = false;
  /// Counts clip changes, so that a handler which changes the clip ends the old one's update.
  int changes_ = 0;
  const Rig::Clip* mixed_from_ = nullptr;
  float mixed_from_time_ = 0;
  float mix_left_ = 0;
};

/// The same under a canvas, where a unit of the rig is a canvas unit.
class CanvasPuppet : public Puppet {
 public:
  CanvasPuppet() { PixelsPerUnit = 1; }
};

}  // namespace engine
