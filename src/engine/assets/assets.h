#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/base/serialize.h"

namespace engine {

class SceneObject;

/// Everything that ships with the game, by path. Paths have no extension, are case-blind and tolerate "//".
/// A missing asset is a silent null unless said otherwise; a broken one is logged with its file and place.
class Assets {
 public:
  /// Adds a folder's files, over those with the same path.
  static void Mount(const std::string& folder);
  /// Adds one asset from memory, over any with the same path.
  static void MountText(std::string_view path, std::string text);
  /// Forgets every asset that `MountText` added. The engine does so as it goes, and mounts its folders again
  /// as it starts, so that a run sees none of the texts that the run before it mounted.
  static void ForgetTexts();

  static std::string Normalize(std::string_view path);
  static bool Exists(std::string_view path);
  /// Where it lies on the disk; empty when it does not.
  static std::string FileOf(std::string_view path);
  /// The paths of all assets in a folder and below it, sorted, spelt as on the disk.
  static std::vector<std::string> List(std::string_view folder);

  static std::optional<std::string> LoadText(std::string_view path);
  /// Cached.
  static const Json* LoadJson(std::string_view path);
  /// Reads a JSON asset over the record's defaults. False when it is missing or broken.
  template <class T>
  static bool LoadRecord(std::string_view path, T& record) {
    return ReadWith(path, [&](const Json& json) { Read(json, record); });
  }

  /// A dormant tree to `Instantiate`, named as its file. Cached.
  static SceneObject* LoadTemplate(std::string_view path);

  /// By atlas folder and name: "ui/panel".
  static const Sprite* FindSprite(std::string_view path);
  /// The same, but a missing sprite is an error in the log.
  static const Sprite* LoadSprite(std::string_view path);
  /// The sprites of one atlas folder, by name.
  static std::vector<const Sprite*> LoadAtlas(std::string_view folder);
  /// Lets the renderer read the textures of an atlas folder's sprites ahead of their first draw. Gives them.
  static std::vector<std::shared_ptr<const Texture>> PreparePictures(std::string_view folder);

 private:
  static bool ReadWith(std::string_view path, const std::function<void(const Json&)>& read);
};

}  // namespace engine
