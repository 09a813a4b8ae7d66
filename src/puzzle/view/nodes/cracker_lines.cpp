/*
 * Walks the board once, hangs a line view between touching crackers of the same preset group, and
 * then reverses the draw order of the cracker views. A line is registered with both of its
 * crackers but is the child of the second, so the views must exist before the walk.
 */
#include "puzzle/view/nodes/cracker_lines.h"

#include "puzzle/view/obstacles/cracker_view.h"
#include "puzzle/view/view_support.h"

using namespace puzzle_view;

namespace {

// Null for a missing block, an empty one, another type of node, or a cracker without a view, so
// callers can pass a neighbour unchecked.
MK_GamePuzzleNodeCracker* CrackerOn(const MK_PuzzleBlockInstance* block) {
  const MK_PuzzleNodeInstance* const node = block ? block->StayingNode : nullptr;
  if (!node || node->Type != NodeType::Cracker) return nullptr;
  return dynamic_cast<MK_GamePuzzleNodeCracker*>(node->SceneNode.Get());
}

/// The views keep the places that they have among their siblings, but take them in the opposite order.
void ReverseDrawOrder(std::vector<SceneObject*> views) {
  std::ranges::sort(views, {}, &SceneObject::SiblingIndex);
  // Swaps from the outside in: places 2, 5 and 9 become 9, 5 and 2, and a middle view stays put.
  // Both places are read before the first move, which would change them.
  for (size_t i = 0; i < views.size() / 2; ++i) {
    SceneObject* const lower = views[i];
    SceneObject* const upper = views[views.size() - 1 - i];
    const int lower_place = lower->SiblingIndex();
    lower->SetSiblingIndex(upper->SiblingIndex());
    upper->SetSiblingIndex(lower_place);
  }
}

}  // namespace

void MK_GameNodeExtraView::InitCrackerLine(MK_PuzzleBoard* board) {
  std::vector<SceneObject*> crackers;
  for (int x = 0; x < board->Width; ++x) {
    for (int y = 0; y < board->Height; ++y) {
      MK_PuzzleBlockInstance* const block = board->GetBlock(x, y);
      const MK_GamePuzzleNodeCracker* const cracker = CrackerOn(block);
      if (!cracker) continue;
      crackers.push_back(cracker->Object());
      // Looking down and right alone meets a pair once, from its upper or left cracker, so no pair
      // gets two lines.
      LineNeighbour(block, PuzzleDir::Down);
      LineNeighbour(block, PuzzleDir::Right);
    }
  }
  ReverseDrawOrder(std::move(crackers));
}

void MK_GameNodeExtraView::LineNeighbour(MK_PuzzleBlockInstance* block, PuzzleDir dir) {
  MK_PuzzleBlockInstance* const neighbour = block->GetCoordNeighbour(dir);
  if (CrackerOn(neighbour) && neighbour->PresetGroupID == block->PresetGroupID) {
    CreateCrackerLine(block, neighbour, dir);
  }
}

void MK_GameNodeExtraView::CreateCrackerLine(MK_PuzzleBlockInstance* b1, MK_PuzzleBlockInstance* b2,
                                             PuzzleDir dir) {
  SceneObject* const line =
      MK_GameMain::Instance()->LoadObject(dir == PuzzleDir::Down ? CRACKER_LINE_V_NAME : CRACKER_LINE_H_NAME);
  if (!line) return;
  CrackerOn(b1)->AddCrackerLine(line);
  CrackerOn(b2)->AddCrackerLine(line);
  SetCrackerLinePosition(line, b1, b2);
}

void MK_GameNodeExtraView::SetCrackerLinePosition(SceneObject* line, MK_PuzzleBlockInstance* b1,
                                                  MK_PuzzleBlockInstance* b2) {
  line->SetParent(CrackerOn(b2)->Object(), false);
  // First among the children, so the line is drawn beneath the cracker's other parts.
  line->SetAsFirstSibling();
  line->SetLocalScale(1);
  line->SetPosition((PlaceOf(b1) + PlaceOf(b2)) / 2.f);
}
