#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/curve.h"
#include "foundation/utility/grid.h"
#include "puzzle/core/types.h"

class MK_GamePuzzleBlock;
class MK_GamePuzzleLineFX;
class MK_GamePuzzleNode;
class MK_GamePuzzleState;
class RayBolt;

/// Plays the puzzle's pooled effects by name, and flies pieces along curves. Positions are in the world.
///
/// An effect returns to its pool after `time` seconds of puzzle time; with 0 or less, its caller returns it.
/// Unless it is given a parent, it goes into an effect layer of its own name. A name that no pool has plays
/// nothing and gives null, but callbacks are still called.
class MK_GamePuzzleEffect {
 public:
  using Done = std::function<void()>;
  using Name = const std::string&;
  using Path = std::vector<Vec3>;

  // A name that ends in "_" is completed by a colour or a direction.
  static constexpr const char* EFFECT_NODE_SWITCH = "Fendl_FX_NodeSwitch";
  static constexpr const char* EFFECT_NODE_HIGHLIGHT_NAME = "Fendl_FX_Node_Highlight_";
  static constexpr const char* EFFECT_MERGE = "Fendl_FX_NodeCombine";
  static constexpr const char* EFFECT_MERGE_LINE = "Fendl_FX_NodeCombine_xian";
  static constexpr const char* EFFECT_BOXONE = "Fendl_FX_Box_Animation_01";
  static constexpr const char* EFFECT_BOXTWO = "Fendl_FX_Box_Animation_02";
  static constexpr const char* EFFECT_BOXTHREE = "Fendl_FX_Box_Animation_03";
  static constexpr const char* EFFECT_GRASS = "Fendl_FX_Grass_Animation";
  static constexpr const char* EFFECT_CHAIN_ONE = "";
  static constexpr const char* EFFECT_CHAIN_TWO = "Bomb_chain";
  static constexpr const char* EFFECT_NODE_AREA = "Fendl_FX_Area_Pop";
  static constexpr const char* EFFECT_AREA_AREA = "Fendl_FX_AreaArea_Pop";
  static constexpr const char* EFFECT_SUPERHAMMER_LINE = "Fendl_FX_SuperHammer_trail";
  static constexpr const char* EFFECT_LINE_ANIMATION = "Fendl_FX_Line_daodan";
  static constexpr const char* EFFECT_LINE_MERGE_ANIMATION = "Fendl_FX_LineMerge_daodan";
  static constexpr const char* EFFECT_LINE_CROSS_LIGHT = "Fendl_FX_LineCross_guang";
  static constexpr const char* EFFECT_LINE_LINE_LIGHT = "Fendl_FX_LineLine_guang";
  static constexpr const char* EFFECT_LINE_LIGHT = "Fendl_FX_LinePop_guang";
  static constexpr const char* EFFECT_LINE_LIGHTH = "Fendl_FX_LinePop_guangH";
  static constexpr const char* EFFECT_LINE_LIGHTV = "Fendl_FX_LinePop_guangV";
  static constexpr const char* EFFECT_LINE_HIT = "Fendl_FX_Line_daodan_hit";
  static constexpr const char* EFFECT_LINE_AREA_BOM = "Fendl_FX_BomLine_guangxiao";
  static constexpr const char* EFFECT_LINE_AREA_LIGHT_V = "Fendl_FX_BomLine_jiaohuan_sx";
  static constexpr const char* EFFECT_LINE_AREA_LIGHT_H = "Fendl_FX_BomLine_jiaohuan_zy";
  static constexpr const char* EFFECT_CROSS_START = "Fendl_FX_PlaneLaunch";
  static constexpr const char* EFFECT_CROSS_CROSS_START = "Fendl_FX_CrossCross_guang";
  static constexpr const char* EFFECT_CROSS_TRAIL = "Fendl_FX_Planeweuowei";
  static constexpr const char* EFFECT_CROSS_HIT_TARGET = "Fendl_FX_PlaneHit";
  static constexpr const char* EFFECT_ALL_ROTATE = "Fendl_FX_FivePop_qiu_Start_";
  static constexpr const char* EFFECT_ALL_ROTATE_END = "Fendl_FX_FivePop_qiu_End_";
  static constexpr const char* EFFECT_ALL_LINE_EFFECT = "Fendl_FX_FivePop_sx_guangbo";
  static constexpr const char* EFFECT_FIVE_LIGHT_BOLT_NAME = "Fendl_FX_LightingBolt_";
  static constexpr const char* EFFECT_ALL_TRIGGER_POP_READY_NAME = "Fendl_FX_AllTriggeredPop_";
  static constexpr const char* EFFECT_ALL_TRIGGER_POP_READY_NAME_JIGSAW =
      "Fendl_FX_AllTriggeredPop_Puzzlebroke";
  static constexpr const char* EFFECT_FIVE_AND_ITEM_GUANG_QUAN_NAME = "Fendl_FX_FIVE_POP_CHANGE_";
  static constexpr const char* EFFECT_ALL_AND_OTHER_ITEM_POP_READY_LIGHT_NAME = "Fendl_FX_FivePOP_Item_Pop";
  static constexpr const char* EFFECT_FIVE_HIT_NAME = "Fendl_FX_FivePop_Hit_";
  static constexpr const char* EFFECT_FIVE_FIVE_SWITCH_ANIMATION_NAME = "Fendl_FX_FiveFive_SwitchAnim_";
  static constexpr const char* EFFECT_ALL_ALL_POP_EFFECT = "Fendl_FX_FivePOP_FivePOP_guangxiao";
  static constexpr const char* EFFECT_BOOST_EFFECT = "Fendl_FX_Boost_Glow";
  static constexpr const char* INDICAT_EFFECT = "Fendl_FX_tuan_";
  static constexpr const char* DISCOLORBALL_INDICAT_EFFECT = "Fendl_FX_teshuzhuzi01";
  static constexpr const char* JIGSAW_PIECE_INDICAT_EFFECT = "Fendl_FX_tuan_puzzlebroke";
  static constexpr const char* EFFECT_EXANGEGLOVE = "Fendl_FX_jiaohuanshou";
  static constexpr const char* PVP_ADD_SCORE_EFFECT = "+1daodan";
  static constexpr const char* DAO_JU_HE_CHENG = "daojuhecheng";

