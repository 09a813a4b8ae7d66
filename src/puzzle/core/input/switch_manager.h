#pragma once

#include "engine/input/pointer.h"
#include "engine/ui/image.h"
#include "puzzle/core/input/switch_pair.h"
#include "puzzle/core/types.h"
#include "puzzle/extras/power_type.h"

class MK_GamePuzzleBlock;

/// Turns touches on the board into moves: a tap selects, a second tap or a drag swaps, a double tap sets an
/// item off. While a power is chosen, a touch uses that instead.
class MK_PuzzleSwitchNodeManager final : public Component, public PointerHandler, public DragHandler {
 public:
  enum class SwitchResult { INVALID_TARGET, NOT_SWITCH_NEIGHBOUR, SWITCH, INVALID };

  PuzzlePowerType PowerType() const { return _powerType; }
  void ForceStopPowerUse();
  void OnPowerUseDone();
  /// Clears the selection.
  void ResetSwitch();
  void HideSelectBox() { ResetSelectBox(); }

  bool CanSetAsSrcBlock(MK_PuzzleBlockInstance* block) const;
  bool CanSetAsDstBlock(MK_PuzzleBlockInstance* block) const;

  void OnStart() override;
  void OnUpdate() override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;

  Ref<Image> SelectBox;

  REFLECT(MK_PuzzleSwitchNodeManager, (), SelectBox)

 private:
  void ClickPower(PuzzlePowerType power);
  void ClickInvalid();
  void UsePower(MK_GamePuzzleBlock* gameBlock);
  void UseExchangeGloveDone();

  bool HandleSetSrcBlock(MK_PuzzleBlockInstance* block, bool playFailAnim);
  void SetSrcBlock(MK_PuzzleBlockInstance* block);
  void SetSelectBox(Vec3 pos, bool isItem);
  void ResetSelectBox();

  bool HandleDoubleClickBlock(MK_PuzzleBlockInstance* block);
  bool DoubleClickSrcBlock();

  MK_PuzzleBlockInstance* GetDragToBlock(Vec2 position) const;
  SwitchResult HandleSwitchDstBlock(MK_PuzzleBlockInstance* block, bool setAsSrcIfFail);
  SwitchResult SwitchDstBlockWithSrc(MK_PuzzleBlockInstance* dstBlock);
  bool IsSwapping(const MK_PuzzleBlockInstance* block) const;
  void StartSwitch(MK_PuzzleBlockInstance* dstBlock, bool withGlove);
  void PlayCannotSwitchBounceAnimation(MK_PuzzleBlockInstance* targetBlock) const;

  bool _isWorking = true;
  PuzzlePowerType _powerType = PuzzlePowerType::None;
  MK_PuzzleBlockInstance* _srcBlock = nullptr;
  /// In the units of the board's cell layer.
  Vec2 _pointDownPosition;
  bool _isSelectBoxOutOfSreen = true;
  /// When the selection expires, on the frame clock.
  float _selectBoxTime = 0;
  /// It grows when every pair is at work, so that no swap waits for one.
  MK_SimplePool<MK_GameSwitchPairNodes> _gameSwitchPairNodes{6};
};
