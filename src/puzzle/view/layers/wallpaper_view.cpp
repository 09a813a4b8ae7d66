/*
 * Plays the end of one piece of wallpaper. RollUp turns the view towards a direction and drains
 * its picture. Pop chooses how the view goes: at once, after the time for one cell, or with a peel
 * that travels on until `isDead` is set and then fades out. The view listens for the power masks
 * from Reset until Pop.
 */
#include "puzzle/view/layers/wallpaper_view.h"

#include "foundation/events.h"
#include "foundation/time/puzzle_clock.h"
#include "foundation/time/step_routines.h"
#include "puzzle/extras/power_manager.h"
#include "puzzle/view/view_support.h"

using namespace puzzle_view;

REGISTER_COMPONENT(MK_GameStateWallPaperSkeletal);

void MK_GameStateWallPaperSkeletal::Reset(int) {
  Listen<AddMask>(this, &MK_GameStateWallPaperSkeletal::UsePower);
  Listen<RemoveMask>(this, &MK_GameStateWallPaperSkeletal::UsePowerDone);
  UsePowerDone();
  isDead = false;
  Object()->SetLocalRotation(Vec3(0));
  spriteRenderer->Object()->SetActive(true);
  spriteRenderer->FillAmount = 1;
  _skeletonAni->Object()->SetActive(false);
  maskTransform->SetActive(false);
  SetTravelled(0);
  SetPeelAlpha(1);
}

void MK_GameStateWallPaperSkeletal::RollUp(PuzzleDir dir) {
  if (dir == PuzzleDir::None) return;
  // A heading of 90 degrees needs no turn, and one of 0 gives -90. The view's own y axis thus
  // points along `dir`, and SetTravelled moves the peel along that axis.
  Object()->SetLocalRotation(Turn(HeadingOf(Vec3(MK_PuzzleDirUtility::ToVector2(dir), 0)) - 90));
  Tweens::Value(this, 1, 0, Eliminating().WallPaperMoveOneBlockTime, [this](float left) {
    spriteRenderer->FillAmount = left;
  }).SetEase(Ease::Linear);
}

void MK_GameStateWallPaperSkeletal::Pop(int param, Done) {
  // From here on, no mask event may change a view that is on its way out.
  StopListening(this);
  UsePowerDone();
  const float cell_time = Eliminating().WallPaperMoveOneBlockTime;
  if (param == kCarried) return AfterFrameTime(this, cell_time, [this] { OnDead(); });
  if (param == static_cast<int>(PuzzleDir::None)) return OnDead();
  PlayAni();
  // Only the flat picture is hidden after one cell. The object must stay, since Peel still runs on
  // it.
  AfterFrameTime(this, cell_time, [this] { spriteRenderer->Object()->SetActive(false); });
}

void MK_GameStateWallPaperSkeletal::PlayAni() {
  maskTransform->SetActive(true);
  _skeletonAni->Object()->SetActive(true);
  _skeletonAni->SortingOrder = MK_GamePuzzleBoard::GetSortLayer(MK_GamePuzzleBoard::NODE_UPPER_LAYER) + 1;
  _skeletonAni->SetAnimation(AnimationName, true);
  TorvikCoroutine::Instance()->StartCoroutine(this, Peel());
}

Routine MK_GameStateWallPaperSkeletal::Peel() {
  const MK_EliminateConfiguration& tuning = Eliminating();
  for (float cells = 0; !isDead;) {
    // At 0.2 seconds a cell, a frame of 0.05 adds a quarter of a cell.
    cells += MK_PuzzleTimer::deltaTime() / tuning.WallPaperMoveOneBlockTime;
    SetTravelled(cells);
    co_await NextFrame();
  }
  // A fade time of zero skips the loop, and with it the division. In the last pass the ratio may
  // go a little above 1.
  for (float _animateTime = 0; _animateTime < tuning.WallPaperFadeOutTime;) {
    _animateTime += MK_PuzzleTimer::deltaTime();
    SetPeelAlpha(tuning.WallPaperFadeOutCurve.Evaluate(_animateTime / tuning.WallPaperFadeOutTime));
    co_await NextFrame();
  }
  OnDead();
}

void MK_GameStateWallPaperSkeletal::SetTravelled(float cells) {
  // The mask reaches from the start to the roll, which stays half a cell behind its end: after 2
  // cells the mask is 2 long and the roll sits at 1.5.
  maskTransform->SetLocalScale({1, cells, 1});
  _skeletonAni->Object()->SetLocalPosition(
      Vec2(0, (cells - 0.5f) * MK_GameMain::Instance()->GetBlockSize().y));
}

void MK_GameStateWallPaperSkeletal::SetPeelAlpha(float alpha) {
  _skeletonAni->Tint.a = alpha;
  maskTransform->GetComponent<Image>()->Tint.a = alpha;
}
