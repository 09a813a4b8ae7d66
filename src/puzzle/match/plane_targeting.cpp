/*
 * Chooses the cells that planes fly to by giving the board's active cells a score and drawing the
 * highest. A ScorePanel starts with small distance penalties; in a running game TargetScorer then
 * adds weights for each open target and for what lies on the cells. GetTargetBlock overwrites the
 * score of cells that planes already head for, then draws. Those cells are kept per level by
 * AddTargetingBlock and RemoveTargetingBlock, which have to be called in pairs around a flight,
 * since drawing a cell does not mark it.
 */
#include "puzzle/match/plane_targeting.h"

#include <algorithm>
#include <map>
#include <utility>

#include "foundation/random.h"
#include "puzzle/core/arena.h"
#include "puzzle/core/board/block.h"
#include "puzzle/core/board/block_filters.h"
#include "puzzle/core/board/board.h"
#include "puzzle/core/controller.h"
#include "puzzle/core/nodes/node.h"
#include "puzzle/core/scene/scene_model.h"
#include "puzzle/core/scene/statistics.h"
#include "puzzle/core/scene/targets.h"
#include "puzzle/match/plane_target_configuration.h"

namespace {

using Block = MK_PuzzleBlockInstance;
using Kind = PopableElementType;
using Pair = MK_PlaneTargetConfiguration::Pair;
using Pairs = MK_PlaneTargetConfiguration::Pairs;

/// Where the level's flying planes are heading.
struct Flights {
  // Holds a cell once, however often it is added.
  BlockList sTargetingBlock;
  /// For a target whose node spans several cells, all the cells that were marked for it.
  std::map<const Block*, BlockList> _dicTargetSibling;
};

void AddOnce(BlockList& cells, Block* cell) {
  if (std::ranges::find(cells, cell) == cells.end()) cells.push_back(cell);
}

/// The cells of the whole piece on `cell`. Empty unless it spans several.
BlockList SiblingCells(const Block* cell) {
  BlockList cells;
  if (!cell->StayingNode) return cells;
  for (const MK_PuzzleNodeInstance* sibling : cell->StayingNode->GetSiblingNodes()) {
    if (sibling->StayingBlock) cells.push_back(sibling->StayingBlock);
  }
  return cells;
}

/// Planes keep a little away from where they start, whose neighbours the item clears anyway.
ScorePanel InitScore(const BlockList& cells, const Block* trigger) {
  ScorePanel panel;
  for (Block* cell : cells) {
    // The -1 mostly settles ties: a neighbour loses to an equal cell further off, but a weight of
    // 2 or more still puts it ahead of a cell at 0. Inactive cells stay in the panel with the
    // invalid score, so that Find still has an entry for them.
    const int near_score = cell->IsNeighbourBlock(trigger) ? -1 : 0;
    panel.Entries.push_back(
        {cell, cell->IsActiveSceneBlock() ? near_score : MK_PlaneUtility::INVALID_BLOCK_SCORE});
  }
  return panel;
}

/// Once the level is decided, planes spare items and go for obstacles.
void ScoreOutsideRunningGame(ScorePanel& panel) {
  constexpr int kItemScore = -100;
  constexpr int kObstacleScore = 100;
  for (auto& [cell, score] : panel.Entries) {
    const MK_PuzzleNodeInstance* node = cell->StayingNode;
    if (!node || !cell->IsActiveSceneBlock()) {
      score = MK_PlaneUtility::INVALID_BLOCK_SCORE;
      return;
    }
    if (!node->IsNormalNode()) score = node->IsItemNode() ? kItemScore : kObstacleScore;
  }
}

/// One pass of scoring the current region by the targets that are left.
class TargetScorer {
 public:
  // The panel must have been filled from the same board's active cells, because Add uses the entry
  // it looks up without a null check.
  TargetScorer(MK_PuzzleBoard* board, const Block* trigger, ScorePanel& panel)
      : board_(board), trigger_(trigger), cells_(board->ActiveBlocks()), panel_(panel) {}

