/*
 * Puts each kind of joined tile on its board layer and swaps its picture when the index changes.
 * The state manager calls AddToTarget once after a spawn; ReSet then follows for each refresh, and
 * RemoveFromTarget ends the use and gives the object back to its pool. A tile therefore has to
 * restore in AddToTarget whatever its last use changed.
 */
#include "puzzle/view/tiles/tile_views.h"

#include "puzzle/view/view_support.h"

using namespace puzzle_view;
using Board = MK_GamePuzzleBoard;

REGISTER_COMPONENT(MK_GamePuzzleIcePan);
REGISTER_COMPONENT(MK_GamePuzzleJellyPan);
REGISTER_COMPONENT(MK_GamePuzzleWallPaperPan);
REGISTER_COMPONENT(MK_GamePuzzleSpreadIcePan);
REGISTER_COMPONENT(MK_GameStateGrass);
REGISTER_COMPONENT(MK_GamePuzzleFoamPan);
REGISTER_COMPONENT(MK_GamePuzzleNoMaskPan);
REGISTER_COMPONENT(MK_GameStateWallPaper);
REGISTER_COMPONENT(MK_GamePuzzleJigsawPan);
REGISTER_COMPONENT(MK_IndicateEdge);

void MK_GameStatePan::ReSet(int index) { image->Picture = PanSpriteList.at(index); }

void MK_GameStatePan::RemoveFromTarget() { MK_GameMain::UnloadObject(Object()); }

void MK_GameStatePan::PlaceOnTop(const MK_PuzzleBlockInstance* anchor, std::string_view layer) {
  PlaceOnCell(Object(), anchor, layer);
}

// First sibling counts within the parent, so the object has to be on its layer before it is moved
// behind the others there.
void MK_GameStatePan::PlaceAtBottom(const MK_PuzzleBlockInstance* anchor, std::string_view layer) {
  PlaceOnTop(anchor, layer);
  Object()->SetAsFirstSibling();
}

void MK_GamePuzzleIcePan::AddToTarget(MK_PuzzleBlockInstance* blockInstance, int) {
  PlaceAtBottom(blockInstance, Board::NODE_BELOW_LAYER);
}

void MK_GamePuzzleJellyPan::AddToTarget(MK_PuzzleBlockInstance* blockInstance, int) {
  PlaceAtBottom(blockInstance, Board::NODE_UPPER_LAYER);
}

void MK_GamePuzzleWallPaperPan::AddToTarget(MK_PuzzleBlockInstance* blockInstance, int) {
  PlaceAtBottom(blockInstance, Board::NODE_UPPER_LAYER);
}

void MK_GamePuzzleSpreadIcePan::AddToTarget(MK_PuzzleBlockInstance* blockInstance, int) {
  PlaceOnTop(blockInstance, Board::BLOCK_STATUS_LAYER);
}

void MK_GameStateGrass::AddToTarget(MK_PuzzleBlockInstance* blockInstance, int) {
  PlaceOnTop(blockInstance, Board::BLOCK_STATUS_LAYER);
}

void MK_GamePuzzleFoamPan::AddToTarget(MK_PuzzleBlockInstance* blockInstance, int) {
  PlaceOnTop(blockInstance, Board::NODE_LAYER);
}

void MK_GamePuzzleNoMaskPan::AddToTarget(MK_PuzzleBlockInstance* blockInstance, int) {
  PlaceOnTop(blockInstance, Board::TUTORIAL_LAYER);
}

void MK_GameStateWallPaper::AddToTarget(MK_PuzzleBlockInstance* blockInstance, int) {
  _owner = blockInstance;
  PlaceOnTop(blockInstance, Board::NODE_UPPER_LAYER);
}

void MK_GamePuzzleJigsawPan::ReSet(int index) { Render->Picture = PanSpriteList.at(index); }

void MK_GamePuzzleJigsawPan::AddToTarget(MK_PuzzleBlockInstance* blockInstance, int groupId) {
  // A reused tile may still hold the group of its last highlight, which would go on fading it.
  _cg = nullptr;
  PlaceAtBottom(blockInstance, Board::NODE_UPPER_LAYER);
  // With BaseOrder 10 and group 3 the order is 13, or 10 when NeedSetSortingOrder is off.
  Render->SortingOrder = BaseOrder + (NeedSetSortingOrder ? groupId : 0);
  SetColorAlpha(1);
}

void MK_GamePuzzleJigsawPan::OnUpdate() {
  // A group above the tile fades it already.
  if (_cg && !Object()->IsUnder(_cg->Object())) SetColorAlpha(_cg->Alpha);
}

void MK_GamePuzzleJigsawPan::HighlightSortingOrder(CanvasGroup* cg) {
  _cg = cg;
  // Adds to the current order, so tiles raised together keep their order among themselves. A
  // second call raises the tile again.
  Render->SortingOrder = Render->SortingOrder.value_or(BaseOrder) + Eliminating().JigsawBoardHighlight;
}

void MK_GamePuzzleJigsawPan::SetColorAlpha(float alpha) { Render->Tint.a = alpha; }

void MK_IndicateEdge::AddToTarget(MK_PuzzleBlockInstance* blockInstance, int) {
  PlaceOnTop(blockInstance, Board::NODE_BELOW_LAYER);
  image->Tint.a = 0;
  Tweens::Fade(image, 1, Switching().OutlineFadeTime);
}

void MK_IndicateEdge::RemoveFromTarget() {
  // Stops a fade-in still under way, so the two fades don't pull at the same alpha.
  Tweens::KillTarget(image);
  Tweens::Fade(image, 0, Switching().OutlineFadeTime).OnComplete([this] {
    // Unloads only after the fade. The base class is named because a plain call would come back to
    // this override.
    MK_GameStatePan::RemoveFromTarget();
  });
}
