/*
 * Turns the life or the wall mask of four obstacle layers into pictures, clips and effects. Reset
 * shows the current state. Pop receives what a hit has left, plays the hit, and leads to OnDead
 * when nothing remains. Idle looks are stored from one life up and picked with `life - 1`, while
 * hit effects are picked by the life that is left. Walls and chains put off their unloading, so
 * that the break can be seen.
 */
#include "puzzle/view/layers/simple_layer_views.h"

#include "puzzle/elements/layer.h"
#include "puzzle/view/layers/layer_view_support.h"

using namespace puzzle_view;

REGISTER_COMPONENT(MK_GameStateBrick);
REGISTER_COMPONENT(MK_GameStateChain);
REGISTER_COMPONENT(MK_GameStateIce);
REGISTER_COMPONENT(MK_GameStateJelly);

namespace {

constexpr std::array kWallIdleClips{"idle_h", "idle_s"};
constexpr std::array kWallBreakClips{"bom_h", "bom_s"};
constexpr float kWallBreakTime = 0.25f;
constexpr float kChainBreakTime = 0.2f;

}  // namespace

void MK_GameStateBrick::Reset(int bits) {
  for (size_t wall = 0; wall < _visibleBricks.size(); ++wall) {
    // A mask of 2 hides wall 0 and shows wall 1.
    _visibleBricks[wall] = bits >> wall & 1;
    ShowImages.at(wall)->Object()->SetActive(_visibleBricks[wall]);
    if (_visibleBricks[wall]) ShowImages[wall]->SetAnimation(kWallIdleClips[wall], true);
  }
}

void MK_GameStateBrick::Pop(int bits, Done popFinish) {
  // A negative mask changes no wall and does not end the view, but `popFinish` is still called.
  for (size_t wall = 0; bits >= 0 && wall < _visibleBricks.size(); ++wall) {
    const bool stands = bits >> wall & 1;
    // Only a wall that stood and now does not will break. From mask 3 to mask 2, wall 0 breaks and
    // wall 1 is skipped. The new state is stored in the same step, so a wall breaks once.
    if (!std::exchange(_visibleBricks[wall], stands) || stands) continue;
    ShowImages[wall]->SetAnimation(kWallBreakClips[wall], false);
    Effects::PlayEffect("Bomb_wall", PlaceOf(ShowImages[wall]), kShortEffect);
    PostSound(FWEvent::BaffleBreak_Play);
  }
  if (bits == 0) OnDead();
  CallIfSet(popFinish);
}

void MK_GameStateBrick::OnDead() {
  AfterPuzzleTime(this, kWallBreakTime, [this] { MK_GamePuzzleState::OnDead(); });
}

void MK_GameStateChain::Reset(int life) {
  _hp = life;
  if (life < 1) return OnDead();
  // More lives than looks show the strongest look: a pooled view would otherwise keep the pose of its last
  // chain, which may be one that has broken.
  if (!_idleAniName.empty()) _skeletonAni->SetAnimation(Nearest(_idleAniName, life - 1), true);
}

void MK_GameStateChain::Pop(int left, Done) {
  Effects::PlayChainEffect(this, left);
  PostSound(FWEvent::BeltBreak_Play);
  // Reset comes first because it starts the idle clip, which would otherwise replace the break
  // clip. With no life left it also starts the 0.2 seconds in which the break clip plays.
  Reset(left);
  if (left >= 0 && left < std::ssize(_popAniName)) _skeletonAni->SetAnimation(_popAniName[left], false);
}

void MK_GameStateChain::DoInfluenceAni(const InfluenceParam& influPara) {
  const bool rattles =
      influPara.InfluType != InfluenceType::None && influPara.InfluType != InfluenceType::Blast;
  // Two lives play the second clip. A broken chain, with no life, does not rattle.
  if (rattles && _hp >= 1 && _hp <= std::ssize(_clickAniName))
    _skeletonAni->SetAnimation(_clickAniName[_hp - 1], false);
}

void MK_GameStateChain::OnDead() {
  AfterPuzzleTime(this, kChainBreakTime, [this] { MK_GamePuzzleState::OnDead(); });
}

void MK_GameStateIce::Reset(int life) {
  Object()->SetLocalScale(1);
  image->Picture = Nearest(ShowImage, life - 1);
}

void MK_GameStateIce::Pop(int left, Done popFinish) {
  if (left > 0) image->Picture = Nearest(ShowImage, left - 1);
  // The effect hangs on the parent, because the ice itself is unloaded below after its last life.
  Effects::PlayEffect(Nearest(EFFECT_NAMES, left), Object()->Parent(), PlaceOf(this), kLongEffect);
  CallIfSet(popFinish);
  if (left <= 0) OnDead();
}

void MK_GameStateJelly::Reset(int life) {
  Object()->SetLocalScale(1);
  ShowLife(life);
}

void MK_GameStateJelly::Pop(int left, Done popFinish) {
  PostSound(FWEvent::JellyNerf_Play);
  Effects::PlayEffect(Nearest(CoversCherry() ? EFFECT_NAMES_CHERRY : EFFECT_NAMES, left),
                      MK_GameMain::Instance()->GetPopEffLayer("FX_Jelly"), PlaceOf(this), kShortEffect);
  if (left > 0) {
    ShowLife(left);
    // `left` is copied, so the wobble belongs to this hit even if another one follows within the
    // delay.
    AfterFrameTime(this, SkeletalDelayTime, [this, left] {
      SkeletonAni->SetAnimation(Nearest(CoversCherry() ? PopAniNameForCherry : PopAniName, left - 1), false);
    });
  }
  CallIfSet(popFinish);
  if (left <= 0) OnDead();
}

// The model is asked each time, so `logicState` must be set before Reset is called with any life.
bool MK_GameStateJelly::CoversCherry() const { return logicState->GetOwnerType() == NodeType::Cherry; }

void MK_GameStateJelly::ShowLife(int life) {
  SkeletonAni->SetEnabled(life > 0);
  if (life > 0)
    SkeletonAni->SetAnimation(Nearest(CoversCherry() ? IdleAniNameForCherry : IdleAniName, life - 1), false);
}
