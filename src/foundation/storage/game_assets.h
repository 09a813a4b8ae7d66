#pragma once

#include <any>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/base/strings.h"
#include "foundation/singleton.h"
#include "foundation/storage/csv_reader.h"

/// The assets that ship with the game. `T` is `SceneObject` (a template), `Sprite`, `Json` or `std::string`.
class MK_ResourceAssets {
 public:
  /// Null, or no text, when there is none.
  template <class T>
  static auto Load(const std::string& path) {
    if constexpr (std::same_as<T, SceneObject>) {
      return Assets::LoadTemplate(path);
    } else if constexpr (std::same_as<T, Sprite>) {
      return Assets::FindSprite(path);
    } else if constexpr (std::same_as<T, Json>) {
      return Assets::LoadJson(path);
    } else {
      static_assert(std::same_as<T, std::string>);
      return Assets::LoadText(path);
    }
  }
  template <class T>
  using Loaded = decltype(Load<T>(""));

  template <class T>
  static std::vector<Loaded<T>> LoadAll(const std::string& folder) {
    if constexpr (std::same_as<T, Sprite>) return Assets::LoadAtlas(folder);
    std::vector<Loaded<T>> all;
    for (const std::string& path : Assets::List(folder)) all.push_back(Load<T>(path));
    return all;
  }

  /// Loads when its asset is asked for.
  template <class T>
  struct ResourceRequest {
    Loaded<T> asset() const { return Load<T>(m_Path); }

    std::string m_Path;
  };
  template <class T>
  static ResourceRequest<T> LoadAsync(std::string path) {
    return {std::move(path)};
  }
};

/// Maps a trimmed path to the one to load instead.
class IAssetReplaceHandler {
 public:
  virtual ~IAssetReplaceHandler() = default;
  virtual std::string GetAssetPath(const std::string& path) = 0;
};

/// A row of the content update's manifest: which downloaded bundle replaces an asset.
struct HotUpdatePatchData final : DravoUtils::CSVData {
  HotUpdatePatchData() = default;
  HotUpdatePatchData(std::string resource, std::string bundle, std::vector<std::string> dependencies)
      : ResourcePath(std::move(resource)),
        AssetBundleName(std::move(bundle)),
        DependendABName(std::move(dependencies)) {}

  void ParseData(int64_t index, int fieldCount, Cells headers, Cells values) override;
  std::optional<std::string> GetPrimaryKeyValue() const override { return ResourcePath; }

  std::string ResourcePath;
  std::string AssetBundleName;
  std::vector<std::string> DependendABName;
};

/// Loads assets by path: from its cache, from a downloaded patch, or from those that ship with the game.
/// A missing asset is a silent null. A patch that cannot be read gives way to the shipped asset.
class GameAssetManager : public OrvaneFramework::Singleton<GameAssetManager> {
 public:
  /// The files of a patch, by their names in lower case.
  using AssetBundle = std::map<std::string, std::string>;
  template <class T>
  using Loaded = MK_ResourceAssets::Loaded<T>;

  template <class T>
  Loaded<T> LoadAsset(const std::string& path) {
    std::string key = ToLower(path);
    if (auto cached = GetCache<T>(key)) return cached;
    const std::optional<std::string> patch = IsUsingAssetBundle ? MountPatch(key) : std::nullopt;
    Loaded<T> asset = patch ? MK_ResourceAssets::Load<T>(*patch) : Loaded<T>();
    if (!asset) {
      key = TrimPathString(key);
      asset = MK_ResourceAssets::Load<T>(key);
    }
    if (asset) AddCache(key, asset);
    return asset;
  }

  static SceneObject* LoadPrefab(const std::string& path);
  static const Json* LoadArrangeData() {
    return Instance()->LoadAsset<Json>("Puzzle/Config/LevelArrangeData");
  }
  static const Sprite* LoadSprite(const std::string& path) { return Instance()->LoadAsset<Sprite>(path); }
  /// The bytes of a clip.
  static std::optional<std::string> LoadAudio(const std::string& path) {
    return Instance()->LoadAsset<std::string>(path);
  }
  static const Sprite* LoadAltasSprite(const std::string& atlasPath, const std::string& spriteName);
  /// The bytes of a file on the disk, or of its patch.
  std::optional<std::string> LoadFromStreaminAsset(const std::string& path);

  /// A path that is registered already ends the registration.
  void SetHotUpdateInfo(const std::vector<HotUpdatePatchData>& patches);
  /// Null when it cannot be opened, which is not tried again.
  const AssetBundle* LoadPatchAssetBundle(const HotUpdatePatchData& patch);
  const AssetBundle* LoadAssetBundleSingle(const std::string& name);

  void AddReplaceHandler(IAssetReplaceHandler* handler);
  /// In lower case, from after "resources/", without the extension, and through the replace handlers.
  std::string TrimPathString(const std::string& path) const;

  template <class T>
  Loaded<T> GetCache(const std::string& key) const {
    const auto entry = _objCache.find(key);
    const auto* asset = entry == _objCache.end() ? nullptr : std::any_cast<Loaded<T>>(&entry->second);
    return asset ? *asset : Loaded<T>();
  }
  void AddCache(const std::string& key, std::any asset) { _objCache[key] = std::move(asset); }
  void Unload() { _objCache.clear(); }
  /// The engine keeps what it has loaded, so there is nothing to release.
  static void UnloadAsset() {}

  static inline ThisRun<bool> IsUsingAssetBundle{false};
  /// Opens a downloaded bundle by its name. The content update sets it.
  static inline std::function<std::optional<AssetBundle>(const std::string&)> OpenBundle;

 private:
  const std::string* FindPatch(const std::string& key);
  /// The path under which the engine now finds the patched asset.
  std::optional<std::string> MountPatch(const std::string& key);

  std::map<std::string, HotUpdatePatchData> _patchData;
  std::map<std::string, std::optional<AssetBundle>> _loadedAB;
  std::map<std::string, std::any> _objCache;
  std::vector<IAssetReplaceHandler*> _replaceList;
};

namespace Quillo::Assets {

/// The class's name without its namespaces: "Sprite" for `engine::Sprite`.
std::string ShortTypeName(const std::type_info& type);

/// Says where a pack of assets lies.
class IAssetLoader {
 public:
  virtual ~IAssetLoader() = default;
  virtual std::string GetAssetPath(const std::string& relativePath) const = 0;

  template <class T>
  auto Load(const std::string& path) const {
    return GameAssetManager::Instance()->LoadAsset<T>(GetAssetPath(path));
  }
};

class DeviceAssetLoader : public IAssetLoader {
 public:
  static constexpr const char* ROOT_PATH = "ResourcePack";

  std::string GetAssetPath(const std::string& relativePath) const override {
    return ROOT_PATH + ("/" + relativePath);
  }
};

/// The assets of the resource pack. A missing one asked for by its type is an error in the log.
class ResourcesAsset {
 public:
  template <class T>
  static auto Load(const std::string& path) {
    auto asset = loader->Load<T>(path);
    if (!asset) Log::Error("[ResourcesAsset] Load<{}> is null : {}", ShortTypeName(typeid(T)), path);
    return asset;
  }
  /// A template; a missing one is null, and says nothing.
  static auto Load(const std::string& path) { return loader->Load<SceneObject>(path); }

  static inline const IAssetLoader* loader = &Immortal<DeviceAssetLoader>();
};

}  // namespace Quillo::Assets
