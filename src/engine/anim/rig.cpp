/*
 * Builds a rig from JSON and answers lookups of clips, pictures and track values. Names become
 * indices while reading, so whatever a bone, slot or clip refers to must have been read before it.
 * Unknown fields and names throw a JsonError instead of being passed over. A clip ends up as
 * single-channel tracks plus swaps and events in order of time, the form in which playback walks
 * through them.
 */
#include "engine/anim/rig.h"

#include <algorithm>
#include <initializer_list>

#include "engine/assets/assets.h"
#include "engine/base/strings.h"

namespace engine {
namespace {

using Channel = Rig::Channel;

// Links a track's property to a run of channels, `last` included.
struct Property {
  std::string_view name;
  bool of_bone;
  Channel first;
  Channel last;
};

// "position" and "scale" span two channels, which must be neighbours in Rig::Channel.
constexpr Property kProperties[] = {
    {"x", true, Channel::X, Channel::X},
    {"y", true, Channel::Y, Channel::Y},
    {"position", true, Channel::X, Channel::Y},
    {"rotation", true, Channel::Rotation, Channel::Rotation},
    {"scale", true, Channel::ScaleX, Channel::ScaleY},
    {"alpha", false, Channel::Alpha, Channel::Alpha},
    {"shade", false, Channel::Shade, Channel::Shade},
};

// Gives the first match; `kind` serves only the error message.
template <class Named>
int IndexOf(const std::vector<Named>& list, std::string_view name, std::string_view kind) {
  const auto found = std::ranges::find(list, name, &Named::name);
  if (found == list.end()) throw JsonError(fmt::format("unknown {} \"{}\"", kind, name));
  return static_cast<int>(found - list.begin());
}

void AllowOnly(const Json& json, std::initializer_list<std::string_view> keys) {
  for (const auto& member : json.Members()) {
    if (std::ranges::find(keys, member.first) == keys.end()) {
      throw JsonError(fmt::format("unknown field \"{}\" in a rig", member.first));
    }
  }
}

// Leaves `value` alone when the key is absent, so callers set the default first.
template <class T>
void ReadIfGiven(const Json& json, std::string_view key, T& value) {
  if (const Json* member = json.Find(key)) Read(*member, value);
}

const Json::Object& MembersOf(const Json& json, std::string_view key) {
  // Static, because a reference to it is returned.
  static const Json::Object kEmpty;
  const Json* member = json.Find(key);
  return member ? member->Members() : kEmpty;
}

/// A track is a list of keys, or one value that holds throughout.
Json::Array KeysOf(const Json& track) {
  // The first item decides: `[3, 4]` is one value and becomes `[[0, [3, 4]]]`, while `[[0, 3], [1,
  // 4]]` is a list of keys. Either way the result has at least one key, on which ValueAt and
  // ReadClip rely.
  const bool keyed = track.IsArray() && !track.Items().empty() && track.Items()[0].IsArray();
  Json::Array keys = keyed ? track.Items() : Json::Array{Json(Json::Array{Json(0), track})};
  for (const Json& key : keys) {
    if (key.Items().size() < 2) throw JsonError("a key needs a time and a value: " + key.Dump());
  }
  return keys;
}

// `axis` picks the part of the value for one channel: 0 for the property's first, 1 for its
// second.
Rig::Key ReadKey(const Json::Array& key, int axis) {
  Vec2 value;
  Read(key[1], value);
  Rig::Key read{key[0].AsFloat(), value[axis]};
  if (key.size() > 2) Read(key[2], read.ease);
  return read;
}

}  // namespace

// Needs at least one key, and keys in rising time. Before the first key and after the last, the
// nearest value holds.
float Rig::Track::ValueAt(float time) const {
  const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
  if (next == keys.begin()) return next->value;
  const Key& last = *std::prev(next);
  if (next == keys.end()) return last.value;
  // The ease belongs to the key being approached. Unclamped, since eases such as OutBack pass
  // beyond 1. With linear keys of 0 at time 0 and 10 at time 2, time 0.5 gives 2.5.
  return LerpUnclamped(last.value, next->value, Eased(next->ease, InverseLerp(last.time, next->time, time)));
}

Rig::Rig(const Json& json) : bones{Bone{"root", kNone, {}}} {
  AllowOnly(json, {"sprites", "mix", "bones", "slots", "skins", "clips"});
  ReadIfGiven(json, "sprites", folder_);
  ReadIfGiven(json, "mix", mix);
  ReadIfGiven(json, "skins", skins_);
  // Slots look up bones, and clips look up both, so this order matters.
  for (const auto& [name, bone] : MembersOf(json, "bones")) ReadBone(name, bone);
  for (const auto& [name, slot] : MembersOf(json, "slots")) ReadSlot(name, slot);
  for (const auto& [name, clip] : MembersOf(json, "clips")) ReadClip(name, clip);
}

// The pointer leads into `clips_`, which no longer grows once the rig is built.
const Rig::Clip* Rig::FindClip(std::string_view name) const {
  const auto found = std::ranges::find(clips_, name, &Clip::name);
  return found == clips_.end() ? nullptr : &*found;
}

const Sprite* Rig::FindAttachment(const std::string& skin, const std::string& name) const {
  if (name.empty()) return nullptr;
  const auto sprite = [&](const std::string& named) {
    // A name with a slash counts as a full path; others lie in the rig's folder.
    const bool whole_path = folder_.empty() || named.find('/') != std::string::npos;
    return Assets::FindSprite(whole_path ? named : folder_ + "/" + named);
  };
  // Tries the skin, then "default", then the name itself as a sprite. In folder "hero", a skin
  // that maps "arm" to "arm_red" gives "hero/arm_red".
  for (const std::string& tried : {skin, std::string("default")}) {
    const auto table = skins_.find(tried);
    if (table != skins_.end() && table->second.contains(name)) return sprite(table->second.at(name));
  }
  return sprite(name);
}

void Rig::ReadBone(const std::string& name, const Json& json) {
  AllowOnly(json, {"parent", "at"});
  std::string parent = "root";
  ReadIfGiven(json, "parent", parent);
  // The parent must already be in the list, so its index is below that of the new bone.
  Bone bone{name, IndexOf(bones, parent, "bone"), {}};
  // Places are in the rig's space, not relative to the parent; without "at" the bone sits on its
  // parent's joint.
  bone.at = bones[bone.parent].at;
  ReadIfGiven(json, "at", bone.at);
  bones.push_back(bone);
}

void Rig::ReadSlot(const std::string& name, const Json& json) {
  AllowOnly(json, {"bone", "at", "scale", "rotation", "alpha", "additive", "show"});
  // A slot hangs on the bone of the same name unless told otherwise, and on the root if there is
  // none.
  const bool has_namesake = std::ranges::find(bones, name, &Bone::name) != bones.end();
  std::string bone = has_namesake ? name : "root";
  ReadIfGiven(json, "bone", bone);

  Slot slot;
  slot.name = name;
  slot.bone = IndexOf(bones, bone, "bone");
  slot.at = bones[slot.bone].at;
  ReadIfGiven(json, "at", slot.at);
  ReadIfGiven(json, "scale", slot.scale);
  ReadIfGiven(json, "rotation", slot.rotation);
  ReadIfGiven(json, "alpha", slot.alpha);
  ReadIfGiven(json, "additive", slot.additive);
  ReadIfGiven(json, "show", slot.show);
  slots.push_back(slot);
}

void Rig::ReadClip(const std::string& name, const Json& json) {
  AllowOnly(json, {"like", "length", "tracks", "events"});
  Clip clip;
  // Copies an earlier clip whole, with its tracks, swaps, events and length. The name is set
  // afterwards, as the copy brings its own.
  if (const Json* like = json.Find("like")) clip = clips_[IndexOf(clips_, like->AsString(), "clip")];
  clip.name = name;
  for (const auto& [path, track] : MembersOf(json, "tracks")) ReadTrack(path, track, clip);
  if (const Json* events = json.Find("events")) {
    for (const Json& key : KeysOf(*events)) {
      clip.events.push_back({key.Items()[0].AsFloat(), key.Items()[1].AsString()});
    }
  }
  for (std::vector<Cue>* cues : {&clip.swaps, &clip.events}) {
    // Playback steps through events in order and lets the last due swap win. A stable sort keeps a
    // clip's own swaps after copied ones of the same time, so its own win.
    std::ranges::stable_sort(*cues, {}, &Cue::time);
    if (!cues->empty()) clip.length = std::max(clip.length, cues->back().time);
  }
  for (const Track& track : clip.tracks) clip.length = std::max(clip.length, track.keys.back().time);
  // A given length replaces the computed one, even if shorter. Without it, keys up to 1.2 and an
  // event at 1.5 make 1.5, and a copied length is the least it can be.
  ReadIfGiven(json, "length", clip.length);
  clips_.push_back(std::move(clip));
}

// A path such as "arm,leg:rotation" gives each named target its own copy of the keys.
void Rig::ReadTrack(std::string_view path, const Json& json, Clip& clip) const {
  const std::vector<std::string_view> halves = Split(path, ':');
  const std::string_view property_name = halves.back();
  const auto property = std::ranges::find(kProperties, property_name, &Property::name);
  const bool is_swap = property_name == "show";
  if (halves.size() != 2 || (!is_swap && property == std::end(kProperties))) {
    throw JsonError(fmt::format("unknown track \"{}\"", path));
  }

  const Json::Array keys = KeysOf(json);
  for (const std::string_view name : Split(halves[0], ',')) {
    if (is_swap) {
      // A swap to an empty name hides the slot, as FindAttachment then returns null.
      const int slot = IndexOf(slots, name, "slot");
      for (const Json& key : keys)
        clip.swaps.push_back({key.Items()[0].AsFloat(), key.Items()[1].AsString(), slot});
      continue;
    }
    const int target = property->of_bone ? IndexOf(bones, name, "bone") : IndexOf(slots, name, "slot");
    const int first = static_cast<int>(property->first);
    // "position" makes two tracks here, one from each axis of the same keys.
    for (int channel = first; channel <= static_cast<int>(property->last); ++channel) {
      Track track{target, static_cast<Channel>(channel), {}};
      for (const Json& key : keys) track.keys.push_back(ReadKey(key.Items(), channel - first));
      clip.tracks.push_back(std::move(track));
    }
  }
}

}  // namespace engine
