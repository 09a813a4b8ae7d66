/*
 * Draws foam as tiles joined across cells, refreshed when foam appears, bursts or leaves.
 * `InitWithoutAnim` or `PlayInitAnim` has to run first, because they record the cell that each
 * refresh works on; without a cell a refresh does nothing.
 */
#include "puzzle/view/obstacles/foam_views.h"

#include "puzzle/view/obstacles/obstacle_support.h"
#include "puzzle/view/tiles/joined_tiles.h"

using namespace puzzle_view;

REGISTER_COMPONENT(MK_GamePuzzleNodeFoam);
REGISTER_COMPONENT(MK_GamePuzzleNodeHardFoam);
REGISTER_COMPONENT(MK_GamePuzzleNodeFoamFX);

namespace {

constexpr const char* kBurstEffect = "Fendl_FX_Foam_Animation";

/// Foam that has burst is gone from sight, though it holds its cell a moment longer.
bool ShowsFoam(const MK_PuzzleBlockInstance* block) {
  // The order matters: the node is read only once the cell has passed the first test.
  return block->CanSpreadFoam() && block->StayingNode->HitPoint() > 0;
}

}  // namespace

void MK_GamePuzzleNodeFoam::InitWithoutAnim() {
  _ownerBlock = NodeInstance->StayingBlock;
  RefreshFoamPan();
}

void MK_GamePuzzleNodeFoam::PlayInitAnim(PuzzleDir dir) {
  _ownerBlock = NodeInstance->StayingBlock;
  const SceneObject* const effect =
      Effects::PlayEffect("Fendl_FoamFX", PlaceOf(_ownerBlock), _effectDuration);
  if (auto* growth = ComponentOf<MK_GamePuzzleNodeFoamFX>(effect)) growth->PlayEffect(dir);
  // With the default times the tiles appear at 0.22 seconds, under an effect that lasts 0.27, so
  // the effect covers the change.
  AfterPuzzleTime(this, _showFoamTime, [this] { RefreshFoamPan(); });
  PostSound(FWEvent::Ice_Grow_Play);
}

void MK_GamePuzzleNodeFoam::RefreshFoamPan() const {
  if (_ownerBlock) MK_SpliceUtility::Refresh(_ownerBlock, "Fendl_Foam", ShowsFoam);
}

void MK_GamePuzzleNodeFoam::DoPop(MK_PuzzlePoppingMethod* method, Done finishCallBack) {
  _startDropOutDelay = _dieDelay = Eliminating().FoamLeaveBlockDelay;
  if (ImageForAni) ImageForAni->SetEnabled(false);
  Effects::PlayHPDownEffcet(this, kBurstEffect, kBriefEffect);
  // The hit points are already spent, so `ShowsFoam` rejects this cell and its tiles go now,
  // before the node leaves.
  RefreshFoamPan();
  PostSound(FWEvent::Ice_Break_Play);
  MK_GamePuzzleNode::DoPop(method, std::move(finishCallBack));
}

// There is no flight to wait for, so the drop-out is reported done straight away.
void MK_GamePuzzleNodeFoam::PlayNodeDropOutAnimation(Vec3) { NodeInstance->DoDropOutDone(false); }

void MK_GamePuzzleNodeFoam::Kill() {
  MK_GamePuzzleNode::Kill();
  // Comes after the base `Kill`, so the tiles are drawn for the cell as that leaves it, and before
  // the cell is forgotten, as the refresh needs it.
  RefreshFoamPan();
  _ownerBlock = nullptr;
}

void MK_GamePuzzleNodeHardFoam::PlaySpreadAnim() { PlayClip(_skeletonAni, "click"); }

void MK_GamePuzzleNodeHardFoam::DoHurt(MK_PuzzlePoppingMethod*) {
  PlayClip(_skeletonAni, "hit");
  Effects::PlayHPDownEffcet(this, kBurstEffect, kBriefEffect);
}

void MK_GamePuzzleNodeFoamFX::PlayEffect(PuzzleDir dir) {
  // `Count` and anything above it is no direction, and plays no clip.
  if (dir < PuzzleDir::Count) PlayClip(skeletonAni, LowerWord(dir));
}
