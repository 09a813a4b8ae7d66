/*
 * Gives a set of single-cell nodes their own answers to a hit or to the end of a turn. The
 * `PopSelf` overrides do their special work around the base class's: a cracker spreads to its
 * neighbours, a rocket uses up a colour, a jigsaw piece reports to the board. Crackers and
 * cherries set themselves off through `MK_PuzzlePopGroupSelf`, and a cracker treats a forced group
 * of that kind as its cue to spread. Nodes that colour themselves draw from the board's `InitProp`
 * list.
 */
#include "puzzle/elements/nodes/special_nodes.h"

#include "engine/base/random.h"
#include "puzzle/core/controller.h"
#include "puzzle/core/nodes/node_factory.h"
#include "puzzle/core/scene/scene_model.h"
#include "puzzle/elements/dropping/node_generator.h"
#include "puzzle/elements/layers/jigsaw.h"
#include "puzzle/match/groups/small_groups.h"
#include "puzzle/view/obstacles/coloured_views.h"
#include "puzzle/view/obstacles/cracker_view.h"
#include "puzzle/view/view_support.h"

using namespace puzzle_view;

namespace {

template <class View>
View& ViewOf(const MK_PuzzleNodeInstance* node) {
  return dynamic_cast<View&>(*node->SceneNode.Get());
}

bool IsForcedSelfPop(MK_PuzzlePopGroup* group) {
  return group && group->GroupType() == MK_PuzzlePopGroupType::PopSelf && group->CanPop() &&
         group->IsForcePop();
}

}  // namespace

MK_PuzzleNodeCracker::MK_PuzzleNodeCracker(MK_NodeKey* key, MK_PuzzleBlockInstance* block)
    : MK_PuzzleNodeInstance(key, block) {
  Value = NodeValue::None;
}

PopedResult MK_PuzzleNodeCracker::PopSelf(MK_PuzzlePoppingMethod* popMethod, MK_PuzzleNodeInstance* source,
                                          bool forcePop) {
  const bool forced = forcePop || IsForcedSelfPop(popMethod->PoppingGroup);
  if (!CanPop(popMethod, forced)) return {PopResult::NotPop};
  if (forced) {
    // The spread comes before the damage, while the cracker still has the cell whose neighbours
    // are looked up.
    PopNeighbour(popMethod, ViewOf<MK_GamePuzzleNodeCracker>(this).StepDelayC());
    DoDamage(MAX_DAMAGE);
  } else if (HitPoint() <= popMethod->Damage()) {
    // A hit that would finish the cracker is not taken directly: with 1 hit point left and damage
    // 1, it starts its own group and reports no pop. With 2 left, the same hit goes on to the base
    // class.
    MK_PuzzlePopGroupSelf::CreateAndPop(this, true, popMethod->PoppingGroup, 0);
    return {PopResult::NotPop};
  }
  return MK_PuzzleNodeInstance::PopSelf(popMethod, source, forced);
}

bool MK_PuzzleNodeCracker::CanPop(MK_PuzzlePoppingMethod* popMethod, bool forcePop) const {
  return HitPoint() > 0 && (forcePop || MK_PuzzleNodeInstance::CanPop(popMethod, false));
}

void MK_PuzzleNodeCracker::PopNeighbour(const MK_PuzzlePoppingMethod* popMethod, float delay) const {
  for (const MK_PuzzleBlockInstance* block : StayingBlock->GetActiveNeighbours(false)) {
    MK_PuzzleNodeInstance* const node = block->StayingNode;
    // The spread stays among crackers of the same preset group. Each passes it on in its turn, so
    // in a row of three the last goes after two delays.
    if (!node || node->Type != NodeType::Cracker || block->PresetGroupID != StayingBlock->PresetGroupID)
      continue;
    if (node->CanPop(EliminateType::SelfPop))
      MK_PuzzlePopGroupSelf::CreateAndPop(node, true, popMethod->PoppingGroup, delay);
  }
}

void MK_PuzzleNodeCherry::CheckPop() {
  // The state is read when the callback runs, not when it is set, because the cherry may have
  // begun to pop in between.
  AfterPuzzleTime(this, 0, [this] {
    // One that is busy checks again when it comes to rest.
    if (!IsInState(NodeStateId::Idle) || !StayingBlock || StayingBlock->IsJellyStayingBlock()) return;
    MK_PuzzlePopGroupSelf::CreateAndPop(this, true, nullptr, 0);
  });
}

void MK_PuzzleNodeColorRocket::PostRefresh() {
  InitColors();
  ShowColours();
}

void MK_PuzzleNodeColorRocket::InitColors() {
  // Starts afresh, so a refresh also brings back colours that were already used. A colour listed
  // twice in the drop list gets two slots.
  ColorList.clear();
  for (const auto& entry : StayingBlock->NodeGenerator->DropConfig()->DropList)
    ColorList.push_back(entry.ProbilityData.Prop.Value);
}

void MK_PuzzleNodeColorRocket::ShowColours() const {
  ViewOf<MK_GamePuzzleNodeColorRocket>(this).RefreshColors();
}

