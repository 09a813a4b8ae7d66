/*
 * Fills a board's starting cells, aiming for one that has a move but no finished match. Specified
 * nodes come first, then potential moves are planted, and the remaining cells are filled by a
 * search that backs up when no colour fits. Preset groups take one colour together and are undone
 * together. The stages share the board itself, so the search keeps what it finds in a cell and
 * works round it.
 */
#include "puzzle/core/fill/init_nodes.h"

#include <algorithm>
#include <map>

#include "foundation/random.h"
#include "puzzle/core/arena.h"
#include "puzzle/core/board/block.h"
#include "puzzle/core/board/board.h"
#include "puzzle/core/fill/place_nodes.h"
#include "puzzle/core/nodes/node.h"
#include "puzzle/elements/dropping/node_generator.h"
#include "puzzle/match/shapes/pop_group_changer.h"
#include "puzzle/match/shapes/potential_switch.h"

namespace {

using Block = MK_PuzzleBlockInstance;
using Props = std::vector<MK_NodeInitProp>;

bool CompletesMatch(const Block* cell) {
  return static_cast<bool>(MK_PuzzlePopGroupChanger::Instance()->MakeGroup(cell, false));
}

bool Put(Block* cell, MK_PuzzleNodeInstance* node) {
  if (node) cell->Stay(node);
  return node != nullptr;
}

/// The stages of filling one board.
class BoardFill {
 public:
  explicit BoardFill(MK_PuzzleBoard* board) : board_(board), groups_(GetGroupDictionary(board)) {}

  // Runs before the planting, which refuses a place with a specified cell that is still empty.
  void PlaceSpecifiedNodes() {
    for (Block* cell : board_->Blocks()) {
      if (!cell->InvalidBlock && cell->IsInitSpecified())
        Put(cell, cell->GenerateStartUpNode(nullptr, nullptr));
    }
  }

  /// Plants a move for each type. True when the board has a move afterwards.
  bool MakeTheBoardLegal(const std::vector<NodeType>& itemTypes) {
    for (NodeType type : itemTypes) {
      MK_PlaceNodes::GetPotentialPlace(MK_MatchPatternManager::Instance()->NewShapeList(type),
                                       std::bind_front(&BoardFill::IsPotentialPlaceLegal, this), board_);
    }
    // Judged by the board itself, so a move that the specified nodes already offer counts even if
    // nothing was planted.
    return MK_PotentialPopGroup::GetPotentialSwitch(board_).has_value();
  }

  /// Fills the empty cells in index order. When no colour fits a cell, the last cell that it filled takes
  /// another.
  bool GeneraterNodes(bool withoutLegal) {
    constexpr int kMaxSteps = 2500;
    const BlockList& cells = board_->Blocks();
    std::vector<Visit> stack(1);
    PlacedColours placed;
    for (int steps = 0; !stack.empty(); ++steps) {
      Visit& visit = stack.back();
      // Copied, because the pop and push below can leave visit dangling.
      const size_t index = visit.index;
      if (index >= cells.size()) return true;
      if (steps == kMaxSteps) return false;

      const Outcome outcome = Fill(cells[index], visit.tried, placed, withoutLegal);
      // Filled keeps its visit under the next cell's, LeftAsItIs is replaced by the next, and
      // DeadEnd is only removed. If cell 0 is filled, 1 left and 2 dead, the stack runs [0], [0,
      // 1], [0, 2], [0], and cell 0 is retried with its tried list intact.
      if (outcome != Outcome::Filled) stack.pop_back();
      if (outcome != Outcome::DeadEnd) stack.push_back({index + 1, {}});
    }
    return false;
  }

  void CancelAllNodes() {
    for (Block* cell : board_->Blocks()) {
      if (!cell->IsInitSpecified()) CancelNode(cell);
    }
  }

 private:
  struct Visit {
    size_t index = 0;
    Props tried;
  };

