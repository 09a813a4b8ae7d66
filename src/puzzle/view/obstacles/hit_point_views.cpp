/*
 * Shows what is left of obstacles that take several hits, through pictures, clips, effects and a
 * badge. A hit comes in by `DoHurt` or `DoPop`; many views answer it in `OnHPDown`, which updates
 * the look and plays the effect, and a pop then goes on to the base view, in some classes after a
 * delay. Subclasses change the order or timing of these steps, so check which level of `DoPop` or
 * `OnHPDown` a call names. `HasHpChanged` records as well as asks, so a second call in a row
 * answers no.
 */
#include "puzzle/view/obstacles/hit_point_views.h"

#include "engine/base/time.h"
#include "puzzle/core/game_events.h"
#include "puzzle/elements/dropping/dropping_configuration.h"
#include "puzzle/view/effects/shadow_helper.h"
#include "puzzle/view/obstacles/obstacle_support.h"

using namespace puzzle_view;

REGISTER_COMPONENT(MK_GamePuzzleHPNode);
REGISTER_COMPONENT(MK_GamePuzzleNodeHPSkeletal);
REGISTER_COMPONENT(MK_GamePuzzleNodeCake);
REGISTER_COMPONENT(MK_GamePuzzleNodeCookie);
REGISTER_COMPONENT(MK_GamePuzzleNodeDogRock);
REGISTER_COMPONENT(MK_GamePuzzleNodeJupiter);
REGISTER_COMPONENT(MK_GamePuzzleNodeRazidazeBox);
REGISTER_COMPONENT(MK_GamePuzzleNodeNut);
REGISTER_COMPONENT(MK_GamePuzzleNodeLauncher);
REGISTER_COMPONENT(MK_GamePuzzleNodeMusicBox);
REGISTER_COMPONENT(HitCounter);

// Damage beyond the last hit point counts as zero. Look-ups by hp - 1 then ask for index -1.
int MK_GamePuzzleHPNode::Hp() const { return std::max(NodeInstance->HitPoint(), 0); }

void MK_GamePuzzleHPNode::Reset() {
  MK_GamePuzzleNode::Reset();
  SetHPScene();
}

void MK_GamePuzzleHPNode::DoInfluenceAni(const InfluenceParam& influence) {
  // Wind is left to the base view, a click is answered here, and other influences are ignored.
  if (influence.InfluType == InfluenceType::Wind) return MK_GamePuzzleNode::DoInfluenceAni(influence);
  if (influence.InfluType != InfluenceType::Click) return;
  Effects::PlayHPDownEffcet(this, NameAt(ClickEffectName, Hp() - 1), kLongEffect);
  if (ClickAni) PlayClip(ClickAni, "click");
}

void MK_GamePuzzleHPNode::DoPop(MK_PuzzlePoppingMethod* method, Done finishCallBack) {
  // Virtual, so a subclass shows its own version of the hit before the base pop starts.
  OnHPDown();
  MK_GamePuzzleNode::DoPop(method, std::move(finishCallBack));
}

void MK_GamePuzzleHPNode::DoPopWithDelay(MK_PuzzlePoppingMethod* method, Done finishCallBack, float delay) {
  OnHPDown();
  // Goes straight to the base pop, as `MK_GamePuzzleHPNode::DoPop` would show the hit a second
  // time.
  PopLater(AfterPuzzleTime, this, delay, std::move(finishCallBack),
           [this, method](Done done) { MK_GamePuzzleNode::DoPop(method, std::move(done)); });
}

const Sprite* MK_GamePuzzleHPNode::GetCurrentHPTexture() const { return NearestAt(HPTextures, Hp() - 1); }
// Goes by what the hit left: from 3 to 2 it plays entry 2, and the last hit plays entry 0.
std::string MK_GamePuzzleHPNode::GetPoppingEffName() const { return NameAt(PopEffectName, Hp()); }

void MK_GamePuzzleHPNode::OnHPDown() {
  SetHPScene();
  PlayHPDownEffect();
}

