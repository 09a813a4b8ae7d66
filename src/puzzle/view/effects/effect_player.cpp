/*
 * Starts the visual effects of the puzzle board, along with the tweens, timers and sounds that go
 * with some of them. A method for one event picks a name, place, turn and lifetime and hands them
 * to a PlayEffect overload. The overloads narrow down to two: one plays through GameUtility, the
 * other through the particle template system. Nothing is remembered here between calls, since
 * running work belongs to the pools, tweens and timers. An effect started with kKept has no end of
 * its own, so it is returned to the caller or attached to a node that can let go of it.
 */
#include "puzzle/view/effects/effect_player.h"

#include "app/game_utility.h"
#include "engine/anim/animator.h"
#include "fx/particles/compact_particle_system.h"
#include "fx/ray_bolt.h"
#include "puzzle/extras/level_inspector.h"
#include "puzzle/view/effects/item_effects.h"
#include "puzzle/view/effects/line_missile.h"
#include "puzzle/view/effects/plane_view.h"
#include "puzzle/view/effects/shadow_helper.h"
#include "puzzle/view/layer_view.h"
#include "puzzle/view/scene_view.h"
#include "puzzle/view/view_support.h"

using namespace puzzle_view;

namespace {

// Lifetimes. Each is longer than the effects that get it.
constexpr float kKept = 0;
constexpr float kBrief = 1;
constexpr float kShort = 1.5f;
constexpr float kMedium = 2;
constexpr float kLong = 3;
constexpr float kVeryLong = 5;
// These two are the length of their clips: what they stand in for shows again when they end.
constexpr float kItemMergeTime = 0.42f;
constexpr float kNormalToItemTime = 0.5f;

// Added to the chain's world position, so the effect stands off the board along z and keeps its x
// and y.
const Vec3 kChainLift{0, 0, 30};

// The key is usually the effect's own name, but need not be: bolts of every colour share the layer
// of their common prefix.
SceneObject* LayerOf(const std::string& key) { return MK_GameMain::Instance()->GetPopEffLayer(key); }

// An effect without an Animator is left as it is, so callers need not know how an effect is built.
void PlayClip(const SceneObject* effect, std::string_view clip) {
  if (auto* animator = ComponentOf<Animator>(effect)) animator->Play(clip, 0);
}

bool IsVertical(PuzzleDir dir) { return dir == PuzzleDir::Up || dir == PuzzleDir::Down; }

/// Diagonals included.
PuzzleDir DirectionBetween(FastVector2Int from, FastVector2Int to) {
  // Only the signs count, so the cells need not touch: from (5, 0) to (2, 3) gives the step (-1,
  // 1), a diagonal.
  const FastVector2Int step(glm::sign(to.x - from.x), glm::sign(to.y - from.y));
  for (const PuzzleDir dir : MK_PuzzleDirUtility::sDirectionCircleClockWise) {
    if (MK_PuzzleDirUtility::ToOffset(dir) == step) return dir;
  }
  return PuzzleDir::None;
}

/// The way in which the swap that made the item went.
PuzzleDir SwapDirectionOf(const MK_PuzzleNodeInstance* node) {
  // Only an item that stands on a block can have come from a swap that is still traceable.
  if (!node->IsItemNode() || !node->StayingBlock) return PuzzleDir::None;
  // A source on the item's own block says nothing about direction. The first one on another block
  // decides, and the way runs from that block to the item's.
  for (const MK_PuzzleNodeInstance* source : node->SourceNodes) {
    if (source->StayingBlock && source->StayingBlock != node->StayingBlock) {
      return MK_PuzzleDirUtility::GetDir(source->StayingBlock, node->StayingBlock);
    }
  }
  return PuzzleDir::None;
}

/// Missiles are drawn flying left.
struct MissileCourse {
  // Degrees that bring the left-facing picture onto its course: 90 makes it point down, 180 right
  // and 270 up.
  float turn;
  const char* single;
  // Merged rockets use only two variants, so down borrows the left one and up the right one; the
  // turn tells them apart.
  const char* merged;
};

// Expects a unit step along one axis. x is looked at first, so a step with both parts set would
// count as horizontal.
MissileCourse CourseOf(FastVector2Int dir) {
  if (dir.x == -1) return {0, "_Left", "_Left"};
  if (dir.x != 0) return {180, "_Right", "_Right"};
  if (dir.y == -1) return {90, "_Down", "_Left"};
  return {270, "_Up", "_Right"};
}

/// An item's name in the clips of the effect that stands in for it.
const char* ClipWordOf(NodeType item) {
  // Any type not named here gets "feibiao", so a new item type needs its own case if its clips are
  // called otherwise.
  if (item == NodeType::H1) return "daodan1";
  if (item == NodeType::V1) return "daodan2";
  return item == NodeType::Area3 ? "zhadan" : "feibiao";
}

void LightCellOf(const MK_GamePuzzleNode* node) {
  // The node may be off the board, and a block may have no PanBlock; in both cases nothing lights
  // up.
  if (const MK_GamePuzzleBlock* cell = node->StayingBlock(); cell && cell->PanBlock)
    cell->PanBlock->DoHighlight();
}

void SetClickMask(bool shown) {
  // The header may not exist, and then there is no mask to switch.
  if (MK_LevelInspectorManager* header = MK_LevelInspectorManager::Instance()) header->UpdateClickMask(shown);
}

}  // namespace

