#pragma once

#include <vector>

#include "engine/particles/particle_system.h"
#include "puzzle/core/types.h"

/// Two swapped items melting together.
class MK_GameItemMergeEffect : public Component {
 public:
  void Reset(NodeType type1, NodeType type2);

  Ref<Image> SrcImage, DstImage;
  const Sprite *H1 = nullptr, *V1 = nullptr, *Area3 = nullptr;
  Ref<Image> SrcGlowImage, DstGlowImage;
  const Sprite *H1Glow = nullptr, *V1Glow = nullptr, *Area3Glow = nullptr;
  /// Has a state for each direction of the swap.
  Ref<Animator> Anim;

  REFLECT(MK_GameItemMergeEffect, (), SrcImage, DstImage, H1, V1, Area3, SrcGlowImage, DstGlowImage, H1Glow,
          V1Glow, Area3Glow, Anim)
};

/// A button turning into an item.
class MK_GameNormalToItemEffect : public Component {
 public:
  void Reset(NodeValue value, NodeType type);

  Ref<Image> SrcImage, DstImage;
  const Sprite *H1 = nullptr, *V1 = nullptr, *Area3 = nullptr, *Cross = nullptr, *All = nullptr;
  /// By colour.
  std::vector<const Sprite*> SrcSprites;
  Vec3 BombPos{-4.3f, 2.8f, 0};

  REFLECT(MK_GameNormalToItemEffect, (), SrcImage, DstImage, H1, V1, Area3, Cross, All, SrcSprites, BombPos)
};

/// The colours of one particle system.
struct ColorConfig {
  Ref<SceneObject> obj;
  Color color;
  Gradient gradient;
  /// That of `obj`, unless set.
  Ref<ParticleSystem> system;

  REFLECT(ColorConfig, (), obj, color, gradient, system)
};

struct NodeTypeColorConfig {
  NodeValue value = NodeValue::None;
  std::vector<ColorConfig> configs;

  REFLECT(NodeTypeColorConfig, (), value, configs)
};

/// Recolours the particles of a colour clear's effect.
class MK_FivePopItemPopEffect : public Component {
 public:
  void SetPopType(NodeValue value);

  std::vector<NodeTypeColorConfig> configs;

  REFLECT(MK_FivePopItemPopEffect, (), configs)
};

/// Sets a trigger of the animator beside it a random while after that has entered a state: an idle fidget.
class MK_TriggerWithInterval : public Component {
 public:
  /// Bind it to the animator's `OnStateEnter`.
  void OnStateEnter(const std::string& entered);

  std::string state;
  float intervalMin = 0;
  float intervalMax = 0;
  std::string trigger;

  REFLECT(MK_TriggerWithInterval, (), state, intervalMin, intervalMax, trigger, OnStateEnter)
};
