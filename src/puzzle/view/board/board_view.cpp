#include "puzzle/view/board/board_view.h"

#include "engine/assets/assets.h"
#include "engine/scene/scene.h"
#include "foundation/utility/curve_utility.h"
#include "puzzle/elements/dropping/node_generator.h"
#include "puzzle/view/board/block_decorations.h"
#include "puzzle/view/scene_view.h"
#include "puzzle/view/view_support.h"
#include "services/analytics/analytics_utility.h"

using namespace puzzle_view;

REGISTER_COMPONENT(MK_GamePuzzleBoard);

namespace {

/// The layers that have a draw order of their own.
const std::map<std::string_view, int> sLayerSpecialSortLayer{{MK_GamePuzzleBoard::NODE_LAYER, 1},
                                                             {MK_GamePuzzleBoard::NODE_UPPER_LAYER, 60}};

constexpr int kReshufflePathPoints = 100;

template <class Decoration>
Decoration* Decorate(const MK_PuzzleBlockInstance* block, const SceneObject* original) {
  return Instantiate(original, block->SceneBlock->Object())->GetComponent<Decoration>();
}

bool TakesPartInReshuffle(const MK_PuzzleBlockInstance* block) {
  const MK_PuzzleNodeInstance* const node = block ? block->StayingNode : nullptr;
  return node && node->IsNormalNode() && node->CanAllPopableSwitch() && block->CanAllPopableSwitch() &&
         block->IsActiveSceneBlock();
}

/// A sway that outlasts the flight would end beside the cell, since the flight has overwritten its first
/// half.
void PutToRest(const MK_PuzzleBlockInstance* block) {
  const MK_GamePuzzleNode* const view = block->StayingNode->SceneNode;
  MK_GameMain::GameScene()->AniSeqManager()->KillAllSeqControled(view->Object());
  view->Object()->SetPosition(PlaceOf(block));
  view->Object()->SetRotation({});
  if (SceneObject* look = view->PresentationObj()) look->SetLocalRotation({});
}

/// An arc that overshoots `end` and swings back to it.
std::vector<Vec3> ReshufflePath(Vec3 start, Vec3 end, const ReshuffleTuning& tuning) {
  const Vec3 overshoot = end + Vec3((start.x < end.x ? 1 : -1) * tuning.ReShuffleControlDisX,
                                    (end.y < start.y ? -1 : 1) * tuning.ReShuffleControlDisY, 0);
  Vec3 across = Normalized(glm::cross(overshoot - start, Vec3(0, 0, 1)));
  if (across.y < 0) across = -across;
  const float bulge = (start.y < overshoot.y ? 1 : -1) * tuning.ReShuffleMiddleOffset;
  const Vec3 middle = (start + overshoot) / 2.f + across * bulge;
  return CurveUtility::GetBezierPoints({start, middle, overshoot, end}, kReshufflePathPoints);
}

}  // namespace

MK_GamePuzzleBoard* MK_GamePuzzleBoard::CreateBoardView(MK_GamePuzzleScene* scene) {
  return Instantiate(Assets::LoadTemplate(BOARD_PREFAB_PATH), scene->BoardGroupRoot)
      ->GetComponent<MK_GamePuzzleBoard>();
}

void MK_GamePuzzleBoard::Init(const MK_GameLevelData* data) {
  InitGridLayer(data);
  Object()->SetLocalPosition(Vec3(0));
}

void MK_GamePuzzleBoard::InitGridLayer(const MK_GameLevelData* data) {
  for (const char* name : sGridLayerName) {
    SceneObject* const layer = Scene::Create(name, GridRoot);
    layer->SetAnchors(Vec2(0), Vec2(1));
    _gridRootDic[name] = layer;
    if (const int order = GetSortLayer(name)) layer->AddComponent<Canvas>()->SortingOrder = order;
  }
  InitBlockGridLayoutGroup(data);
}

void MK_GamePuzzleBoard::InitBlockGridLayoutGroup(const MK_GameLevelData* data) {
  _blockGrids = {BLOCK_SIZE, data->Width, data->Height};
  GridRoot->SetSizeDelta(BLOCK_SIZE * Vec2(data->Width, data->Height));
}

