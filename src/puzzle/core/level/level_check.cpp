#include "puzzle/core/level/level_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <ranges>
#include <set>
#include <span>
#include <unordered_map>

#include "puzzle/core/board/directions.h"
#include "puzzle/core/nodes/basic_prop.h"
#include "puzzle/core/nodes/node_factory.h"

using namespace MK_LevelData;
using Target = MK_GameTargetType;

namespace {

template <class T>
bool IsOneOf(T value, std::initializer_list<T> values) {
  return std::ranges::find(values, value) != values.end();
}

bool IsColour(NodeValue value) { return value > NodeValue::None && value < NodeValue::Count; }

/// Two items as they meet, for as long as their blast lasts: the board takes a tap on one for the move that
/// it waits for, though it never moves.
bool IsMerged(NodeType type) {
  using enum NodeType;
  return IsOneOf(type, {Merged_HV1, Merged_HV3, Merged_Area5, Merged_HV1_Cross, Merged_Area3_Cross,
                        Merged_Cross_Cross, Merged_All_All, Merged_All_Changing});
}

/// Why a node would hold play wherever it stood, or nothing.
std::string HoldsPlay(const MK_NodeInitProp& node) {
  if (IsMerged(node.Type))
    return fmt::format("a {} never moves, and the board would wait for it", EnumName(node.Type));
  if (node.Type == NodeType::All && node.HitPoint != 1)
    return fmt::format("an All of {} hit points outlives its own blast, which would hold the board for ever",
                       node.HitPoint);
  return "";
}

/// What a generator drops, as an entry of its set or as what a collectable drops as, waits in it until it can
/// fall, and must then come to rest: why this node would not, said after the node, or nothing. A kind that no
/// node is made of is drawn again, as one whose limit is reached.
std::string WhyNotDropped(const MK_NodeInitProp& node) {
  using enum NodeType;
  if (IsMerged(node.Type)) return ", which never moves, and the board would wait for it";
  if (node.Type == All && node.HitPoint != 1)
    return fmt::format(" of {} hit points, which outlives its own blast and would hold the board for ever",
                       node.HitPoint);
  if (!MK_NodeFactory::CanCreate(node.Type)) return "";
  if (node.Type == Normal && !IsColour(node.Value)) return " without a colour, which would have no picture";
  // A cake, a launcher, a part of a larger node stays where it is made.
  if (!MK_NodeFactory::GetNodeBasicProp(node.Type)->CanDrop)
    return ", a kind that never falls: it would stay in its generator, and the column under it empty";
  return "";
}

/// The factory puts a water drop only on a plain node, and makes none on another kind. A kind that no node is
/// made of is left to the start-up fill, which makes a plain one; either line item is made as one of the two.
std::string WhyNoWaterDrop(const MK_NodeInitProp& node, std::span<const MK_PopableElementConfig> layers) {
  if (std::ranges::count(layers, PopableElementType::WaterDrop, &MK_PopableElementConfig::Type) == 0 ||
      node.Type == NodeType::Normal)
    return "";
  if (!MK_NodeFactory::CanCreate(node.Type) && node.Type != NodeType::HV1) return "";
  return fmt::format("a water drop goes only on a plain node, not on the {}, which would be left without it",
                     EnumName(node.Type));
}

void CheckTargets(const TargetList& targets) {
  using enum MK_GameTargetType;
  for (const auto& [type, count] : targets) {
    if (IsOneOf(type, {None, Score, Egg, EggHouse, MagicBall, LockedPig, CatCherry, Count})) {
      throw LevelError("nothing counts for the target {}", EnumName(type));
    }
    if (std::ranges::count(targets, type, &LevelTarget::Type) > 1)
      throw LevelError("the target {} is listed twice, and the second is never met", EnumName(type));
    if (count < 1)
      throw LevelError("the target {} asks for {}, and the level would be won before it is played",
                       EnumName(type), count);
  }
}

/// What a set keeps dropping: entries that go first run out, and a layer alone brings no node. A set drawn by
/// weight whose weights add up to 0 draws its first weighed entry every time.
struct Drops {
  void Add(const Drops& more) {
    colours.insert(more.colours.begin(), more.colours.end());
    others = others || more.others;
    kinds.insert(more.kinds.begin(), more.kinds.end());
  }

  std::set<NodeValue> colours;
  bool others = false;
  /// Those of the others that are nodes without a colour.
  std::set<NodeType> kinds;
};

/// The entries of a set's tree below it, each set within it counted with its own, and the most sets that it
/// goes down in a row, itself among them.
struct Unfolding {
  long long entries = 0;
  size_t depth = 0;
};

/// A board's sets by id, each the first of its id as the game reads it, with what the check has learnt of
/// each: a chain of sets nested in each other is gone down once, not once for each set of it.
class BoardSets {
 public:
  explicit BoardSets(const DropSet& sets)
      : weights(sets.Drops.size()),
        drops(sets.Drops.size()),
        unfoldings(sets.Drops.size()),
        sets_(sets),
        seen_(sets.Drops.size()) {
    for (size_t i = 0; i < sets.Drops.size(); ++i) index_.try_emplace(sets.Drops[i].Id, i);
  }

