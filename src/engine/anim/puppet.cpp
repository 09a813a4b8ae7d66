/*
 * Plays the clips of a rig and draws its pictures where the bones carry them. Advance moves the
 * time, emits events and lets FinishLap loop, end or take up the next queued clip, which goes
 * through Begin like each change of clip. No pose is stored: drawing and bone queries work it out
 * from the clip, the time and what is left of the mix. Clip pointers lead into the rig, so they
 * hold only as long as that rig lives.
 */
#include "engine/anim/puppet.h"

#include <algorithm>
#include <array>
#include <map>

#include "engine/assets/assets.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/render/painter.h"
#include "engine/scene/registry.h"

namespace engine {
namespace {

using Channel = Rig::Channel;
using RigCache = std::map<std::string, std::shared_ptr<const Rig>>;

/// A value for each channel, of a bone or of a slot.
struct Channels {
  float& operator[](Channel channel) { return values[static_cast<int>(channel)]; }
  float operator[](Channel channel) const { return values[static_cast<int>(channel)]; }

  // Indexed by Rig::Channel, so the order must match: offsets and rotation rest at 0, scales,
  // alpha and shade at 1.
  std::array<float, 7> values{0, 0, 0, 1, 1, 1, 1};
};

/// Takes points from the rig at rest to where a bone has carried them.
struct Carrier {
  // For directions: turns and scales, but does not move.
  Vec2 Turn(Vec2 v) const { return x_axis * v.x + y_axis * v.y; }
  Vec2 Carry(Vec2 rest) const { return joint + Turn(rest - rest_joint); }