void MK_GamePuzzleHPNode::ShowHPTexture() {
  // Without a picture for these hit points, the present one stays.
  if (const Sprite* picture = GetCurrentHPTexture()) ImageForAni->Picture = picture;
}

void MK_GamePuzzleHPNode::PlayHPDownEffect() const {
  Effects::PlayHPDownEffcet(this, GetPoppingEffName(), kLongEffect);
}

void MK_GamePuzzleNodeHPSkeletal::Reset() {
  SetRenderOrder(_skeletonAni, std::nullopt);
  MK_GamePuzzleHPNode::Reset();
}

std::optional<float> MK_GamePuzzleNodeHPSkeletal::CellDepth() const {
  const MK_PuzzleBlockInstance* const cell = NodeInstance ? NodeInstance->StayingBlock : nullptr;
  if (!cell) return std::nullopt;
  // On a 9 by 9 board, index 0 gives 81 and index 80 gives 1, so no cell reaches 0.
  return static_cast<float>(cell->ParentBoard->Width * cell->ParentBoard->Height - cell->Index);
}

void MK_GamePuzzleNodeHPSkeletal::SetPositionZ() {
  if (const auto depth = CellDepth(); depth && ShowObj) ShowObj->SetLocalPosition({0, 0, *depth});
}

void MK_GamePuzzleNodeHPSkeletal::DoInfluenceAni(const InfluenceParam& influence) {
  // Touch and wind share the click clips, and the parent's handler is not called.
  if (influence.InfluType != InfluenceType::Click && influence.InfluType != InfluenceType::Wind) return;
  PlayClip(_skeletonAni, NameAt(ClickAniName, Hp() - 1));
}

void MK_GamePuzzleNodeHPSkeletal::SetHPScene() {
  ShowHPTexture();
  // An unchanged count leaves the running clip alone. The record starts at -1, so a new view's
  // first call always counts as a change.
  if (HasHpChanged()) PlayClip(_skeletonAni, NameAt(IdleAniName, Hp() - 1));
}

void MK_GamePuzzleNodeHPSkeletal::OnHPDown() {
  MK_GamePuzzleHPNode::OnHPDown();
  // Comes after the parent's call, which may start the idle clip; the hit's clip must have the
  // last word.
  PlayClip(_skeletonAni, NameAt(PopAniName, Hp()));
}

void MK_GamePuzzleNodeCake::Reset() {
  MK_GamePuzzleNodeHPSkeletal::Reset();
  // Has to follow the parent's `Reset`, which clears the rig's order.
  SetRenderOrder(_skeletonAni, _defaultSorting);
}

void MK_GamePuzzleNodeCake::DoPop(MK_PuzzlePoppingMethod* method, Done finishCallBack) {
  // Lifts the rig out of its neighbours' order for the pop; the next `Reset` puts it back.
  SetRenderOrder(_skeletonAni, TopLayerOrder());
  MK_GamePuzzleNodeHPSkeletal::DoPop(method, std::move(finishCallBack));
}

void MK_GamePuzzleNodeCake::OnHPDown() {
  constexpr float kIdleAfter = 1;
  ShowHPTexture();
  PlayHPDownEffect();
  PlayClip(_skeletonAni, NameAt(PopAniName, Hp()));
  // The idle clip waits, so that it does not cut off the hit's clip. After hits at 0 and 0.5
  // seconds, the first timer already takes up the latest hit points at 1, and the second finds no
  // change at 1.5.
  AfterFrameTime(this, kIdleAfter, [this] {
    if (NodeInstance) SetHPScene();
  });
  PostSound(Hp() > 0 ? FWEvent::BoxHit_Play : FWEvent::BoxBreak_Play);
}

void MK_GamePuzzleNodeCookie::DoPop(MK_PuzzlePoppingMethod* method, Done finishCallBack) {
  constexpr float kCrumbleTime = 0.2f;
  // The hit shows at once and the node goes 0.2 seconds later.
  DoPopWithDelay(method, std::move(finishCallBack), kCrumbleTime);
}

