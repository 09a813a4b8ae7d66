/*
 * Draws three popcorn obstacles and plays their hit and pop effects. The bar and the piece share
 * one scheme: a high drawing order in flight and a lower one at rest, with the piece one above the
 * bar in both states (120 over 119, 32 over 31). The box and the bar report a pop as finished at
 * once, without waiting for the effect they have just started, while the piece leaves that to its
 * base class.
 */
#include "puzzle/view/obstacles/popcorn_views.h"

#include "puzzle/view/obstacles/obstacle_support.h"

using namespace puzzle_view;

REGISTER_COMPONENT(MK_GamePuzzleNodePCornBox);
REGISTER_COMPONENT(MK_GamePuzzleNodePCornBar);
REGISTER_COMPONENT(MK_GamePuzzleNodePCornPiece);

void MK_GamePuzzleNodePCornBox::Reset() {
  MK_GamePuzzleNode::Reset();
  SetIdleEffect(NodeInstance->HitPoint());
}

void MK_GamePuzzleNodePCornBox::DoHurt(MK_PuzzlePoppingMethod*) {
  SetIdleEffect(NodeInstance->HitPoint());
  PlayClip(Anim, "hit");
  Effects::PlayHPDownEffcet(this, "FX_popcornbox_Hit", kBriefEffect);
}

void MK_GamePuzzleNodePCornBox::DoPop(MK_PuzzlePoppingMethod*, Done finishCallBack) {
  Effects::PlayHPDownEffcet(this, "FX_popcornbox_Pop", kBriefEffect);
  finishCallBack();
}

// At any other count both are hidden, so a box with three hit points shows neither.
void MK_GamePuzzleNodePCornBox::SetIdleEffect(int hp) {
  IdleEffect1->SetActive(hp == 2);
  IdleEffect2->SetActive(hp == 1);
}

void MK_GamePuzzleNodePCornBar::SetDirection(PuzzleDir dir) {
  _dir = dir;
  const bool upright = dir == PuzzleDir::Up;
  VertAnim->Object()->SetActive(upright);
  HoriAnim->Object()->SetActive(!upright);
  _anim = upright ? VertAnim : HoriAnim;
  PlayClip(_anim, "whole");
  SetRenderOrder(_anim, _flyingOrder);
}

// SetDirection must have run before, as it is what chooses `_anim`.
void MK_GamePuzzleNodePCornBar::StopFlying() { SetRenderOrder(_anim, _defaultSorting); }

void MK_GamePuzzleNodePCornBar::DoHurt(MK_PuzzlePoppingMethod*) {
  PlayClip(_anim, "hit");
  Effects::PlayHPDownEffcet(this, GetEffect(1), kBriefEffect);
}

void MK_GamePuzzleNodePCornBar::DoPop(MK_PuzzlePoppingMethod*, Done finishCallBack) {
  Effects::PlayHPDownEffcet(this, GetEffect(0), kBriefEffect);
  finishCallBack();
}

// The number in the name runs against the index: for an upright bar, DoHurt passes 1 and gets
// "FX_popcornbox_v_01", and DoPop passes 0 and gets "FX_popcornbox_v_02".
std::string MK_GamePuzzleNodePCornBar::GetEffect(int index) const {
  return fmt::format("FX_popcornbox_{}_0{}", _dir == PuzzleDir::Up ? 'v' : 'h', 2 - index);
}

void MK_GamePuzzleNodePCornPiece::Reset() {
  MK_GamePuzzleNode::Reset();
  SetRenderOrder(Anim, _defaultSorting);
}

void MK_GamePuzzleNodePCornPiece::StartToFly() { SetRenderOrder(Anim, _flyingOrder); }

void MK_GamePuzzleNodePCornPiece::DoPop(MK_PuzzlePoppingMethod* method, Done finishCallBack) {
  // This order stays until Reset puts the resting one back.
  SetRenderOrder(Anim, TopLayerOrder());
  Effects::PlayHPDownEffcet(this, "FX_popcorn", kBriefEffect);
  MK_GamePuzzleNode::DoPop(method, std::move(finishCallBack));
}
