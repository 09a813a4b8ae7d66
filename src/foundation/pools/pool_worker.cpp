/*
 * Reuses scene objects by keeping, for each template name, one list of clones in use and one of
 * idle clones. InitConfig stores the settings, then InitOnAwake builds the items; before that,
 * Spawn by template and Despawn refuse to work. Spawn moves a clone from the idle list to the
 * spawned one, and Despawn moves it back or destroys it. Both broadcast to the clone's components,
 * which may call back into the worker, so the item is looked up afresh after each broadcast.
 */
#include "foundation/pools/pool_worker.h"

#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/scene/scene.h"

namespace {

/// More than a board has cells.
constexpr int kCatalogueLimit = 128;

using Clones = std::vector<Ref<SceneObject>>;

bool Holds(const Clones& clones, const SceneObject* clone) {
  return std::ranges::find(clones, clone, &Ref<SceneObject>::Get) != clones.end();
}

// Also sheds references to clones that no longer exist.
void Drop(Clones& clones, const SceneObject* clone) {
  std::erase_if(clones, [&](const Ref<SceneObject>& each) { return !each || each.Get() == clone; });
}

}  // namespace

// The catalogues' children are appended to the worker's own copy of the settings, so the caller's
// list stays as it was.
void ClonePoolWorker::InitConfig(SceneObject* owner, const ClonePoolSettings& settings, bool fallback) {
  Trans = owner;
  settings_ = settings;
  fallbackToSolfLimit = fallback;
  for (const SceneObject* catalogue : settings.catalogues) {
    if (!catalogue) continue;
    for (SceneObject* child : catalogue->Children()) {
      // As more may be instantiated, the limit does not stop Grow here. It matters only in
      // Despawn, when surplus clones are destroyed.
      settings_.poolItems.push_back({.prefab = child,
                                     .instancesToPreload = 0,
                                     .allowInstantiateMore = true,
                                     .itemHardLimit = kCatalogueLimit});
    }
  }
}

void ClonePoolWorker::InitOnAwake() {
  _isReady = false;
  PoolItemsByName.clear();
  for (int position = 1; const ClonePoolItem& config : settings_.poolItems) AddItem(config, position++);
  _isReady = true;
}

void ClonePoolWorker::AddItem(const ClonePoolItem& config, int position) {
  if (config.instancesToPreload < 0) return;
  if (!config.prefab) {
    return Log::Warning("You have an item in Clone Pool with no prefab assigned at position: {}", position);
  }
  const std::string name = GetPrefabName(config.prefab);
  // Names are compared without their " (" suffix, so "Gem" and "Gem (1)" count as the same item
  // and the first one wins.
  if (PrefabIsInPool(name)) {
    return Log::Warning(
        "You have more than one instance of '{}' in Clone Pool. Skipping the second instance.", name);
  }
  PoolItemInstanceList& item = PoolItemsByName[name] = {
      config.logMessages, config.allowInstantiateMore, config.itemHardLimit, config.prefab, {}, {}};
  for (int number = 1; number <= config.instancesToPreload; ++number) AddIdleClone(item, number);
}

// Despawn passes false for `withClone`, because the object being returned will itself become the
// item's idle clone. Null means the name is unknown and adding items automatically is switched
// off.
PoolItemInstanceList* ClonePoolWorker::FindOrAddMissing(SceneObject* object, bool withClone) {
  const std::string name = GetPrefabName(object);
  if (PrefabIsInPool(name) || !settings_.autoAddMissingPoolItems) return PoolItemInfoByName(name);
  PoolItemInstanceList& item = PoolItemsByName[name];
  item.SourceTrans = object;
  if (withClone) AddIdleClone(item, 1);
  settings_.poolItems.push_back({.prefab = object, .allowInstantiateMore = true});
  if (settings_.logMessages)
    Log::Warning("ClonePool created Pool Item for missing item '{}' at {}", name, Time::Now());
  return &item;
}

