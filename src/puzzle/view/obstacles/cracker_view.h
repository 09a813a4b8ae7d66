#pragma once

#include "puzzle/view/obstacles/hit_point_views.h"

/// A lamp on a string of lights. Each hit lights one of its bulbs.
class MK_GamePuzzleNodeCracker : public MK_GamePuzzleHPNode {
 public:
  static constexpr const char* POP_NAME = "Fendl_FX_LightBulb_Pop";

  void Reset() override;
  void DoInfluenceAni(const InfluenceParam& influence) override;
  /// Only the self pop that runs through its group takes it away.
  void DoPop(MK_PuzzlePoppingMethod* method, Done finishCallBack) override;
  void Unload() override;

  /// The line goes with the first of the two crackers that it joins.
  void AddCrackerLine(SceneObject* line) { _crackerLines.emplace_back(line); }
  /// Lights every bulb from the current hit points up to those it started with, each again if it was lit.
  /// The bulbs make no sound of their own, whatever `playSound` asks.
  void LightBulb(bool playEffect, bool playSound);

  int InitialHitPoint() const { return _initialHitPoint; }
  /// Seconds from its pop to that of its neighbours.
  float StepDelayC() const { return _stepDelayc; }
  float DelayBeforePopC() const { return _delayBeforePopc; }
  /// Seconds from its self pop to its final flash.
  float DelayBeforeUnlockC() const { return _delayBeforeUnlockc; }

  /// It shows one for each hit point that it starts with, in a ring of this radius.
  std::vector<Ref<Image>> Lights;
  float RingRadius = 0;
  const Sprite* LightDown = nullptr;
  const Sprite* LightUp = nullptr;

  REFLECT(MK_GamePuzzleNodeCracker, (MK_GamePuzzleHPNode), Lights, RingRadius, LightDown, LightUp)

 private:
  void OnHPDown() override;
  int BulbCount() const { return std::min(_initialHitPoint, static_cast<int>(Lights.size())); }
  void ArrangeBulbs();
  void PlayFinalPopEffect() const;

  std::vector<HeldEffect> _crackerLines;
  int _initialHitPoint = 0;
  float _stepDelayc = 0;
  float _delayBeforePopc = 0;
  float _delayBeforeUnlockc = 0;
};