// The shorter overloads only fill in what is left out: no rotation here, and in the next one the
// layer named after the effect.
SceneObject* Effects::PlayEffect(Name path, Vec3 pos, float time, float scale) {
  return PlayEffect(path, pos, Vec3(0), time, scale);
}

SceneObject* Effects::PlayEffect(Name path, Vec3 pos, Vec3 rotation, float time, float scale) {
  return PlayEffect(path, LayerOf(path), pos, rotation, time, scale);
}

SceneObject* Effects::PlayEffect(Name path, SceneObject* parent, Vec3 pos, float time, float scale) {
  return PlayEffect(path, parent, pos, Vec3(0), time, scale);
}

SceneObject* Effects::PlayEffect(Name path, SceneObject* parent, Vec3 pos, Vec3 rotation, float time,
                                 float scale) {
  return PlayEffect(path, parent, pos, time, rotation, scale, nullptr);
}

// Time comes before rotation here, unlike in the overload above. Every play without a template
// passes through this call, and the single scale becomes the same factor on all three axes.
SceneObject* Effects::PlayEffect(Name path, SceneObject* parent, Vec3 pos, float time, Vec3 rotation,
                                 float scale, Done callback) {
  return GameUtility::PlayPooledAuto(path, parent, pos, Vec3(scale), rotation, std::move(callback), time,
                                     nullptr);
}

SceneObject* Effects::PlayEffect(Name path, Name templatePath, Vec3 pos, Vec3 rotation, float time,
                                 float scale) {
  // The layer follows the variant's name, not the template's, so variants of one template can sit
  // in different layers.
  return PlayEffect(path, templatePath, LayerOf(path), pos, rotation, time, scale);
}

SceneObject* Effects::PlayEffect(Name path, Name templatePath, SceneObject* parent, Vec3 pos, float time,
                                 float scale) {
  return PlayEffect(path, templatePath, parent, pos, Vec3(0), time, scale);
}

SceneObject* Effects::PlayEffect(Name path, Name templatePath, SceneObject* parent, Vec3 pos, Vec3 rotation,
                                 float time, float scale) {
  return CompactParticleSystemTemplate::PlayPooledAutoTemplate(path, parent, pos, Vec3(scale), rotation,
                                                               nullptr, time, templatePath);
}

Vec3 Effects::GetBlockWorldSize(const SceneObject* uiRoot, float xScale, float yScale) {
  const Vec3 local(MK_GameMain::Instance()->GetBlockSize() * Vec2(xScale, yScale), 0);
  // Taking off the root's own position leaves a pure displacement that still carries its scale and
  // rotation. With cells 100 wide, a root scaled by 0.5 and unrotated, and xScale 2, the result is
  // 100 along x.
  return uiRoot->TransformPoint(local) - uiRoot->Position();
}