void MK_GamePuzzleNodeCookie::OnHPDown() {
  MK_GamePuzzleNodeHPSkeletal::OnHPDown();
  PostSound(FWEvent::CookieBreak_Play);
}

void MK_GamePuzzleNodeDogRock::Reset() {
  MK_GamePuzzleNodeHPSkeletal::Reset();
  SetRenderOrder(_skeletonAni, _defaultSorting);
}

void MK_GamePuzzleNodeDogRock::DoPop(MK_PuzzlePoppingMethod*, Done finishCallBack) {
  PlayClip(_skeletonAni, "idle4");
  PlayHPDownEffect();
  // This pop goes by neither `OnHPDown` nor the parent's `DoPop`: it plays a fixed clip and the
  // effect, then starts the pop animation itself after `PopDelay`.
  PopLater(AfterFrameTime, this, PopDelay, std::move(finishCallBack), [this](Done done) {
    SetRenderOrder(_skeletonAni, TopLayerOrder());
    PlayPopAnimation(std::move(done));
  });
}

void MK_GamePuzzleNodeRazidazeBox::DoPop(MK_PuzzlePoppingMethod* method, Done finishCallBack) {
  PlayClip(_skeletonAni, "hit1");
  // The picture and effect for the hit also wait for `PopDelay`, as `OnHPDown` runs only inside
  // the delayed call.
  PopLater(AfterFrameTime, this, PopDelay, std::move(finishCallBack),
           [this, method](Done done) { MK_GamePuzzleHPNode::DoPop(method, std::move(done)); });
}

void SlowToSettleView::Reset() {
  MK_GamePuzzleNodeHPSkeletal::Reset();
  // Started here because `SetHPScene` settles only after its timer, and not at all if the hit
  // points match those last recorded.
  PlayIdle();
  constexpr int kNodeOrder = 1;
  SetRenderOrder(_skeletonAni, kNodeOrder);
  MK_PuzzleShadowHelper::ResetPuzzleLayer(Object());
}

void SlowToSettleView::DoPop(MK_PuzzlePoppingMethod* method, Done finishCallBack) {
  SetRenderOrder(_skeletonAni, TopLayerOrder() + 1);
  OnHPDown();
  MK_GamePuzzleHPNode::DoPop(method, std::move(finishCallBack));
}

void SlowToSettleView::PlayNodeIdleEffect(bool) {
  // Cleared first, because `PlayIdle` reads it to choose between running on and stopping after one
  // breath.
  _pauseIdle = false;
  if (NodeInstance) PlayIdle();
}

void SlowToSettleView::SetHPScene() {
  ShowHPTexture();
  // Compares when the timer ends, not when the hit lands, so of several quick hits only the first
  // timer to fire settles the view. The node may have gone by then.
  AfterFrameTime(this, PopAnimationTimer, [this] {
    if (NodeInstance && HasHpChanged()) OnSettled();
  });
}

void SlowToSettleView::PlayIdle() {
  const std::string idle = NameAt(IdleAniName, Hp() - 1);
  PlayClip(_skeletonAni, idle);
  if (!_pauseIdle || idle.empty()) return;
  // Held still, it breathes once and rests in the pose that its idle clip ends in.
  AfterFrameTime(this, _skeletonAni->LengthOf(idle), [this, idle] {
    // By now the pause may be over or another clip may have taken the rig, and neither must be
    // frozen.
    if (_pauseIdle && _skeletonAni->IsIn(idle)) _skeletonAni->Play("still");
  });
}

void MK_GamePuzzleNodeNut::Reset() {
  _beginNutFadeIn = false;
  SlowToSettleView::Reset();
}

void MK_GamePuzzleNodeNut::DoFadeIn(float) {
  if (ImageForAni) ImageForAni->Tint.a = 0;
  // From here `OnUpdate` raises the alpha. The flag stays set until `Reset`.
  _beginNutFadeIn = true;
}

