/*
 * Builds a drop set into a tree of generators and asks that tree for the key of the next node.
 * Create walks the set and its nested groups; leaves check the limits and make keys, while groups
 * choose which child to ask. A null key means refusal, and a group answers it by trying elsewhere
 * before it refuses in turn. Groups remember their turns between calls, so rebuilding a tree
 * starts its cycles and sequences afresh. Leaves refer to the level data without copying it, so
 * that data must outlive the tree.
 */
#include "puzzle/elements/dropping/generator.h"

#include <algorithm>
#include <cmath>

#include "foundation/game_debug.h"
#include "foundation/random.h"
#include "puzzle/core/arena.h"
#include "puzzle/core/board/block.h"
#include "puzzle/core/board/board.h"
#include "puzzle/core/nodes/node.h"
#include "puzzle/elements/dropping/node_generator.h"
#include "puzzle/match/groups/combination_groups.h"

namespace {

using namespace MK_LevelData;
using Generator = std::unique_ptr<MK_IGenerator>;

/// One kind of node.
class MK_ConcreteGenerator final : public MK_IGenerator {
 public:
  MK_ConcreteGenerator(const DropProp& prop, const MK_PuzzleBoard* board) : prop_(prop), board_(board) {}

  MK_NodeKey* GenerateNodeKey() override {
    return GeneratorHelper::ReachedLimit(prop_.Prop, board_) ? nullptr : GeneratorHelper::GenerateKey(prop_);
  }
  float Probability() const override { return prop_.ForceWeight; }
  bool ShouldHighlight() const override { return prop_.ShouldHighlight; }

  /// A node in a bag is shown as the bag.
  std::optional<MK_NodeInitProp> GetProp() const override {
    const auto bag =
        std::ranges::find(prop_.ExtraConfigs, PopableElementType::FoodBag, &MK_PopableElementConfig::Type);
    if (bag == prop_.ExtraConfigs.end()) return prop_.Prop;
    return MK_NodeInitProp(bag->Param == 1 ? NodeType::FoodBag1 : NodeType::FoodBag2, NodeValue::None);
  }

 private:
  const DropProp& prop_;
  const MK_PuzzleBoard* board_;
};

/// A drop-collect piece, whenever the quota allows one.
class MK_DropCollectGenerator final : public MK_IGenerator {
 public:
  MK_DropCollectGenerator(const DropCollectProp& piece, const MK_PuzzleBlockNodeGenerator* owner)
      : piece_(piece), owner_(owner) {}

  MK_NodeKey* GenerateNodeKey() override {
    // Both checks come before UseDrop, so a refused piece costs none of the quota.
    if (!owner_->ShouldGenerateDropCollect(piece_.ID) || GeneratorHelper::ReachedLimit(piece_.Prop, owner_))
      return nullptr;
    owner_->UseDrop(piece_.ID);
    return LevelArena::New<MK_NodeKey>(piece_.Prop);
  }
  float Probability() const override { return 0; }
  bool ShouldGenerateFirst() const override { return true; }
  bool ShouldHighlight() const override { return piece_.ShouldHighlight; }
  std::optional<MK_NodeInitProp> GetProp() const override { return piece_.Prop; }

 private:
  const DropCollectProp& piece_;
  const MK_PuzzleBlockNodeGenerator* owner_;
};

/// A drop set. It asks the children that go first, then its cycle, and then draws among the rest.
class GroupGenerator : public MK_IGenerator {
 public:
  MK_NodeKey* GenerateNodeKey() final {
    for (const Generator& child : _firstGeneratoeList) {
      if (MK_NodeKey* key = child->GenerateNodeKey()) return key;
    }
    MK_NodeKey* key = TakeFromCycle();
    return key ? key : Draw();
  }

  // The weight picks the list: 0 or more joins the draw, and a negative one becomes a count of
  // turns, so -3 gives three. The cast drops fractions, so -2.5 gives two. A child that goes first
  // never has its weight counted.
  void Add(Generator child) final {
    const float weight = child->Probability();
    if (child->ShouldGenerateFirst()) {
      _firstGeneratoeList.push_back(std::move(child));
    } else if (weight >= 0) {
      _generatorList.push_back(std::move(child));
      _totalProbability += weight;
    } else {
      _cycleList.push_back(std::move(child));
      _cycleTime.push_back(-static_cast<int>(weight));
    }
  }