void Effects::PlayHighlightEffect(const MK_PuzzleNodeInstance* node) {
  // The name is completed by the colour, so a button without one has no highlight, nor has a node
  // that is not shown.
  if (node->Type != NodeType::Normal || node->Value == NodeValue::None || !node->SceneNode) return;
  const SceneObject* const view = node->SceneNode->Object();
  PlayEffect(EFFECT_NODE_HIGHLIGHT_NAME + Word(node->Value), view->Position(), view->Rotation(), kBrief);
}

void Effects::PlaySwapEffect(const MK_GamePuzzleBlock* src, const MK_GamePuzzleBlock* dst) {
  // Halfway between the two cells and turned along the line from `src` to `dst`, so the order of
  // the arguments sets which way it points.
  PlayEffect(EFFECT_NODE_SWITCH, (PlaceOf(src) + PlaceOf(dst)) / 2.f,
             Turn(HeadingOf(PlaceOf(dst) - PlaceOf(src))), kBrief, 0.5f);
}

SceneObject* Effects::PlayIndicateNodeEffect(const MK_PuzzleNodeInstance* node) {
  const MK_GamePuzzleNode* const view = node->SceneNode;
  // Takes the node's place and rotation but lasts until the caller returns it, so the caller has
  // to hold on to the result.
  const auto glow = [view](Name name, SceneObject* parent) {
    return PlayEffect(name, parent, PlaceOf(view), view->Object()->Rotation(), kKept);
  };
  // The parent decides what the glow moves with: the whole node, the holder of the animated
  // picture, or the presentation object. Other types have no glow and give null, which callers
  // must expect.
  switch (node->Type) {
    case NodeType::JigsawPiece:
      return glow(JIGSAW_PIECE_INDICAT_EFFECT, view->Object());
    case NodeType::DiscolorBall:
      return glow(INDICAT_EFFECT + LowerWord(node->Value), view->ImageForAni->Object()->Parent());
    case NodeType::Normal:
      return glow(INDICAT_EFFECT + LowerWord(node->Value), view->PresentationObj());
    default:
      return nullptr;
  }
}

void Effects::PlayMergeEffect(MK_GamePuzzleNode* mergeToNode,
                              const std::vector<MK_GamePuzzleNode*>& mergeNodes, Done finishCallback) {
  const MK_GameMain& root = *MK_GameMain::Instance();
  const Vec3 centre = PlaceOf(mergeToNode);
  // Owned by the level rather than by a node, so the end of the merge does not hang on one of the
  // merging nodes.
  const Tween sequence = Tweens::Sequence(LevelOwner());
  for (MK_GamePuzzleNode* node : mergeNodes) {
    // Inserting at 0 starts all moves together. The merge thus takes MergingItemDuration however
    // many nodes join, where appending would add up their times.
    sequence.Insert(0,
                    Tweens::Move(node->Object(), centre, root.MergingItemDuration).SetEase(root.MergingItem));
    node->AddMergingEff(mergeToNode->NodeInstance);
    LightCellOf(node);
  }
  LightCellOf(mergeToNode);
  // The centre is a copy taken before the moves, so the burst needs none of the nodes by then. It
  // is started before the callback, which may change the board.
  sequence.OnComplete([centre, finishCallback] {
    PlayEffect(EFFECT_MERGE, centre, kMedium);
    CallIfSet(finishCallback);
  });
}

SceneObject* Effects::PlayMergeLineEffect(SceneObject* merging, const SceneObject* trigger) {
  const Vec3 from = merging->Position();
  // A child of the merging node, so it travels along with it. The turn is worked out once, from
  // where the two stand now.
  return PlayEffect(EFFECT_MERGE_LINE, merging, from, Turn(HeadingOf(trigger->Position() - from)), kKept);
}

void Effects::PlayNormalToItemEffect(const MK_PuzzleNodeInstance* node, NodeType type) {
  const SceneObject* const effect = PlayEffect("qizibiandaoju", PlaceOf(node->SceneNode), kNormalToItemTime);
  // The effect is pooled and may have shown another colour or item before, so both are set at each
  // play.
  if (auto* change = ComponentOf<MK_GameNormalToItemEffect>(effect)) change->Reset(node->Value, type);
}