  Vec2 rest_joint, joint;
  Vec2 x_axis{1, 0}, y_axis{0, 1};
};

// A share of 0 keeps `into`, and 1 gives `other`. Both must come from the same rig, as they are
// matched by index.
void Blend(std::vector<Channels>& into, const std::vector<Channels>& other, float share) {
  for (size_t i = 0; i < into.size(); ++i) {
    std::ranges::transform(into[i].values, other[i].values, into[i].values.begin(),
                           [share](float own, float others) { return Lerp(own, others, share); });
  }
}

// Needs each parent to stand before its children, which Rig::ReadBone ensures. A bone's offset is
// added before its parent carries it, so it follows the parent's axes: with the parent moved from
// (0, 0) to (5, 0), a child at (10, 0) lands on (15, 0).
std::vector<Carrier> Carriers(const Rig& rig, const std::vector<Channels>& bones) {
  std::vector<Carrier> carriers;
  carriers.reserve(bones.size());
  for (size_t i = 0; i < bones.size(); ++i) {
    const Rig::Bone& bone = rig.bones[i];
    const Channels& pose = bones[i];
    const Carrier parent = bone.parent == Rig::kNone ? Carrier() : carriers[bone.parent];
    carriers.push_back({bone.at, parent.Carry(bone.at + Vec2(pose[Channel::X], pose[Channel::Y])),
                        parent.Turn(Rotated({pose[Channel::ScaleX], 0}, pose[Channel::Rotation])),
                        parent.Turn(Rotated({0, pose[Channel::ScaleY]}, pose[Channel::Rotation]))});
  }
  return carriers;
}

}  // namespace

REGISTER_COMPONENT(Puppet);
REGISTER_COMPONENT(CanvasPuppet);

struct Puppet::Pose {
  std::vector<Channels> bones;
  std::vector<Channels> slots;
};

void RigSource::ReadJson(const Json& json, ReadContext&) {
  if (!json.IsString()) {
    rig = std::make_shared<const Rig>(json);
    return;
  }
  // If loading throws, the entry stays null and the next read tries again.
  std::shared_ptr<const Rig>& cached = Immortal<RigCache>()[Assets::Normalize(json.AsString())];
  if (!cached) {
    const Json* file = Assets::LoadJson(json.AsString());
    if (!file) throw JsonError("no rig \"" + json.AsString() + "\"");
    cached = std::make_shared<const Rig>(*file);
  }
  rig = cached;
}

void Puppet::OnCreate() {
  RestAttachments();
  if (StartingAnimation.empty()) return;
  SetAnimation(StartingAnimation, Loop);
  // Comes after SetAnimation, which sets the time to 0. An unknown clip can leave `clip_` null.
  if (RandomStart && clip_) time_ = Random::Shared().Range(0.f, clip_->length);
}

void Puppet::OnUpdate() {
  if (!Freeze) Advance(Time::Delta() * TimeScale);
}

// An unknown clip leaves the present one and the queue as they were.
void Puppet::SetAnimation(std::string_view clip, bool loop) {
  const Rig::Clip* found = Require(clip);
  if (!found) return;
  queue_.clear();
  Begin(found, loop);
}

void Puppet::AddAnimation(std::string_view clip, bool loop) {
  // Without a running clip no lap would end to take up the queue, so the clip starts now.
  if (!clip_ || ended_) return SetAnimation(clip, loop);
  if (const Rig::Clip* found = Require(clip)) queue_.push_back({found, loop});
}

void Puppet::Play(const std::string& clip) {
  if (clip.empty()) return ClearTrack();
  // A present clip that has already ended is not restarted either.
  if (clip != AnimationName()) SetAnimation(clip, Loop);
}

void Puppet::Perform(const std::string& clip) {
  SetAnimation(clip, false);
  if (!StartingAnimation.empty()) AddAnimation(StartingAnimation, true);
}

// Begin does not mix towards an empty track, so the rest pose shows at once.
void Puppet::ClearTrack() {
  queue_.clear();
  Begin(nullptr, Loop);
}

bool Puppet::HasAnimation(std::string_view clip) const {
  return Skeleton.rig && Skeleton.rig->FindClip(clip);
}

float Puppet::LengthOf(std::string_view clip) const {
  return HasAnimation(clip) ? Skeleton.rig->FindClip(clip)->length : 0;
}

void Puppet::Advance(float seconds) {
  // Runs down even when the clip has ended, so that a mix into a short clip still finishes.
  mix_left_ = std::max(0.f, mix_left_ - seconds);
  if (!clip_ || ended_) return;
  time_ += seconds;
  const int changes = changes_;
  // One long step can cover several laps: at length 1, going from 0.9 to 2.2 ends two laps and
  // leaves 0.2. A change of clip ends the loop, and the new clip stays at its beginning.
  while (changes == changes_ && !ended_) {
    // Events go before the end of the lap, so one placed exactly at the length still fires. The
    // index moves on before the signal, so a handler that calls Advance does not get the same
    // event again.
    if (next_event_ < clip_->events.size() && clip_->events[next_event_].time <= time_) {
      OnEvent.Emit(clip_->events[next_event_++].name);
    } else if (time_ >= clip_->length) {
      FinishLap();
    } else {
      return;
    }
  }
}

void Puppet::SetSkin(const std::string& skin) {
  if (!Skeleton.rig || !Skeleton.rig->HasSkin(skin)) {
    return Log::Error("[Puppet] {} has no skin \"{}\"", Object()->Path(), skin);
  }
  Skin = skin;
  RestAttachments();
}

const Sprite* Puppet::FindAttachment(const std::string& name) const {
  return Skeleton.rig ? Skeleton.rig->FindAttachment(Skin, name) : nullptr;
}

Vec2 Puppet::BonePosition(std::string_view bone) const {
  if (!Skeleton.rig) return {};
  const auto& bones = Skeleton.rig->bones;
  const auto found = std::ranges::find(bones, bone, &Rig::Bone::name);
  if (found == bones.end()) return {};
  // Poses all the bones anew on each call.
  return Carriers(*Skeleton.rig, CurrentPose().bones)[found - bones.begin()].joint / PixelsPerUnit;
}

void Puppet::Draw(Painter& painter) {
  // Also covers a missing rig, for which RestAttachments leaves the list empty.
  if (attachments_.empty()) return;
  const Pose pose = CurrentPose();
  const std::vector<Carrier> carriers = Carriers(*Skeleton.rig, pose.bones);
  // A copy, so that the clip's swaps last only while it plays and `attachments_` stays as set.
  std::vector<const Sprite*> pictures = attachments_;
  if (clip_) {
    for (const Rig::Cue& swap : clip_->swaps) {
      // Swaps are sorted by time, so the latest one due wins.
      if (swap.time <= time_) pictures[swap.slot] = FindAttachment(swap.name);
    }
  }

  for (size_t i = 0; i < pictures.size(); ++i) {
    const Sprite* picture = pictures[i];
    const Rig::Slot& slot = Skeleton.rig->slots[i];
    const float shade = pose.slots[i][Channel::Shade];
    const Color color{shade, shade, shade, Clamp01(pose.slots[i][Channel::Alpha])};
    if (!picture || color.a == 0) continue;
    const auto corner = [&](Vec2 uv) {
      // The pivot lands on the slot's place. With a pivot of (0.5, 0.5), a size of (100, 40), a
      // scale of 1 and no rotation, the corner at uv (0, 0) rests 50 and 20 units below that
      // place's x and y.
      const Vec2 rest = slot.at + Rotated((uv - picture->pivot) * picture->size * slot.scale, slot.rotation);
      return MeshVertex{carriers[slot.bone].Carry(rest) / PixelsPerUnit, uv, color};
    };
    const MeshVertex corners[4] = {corner({0, 0}), corner({1, 0}), corner({1, 1}), corner({0, 1})};
    painter.SetAdditive(Additive || slot.additive);
    painter.Quad(picture, corners);
  }
}

const Rig::Clip* Puppet::Require(std::string_view clip) const {
  if (HasAnimation(clip)) return Skeleton.rig->FindClip(clip);
  Log::Error("[Puppet] {} has no clip \"{}\"", Object()->Path(), clip);
  return nullptr;
}

// The old clip and time must be saved before they are overwritten. The old clip stays frozen at
// that time during the mix. If a mix was still running, the new one starts from the old clip's own
// pose, not from the blend.
void Puppet::Begin(const Rig::Clip* clip, bool loop) {
  mixed_from_ = clip_;
  mixed_from_time_ = time_;
  mix_left_ = clip_ && clip ? Skeleton.rig->mix : 0;
  clip_ = clip;
  Loop = loop;
  time_ = 0;
  next_event_ = 0;
  ended_ = false;
  ++changes_;
}

// Keeps one entry per slot, null where nothing shows, because Draw uses the same index for both
// lists.
void Puppet::RestAttachments() {
  attachments_.clear();
  if (!Skeleton.rig) return;
  for (const Rig::Slot& slot : Skeleton.rig->slots) attachments_.push_back(FindAttachment(slot.show));
}

void Puppet::FinishLap() {
  // Taken before Begin replaces `clip_`, since the signal below names the finished clip.
  const Rig::Clip& finished = *clip_;
  if (!queue_.empty()) {
    const Queued next = queue_.front();
    queue_.pop_front();
    Begin(next.clip, next.loop);
  } else if (Loop && finished.length > 0) {
    // Keeps the time beyond the end, so loops do not drift. A clip of length 0 never gets here, as
    // it would loop in Advance for ever.
    time_ -= finished.length;
    next_event_ = 0;
  } else {
    time_ = finished.length;
    ended_ = true;
  }
  // Emitted last, so that a clip started by a handler is not overwritten here.
  OnComplete.Emit(finished.name);
}

Puppet::Pose Puppet::PoseOf(const Rig::Clip* clip, float time) const {
  const Rig& rig = *Skeleton.rig;
  Pose pose{std::vector<Channels>(rig.bones.size()), std::vector<Channels>(rig.slots.size())};
  for (size_t i = 0; i < rig.slots.size(); ++i) pose.slots[i][Channel::Alpha] = rig.slots[i].alpha;
  if (!clip) return pose;
  for (const Rig::Track& track : clip->tracks) {
    std::vector<Channels>& targets = track.channel < Channel::Alpha ? pose.bones : pose.slots;
    // A later track for the same target and channel wins, which lets a clip override those it took
    // over through "like".
    targets[track.target][track.channel] = track.ValueAt(time);
  }
  return pose;
}

Puppet::Pose Puppet::CurrentPose() const {
  Pose pose = PoseOf(clip_, time_);
  if (mix_left_ <= 0) return pose;
  const Pose before = PoseOf(mixed_from_, mixed_from_time_);
  // Falls from 1 to 0: with a mix of 0.2 and 0.05 left, a quarter of the old pose remains. A
  // positive `mix_left_` implies a positive mix, so the division holds.
  const float share = mix_left_ / Skeleton.rig->mix;
  Blend(pose.bones, before.bones, share);
  Blend(pose.slots, before.slots, share);
  return pose;
}

}  // namespace engine
