#pragma once

#include <deque>

#include "foundation/pools/pool_worker.h"
#include "foundation/singleton.h"

/// The pool of the collection game and of loose effects. It is kept across scenes, and keeps every clone.
class ClonePool : public OrvaneFramework::Singleton<ClonePool>, public ClonePoolSettings {
 public:
  using PoolItemInstanceList = ::PoolItemInstanceList;

  void InitOnAwake();
  void OnCreate() override;

  // As those of `ClonePoolWorker`.
  static bool InitReady() { return Worker().InitReady(); }
  static SceneObject* Spawn(const auto& what, Vec3 position, Vec3 rotation, SceneObject* parent) {
    return Worker().Spawn(what, position, rotation, parent);
  }
  static SceneObject* SpawnInPool(const auto& what, Vec3 position, Vec3 rotation = Vec3(0)) {
    return Worker().SpawnInPool(what, position, rotation);
  }
  static SceneObject* SpawnOutsidePool(const auto& what, Vec3 position, Vec3 rotation = Vec3(0)) {
    return Worker().SpawnOutsidePool(what, position, rotation);
  }
  static void Despawn(SceneObject* clone) { Worker().Despawn(clone); }
  static void DespawnAllOfPrefab(SceneObject* prefab) { Worker().DespawnAllOfPrefab(prefab); }
  static void DespawnAllPrefabs() { Worker().DespawnAllPrefabs(); }
  static void UnloadAll() { Worker().UnloadAll(); }
  static PoolItemInstanceList* PoolItemInfoByName(const std::string& name) {
    return Worker().PoolItemInfoByName(name);
  }
  static bool PrefabIsInPool(const auto& what) { return Worker().PrefabIsInPool(what); }
  static int PrefabCount() { return Worker().PrefabCount(); }

  REFLECT(ClonePool, (ClonePoolSettings))

 private:
  /// One that is never ready, once the pool has gone at the end.
  static ClonePoolWorker& Worker();

  ClonePoolWorker _worker;
};

/// One tagged pool of a level.
class ClonePoolEx : public Component, public ClonePoolSettings, public ClonePoolWorker {
 public:
  const std::string& GetTag() const { return tag; }
  /// Also claims the names of its items in the `PoolManager`.
  void InitOnAwake();
  void PrepareWantedInstanceOneStep();

  bool NeedPrepareCount = false;
  /// The clones to make in one step. It is only compared between items.
  int prepareCountOneStep = 2;
  std::string tag;

  REFLECT(ClonePoolEx, (ClonePoolSettings), NeedPrepareCount, prepareCountOneStep, tag)

 private:
  int _prepareingCountItemIndex = 0;
};

/// A pool to load later, from "Pool/<poolName>".
struct PoolConfig {
  std::string poolName;
  float delay = 0;

  bool operator==(const PoolConfig&) const = default;
  REFLECT(PoolConfig, (), poolName, delay)
};

/// The tagged pools of the level, and which of them owns which name.
class PoolManager : public SimpleSingleton<PoolManager> {
 public:
  /// Registers a copy of the pool, unless one with its tag is registered.
  void Init(const ClonePoolEx* pool);
  /// Registers these pools one by one. A spawn that needs one sooner loads it at once.
  Routine LoadUnImportantPoolInternal(std::vector<PoolConfig> configs, float startCD);
  void PrepareWantedInstanceOneStep();
  void RemovePool(const ClonePoolEx* pool);
  void Clear();

  SceneObject* Spawn(const std::string& name, Vec3 position, Vec3 rotation = Vec3(0));
  /// False when it belongs to no pool.
  bool Despawn(SceneObject* clone);
  void DespawnAll();

  /// The first pool to claim a name keeps it.
  void SetObjectBelonging(const std::string& name, const std::string& tag);
  std::optional<std::string> GetObjectBelonging(const std::string& name);
  static std::string GetPrefabName(const SceneObject* object) {
    return ClonePoolWorker::GetPrefabName(object);
  }
  bool HaveClonePoolWithTag(const std::string& tag) const { return GetClonePoolWithTag(tag) != nullptr; }
  ClonePoolEx* GetClonePoolWithTag(const std::string& tag) const;

 private:
  void LoadFirstPending();
  ClonePoolEx* LoadedPool(const std::string& tag) const;

  std::map<std::string, Ref<ClonePoolEx>> dictionaryOfPool;
  std::map<std::string, std::string> dictionaryOfObjectBelonging;
  std::deque<PoolConfig> pendingUmimportantPools;
  std::map<std::string, Ref<SceneObject>> _persistantPool;
};

namespace OrvaneFramework {

/// `ClonePool`, by name only.
class Pool {
 public:
  /// Makes sure of a `ClonePool`: the scene's, else a copy of the template.
  static void Init(const SceneObject* prefab);
  static bool LoadedFinished(const SceneObject* prefab);

  static SceneObject* Spawn(const std::string& name, Vec3 position, Vec3 rotation, SceneObject* parent) {
    return ClonePool::Spawn(name, position, rotation, parent);
  }
  static SceneObject* Spawn(const std::string& name, Vec3 position, Vec3 rotation) {
    return ClonePool::SpawnInPool(name, position, rotation);
  }
  static SceneObject* SpawnOutside(const std::string& name, Vec3 position, Vec3 rotation) {
    return ClonePool::SpawnOutsidePool(name, position, rotation);
  }
  static bool Despawn(SceneObject* clone);
  static void DespwanAll() { ClonePool::DespawnAllPrefabs(); }

 private:
  static inline ThisRun<bool> initialised_{false};
};

}  // namespace OrvaneFramework