NodeValue MK_PuzzleNodeColorRocket::AnyColourLeft() const {
  std::vector<NodeValue> left = ColorList;
  std::erase(left, NodeValue::None);
  // The draw is by slot, so a colour that fills two of three slots comes up twice as often as the
  // other.
  return left.empty() ? NodeValue::None : left[Random::Shared().Range(0, static_cast<int>(left.size()))];
}

PopedResult MK_PuzzleNodeColorRocket::PopSelf(MK_PuzzlePoppingMethod* popMethod,
                                              MK_PuzzleNodeInstance* source, bool forcePop) {
  if (!forcePop && !CanPop(popMethod, false)) return {PopResult::NotPop};
  const NodeValue colour = popMethod->Value == NodeValue::None ? AnyColourLeft() : popMethod->Value;
  const auto slot = std::ranges::find(ColorList, colour);
  // `None` needs a test of its own, since `find` would match a slot already used up. A hit in a
  // colour that the rocket lacks changes nothing.
  if (colour == NodeValue::None || slot == ColorList.end()) return {PopResult::NotPop};

  *slot = NodeValue::None;
  MK_PuzzleGameMain::MK_PuzzleScene()->NotifyTargetAdded(MK_GameTargetType::ColorRocket, -1);
  ShowColours();
  return MK_PuzzleNodeBasic::PopSelf(popMethod, source, forcePop);
}

SelfColouredNode::SelfColouredNode(MK_NodeKey* key, MK_PuzzleBlockInstance* block)
    : MK_PuzzleNodeNormal(key, block) {
  if (Value == NodeValue::None) Value = GetRandomValue({}, ParentBoard->InitProp.List);
}

NodeValue SelfColouredNode::GetRandomValue(const std::vector<MK_NodeInitProp>& notAccepted,
                                           const std::vector<MK_LevelData::DropProp>& dropProps) {
  const MK_LevelData::DropProp* const drawn = MK_NodeFactory::GetRandomProp(dropProps, &notAccepted);
  return drawn ? drawn->Prop.Value : NodeValue::None;
}

void MK_PuzzleNodeDiscolorBall::OnEndTurn() {
  if (!SceneNode) return Log::Error("no scene node");
  // The first-turn flag is read after the cell test, so a ball outside the current blocks keeps
  // its free turn until its cell becomes current.
  if (!StayingBlock->IsCurrentBlock() || std::exchange(_isFirstTurn, false)) return;
  if (IsInState(NodeStateId::Idle)) ChangeNodeValue();
}

void MK_PuzzleNodeDiscolorBall::ChangeNodeValue() {
  // The present colour is left out of the draw. If nothing else can be drawn, the ball stays as it
  // is.
  const NodeValue colour =
      GetRandomValue({MK_NodeInitProp(NodeType::Normal, Value)}, ParentBoard->InitProp.List);
  if (colour == NodeValue::None) return;
  ViewOf<MK_GamePuzzleNodeDiscolorBall>(this).OnColorChange(colour, std::exchange(Value, colour));
}

PopedResult MK_PuzzleNodeJigsawPiece::PopSelf(MK_PuzzlePoppingMethod* popMethod,
                                              MK_PuzzleNodeInstance* source, bool forcePop) {
  // Read first, because the view may be gone once the base class has popped the node.
  const Vec3 place = PlaceOf(SceneNode);
  const PopedResult result = SelfColouredNode::PopSelf(popMethod, source, forcePop);
  if (result.popResult == PopResult::Destroy)
    AddPiece(place, popMethod->PoppingType == EliminateType::FinalPop);
  return result;
}

void MK_PuzzleNodeJigsawPiece::Destroy(bool bLeaveScene) {
  if (!bLeaveScene && StayingBlock) AddPiece(PlaceOf(SceneNode), false);
  SelfColouredNode::Destroy(bLeaveScene);
}

void MK_PuzzleNodeJigsawPiece::AddPiece(Vec3 from, bool isFinalPop) {
  constexpr float kBreakTime = 1;
  // A pop and a later `Destroy` can both come here; the flag lets one piece be added.
  if (std::exchange(bHaveAddPiece, true)) return;
  Effects::PlayEffect("FX_PuzzleBroke_" + Word(Value), from, kBreakTime);
  ParentBoard->JigsawManager->AddOnePiece(from, isFinalPop);
}

MK_PuzzleNodePropBlocker::MK_PuzzleNodePropBlocker(MK_NodeKey* key, MK_PuzzleBlockInstance* block)
    : MK_PuzzleNodeInstance(key, block) {
  Value = NodeValue::None;
}

PopedResult MK_PuzzleNodePropBlocker::PopSelf(MK_PuzzlePoppingMethod* popMethod,
                                              MK_PuzzleNodeInstance* source, bool) {
  PopedResult result = MK_PuzzleNodeInstance::PopSelf(popMethod, source, false);
  // A refused hit obstructs nothing, and neither does one whose group was created with
  // `SuperHammer`.
  result.Obstruct =
      result.popResult != PopResult::NotPop && popMethod->PoppingGroup->CreatePara != "SuperHammer";
  return result;
}
