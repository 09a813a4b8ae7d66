/*
 * Finds assets by path and keeps what has been loaded from them in one global library. `Mount` and
 * `MountText` fill it with entries under normalized paths, so they must run before the lookups.
 * Parsed JSON and built templates are cached in their entry at first use, while text is read anew
 * each time. Sprites are kept apart: the first request under a top-level folder reads that
 * folder's atlas index and adds all its sprites.
 */
#include "engine/assets/assets.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/assets/templates.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/ports/ports.h"
#include "engine/ports/renderer.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kAtlasFolder = "atlas/";

// Comes from a file or from `text`. Mounting the same path again replaces the whole entry, with
// its cached JSON and template.
struct Entry {
  /// As spelt on the disk.
  std::string path;
  std::string file;
  std::optional<std::string> text;
  std::optional<Json> json;
  // Set before the template's content is built.
  Ref<SceneObject> built;
  bool sprites_read = false;
};

// A map does not move its elements when others are added, so pointers to entries and sprites
// outlive later insertions.
struct Library {
  std::map<std::string, Entry> entries;
  std::map<std::string, Sprite> sprites;
};

struct AtlasIndex {
  struct Page {
    std::string file;
    int width = 0, height = 0;
    REFLECT(Page, (), file, width, height)
  };
  // `page` is an index into `pages`; `rect` is left, top, width and height in the page's pixels.
  struct Region {
    size_t page = 0;
    Vec4 rect, border;
    Vec2 size, pivot{0.5f};
    bool opaque = false;
    std::optional<Vec4> opaque_inset;
    REFLECT(Region, (), page, rect, border, size, pivot, opaque, opaque_inset)
  };
  std::vector<Page> pages;
  std::map<std::string, Region> sprites;
  REFLECT(AtlasIndex, (), pages, sprites)
};

Entry* FindEntry(std::string_view path) {
  auto& entries = Immortal<Library>().entries;
  const auto found = entries.find(Assets::Normalize(path));
  return found == entries.end() ? nullptr : &found->second;
}

// Without a slash, `rfind` gives `npos`, and adding 1 wraps to 0, which keeps the whole path.
std::string LastPiece(std::string_view path) { return std::string(path.substr(path.rfind('/') + 1)); }

/// Reads the index of the top-level folder that a sprite path lies in, once.
void ReadAtlasOf(std::string_view path) {
  // For "ui/icons/coin" this is the entry "atlas/ui".
  Entry* entry = FindEntry(fmt::format("{}{}", kAtlasFolder, path.substr(0, path.find('/'))));
  AtlasIndex index;
  // Marked as read before loading, so an index that fails is not tried again at each lookup.
  if (!entry || std::exchange(entry->sprites_read, true) || !Assets::LoadRecord(entry->path, index)) return;
  // The sprites now hold what is needed of it.
  entry->json.reset();
  std::vector<std::shared_ptr<Texture>> pages;
  for (const AtlasIndex::Page& page : index.pages) {
    Texture& texture = *pages.emplace_back(std::make_shared<Texture>());
    texture.width = page.width;
    texture.height = page.height;
    // Mounted files are listed without their extension.
    texture.file = Assets::FileOf(fs::path(page.file).replace_extension().string());
  }
  for (const auto& [name, region] : index.sprites) {
    const auto& page = pages.at(region.page);
    const Vec2 pixels(page->width, page->height);
    const Vec4& rect = region.rect;
    // The first corner is bottom left, the second top right, with v growing downwards. On a page
    // of 100 by 100, the rect 10, 20, 30, 40 gives (0.1, 0.6) and (0.4, 0.2).
    const Rect uv{Vec2(rect.x, rect.y + rect.w) / pixels, Vec2(rect.x + rect.z, rect.y) / pixels};
    Immortal<Library>().sprites[Assets::Normalize(name)] = {
        LastPiece(name),    page, uv, region.size, region.pivot, region.border, region.opaque,
        region.opaque_inset};
  }
}

}  // namespace

// Needs a texture. The size is taken first because the pointer is then moved away; the corners are
// ordered as for atlas sprites.
Sprite Sprite::Of(std::shared_ptr<const Texture> texture) {
  const Vec2 size(texture->width, texture->height);
  return {.texture = std::move(texture), .uv = {{0, 1}, {1, 0}}, .size = size};
}

// Keys drop the folder and the extension: "UI/Coin.png" inside it becomes "ui/coin". Files that
// differ only in extension or case share one key, and the last one listed wins.
void Assets::Mount(const std::string& folder) {
  std::error_code error;
  for (const auto& file : fs::recursive_directory_iterator(folder, error)) {
    if (!file.is_regular_file()) continue;
    const std::string path = file.path().lexically_relative(folder).replace_extension().string();
    Immortal<Library>().entries[Normalize(path)] = {.path = path, .file = file.path()};
  }
  if (error) Log::Error("Cannot read the assets in {}: {}", folder, error.message());
}

// Hides a file mounted under the same path. The extension, if given, stays part of the key.
void Assets::MountText(std::string_view path, std::string text) {
  Immortal<Library>().entries[Normalize(path)] = {.path = std::string(path), .text = std::move(text)};
}

