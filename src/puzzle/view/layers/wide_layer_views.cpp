/*
 * Shows three kinds of layer whose picture depends on more than their own cell. Ice looks for iced
 * neighbours to choose and turn its inflow effect, then shows a bubble that drifts until the view
 * is disabled. A popsicle is fitted over its block list first, which also records whether it lies
 * down, and its pop relies on that. A jigsaw piece picks its sprites in `Reset`, before it flies
 * in, and a highlight changes the draw order that it lands with.
 */
#include "puzzle/view/layers/wide_layer_views.h"

#include "engine/base/random.h"
#include "foundation/time/step_routines.h"
#include "puzzle/elements/block_group.h"
#include "puzzle/elements/layers/jigsaw.h"
#include "puzzle/view/effects/shadow_helper.h"
#include "puzzle/view/layers/layer_view_support.h"

using namespace puzzle_view;

REGISTER_COMPONENT(MK_GameStateSpreadingIce);
REGISTER_COMPONENT(MK_GameStatePopsicle);
REGISTER_COMPONENT(MK_GameStateJigsawBoard);

namespace {

// Draw orders of a jigsaw's piece.
constexpr int kFlyingPieceOrder = 120;
constexpr int kPlacedPieceOrder = 91;

}  // namespace

void MK_GameStateSpreadingIce::Reset(int) {
  Object()->SetLocalScale(1);
  image->Object()->SetActive(false);
  SpreadingEffect->SetActive(false);
  SpreadingAnim->ResetTrigger("single");
  SpreadingAnim->ResetTrigger("corner");
}

void MK_GameStateSpreadingIce::Pop(int left, Done popFinish) {
  // The effect is given the place now, so it needs nothing from this view, which may be dead when
  // the delay ends. `popFinish` does not wait for the effect.
  AfterPuzzleTime(LevelOwner(), Eliminating().SpreadingIceFXDelay,
                  [place = PlaceOf(this)] { Effects::PlayEffect("FX_WaterDrop", place, kShortEffect); });
  CallIfSet(popFinish);
  if (left <= 0) OnDead();
}

void MK_GameStateSpreadingIce::OnDisable() {
  StopAllRoutines();
  if (image) Tweens::KillTarget(image->Object());
}

void MK_GameStateSpreadingIce::ShowSpreadingEffect(const MK_PuzzleBlockInstance* block, Done cb) {
  const bool left = CheckIceOnDir(block, PuzzleDir::Left);
  const bool right = CheckIceOnDir(block, PuzzleDir::Right);
  const bool up = CheckIceOnDir(block, PuzzleDir::Up);
  const bool down = CheckIceOnDir(block, PuzzleDir::Down);
  // Four corners, then four sides, each a quarter turn on from the last.
  const std::array sources{left && down, right && down, right && up, left && up, down, right, up, left};
  // The first source that holds wins, so corners go before sides. With ice above alone the index
  // is 6, which gives "single" turned by 180 degrees; with ice left, below and right it is 0, the
  // unturned corner. With no iced neighbour the search ends at 8, and "single" plays unturned.
  const auto source = std::ranges::find(sources, true) - sources.begin();
  SpreadingEffect->SetActive(true);
  SpreadingEffect->SetLocalRotation(Turn(static_cast<float>(source % 4) * 90));
  SpreadingAnim->SetTrigger(source < 4 ? "corner" : "single");

  // The timer belongs to the level, so `cb` is called even if this view has gone; the view's own
  // members are touched only while it lives.
  AfterPuzzleTime(LevelOwner(), Eliminating().SpreadingIceDuration, [this, use = Owner(this), cb] {
    if (use.IsAlive()) {
      SetShowImage();
      SpreadingEffect->SetActive(false);
    }
    CallIfSet(cb);
  });
}

void MK_GameStateSpreadingIce::SetShowImage() {
  image->Object()->SetActive(true);
  image->Picture = ShowImage.at(Random::Shared().Range(0, static_cast<int>(ShowImage.size()) - 1));
  image->Object()->SetLocalPosition(GetNewPosition());
  image->SetNativeSize();
  StartRoutine(Drift());
}

