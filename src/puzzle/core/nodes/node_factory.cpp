/*
 * Makes nodes from keys, names their views and pictures, reads their basic properties and draws
 * kinds by weight. The entry that FindNodeKind returns decides whether a type can be made and how
 * it is named. CreateItemFromNormal joins the parts: it draws a prop, wraps it in a key and has
 * the cell execute that key.
 */
#include "puzzle/core/nodes/node_factory.h"

#include <numeric>

#include "engine/assets/assets.h"
#include "foundation/game_debug.h"
#include "foundation/random.h"
#include "foundation/time/timers.h"
#include "puzzle/core/arena.h"
#include "puzzle/core/board/block.h"
#include "puzzle/core/board/board.h"
#include "puzzle/core/controller.h"
#include "puzzle/core/level_root.h"
#include "puzzle/core/nodes/node.h"
#include "puzzle/core/nodes/node_kinds.h"
#include "puzzle/core/scene/statistics.h"
#include "puzzle/elements/dropping/dropping_configuration.h"
#include "puzzle/extras/power_configuration.h"
#include "puzzle/view/effects/effect_player.h"
#include "puzzle/view/nodes/node_view.h"

using MK_LevelData::DropProp;

namespace MK_NodeFactory {
namespace {

// Shared by all draws in this file. Each draw advances it, so one draw more or less changes every
// later result from the same seed.
LCG _randomGenerator;

std::map<NodeType, MK_NodeBasicProp> LoadNodeBasicProp() {
  MK_NodeBasicPropList list;
  const bool found = Assets::LoadRecord(MK_NodeBasicPropList::PROP_FILE_PATH, list);
  GameDebug::Assert(found, "File Not Find Puzzle/Config/BasicNodeProp");
  std::map<NodeType, MK_NodeBasicProp> props;
  // If a type is listed twice, emplace keeps the first entry and ignores the later one.
  for (const MK_NodeBasicProp& prop : list.props) props.emplace(prop.NodeType, prop);
  return props;
}

std::string ColourName(NodeValue colour) {
  return colour == NodeValue::None ? "" : std::string(EnumName(colour));
}

/// What the colours of a list weigh together, and how many nodes of each are on the board (if they are
/// counted): worked out once a draw, so that a draw costs no more than the list is long.
class Shares {
 public:
  Shares(const std::vector<DropProp>& all, const PlacedColours* placed) : placed_(placed) {
    if (!placed) return;
    for (const DropProp& each : all)
      total_weight_ += each.Prop.Value == NodeValue::None ? 0 : each.ForceWeight;
    for (const auto& [colour, count] : *placed) total_placed_ += count;
  }

  /// The factor on a colour's weight that steers the board towards the colours' intended shares.
  float Balance(const DropProp& prop) const {
    if (!placed_ || prop.Prop.Value == NodeValue::None) return 1;
    const auto own = placed_->find(prop.Prop.Value);
    // With weights 1 and 3, the first colour should have 1/4 of the board. If it holds 5 of 10
    // counted nodes, its share is 0.5, so LowRatio applies; with 1 of 10 it would be HighRatio.
    const float wanted = prop.ForceWeight / total_weight_;
    const float present =
        own == placed_->end() ? 0 : static_cast<float>(own->second) / static_cast<float>(total_placed_);
    const MK_DroppingConfiguration* tuning = MK_DroppingConfiguration::Instance();
    return wanted > present ? tuning->HighRatio : wanted < present ? tuning->LowRatio : 1;
  }

