#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/curve.h"
#include "engine/base/math.h"

namespace engine {

struct Sprite;

/// The bones, slots, skins and clips of a cut-out puppet, shared by all who use it. See docs/puppets.md.
class Rig {
 public:
  static constexpr int kNone = -1;

  struct Bone {
    std::string name;
    /// Always an earlier bone.
    int parent = kNone;
    /// The joint, in the rig's space at rest.
    Vec2 at;
  };

  struct Slot {
    std::string name;
    int bone = 0;
    /// Where the picture's pivot lies, in the rig's space at rest.
    Vec2 at;
    Vec2 scale{1};
    float rotation = 0;
    float alpha = 1;
    bool additive = false;
    /// The attachment at rest; empty for none.
    std::string show;
  };

  /// Bones have the first five, slots the others.
  enum class Channel { X, Y, Rotation, ScaleX, ScaleY, Alpha, Shade };

  struct Key {
    float time = 0;
    float value = 0;
    Ease ease = Ease::InOutSine;
  };

  struct Track {
    float ValueAt(float time) const;

    int target = 0;
    Channel channel = Channel::X;
    std::vector<Key> keys;
  };

  /// A name at a time: an event, or the attachment that a slot changes to.
  struct Cue {
    float time = 0;
    std::string name;
    int slot = kNone;
  };

  struct Clip {
    std::string name;
    float length = 0;
    std::vector<Track> tracks;
    std::vector<Cue> swaps;
    std::vector<Cue> events;
  };

  /// Throws `JsonError`.
  explicit Rig(const Json& json);

  const Clip* FindClip(std::string_view name) const;
  bool HasSkin(const std::string& skin) const { return skin == "default" || skins_.contains(skin); }
  /// The picture that the skin gives that name, else the sprite of that name. Null when there is neither.
  const Sprite* FindAttachment(const std::string& skin, const std::string& name) const;

  std::vector<Bone> bones;
  /// Back to front.
  std::vector<Slot> slots;
  /// Seconds over which one clip blends into the next.
  float mix = 0;

 private:
  void ReadBone(const std::string& name, const Json& json);
  void ReadSlot(const std::string& name, const Json& json);
  void ReadClip(const std::string& name, const Json& json);
  void ReadTrack(std::string_view path, const Json& json, Clip& clip) const;

  std::string folder_;
  std::map<std::string, std::map<std::string, std::string>> skins_;
  std::vector<Clip> clips_;
};

}  // namespace engine
