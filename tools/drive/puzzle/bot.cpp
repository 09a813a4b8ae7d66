/*
 * Scores the swaps and double taps open on the board and picks one by its worth, blurred by
 * chance. Choose builds an Appraisal, walks its cells and asks it for the worth of each move,
 * which is mostly the sum of what OfPop gives for the cells the move would hit. The Appraisal
 * gathers the targets and the cells below collectables once, as it is built, so it holds for one
 * state of the board and each choice needs a new one.
 */
#include "drive/puzzle/bot.h"

#include "puzzle/core/board/block.h"
#include "puzzle/core/board/board.h"
#include "puzzle/core/input/switch_helper.h"
#include "puzzle/core/nodes/node.h"
#include "puzzle/elements/layer.h"
#include "puzzle/match/shapes/pop_group_changer.h"

namespace {

using Cell = MK_PuzzleBlockInstance*;

// What it is worth to pop a cell.
constexpr float kAnyNode = 1;
constexpr float kWantedNode = 3;
constexpr float kLayer = 3;
constexpr float kObstacle = 2;
constexpr float kWantedObstacle = 4;
constexpr float kUnderCollectable = 4;
/// A move's worth is misjudged by up to this share.
constexpr float kMisjudgement = 0.35f;

float WorthOfMaking(NodeType item) {
  switch (item) {
    case NodeType::None:
      return 0;
    case NodeType::All:
      return 16;
    case NodeType::Area3:
      return 9;
    default:
      return 6;
  }
}

// An empty cell passes, so that a node can be moved into it; a null neighbour does not.
bool CanHandle(Cell cell) {
  return cell && cell->CanAllStatuesSwitch() && (!cell->StayingNode || cell->StayingNode->CanMove());
}
bool HoldsItem(Cell cell) { return cell->StayingNode && cell->StayingNode->IsItemNode(); }
bool HoldsNormal(Cell cell) { return cell->StayingNode && cell->StayingNode->IsNormalNode(); }
bool HoldsClear(Cell cell) { return cell->StayingNode && cell->StayingNode->Type == NodeType::All; }

/// What each move would be worth on the board as it stands.
class Appraisal {
 public:
  explicit Appraisal(MK_PuzzleBoard* board)
      : cells_(board->GetActiveBlockEnumerator().GetAllBlocks()),
        wanted_(MK_PuzzleTargetHelper::Compress(board->SubTarget())),
        in_the_way_(board->Blocks().size()) {
    for (const Cell cell : cells_) {
      if (!cell->StayingNode || cell->StayingNode->Type != NodeType::DropCollect) continue;
      // Paths may overlap: a cell below two collectables is marked once, and OfPop adds its bonus
      // once.
      for (const Cell below : MK_PuzzleBlockInstance::GetDropPath(cell, cells_, true, false))
        in_the_way_[below->Index] = true;
    }
  }

  const BlockList& Cells() const { return cells_; }

  float OfTap(Cell cell) const {
    return cell->StayingNode && cell->StayingNode->CanDoubleClickPop() ? OfUse(cell) : 0;
  }

  // Two items are tested first, so such a pair never reaches the clearing case. With items worth 5
  // and 3 it gives 20 + 2 * 8 = 36.
  float OfSwap(Cell a, Cell b) const {
    if (HoldsItem(a) && HoldsItem(b)) return 20 + 2 * (OfItem(a) + OfItem(b));
    if (HoldsClear(a) || HoldsClear(b)) return OfClearing(HoldsClear(a) ? b : a);
    // The shapes are looked up on the board itself, so the two cells trade places while both ends
    // are judged, and the second call trades them back. A return between the two would leave the
    // board changed.
    MK_PuzzleSwitchHelper::SwitchRelation(a, b);
    const float worth = OfArrival(a) + OfArrival(b);
    MK_PuzzleSwitchHelper::SwitchRelation(a, b);
    return worth;
  }

 private:
  bool IsWanted(MK_GameTargetType type) const {
    return std::ranges::count(wanted_, type, &MK_LevelData::LevelTarget::Type) > 0;
  }
  bool IsWanted(const MK_PuzzleNodeInstance* node) const {
    return IsWanted(MK_TargetToNodeTypeConfiguration::GetTargetType(node));
  }

  float OfObstacle(Cell cell) const {
    const MK_PuzzleNodeInstance* node = cell->StayingNode;
    if (!node || node->IsNormalNode() || node->IsItemNode() || node->Type == NodeType::DropCollect) return 0;
    return IsWanted(node) ? kWantedObstacle : kObstacle;
  }

  static float OfLayers(const MK_IPoppableList& elements) {
    float worth = 0;
    for (const IPoppable* element : elements) {
      const PopableElementType type = element->PopableType();
      // Grass earns nothing here because OfGrowth counts its spreading instead.
      const bool lasts = type == PopableElementType::Grass || type == PopableElementType::NoHidden ||
                         type == PopableElementType::Brick;
      if (!lasts && dynamic_cast<const MK_PuzzleState*>(element)) worth += kLayer;
    }
    return worth;
  }