 private:
  const PlacedColours* placed_;
  float total_weight_ = 0;
  int total_placed_ = 0;
};

}  // namespace

MK_PuzzleNodeInstance* CreateNodeInstance(MK_NodeKey* key, MK_PuzzleBlockInstance* block,
                                          const BlockList& subBlocks) {
  MK_GameMain::Instance()->AddToUnImportantPool(key->Prop.Type);
  block->ParentBoard->AddNodeType(key->Prop.Type);
  return CanCreate(key->Prop.Type) ? FindNodeKind(key->Prop.Type)->make(key, block, subBlocks) : nullptr;
}

bool CanCreate(NodeType type) {
  const NodeKind* kind = FindNodeKind(type);
  return kind && kind->make;
}

std::string LoadNode(const MK_NodeInitProp& prop) {
  if (!CanCreate(prop.Type)) return "";
  const std::string name = std::string("Fendl_PuzzleNode") + FindNodeKind(prop.Type)->view;
  // Only Normal nodes have a view for each colour; other types share one whatever their Value.
  return prop.Type == NodeType::Normal ? name + ColourName(prop.Value) : name;
}

std::string LoadDropNode(const MK_NodeInitProp& prop) {
  const NodeKind* kind = FindNodeKind(prop.Type);
  const std::string name = kind ? kind->picture : NodeKind::kDefaultPicture;
  if (prop.Type == NodeType::Normal) return name + ColourName(prop.Value);
  // A music box has a picture for each number of hit points, so one with 3 gets a name ending in
  // 3.
  return prop.Type == NodeType::MusicBox ? name + std::to_string(prop.HitPoint) : name;
}

const MK_NodeBasicProp* GetNodeBasicProp(NodeType type) {
  struct Read {
    decltype(LoadNodeBasicProp()) props = LoadNodeBasicProp();
  };
  // Throws for a type that the file does not list, so each type that is made needs an entry there.
  return &OfThisRun<Read>().props.at(type);
}

void InitState(uint32_t seed, uint32_t lastValue) { _randomGenerator.InitState(seed, lastValue); }

// Returns null when no candidate has any weight, as with an empty list or one refused entirely.
// The result points into propList, so it must not outlive that list.
const DropProp* GetRandomProp(const std::vector<DropProp>& propList,
                              const std::vector<MK_NodeInitProp>* notAcceptablePropList,
                              const PlacedColours* placedNodeDic) {
  const Shares shares(propList, placedNodeDic);
  std::vector<float> weights;
  weights.reserve(propList.size());
  for (const DropProp& prop : propList) {
    const bool refused = notAcceptablePropList && std::ranges::count(*notAcceptablePropList, prop.Prop) > 0;
    weights.push_back(refused ? 0 : prop.ForceWeight * shares.Balance(prop));
  }

  float draw = _randomGenerator.NextFloat(0, std::accumulate(weights.begin(), weights.end(), 0.f));
  // Rounding can leave a little of the draw over. That goes to the last candidate.
  const DropProp* pick = nullptr;
  for (size_t i = 0; i < weights.size(); ++i) {
    // Without this skip, a draw of 0 would pick a refused entry at the head of the list, since 0
    // >= 0.
    if (weights[i] == 0) continue;
    pick = &propList[i];
    // With weights 2, 0 and 3 and a draw of 2.5, the first leaves 0.5, the second is skipped and
    // the third is picked.
    if (weights[i] >= draw) break;
    draw -= weights[i];
  }
  return pick;
}

void CreateItemFromNormal(MK_PuzzleBlockInstance* bi) {
  constexpr float kHiddenFor = 0.45f;
  const DropProp* pick = GetRandomProp(MK_PowerConfiguration::Instance()->TransformItems);
  if (!pick) return;
  // Played before the key is executed, while the cell still holds the normal node that the effect
  // needs.
  if (bi->StayingNode) MK_GamePuzzleEffect::PlayNormalToItemEffect(bi->StayingNode, pick->Prop.Type);

  auto* key = LevelArena::New<MK_NodeKey>(pick->Prop);
  key->GeneratingEff = "FX_LastBouns_Target";
  const MK_PuzzleNodeInstance* item = bi->ExecuteKey(key, false);
  if (!item) return;

  MK_GamePuzzleNode* const view = item->SceneNode;
  // The item stands on the board at once, but its view stays hidden for 0.45 seconds while the
  // effect plays.
  view->Object()->SetActive(false);
  OrvaneFramework::StageTimer::Instance()->StartTimer(view, kHiddenFor,
                                                      [view] { view->Object()->SetActive(true); });
  MK_PuzzleGameMain::GameStatistics()->OnNodeMerged(item->Type);
  MK_PuzzleGameMain::GameStatistics()->OnNodeMergedShowUIEffect(item->Type);
}

}  // namespace MK_NodeFactory
