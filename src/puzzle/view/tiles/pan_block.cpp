/*
 * Draws a cell's piece of background from the same kind of index as the joined tiles, and runs a
 * tinted light over the cell. Setup has to come first, since it creates the light; without a
 * prefab the light calls show nothing.
 */
#include "puzzle/view/tiles/pan_block.h"

#include "engine/scene/scene.h"
#include "puzzle/view/tiles/joined_tiles.h"
#include "puzzle/view/view_support.h"

using namespace puzzle_view;

REGISTER_COMPONENT(MK_GamePuzzlePanBlock);

namespace {

constexpr float kGloveExtraTime = 0.7f;

}  // namespace

void MK_GamePuzzlePanBlock::Setup(MK_PuzzleBlockInstance* blockInstance) {
  // The index can reach 31, and `at` throws for one past the end of the list.
  Edge->Picture =
      spliceList.at(MK_SpliceUtility::GetSpriteIndex(blockInstance, &MK_PuzzleBlockInstance::IsSceneBlock));
  Edge->SetEnabled(Edge->Picture != nullptr);
  SetupHighlightObject(blockInstance);
}

void MK_GamePuzzlePanBlock::SetupHighlightObject(MK_PuzzleBlockInstance* blockInstance) {
  if (!HighlightPrefab) return;
  SceneObject* const light = Instantiate(HighlightPrefab.Get(), Object());
  PlaceOnCell(light, blockInstance, MK_GamePuzzleBoard::BLOCK_UPPER_LAYER);
  _highLight = light->GetComponent<Image>();
  DisableHighLight();
}

void MK_GamePuzzlePanBlock::DoHighlight() {
  Light(Switching().HighlightTime, Switching().ExtraImageAlphaCurve).OnComplete([this] {
    DisableHighLight();
  });
}

void MK_GamePuzzlePanBlock::DoHighLightInExchangeGlove() {
  // Nothing is hooked to the tween's completion here, so the light stays on when it ends.
  Light(Switching().HighlightTime + kGloveExtraTime, Switching().ExtraImageAlphaCurve1);
}

Tween MK_GamePuzzlePanBlock::Light(float seconds, const Curve& ease) {
  if (!_highLight) return {};
  // Kills a tween still running, so two never tint the image at once.
  DisableHighLight();
  _highLight->Object()->SetActive(true);
  return light_ = Tweens::Tint(_highLight, Color::White(), seconds).SetEase(ease);
}

void MK_GamePuzzlePanBlock::DisableHighLight() {
  if (!_highLight) return;
  light_.Kill();
  _highLight->Tint = Color::White().WithAlpha(0);
  _highLight->Object()->SetActive(false);
}