  enum class Outcome { Filled, LeftAsItIs, DeadEnd };

  Outcome Fill(Block* cell, Props& tried, PlacedColours& placed, bool withoutLegal) {
    // A non-empty list means the search has come back, and the last colour still lies in the cell
    // and its group.
    if (!tried.empty()) CancelSameGroupNode(cell);
    if (!cell->IsSceneBlock()) return Outcome::LeftAsItIs;
    // A node already here is not redrawn, so a match through it sends the search back to an
    // earlier cell.
    if (cell->StayingNode)
      return withoutLegal || !CompletesMatch(cell) ? Outcome::LeftAsItIs : Outcome::DeadEnd;

    while (Put(cell, cell->GenerateStartUpNode(&tried, &placed))) {
      const NodeValue color = cell->StayingNode->Value;
      // Recorded before the tests, so that a return to this cell also rules out a colour accepted
      // now.
      RuleOut(cell->StayingNode->GeneratedKey->Prop, tried);
      const bool group_fits = PlaceSameGroupNode(cell);
      if (withoutLegal || (group_fits && !CompletesMatch(cell))) {
        if (color != NodeValue::None) ++placed[color];
        return Outcome::Filled;
      }
      CancelSameGroupNode(cell);
    }
    // If nothing was ever drawn, the cell starts empty, which is no failure.
    return tried.empty() ? Outcome::LeftAsItIs : Outcome::DeadEnd;
  }

  /// By colour, since a cell may give the drawn entry a type of its own.
  void RuleOut(const MK_NodeInitProp& prop, Props& tried) const {
    tried.push_back(prop);
    for (const MK_LevelData::DropProp& entry : board_->InitProp.List) {
      if (entry.Prop.Value == prop.Value) tried.push_back(entry.Prop);
    }
  }

  // Planting a move.

  bool IsPotentialPlaceLegal(const BlockList& blockList) {
    constexpr int kColors = static_cast<int>(NodeValue::Count);
    PlacedColours possible = GetNodeType(blockList);
    // The random start wraps round, so each colour gets one turn: with 6 colours and a start of 4,
    // the order is 4, 5, 0, 1, 2, 3.
    const int first = OrvaneFramework::TorvikRandom::Range(0, kColors);
    for (int i = 0; i < kColors; ++i) {
      const auto color = static_cast<NodeValue>((first + i) % kColors);
      if (possible[color] >= std::ssize(blockList) && PlaceLegalMatch(blockList, color)) return true;
    }
    return false;
  }

  /// For each colour, how many of the cells have it or could be given it.
  PlacedColours GetNodeType(const BlockList& blockList) const {
    PlacedColours counts;
    int empty = 0;
    for (const Block* cell : blockList) {
      const MK_PuzzleNodeInstance* node = cell->StayingNode;
      // This cell goes uncounted, so no colour can reach the list's size and the place is refused.
      if (!node && cell->IsInitSpecified()) return counts;
      if (!node) ++empty;
      if (node && node->IsNormalNode()) ++counts[node->Value];
    }
    for (const MK_LevelData::DropProp& entry : board_->InitProp.List) {
      // With one Red cell and two empty ones, a Red entry makes 1 + 2 = 3 of 3 and passes, while a
      // Blue entry makes 2 and fails.
      if (entry.ForceWeight > 0 && entry.Prop.Type == NodeType::Normal) counts[entry.Prop.Value] += empty;
    }
    return counts;
  }

  bool PlaceLegalMatch(const BlockList& blockList, NodeValue color) {
    // The predicate fills cells as it tests them, so a failure leaves the earlier ones changed.
    const auto misfit = std::ranges::find_if_not(blockList, [&](Block* cell) {
      if (!cell->StayingNode && !(PutColor(cell, color) && PlaceSameGroupNode(cell))) return false;
      return cell->StayingNode->Value != color || !CompletesMatch(cell);
    });
    if (misfit == blockList.end()) return true;
    // Includes the misfit, which may have received its node before it failed.
    for (Block* cell : std::ranges::subrange(blockList.begin(), std::next(misfit))) {
      if (!cell->IsInitSpecified()) CancelSameGroupNode(cell);
    }
    return false;
  }

