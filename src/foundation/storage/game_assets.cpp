/*
 * Resolves asset paths to cached objects, patch bytes or shipped assets. Registered patches are
 * looked up by lower-case path, their bundles are opened on first use, and the bytes found are
 * either returned directly or mounted under a path from which LoadAsset then loads. Patches must
 * be registered before an asset is first loaded, since a cached asset is returned without looking
 * for one.
 */
#include "foundation/storage/game_assets.h"

#include "engine/scene/registry.h"
#include "foundation/storage/file_utility.h"

REGISTER_COMPONENT(GameAssetManager);

void HotUpdatePatchData::ParseData(int64_t /*index*/, int /*fieldCount*/, Cells headers, Cells values) {
  ResourcePath = ReadString("Res", headers, values);
  AssetBundleName = ReadString("AB", headers, values);
  DependendABName = StringConverter::StringToStringArray(ReadString("Dep", headers, values), '|');
}

// Lower case and forward slashes come first because the root is searched for in that form:
// "Assets\Resources\UI\Icon.png" becomes "ui/icon". Each replace handler then receives the result
// of the one before it, in order of registration.
std::string GameAssetManager::TrimPathString(const std::string& path) const {
  constexpr std::string_view kRoot = "resources/";
  std::string trimmed = ToLower(path);
  std::ranges::replace(trimmed, '\\', '/');
  if (const size_t root = trimmed.find(kRoot); root != trimmed.npos) trimmed.erase(0, root + kRoot.size());
  trimmed = trimmed.substr(0, trimmed.rfind('.'));
  for (IAssetReplaceHandler* handler : _replaceList) trimmed = handler->GetAssetPath(trimmed);
  return trimmed;
}

void GameAssetManager::AddReplaceHandler(IAssetReplaceHandler* handler) {
  // A handler added twice would be applied twice to each path. The pointer is not owned, so the
  // handler must outlive its use here.
  if (std::ranges::count(_replaceList, handler) == 0) _replaceList.push_back(handler);
}

SceneObject* GameAssetManager::LoadPrefab(const std::string& path) {
  return Instance()->LoadAsset<SceneObject>(path.ends_with(".prefab") ? path : path + ".prefab");
}

const Sprite* GameAssetManager::LoadAltasSprite(const std::string& atlasPath, const std::string& spriteName) {
  GameAssetManager& self = *Instance();
  const std::string base = self.TrimPathString(atlasPath);
  const std::string key = base + "_" + spriteName;
  if (const Sprite* cached = self.GetCache<Sprite>(key)) return cached;
  // One miss caches the whole atlas, so its other sprites are then found without loading it again.
  for (const Sprite* sprite : MK_ResourceAssets::LoadAll<Sprite>(base))
    self.AddCache(base + "_" + sprite->name, sprite);
  return self.GetCache<Sprite>(key);
}

std::optional<std::string> GameAssetManager::LoadFromStreaminAsset(const std::string& path) {
  if (const std::string* patched = FindPatch(TrimPathString(path))) return *patched;
  return FileHelper::ReadFromStreamingAsset(path);
}

void GameAssetManager::SetHotUpdateInfo(const std::vector<HotUpdatePatchData>& patches) {
  for (const HotUpdatePatchData& patch : patches) {
    // The first registration of a path wins, and the rows after a repeated one are not registered.
    if (!_patchData.try_emplace(ToLower(patch.ResourcePath), patch).second) return;
  }
}

const GameAssetManager::AssetBundle* GameAssetManager::LoadPatchAssetBundle(const HotUpdatePatchData& patch) {
  // Dependencies are opened first, but only the patch's own bundle decides the result.
  for (const std::string& name : patch.DependendABName) LoadAssetBundleSingle(name);
  return LoadAssetBundleSingle(patch.AssetBundleName);
}

const GameAssetManager::AssetBundle* GameAssetManager::LoadAssetBundleSingle(const std::string& name) {
  // The empty entry is stored before opening, so a failure is remembered as null. Entries are not
  // erased, and map nodes stay in place, so the returned pointers remain valid.
  const auto [entry, is_new] = _loadedAB.try_emplace(name);
  // The name comes from a downloaded manifest.
  if (is_new && OpenBundle && FileHelper::StaysInFolder(name)) entry->second = OpenBundle(name);
  return entry->second ? &*entry->second : nullptr;
}

const std::string* GameAssetManager::FindPatch(const std::string& key) {
  const auto patch = _patchData.find(key);
  if (patch == _patchData.end()) return nullptr;
  // "ui/icon.png" is looked up as "icon.png". Without a slash, npos + 1 wraps to 0 and the whole
  // key is used.
  const std::string name = key.substr(key.rfind('/') + 1);
  const AssetBundle* bundle = LoadPatchAssetBundle(patch->second);
  if (bundle && bundle->contains(name)) return &bundle->at(name);
  Log::Error("Cannot read {} from the patch {}; using the built-in asset", key,
             patch->second.AssetBundleName);
  return nullptr;
}

std::optional<std::string> GameAssetManager::MountPatch(const std::string& key) {
  const std::string* bytes = FindPatch(key);
  if (!bytes) return std::nullopt;
  const std::string path = "patch/" + key.substr(0, key.rfind('.'));
  // Mounted afresh: a later patch, or one of a later run, may bring other bytes under the same name.
  engine::Assets::MountText(path, *bytes);
  return path;
}

std::string Quillo::Assets::ShortTypeName(const std::type_info& type) {
  std::string name = TypeName(type);
  // The search starts at the first '<', so a "::" inside template arguments is not taken for the
  // class's own.
  const size_t last = name.rfind("::", name.find('<'));
  return last == name.npos ? name : name.substr(last + 2);
}