void MK_GamePuzzleBoard::InitBlocks(const BlockList& blocks, int width, int height) {
  const SceneObject* const original = Assets::LoadTemplate(BLOCK_PREFAB_PATH);
  for (int y = 0; y < height; ++y) {
    for (int x = width - 1; x >= 0; --x) {
      SceneObject* const cell = Instantiate(original, GetGridLayer(BLOCK_LAYER));
      cell->SetLocalPosition(_blockGrids.PositionOf(x, y));
      blocks[x + y * width]->BindBlockView(cell->GetComponent<MK_GamePuzzleBlock>());
    }
  }
}

void MK_GamePuzzleBoard::InitPans(const BlockList& blocks, int width, int height) {
  for (int y = 0; y < height; ++y) {
    for (int x = width - 1; x >= 0; --x) {
      MK_PuzzleBlockInstance* const block = blocks[x + y * width];
      auto* const pan =
          ComponentOf<MK_GamePuzzlePanBlock>(MK_GameMain::Instance()->LoadObject(PAN_PREFAB_PATH));
      if (!pan) continue;
      PlaceOnCell(pan->Object(), block, PAN_LAYER);
      block->SceneBlock->PanBlock = pan;
      pan->Setup(block);
    }
  }
  if (blocks.empty() || blocks.front()->ParentBoard->GetSubRegionCount() < 2) return;
  const SceneObject* const original = Assets::LoadTemplate(REGION_SHADE_PATH);
  for (const MK_PuzzleBlockInstance* block : blocks) {
    if (!block->IsSceneBlock()) continue;
    SceneObject* const shade = Instantiate(original, nullptr);
    PlaceOnCell(shade, block, NODE_UPPER_LAYER);
    // Under the effects and generator boxes that share the layer.
    shade->SetAsFirstSibling();
    _regionShades.push_back({block, shade->GetComponent<Image>()});
  }
}

void MK_GamePuzzleBoard::OnUpdate() {
  constexpr float kShadeAlpha = 0.7f;
  constexpr float kFadePerStep = 0.05f;
  for (const auto& [block, shade] : _regionShades) {
    if (!shade) continue;
    const float target = block->IsCurrentBlock() ? 0 : kShadeAlpha;
    float& alpha = shade->Tint.a;
    alpha = alpha < target ? std::min(alpha + kFadePerStep, target) : std::max(alpha - kFadePerStep, target);
  }
}

void MK_GamePuzzleBoard::InitDropCollect(const BlockList& blocks) {
  for (MK_PuzzleBlockInstance* block : blocks) {
    if (!block->CanDropCollect) continue;
    Decorate<MK_GameBlockDropCollect>(block, Assets::LoadTemplate(DROPOUT_PATH))->Init(block);
  }
}

void MK_GamePuzzleBoard::InitTeleport(const BlockList& blocks) {
  const SceneObject* const original = Assets::LoadTemplate(TELEPORT_PATH);
  for (MK_PuzzleBlockInstance* block : blocks) {
    if (block->TeleportInID != -1) InitTeleport(original, block, true, block->GetTeleportInDir());
    if (block->TeleportOutID != -1) InitTeleport(original, block, false, block->GetTeleportOutDir());
  }
}

void MK_GamePuzzleBoard::InitTeleport(const SceneObject* original, MK_PuzzleBlockInstance* block, bool isIn,
                                      PuzzleDir dir) {
  block->TeleportBlock = Decorate<MK_GamePuzzleTelepotBlock>(block, original);
  block->TeleportBlock->Setup(isIn, dir);
}

void MK_GamePuzzleBoard::InitGenerator(const BlockList& blocks) {
  for (MK_PuzzleBlockInstance* block : blocks) {
    if (!block->Generating || block->NodeGenerator->GetHighlightTypes().empty()) continue;
    auto* const box = Decorate<MK_GameBlockGenerator>(block, Assets::LoadTemplate(GENERATOR_PATH));
    box->Init(block);
    AfterPuzzleTime(box, 0, [box] {
      box->Object()->SetParent(MK_GameMain::GameScene()->GetGridLayer(NODE_UPPER_LAYER));
    });
  }
}

