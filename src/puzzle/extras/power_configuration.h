#pragma once

#include "engine/anim/curve.h"
#include "foundation/singleton.h"
#include "puzzle/core/level/level_data.h"
#include "puzzle/extras/boost_manager.h"

/// When the items of one kind go off in the last bonus.
struct LastBonusDelayConfig {
  /// `HV1` stands for both rockets.
  NodeType Type{};
  /// Below 0, it waits until the board is idle.
  float StartDelay = 0;
  float PopItemDelay = 0;

  REFLECT(LastBonusDelayConfig, (), Type, StartDelay, PopItemDelay)
};

/// The tuning of boosts, powers, the last bonus and extra moves. Times are in seconds.
class MK_PowerConfiguration : public RuntimeSingleton<MK_PowerConfiguration> {
 public:
  /// What one boost slot does.
  struct PowerProperty {
    MK_PuzzleBoostManager::BoostType BoostType{};
    std::vector<MK_PuzzleBoostManager::BoostItemType> BoostItemTypeList;

    REFLECT(PowerProperty, (), BoostType, BoostItemTypeList)
  };

  float BoostEntryAnimationTime = 0.3f;
  float BoostEntryAnimationInterval = 0.2f;
  float BoostEntryItemBornDelay = 1;
  float BoostEntryFadeInTime = 0.5f;
  std::vector<PowerProperty> powerProperty;
  std::vector<PowerProperty> eventPowerProperty;

  float HammerAniTime = 1;
  float SuperHammerAniTime = 1.5f;
  float HammerEffTime = 0.6f;
  float SuperHammerEffTime = 0.5f;
  bool FreeHammer = false;

  float RemainItemPopDelay = 0.1f;
  int PopCountPerTime = 5;
  float DelayBetweenPop = 0.045f;
  float DelayBetweenGroup = 0.3f;
  float LastBonusCreateInternal = 0.1f;
  float LastBonusBeginDelay = 0.5f;
  float LastBonusAppearDelay = 0.5f;
  float FlyMinAngle = -50;
  float FlyMaxAngle = 30;
  float FlyTime = 1.5f;
  /// The bend of a coin's flight, in world units.
  float CoinControlDis = 3;
  float CoinInitialScale = 0.4f;
  float CoinEndScale = 0.8f;
  float CoinFlyTime = 1.5f;
  Curve CoinMoveCurve;
  Curve CoinScaleCurve;
  float AutoPopDelayMin = 0.1f;
  float AutoPopDelayMax = 0.2f;
  float LastbonusEndDelay = 1;
  /// The percentage of the plain cells that one round may turn into items.
  int MaxTransformP = 70;
  std::vector<MK_LevelData::DropProp> TransformItems;
  std::vector<LastBonusDelayConfig> PopDelayConfig;

  float AddMoveBetweenDelay = 0.18f;
  float AddFinalMoveDelay = 0.18f;

  REFLECT(MK_PowerConfiguration, (), BoostEntryAnimationTime, BoostEntryAnimationInterval,
          BoostEntryItemBornDelay, BoostEntryFadeInTime, powerProperty, eventPowerProperty, HammerAniTime,
          SuperHammerAniTime, HammerEffTime, SuperHammerEffTime, FreeHammer, RemainItemPopDelay,
          PopCountPerTime, DelayBetweenPop, DelayBetweenGroup, LastBonusCreateInternal, LastBonusBeginDelay,
          LastBonusAppearDelay, FlyMinAngle, FlyMaxAngle, FlyTime, CoinControlDis, CoinInitialScale,
          CoinEndScale, CoinFlyTime, CoinMoveCurve, CoinScaleCurve, AutoPopDelayMin, AutoPopDelayMax,
          LastbonusEndDelay, MaxTransformP, TransformItems, PopDelayConfig, AddMoveBetweenDelay,
          AddFinalMoveDelay)
};