void ClonePoolWorker::AddIdleClone(PoolItemInstanceList& item, int number) {
  SceneObject* clone = Instantiate(&*item.SourceTrans, Trans);
  // The suffix must begin with " (", since GetPrefabName cuts there: "Gem (Clone 3)" leads back to
  // the item "Gem". The number itself is never read back.
  clone->SetName(fmt::format("{} (Clone {})", GetPrefabName(clone), number));
  clone->SetActive(false);
  item.DespawnedClones.emplace_back(clone);
}

bool ClonePoolWorker::CheckReady() const {
  if (!_isReady) Log::Warning("Clone Pool has not initialised yet.");
  return _isReady;
}

SceneObject* ClonePoolWorker::Spawn(SceneObject* what, Vec3 position, Vec3 rotation, SceneObject* parent) {
  if (!CheckReady()) return nullptr;
  if (what && FindOrAddMissing(what, true)) return Spawn(GetPrefabName(what), position, rotation, parent);
  Log::Warning("The template '{}' passed to Spawn is not configured in Clone Pool.", GetPrefabName(what));
  return nullptr;
}

bool ClonePoolWorker::Grow(PoolItemInstanceList& item, const std::string& name) {
  // Clones in use count too. With a limit of 10 and 10 clones out, an eleventh is made only if the
  // item allows more.
  const int count = NumberOfClones(item);
  if (item.ItemHardLimit && count >= *item.ItemHardLimit && !item.AllowInstantiateMore) {
    Log::Warning(
        "The Clone Pool item '{}' has reached its item limit. Raise its preload quantity or item limit.",
        name);
    return false;
  }
  AddIdleClone(item, count + 1);
  if (settings_.logMessages || item.LogMessages) {
    Log::Warning("Clone Pool Instantiated an extra '{}' at {} because there were none left in the Pool.",
                 name, Time::Now());
  }
  return true;
}

SceneObject* ClonePoolWorker::Spawn(const std::string& what, Vec3 position, Vec3 rotation,
                                    SceneObject* parent) {
  PoolItemInstanceList* item = PoolItemInfoByName(what);
  if (!item) {
    Log::Warning("[ {} ]Not Found !", what);
    return nullptr;
  }
  Clones& idle = item->DespawnedClones;
  // Dead references must go before the pick below, which would otherwise hand one out.
  if (std::erase_if(idle, [](const Ref<SceneObject>& clone) { return !clone || clone->IsDoomed(); })) {
    Log::Warning(
        "One or more of the prefab '{}' in Clone Pool has been destroyed. You should never destroy objects "
        "in the Pool. Despawn instead.",
        what);
  }
  if (idle.empty() && !Grow(*item, what)) return nullptr;

  const auto picked = idle.begin() + Random::Shared().Range(0, static_cast<int>(idle.size()));
  SceneObject* clone = *picked;
  clone->SetPosition(position);
  clone->SetRotation(rotation);
  clone->SetActive(true);
  if (settings_.logMessages || item->LogMessages)
    Log::Info("Clone Pool spawned '{}' at {}", clone->Name(), Time::Now());
  clone->SetParent(parent);
  clone->BroadcastSpawned();
  // The clone's components may have emptied the pool.
  item = PoolItemInfoByName(what);
  // If the item was emptied during the broadcast, the clone is in no idle list any more and is not
  // recorded as spawned.
  if (item && Holds(item->DespawnedClones, clone)) {
    Drop(item->DespawnedClones, clone);
    item->SpawnedClones.emplace_back(clone);
  }
  return clone;
}