  /// Null when there is no such set.
  const DropSetConfig* Find(int id) const {
    const auto found = index_.find(id);
    return found == index_.end() ? nullptr : &sets_.Drops[found->second];
  }
  /// Of a set that `Find` gave.
  size_t IndexOf(const DropSetConfig& set) const { return index_.at(set.Id); }

  /// Whether a set was asked for before, as what generators are fed or as what they deliver.
  bool FedBefore(const DropSetConfig& set) { return std::exchange(seen_[IndexOf(set)].fed, true); }
  bool DeliveredBefore(const DropSetConfig& set) {
    return std::exchange(seen_[IndexOf(set)].delivered, true);
  }

  /// What a set weighs and drops wherever it is met, once known: only a set that is in no ring of sets.
  std::vector<std::optional<float>> weights;
  std::vector<std::optional<Drops>> drops;
  std::vector<std::optional<Unfolding>> unfoldings;

 private:
  struct Seen {
    bool fed = false, delivered = false;
  };
  const DropSet& sets_;
  std::unordered_map<int, size_t> index_;
  std::vector<Seen> seen_;
};

/// The sets that a walk down nested sets is in, by their places in `BoardSets`, each looked up at once.
class SetPath {
 public:
  /// How many sets the walk is in.
  size_t Depth() const { return outer_lowest_.size(); }
  bool Has(size_t set) const { return set < depth_of_.size() && depth_of_[set] != 0; }
  /// Whether the set is open already; the walk has then come round to it.
  bool Meet(size_t set) {
    if (!Has(set)) return false;
    lowest_ = std::min(lowest_, depth_of_[set]);
    return true;
  }
  /// Gives the set's depth, for `Close`.
  size_t Open(size_t set) {
    if (set >= depth_of_.size()) depth_of_.resize(set + 1);
    outer_lowest_.push_back(std::exchange(lowest_, kNone));
    return depth_of_[set] = outer_lowest_.size();
  }
  /// Whether the walk below the set came round to none of the sets that it is in, nor to itself: the set is
  /// then in no ring, and what was found of it holds on any path.
  bool Close(size_t set, size_t depth) {
    depth_of_[set] = 0;
    const bool alone = lowest_ > depth;
    lowest_ = std::min(lowest_, outer_lowest_.back());
    outer_lowest_.pop_back();
    return alone;
  }

 private:
  static constexpr size_t kNone = std::numeric_limits<size_t>::max();
  /// From 1, outermost first; 0 for a set that is not open.
  std::vector<size_t> depth_of_;
  std::vector<size_t> outer_lowest_;
  /// The outermost depth that the walk in the innermost open set has come round to.
  size_t lowest_ = kNone;
};

class BoardCheck {
 public:
  explicit BoardCheck(const MK_GameLevelData& board)
      : board_(board), cells_(board.PuzzleBlocks), sets_(board.DropSet) {}

  void Run(bool has_level_targets) const {
    if (board_.Width < 1 || std::ssize(cells_) != board_.Width * board_.Height)
      throw LevelError("the cells do not fill the grid, and the board would read cells past its end");
    CheckNesting();
    CheckRegions(has_level_targets);
    CheckColours();
    CheckEasedColours();
    CheckRandomPopsicles();
    for (const MK_GameLevelData::RazidazeBoxConfig& boxes : board_.RandomRazidazeBoxCount) {
      for (const int id : boxes.DropSetIds) {
        if (const DropSetConfig* set = sets_.Find(id)) {
          CheckHeld(*set);
          CheckDealt(*set);
        }
      }
    }
    for (const DropSetConfig& set : board_.DropSet.Drops) {
      for (const DropSetTypeData& entry : set.DropList) {
        if (entry.Type != DropSetSubType::Node) continue;
        const DropProp& drop = entry.ProbilityData;
        std::string fault = HoldsPlay(drop.Prop);
        // `same with WaterDrop`: a mystery box's drop lands only on a plain node, which keeps its kind.
        if (fault.empty() && drop.Prop.Type != NodeType::None)
          fault = WhyNoWaterDrop(drop.Prop, drop.ExtraConfigs);
        if (!fault.empty()) throw LevelError("in set {}, {}", set.Id, fault);
      }
    }
    for (const BlockData& cell : cells_) {
      try {
        CheckCell(cell);
      } catch (const LevelError& error) {
        const FastVector2Int at = CoordOf(cell);
        throw LevelError("row {}, column {}: {}", board_.Height - 1 - at.y, at.x, error.what());
      }
    }
  }

 private:
  void CheckRegions(bool has_level_targets) const {
    if (board_.SubLevelDatas.empty())
      throw LevelError("there is no region, and the board would crash looking for the one in play");
    for (const auto& [rect, targets] : board_.SubLevelDatas) {
      const Rect grid{Vec2(0), Vec2(board_.Width, board_.Height)};
      if (rect.Width() < 1 || rect.Height() < 1 || rect.Intersection(grid) != rect)
        throw LevelError(
            "a region is not inside the grid, and the board would crash reading cells outside it");
      if (targets.empty() && !has_level_targets)
        throw LevelError("a region has no targets, so the level would end before a move");
      CheckTargets(targets);
    }
  }

