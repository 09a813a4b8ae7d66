#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "foundation/prelude.h"

/// How one template is pooled. The item is named as the template is.
struct ClonePoolItem {
  Ref<SceneObject> prefab;
  /// Below 0 leaves the item out.
  int instancesToPreload = 1;
  /// Made later, step by step.
  int instancesWant = 1;
  bool isExpanded = true;
  bool logMessages = false;
  /// Beyond the hard limit.
  bool allowInstantiateMore = false;
  int itemHardLimit = 10;

  REFLECT(ClonePoolItem, (), prefab, instancesToPreload, instancesWant, isExpanded, logMessages,
          allowInstantiateMore, itemHardLimit)
};

struct ClonePoolSettings {
  std::vector<ClonePoolItem> poolItems;
  /// Templates each of whose children is an item too, cloned on demand.
  std::vector<Ref<SceneObject>> catalogues;
  bool logMessages = false;
  bool poolItemsExpanded = true;
  bool autoAddMissingPoolItems = false;

  REFLECT(ClonePoolSettings, (), poolItems, catalogues, logMessages, poolItemsExpanded,
          autoAddMissingPoolItems)
};

struct PoolItemInstanceList {
  bool LogMessages = false;
  bool AllowInstantiateMore = true;
  /// None for an item that was added automatically.
  std::optional<int> ItemHardLimit;
  Ref<SceneObject> SourceTrans;
  std::vector<Ref<SceneObject>> SpawnedClones;
  std::vector<Ref<SceneObject>> DespawnedClones;
};

/// The core of every pool: for each template, the clones in use and the idle ones. Places are in the world; a
/// clone keeps its local scale. Failures are warnings in the log, and give null.
class ClonePoolWorker {
 public:
  /// With `fallback`, a returned clone is destroyed once its item has reached its hard limit.
  void InitConfig(SceneObject* owner, const ClonePoolSettings& settings, bool fallback);
  void InitOnAwake();
  bool InitReady() const { return _isReady; }

  /// `what` is a template, or the name of an item.
  SceneObject* Spawn(SceneObject* what, Vec3 position, Vec3 rotation, SceneObject* parent);
  SceneObject* Spawn(const std::string& what, Vec3 position, Vec3 rotation, SceneObject* parent);
  SceneObject* SpawnInPool(const auto& what, Vec3 position, Vec3 rotation = Vec3(0)) {
    return Spawn(what, position, rotation, Trans);
  }
  SceneObject* SpawnOutsidePool(const auto& what, Vec3 position, Vec3 rotation = Vec3(0)) {
    return Spawn(what, position, rotation, nullptr);
  }
  /// A clone that is idle already is left alone.
  void Despawn(SceneObject* clone);
  void DespawnAllOfPrefab(SceneObject* prefab);
  void DespawnAllPrefabs();
  /// Destroys every clone, and forgets all items.
  void UnloadAll();
  /// Makes all the clones that the item at that index still wants, and says how many.
  int PrepareWantedInstance(int index);

  PoolItemInstanceList* PoolItemInfoByName(const std::string& name);
  bool PrefabIsInPool(const std::string& name) const { return PoolItemsByName.contains(name); }
  bool PrefabIsInPool(const SceneObject* prefab) const { return PrefabIsInPool(GetPrefabName(prefab)); }
  /// -1 before it is ready.
  int PrefabCount() const { return _isReady ? static_cast<int>(PoolItemsByName.size()) : -1; }
  int ConfiguredCount() const { return static_cast<int>(settings_.poolItems.size()); }
  const std::map<std::string, PoolItemInstanceList>& GetPrefabsInPool() const { return PoolItemsByName; }
  static int NumberOfClones(const PoolItemInstanceList& item);
  /// The object's name, up to the first " (". Empty for null.
  static std::string GetPrefabName(const SceneObject* object);

 private:
  bool CheckReady() const;
  void AddItem(const ClonePoolItem& config, int position);
  /// A spawn gives an item that it adds its first clone.
  PoolItemInstanceList* FindOrAddMissing(SceneObject* object, bool withClone);
  void AddIdleClone(PoolItemInstanceList& item, int number);
  bool Grow(PoolItemInstanceList& item, const std::string& name);
  void DespawnAllOf(const std::string& name);

  std::map<std::string, PoolItemInstanceList> PoolItemsByName;
  bool _isReady = false;
  Ref<SceneObject> Trans;
  ClonePoolSettings settings_;
  bool fallbackToSolfLimit = true;
  /// The clones that are hearing of their return just now.
  std::vector<Ref<SceneObject>> returning_;
};