void MK_GamePuzzleBoard::Reset() { Scene::DestroyNow(Object()); }

SceneObject* MK_GamePuzzleBoard::GetGridLayer(std::string_view key) const {
  const auto layer = _gridRootDic.find(key);
  if (layer != _gridRootDic.end()) return layer->second;
  Log::Error("no exist layer");
  return nullptr;
}

int MK_GamePuzzleBoard::GetSortLayer(std::string_view key) {
  const auto order = sLayerSpecialSortLayer.find(key);
  return order == sLayerSpecialSortLayer.end() ? 0 : order->second;
}

void MK_GamePuzzleBoard::SetPosition(Vec2 offset) {
  Object()->SetLocalPosition(Vec3(offset * BLOCK_SIZE, 0));
}

Vec2 MK_GamePuzzleBoard::GetPosition(Vec2 cell) const {
  return cell * BLOCK_SIZE + Vec2(Object()->LocalPosition());
}

void MK_GamePuzzleBoard::SetNodeToNodeLayer(MK_GamePuzzleNode* node) {
  SceneObject* const layer = GetGridLayer(NODE_LAYER);
  if (node->Object()->Parent() != layer) node->Object()->SetParent(layer);
  node->SetPositionZ();
}

void MK_GamePuzzleBoard::PlayReshuffle(const BlockList& blockList, std::function<void()> finishCallback) {
  Fendl::Analytics::MK_AnalyticsUtility::LevelNoMoves();
  const MK_SwitchConfiguration& config = Switching();
  const Vec3 board = PlaceOf(this);
  Effects::PlayEffect("shuffling", {board.x, 0, board.z}, config.ReShuffleInTime + config.ReShuffleWaitTime);

  const Tween sequence = Tweens::Sequence(this).AppendInterval(config.ReShufflePanelTime);
  for (const MK_PuzzleBlockInstance* block : blockList) {
    if (!TakesPartInReshuffle(block)) continue;
    MK_GamePuzzleNode* const node = block->StayingNode->SceneNode;
    AddReshuffleTweenAtTime(config.ReShufflePanelTime, config.ReShuffleInTime, sequence, node, PlaceOf(node),
                            PlaceOf(block), config);
    node->MoveToHighestLayer();
  }
  sequence.OnComplete([blockList, finishCallback] {
    for (const MK_PuzzleBlockInstance* block : blockList) {
      if (TakesPartInReshuffle(block)) PutToRest(block);
    }
    CallIfSet(finishCallback);
    ResetNodeLayer(blockList);
  });
}

void MK_GamePuzzleBoard::AddReshuffleTweenAtTime(float delay, float duration, Tween seq,
                                                 MK_GamePuzzleNode* gameNode, Vec3 start, Vec3 end,
                                                 const MK_SwitchConfiguration& config) {
  SceneObject* const object = gameNode->Object();
  const Vec3 lean = Turn(start.x < end.x ? -config.ReShuffleRotate : config.ReShuffleRotate);
  seq.Insert(
      delay,
      Tweens::Path(object, ReshufflePath(start, end, config), duration).SetEase(config.ReShuffleMoveCurve));
  seq.Insert(delay, Tweens::RotateBy(object, lean, duration).SetEase(config.ReShuffleRotateCurve));
  seq.Insert(delay,
             Tweens::Scale(object, config.ReShuffleScale, duration).SetEase(config.ReShuffleScaleCurve));
  if (Image* picture = gameNode->ImageForAni) {
    seq.Insert(
        delay,
        Tweens::Fade(picture, config.ReShuffleFadeAlpha, duration).SetEase(config.ReShuffleRotateCurve));
  }
}

void MK_GamePuzzleBoard::ResetNodeLayer(const BlockList& blocks) {
  for (const MK_PuzzleBlockInstance* block : blocks) {
    const MK_PuzzleNodeInstance* const node = block ? block->StayingNode : nullptr;
    if (node && node->IsNormalNode() && node->SceneNode) node->SceneNode->SetRow();
  }
}