  void CheckColours() const {
    const auto& colours = board_.InitSet.List;
    for (const DropProp& colour : colours) {
      const bool plain = colour.Prop == MK_NodeInitProp(NodeType::Normal, colour.Prop.Value);
      if (!plain || !IsColour(colour.Prop.Value))
        throw LevelError("a start-up colour is no colour, and its nodes would have no picture");
    }
    // Once each: a colour listed again would count as another colour, though it adds only to its weight.
    std::array<bool, static_cast<size_t>(NodeValue::Count)> named{};
    for (const DropProp& colour : colours) {
      if (std::exchange(named[static_cast<size_t>(colour.Prop.Value)], true))
        throw LevelError("the colour {} is named twice, and the second would only add to its weight",
                         EnumName(colour.Prop.Value));
    }
    if (std::ranges::count_if(colours, [](const DropProp& colour) { return colour.ForceWeight > 0; }) < 2) {
      throw LevelError("with fewer than two colours, matches would never end and the board never rest");
    }
    if (std::ranges::any_of(colours, [](const DropProp& colour) { return colour.ForceWeight < 0; }))
      throw LevelError("a colour's weight is below 0, and its draws would go astray");
  }

  /// Eased colours that would leave fewer than two to drop are not applied in play.
  void CheckEasedColours() const {
    const std::vector<float>& shares = board_.DropControl.DropControlList;
    if (board_.DropControl.Controler.On && std::ranges::any_of(shares, [](float share) { return share < 0; }))
      throw LevelError("an eased colour's share is below 0, and the draws would go astray");
  }

  /// Random popsicles are hidden all together or not at all, each in a rectangle of ice that holds no
  /// popsicle already and is not marked `NoHidden`; without them, their goal could never be met.
  void CheckRandomPopsicles() const {
    const std::vector<Vec2>& sizes = board_.RandomPopsicleSizeList;
    if (sizes.empty()) return;
    std::vector<bool> free(cells_.size());
    for (size_t i = 0; i < cells_.size(); ++i) {
      const BlockData& cell = cells_[i];
      free[i] = cell.HasLayer(PopableElementType::Ice) && !cell.HasLayer(PopableElementType::Hidden) &&
                !cell.HasLayer(PopableElementType::NoHidden);
    }
    const auto named = [](Vec2 size) {
      return fmt::format("{} by {}", std::lrint(size.x), std::lrint(size.y));
    };
    for (const Vec2& size : sizes) {
      if (std::lrint(size.x) < 1 || std::lrint(size.y) < 1)
        throw LevelError("a random popsicle of {} has no cells, and the popsicles would not be hidden",
                         named(size));
      std::vector<bool> alone = free;
      if (!PlacePopsicles(std::span(&size, 1), alone, nullptr))
        throw LevelError(
            "a random popsicle of {} is larger than any ice that may hide it (ice without "
            "NoHidden and without a popsicle), so none would be hidden",
            named(size));
    }
    // Sizes that cover more cells than there are cannot fit, however long a search tried.
    const long long room = std::ranges::count(free, true);
    long long covered = 0;
    for (const Vec2& size : sizes) covered += std::lrint(size.x) * std::lrint(size.y);
    if (covered > room)
      throw LevelError(
          "the {} random popsicles cover {} cells, more than the {} of ice that may hide them (ice without "
          "NoHidden and without a popsicle), so none would be hidden",
          sizes.size(), covered, room);
    int budget = 100'000;
    if (!PlacePopsicles(sizes, free, &budget) && budget > 0)
      throw LevelError(
          "the {} random popsicles do not all fit under the ice that may hide them (ice without "
          "NoHidden and without a popsicle), so none would be hidden",
          sizes.size());
  }

  /// Whether the sizes, from the first, fit together in the free cells, which it takes. Each try costs one of
  /// the budget, if there is one; a search that runs out of it tells false.
  bool PlacePopsicles(std::span<const Vec2> sizes, std::vector<bool>& free, int* budget) const {
    if (sizes.empty()) return true;
    const int width = static_cast<int>(std::lrint(sizes.front().x));
    const int height = static_cast<int>(std::lrint(sizes.front().y));
    for (int y = 0; y + height <= board_.Height; ++y) {
      for (int x = 0; x + width <= board_.Width; ++x) {
        if (budget && (*budget)-- <= 0) return false;
        const auto each = [&](auto&& act) {
          for (int j = 0; j < height; ++j) {
            for (int i = 0; i < width; ++i) act(board_.CoordToIndex(x + i, y + j));
          }
        };
        bool fits = true;
        each([&](int index) { fits = fits && free[index]; });
        if (!fits) continue;
        each([&](int index) { free[index] = false; });
        if (PlacePopsicles(sizes.subspan(1), free, budget)) return true;
        each([&](int index) { free[index] = true; });
      }
    }
    return false;
  }