// Drops the entries whole, so pointers from `LoadJson` to their JSON end here.
void Assets::ForgetTexts() {
  std::erase_if(Immortal<Library>().entries, [](const auto& entry) { return entry.second.text.has_value(); });
}

// Makes "/UI//Coin/" into "ui/coin". A path already normalized comes out unchanged, so callers may
// pass either form.
std::string Assets::Normalize(std::string_view path) {
  std::string plain;
  for (const std::string_view piece : Split(path, '/')) {
    if (!piece.empty()) plain.append(plain.empty() ? "" : "/").append(piece);
  }
  return ToLower(plain);
}

bool Assets::Exists(std::string_view path) { return FindEntry(path) != nullptr; }

// Also empty for a mounted text, which has no file.
std::string Assets::FileOf(std::string_view path) {
  const Entry* entry = FindEntry(path);
  return entry ? entry->file : "";
}

std::vector<std::string> Assets::List(std::string_view folder) {
  // The slash at the end keeps "ui" from matching "uikit/coin". Subfolders are included.
  const std::string prefix = folder.empty() ? "" : Normalize(folder) + "/";
  std::vector<std::string> paths;
  for (const auto& [key, entry] : Immortal<Library>().entries) {
    if (key.starts_with(prefix)) paths.push_back(entry.path);
  }
  return paths;
}

std::optional<std::string> Assets::LoadText(std::string_view path) {
  const Entry* entry = FindEntry(path);
  if (!entry) return std::nullopt;
  if (entry->text) return entry->text;
  std::ifstream file(entry->file, std::ios::binary);
  if (!file) {
    Log::Error("Cannot read {}", entry->file);
    return std::nullopt;
  }
  return (std::ostringstream() << file.rdbuf()).str();
}

// The pointer leads into the entry's cache. A failed parse stores nothing, so the next call tries
// again and logs again.
const Json* Assets::LoadJson(std::string_view path) {
  Entry* entry = FindEntry(path);
  if (!entry) return nullptr;
  try {
    if (!entry->json) entry->json = Json::Parse(LoadText(path).value_or(""));
    return &*entry->json;
  } catch (const JsonError& error) {
    Log::Error("{}: {}", entry->path, error.what());
    return nullptr;
  }
}

// Errors thrown by `read` are caught here too; by then it may have taken over part of the data.
bool Assets::ReadWith(std::string_view path, const std::function<void(const Json&)>& read) {
  const Json* json = LoadJson(path);
  try {
    if (json) read(*json);
    return json != nullptr;
  } catch (const JsonError& error) {
    Log::Error("{}: {}", path, error.what());
    return false;
  }
}

// If expanding fails, the result is null and the next call tries again. If building fails, the
// object made so far is kept and returned from then on.
SceneObject* Assets::LoadTemplate(std::string_view path) {
  Entry* entry = FindEntry(path);
  if (!entry) return nullptr;
  if (entry->built) return entry->built;
  try {
    const Json expanded = ExpandTemplate(entry->path);
    // Listed before it is built, so that templates can refer to each other.
    entry->built = Scene::CreateDormant(LastPiece(entry->path));
    BuildTemplate(expanded, entry->built, entry->path);
  } catch (const JsonError& error) {
    Log::Error("{}", error.what());
  }
  return entry->built;
}

// Silent when nothing is found, for callers that have a fallback; `LoadSprite` logs it.
const Sprite* Assets::FindSprite(std::string_view path) {
  const std::string key = Normalize(path);
  ReadAtlasOf(key);
  const auto& sprites = Immortal<Library>().sprites;
  const auto found = sprites.find(key);
  return found == sprites.end() ? nullptr : &found->second;
}

const Sprite* Assets::LoadSprite(std::string_view path) {
  const Sprite* sprite = FindSprite(path);
  if (!sprite) Log::Error("There is no sprite \"{}\"", path);
  return sprite;
}

std::vector<const Sprite*> Assets::LoadAtlas(std::string_view folder) {
  const std::string prefix = Normalize(folder) + "/";
  ReadAtlasOf(prefix);
  std::vector<const Sprite*> found;
  for (const auto& [key, sprite] : Immortal<Library>().sprites) {
    // Direct children only: for "ui", "ui/coin" counts and "ui/icons/coin" does not.
    if (key.starts_with(prefix) && key.find('/', prefix.size()) == key.npos) found.push_back(&sprite);
  }
  return found;
}

std::vector<std::shared_ptr<const Texture>> Assets::PreparePictures(std::string_view folder) {
  std::vector<std::shared_ptr<const Texture>> asked;
  if (!Ports::renderer) return asked;
  for (const Sprite* sprite : LoadAtlas(folder)) {
    // Many sprites share a page, and each page is prepared once.
    if (std::ranges::count(asked, sprite->texture)) continue;
    asked.push_back(sprite->texture);
    Ports::renderer->Prepare(*sprite->texture);
  }
  return asked;
}

}  // namespace engine