  // Only the drawn children count, so a nested group made up of cycle and first children alone has
  // weight 0 in its parent. TreeBuilder fills a group before adding it, because Add reads this sum
  // once.
  float Probability() const final { return _totalProbability; }

  std::vector<MK_NodeInitProp> GetHighlightTypes() const final {
    std::vector<MK_NodeInitProp> props;
    for (const auto* children : {&_firstGeneratoeList, &_generatorList, &_cycleList}) {
      for (const Generator& child : *children) {
        if (child->ShouldHighlight() && child->GetProp()) props.push_back(*child->GetProp());
      }
    }
    return props;
  }

 protected:
  virtual MK_NodeKey* Draw() = 0;

  std::vector<Generator> _generatorList;

 private:
  /// The cycle ends for good at the first child that has used up its turns.
  MK_NodeKey* TakeFromCycle() {
    // The pointer stays on a spent child, which is what ends the cycle. Weights -3 and -1 give A,
    // B, A and then stop at B, though A has a turn left. A refusal changes neither pointer nor
    // count, so the same child is asked again next time.
    if (_cycleList.empty() || _cycleTime[_pointer] <= 0) return nullptr;
    MK_NodeKey* key = _cycleList[_pointer]->GenerateNodeKey();
    if (!key) return nullptr;
    --_cycleTime[_pointer];
    _pointer = (_pointer + 1) % _cycleList.size();
    return key;
  }

  std::vector<Generator> _firstGeneratoeList;
  std::vector<Generator> _cycleList;
  std::vector<int> _cycleTime;
  size_t _pointer = 0;
  float _totalProbability = 0;
};

/// Draws by weight, and again among the others when the drawn child refuses.
class MK_ProbalityGenerator final : public GroupGenerator {
  MK_NodeKey* Draw() override {
    constexpr float eps = 0.00001f;
    std::vector<MK_IGenerator*> left;
    for (const Generator& child : _generatorList) left.push_back(child.get());

    // The roll is lowered by each weight in turn until it runs out. With weights 2, 3 and 5, a
    // roll of 4 falls to 2 and then to -1, which draws the second child. If that one refuses, the
    // next roll goes up to 7 over the other two. The small eps lets a roll at the very top still
    // find the last child despite rounding. Each refusal removes a child, so the loop ends.
    for (float total = Probability();;) {
      float roll = OrvaneFramework::TorvikRandom::Range(0.f, total);
      const auto drawn = std::ranges::find_if(
          left, [&](const MK_IGenerator* child) { return (roll -= child->Probability()) < eps; });
      if (drawn == left.end()) return nullptr;
      if (MK_NodeKey* key = (*drawn)->GenerateNodeKey()) return key;
      total -= (*drawn)->Probability();
      left.erase(drawn);
    }
  }
};

/// Its children take turns, whatever their weights.
class MK_SequenceGenerator final : public GroupGenerator {
  MK_NodeKey* Draw() override {
    for (size_t i = 0; i < _generatorList.size(); ++i) {
      // Refusing children are passed over, and the next call starts after the one that gave a key.
      // If child 1 of three refuses and child 2 gives, `now` becomes 3, which the remainder turns
      // back into 0.
      const size_t turn = (now + i) % _generatorList.size();
      if (MK_NodeKey* key = _generatorList[turn]->GenerateNodeKey()) {
        now = turn + 1;
        return key;
      }
    }
    return nullptr;
  }

  size_t now = 0;
};

// Turns a set into its group by recursion, adding entries in the order of the list, which is also
// the order of turns. An entry that is neither a node nor a drop-collect piece is taken as a
// reference to another set.
class TreeBuilder {
 public:
  TreeBuilder(const MK_PuzzleBlockNodeGenerator* owner, const DropSet& sets) : owner_(owner), sets_(sets) {}

  Generator Build(const DropSetConfig& set) {
    Generator group;
    if (set.DropType == DropSetBaseType::Sequence) {
      group = std::make_unique<MK_SequenceGenerator>();
    } else {
      group = std::make_unique<MK_ProbalityGenerator>();
    }
    open_.push_back(&set);
    for (const DropSetTypeData& entry : set.DropList) {
      if (Generator child = Build(entry)) group->Add(std::move(child));
    }
    open_.pop_back();
    return group;
  }

