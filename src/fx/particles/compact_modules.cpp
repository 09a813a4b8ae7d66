/*
 * Turns a JSON object of particle modules into a list of typed configurations, and handles the
 * settings that copying between fields of the same name doesn't cover. Each key selects a reader
 * from a table, and the result is kept as a pointer to the common base class. The overrides below
 * call the CompactModule version for the module itself, then deal with values held on the particle
 * system.
 */
#include "fx/particles/compact_modules.h"

#include "engine/base/serialize.h"

namespace {

using SharedConfig = std::shared_ptr<const CompactParticleSystem_ConfigBase>;

// Reads through a pointer to the concrete type, then returns it as the base type, so that one
// function signature fits the whole table.
template <class Config>
SharedConfig ReadConfig(const Json& json, ReadContext& context) {
  std::shared_ptr<const Config> config;
  Read(json, config, context);
  return config;
}

struct ModuleReader {
  std::string_view name;
  SharedConfig (*read)(const Json&, ReadContext&);
};

// A module can be read only if it has a row here; ReadJson throws on other names.
constexpr ModuleReader kReaders[] = {
    {"main", &ReadConfig<CompactParticleSystem_MainConfig>},
    {"emission", &ReadConfig<CompactParticleSystem_Emssion>},
    {"shape", &ReadConfig<CompactParticleSystem_Shape>},
    {"velocityOverLifetime", &ReadConfig<CompactParticleSystem_VelocityOverLifeTime>},
    {"limitVelocityOverLifetime", &ReadConfig<CompactParticleSystem_limitVelocityOverLifetime>},
    {"inheritVelocity", &ReadConfig<CompactParticleSystem_inheritVelocity>},
    {"forceOverLifetime", &ReadConfig<CompactParticleSystem_forceOverLifetime>},
    {"colorOverLifetime", &ReadConfig<CompactParticleSystem_colorOverLifetime>},
    {"colorBySpeed", &ReadConfig<CompactParticleSystem_colorBySpeed>},
    {"sizeOverLifetime", &ReadConfig<CompactParticleSystem_sizeOverLifetime>},
    {"sizeBySpeed", &ReadConfig<CompactParticleSystem_sizeBySpeed>},
    {"rotationOverLifetime", &ReadConfig<CompactParticleSystem_rotationOverLifetime>},
    {"rotationBySpeed", &ReadConfig<CompactParticleSystem_rotationBySpeed>},
    {"externalForces", &ReadConfig<CompactParticleSystem_externalForces>},
    {"textureSheetAnimation", &ReadConfig<CompactParticleSystem_textureSheetAnimation>},
    {"renderer", &ReadConfig<CompactParticleSystem_renderer>},
};

}  // namespace

void ListWrapper::ReadJson(const Json& json, ReadContext& context) {
  myList.clear();
  for (const auto& [name, settings] : json.Members()) {
    const auto reader = std::ranges::find(kReaders, name, &ModuleReader::name);
    if (reader == std::end(kReaders)) throw JsonError("unknown particle module " + name);
    // A null result is left out, so the list holds no null pointers for its users to check.
    if (SharedConfig config = reader->read(settings, context)) myList.push_back(std::move(config));
  }
}

void CompactParticleSystem_MainConfig::RecordConfig(const ParticleSystem& particleSystem) {
  CompactModule::RecordConfig(particleSystem);
  useAutoRandomSeed = particleSystem.useAutoRandomSeed;
  randomSeed = particleSystem.randomSeed;
}

void CompactParticleSystem_MainConfig::ApplyConfigTo(ParticleSystem& particleSystem) const {
  CompactModule::ApplyConfigTo(particleSystem);
  particleSystem.useAutoRandomSeed = useAutoRandomSeed;
  // With automatic seeding on, the stored seed is ignored and the system keeps the one it has.
  if (!useAutoRandomSeed) particleSystem.randomSeed = randomSeed;
}

void CompactParticleSystem_textureSheetAnimation::RecordConfig(const ParticleSystem& particleSystem) {
  const auto& sheet = particleSystem.textureSheetAnimation;
  // This comes before the copy, so a refused system leaves the configuration unchanged. A system
  // without a sheet passes.
  if (sheet && sheet->mode == SheetMode::Sprites) throw std::invalid_argument("Not Support");
  CompactModule::RecordConfig(particleSystem);
}

void CompactParticleSystem_renderer::RecordConfig(const ParticleSystem& particleSystem) {
  CompactModule::RecordConfig(particleSystem);
  sortingLayerID = particleSystem.SortingLayer;
  sortingOrder = particleSystem.SortingOrder;
}

void CompactParticleSystem_renderer::ApplyConfigTo(ParticleSystem& particleSystem) const {
  CompactModule::ApplyConfigTo(particleSystem);
  // An empty value is written too, and clears what the system had.
  particleSystem.SortingLayer = sortingLayerID;
  particleSystem.SortingOrder = sortingOrder;
}