  // Adds to the starting scores, so a cell that serves several open targets collects the weights
  // of each. The flags gathered on the way decide where the base weights go. If one target lies
  // wholly under jelly and another has a free cell, `all_under_jelly` ends false and
  // `partly_under_jelly` true: base weights are added, but jelly cells go without them unless
  // jelly or cherry is a target too.
  void CalculateScore() {
    bool all_under_jelly = true;
    bool partly_under_jelly = false;
    bool jelly_target = false;
    for (const MK_LevelData::LevelTarget& target : GetTargets()) {
      if (target.Count < 1) continue;
      const NodeType type = MK_TargetToNodeTypeConfiguration::TargetToNodeType(target.Type);
      const NodeValue value = MK_TargetToNodeTypeConfiguration::TargetToNodeValue(target.Type);
      all_under_jelly &= IsTargetHideByJelly(type, value);
      partly_under_jelly |= HasTargetHideByJelly(type, value);
      jelly_target |= target.Type == MK_GameTargetType::Jelly || target.Type == MK_GameTargetType::Cherry;
      _crossCount = 0;
      ScoreTarget(target.Type, type, value);
    }
    // Also taken when no target is open, as the flag then keeps its initial value.
    if (all_under_jelly) return;

    // GetNodeTypeScore used up the allowance for plane items during the last target, so the base
    // pass needs a fresh one.
    _crossCount = 0;
    const bool skip_jelly = partly_under_jelly && !jelly_target;
    for (auto& [cell, score] : panel_.Entries) {
      if (!skip_jelly || !cell->IsJellyStayingBlock()) score += GetAllBlockScore(cell, weights_.BaseScores);
    }
  }

 private:
  // A board's own targets replace those of the scene; the two are not merged.
  TargetList GetTargets() const {
    const TargetList targets = board_->SubTarget();
    return targets.empty() ? MK_PuzzleGameMain::MK_PuzzleScene()->GetTargets() : targets;
  }

  // Picks the adders for one target. Most element targets weigh cells with and without the element
  // by separate tables, while node targets weigh just the cells that hold the node.
  void ScoreTarget(MK_GameTargetType target, NodeType type, NodeValue value) {
    using enum MK_GameTargetType;
    switch (target) {
      case DropCollect:
      case DropOut:
        // With each piece under jelly there is no drop path to score, so the jelly cells get the
        // weight instead. Otherwise the next two calls split the pieces: those that can drop score
        // their path, the others their own cell.
        if (IsTargetHideByJelly(type, value)) return AddDropScoreAllUnderJelly();
        AddDropScore(value);
        return AddCanNotDropScore(value);
      case ClearGrass:
        // A plane that starts on grass takes some along, and is best spent where there is none.
        if (trigger_->PuzzleStatuses.Contains(Kind::Grass))
          return AddNoTargetPopableScore(weights_.NoGrassScores, Kind::Grass);
        return AddHasTargetPopableScore(weights_.GrassScores, Kind::Grass, false);
      case ClearIce:
      case FindHidden:
        AddNoTargetPopableScore(weights_.NoIceScores, Kind::Ice);
        return AddHasTargetPopableScore(weights_.IceScores, Kind::Ice, false);
      case Jelly:
      case Cherry:
        AddNoTargetPopableScore(weights_.NoJellyScores, Kind::Jelly);
        return AddHasTargetPopableScore(weights_.JellyScores, Kind::Jelly, false);
      case WaterDrop:
        AddNoTargetPopableScore(weights_.NoWaterDropScores, Kind::WaterDrop);
        AddHasTargetPopableScore(weights_.WaterDropScores, Kind::WaterDrop, false);
        // Launchers count as targets in their own right, on top of the element scores.
        return AddNodeScore(NodeType::Launcher, value);
      case WaterDrop2:
        AddNoTargetPopableScore(weights_.NoWaterDropScores, Kind::WaterDrop2);
        AddHasTargetPopableScore(weights_.WaterDropScores, Kind::WaterDrop2, true);
        // Launchers add weight here only while the board can still generate this target.
        if (board_->CanGenerateTarget(target)) AddNodeScore(NodeType::Launcher2, value);
        return;
      case MusicBox:
        AddTargetScore(NodeType::MusicBox, value, false);
        return AddTargetScore(NodeType::MusicBoxEmpty, value, false);
      case SpreadingIce:
        return AddTargetScore(type, value, true);
      case DiscolorBall:
        AddTargetScore(type, value, false);
        return AddTargetScore(NodeType::Jupiter, value, false);
      default:
        return AddNodeScore(type, value);
    }
  }