 private:
  Generator Build(const DropSetTypeData& entry) {
    if (entry.Type == DropSetSubType::Node)
      return std::make_unique<MK_ConcreteGenerator>(entry.ProbilityData, owner_->Board());
    if (entry.Type == DropSetSubType::DropCollect)
      return std::make_unique<MK_DropCollectGenerator>(entry.DropCollectConfig, owner_);

    const DropSetConfig* nested = GeneratorCreater::GetDropConfig(sets_, entry.GroupID);
    // Only sets still being built are barred, so two entries may name the same group and each gets
    // its own copy with its own turns. If set 1 holds set 2 and set 2 names set 1, just that inner
    // entry is left out.
    if (nested && std::ranges::count(open_, nested) == 0) return Build(*nested);
    // As the level check lets such a set through, play goes on without the group.
    Log::Warning("Drop set {} skips its group {}, which is missing or contains it", open_.back()->Id,
                 entry.GroupID);
    return nullptr;
  }

  const MK_PuzzleBlockNodeGenerator* owner_;
  const DropSet& sets_;
  /// The sets that are being built, outermost first.
  std::vector<const DropSetConfig*> open_;
};

// Hit points are left out, so nodes that differ only in them count as one kind.
bool IsSameKind(const MK_NodeInitProp& a, const MK_NodeInitProp& b) {
  return a.Type == b.Type && a.Value == b.Value;
}

}  // namespace

void MK_IGenerator::Add(Generator) { GameDebug::LogError("Can not Add Sub Generator In ConcreteGenerator"); }

Generator GeneratorCreater::Create(const DropSetConfig& config, const MK_PuzzleBlockNodeGenerator* owner,
                                   const DropSet& dropSets) {
  return TreeBuilder(owner, dropSets).Build(config);
}

const DropSetConfig* GeneratorCreater::GetDropConfig(const DropSet& dropSets, int id) {
  // The default set has a field of its own and is not looked up by id.
  return id == kDefaultSetId ? &dropSets.DefaultDropSet : dropSets.Find(id);
}

MK_NodeKey* GeneratorHelper::GenerateKey(const DropProp& prop) {
  // `HV1` stands for either line item and is no node of its own: a generator draws the direction as it drops
  // one. Left as it was, it held the board for good once it met a node that carries a drop.
  MK_NodeInitProp node = prop.Prop;
  // Only the local copy is changed. The entry keeps its type, so the next key draws again.
  node.Type = MK_NodeTypeUtils::GetNodeChangeType(node.Type, true);
  auto* key = LevelArena::New<MK_NodeKey>(node);
  key->AddPopables(prop.ExtraConfigs);
  return key;
}

// A kind without a row has no limit. The row for living nodes must match in type and value, the
// one for the total in type alone. Reaching the number is enough to refuse, so a limit of 0 lets
// none through.
bool GeneratorHelper::ReachedLimit(const MK_NodeInitProp& prop, const MK_PuzzleBoard* board) {
  const auto& [limits, totalLimits] = *board->Limits;
  const auto alive =
      std::ranges::find_if(limits, [&](const DropLimit& row) { return IsSameKind(row.Prop, prop); });
  if (alive != limits.end() && board->GetCurrentNodeTypeCount(prop.Type) >= alive->limit) return true;
  const auto ever =
      std::ranges::find_if(totalLimits, [&](const DropLimit& row) { return row.Prop.Type == prop.Type; });
  return ever != totalLimits.end() && board->GetNodeTypeCount(prop.Type) >= ever->limit;
}

// With two paths, one of them with a single empty cell, and one piece already in them, the board's
// own limits decide; a second piece there makes 2 of 2 and refuses. Without any path there is no
// gap, so this refuses too. Pieces are recognised by the key they were generated with.
bool GeneratorHelper::ReachedLimit(const MK_NodeInitProp& prop, const MK_PuzzleBlockNodeGenerator* owner) {
  const MK_PuzzleBlockNodeGenerator::Paths paths = owner->GetAllBlocksUnderGenerator();
  bool has_one_gap = false;
  std::ptrdiff_t pieces = 0;
  for (const BlockList& path : paths) {
    has_one_gap |= std::ranges::count_if(path, &MK_PuzzleBlockInstance::IsEmtpyBlock) == 1;
    pieces += std::ranges::count_if(path, [&](const MK_PuzzleBlockInstance* cell) {
      return cell->StayingNode && IsSameKind(cell->StayingNode->GeneratedKey->Prop, prop);
    });
  }
  return !has_one_gap || pieces >= std::ssize(paths) || ReachedLimit(prop, owner->Board());
}
