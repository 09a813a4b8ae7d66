#include "puzzle/core/fill/replace_node.h"

#include <algorithm>
#include <deque>

#include "foundation/random.h"
#include "puzzle/core/board/block.h"
#include "puzzle/core/board/board.h"
#include "puzzle/core/fill/place_nodes.h"
#include "puzzle/core/nodes/node.h"
#include "puzzle/match/shapes/pop_group_changer.h"

namespace {

using Block = MK_PuzzleBlockInstance;

bool CompletesMatch(const Block* cell, bool needActive) {
  return static_cast<bool>(MK_PuzzlePopGroupChanger::Instance()->MakeGroup(cell, needActive));
}

/// The nodes that one reshuffle has taken off the board, and the ways of putting them back.
class Reshuffle {
 public:
  explicit Reshuffle(MK_PuzzleBoard* board) : board_(board), hasNodes(board->Blocks().size()) {
    FindAllNodeForReShuffle();
  }

  /// Plants a plain move. The planted cells, or empty.
  BlockList PlaceLegalMatch() {
    const NodeValue most = GetMaxNodeValue();
    return MK_PlaceNodes::GetPotentialPlace(
        MK_MatchPatternManager::Instance()->NewShapeList(NodeType::None),
        [&](const BlockList& cells) { return Plant(cells, most); }, board_);
  }

  /// Deals the other nodes out in the region's order. When no colour fits a cell, the last cell that it
  /// filled takes another. On failure it has taken them all back.
  bool PlaceNode(bool withOutLegal) {
    constexpr int kMaxVisits = 50;
    const BlockList& cells = board_->ActiveBlocks();
    std::vector<int> visits(cells.size());
    std::vector<Visit> stack(1);
    while (!stack.empty()) {
      const size_t index = stack.back().index;
      if (index >= cells.size()) return true;
      if (++visits[index] > kMaxVisits) break;

      const Outcome outcome = Fill(cells[index], stack.back().tried, withOutLegal);
      if (outcome != Outcome::Filled) stack.pop_back();
      if (outcome != Outcome::DeadEnd) stack.push_back({index + 1, {}});
    }
    for (; !stack.empty(); stack.pop_back())
      RevertStayingNodeIfNeed(cells[stack.back().index], stack.back().tried);
    return false;
  }

  /// Takes back the nodes that it put on these cells.
  void ResetState(const BlockList& cells) {
    for (Block* cell : cells) {
      if (hasNodes[cell->Index] && cell->StayingNode) TakeOff(cell);
    }
  }

  void RestoreOwners() {
    for (const auto& [cell, node] : owners_) cell->Stay(node);
  }

  /// Gives each node the fall that brought the one before it to its cell. A node that rests only because of
  /// its fall, as one that came round a ring of teleports to the exit it came out of rests at its entrance,
  /// would otherwise fall on as the reshuffle set it down, and take the planted move with it; and a board
  /// that had come to rest would move again at every reshuffle.
  void HandOverFalls() {
    std::vector<Fall> falls;
    falls.reserve(owners_.size());
    for (const auto& [cell, node] : owners_)
      falls.push_back({node->FellTo, node->FellFrom, node->ExitsCameOutOf});
    for (size_t i = 0; i < owners_.size(); ++i) {
      MK_PuzzleNodeInstance* node = owners_[i].first->StayingNode;
      if (!node) continue;
      node->FellTo = falls[i].to;
      node->FellFrom = falls[i].from;
      node->ExitsCameOutOf = std::move(falls[i].exits);
    }
  }

 private:
  struct Queue {
    NodeValue color;
    std::deque<MK_PuzzleNodeInstance*> nodes;
  };

  struct Visit {
    size_t index = 0;
    std::vector<NodeValue> tried;
  };

  enum class Outcome { Filled, LeftAsItIs, DeadEnd };

  struct Fall {
    const Block* to = nullptr;
    const Block* from = nullptr;
    std::vector<const Block*> exits;
  };

  void FindAllNodeForReShuffle() {
    for (Block* cell : board_->ActiveBlocks()) {
      if (!cell->StayingNode || !cell->StayingNode->CanBeShuffled()) continue;
      owners_.emplace_back(cell, cell->StayingNode);
      hasNodes[cell->Index] = true;
      TakeOff(cell);
    }
  }