  void CheckCell(const BlockData& cell) const {
    using enum NodeType;
    const DropSetConfig* const set = cell.DropSetId == -1 ? nullptr : sets_.Find(cell.DropSetId);
    // A generator without its set drops nothing; these read the set of their cell.
    if (cell.DropSetId != -1 && !set && IsOneOf(cell.InitProp.Type, {RazidazeBox, Jupiter, ColorRocket})) {
      throw LevelError("there is no set {}, which the {} there reads, and the puzzle would crash",
                       cell.DropSetId, EnumName(cell.InitProp.Type));
    }
    // What a set hands out is the same in every generator that it feeds.
    if (cell.Generating && set && !sets_.FedBefore(*set)) {
      CheckDelivered(*set, *set);
      CheckFeed(*set);
    }
    if (set && IsOneOf(cell.InitProp.Type, {RazidazeBox, Jupiter, ColorRocket})) CheckHeld(*set);
    // A colour rocket only reads the colours of its set.
    if (set && IsOneOf(cell.InitProp.Type, {RazidazeBox, Jupiter})) CheckDealt(*set);
    if (!cell.IsInField()) return;
    CheckNode(cell);
    CheckSource(cell);
  }

  void CheckNode(const BlockData& cell) const {
    using enum NodeType;
    const MK_NodeInitProp& node = cell.InitProp;
    if (IsOneOf(node.Type, {SnowMan, Boulder, PCornBox, PCornBar, SubPCornBar}))
      throw LevelError("a {} cannot be placed, only its parts: alone it would crash or hold play",
                       EnumName(node.Type));
    if (const std::string fault = HoldsPlay(node); !fault.empty()) throw LevelError("{}", fault);
    if (const std::string fault = WhyNoWaterDrop(node, cell.BlockStatus); !fault.empty())
      throw LevelError("{}", fault);
    // Random cherries go under the jellies of their group, in place of the nodes there.
    const auto cherries = [&](Vec2 group) {
      return static_cast<int>(group.x) == cell.PreSetGroupID && static_cast<int>(group.y) > 0;
    };
    if (cell.PreSetGroupID > 0 && cell.HasLayer(PopableElementType::Jelly) &&
        std::ranges::any_of(board_.RandomCherryCount, cherries)) {
      if (const std::string fault = WhyNoWaterDrop({Cherry, NodeValue::None}, cell.BlockStatus);
          !fault.empty())
        throw LevelError("random cherries may go here, and {}", fault);
    }
    if (node.Type == SubPCornBox && CountInGroup(SubPCornBox, cell.PreSetGroupID) != 4)
      throw LevelError("a popcorn box needs four cells, or it never stops popping");
  }

  /// Each cell builds the set that it reads into a tree of its own, with every set within it built afresh
  /// wherever it is named; a generator goes down that tree for each node that it drops.
  void CheckNesting() const {
    long long entries = 0;
    const auto unfold = [&](int id) {
      const DropSetConfig* set = sets_.Find(id);
      if (!set) return;
      SetPath open;
      entries += Unfold(*set, open, id).entries;
      if (entries > kMostUnfoldedEntries) {
        throw LevelError(
            "the sets that its cells read unfold into more than {} entries, as a set within a set is built "
            "again wherever it is named, and the level would take too long to load",
            kMostUnfoldedEntries);
      }
    };
    for (const BlockData& cell : cells_) {
      if (cell.DropSetId != -1) unfold(cell.DropSetId);
    }
    for (const MK_GameLevelData::RazidazeBoxConfig& boxes : board_.RandomRazidazeBoxCount)
      std::ranges::for_each(boxes.DropSetIds, unfold);
  }

  /// Play skips a set that the tree is already in. `read` is the set that the cell reads.
  Unfolding Unfold(const DropSetConfig& set, SetPath& open, int read) const {
    const size_t index = sets_.IndexOf(set);
    if (open.Meet(index)) return {};
    const auto too_deep = [&] {
      return LevelError(
          "set {} holds sets within sets more than {} deep: a generator goes down them for each node that "
          "it drops, and play would crash",
          read, kDeepestSets);
    };
    if (const std::optional<Unfolding>& known = sets_.unfoldings[index]) {
      if (open.Depth() + known->depth > kDeepestSets) throw too_deep();
      return *known;
    }
    const size_t place = open.Open(index);
    if (place > kDeepestSets) throw too_deep();
    Unfolding own{0, 1};
    for (const DropSetTypeData& entry : set.DropList) {
      // A set that is missing, or that the tree is already in, is counted as an entry all the same: the walk
      // then never costs more than the count that it stops at.
      ++own.entries;
      const DropSetConfig* inner = entry.Type == DropSetSubType::Group ? sets_.Find(entry.GroupID) : nullptr;
      if (!inner) continue;
      const Unfolding below = Unfold(*inner, open, read);
      own.entries += below.entries;
      own.depth = std::max(own.depth, below.depth + 1);
      // A ring of sets may unfold without end: the count is enough once it is past the most.
      if (own.entries > kMostUnfoldedEntries) break;
    }
    if (open.Close(index, place)) sets_.unfoldings[index] = own;
    return own;
  }