  // The weights.

  static int GetPopableScores(const MK_IPoppableList& elements, const Pairs& pairs) {
    // Adds up the weights of all elements in the list, and one without an entry adds 0. Entries
    // that name a node type are passed over; GetNodeTypeScore looks those up.
    int sum = 0;
    for (const IPoppable* element : elements) {
      const auto pair = std::ranges::find_if(pairs, [&](const Pair& candidate) {
        return candidate.poppable == element->PopableType() && candidate.nodeType == NodeType::None;
      });
      if (pair != pairs.end()) sum += pair->Score;
    }
    return sum;
  }

  /// Planes that set off planes must not go on for ever: one plane item draws them, once a turn.
  int GetNodeTypeScore(NodeType type, const Pairs& pairs) {
    const bool is_item =
        type == NodeType::Cross || type == NodeType::HV1 || type == NodeType::Area3 || type == NodeType::All;
    // LaunchPlane raises this counter when a plane goes for a plane item. From then on all four
    // item types score 0, not just the plane item.
    if (is_item && MK_PuzzleGameMain::GameStatistics()->GamePuzzleInfo.TotalCrossTargetThisTurn > 0) return 0;
    // The exchange returns the old count and leaves 1 behind. The first plane item asked about in
    // a pass therefore gets 0 back and scores, and the second gets 1 and scores nothing.
    if (type == NodeType::Cross && std::exchange(_crossCount, 1) > 0) return 0;
    const auto pair = std::ranges::find(pairs, type, &Pair::nodeType);
    return pair != pairs.end() ? pair->Score : 0;
  }

  // Sums the cell's own elements, the node's elements and the node's type. It is not const because
  // a plane item uses up `_crossCount`, so asking twice about the same cell can give two answers.
  int GetAllBlockScore(const Block* cell, const Pairs& pairs) {
    const int own = GetPopableScores(cell->PuzzleStatuses, pairs);
    const MK_PuzzleNodeInstance* node = cell->StayingNode;
    return node ? own + GetPopableScores(node->PuzzleStatuses, pairs) + GetNodeTypeScore(node->Type, pairs)
                : own;
  }

  // The cells that hold a target.

  BlockList CellsWith(NodeType type, NodeValue value, bool acceptEmpty = false) const {
    return MK_BlockListHelper::GetActiveBlocks(cells_, type, value, acceptEmpty);
  }

  // The empty test matters, since all_of holds for an empty list. A target with no cell on the
  // board is thus not hidden, and clears `all_under_jelly`.
  bool IsTargetHideByJelly(NodeType type, NodeValue value) const {
    const BlockList cells = CellsWith(type, value);
    return !cells.empty() && std::ranges::all_of(cells, &Block::IsJellyStayingBlock);
  }

  bool HasTargetHideByJelly(NodeType type, NodeValue value) const {
    return std::ranges::any_of(CellsWith(type, value), &Block::IsJellyStayingBlock);
  }

  // The adders.

  void Add(const Block* cell, int score) { panel_.Find(cell)->score += score; }

  /// The nodes themselves, or all jelly when none of them can be reached.
  void AddNodeScore(NodeType type, NodeValue value) {
    if (IsTargetHideByJelly(type, value)) return AddTargetScoreAllUnderJelly(type);
    AddTargetScore(type, value, false);
  }