void MK_GamePuzzleNodeNut::OnUpdate() {
  if (!_beginNutFadeIn || !ImageForAni) return;
  float& alpha = ImageForAni->Tint.a;
  // With a fade time of 0.5 seconds, a frame of 0.05 adds 0.1, so ten frames reach full sight. The
  // cap holds it at 1 afterwards.
  alpha = std::min(alpha + Time::Delta() / MK_DroppingConfiguration::Instance()->AlphaFadeInDuration, 1.f);
}

void MK_GamePuzzleNodeNut::OnHPDown() {
  // Passes over the skeletal parent, which would choose the pop clip by hp instead.
  MK_GamePuzzleHPNode::OnHPDown();
  PlayClip(_skeletonAni, NameAt(PopAniName, Hp() - 1));
}

void MK_GamePuzzleNodeLauncher::Reset() {
  SlowToSettleView::Reset();
  // The standing effect goes when the board moves, and comes back only when the view next settles.
  Listen<BoardMovingEvent>(this, [this](const auto&) { _eff.Release(); });
}

void MK_GamePuzzleNodeLauncher::SetPositionZ() {
  // Changes the depth alone, where the parent would also set the height to 0.
  if (const auto depth = CellDepth(); depth && ShowObj)
    ShowObj->SetLocalPosition({0, ShowObj->LocalPosition().y, *depth});
}

void MK_GamePuzzleNodeLauncher::UnloadEffs() {
  _eff.Release();
  SlowToSettleView::UnloadEffs();
}

void MK_GamePuzzleNodeLauncher::OnHPDown() {
  if (Hp() == 0) Effects::PlayHPDownEffcet(this, POP_NAME, kLongEffect);
  SlowToSettleView::OnHPDown();
}

void MK_GamePuzzleNodeLauncher::OnSettled() {
  SlowToSettleView::OnSettled();
  // The old effect goes first, even when the new hit points have none to replace it.
  _eff.Release();
  const std::string effect = NameAt(idleEffect, Hp() - 1);
  if (!effect.empty()) _eff = HeldEffect(Effects::PlayEffect(effect, Object(), PlaceOf(this), 0));
}

void MK_GamePuzzleNodeMusicBox::Reset() {
  MK_GamePuzzleHPNode::Reset();
  SetRenderOrder(Anim, _defaultSorting);
}

void MK_GamePuzzleNodeMusicBox::DoHurt(MK_PuzzlePoppingMethod*) {
  constexpr int kUnlockedAt = 2;
  // Its picture is all that tells how many hits it still takes.
  ShowHPTexture();
  if (Hp() == kUnlockedAt) Effects::PlayHPDownEffcet(this, "FX_MusicBox_breaklock", kBriefEffect);
}

void MK_GamePuzzleNodeMusicBox::DoPop(MK_PuzzlePoppingMethod* method, Done finishCallBack) {
  // One step above its resting order while the last tune plays, then the top layer once `PopDelay`
  // is over.
  SetRenderOrder(Anim, _defaultSorting + 1);
  PlayClip(Anim, NameAt(PopAniName, 0));
  PopLater(AfterFrameTime, this, PopDelay, std::move(finishCallBack), [this, method](Done done) {
    SetRenderOrder(Anim, TopLayerOrder());
    // Calls the base pop directly, so `OnHPDown` and its effect play no part.
    MK_GamePuzzleNode::DoPop(method, std::move(done));
  });
}

void HitCounter::OnLateUpdate() {
  constexpr float kJump = 1.7f;
  constexpr float kJumpTime = 0.3f;
  const MK_PuzzleNodeInstance* const node = View->NodeInstance;
  // A node that still waits in its generator has no cell, and is not to be seen.
  const int hits = node && node->StayingBlock ? node->HitPoint() : 0;
  Badge->SetActive(hits >= Least);
  const int before = std::exchange(shown_, hits);
  // Without this return the badge would start its jump again on every frame.
  if (hits == before) return;
  Label->Value = std::to_string(hits);
  // A badge coming from zero appears at its normal size. A change from 3 to 2 jumps to 1.7 and
  // shrinks back over 0.3 seconds.
  Badge->SetLocalScale(before == 0 ? 1 : kJump);
  if (before != 0) Tweens::Scale(Badge, 1.f, kJumpTime);
}
