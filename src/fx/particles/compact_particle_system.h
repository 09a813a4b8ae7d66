#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "foundation/prelude.h"

namespace engine {
class ParticleSystem;
struct ReadContext;
}  // namespace engine

/// The stored form of one module of a particle system.
class CompactParticleSystem_ConfigBase {
 public:
  virtual ~CompactParticleSystem_ConfigBase() = default;
  /// Throws `std::invalid_argument` for settings that have no compact form.
  virtual void RecordConfig(const ParticleSystem& particleSystem) = 0;
  /// Switches the module on, and writes it.
  virtual void ApplyConfigTo(ParticleSystem& particleSystem) const = 0;
};

/// Module configurations, shared by all clones of a template. In JSON they are spelt as the modules of a
/// `ParticleSystem` are: `{"main": {...}, "emission": {...}}`.
struct ListWrapper {
  void ReadJson(const Json& json, ReadContext& context);

  std::vector<std::shared_ptr<const CompactParticleSystem_ConfigBase>> myList;
};

/// Gives its object a particle system with exactly the listed modules.
class CompactParticleSystem : public Component {
 public:
  void Init();
  void OnCreate() override { Init(); }

  ListWrapper configs;

  REFLECT(CompactParticleSystem, (), configs)
};

using DictionaryOfStringAndListConfig = std::map<std::string, ListWrapper>;
using DictionaryOfStringAndVector3 = std::map<std::string, Vec3>;

/// Named variants of the `CompactParticleSystem` beside it, so that one pooled template serves many effects.
class CompactParticleSystemTemplate : public Component {
 public:
  /// An unknown name leaves the object as it is.
  void Init(const std::string& name);
  /// `Init` on every template component of the active subtree.
  static void InitParticleConfig(SceneObject* object, const std::string& name);
  /// Spawns `templateName` as its variant `path`, and hands it to `GameUtility::PlayPooledAuto`.
  static SceneObject* PlayPooledAutoTemplate(const std::string& path, SceneObject* parent, Vec3 worldPosition,
                                             Vec3 localScale, Vec3 localRot, std::function<void()> cb,
                                             float timer, const std::string& templateName);

  /// Modules that replace those of the same kind. Kinds that the base lacks are ignored.
  DictionaryOfStringAndListConfig DictConfigDifferent;
  DictionaryOfStringAndVector3 DictPositionDifferent;
  DictionaryOfStringAndVector3 DictRotationDifferent;

  REFLECT(CompactParticleSystemTemplate, (), DictConfigDifferent, DictPositionDifferent,
          DictRotationDifferent)
};