void Effects::PlayGrassEffect(const MK_GamePuzzleBlock* block) {
  SceneObject* const layer = MK_GameMain::GameScene()->GetGridLayer(MK_GamePuzzleBoard::BLOCK_STATUS_LAYER);
  PlayClip(PlayEffect(EFFECT_GRASS, layer, PlaceOf(block), kBrief), "animation");
}

void Effects::PlayChainEffect(const MK_GamePuzzleState* chain, int state) {
  // With two or more hits left the chain shows nothing; the effect is for the hits that leave 1 or
  // 0.
  if (state >= 2) return;
  SceneObject* const effect = PlayEffect(EFFECT_CHAIN_TWO, MK_GameMain::Instance()->ShadowLayer,
                                         PlaceOf(chain) + kChainLift, kVeryLong);
  // The effect is moved to the shadow layer after it has been placed there, and only if its pool
  // exists.
  if (effect) MK_PuzzleShadowHelper::SetPuzzleShadowLayer(effect);
}

void Effects::PlayHPDownEffcet(const MK_GamePuzzleNode* node, Name name, float time) {
  // An empty name stands for an obstacle without a hit effect.
  if (!name.empty()) PlayEffect(name, PlaceOf(node), time);
}

SceneObject* Effects::PlayUsingExchangeGloveEffect(MK_GamePuzzleNode* node, float time, float scale) {
  SetClickMask(true);
  // The same `time` drives the mask and the glove, both in puzzle time, so they end together. The
  // timer is set apart from the effect, so the mask is lifted even if no glove could be played.
  AfterPuzzleTime(LevelOwner(), time, [] { SetClickMask(false); });
  SceneObject* const effect = PlayEffect(EFFECT_EXANGEGLOVE, node->Object(), PlaceOf(node), time, scale);
  PlayClip(effect, "animation");
  return effect;
}

void Effects::PlayBoostEffect(const SceneObject* at) {
  PlayEffect(EFFECT_BOOST_EFFECT, at->Position(), kShort);
}

void Effects::PlayDoublePlaneBoostEffect(Vec3 at, const std::vector<Vec3>& to) {
  // The wheels stand at the ends of the banner, clear of its words. When they have planes to go to, the
  // banner gives way as they leave, so that the planes are in sight where they land.
  constexpr float kWheelAside = 370;
  // The second wheel sets off 0.1 later, at 1.9, lands at 2.5 and has shrunk away by 2.65, within
  // the 3 seconds of the effect. Longer times here need a longer kDoublePlaneBoostSeconds.
  constexpr float kLeaveAt = 1.8f;
  constexpr float kFlight = 0.6f;
  constexpr float kLandedScale = 0.6f;
  // Without places to go to, everything shrinks from 2.45 to 2.7, again before the effect returns
  // to its pool.
  constexpr float kGoneAt = 2.45f;
  constexpr float kGoing = 0.25f;
  SceneObject* const effect = PlayEffect("Fendl_FX_Plane_Animation", at, kDoublePlaneBoostSeconds);
  if (!effect) return;
  if (SceneObject* const say = effect->FindDescendant("Say")) {
    // The tween below ends at scale 0, so a reused banner would stay invisible without this.
    say->SetLocalScale(Vec3(1));
    Tweens::Scale(say, 0.f, kGoing).SetDelay(to.empty() ? kGoneAt : kLeaveAt).SetEase(Ease::InBack);
  }
  for (int i = 0; i < 2; ++i) {
    SceneObject* const wheel = effect->FindDescendant(fmt::format("Wheel{}", i));
    if (!wheel) continue;
    // A flight leaves the wheel far from the banner and at scale 0, so a reused one is put back
    // first.
    wheel->SetLocalPosition(Vec3(i == 0 ? -kWheelAside : kWheelAside, 0, 0));
    wheel->SetLocalScale(Vec3(1));
    if (to.empty()) {
      Tweens::Scale(wheel, 0.f, kGoing).SetDelay(kGoneAt).SetEase(Ease::InBack);
      continue;
    }
    // One place serves both wheels, and of three or more only the first two are used.
    const Vec3 landing = to[i % to.size()];
    // The shrinking to 0.6 is joined to the move and runs beside it. The landing effect comes
    // after both, and only then does the wheel vanish.
    Tweens::Sequence(wheel)
        .AppendInterval(kLeaveAt + 0.1f * i)
        .Append(Tweens::Move(wheel, landing, kFlight).SetEase(Ease::InOutQuad))
        .Join(Tweens::Scale(wheel, kLandedScale, kFlight))
        .AppendCallback([landing] { PlayEffect("Fendl_FX_Plane_Doubled", landing, kBrief); })
        .Append(Tweens::Scale(wheel, 0.f, 0.15f));
  }
}

