/*
 * Throws popcorn onto the board: picks the cells it lands on, flies views there and puts the new
 * nodes in place. A box or bar first searches through `TryToSetPopStuff` and keeps the result;
 * when its last hit point goes, `TryToGeneratePopStuff` hands that result to the manager.
 * `Reserve` locks the target cells for the flight, and `LandOn` undoes this when the animation
 * ends. Both searches share one way of scoring cells and work down from the highest score, drawing
 * at random among equals.
 */
#include "puzzle/elements/nodes/popcorn.h"

#include "foundation/random.h"
#include "puzzle/core/controller.h"
#include "puzzle/core/nodes/node_factory.h"
#include "puzzle/core/scene/statistics.h"
#include "puzzle/view/obstacles/popcorn_views.h"
#include "puzzle/view/view_support.h"

using namespace puzzle_view;

namespace {

constexpr int kNoLanding = -1;

/// Buttons go before items, and cells that the level offers before those that it would spare.
int LandingScore(const MK_PuzzleBlockInstance* block) {
  const MK_PuzzleNodeInstance* const node = block->StayingNode;
  if (block->InvalidBlock || !node || !node->IsInState(NodeStateId::Idle)) return kNoLanding;
  if (!block->CanAllPopableSwitch() || !node->CanAllPopableSwitch()) return kNoLanding;
  // A jigsaw piece is never counted as offered, so it ranks with the cells to spare, at 100 or 10.
  const bool offered = block->CanBecomePCorn && node->Type != NodeType::JigsawPiece;
  if (node->IsNormalNode()) return offered ? 10000 : 100;
  if (node->IsItemNode()) return offered ? 1000 : 10;
  return kNoLanding;
}

template <class T>
T TakeAtRandom(std::vector<T>& list) {
  // The list must not be empty. The element is removed as it is drawn, so repeated calls empty the
  // list in random order without repeats.
  const auto pick = list.begin() + OrvaneFramework::TorvikRandom::Range(0, static_cast<int>(list.size()));
  T taken = std::move(*pick);
  list.erase(pick);
  return taken;
}

/// Holds the cell as well as its node: a blast may still take the node, and nothing may fall in then.
void Reserve(MK_PuzzleBlockInstance* block) {
  block->Lock(true);
  block->StayingNode->Lock();
}

void LandOn(MK_PuzzleBlockInstance* block, NodeType type) {
  block->Lock(false);
  if (MK_PuzzleNodeInstance* old = block->StayingNode) {
    // One that is already popping only steps aside, or it would count twice.
    old->HitPoint() > 0 ? old->UnLock() : old->QuitBlock();
  }
  block->ExecuteKey(LevelArena::New<MK_NodeKey>(type, NodeValue::None), false);
}

void LandBar(MK_GamePuzzleNodePCornBar* view, const BlockList& cells) {
  // The parts go down first, because the owner's constructor looks for one on each cell.
  for (MK_PuzzleBlockInstance* cell : cells) LandOn(cell, NodeType::SubPCornBar);
  auto* const key = LevelArena::New<MK_NodeKey>(NodeType::PCornBar, NodeValue::None);
  auto* const bar =
      static_cast<MultiCellNode*>(MK_NodeFactory::CreateNodeInstance(key, cells.front(), cells));
  bar->SetStayingBlock(cells.front());
  // The flying view becomes the bar's own, and it has to be bound before `AdjustGameNodePosition`
  // moves it through `SceneNode`.
  bar->BindSceneNode(view);
  view->BindNodeInstance(bar);
  bar->AdjustGameNodePosition();
  view->SetRow();
  view->StopFlying();
}

}  // namespace

void MK_PopCornManager::GeneratePopCorn(BlockEnumerator blocks) {
  MultiCellNode::Generate(blocks, NodeType::SubPCornBox, NodeType::PCornBox);
}