  // A wanted normal node below a collectable, on a cell with one layer, gives 3 + 4 + 3 = 10.
  float OfPop(Cell cell) const {
    if (!cell->IsActiveSceneBlock()) return 0;
    float worth = OfLayers(cell->PuzzleStatuses) + OfObstacle(cell);
    if (in_the_way_[cell->Index]) worth += kUnderCollectable;
    if (HoldsNormal(cell))
      worth += OfLayers(cell->StayingNode->PuzzleStatuses) +
               (IsWanted(cell->StayingNode) ? kWantedNode : kAnyNode);
    return worth;
  }

  /// Grass spreads from a pop that touches it.
  float OfGrowth(const BlockList& popped) const {
    // Of five popped cells with two in grass, three are newly covered: 3 * 3 = 9. With none in
    // grass, or all, it is 0.
    const auto grassy =
        std::ranges::count_if(popped, [](Cell cell) { return cell->HasLayer(PopableElementType::Grass); });
    return grassy > 0 ? kLayer * static_cast<float>(std::ssize(popped) - grassy) : 0;
  }

  /// An item that hits nothing of worth, as a rocket across a board of one row, is still a move: on a board
  /// without another, the level waits for it.
  float OfUse(Cell item) const { return std::max(OfItem(item), kAnyNode); }

  float OfArrival(Cell cell) const {
    if (HoldsItem(cell)) return OfUse(cell);
    if (!HoldsNormal(cell)) return 0;
    const ShapeMatch shape = MK_PuzzlePopGroupChanger::Instance()->MakeGroup(cell, true);
    if (!shape) return 0;
    float worth = WorthOfMaking(shape.itemType) + OfGrowth(shape.blocks);
    for (const Cell member : shape.blocks) {
      worth += OfPop(member);
      // An obstacle beside two members counts for both.
      for (const Cell beside : member->GetActiveNeighbours(true))
        worth += OfObstacle(beside) + (beside->IsJellyStayingBlock() ? kLayer : 0);
    }
    return worth;
  }

  // The cell must hold a node; callers check that first. H1 reaches its row, V1 its column, Cross
  // the cells within one step, and other types those within two, counted as dx + dy.
  float OfItem(Cell item) const {
    const NodeType type = item->StayingNode->Type;
    BlockList hit;
    for (const Cell cell : cells_) {
      const int dx = std::abs(cell->Coord.x - item->Coord.x);
      const int dy = std::abs(cell->Coord.y - item->Coord.y);
      const bool reached = type == NodeType::H1   ? dy == 0
                           : type == NodeType::V1 ? dx == 0
                                                  : dx + dy <= (type == NodeType::Cross ? 1 : 2);
      if (reached && cell->IsSceneBlock()) hit.push_back(cell);
    }
    // OfPop gives nothing for the item's own node, so a wanted item earns its bonus here.
    float worth =
        OfGrowth(hit) + (type == NodeType::Cross || IsWanted(item->StayingNode) ? kWantedObstacle : 0);
    for (const Cell cell : hit) worth += OfPop(cell);
    return worth;
  }

  float OfClearing(Cell sample) const {
    if (!HoldsNormal(sample)) return 0;
    float worth = 0;
    for (const Cell cell : cells_) {
      if (HoldsNormal(cell) && cell->StayingNode->Value == sample->StayingNode->Value) worth += OfPop(cell);
    }
    return worth;
  }

  const BlockList& cells_;
  TargetList wanted_;
  /// By cell index: whether a collectable has to pass it.
  std::vector<bool> in_the_way_;
};

}  // namespace

std::optional<Bot::Move> Bot::Choose(MK_PuzzleBoard* board) {
  if (!board) return std::nullopt;
  const Appraisal appraisal(board);
  std::optional<Move> best;
  float best_worth = 0;
  const auto consider = [&](Move move, float worth) {
    // The factor runs from 0.65 to 1.35, so a move worth 10 can beat one worth 15 but not one
    // worth 25. A number is drawn even for a worthless move, so leaving some out would change
    // later choices under the same seed.
    worth *= random_.Range(1 - kMisjudgement, 1 + kMisjudgement);
    // Starting from 0, this also drops moves worth nothing; if no other is found, the result is
    // empty.
    if (worth <= best_worth) return;
    best = move;
    best_worth = worth;
  };

  for (const Cell cell : appraisal.Cells()) {
    if (!CanHandle(cell)) continue;
    consider({cell, cell}, appraisal.OfTap(cell));
    // Two directions are enough to meet each pair of neighbours once.
    for (const PuzzleDir dir : {PuzzleDir::Right, PuzzleDir::Up}) {
      const Cell other = cell->GetCoordNeighbour(dir);
      if (!CanHandle(other) || !cell->CanMoveInDir(other, dir)) continue;
      // The move must start from a node, so an empty cell becomes its end. Two empty cells are
      // worth 0 and are never chosen.
      consider(cell->StayingNode ? Move{cell, other} : Move{other, cell}, appraisal.OfSwap(cell, other));
    }
  }
  return best;
}