  static SceneObject* PlayEffect(Name path, Vec3 pos, float time, float scale = 1);
  static SceneObject* PlayEffect(Name path, Vec3 pos, Vec3 rotation, float time, float scale = 1);
  static SceneObject* PlayEffect(Name path, SceneObject* parent, Vec3 pos, float time, float scale = 1);
  static SceneObject* PlayEffect(Name path, SceneObject* parent, Vec3 pos, Vec3 rotation, float time,
                                 float scale = 1);
  /// Calls back when the effect has returned to its pool.
  static SceneObject* PlayEffect(Name path, SceneObject* parent, Vec3 pos, float time, Vec3 rotation,
                                 float scale, Done callback);
  // These play the variant `path` of the template `templatePath`.
  static SceneObject* PlayEffect(Name path, Name templatePath, Vec3 pos, Vec3 rotation, float time,
                                 float scale);
  static SceneObject* PlayEffect(Name path, Name templatePath, SceneObject* parent, Vec3 pos, float time,
                                 float scale);
  static SceneObject* PlayEffect(Name path, Name templatePath, SceneObject* parent, Vec3 pos, Vec3 rotation,
                                 float time, float scale);

  /// That many cells in `uiRoot`'s space, as a vector of the world.
  static Vec3 GetBlockWorldSize(const SceneObject* uiRoot, float xScale, float yScale);

  // Buttons.
  static void PlayHighlightEffect(const MK_PuzzleNodeInstance* node);
  static void PlaySwapEffect(const MK_GamePuzzleBlock* src, const MK_GamePuzzleBlock* dst);
  static SceneObject* PlayIndicateNodeEffect(const MK_PuzzleNodeInstance* node);
  /// Draws the merging nodes into the one that becomes the item.
  static void PlayMergeEffect(MK_GamePuzzleNode* mergeToNode,
                              const std::vector<MK_GamePuzzleNode*>& mergeNodes, Done finishCallback);
  static SceneObject* PlayMergeLineEffect(SceneObject* merging, const SceneObject* trigger);
  static void PlayNormalToItemEffect(const MK_PuzzleNodeInstance* node, NodeType type);

  // Obstacles.
  static void PlayGrassEffect(const MK_GamePuzzleBlock* block);
  /// `state` is the hits that the chain has left.
  static void PlayChainEffect(const MK_GamePuzzleState* chain, int state);
  static void PlayHPDownEffcet(const MK_GamePuzzleNode* node, Name name, float time);

