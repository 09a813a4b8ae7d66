#pragma once

#include "foundation/utility/grid.h"
#include "puzzle/core/types.h"

class MK_GamePuzzleBlock;

namespace MK_PuzzleSwitchHelper {

/// Exchanges the nodes of two cells, in the model. Either may be empty.
void SwitchRelation(MK_PuzzleBlockInstance* block1, MK_PuzzleBlockInstance* block2);
void MoveOneNode(MK_PuzzleBlockInstance* block1, MK_PuzzleBlockInstance* block2, MK_PuzzleNodeInstance* node);
void SwitchTwoNodes(MK_PuzzleBlockInstance* block1, MK_PuzzleBlockInstance* block2,
                    MK_PuzzleNodeInstance* node1, MK_PuzzleNodeInstance* node2);

/// The cell under a screen point, or null. Also gives the point in the units of the board's cell layer.
MK_GamePuzzleBlock* TransformPointToGameBlock(Vec2 screenPos, Vec3& blockParentCoordinatePos);
Vec2 TransformGameBlockToPoint(const MK_GamePuzzleBlock* block);

/// True for the four sides.
bool IsCanSwitchDir(PuzzleDir dir);
/// None for a zero or diagonal offset.
PuzzleDir ConvertPointToDir(FastVector2Int point);

}  // namespace MK_PuzzleSwitchHelper