MK_PopCornManager::ScorePanel MK_PopCornManager::GeneratePCornScorePanel() const {
  ScorePanel scores;
  for (const MK_PuzzleBlockInstance* block : _owner->ActiveBlocks()) {
    // Cells that cannot be landed on get no entry, so a lookup in the panel also tells whether a
    // cell is usable.
    if (const int score = LandingScore(block); score != kNoLanding) scores[block] = score;
  }
  return scores;
}

BlockList MK_PopCornManager::FindPositionForPCornPiece(int total) const {
  const ScorePanel scores = GeneratePCornScorePanel();
  const FastRectInt& rect = _owner->ActiveRect();
  Buckets<MK_PuzzleBlockInstance*> buckets;
  for (int x = rect.xMin; x < rect.xMin + rect.width; ++x) {
    for (int y = rect.yMin; y < rect.yMin + rect.height; ++y)
      TryToAddBlockInstance(_owner->GetBlock(x, y), buckets, scores);
  }

  BlockList chosen;
  for (auto& [score, bucket] : buckets) {
    while (!bucket.empty()) {
      // With a total of 3, two cells at 10000 and five at 1000, both of the first are taken and
      // one of the five at random.
      chosen.push_back(TakeAtRandom(bucket));
      if (std::ssize(chosen) == total) return chosen;
    }
  }
  // A partial choice is thrown away: two cells for three pieces count as no room.
  return {};
}

void MK_PopCornManager::TryToAddBlockInstance(MK_PuzzleBlockInstance* block,
                                              Buckets<MK_PuzzleBlockInstance*>& buckets,
                                              const ScorePanel& scores) {
  if (scores.contains(block)) buckets[scores.at(block)].push_back(block);
}

MK_PopCornManager::Groups MK_PopCornManager::FindPositionForPCornBar() const {
  const ScorePanel scores = GeneratePCornScorePanel();
  const FastRectInt& rect = _owner->ActiveRect();
  Buckets<PuzzleBlockGroup> buckets;
  // Two directions are enough, as the opposite two would find the same pairs again.
  for (const PuzzleDir dir : {PuzzleDir::Right, PuzzleDir::Up}) {
    for (int x = rect.xMin; x < rect.xMin + rect.width; ++x) {
      for (int y = rect.yMin; y < rect.yMin + rect.height; ++y) {
        MK_PuzzleBlockInstance* const first = _owner->GetBlock(x, y);
        if (first) TryToAddBlockGroup(first, first->GetCoordNeighbour(dir), buckets, scores, dir);
      }
    }
  }

  Groups candidates;
  // Candidates carry over from one score to the next, so a group that stands alone at the top can
  // still be paired with a lower one that shares no cell with it.
  for (auto& [score, bucket] : buckets) {
    while (!bucket.empty()) candidates.push_back(TakeAtRandom(bucket));
    if (Groups pair = TryToFindBlockGroupPair(candidates); !pair.empty()) return pair;
  }
  return {};
}

void MK_PopCornManager::TryToAddBlockGroup(MK_PuzzleBlockInstance* first, MK_PuzzleBlockInstance* second,
                                           Buckets<PuzzleBlockGroup>& buckets, const ScorePanel& scores,
                                           PuzzleDir dir) {
  if (!scores.contains(first) || !scores.contains(second) || !first->CanMoveInDir(second, dir)) return;
  // One offered button and one spare item give 10000 + 10 = 10010, which beats two offered items
  // at 2000.
  const int score = scores.at(first) + scores.at(second);
  buckets[score].push_back({.Members = {first, second}, .Score = score, .Dir = dir});
}

MK_PopCornManager::Groups MK_PopCornManager::TryToFindBlockGroupPair(const Groups& groups) {
  for (auto first = groups.begin(); first != groups.end(); ++first) {
    for (auto second = first + 1; second != groups.end(); ++second) {
      if (CheckBlockGroupNotCollide(*first, *second)) return {*first, *second};
    }
  }
  return {};
}

bool MK_PopCornManager::CheckBlockGroupNotCollide(const PuzzleBlockGroup& first,
                                                  const PuzzleBlockGroup& second) {
  return std::ranges::find_first_of(first.Members, second.Members) == first.Members.end();
}