  // Powers and boosts.
  /// The level header takes no touches meanwhile.
  static SceneObject* PlayUsingExchangeGloveEffect(MK_GamePuzzleNode* node, float time, float scale);
  static void PlayBoostEffect(const SceneObject* at);
  static constexpr float kDoublePlaneBoostSeconds = 3;
  /// Says over the board, centred `at`, that every plane flies twice, and then sends the two pinwheels to
  /// the places `to` (where the planes are counted or stand). With none they stay by the words.
  static void PlayDoublePlaneBoostEffect(Vec3 at, const std::vector<Vec3>& to);
  static SceneObject* PlayPvpAddScoreEffect(const SceneObject* at, float time);

  // Bombs and rockets.
  static void PlayItemMergeEffect(const MK_PuzzleBlockInstance* src, const MK_PuzzleBlockInstance* dst,
                                  Done callback);
  static void PlayAreaEffect(const SceneObject* at);
  static void PlayMergedAreaEffect(Vec3 position);
  /// A missile that starts `offset` cells from `from`.
  static MK_GamePuzzleLineFX* PlayLineEffect(const SceneObject* from, FastVector2Int dir,
                                             FastVector2Int offset, bool normalItem, float extraDelay,
                                             bool superHammer);
  static void PlayLineLightEffect(const MK_GamePuzzleNode* gameNode);
  static void PlayLineHitEffect(const MK_GamePuzzleBlock* block);
  static void PlayLineBomEffect(const MK_PuzzleBlockInstance* src, const MK_PuzzleBlockInstance* dst);
  static void PlayLineBomEffect(const SceneObject* at);

  // The colour clear.
  static SceneObject* PlayItemAllRotateEffect(SceneObject* item, NodeValue color);
  static SceneObject* PlayItemAllRotateEndEffect(const SceneObject* item, NodeValue color);
  static void PlayItemAllLineBoltStartEffect(const SceneObject* item, Vec3 direction);
  static RayBolt* PlayItemAllLineBoltEffect(const MK_GamePuzzleNode* source, const MK_GamePuzzleNode* target,
                                            bool change);
  /// The node rises and trembles until its tweens are killed.
  static void PlayItemAllNodeReadyToPopEffect(MK_GamePuzzleNode* node);
  static void PlayItemAllNodePopEffect(const MK_GamePuzzleNode* node);
  /// Stands in for a new item, which was a button of that colour, until it goes off.
  static void PlayItemAllItemPopEffect(MK_GamePuzzleNode* node, NodeValue color);
  /// Calls back on the frame clock.
  static void PlayItemAllAllPopEffect(const SceneObject* at, Done callback);
  // Moments that have no effect of their own.
  static void PlayItemALLALLSwitchAnimation(const MK_PuzzleBlockInstance*, const MK_PuzzleBlockInstance*,
                                            const Done&) {}
  static void PlayItemAllHitEffect(const MK_GamePuzzleNode*, const MK_GamePuzzleNode*, bool) {}
  static void PlayItemAllItemReadyToPopEffect(const MK_GamePuzzleNode*) {}

  // Planes.
  static SceneObject* PlayFlightStartEffect(const SceneObject* itemFlightTrans, const SceneObject* uiRoot,
                                            const MK_PuzzleNodeInstance* node);
  static void PlayFlightLaunchScaleEffect(Image* picture, float angle);
  static SceneObject* PlayFlightTrailEffect(SceneObject* item, const SceneObject* uiRoot);
  static SceneObject* PlayFlightHitTargetEffect(const SceneObject* item, const SceneObject* uiRoot);

  // Flights of `host`. They add to its other moves. `onComplete` may be empty, and is called even if the host
  // has returned to its pool on the way.
  static void PlayNodeDropOutAnimation(Vec3 target, SceneObject* host, Done onComplete, float delay = 0);
  /// Along an arc to a counter of the level header, rising off the board, at the size it has.
  static void FlyToCounter(Vec3 target, SceneObject* host, Done onComplete);
  /// From a form to the level header. Destroys the host.
  static void PlayLevelTargetAnimation(Vec3 target, SceneObject* host, Done onComplete);
  static Path PlayWaterDropFlyAnimation(Vec3 target, SceneObject* host, Done onComplete);
  /// `target` is a local position of the host.
  static Path PlayPaintDropFlyAnimation(Vec3 target, SceneObject* host, Done onComplete);
  static Path PlayPopCornFlyAnimation(Vec3 target, SceneObject* host, Done onComplete);
  /// `curve` gives the time at which each point is reached.
  static void PlayCurveAnimation(const Curve& curve, const Path& path, float duration, SceneObject* host,
                                 Done onComplete);
};
