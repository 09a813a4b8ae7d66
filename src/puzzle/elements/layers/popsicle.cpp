/*
 * Hides popsicles under ice and reveals one when its last piece has been popped. A random search
 * may first choose iced rectangles and mark their cells with Hidden layers. This has to happen
 * before GeneratePopsicle, which gathers the marked cells by group id and makes a popsicle of each
 * group. Popping a piece then lowers its owner's life. At zero the popsicle moves from the list of
 * hidden ones to the list of popping ones, and stays there until its view reports the end of the
 * animation. The ice that is still cracking is tracked in the same shared object.
 */
#include "puzzle/elements/layers/popsicle.h"

#include <algorithm>
#include <cmath>

#include "foundation/game_debug.h"
#include "foundation/random.h"
#include "puzzle/core/board/block_filters.h"
#include "puzzle/elements/layer_factory.h"
#include "puzzle/elements/layers/layer_support.h"
#include "puzzle/view/layers/wide_layer_views.h"

using namespace puzzle_layers;

namespace {

struct Lists {
  std::vector<const MK_Popsicle*> sPopsicles;
  std::vector<const MK_Popsicle*> sPopingPopsicles;
  std::vector<const MK_Ice*> sPopingIce;
};

Lists& LevelLists() { return LevelArena::Shared<Lists>(); }

/// Accepts the cells that have, or that lack, a layer on themselves or their node.
template <bool kWanted>
struct PopableFilter final : MK_BlockListHelper::BlockFilter {
  constexpr explicit PopableFilter(Kind kind) : type(kind) {}
  bool Accept(Block* block) const override {
    return (block->HasLayer(type) || (block->StayingNode && block->StayingNode->HasLayer(type))) == kWanted;
  }

  Kind type;
};
using ContainPopableFilter = PopableFilter<true>;
using NotContainPopableFilter = PopableFilter<false>;

const ContainPopableFilter sHiddenFilter(Kind::Hidden);
const ContainPopableFilter sIceFilter(Kind::Ice);
// Despite its name it accepts the cells without a piece, so that a random popsicle cannot overlap
// one that is already placed.
const NotContainPopableFilter sAlreadyHiddenFilter(Kind::Hidden);
const NotContainPopableFilter sNoHiddenFilter(Kind::NoHidden);

/// Looks for room for every size in turn, and moves the one before when there is none.
class PlacementSearch {
 public:
  PlacementSearch(const MK_PuzzleBoard* board, const std::vector<Vec2>& sizes)
      : board_(board),
        sizes_(sizes),
        eligible_(MK_BlockListHelper::GetBlocks(board->Blocks(),
                                                {sIceFilter, sAlreadyHiddenFilter, sNoHiddenFilter})) {}

  // Backtracks: the number of rectangles placed so far is also the index of the size to place
  // next. With two sizes the first call places sizes_[0], the nested one sizes_[1], and the third
  // sees 2 == 2 and succeeds.
  bool DFSGenerateExtraSubPopsicle() {
    if (placed_.size() == sizes_.size()) return true;
    BlockList starts = eligible_;
    std::erase_if(starts, [this](const Block* block) { return CheckContainInListArray(block); });
    // All depths draw on the same budget, and a start that does not fit costs a try too. Once it
    // is used up, every pending call gives up.
    while (!starts.empty() && tries_left_-- > 0) {
      BlockList cells = GetAcceptBlockList(GetRandomIceBlock(starts), sizes_[placed_.size()]);
      if (cells.empty()) continue;
      placed_.push_back(std::move(cells));
      if (DFSGenerateExtraSubPopsicle()) return true;
      placed_.pop_back();
    }
    return false;
  }

  /// The cells of each size, after a search that succeeded.
  const std::vector<BlockList>& Placed() const { return placed_; }

 private:
  /// Takes it out of `starts`.
  static Block* GetRandomIceBlock(BlockList& starts) {
    const auto picked =
        starts.begin() + OrvaneFramework::TorvikRandom::Range(0, static_cast<int>(starts.size()));
    Block* const block = *picked;
    starts.erase(picked);
    return block;
  }

  /// Empty when the rectangle with that lower left cell is not free.
  BlockList GetAcceptBlockList(const Block* start, Vec2 size) const {
    // A size of 2 by 3 from (4, 1) covers x 4 to 5 and y 1 to 3. A size that rounds to zero gives
    // no cells, which the caller takes for no room.
    BlockList cells;
    for (int i = 0; i < std::lrint(size.x); ++i) {
      for (int j = 0; j < std::lrint(size.y); ++j) {
        Block* const cell = board_->GetBlock(start->Coord.x + i, start->Coord.y + j);
        if (std::ranges::count(eligible_, cell) == 0 || CheckContainInListArray(cell)) return {};
        cells.push_back(cell);
      }
    }
    return cells;
  }

  bool CheckContainInListArray(const Block* block) const {
    return std::ranges::any_of(
        placed_, [block](const BlockList& cells) { return std::ranges::count(cells, block) > 0; });
  }

  const MK_PuzzleBoard* board_;
  const std::vector<Vec2>& sizes_;
  // Stays valid for the whole search, which writes nothing to the board.
  BlockList eligible_;
  std::vector<BlockList> placed_;
  /// Proving that the sizes do not fit takes exponential time.
  int tries_left_ = 100'000;
};

void GenerateExtraSubPopsicleInternal(const std::vector<BlockList>& popsicles) {
  // Below every id that a level can give.
  int group = -10;
  for (const BlockList& cells : popsicles) {
    for (Block* cell : cells) {
      cell->PuzzleStatuses.Add(PopableStatusFactory::CreatePopable({.Type = Kind::Hidden}, cell));
      // Replaces the cell's own group id. Three popsicles get -10, -11 and -12, which keeps them
      // apart in GroupById even where they touch.
      cell->BlockGroupID = group;
    }
    --group;
  }
}

std::vector<BlockList> GroupById(const BlockList& blocks) {
  std::vector<BlockList> groups;
  for (Block* block : blocks) {
    // Cells with the ids 3, 5, 3 become two groups, of two cells and one. front() is valid because
    // a new group gets its first cell at once.
    const auto group = std::ranges::find(groups, block->BlockGroupID,
                                         [](const BlockList& cells) { return cells.front()->BlockGroupID; });
    (group == groups.end() ? groups.emplace_back() : *group).push_back(block);
  }
  return groups;
}

}  // namespace