SceneObject* Effects::PlayPvpAddScoreEffect(const SceneObject* at, float time) {
  return PlayEffect(PVP_ADD_SCORE_EFFECT, at->Position(), time);
}

void Effects::PlayItemMergeEffect(const MK_PuzzleBlockInstance* src, const MK_PuzzleBlockInstance* dst,
                                  Done callback) {
  // The callback goes with the pooled effect, so it comes when the clip's 0.42 seconds are over,
  // even if the component below is missing.
  const SceneObject* const effect = PlayEffect(DAO_JU_HE_CHENG, LayerOf(DAO_JU_HE_CHENG), PlaceOf(src),
                                               kItemMergeTime, Vec3(0), 1, std::move(callback));
  auto* const merge = ComponentOf<MK_GameItemMergeEffect>(effect);
  if (!merge) return;
  merge->Reset(src->StayingNode->Type, dst->StayingNode->Type);
  // The clips are named after the way from `src` to `dst`. A merge may be diagonal, which is why
  // DirectionBetween is used here.
  merge->Anim->Play(LowerWord(DirectionBetween(src->Coord, dst->Coord)), 0);
}

void Effects::PlayAreaEffect(const SceneObject* at) { PlayEffect(EFFECT_NODE_AREA, at->Position(), kLong); }

void Effects::PlayMergedAreaEffect(Vec3 position) { PlayEffect(EFFECT_AREA_AREA, position, kLong); }

MK_GamePuzzleLineFX* Effects::PlayLineEffect(const SceneObject* from, FastVector2Int dir,
                                             FastVector2Int offset, bool normalItem, float extraDelay,
                                             bool superHammer) {
  const MissileCourse course = CourseOf(dir);
  // Single and merged rockets differ in both prefix and suffix: flying down gives
  // "Fendl_FX_Line_daodan_Down" or "Fendl_FX_LineMerge_daodan_Left".
  const std::string rocket = normalItem ? std::string(EFFECT_LINE_ANIMATION) + course.single
                                        : std::string(EFFECT_LINE_MERGE_ANIMATION) + course.merged;
  // The offset is in cells of the parent's space, so it is turned into a world vector before it is
  // added to a world position.
  const Vec3 shift =
      GetBlockWorldSize(from->Parent(), static_cast<float>(offset.x), static_cast<float>(offset.y));
  // The hammer's trail replaces the rocket whatever `normalItem` says, but keeps the same turn,
  // place and lifetime.
  return ComponentOf<MK_GamePuzzleLineFX>(PlayEffect(superHammer ? "Fendl_FX_Hammer_02_trail" : rocket,
                                                     from->Position() + shift, Turn(course.turn),
                                                     Eliminating().LineDestroyDelay + extraDelay));
}

void Effects::PlayLineLightEffect(const MK_GamePuzzleNode* gameNode) {
  const NodeType type = gameNode->NodeInstance->Type;
  // The vertical light is the default for every type but H1; the merged types then override it
  // below.
  const char* name = type == NodeType::H1 ? EFFECT_LINE_LIGHTH : EFFECT_LINE_LIGHTV;
  float turn = 0;
  if (type == NodeType::Merged_HV1) name = EFFECT_LINE_LINE_LIGHT;
  if (type == NodeType::Merged_HV3) {
    // A rocket merged with a bomb lights up along the swap. An unknown direction counts as
    // horizontal and is not turned.
    const PuzzleDir dir = SwapDirectionOf(gameNode->NodeInstance);
    name = IsVertical(dir) ? EFFECT_LINE_AREA_LIGHT_V : EFFECT_LINE_AREA_LIGHT_H;
    // The unturned pictures serve right and down, so the opposite ways are the same ones turned by
    // half a circle.
    if (dir == PuzzleDir::Left || dir == PuzzleDir::Up) turn = 180;
  }
  PlayEffect(name, PlaceOf(gameNode), Turn(turn), kLong);
}