  std::deque<MK_PuzzleNodeInstance*>& NodesOf(NodeValue color) {
    const auto queue = std::ranges::find(nodeTypeDic, color, &Queue::color);
    return queue != nodeTypeDic.end() ? queue->nodes : nodeTypeDic.emplace_back(Queue{color, {}}).nodes;
  }

  void TakeOff(Block* cell) {
    NodesOf(cell->StayingNode->Value).push_back(cell->StayingNode);
    cell->Leave();
  }

  NodeValue GetMaxNodeValue() const {
    const auto longest =
        std::ranges::max_element(nodeTypeDic, {}, [](const Queue& queue) { return queue.nodes.size(); });
    return longest != nodeTypeDic.end() && !longest->nodes.empty() ? longest->color : NodeValue::None;
  }

  /// Gives the cells the colour of a node that stayed among them or, without one, `color`.
  bool Plant(const BlockList& cells, NodeValue color) {
    for (const Block* cell : cells) {
      if (cell->StayingNode) color = cell->StayingNode->Value;
    }
    const bool planted = std::ranges::all_of(cells, [&](Block* cell) {
      if (cell->StayingNode) return cell->StayingNode->IsNormalNode() && cell->StayingNode->Value == color;
      auto& nodes = NodesOf(color);
      if (!hasNodes[cell->Index] || nodes.empty() || !nodes.front()->IsNormalNode()) return false;
      cell->Stay(nodes.front());
      nodes.pop_front();
      return !CompletesMatch(cell, false);
    });
    if (!planted) ResetState(cells);
    return planted;
  }

  Outcome Fill(Block* cell, std::vector<NodeValue>& tried, bool withOutLegal) {
    RevertStayingNodeIfNeed(cell, tried);
    if (cell->StayingNode)
      return withOutLegal || !CompletesMatch(cell, true) ? Outcome::LeftAsItIs : Outcome::DeadEnd;
    if (!hasNodes[cell->Index]) return Outcome::LeftAsItIs;

    for (int i = GetRandIndex(tried); i >= 0; i = GetRandIndex(tried)) {
      Queue& queue = nodeTypeDic[i];
      tried.push_back(queue.color);
      cell->Stay(queue.nodes.front());
      if (withOutLegal || !CompletesMatch(cell, true)) {
        queue.nodes.pop_front();
        return Outcome::Filled;
      }
      cell->Leave();
    }
    return Outcome::DeadEnd;
  }

  void RevertStayingNodeIfNeed(Block* cell, const std::vector<NodeValue>& tried) {
    if (!tried.empty()) TakeOff(cell);
  }

  /// A queue that was not tried, with a chance in proportion to its length. -1 when there is none.
  int GetRandIndex(const std::vector<NodeValue>& tried) const {
    const auto chances = [&](const Queue& queue) {
      return std::ranges::count(tried, queue.color) > 0 ? 0 : static_cast<int>(queue.nodes.size());
    };
    int sum = 0;
    for (const Queue& queue : nodeTypeDic) sum += chances(queue);
    int roll = OrvaneFramework::TorvikRandom::Range(0, sum);
    for (int i = 0; i < std::ssize(nodeTypeDic); ++i) {
      roll -= chances(nodeTypeDic[i]);
      if (roll < 0) return i;
    }
    return -1;
  }

  MK_PuzzleBoard* board_;
  /// By cell index: its node was taken off.
  std::vector<bool> hasNodes;
  std::vector<std::pair<Block*, MK_PuzzleNodeInstance*>> owners_;
  /// The nodes still to place, by colour, in the order in which the colours were met.
  std::vector<Queue> nodeTypeDic;
};

}  // namespace

bool MK_RePlaceNode::GetLegalReplace(MK_PuzzleBoard* board) {
  constexpr int kAttempts = 10;
  Reshuffle reshuffle(board);
  for (int attempt = 1; attempt <= kAttempts; ++attempt) {
    const BlockList planted = reshuffle.PlaceLegalMatch();
    if (planted.empty()) break;
    if (reshuffle.PlaceNode(attempt == kAttempts)) {
      reshuffle.HandOverFalls();
      return true;
    }
    reshuffle.ResetState(planted);
  }
  reshuffle.RestoreOwners();
  return false;
}

bool MK_RePlaceNode::CanPlantAMove(MK_PuzzleBoard* board) {
  Reshuffle reshuffle(board);
  const BlockList planted = reshuffle.PlaceLegalMatch();
  reshuffle.ResetState(planted);
  reshuffle.RestoreOwners();
  return !planted.empty();
}
