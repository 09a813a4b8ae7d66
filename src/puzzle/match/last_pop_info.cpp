/*
 * Decides whether a cell may be hit again, from the time and group ID of its last hits. Nodes and
 * layers have separate records, and the type of the second argument picks between them. CanPop
 * changes nothing, so a hit counts only once RecordPopInfo is called.
 */
#include "puzzle/match/last_pop_info.h"

#include "foundation/time/puzzle_clock.h"
#include "puzzle/core/nodes/node.h"
#include "puzzle/match/pop_group.h"

namespace {

/// Seconds between two hits on a cell's layers.
constexpr float kLayerPopInterval = 0.2f;

}  // namespace

void MK_PuzzleBlockLastPopInfoHolder::RecordPopInfo(const MK_PuzzlePoppingMethod* popMethod,
                                                    const MK_PuzzleNodeInstance*) {
  _lastNodePopTime = MK_PuzzleTimer::time();
  _lastNodePopGroupID = popMethod->PoppingGroup->ID();
}

void MK_PuzzleBlockLastPopInfoHolder::RecordPopInfo(const MK_PuzzlePoppingMethod* popMethod,
                                                    const MK_PuzzleState*) {
  _lastStatePopTime = MK_PuzzleTimer::time();
  // The node's time is left alone, so a different group need not wait after a layer hit.
  _lastStatePopGroupID = _lastNodePopGroupID = popMethod->PoppingGroup->ID();
}

bool MK_PuzzleBlockLastPopInfoHolder::CanPop(const MK_PuzzlePoppingMethod* popMethod,
                                             const MK_PuzzleNodeInstance* node) const {
  return MK_PuzzleTimer::time() >= _lastNodePopTime + node->BasicProp->PopInterval &&
         popMethod->PoppingGroup->ID() != _lastNodePopGroupID;
}

bool MK_PuzzleBlockLastPopInfoHolder::CanPop(const MK_PuzzlePoppingMethod* popMethod,
                                             const MK_PuzzleState*) const {
  // A layer hit at 5.0 by group 7 opens again at about 5.2, but not to group 7.
  return MK_PuzzleTimer::time() >= _lastStatePopTime + kLayerPopInterval &&
         popMethod->PoppingGroup->ID() != _lastStatePopGroupID;
}
