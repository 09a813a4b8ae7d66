/*
 * Matches several obstacles' pictures and effects to their nodes' colours, using a `NodeValue` as
 * an index into a sprite list or as part of an asset name. `Reset` dresses a view for its node,
 * and later hits or colour changes adjust that look. The discolour ball works in timed steps: an
 * effect at once, a cross-fade after a delay, and a check for a match when the fade ends.
 */
#include "puzzle/view/obstacles/coloured_views.h"

#include "engine/assets/assets.h"
#include "engine/scene/scene.h"
#include "puzzle/elements/nodes/special_nodes.h"
#include "puzzle/match/popping_method.h"
#include "puzzle/view/obstacles/obstacle_support.h"

using namespace puzzle_view;

REGISTER_COMPONENT(MK_GamePuzzleNodeJigsawPiece);
REGISTER_COMPONENT(MK_GamePuzzleNodeDiscolorBall);
REGISTER_COMPONENT(MK_GamePuzzleNodeColorRocket);
REGISTER_COMPONENT(MK_GamePuzzleNodePaint);
REGISTER_COMPONENT(MK_GamePuzzleNodeCherry);
REGISTER_COMPONENT(MK_GamePuzzleNodeEmpty);
REGISTER_COMPONENT(MK_GamePuzzleNodeSpice);

namespace {

const Sprite* PictureOf(const std::vector<const Sprite*>& pictures, NodeValue colour) {
  return NearestAt(pictures, static_cast<int>(colour));
}

}  // namespace

void MK_GamePuzzleNodeJigsawPiece::Reset() {
  MK_GamePuzzleNode::Reset();
  ImageForAni->Picture = PictureOf(ShowImages, NodeInstance->Value);
}

void MK_GamePuzzleNodeDiscolorBall::Reset() {
  // A fade left over from before would go on changing the alpha that `ReSetColor` is about to set
  // to 0.
  Tweens::KillTarget(oldImage);
  MK_GamePuzzleNode::Reset();
  ReSetColor();
}

void MK_GamePuzzleNodeDiscolorBall::ReSetColor() {
  ImageForAni->Picture = PictureOf(ShowImages, NodeInstance->Value);
  oldImage->Tint.a = 0;
}

void MK_GamePuzzleNodeDiscolorBall::OnColorChange(NodeValue newColor, NodeValue oldColor) {
  AddHightlightEffect(
      Effects::PlayEffect("Fendl_FX_DiscolorBall_" + Word(newColor), Object(), PlaceOf(this), EffectTime));
  oldImage->Picture = PictureOf(ShowImages, oldColor);
  // The old picture is set while it is still transparent. The new one is read from the node when
  // the delay ends, so after two quick changes the latest colour shows.
  AfterPuzzleTime(this, ChangeColorDelay, [this] { ChangeColor(); });
}

void MK_GamePuzzleNodeDiscolorBall::ChangeColor() {
  // The node may have gone, or lost its last hit point, during the delay. Then there is neither a
  // fade nor a match check.
  if (!NodeInstance || NodeInstance->HitPoint() <= 0) return;
  ImageForAni->Picture = PictureOf(ShowImages, NodeInstance->Value);
  // The old picture takes over in full as the new one goes clear, so the fade starts from what was
  // on screen.
  ImageForAni->Tint.a = 0;
  oldImage->Tint.a = 1;
  Tweens::Fade(ImageForAni, 1, ChangeColorDuration);
  Tweens::Fade(oldImage, 0, ChangeColorDuration);
  // The match waits for the fade: with the default times, 1 + 0.3 = 1.3 seconds after
  // `OnColorChange`.
  AfterPuzzleTime(this, ChangeColorDuration, [this] {
    if (NodeInstance) NodeInstance->CheckPop();
  });
}

