/*
 * Connects pool workers to the scene and finds the right one for an object name. ClonePool is a
 * singleton around one worker, and Pool is a thin front to it. PoolManager keeps many ClonePoolEx
 * by tag, plus a map from object name to tag that each pool fills as it initialises. Further pools
 * wait in a queue that a routine loads bit by bit, while a lookup of an unknown name loads from
 * the same queue immediately.
 */
#include "foundation/pools/pools.h"

#include "engine/scene/registry.h"
#include "foundation/storage/game_assets.h"

REGISTER_COMPONENT(ClonePool);
REGISTER_COMPONENT(ClonePoolEx);

void ClonePool::OnCreate() {
  Singleton::OnCreate();
  if (!IsDuplicate) InitOnAwake();
}

void ClonePool::InitOnAwake() {
  _worker.InitConfig(Object(), *this, false);
  _worker.InitOnAwake();
}

// With no ClonePool in place, a shared worker that starts out not ready stands in, so there is
// always one to refer to.
ClonePoolWorker& ClonePool::Worker() {
  ClonePool* pool = Instance();
  return pool ? pool->_worker : Immortal<ClonePoolWorker>();
}

void ClonePoolEx::InitOnAwake() {
  InitConfig(Object(), *this, true);
  ClonePoolWorker::InitOnAwake();
  // Must follow the worker's own InitOnAwake, which creates the items listed here.
  for (const auto& [name, item] : GetPrefabsInPool()) PoolManager::Instance()->SetObjectBelonging(name, tag);
}

void ClonePoolEx::PrepareWantedInstanceOneStep() {
  if (!NeedPrepareCount || prepareCountOneStep < 1) return;
  for (int budget = prepareCountOneStep; _prepareingCountItemIndex < ConfiguredCount();
       ++_prepareingCountItemIndex) {
    // An item is completed in one go, so the budget can be overshot: with 5 per step and items
    // lacking 3 and 4, both are made. The index then stays on the second item, and the next call
    // checks it again before moving on.
    budget -= PrepareWantedInstance(_prepareingCountItemIndex);
    if (budget < 1) return;
  }
}

void PoolManager::Init(const ClonePoolEx* pool) {
  if (!pool) return Log::Warning("Init Clone Pool Error !");
  if (HaveClonePoolWithTag(pool->tag)) return;
  ClonePoolEx* copy = Instantiate(pool);
  dictionaryOfPool[copy->tag] = copy;
  copy->InitOnAwake();
}

void PoolManager::LoadFirstPending() {
  const std::string name = pendingUmimportantPools.front().poolName;
  // Removed before loading, so a pool that fails to load cannot block the queue or keep
  // GetObjectBelonging looping.
  pendingUmimportantPools.pop_front();
  const auto cached = _persistantPool.find(name);
  SceneObject* const prefab =
      cached != _persistantPool.end() ? cached->second.Get() : GameAssetManager::LoadPrefab("Pool/" + name);
  // One that is missing is not kept, so that it never passes for loaded.
  if (!prefab) return Log::Error("There is no pool {}", name);
  _persistantPool.try_emplace(name, prefab);
  Init(prefab->GetComponent<ClonePoolEx>());
}

Routine PoolManager::LoadUnImportantPoolInternal(std::vector<PoolConfig> configs, float startCD) {
  // Queued before the first wait, so a spawn can already load these pools during the delay.
  pendingUmimportantPools.insert(pendingUmimportantPools.end(), configs.begin(), configs.end());
  co_await Seconds(startCD);
  while (!pendingUmimportantPools.empty()) {
    // A copy, since the queue may change during the waits below.
    const PoolConfig next = pendingUmimportantPools.front();
    if (_persistantPool.contains(next.poolName)) {
      LoadFirstPending();
      co_await Seconds(next.delay);
      continue;
    }
    // A template not seen before is read in the next frame. A spawn may need it, or one after it, before
    // then, and load it and those before it on the spot.
    co_await NextFrame();
    if (pendingUmimportantPools.empty() || pendingUmimportantPools.front().poolName != next.poolName ||
        _persistantPool.contains(next.poolName))
      continue;
    LoadFirstPending();
  }
}

