/*
 * Exchanges nodes between cells in the model, and converts between screen points, cells and
 * directions for the input code.
 */
#include "puzzle/core/input/switch_helper.h"

#include "engine/render/camera.h"
#include "puzzle/core/board/block.h"
#include "puzzle/core/level_root.h"
#include "puzzle/view/board/block_view.h"
#include "puzzle/view/board/board_view.h"
#include "puzzle/view/scene_view.h"

namespace MK_PuzzleSwitchHelper {

void SwitchRelation(MK_PuzzleBlockInstance* block1, MK_PuzzleBlockInstance* block2) {
  MK_PuzzleNodeInstance* const node1 = block1->StayingNode;
  MK_PuzzleNodeInstance* const node2 = block2->StayingNode;
  // Both nodes were read before anything moved, so each ends up in the other cell though `Stay`
  // changes what a cell holds. With one node only one of the moves below runs, and with none
  // nothing happens.
  if (node1 && node2) return SwitchTwoNodes(block1, block2, node1, node2);
  if (node1) MoveOneNode(block1, block2, node1);
  if (node2) MoveOneNode(block2, block1, node2);
}

void MoveOneNode(MK_PuzzleBlockInstance* block1, MK_PuzzleBlockInstance* block2,
                 MK_PuzzleNodeInstance* node) {
  block1->Leave(node);
  block2->Stay(node);
}

void SwitchTwoNodes(MK_PuzzleBlockInstance* block1, MK_PuzzleBlockInstance* block2,
                    MK_PuzzleNodeInstance* node1, MK_PuzzleNodeInstance* node2) {
  block1->Stay(node2);
  block2->Stay(node1);
}

MK_GamePuzzleBlock* TransformPointToGameBlock(Vec2 screenPos, Vec3& blockParentCoordinatePos) {
  const MK_GamePuzzleScene* scene = MK_GameMain::GameScene();
  const SceneObject* layer = scene->GetGridLayer(MK_GamePuzzleBoard::BLOCK_LAYER);
  const Vec3 origin = layer->InverseTransformPoint(scene->GetGameBlock(0, 0)->Object()->Position());
  blockParentCoordinatePos = layer->InverseTransformPoint(Camera::Main()->ScreenToWorld(screenPos));
  // Positions are measured from cell (0,0), and the half makes each cell reach half its size to
  // both sides of its position. With cells 80 wide, a point 110 to the right gives 1.375 + 0.5 =
  // 1.875, which is cut to column 1.
  const glm::ivec2 cell = Vec2(blockParentCoordinatePos - origin) / scene->BlockGrids()->CellSize + 0.5f;
  return scene->GetGameBlock(cell.x, cell.y);
}

Vec2 TransformGameBlockToPoint(const MK_GamePuzzleBlock* block) {
  return Camera::Main()->WorldToScreen(block->Object()->Position());
}

bool IsCanSwitchDir(PuzzleDir dir) { return dir < PuzzleDir::Count; }

// Diagonals such as (1,1) are sorted out here; other offsets go to `GetDir`.
PuzzleDir ConvertPointToDir(FastVector2Int point) {
  return point.x != 0 && point.y != 0 ? PuzzleDir::None
                                      : MK_PuzzleDirUtility::GetDir(FastVector2Int(0, 0), point);
}

}  // namespace MK_PuzzleSwitchHelper