  /// A mystery box, jupiter or colour rocket hands its set out entry by entry, as nodes.
  static void CheckHeld(const DropSetConfig& set) {
    for (const DropSetTypeData& entry : set.DropList) {
      if (entry.Type != DropSetSubType::Node)
        throw LevelError(
            "set {} is opened entry by entry, and its {} would come out as a node without a colour", set.Id,
            entry.Type == DropSetSubType::Group ? "nested set" : "collectable");
    }
  }

  /// What a generator makes, and what its collectables drop as, must fall from it and come to rest.
  /// A set already gone through, from this generator or another, has nothing more to say.
  void CheckDelivered(const DropSetConfig& fed, const DropSetConfig& set) const {
    if (sets_.DeliveredBefore(set)) return;
    const std::string name =
        set.Id == fed.Id ? fmt::format("set {}", set.Id) : fmt::format("set {}, in set {},", set.Id, fed.Id);
    for (const DropSetTypeData& entry : set.DropList) {
      if (entry.Type == DropSetSubType::Group) {
        if (const DropSetConfig* inner = sets_.Find(entry.GroupID)) CheckDelivered(fed, *inner);
        continue;
      }
      const bool collectable = entry.Type == DropSetSubType::DropCollect;
      const MK_NodeInitProp& node = collectable ? entry.DropCollectConfig.Prop : entry.ProbilityData.Prop;
      if (const std::string fault = WhyNotDropped(node); !fault.empty())
        throw LevelError("{} drops {}{}{}", name, collectable ? "a collectable as " : "", EnumName(node.Type),
                         fault);
    }
  }

  /// A mystery box's drop turns the node that it lands on into its entry, where it stands: a part of a larger
  /// node would have no whole, and a kind without a node would leave nothing there.
  static void CheckDealt(const DropSetConfig& set) {
    using enum NodeType;
    for (const DropSetTypeData& entry : set.DropList) {
      if (entry.Type != DropSetSubType::Node) continue;
      const MK_NodeInitProp& node = entry.ProbilityData.Prop;
      // `same with Ice`: a layer on whatever node it lands on.
      if (node.Type == None && !entry.ProbilityData.ExtraConfigs.empty()) continue;
      if (IsOneOf(node.Type,
                  {SnowMan, SubSnowMan, Boulder, SubBoulder, PCornBox, PCornBar, SubPCornBox, SubPCornBar}))
        throw LevelError(
            "set {} is opened onto single nodes, and a {} there would be a part without its whole", set.Id,
            EnumName(node.Type));
      if (node.Type != HV1 && !MK_NodeFactory::CanCreate(node.Type))
        throw LevelError("set {} is opened onto nodes, and a {} is no node that it could leave there", set.Id,
                         EnumName(node.Type));
      if (node.Type == Normal && !IsColour(node.Value))
        throw LevelError(
            "set {} is opened onto nodes, and would leave a Normal without a colour, which has no "
            "picture",
            set.Id);
    }
  }

  /// What a generator hands out must be able to rest where it lands.
  void CheckFeed(const DropSetConfig& set) const {
    Drops drops;
    SetPath open;
    AddDrops(set, drops, open);
    if (drops.colours.size() == 1 && !drops.others) {
      throw LevelError("set {} drops nothing but {}, and its matches would never end nor the board rest",
                       set.Id, EnumName(*drops.colours.begin()));
    }
    // Each plane that lands sets off those that come after it.
    if (drops.colours.empty() && drops.others && drops.kinds == std::set{NodeType::Cross}) {
      throw LevelError("set {} drops nothing but planes, which would set each other off for ever", set.Id);
    }
  }

  void AddDrops(const DropSetConfig& set, Drops& drops, SetPath& open) const {
    const size_t index = sets_.IndexOf(set);
    if (open.Meet(index)) return;
    if (const std::optional<Drops>& known = sets_.drops[index]) return drops.Add(*known);
    const bool weighed = set.DropType != DropSetBaseType::Sequence;
    const bool first_only = weighed && Weight(set, open) <= 0;
    const size_t place = open.Open(index);
    Drops own;
    for (const DropSetTypeData& entry : set.DropList) {
      if (entry.Type == DropSetSubType::DropCollect) {
        own.others = true;
        own.kinds.insert(NodeType::DropCollect);
        continue;
      }
      if (entry.Type == DropSetSubType::Group) {
        const DropSetConfig* inner = sets_.Find(entry.GroupID);
        if (inner) AddDrops(*inner, own, open);
        if (first_only && inner && !open.Has(sets_.IndexOf(*inner))) break;
        continue;
      }
      const float weight = entry.ProbilityData.ForceWeight;
      if (weight < 0 || (weighed && !first_only && weight == 0)) continue;  // a turn that runs out, or none
      const MK_NodeInitProp& node = entry.ProbilityData.Prop;
      if (MatchesByColour(node)) {
        own.colours.insert(node.Value);
      } else if (MK_NodeFactory::CanCreate(node.Type) || node.Type == NodeType::HV1) {
        own.others = true;
        own.kinds.insert(node.Type);
      }
      if (first_only) break;
    }
    drops.Add(own);
    if (open.Close(index, place)) sets_.drops[index] = std::move(own);
  }

