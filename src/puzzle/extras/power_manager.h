#pragma once

#include "data/item_id.h"
#include "foundation/events.h"
#include "puzzle/core/types.h"
#include "puzzle/extras/power_type.h"

/// The board was dimmed for a power to be aimed, or is bright again.
struct AddMask : OrvaneGameEvent {};
struct RemoveMask : OrvaneGameEvent {};

/// The hammer, the super hammer and the exchange glove. The board's input holds the armed power and calls
/// this. A power is charged only when it is really used.
class MK_PuzzlePowerManager {
 public:
  static constexpr const char* MASK_PATH = "ResourcePack/Prefab/UI/UIPanelUsePowerMaskForm";
  static constexpr const char* HAMMER_NODE_HIGHLIGHT = "Fendl_FX_Hammer_01_hit";
  static constexpr const char* SUPERHAMMER_NODE_HIGHLIGHT = "Fendl_FX_Hammer_02_hit";
  static constexpr const char* LIGHT_EFFECT_NAME = "Fendl_FX_Hammer_02";

  /// Puts the mask up, if a power may be armed now.
  bool TryPreparePower(MK_PuzzleBoard* board, PuzzlePowerType powerType);
  /// Aims the armed power. True ends its turn, used or not; false leaves it armed.
  bool TryUsePuzzleItem(PuzzlePowerType powerType, MK_PuzzleBlockInstance* block);
  void RemoveMaskEffect();

  /// Lights the cells that the glove can reach. Either source may be null.
  void ShowExchangeGloveEffect(MK_PuzzleBlockInstance* previous, MK_PuzzleBlockInstance* source);
  void HideExchangeGloveEffect(MK_PuzzleBlockInstance* source);
  /// Charges a finished glove swap.
  void DoUseExchangeGlove();

  static bool CanUseHammer(const MK_PuzzleBlockInstance* block);
  static bool CanUseHammerInTutorial(const MK_PuzzleBlockInstance* block);
  static void PlayerClickEffect(SceneObject* parent, Vec3 position);

  ExchangeGloveStatus exchangeGloveStatus = ExchangeGloveStatus::Idle;

 private:
  static BlockList GetHammerLegalBlocks(const MK_PuzzleBoard* board);
  void PrepareMaskEffect(const MK_PuzzleBoard* board);
  bool TryUsePuzzleHammer(PuzzlePowerType powerType, const MK_PuzzleBlockInstance* block);
  void TryUsePuzzleExchangeGlove();
  void PlayPowerAnimation(PuzzlePowerType powerType);
  void CleanUp(SceneObject* effect);
  void UsePower(PuzzlePowerType powerType);
  void DoUseNormalHammer();
  void DoUseSuperHammer();

  MK_PuzzleBlockInstance* trigger_ = nullptr;
  bool _isUsingHammer = false;
  Ref<SceneObject> mask_;
};