bool MK_GameStateSpreadingIce::CheckIceOnDir(const MK_PuzzleBlockInstance* block, PuzzleDir dir) {
  const MK_PuzzleBlockInstance* const neighbour = block->GetCoordNeighbour(dir);
  return neighbour && !neighbour->InvalidBlock && neighbour->IsSpreadingIceBlock();
}

Vec3 MK_GameStateSpreadingIce::GetNewPosition() {
  constexpr float kReach = 45;
  constexpr float kRim = 40;
  constexpr int kDraws = 5;
  Vec3 place(0);
  // Draws again while the point is inside the rim on both axes. With even draws that happens about
  // 79 times in 100, (80/90) squared, so about 31 times in 100 all five fall inside and the last
  // one is kept.
  for (int draw = 0; draw < kDraws && std::abs(place.x) < kRim && std::abs(place.y) < kRim; ++draw) {
    place.x = Random::Shared().Range(-kReach, kReach);
    place.y = Random::Shared().Range(-kReach, kReach);
  }
  return place;
}

Routine MK_GameStateSpreadingIce::Drift() {
  const MK_EliminateConfiguration& tuning = Eliminating();
  while (true) {
    co_await Seconds(Random::Shared().Range(tuning.BubbleWaitMin, tuning.BubbleWaitMax));
    Tweens::LocalMove(image->Object(), GetNewPosition(), tuning.BubbleMoveDuration);
    co_await Seconds(tuning.BubbleMoveDuration);
  }
}

void MK_GameStatePopsicle::AdjustTransform(const BlockList& bList) {
  float scale = 1;
  MK_PuzzleShadowHelper::ResetPuzzleLayer(Object());
  Object()->SetPosition(GetCenterPostion(bList));
  // `GetRotation` also sets `scale`, so it must run before the picture is sized. Cells 2 wide and
  // 4 high give 2, and a `ScaleOffset` of 0.95 makes that 1.9.
  Object()->SetLocalRotation(GetRotation(bList, scale));
  image->Object()->SetLocalScale(Vec3(Vec2(scale * ScaleOffset), 1));
}

void MK_GameStatePopsicle::Pop(int left, Done popFinish) {
  if (left > 0) return;
  if (Vec3 counter; MK_GameMain::Instance()->GetTargetPosition(MK_GameTargetType::FindHidden, counter)) {
    TorvikCoroutine::Instance()->StartCoroutine(LevelOwner(),
                                                PlayPopAnimation(counter, std::move(popFinish)));
    return;
  }
  CallIfSet(popFinish);
  OnDead();
}

Vec3 MK_GameStatePopsicle::GetCenterPostion(const BlockList& bList) const {
  return PuzzleBlockGroup{.Members = bList}.MiddlePosition() + PositionOffset;
}

// `bList` must not be empty, since the span needs a lowest and a highest cell. Both ends count, so
// columns 3 to 4 span 2. A square block counts as lying down.
Vec3 MK_GameStatePopsicle::GetRotation(const BlockList& bList, float& scale) {
  const auto span = [&bList](int FastVector2Int::*axis) {
    const auto along = [axis](const MK_PuzzleBlockInstance* block) { return block->Coord.*axis; };
    const auto [lowest, highest] = std::ranges::minmax(bList, {}, along);
    return along(highest) - along(lowest) + 1;
  };
  const int width = span(&FastVector2Int::x);
  const int height = span(&FastVector2Int::y);
  _shouldRotate = width >= height;
  scale = static_cast<float>(std::max(width, height)) / 2;
  return Turn(_shouldRotate ? -90 : 0);
}

void MK_GameStatePopsicle::DoScale(Vec3 scaleTo, float duration) {
  Tweens::Scale(image->Object(), scaleTo, duration);
}

