/*
 * Spawns, updates and removes the tiles that join neighbouring cells into one shape. A change to a
 * cell goes through Refresh, which visits the tiles touching it. For each of them, Reset works out
 * which covered cells pass the check, then either removes the tile or gets it from the board's
 * state manager and passes it the new index. The manager keeps one map of spawned tiles per cell,
 * so Init has to run before a tile is asked for.
 */
#include "puzzle/view/tiles/joined_tiles.h"

#include "puzzle/view/scene_view.h"
#include "puzzle/view/view_support.h"

using namespace puzzle_view;

namespace {

// The four covered cells fill bits 0 to 3, values 0 to 15, so the shade takes the next bit and the
// remainder by 16 is the coverage alone.
constexpr int kShadedAnchor = 16;

MK_PuzzleBlockInstance* Beside(MK_PuzzleBlockInstance* block, PuzzleDir dir) {
  return block->ParentBoard->GetBlock(block->Coord + MK_PuzzleDirUtility::ToOffset(dir));
}

// Takes the entry out of the map first, so a later request for the key spawns a new tile even
// while this one is still fading out. A missing key does nothing.
void RemoveTile(std::map<std::string, MK_IGamePan*>& tiles, const std::string& key) {
  if (const auto tile = tiles.extract(key)) tile.mapped()->RemoveFromTarget();
}

}  // namespace

void MK_PanStateManager::Init(const MK_PuzzleBoard* board) {
  GameStateDic.assign(board->Width * board->Height, {});
}

std::string MK_PanStateManager::GetAdjustedName(const std::string& name, int groupId) {
  return groupId == -1 ? name : name + std::to_string(groupId);
}

MK_IGamePan* MK_PanStateManager::GetGameState(MK_PuzzleBlockInstance* blockInstance, const std::string& name,
                                              int groupId) {
  auto& tiles = GameStateDic.at(blockInstance->Index);
  const std::string key = GetAdjustedName(name, groupId);
  if (const auto known = tiles.find(key); known != tiles.end()) return known->second;

  // The template is loaded by its plain name; the group id counts only in the key. A failed load
  // isn't stored, so the next call tries again.
  auto* const tile = ComponentOf<MK_IGamePan>(MK_GameMain::Instance()->LoadObject(name));
  if (!tile) return nullptr;
  tile->AddToTarget(blockInstance, groupId);
  return tiles[key] = tile;
}

void MK_PanStateManager::RemoveGameState(const MK_PuzzleBlockInstance* bi, const std::string& name,
                                         int groupId) {
  if (bi->Index >= std::ssize(GameStateDic)) return Log::Error("Error Index {} name {}", bi->Index, name);
  RemoveTile(GameStateDic[bi->Index], GetAdjustedName(name, groupId));
}

void MK_PanStateManager::ClearGameState(const std::string& name, int groupId) {
  // Matches the exact key, so tiles made with another group id stay.
  const std::string key = GetAdjustedName(name, groupId);
  for (auto& tiles : GameStateDic) RemoveTile(tiles, key);
}

int MK_SpliceUtility::GetSpriteIndex(MK_PuzzleBlockInstance* blockInstance, const Check& check) {
  int index = HasShadow(blockInstance) == 1 ? kShadedAnchor : 0;
  for (size_t bit = 0; bit < _combineDirList.size(); ++bit) {
    MK_PuzzleBlockInstance* const block = Beside(blockInstance, _combineDirList[bit]);
    // With the anchor and the cell below it passing, bits 0 and 2 give 1 + 4 = 5, or 21 on a
    // shaded anchor. A neighbour outside the grid counts as not passing.
    if (block && check(block)) index |= 1 << bit;
  }
  return index;
}

int MK_SpliceUtility::HasShadow(const MK_PuzzleBlockInstance* blockInstance) {
  if (!blockInstance) return 2;
  return MK_GamePuzzleBlock::ShouldEnabledShadow(blockInstance->Coord.x, blockInstance->Coord.y);
}

void MK_SpliceUtility::Refresh(MK_PuzzleBlockInstance* blockInstance, const std::string& name,
                               const Check& check, int groupId) {
  for (MK_PuzzleBlockInstance* anchor : AnchorsAround(blockInstance)) Reset(anchor, name, check, groupId);
}

void MK_SpliceUtility::Reset(MK_PuzzleBlockInstance* blockInstance, const std::string& name,
                             const Check& check, int groupId) {
  const int index = GetSpriteIndex(blockInstance, check);
  // Both 0 and 16 mean that no covered cell passes, so there is nothing to draw.
  if (index % kShadedAnchor == 0) return Remove(blockInstance, name, groupId);
  MK_IGamePan* const tile =
      blockInstance->ParentBoard->PanStateManager->GetGameState(blockInstance, name, groupId);
  if (tile) tile->ReSet(index);
}

void MK_SpliceUtility::Remove(MK_PuzzleBlockInstance* bi, const std::string& name, int groupId) {
  bi->ParentBoard->PanStateManager->RemoveGameState(bi, name, groupId);
}

void MK_SpliceUtility::Delete(MK_PuzzleBlockInstance* bi, const std::string& name) {
  for (MK_PuzzleBlockInstance* anchor : AnchorsAround(bi)) Remove(anchor, name);
}

void MK_SpliceUtility::Clear(const std::string& name) {
  MK_GameMain::GameScene()->CurrentBoard()->PanStateManager->ClearGameState(name);
}

BlockList MK_SpliceUtility::AnchorsAround(MK_PuzzleBlockInstance* blockInstance) {
  BlockList anchors;
  for (const PuzzleDir dir : _dirList) {
    if (MK_PuzzleBlockInstance* anchor = Beside(blockInstance, dir)) anchors.push_back(anchor);
  }
  return anchors;
}
