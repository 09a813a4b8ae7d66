/*
 * Sets up particle systems from stored configurations, and adapts pooled effects to named
 * variants. CompactParticleSystem::Init applies the base list and adds a system if there is none;
 * the template's Init then applies that list again with some modules replaced. The base has to
 * come first, because the template does nothing without an existing system.
 */
#include "fx/particles/compact_particle_system.h"

#include "app/game_utility.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/registry.h"
#include "foundation/pools/pools.h"

REGISTER_COMPONENT(CompactParticleSystem);
REGISTER_COMPONENT(CompactParticleSystemTemplate);

namespace {

void Configure(ParticleSystem& system, const ListWrapper& configs) {
  // Applying can only add or overwrite modules, so these two are removed first; otherwise a list
  // without them would leave the old ones running.
  system.shape.reset();
  system.emission.reset();
  system.Stop(false);
  for (const auto& config : configs.myList) config->ApplyConfigTo(system);
  system.Clear(false);
  // This is decided after the list is applied, because playOnAwake may come from it.
  if (system.main.playOnAwake && system.IsActiveAndEnabled()) system.Play(false);
}

}  // namespace

void CompactParticleSystem::Init() {
  if (configs.myList.empty()) return;
  // A clone of a live object brings its system along.
  auto* system = GetComponent<ParticleSystem>();
  Configure(system ? *system : *Object()->AddComponent<ParticleSystem>(), configs);
}

void CompactParticleSystemTemplate::Init(const std::string& name) {
  // A name with only a position or rotation, and no configuration, changes nothing.
  if (!DictConfigDifferent.contains(name)) return;
  if (DictPositionDifferent.contains(name)) Object()->SetLocalPosition(DictPositionDifferent.at(name));
  if (DictRotationDifferent.contains(name)) Object()->SetLocalRotation(DictRotationDifferent.at(name));

  const auto* base = GetComponent<CompactParticleSystem>();
  auto* system = GetComponent<ParticleSystem>();
  if (!base || !system) return;
  // Replacing entries in a copy keeps the base list intact for the next variant.
  ListWrapper configs = base->configs;
  for (const auto& replacement : DictConfigDifferent.at(name).myList) {
    const auto same_kind = [&](const auto& config) { return typeid(*config) == typeid(*replacement); };
    // Modules match by their dynamic type. A base of main and emission with a variant of emission
    // and shape gives main and the variant's emission; the shape is dropped, as it has nothing to
    // replace.
    std::ranges::replace_if(configs.myList, same_kind, replacement);
  }
  Configure(*system, configs);
}

void CompactParticleSystemTemplate::InitParticleConfig(SceneObject* object, const std::string& name) {
  for (auto* variants : object->GetComponentsInChildren<CompactParticleSystemTemplate>())
    variants->Init(name);
}

SceneObject* CompactParticleSystemTemplate::PlayPooledAutoTemplate(const std::string& path,
                                                                   SceneObject* parent, Vec3 worldPosition,
                                                                   Vec3 localScale, Vec3 localRot,
                                                                   std::function<void()> cb, float timer,
                                                                   const std::string& templateName) {
  // The pool is asked for templateName, while path selects the variant, which is applied before
  // the effect is handed on to play.
  SceneObject* effect = PoolManager::Instance()->Spawn(templateName, worldPosition);
  if (effect) InitParticleConfig(effect, path);
  return GameUtility::PlayPooledAuto(path, parent, worldPosition, localScale, localRot, std::move(cb), timer,
                                     effect);
}
