/*
 * Spawns effects from pooled templates, lists them, and collects them when they report their end.
 * The update manager starts a collection on every third fixed step; CheckFxDestroy then asks each
 * listed effect and returns it to the pool, or just tells it when its despawn is manual. The list
 * holds references that can become null when an object is destroyed elsewhere.
 */
#include "fx/fx_manager.h"

#include "engine/ports/ports.h"
#include "engine/scene/registry.h"
#include "engine/ui/canvas.h"
#include "foundation/component_ex.h"
#include "foundation/pools/pools.h"
#include "foundation/storage/game_assets.h"
#include "fx/image/renderer_data.h"
#include "ui/ui_manager.h"
#include "ui/widgets/rect_helpers.h"

namespace Torvik::Construct {

REGISTER_COMPONENT(MK_FxManager);
REGISTER_COMPONENT(MK_UpdateManager);

void MK_FxManager::OnCreate() {
  Singleton::OnCreate();
  MK_UpdateManager::CheckInstanceExist();
}

SceneObject* MK_FxManager::LoadPrefab(const std::string& fxName) {
  const std::string path = "Assets/AssetConstruct/Resources/Fx/" + fxName + ".prefab";
  SceneObject* prefab = GameAssetManager::LoadPrefab(path);
  if (!prefab) {
    Log::Error("Can NOT load Fx : {}", path);
  } else if (auto* saved = GetComponent<MK_RendererDataSave>()) {
    saved->LoadData();
  }
  return prefab;
}

MK_FxObject* MK_FxManager::ShowFx(const std::string& fxName, Vec3 worldPos) {
  SceneObject* prefab = LoadPrefab(fxName);
  if (!prefab) return nullptr;
  SceneObject* clone = ClonePool::Spawn(prefab, worldPos, Vec3(0), Object());
  if (!clone) {
    Log::Warning("ClonePool is Not Ready When ShowFx : {}", fxName);
    return nullptr;
  }
  auto* fx = clone->GetComponent<MK_FxObject>();
  if (!fx) {
    fx = clone->AddComponent<MK_FxObject>();
    // A part added now has missed the spawn, so it is told by hand. Its OnCreate left it disabled,
    // and OnSpawned is what enables it.
    fx->OnSpawned();
  }
  return _fxList.emplace_back(fx);
}

MK_FxObject* MK_FxManager::ShowUIFx(const std::string& fxName, Vec3 worldPos, const Canvas* canvasBefore,
                                    int sortOrderAdd) {
  MK_FxObject* fx = ShowFx(fxName, worldPos);
  if (!fx) return nullptr;
  SceneObject* object = fx->Object();
  object->SetParent(Quillo::UI::UIManager::Instance()->FxRoot);
  object->SetLocalScale(1);
  object->SetLayer("UI", true);
  // A clone from the pool may still have its depth part from an earlier showing. `canvasBefore`
  // must not be null; an order of 10 with 5 added gives 15.
  auto* depth = GetOrAddComponent<MK_UIDepth>(object);
  depth->SortingOrder = canvasBefore->SortingOrder + sortOrderAdd;
  depth->SetDepth();
  return fx;
}

void MK_FxManager::DisposeFx(MK_FxObject* fx) {
  if (fx) fx->BeginDisposal();
}

void MK_FxManager::QuickDisposeFx(MK_FxObject* fx) {
  if (!fx) return;
  // Off the list first, so that code run by the despawn no longer finds it there.
  Forget(fx);
  ClonePool::Despawn(fx->Object());
}

void MK_FxManager::Forget(const MK_FxObject* fx) {
  std::erase_if(_fxList, [&](const Ref<MK_FxObject>& each) { return each.Get() == fx; });
}

void MK_FxManager::CheckFxDestroy() {
  // Drops the entries whose effect has already been destroyed.
  Forget(nullptr);
  // Walks a copy, because disposal erases from the list and a completion callback may show new
  // effects.
  for (MK_FxObject* fx : std::vector(_fxList)) {
    if (!fx || !fx->CheckDestroy()) continue;
    // A manual effect stays listed until its user returns it. It is told once, since CheckDestroy
    // answers false afterwards.
    fx->IsManualDespawn ? fx->CallManualDespawn() : QuickDisposeFx(fx);
  }
}

void MK_FxManager::UnloadAll() {
  ClonePool::UnloadAll();
  _fxList.clear();
}

void MK_FxManager::EditorUpdate() {
  const int64_t now = Ports::clock->BootMilliseconds();
  const int64_t before = std::exchange(_lastUpdateTime, now);
  for (MK_FxObject* fx : std::vector(_fxList)) {
    if (!fx) continue;
    // The first call has no earlier time and steps by 0. From 1000 to 1016 milliseconds the step
    // is 0.016 seconds.
    fx->Simulate(before == 0 ? 0 : static_cast<float>(now - before) / 1000);
    if (!fx->CheckDestroy()) continue;
    Forget(fx);
    Scene::DestroyNow(fx->Object());
  }
}

void MK_UpdateManager::OnFixedUpdate() {
  if (_fixedUpdateIndex == 0) MK_FxManager::Instance()->CheckFxDestroy();
  _fixedUpdateIndex = (_fixedUpdateIndex + 1) % FixedUpdateMax;
}

}  // namespace Torvik::Construct