  /// A set's weight in a set that holds it: that of its entries drawn by weight.
  float Weight(const DropSetConfig& set, SetPath& open) const {
    const size_t index = sets_.IndexOf(set);
    if (open.Meet(index)) return 0;
    if (const std::optional<float> known = sets_.weights[index]) return *known;
    const size_t place = open.Open(index);
    float total = 0;
    for (const DropSetTypeData& entry : set.DropList) {
      if (entry.Type == DropSetSubType::Node) {
        total += std::max(0.f, entry.ProbilityData.ForceWeight);
      } else if (const DropSetConfig* inner = sets_.Find(entry.GroupID);
                 entry.Type == DropSetSubType::Group && inner) {
        total += Weight(*inner, open);
      }
    }
    if (open.Close(index, place)) sets_.weights[index] = total;
    return total;
  }

  /// Follows the cell's main source upstream. Nodes would circle for ever in a ring.
  void CheckSource(const BlockData& start) const {
    const BlockData* cell = &start;
    for (size_t step = 0; step < cells_.size() && (cell = MainSource(*cell)); ++step) {
      if (cell == &start) throw LevelError("nodes would fall in a ring");
    }
  }

  /// None for a teleport's exit: a ring through it comes to rest, as a node that has fallen out of an exit
  /// does not go into its entrance again.
  const BlockData* MainSource(const BlockData& cell) const {
    if (!cell.IsInField() || cell.ExitId() != -1) return nullptr;
    const auto way = std::ranges::min_element(cell.dropPrioritys, {}, &MK_DroppingPriority::_priority);
    if (way == cell.dropPrioritys.end() || way->_priority == DropPriorityType::Low ||
        way->_dir == PuzzleDir::None)
      return nullptr;
    return CellFrom(cell, way->_dir);
  }

  const BlockData* CellFrom(const BlockData& cell, PuzzleDir dir) const {
    if (dir == PuzzleDir::None) return nullptr;
    const FastVector2Int from = CoordOf(cell) + MK_PuzzleDirUtility::ToOffset(dir);
    const bool inside = from.x >= 0 && from.x < board_.Width && from.y >= 0 && from.y < board_.Height;
    return inside ? &cells_[board_.CoordToIndex(from.x, from.y)] : nullptr;
  }

  /// A nut, a music box or a paint may be written with a colour, but only these match by it.
  static bool MatchesByColour(const MK_NodeInitProp& node) {
    using enum NodeType;
    return IsColour(node.Value) && IsOneOf(node.Type, {Normal, DiscolorBall, JigsawPiece});
  }

  std::ptrdiff_t CountInGroup(NodeType type, int group) const {
    return std::ranges::count_if(cells_, [&](const BlockData& cell) {
      return cell.InitProp.Type == type && cell.PreSetGroupID == group;
    });
  }

  FastVector2Int CoordOf(const BlockData& cell) const {
    const int index = static_cast<int>(&cell - cells_.data());
    return {index % board_.Width, index / board_.Width};
  }

  const MK_GameLevelData& board_;
  const std::vector<BlockData>& cells_;
  mutable BoardSets sets_;
};

/// What the check knows of where a board's cells lie: as the log names them, and in which regions.
class BoardPlaces {
 public:
  explicit BoardPlaces(const MK_GameLevelData& board) : board_(board) {}

  std::string At(int index) const { return fmt::format("row {}, column {}", Row(index), Column(index)); }
  /// The rows and columns that the cells cover.
  std::string Span(std::span<const int> cells) const {
    const auto [rows_from, rows_to] =
        std::ranges::minmax(cells | std::views::transform([&](int i) { return Row(i); }));
    const auto [columns_from, columns_to] =
        std::ranges::minmax(cells | std::views::transform([&](int i) { return Column(i); }));
    const auto span = [](std::string_view one, int from, int to) {
      return from == to ? fmt::format("{} {}", one, from) : fmt::format("{}s {} to {}", one, from, to);
    };
    return span("row", rows_from, rows_to) + ", " + span("column", columns_from, columns_to);
  }
  bool InRegion(size_t region, int index) const {
    const Rect& rect = board_.SubLevelDatas[region].Rect;
    const Vec2 at(static_cast<float>(Column(index)), static_cast<float>(index / board_.Width));
    return at.x >= rect.min.x && at.x < rect.max.x && at.y >= rect.min.y && at.y < rect.max.y;
  }
  size_t Regions() const { return board_.SubLevelDatas.size(); }

 private:
  int Row(int index) const { return board_.Height - 1 - index / board_.Width; }
  int Column(int index) const { return index % board_.Width; }