  /// Null for a colour that the board does not start with.
  MK_NodeKey* GetKeyWithNodeValue(NodeValue nodeValue) const {
    const auto& entries = board_->InitProp.List;
    const auto entry = std::ranges::find(entries, nodeValue, [](const auto& row) { return row.Prop.Value; });
    return entry != entries.end() ? LevelArena::New<MK_NodeKey>(entry->Prop) : nullptr;
  }

  bool PutColor(Block* cell, NodeValue color) const {
    MK_NodeKey* key = GetKeyWithNodeValue(color);
    if (!key) return false;
    const MK_PuzzleBlockNodeGenerator* start = cell->NodeGenerator;
    // The type of the entry found by colour is overridden: the two special starts keep their own,
    // and other cells get a normal node.
    key->Prop.Type =
        start->IsInitDiscolorBall() || start->IsInitJigsawPiece() ? start->InitProp().Type : NodeType::Normal;
    return Put(cell, cell->GenerateSpecificNode(key));
  }

  // Preset groups: cells that start with one colour.

  static std::map<int, BlockList> GetGroupDictionary(const MK_PuzzleBoard* board) {
    std::map<int, BlockList> groups;
    for (Block* cell : board->Blocks()) {
      if (cell->IsPresetGroup() && cell->IsSceneBlock()) groups[cell->PresetGroupID].push_back(cell);
    }
    return groups;
  }

  /// Gives the rest of the cell's group its colour. False, halfway, when that makes a match.
  bool PlaceSameGroupNode(const Block* block) {
    if (!block->IsPresetGroup()) return true;
    // The block must already hold the node whose colour is spread. Members filled before a failure
    // stay, so the caller has to clear the group.
    return std::ranges::all_of(groups_[block->PresetGroupID], [&](Block* member) {
      return member->StayingNode || (PutColor(member, block->StayingNode->Value) && !CompletesMatch(member));
    });
  }

  void CancelSameGroupNode(Block* block) {
    if (!block->IsPresetGroup()) return CancelNode(block);
    for (Block* member : groups_[block->PresetGroupID]) CancelNode(member);
  }

  void CancelNode(Block* block) {
    MK_PuzzleNodeInstance* node = block->StayingNode;
    if (!node) return;
    board_->TryRemoveNodeType(node->Type);
    block->Leave();
    node->Die();
  }

  MK_PuzzleBoard* board_;
  std::map<int, BlockList> groups_;
};

}  // namespace

// True once a move exists and the rest is filled without a match. False means either that no move
// could be planted, with the cells left unfilled, or that the last pass had to allow matches.
bool MK_InitNodes::GenerateNodes(MK_PuzzleBoard* board, const std::vector<NodeType>& itemTypes) {
  BoardFill fill(board);
  fill.PlaceSpecifiedNodes();
  if (fill.MakeTheBoardLegal(itemTypes)) {
    if (fill.GeneraterNodes(false)) return true;
    fill.CancelAllNodes();
  }
  if (!fill.MakeTheBoardLegal({NodeType::None})) return false;
  if (fill.GeneraterNodes(false)) return true;
  // With matches allowed no cell is a dead end, so this pass never backs up. Nodes still lying
  // from the previous attempt are kept.
  fill.GeneraterNodes(true);
  return false;
}

bool MK_InitNodes::HasPopableItemOnBoard(MK_PuzzleBoard* board) {
  return std::ranges::any_of(board->Blocks(), [](const Block* cell) {
    return cell->StayingNode && cell->StayingNode->IsItemNode() && cell->CanAllStatuesSwitch();
  });
}