void Effects::PlayLineHitEffect(const MK_GamePuzzleBlock* block) {
  PlayEffect(EFFECT_LINE_HIT, PlaceOf(block), kLong);
}

void Effects::PlayLineBomEffect(const MK_PuzzleBlockInstance* src, const MK_PuzzleBlockInstance* dst) {
  const bool vertical = IsVertical(MK_PuzzleDirUtility::GetDir(src, dst));
  PlayEffect(vertical ? EFFECT_LINE_AREA_LIGHT_V : EFFECT_LINE_AREA_LIGHT_H, PlaceOf(dst), kLong);
}

void Effects::PlayLineBomEffect(const SceneObject* at) {
  PlayEffect(EFFECT_LINE_AREA_BOM, at->Position(), kLong);
}

SceneObject* Effects::PlayItemAllRotateEffect(SceneObject* item, NodeValue color) {
  return PlayEffect(EFFECT_ALL_ROTATE + LowerWord(color), item, item->Position(), kKept);
}

SceneObject* Effects::PlayItemAllRotateEndEffect(const SceneObject* item, NodeValue color) {
  // Placed in a shared layer and not under the item, so the closing effect does not depend on the
  // item staying.
  return PlayEffect(EFFECT_ALL_ROTATE_END + LowerWord(color), LayerOf("ItemAll"), item->Position(), kMedium);
}

void Effects::PlayItemAllLineBoltStartEffect(const SceneObject* item, Vec3 direction) {
  PlayEffect(EFFECT_ALL_LINE_EFFECT, item->Position(), Turn(HeadingOf(direction)), kBrief);
}

RayBolt* Effects::PlayItemAllLineBoltEffect(const MK_GamePuzzleNode* source, const MK_GamePuzzleNode* target,
                                            bool change) {
  const std::string name =
      EFFECT_FIVE_LIGHT_BOLT_NAME + Word(source->NodeInstance->Value) + (change ? "_1" : "");
  // The layer key leaves out colour and "_1", so all bolts lie together. The bolt has no timer and
  // stays until the caller returns it.
  auto* const bolt =
      ComponentOf<RayBolt>(PlayEffect(name, LayerOf(EFFECT_FIVE_LIGHT_BOLT_NAME), PlaceOf(source), kKept));
  // Without a bolt there is no sound either.
  if (!bolt) return nullptr;
  bolt->SetTarget(target->Object(), source->Object());
  PostSound(FWEvent::WoolShoot_02_Play);
  return bolt;
}

void Effects::PlayItemAllNodeReadyToPopEffect(MK_GamePuzzleNode* node) {
  const auto& tuning = Eliminating().ItemAllEffectProperty;
  SceneObject* const object = node->Object();
  // The glow waits for the rise to end. By then the node may have lost its instance or its picture
  // may be hidden, and a glow attached to it would belong to nothing.
  Tweens::LocalMoveBy(object, tuning.NodeOffset, tuning.NodeOffsetTime).OnComplete([node] {
    if (!node->NodeInstance || !node->ImageForAni || !node->ImageForAni->IsActiveAndEnabled()) return;
    const std::string name = node->NodeInstance->Type == NodeType::JigsawPiece
                                 ? EFFECT_ALL_TRIGGER_POP_READY_NAME_JIGSAW
                                 : EFFECT_FIVE_HIT_NAME + Word(node->NodeInstance->Value);
    SceneObject* const picture = node->ImageForAni->Object();
    // The effect has no timer, so it is handed to the node, which keeps hold of it.
    node->AttachItemAllreadyEffect(
        PlayEffect(name, picture, picture->Position(), picture->Rotation(), kKept));
  });
  // Tilted to one side before the tween starts, which then heads for the opposite tilt. A node
  // that rests at 0 with an offset of 5 swings between 5 and -5.
  object->SetLocalRotation(object->LocalRotation() + tuning.NodeOffsetRotate);
  Tweens::LocalRotate(object, -tuning.NodeOffsetRotate, tuning.NodeOffsetRotateTime)
      .SetLoops(-1, LoopKind::Yoyo);
}