MK_GamePuzzleNode* MK_PopCornManager::SpawnFlyer(NodeType type, Vec3 from) const {
  SceneObject* const object =
      MK_GameMain::Instance()->LoadObject(MK_NodeFactory::LoadNode({type, NodeValue::None}));
  auto* const view = object->GetComponent<MK_GamePuzzleNode>();
  object->SetParent(_owner->BoardView->GetGridLayer(MK_GamePuzzleBoard::NODE_UPPER_LAYER), false);
  view->Reset();
  object->SetPosition(from + Switching().PopCornGenerateOffset);
  return view;
}

void MK_PopCornManager::GenerateCornBar(const NodeList& subNodes, const Groups& groups) const {
  for (size_t i = 0; i < groups.size(); ++i) {
    // Bar 0 leaves from between parts 0 and 2, and bar 1 from between parts 1 and 3, so two groups
    // need a box of four parts.
    const PuzzleBlockGroup& group = groups[i];
    // Each starts from one column of the box.
    const Vec3 from =
        (PlaceOf(subNodes.at(i)->StayingBlock) + PlaceOf(subNodes.at(i + 2)->StayingBlock)) / 2.f;
    auto* const view = static_cast<MK_GamePuzzleNodePCornBar*>(SpawnFlyer(NodeType::PCornBar, from));
    view->SetDirection(group.Dir);
    std::ranges::for_each(group.Members, Reserve);
    // The landing keeps its own copy of the cells, because `groups` belongs to the box, which may
    // be gone by then.
    Effects::PlayPopCornFlyAnimation(group.MiddlePosition(), view->Object(),
                                     [view, cells = group.Members] { LandBar(view, cells); });
  }
}

void MK_PopCornManager::GenerateCornPieces(const MK_PuzzleNodeInstance* bar, const BlockList& blocks) const {
  for (MK_PuzzleBlockInstance* block : blocks) {
    auto* const view =
        static_cast<MK_GamePuzzleNodePCornPiece*>(SpawnFlyer(NodeType::PCornPiece, PlaceOf(bar->SceneNode)));
    view->StartToFly();
    Reserve(block);
    Effects::PlayPopCornFlyAnimation(PlaceOf(block), view->Object(), [view, block] {
      // Unlike a bar's, this view serves for the flight alone; `LandOn` then sets up the piece
      // from a new key.
      MK_GameMain::UnloadObject(view->Object());
      LandOn(block, NodeType::PCornPiece);
    });
  }
}

bool MK_PuzzleNodePCornBox::TryToSetPopStuff() {
  // The result is kept even when empty, so a failed search leaves nothing old for
  // `TryToGeneratePopStuff` to use.
  _blockGroups = ParentBoard->PCornManager->FindPositionForPCornBar();
  return !_blockGroups.empty();
}

void MK_PuzzleNodePCornBox::TryToGeneratePopStuff() {
  ParentBoard->PCornManager->GenerateCornBar(_mSubNodes, _blockGroups);
}

bool MK_PuzzleNodePCornBar::TryToSetPopStuff() {
  _blockInstances = ParentBoard->PCornManager->FindPositionForPCornPiece(CORN_PIECE_COUNT);
  return !_blockInstances.empty();
}

void MK_PuzzleNodePCornBar::TryToGeneratePopStuff() {
  ParentBoard->PCornManager->GenerateCornPieces(this, _blockInstances);
}

bool MK_PuzzleNodePCornPiece::CanPop(MK_PuzzlePoppingMethod* popMethod, bool bSkipInfoCheck) const {
  // Once a battle item has opened the piece it stays open, because the answer is stored in the
  // flag and not worked out afresh.
  _bCanPop |= MK_PuzzleGameMain::GameStatistics()->GamePuzzleInfo.HaveUseBattleItemThisTurn();
  return _bCanPop && MK_PuzzleNodeBasic::CanPop(popMethod, bSkipInfoCheck);
}