void PoolManager::PrepareWantedInstanceOneStep() {
  for (const auto& [tag, pool] : dictionaryOfPool) {
    if (pool) pool->PrepareWantedInstanceOneStep();
  }
}

void PoolManager::RemovePool(const ClonePoolEx* pool) {
  // Names that another pool claimed first carry that pool's tag and stay.
  std::erase_if(dictionaryOfObjectBelonging, [&](const auto& entry) { return entry.second == pool->tag; });
  dictionaryOfPool.erase(pool->tag);
}

// The templates in `_persistantPool` are kept, so a pool queued again later is initialised without
// reading its prefab anew.
void PoolManager::Clear() {
  dictionaryOfPool.clear();
  dictionaryOfObjectBelonging.clear();
  pendingUmimportantPools.clear();
}

SceneObject* PoolManager::Spawn(const std::string& name, Vec3 position, Vec3 rotation) {
  const std::optional<std::string> tag = GetObjectBelonging(name);
  if (!tag) {
    Log::Warning("The object {} is not in the pool", name);
    return nullptr;
  }
  ClonePoolEx* pool = LoadedPool(*tag);
  return pool ? pool->SpawnInPool(name, position, rotation) : nullptr;
}

bool PoolManager::Despawn(SceneObject* clone) {
  const std::string name = GetPrefabName(clone);
  const std::optional<std::string> tag = name.empty() ? std::nullopt : GetObjectBelonging(name);
  if (!tag) {
    Log::Write(LogLevel::Warning, name.empty() ? "Fail to find prefab name" : "Fail to find clonepool tag");
    return false;
  }
  ClonePoolEx* pool = LoadedPool(*tag);
  // The worker's Despawn returns nothing, so whether the pool knows the name is settled
  // beforehand.
  if (!pool || !pool->PrefabIsInPool(name)) return false;
  pool->Despawn(clone);
  return true;
}

void PoolManager::DespawnAll() {
  // A copy, so that the loop survives components that add or remove pools as they are despawned.
  for (const auto& [tag, pool] : std::map(dictionaryOfPool)) {
    if (pool) pool->DespawnAllPrefabs();
  }
}

void PoolManager::SetObjectBelonging(const std::string& name, const std::string& tag) {
  // The first pool to claim a name keeps it; later claims change nothing.
  dictionaryOfObjectBelonging.try_emplace(name, tag);
}

// Loads pending pools in queue order until one claims the name. A name that none of them claims
// therefore empties the whole queue before this gives up.
std::optional<std::string> PoolManager::GetObjectBelonging(const std::string& name) {
  while (!dictionaryOfObjectBelonging.contains(name) && !pendingUmimportantPools.empty()) LoadFirstPending();
  if (dictionaryOfObjectBelonging.contains(name)) return dictionaryOfObjectBelonging.at(name);
  Log::Warning("The object {} is not in the pool", name);
  return std::nullopt;
}

ClonePoolEx* PoolManager::GetClonePoolWithTag(const std::string& tag) const {
  const auto found = dictionaryOfPool.find(tag);
  return found == dictionaryOfPool.end() ? nullptr : found->second.Get();
}

ClonePoolEx* PoolManager::LoadedPool(const std::string& tag) const {
  ClonePoolEx* pool = GetClonePoolWithTag(tag);
  if (!pool) Log::Warning("The ClonePool with tag {} is not loaded yet", tag);
  return pool;
}

namespace OrvaneFramework {

void Pool::Init(const SceneObject* prefab) {
  // The prefab matters only while no ClonePool exists; otherwise it may be null.
  if (!ClonePool::IsInstanceExist()) {
    if (!prefab || !prefab->GetComponent<ClonePool>()) return Log::Error("Init Clone Pool Error !");
    Instantiate(prefab);
  }
  initialised_ = true;
}

bool Pool::LoadedFinished(const SceneObject* prefab) {
  if (!initialised_) return false;
  // Calls Init again, so that a ClonePool that has gone since is created anew from the prefab.
  Init(prefab);
  return ClonePool::IsInstanceExist() && ClonePool::InitReady();
}

bool Pool::Despawn(SceneObject* clone) {
  if (!ClonePool::PrefabIsInPool(clone)) return false;
  ClonePool::Despawn(clone);
  return true;
}

}  // namespace OrvaneFramework