void Effects::PlayItemAllNodePopEffect(const MK_GamePuzzleNode* node) {
  // Without a colour there is no name to complete.
  if (node->NodeInstance->Value == NodeValue::None) return;
  PlayEffect("Fendl_FX_FivePOP_Item_Pop_" + LowerWord(node->NodeInstance->Value), node->Object()->Parent(),
             PlaceOf(node), kBrief);
}

void Effects::PlayItemAllItemPopEffect(MK_GamePuzzleNode* node, NodeValue color) {
  const std::string colour = LowerWord(color);
  SceneObject* const effect = PlayEffect(EFFECT_FIVE_AND_ITEM_GUANG_QUAN_NAME + colour,
                                         node->Object()->Parent(), PlaceOf(node), kKept);
  if (!effect) return;
  node->PresentationObj()->SetActive(false);
  node->AttachItemAllreadyEffect(effect);
  // It leads on to the item's "idle_" clip.
  PlayClip(effect, fmt::format("to_{}_{}", ClipWordOf(node->NodeInstance->Type), colour));
}

void Effects::PlayItemAllAllPopEffect(const SceneObject* at, Done callback) {
  PlayEffect(EFFECT_ALL_ALL_POP_EFFECT, at->Position(), kVeryLong);
  // The callback has its own timer, set by ALLALLSwitchTime, and does not wait for the effect's 5
  // seconds.
  AfterFrameTime(LevelOwner(), Eliminating().ItemAllEffectProperty.ALLALLSwitchTime, std::move(callback));
}

SceneObject* Effects::PlayFlightStartEffect(const SceneObject* itemFlightTrans, const SceneObject*,
                                            const MK_PuzzleNodeInstance* node) {
  const Vec3 place = itemFlightTrans->Position();
  // These two merged planes have one effect of their own and skip the beams to the sides.
  if (node->Type == NodeType::Merged_HV1_Cross) return PlayEffect(EFFECT_LINE_CROSS_LIGHT, place, kLong);
  if (node->Type == NodeType::Merged_Cross_Cross) return PlayEffect(EFFECT_CROSS_CROSS_START, place, kLong);

  // One beam for each side that has a usable neighbour, so none points off the board. A plane in a
  // corner with two neighbours gets two beams and the centre effect; without a block it gets the
  // centre alone.
  for (const PuzzleDir dir : MK_PuzzleDirUtility::kSides) {
    const auto* const neighbour = node->StayingBlock ? node->StayingBlock->GetCoordNeighbour(dir) : nullptr;
    if (!neighbour || neighbour->InvalidBlock) continue;
    PlayEffect(fmt::format("{}_{}", EFFECT_CROSS_START, LowerWord(dir)), place, kLong);
  }
  // Only the centre effect is returned; the beams end by their own timers.
  return PlayEffect(EFFECT_CROSS_START, place, kLong);
}

void Effects::PlayFlightLaunchScaleEffect(Image* picture, float angle) {
  const PlaneFlightTuning& tuning = Eliminating();
  SceneObject* const object = picture->Object();
  picture->SetEnabled(true);
  object->SetLocalRotation(Turn(angle));
  // Swells from the scale the picture has now, then settles at 1, one after the other.
  Tweens::Sequence(object)
      .Append(Tweens::Scale(object, tuning.PlanePoppingScale, tuning.PlanePoppingScaleDuration))
      .Append(Tweens::Scale(object, 1.f, tuning.PlanePoppingScaleBackDuration));
}

SceneObject* Effects::PlayFlightTrailEffect(SceneObject* item, const SceneObject*) {
  SceneObject* const effect = PlayEffect(EFFECT_CROSS_TRAIL, item, item->Position(), kKept);
  if (!effect) return nullptr;
  // Put before the item's other children, so that it does not cover them.
  effect->SetAsFirstSibling();
  // A reused trail may still hold its last flight, so it starts afresh.
  effect->GetComponent<MK_GamePlaneTrailEffect>()->Reset();
  return effect;
}

SceneObject* Effects::PlayFlightHitTargetEffect(const SceneObject* item, const SceneObject*) {
  return PlayEffect(EFFECT_CROSS_HIT_TARGET, item->Position(), kShort);
}