  // Looks up the weight of the type alone, whatever else the cell holds. Cells under jelly get
  // nothing here.
  void AddTargetScore(NodeType type, NodeValue value, bool acceptEmpty) {
    for (const Block* cell : CellsWith(type, value, acceptEmpty)) {
      if (!cell->IsJellyStayingBlock()) Add(cell, GetNodeTypeScore(type, weights_.TargetScores));
    }
  }

  // Each jelly cell is considered, whether or not a wanted piece lies beneath it.
  void AddTargetScoreAllUnderJelly(NodeType type) {
    for (auto& [cell, score] : panel_.Entries) {
      if (cell->IsJellyStayingBlock()) score += GetNodeTypeScore(type, weights_.TargetScores);
    }
  }

  // Looks at the cell's own statuses only, whereas AddHasTargetPopableScore also accepts the
  // element on the node.
  void AddNoTargetPopableScore(const Pairs& pairs, Kind kind) {
    for (auto& [cell, score] : panel_.Entries) {
      if (!cell->PuzzleStatuses.Contains(kind)) score += GetAllBlockScore(cell, pairs);
    }
  }

  // With `needNode`, a cell that has the element but no node is left out.
  void AddHasTargetPopableScore(const Pairs& pairs, Kind kind, bool needNode) {
    for (auto& [cell, score] : panel_.Entries) {
      const MK_PuzzleNodeInstance* node = cell->StayingNode;
      const bool has_kind =
          cell->PuzzleStatuses.Contains(kind) || (node && node->PuzzleStatuses.Contains(kind));
      if (has_kind && (node || !needNode)) score += GetAllBlockScore(cell, pairs);
    }
  }

  /// What lies in the way of the drop-collect pieces.
  void AddDropScore(NodeValue value) {
    // Collected first and scored afterwards, so a cell below two pieces gets its weight once, not
    // twice.
    BlockList in_the_way;
    for (Block* cell : CellsWith(NodeType::DropCollect, value)) {
      if (!cell->CanAllStatuesDrop()) continue;
      for (Block* below : Block::GetDropPath(cell, cells_, false, false)) AddOnce(in_the_way, below);
    }
    for (const Block* cell : in_the_way) Add(cell, GetAllBlockScore(cell, weights_.DropScores));
  }

  // The complement of AddDropScore: a piece that is held fast makes its own cell the goal, with a
  // fixed weight of 200 unless configured otherwise.
  void AddCanNotDropScore(NodeValue value) {
    for (const Block* cell : CellsWith(NodeType::DropCollect, value)) {
      if (!cell->CanAllStatuesDrop() && !cell->IsJellyStayingBlock()) Add(cell, weights_.CannotDropScore);
    }
  }

  void AddDropScoreAllUnderJelly() {
    for (auto& [cell, score] : panel_.Entries) {
      if (cell->IsJellyStayingBlock()) score += weights_.CannotDropScore;
    }
  }

  const MK_PlaneTargetConfiguration::PlaneConfiguration weights_ =
      MK_PlaneTargetConfiguration::Instance()->Weights();
  MK_PuzzleBoard* board_;
  const Block* trigger_;
  const BlockList& cells_;
  ScorePanel& panel_;
  int _crossCount = 0;
};

// Takes the panel by value because it consumes the entries. Each round draws at random among the
// cells with the highest score left: with 5, 5 and 3 and a count of 2, both fives are taken in
// random order, unless they belong to one piece. Low or negative scores do not rule a cell out,
// and the result is short only when the cells run out.
BlockList GetTopScoreBlocks(ScorePanel panel, int count) {
  BlockList chosen;
  auto& left = panel.Entries;
  while (std::ssize(chosen) < count && !left.empty()) {
    const int top = std::ranges::max(left, {}, &ScorePanel::Entry::score).score;
    BlockList best;
    for (const auto& [cell, score] : left) {
      if (score == top) best.push_back(cell);
    }
    // The upper bound of Range is exclusive, so the size itself is a valid argument and cannot be
    // drawn as an index.
    chosen.push_back(best[OrvaneFramework::TorvikRandom::Range(0, static_cast<int>(best.size()))]);

    // Dropping the whole piece keeps a second plane from aiming at another cell of it. The chosen
    // cell is added by hand, as a piece on a single cell has no siblings to list.
    BlockList excludedList = SiblingCells(chosen.back());
    excludedList.push_back(chosen.back());
    std::erase_if(left, [&](const auto& entry) { return std::ranges::count(excludedList, entry.block) > 0; });
  }
  return chosen;
}

}  // namespace