void ClonePoolWorker::Despawn(SceneObject* clone) {
  if (!CheckReady()) return;
  PoolItemInstanceList* item = clone ? FindOrAddMissing(clone, false) : nullptr;
  if (!item)
    return Log::Warning("The object '{}' passed to Despawn is not in Clone Pool. Not despawning.",
                        GetPrefabName(clone));
  // A clone stays in `returning_` while its components hear of the return, so a Despawn they call
  // on it ends here instead of broadcasting again.
  if (clone->IsDoomed() || Holds(item->DespawnedClones, clone) || Holds(returning_, clone)) return;

  returning_.emplace_back(clone);
  clone->BroadcastDespawned();
  clone->SetParent(Trans, false);
  clone->SetActive(false);
  Drop(returning_, clone);

  // The clone's components may have emptied the pool.
  item = PoolItemInfoByName(GetPrefabName(clone));
  // Without an item there is no list to hold the clone, so it is destroyed rather than left
  // inactive under the pool.
  if (!item) return Scene::Destroy(clone);
  if (settings_.logMessages || item->LogMessages)
    Log::Info("ClonePool despawned '{}' at {}", clone->Name(), Time::Now());
  Drop(item->SpawnedClones, clone);
  // The clone has just left the spawned list, so only the others are counted. With a limit of 10,
  // it is kept if 9 others exist and destroyed if 10 do. An item without a limit counts as 0, so
  // with the fallback its returned clones are always destroyed.
  if (fallbackToSolfLimit && NumberOfClones(*item) >= item->ItemHardLimit.value_or(0))
    return Scene::Destroy(clone);
  item->DespawnedClones.emplace_back(clone);
}

void ClonePoolWorker::DespawnAllOf(const std::string& name) {
  const PoolItemInstanceList* item = PoolItemInfoByName(name);
  if (!item)
    return Log::Warning("The template '{}' passed to DespawnAllOfPrefab is not in Clone Pool.", name);
  // Walks a copy, because Despawn removes entries from the spawned list.
  for (const Ref<SceneObject>& clone : Clones(item->SpawnedClones)) {
    if (clone) Despawn(clone);
  }
}

void ClonePoolWorker::DespawnAllOfPrefab(SceneObject* prefab) { DespawnAllOf(GetPrefabName(prefab)); }

void ClonePoolWorker::DespawnAllPrefabs() {
  // The copy keeps the loop valid if a clone's components change the items; DespawnAllOf looks
  // each name up again.
  for (const auto& [name, item] : std::map(PoolItemsByName)) DespawnAllOf(name);
}

void ClonePoolWorker::UnloadAll() {
  // The map is emptied first, so the worker already knows no items while their clones are being
  // destroyed.
  for (const auto& [name, item] : std::exchange(PoolItemsByName, {})) {
    for (SceneObject* clone : item.SpawnedClones) Scene::Destroy(clone);
    for (SceneObject* clone : item.DespawnedClones) Scene::Destroy(clone);
  }
}

int ClonePoolWorker::PrepareWantedInstance(int index) {
  const ClonePoolItem& config = settings_.poolItems.at(index);
  PoolItemInstanceList* item = PoolItemInfoByName(GetPrefabName(config.prefab));
  // Clones in use count towards the wanted number: with 12 wanted and 5 existing, 7 are made and 7
  // is returned. An item that was skipped at setup gives 0.
  const int missing = item ? std::max(config.instancesWant - NumberOfClones(*item), 0) : 0;
  for (int number = 1; number <= missing; ++number) AddIdleClone(*item, number);
  return missing;
}

PoolItemInstanceList* ClonePoolWorker::PoolItemInfoByName(const std::string& name) {
  const auto found = PoolItemsByName.find(name);
  return found == PoolItemsByName.end() ? nullptr : &found->second;
}

int ClonePoolWorker::NumberOfClones(const PoolItemInstanceList& item) {
  return static_cast<int>(item.SpawnedClones.size() + item.DespawnedClones.size());
}

// "Gem (Clone 2)" gives "Gem". Without " (" the search yields npos, and substr then returns the
// whole name.
std::string ClonePoolWorker::GetPrefabName(const SceneObject* object) {
  return object ? object->Name().substr(0, object->Name().find(" (")) : std::string();
}