void MK_Popsicle::InitGameState(MK_GamePuzzleState* view, Block* block, bool) {
  SceneState = view;
  puzzle_view::PlaceOnCell(view->Object(), block, MK_GamePuzzleBoard::BLOCK_STATUS_LAYER);
}

int MK_Popsicle::InitSubPopsicleOwner(const BlockList& blocks) {
  int pieces = 0;
  for (Block* block : blocks) {
    auto* const piece = LayerOn<MK_SubPopsicle>(block, Kind::Hidden);
    if (block->HasLayer(Kind::Ice)) {
      piece->Owner = this;
      ++pieces;
    } else {
      // A piece left here without an Owner would count for no popsicle when it popped.
      block->PuzzleStatuses.Remove(piece);
      piece->OnKill();
    }
  }
  return pieces;
}

void MK_Popsicle::AdjustTransform(const BlockList& blocks) {
  SceneState->GetComponent<MK_GameStatePopsicle>()->AdjustTransform(blocks);
}

void MK_Popsicle::OnSubPopsicleDestroy() {
  if (--Life > 0) return;
  MK_PopsicleGenerator::RemovePopsicle(this);
  // Has to come before the view's Pop: the callback takes the entry out again. If the view
  // finished first, the entry would stay and HasPopingPopSicle would remain true.
  MK_PopsicleGenerator::AddPopingPopSicle(this);
  // Before the view, which may finish at once.
  SceneModel()->PreStateTargetPop(Target::FindHidden, this);
  SceneState->Pop(Life, [this] { OnPopingAnimFinish(); });
}

void MK_Popsicle::OnPopingAnimFinish() {
  MK_PopsicleGenerator::RemovePopingPopSicle(this);
  SceneModel()->OnStateTargetPop(Target::FindHidden, this);
}

PopedResult MK_SubPopsicle::PopSelf(Method* popMethod, Node*, bool forcePop) {
  if (!forcePop && !CanPop(popMethod)) return {PopResult::NotPop};
  RecordHit(popMethod, nullptr);
  // One accepted pop is enough, whatever its damage. Owner is null until GeneratePopsicle has
  // claimed the piece.
  if (Owner) Owner->OnSubPopsicleDestroy();
  return {PopResult::Destroy};
}

void MK_SubPopsicle::OnKill() {
  // Empties the pointer first, so a second call does nothing.
  if (SceneState) std::exchange(SceneState, nullptr)->OnDead();
}

bool MK_PopsicleGenerator::GenerateExtraSubPopsicle(MK_PuzzleBoard* board, const std::vector<Vec2>& sizes) {
  PlacementSearch search(board, sizes);
  // The search works on its own lists, so a failure leaves the board as it was.
  if (!search.DFSGenerateExtraSubPopsicle()) {
    GameDebug::LogError("额外的随机冰棒无法生成");
    return false;
  }
  GenerateExtraSubPopsicleInternal(search.Placed());
  return true;
}

void MK_PopsicleGenerator::GeneratePopsicle(BlockEnumerator blocks) {
  LevelLists().sPopsicles.clear();
  for (const BlockList& cells :
       GroupById(MK_BlockListHelper::GetBlocks(blocks.GetAllBlocks(), {sHiddenFilter}))) {
    // The life is not known until the pieces are claimed, so it starts at 0.
    auto* const popsicle = LevelArena::New<MK_Popsicle>(NodeState::None, 0, cells.front());
    popsicle->Life = popsicle->InitSubPopsicleOwner(cells);
    const SceneObject* const view = MK_GameMain::Instance()->LoadObject(POPSICLE_PREFAB_NAME);
    popsicle->InitGameState(view->GetComponent<MK_GamePuzzleState>(), cells.front(), false);
    // Works through SceneState, which InitGameState has just set.
    popsicle->AdjustTransform(cells);
    LevelLists().sPopsicles.push_back(popsicle);
  }
}

// Drops the popping lists as well, which GeneratePopsicle leaves alone.
void MK_PopsicleGenerator::Clear() { LevelLists() = {}; }

void MK_PopsicleGenerator::RemovePopsicle(const MK_Popsicle* popsicle) {
  std::erase(LevelLists().sPopsicles, popsicle);
}

void MK_PopsicleGenerator::AddPopingPopSicle(const MK_Popsicle* popsicle) {
  LevelLists().sPopingPopsicles.push_back(popsicle);
}

void MK_PopsicleGenerator::RemovePopingPopSicle(const MK_Popsicle* popsicle) {
  std::erase(LevelLists().sPopingPopsicles, popsicle);
}

bool MK_PopsicleGenerator::HasPopingPopSicle() { return !LevelLists().sPopingPopsicles.empty(); }

void MK_PopsicleGenerator::AddPopingIce(const MK_Ice* ice) { LevelLists().sPopingIce.push_back(ice); }

void MK_PopsicleGenerator::RemovePopingIce(const MK_Ice* ice) { std::erase(LevelLists().sPopingIce, ice); }

bool MK_PopsicleGenerator::HasPopingIce() { return !LevelLists().sPopingIce.empty(); }