  const MK_GameLevelData& board_;
};

/// A node of several cells plays only while the region that holds it does: across a border it would be drawn
/// into a region out of play, and lost as the other region comes into play.
void CheckMultiCellNodesInOneRegion(const MK_GameLevelData& board) {
  using enum NodeType;
  constexpr std::pair<NodeType, NodeType> kWholes[] = {
      {SubSnowMan, SnowMan}, {SubBoulder, Boulder}, {SubPCornBox, PCornBox}};
  const BoardPlaces places(board);
  for (const auto& [part, whole] : kWholes) {
    // The parts of one group make one node.
    std::map<int, std::vector<int>> groups;
    for (int i = 0; i < std::ssize(board.PuzzleBlocks); ++i) {
      const BlockData& cell = board.PuzzleBlocks[static_cast<size_t>(i)];
      if (cell.IsInField() && cell.InitProp.Type == part) groups[cell.PreSetGroupID].push_back(i);
    }
    for (const auto& [group, cells] : groups) {
      for (size_t region = 0; region < places.Regions(); ++region) {
        const auto in = [&](int cell) { return places.InRegion(region, cell); };
        const std::ptrdiff_t inside = std::ranges::count_if(cells, in);
        if (inside == 0 || inside == std::ssize(cells)) continue;
        const int out = *std::ranges::find_if_not(cells, in);
        size_t other = 0;
        while (other < places.Regions() && !places.InRegion(other, out)) ++other;
        throw LevelError(
            "the {} of group {}, on {}, lies across the border of region {} and {}: it plays only while the "
            "region that holds it does, and would be lost as the other comes into play; keep its cells in "
            "one "
            "region",
            EnumName(whole), group, places.Span(cells), region + 1,
            other < places.Regions() ? fmt::format("region {}", other + 1)
                                     : std::string("cells of no region"));
      }
    }
  }
}

/// Hit points and goals past the bound would overflow as the game adds them up.
void CheckHitPoints(const MK_GameLevelData& board) {
  const auto bound = [](const MK_NodeInitProp& node) {
    // A cherry pops itself as it comes to rest off jelly, and again for each hit point, holding the board.
    if (IsOneOf(node.Type, {NodeType::Cherry, NodeType::EmptyCherry}) && node.HitPoint > 1)
      throw LevelError(
          "{} hit points on the {}: it pops itself once for each as it comes to rest off jelly, and would "
          "hold "
          "the board meanwhile; a cherry plays with 1",
          node.HitPoint, EnumName(node.Type));
    if (node.HitPoint > kMostHitPoints)
      throw LevelError("{} hit points on the {} are too many: a node plays with at most {}", node.HitPoint,
                       EnumName(node.Type), kMostHitPoints);
  };

  const BoardPlaces places(board);
  for (int i = 0; i < std::ssize(board.PuzzleBlocks); ++i) {
    const BlockData& cell = board.PuzzleBlocks[static_cast<size_t>(i)];
    try {
      if (cell.IsInField()) bound(cell.InitProp);
    } catch (const LevelError& error) {
      throw LevelError("{}: {}", places.At(i), error.what());
    }
  }
  for (const DropSetConfig& set : board.DropSet.Drops) {
    for (const DropSetTypeData& entry : set.DropList) {
      try {
        if (entry.Type == DropSetSubType::Node) bound(entry.ProbilityData.Prop);
        if (entry.Type == DropSetSubType::DropCollect) bound(entry.DropCollectConfig.Prop);
      } catch (const LevelError& error) {
        throw LevelError("in set {}, {}", set.Id, error.what());
      }
    }
  }
}

void CheckGoalSizes(const TargetList& targets) {
  for (const auto& [type, count] : targets) {
    if (count > kMostHitPoints)
      throw LevelError("the target {} asks for {}, too many: a goal asks for at most {}", EnumName(type),
                       count, kMostHitPoints);
  }
}

/// A launcher throws its whole count of water drops at once, onto plain nodes of the region in play, or
/// waits until it can: a count that its region has no room for would never be thrown.
void CheckWaterDropRoom(const MK_GameData& level, const MK_GameLevelData& board) {
  using enum NodeType;
  const BoardPlaces places(board);
  const auto& cells = board.PuzzleBlocks;
  for (int i = 0; i < std::ssize(cells); ++i) {
    if (!cells[static_cast<size_t>(i)].IsInField() || cells[static_cast<size_t>(i)].InitProp.Type != Launcher)
      continue;
    const int count = level.LaunchWaterDropCount;
    if (count < 1)
      throw LevelError(
          "{}: the launcher throws {} water drops at a time, so it would throw none; ask for at "
          "least 1 with `water-drops`",
          places.At(i), count);
    // Cells that a plain node may come to: all but holes, generators and the nodes that never leave.
    std::optional<int> room;
    for (size_t region = 0; region < places.Regions(); ++region) {
      if (!places.InRegion(region, i)) continue;
      int cells_free = 0;
      for (int j = 0; j < std::ssize(cells); ++j) {
        const BlockData& cell = cells[static_cast<size_t>(j)];
        cells_free += cell.IsInField() && places.InRegion(region, j) &&
                      !IsOneOf(cell.InitProp.Type, {Launcher, Launcher2, Jupiter});
      }
      room = std::max(room.value_or(0), cells_free);
    }
    if (room && count > *room)
      throw LevelError(
          "{}: the launcher throws {} water drops at a time, but its region has room for {} at most, so it "
          "would never throw; ask for at most {} with `water-drops`",
          places.At(i), count, *room, *room);
  }
}

/// A collectable that rests on an exit as the board starts leaves it at once, before the first move.
void CheckCollectablesOffTheirExits(const MK_GameLevelData& board) {
  const auto& cells = board.PuzzleBlocks;
  const auto size = std::ssize(cells);
  // The cell that each one falls into, as its main way pulls from it; a teleport's exit pulls from its
  // entrance before any other way does.
  std::vector<int> falls_to(static_cast<size_t>(size), -1);
  for (int j = 0; j < size; ++j) {
    const BlockData& cell = cells[static_cast<size_t>(j)];
    if (!cell.IsInField()) continue;
    if (const int group = cell.ExitId(); group != -1) {
      for (int k = 0; k < size; ++k) {
        if (cells[static_cast<size_t>(k)].IsInField() && cells[static_cast<size_t>(k)].EntranceId() == group)
          falls_to[static_cast<size_t>(k)] = j;
      }
      continue;
    }
    const auto way = std::ranges::min_element(cell.dropPrioritys, {}, &MK_DroppingPriority::_priority);
    if (way == cell.dropPrioritys.end() || way->_priority == DropPriorityType::Low ||
        way->_dir == PuzzleDir::None || MK_PuzzleDirUtility::IsTeleport(way->_dir))
      continue;
    const FastVector2Int from =
        FastVector2Int{j % board.Width, j / board.Width} + MK_PuzzleDirUtility::ToOffset(way->_dir);
    if (from.x < 0 || from.x >= board.Width || from.y < 0 || from.y >= board.Height) continue;
    int& fed = falls_to[static_cast<size_t>(board.CoordToIndex(from.x, from.y))];
    if (fed == -1) fed = j;
  }
  const BoardPlaces places(board);
  for (int i = 0; i < size; ++i) {
    const BlockData& start = cells[static_cast<size_t>(i)];
    if (!start.IsInField() || start.InitProp.Type != NodeType::DropCollect) continue;
    if (start.CanDropCollect)
      throw LevelError(
          "{}: a collectable drawn on an exit leaves the board before the first move; draw it "
          "above its exit",
          places.At(i));
    // Down through the cells that start empty to where it comes to rest.
    int at = i;
    for (int step = 0; step < size; ++step) {
      const int next = falls_to[static_cast<size_t>(at)];
      if (next == -1 || cells[static_cast<size_t>(next)].InitProp.Type != NodeType::None) break;
      at = next;
    }
    if (at != i && cells[static_cast<size_t>(at)].CanDropCollect)
      throw LevelError(
          "{}: a collectable falls through empty cells to the exit on {} and leaves the board before the "
          "first move; fill the cells under it, or draw it higher",
          places.At(i), places.At(at));
  }
}

/// What a level's numbers and its drawing mean once it plays: none of it can be seen in one cell.
void CheckPlay(const MK_GameData& level, const MK_GameLevelData& board) {
  CheckHitPoints(board);
  for (const MK_SubLevelData& region : board.SubLevelDatas) CheckGoalSizes(region.Targets);
  CheckMultiCellNodesInOneRegion(board);
  CheckWaterDropRoom(level, board);
  CheckCollectablesOffTheirExits(board);
}

/// The arrangement's moves, when above 0, take the place of the level's own, and its offset is added.
void CheckMoves(const MK_GameData& level, int arrangedMoves, int stepOffset) {
  const long long moves =
      static_cast<long long>(stepOffset) + (arrangedMoves > 0 ? arrangedMoves : level.MoveStep);
  if (moves < 1) throw LevelError("there are no moves, so the level is lost before it starts");
  if (moves > kMostMoves)
    throw LevelError(
        "{} moves are more than the {} a level may start with: each one left at a win plays out in the last "
        "bonus",
        moves, kMostMoves);
}

}  // namespace

void CheckLevel(const MK_GameData& level, int arrangedMoves, int stepOffset) {
  if (level.Boards.empty())
    throw LevelError("there is no board, and the puzzle would crash with nothing to play on");
  CheckMoves(level, arrangedMoves, stepOffset);
  for (size_t i = 0; i < level.Boards.size(); ++i) {
    try {
      BoardCheck(level.Boards[i]).Run(!level.Targets.empty());
      CheckPlay(level, level.Boards[i]);
    } catch (const LevelError& error) {
      throw LevelError("board {}: {}", i + 1, error.what());
    }
  }

  CheckTargets(level.Targets);
  CheckGoalSizes(level.Targets);
  if (std::ranges::count(level.Targets, Target::ClearGrass, &LevelTarget::Type) > 0)
    throw LevelError("grass counts only for a region, so the level could not be won");
}
