/*
 * Keeps the running counts that decide which drop set may make the next collectable piece. Init
 * takes the cap from the level and counts the pieces already standing. CanDropCollect changes
 * nothing, so each piece created must be reported through UseDrop, and each one leaving through
 * DropCollectDropOut, to keep the counts true.
 */
#include "puzzle/elements/dropping/drop_collect_quota.h"

#include <algorithm>
#include <set>

#include "puzzle/core/board/block.h"
#include "puzzle/core/controller.h"
#include "puzzle/core/level/game_level.h"
#include "puzzle/core/nodes/node.h"
#include "puzzle/core/scene/targets.h"

void MK_PuzzleBlockDropGenerator::Init(const BlockList& blocks, const MK_PuzzleTargetHandler& targets,
                                       const std::vector<MK_LevelData::DropSetConfig>& dropSets) {
  _canDropCount = MK_PuzzleGameMain::Instance()->Level->Data->ComplementDropCollectCount;
  _preDropCollect = static_cast<int>(std::ranges::count_if(blocks, [](const MK_PuzzleBlockInstance* cell) {
    return cell->StayingNode && cell->StayingNode->Type == NodeType::DropCollect;
  }));
  // Standing pieces count towards the target: 5 wanted with 2 standing leaves 3 to create.
  _needDropCollectCount = targets.GetTargetCounter(MK_GameTargetType::DropCollect) - _preDropCollect;

  std::set<int> ids;
  for (const MK_LevelData::DropSetConfig& set : dropSets) {
    for (const MK_LevelData::DropSetTypeData& entry : set.DropList) {
      if (entry.Type == MK_LevelData::DropSetSubType::DropCollect) ids.insert(entry.DropCollectConfig.ID);
    }
  }
  _canDropCollectSetCount = static_cast<int>(ids.size());
}

bool MK_PuzzleBlockDropGenerator::CanDropCollect(int setId, int leftStep) const {
  if (_preDropCollect >= _canDropCount || _needDropCollectCount < 1 || leftStep == LastGeneratorDropStep)
    return false;
  // With IDs 1 and 2, a queue of [1] admits only 2; [1, 2] admits only 1, after which UseDrop
  // leaves [2, 1].
  if (std::ssize(_dropCollectQueue) < _canDropCollectSetCount)
    return std::ranges::count(_dropCollectQueue, setId) == 0;
  return !_dropCollectQueue.empty() && _dropCollectQueue.front() == setId;
}

void MK_PuzzleBlockDropGenerator::UseDrop(int setId, int leftStep) {
  _dropCollectQueue.push_back(setId);
  if (std::ssize(_dropCollectQueue) > _canDropCollectSetCount) _dropCollectQueue.pop_front();
  LastGeneratorDropStep = leftStep;
  --_needDropCollectCount;
  if (++_preDropCollect == _canDropCount) _startDrop = false;
}

void MK_PuzzleBlockDropGenerator::DropCollectDropOut(int leftStep) {
  if (_preDropCollect <= 0) return;
  // Later departures skip this until UseDrop reaches the cap again, so they don't hold back a
  // replacement.
  if (_preDropCollect <= _canDropCount && !_startDrop) {
    LastGeneratorDropStep = leftStep;
    _startDrop = true;
  }
  --_preDropCollect;
}