Routine MK_GameStatePopsicle::PlayPopAnimation(Vec3 target, Done popFinish) {
  constexpr float kStandUpTime = 0.5f;
  constexpr float kShrinkTime = 1.5f;
  Object()->SetParent(MK_GameMain::Instance()->GetPopEffLayer(kCollectLayer));
  if (_shouldRotate) {
    PopsicleAni->Play(POPSICLE_ROTATE_ANI_NAME);
    co_await TorvikWaitForSeconds(kStandUpTime);
  }
  PopsicleAni->Play(POPSICLE_IDLE_ANI_NAME);
  DoScale(Vec3(Vec2(Switching().PopsicleMaxScale), 1), Switching().PopsicleIdleTime);
  co_await TorvikWaitForSeconds(Switching().PopsicleIdleTime);

  // The shrink is not waited for, so the drop to the counter starts along with it. `popFinish` is
  // called before `OnDead`, and even if the view has gone by then.
  DoScale(finalScale, kShrinkTime);
  Effects::PlayNodeDropOutAnimation(target, Object(), [this, use = Owner(this), popFinish] {
    CallIfSet(popFinish);
    if (use.IsAlive()) OnDead();
  });
}

void MK_GameStateJigsawBoard::Reset(int) {
  constexpr int kShaded = 16;
  // Forgets an earlier highlight, which would otherwise keep the next flight from lowering the
  // piece when it lands.
  _cg = nullptr;
  Anim->Object()->SetActive(false);
  SetPieceOrder(kFlyingPieceOrder);

  const auto* const seal = static_cast<const MK_PuzzleStateJigsawBoard*>(logicState);
  const MK_PuzzleBlockInstance* const cell = seal->Cell();
  const auto joined = [&](PuzzleDir dir) { return seal->IsJoinedTo(cell->GetCoordNeighbour(dir)); };
  const bool left = joined(PuzzleDir::Left);
  const bool up = joined(PuzzleDir::Up);
  const bool right = joined(PuzzleDir::Right);
  const bool down = joined(PuzzleDir::Down);
  const bool shaded = MK_GamePuzzleBlock::ShouldEnabledShadow(cell->Coord.x, cell->Coord.y);
  // The sides make a number from 0 to 15 and shade adds 16, so `PieceSprites` needs 32 entries.
  // Joined left and right on a shaded cell gives 1 + 4 + 16 = 21.
  Render->Picture = PieceSprites.at((left | up << 1 | right << 2 | down << 3) + (shaded ? kShaded : 0));
  // A corner is free when neither of its two sides is joined. A piece joined at the left alone
  // gets sprites 0, 3, 4 and 7.
  CornerTL->Picture = CornerSprites.at(left || up ? 0 : 1);
  CornerTR->Picture = CornerSprites.at(right || up ? 2 : 3);
  CornerBL->Picture = CornerSprites.at(left || down ? 4 : 5);
  CornerBR->Picture = CornerSprites.at(right || down ? 6 : 7);
}

void MK_GameStateJigsawBoard::UpdateImage(Vec3 position, Done onComplete) {
  constexpr float kFlightTime = 1.3f;
  Anim->Object()->SetActive(true);
  ShadowGroup->SetActive(true);
  PieceImage->SetPosition(position);
  Tweens::LocalMove(PieceImage, Vec3(0), kFlightTime).OnComplete([this] {
    ShadowGroup->SetActive(false);
    // A piece highlighted in mid-flight keeps its raised order.
    if (!_cg) SetPieceOrder(kPlacedPieceOrder);
  });
  if (onComplete) Tweens::Delay(LevelOwner(), kFlightTime, std::move(onComplete));
}

void MK_GameStateJigsawBoard::HighlightSortingOrder(CanvasGroup* cg) {
  _cg = cg;
  SetPieceOrder(kPlacedPieceOrder + Eliminating().JigsawBoardHighlight);
}

void MK_GameStateJigsawBoard::SetPieceOrder(int order) {
  for (Image* part : PieceImage->GetComponentsInChildren<Image>(true)) part->SortingOrder = order;
}