void MK_GamePuzzleNodeDiscolorBall::OnDropOutStart(Done finishCallBack) {
  using namespace MK_TargetToNodeTypeConfiguration;
  if (const MK_GameTargetType target = GetTargetType(NodeInstance); target != MK_GameTargetType::None) {
    ImageForAni->Picture = Assets::LoadSprite("Puzzle/" + TargetToPicName(target));
  }
  MK_GamePuzzleNode::OnDropOutStart(std::move(finishCallBack));
}

void MK_GamePuzzleNodeColorRocket::RefreshColors() {
  // The cast is unchecked, so this needs a node, and one of exactly this kind.
  const std::vector<NodeValue>& colours =
      static_cast<const MK_PuzzleNodeColorRocket*>(NodeInstance)->ColorList;
  // Goes by slots, not colours. With three slots and two colours, the third slot gets `None` and
  // is hidden; colours beyond the last slot are not shown.
  for (size_t i = 0; i < ColorSlots.size(); ++i) {
    const NodeValue colour = i < colours.size() ? colours[i] : NodeValue::None;
    ColorSlots[i]->Object()->SetActive(colour != NodeValue::None);
    ColorSlots[i]->Picture = PictureOf(ColorSprites, colour);
  }
}

void MK_GamePuzzleNodeColorRocket::DoHurt(MK_PuzzlePoppingMethod*) {
  PlayClip(Anim, "hit");
  Effects::PlayHPDownEffcet(this, "FX_ColorRocket_Hit", kBriefEffect);
}

void MK_GamePuzzleNodeColorRocket::DoPop(MK_PuzzlePoppingMethod* method, Done finishCallBack) {
  Effects::PlayHPDownEffcet(this, "FX_ColorRocket_Pop", kBriefEffect);
  MK_GamePuzzleNode::DoPop(method, std::move(finishCallBack));
}

std::string MK_GamePuzzleNodePaint::ColorToSkin(NodeValue color) {
  if (color == NodeValue::None) return "default";
  // Cyan wears the skin named "orange"; other colours use their own name in lower case.
  return color == NodeValue::Cyan ? "orange" : LowerWord(color);
}

void MK_GamePuzzleNodePaint::Reset() {
  MK_GamePuzzleNode::Reset();
  Wear(NodeInstance->Value);
}

void MK_GamePuzzleNodePaint::DoHurt(MK_PuzzlePoppingMethod* method) {
  // Only the first hit on an unpainted node sets the colour. It must come before `Splash`, which
  // names its effect after `_currentValue`.
  if (_currentValue == NodeValue::None) Wear(method->Value);
  PlayClip(Anim, "hit");
  Splash();
}

// Skips the base pop and reports itself finished at once, leaving the splash to play on.
void MK_GamePuzzleNodePaint::DoPop(MK_PuzzlePoppingMethod*, Done finishCallBack) {
  Splash();
  finishCallBack();
}

void MK_GamePuzzleNodePaint::Wear(NodeValue color) {
  _currentValue = color;
  ImageForAni->Picture = Assets::LoadSprite(SkinPrefix + ColorToSkin(color));
}

void MK_GamePuzzleNodePaint::Splash() const {
  Effects::PlayHPDownEffcet(this, "FX_Paint_" + Word(_currentValue), kBriefEffect);
}

void MK_GamePuzzleNodeCherry::DoPop(MK_PuzzlePoppingMethod* method, Done finishCallBack) {
  MK_GamePuzzleNodeNormal::DoPop(method, std::move(finishCallBack));
  PostSound(FWEvent::GeneralObtain_Play);
}

void MK_GamePuzzleNodeEmpty::Unload() {
  constexpr float kLingerTime = 1.5f;
  // The base `Unload` waits on the same timer, so the view is still loaded when this call returns.
  AfterPuzzleTime(this, kLingerTime, [this] {
    if (cherryPan) Scene::Destroy(cherryPan.Get());
    MK_GamePuzzleNode::Unload();
  });
}

void MK_GamePuzzleNodeSpice::OnDropOutStart(Done finishCallBack) {
  PostSound(FWEvent::Collection_Background_01_Play);
  MK_GamePuzzleNode::OnDropOutStart(std::move(finishCallBack));
}