// The pointer leads into Entries and is lost when that vector grows or shrinks. Null means the
// cell has no entry.
ScorePanel::Entry* ScorePanel::Find(const Block* block) {
  const auto entry = std::ranges::find(Entries, block, &Entry::block);
  return entry != Entries.end() ? &*entry : nullptr;
}

// The 0 for an unknown cell looks the same as a real score of 0; use Find to tell them apart.
int ScorePanel::ScoreOf(const Block* block) const {
  const auto entry = std::ranges::find(Entries, block, &Entry::block);
  return entry != Entries.end() ? entry->score : 0;
}

// Scores by targets in any game state and leaves cells already under attack by planes as they are,
// so it can differ from what GetTargetBlock draws from.
ScorePanel MK_PlaneUtility::GetScorePanel(MK_PuzzleBoard* board, const Block* trigger) {
  ScorePanel panel = InitScore(board->ActiveBlocks(), trigger);
  TargetScorer(board, trigger, panel).CalculateScore();
  return panel;
}

BlockList MK_PlaneUtility::GetTargetBlock(MK_PuzzleBoard* board, const Block* trigger, int count) {
  ScorePanel panel = InitScore(board->ActiveBlocks(), trigger);
  if (MK_PuzzleGameMain::Instance()->State() == GameState::Running) {
    TargetScorer(board, trigger, panel).CalculateScore();
  } else {
    ScoreOutsideRunningGame(panel);
  }
  // Comes after the scoring and replaces the score instead of adding to it, so that no weight can
  // lift such a cell again.
  for (const Block* targeted : GetAllTargetingBlock()) {
    if (ScorePanel::Entry* entry = panel.Find(targeted)) entry->score = TARGETING_BLOCK_SCORE;
  }
  return GetTopScoreBlocks(std::move(panel), count);
}

// For a piece on several cells, the marked cells are also stored under the target.
// RemoveTargetingBlock can then free them even if the piece has gone or moved by the time the
// plane lands.
void MK_PlaneUtility::AddTargetingBlock(Block* block) {
  Flights& flights = LevelArena::Shared<Flights>();
  const BlockList siblings = SiblingCells(block);
  if (siblings.empty()) AddOnce(flights.sTargetingBlock, block);
  for (Block* cell : siblings) {
    AddOnce(flights.sTargetingBlock, cell);
    flights._dicTargetSibling[block].push_back(cell);
  }
}

// Must get the same cell that was passed to AddTargetingBlock, since that is the key of the stored
// siblings. Extracting takes the record out of the map along with its cells; without a record,
// just the cell itself is freed.
void MK_PlaneUtility::RemoveTargetingBlock(Block* block) {
  Flights& flights = LevelArena::Shared<Flights>();
  std::erase(flights.sTargetingBlock, block);
  const auto siblings = flights._dicTargetSibling.extract(block);
  if (!siblings) return;
  for (const Block* cell : siblings.mapped()) std::erase(flights.sTargetingBlock, cell);
}

// Gives the live list, not a copy, so do not add or remove targets while looping over it.
const BlockList& MK_PlaneUtility::GetAllTargetingBlock() {
  return LevelArena::Shared<Flights>().sTargetingBlock;
}
