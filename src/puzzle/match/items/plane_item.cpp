/*
 * Picks targets for a popped plane item, then builds and pops one plane group per target.
 * OnSceneNodePoped fetches the targets in one call, and LaunchPlane sends the planes in turn, with
 * SetCarryPopGroup loading the first. A launch at another plane item raises a turn counter that
 * the targeting code reads when it scores later picks.
 */
#include "puzzle/match/items/plane_item.h"

#include <algorithm>

#include "foundation/random.h"
#include "puzzle/core/board/block.h"
#include "puzzle/core/controller.h"
#include "puzzle/core/scene/scene_model.h"
#include "puzzle/core/scene/statistics.h"
#include "puzzle/extras/boost_manager.h"
#include "puzzle/match/eliminate_configuration.h"
#include "puzzle/match/groups/pattern_groups.h"
#include "puzzle/match/groups/plane_group.h"
#include "puzzle/match/groups/pop_group_factory.h"
#include "puzzle/match/plane_targeting.h"

// Two merged plane items give 3 planes, not 2. The boost turns that into 6, and the 1 of other
// items into 2.
int MK_PuzzleItemNodeWithCross::GetBasePlaneCount() const {
  return Type == NodeType::Merged_Cross_Cross ? 3 : 1;
}

int MK_PuzzleItemNodeWithCross::GetPlaneCount() const {
  return GetBasePlaneCount() * (MK_PuzzleGameMain::MK_PuzzleScene()->PuzzleBoostMag->IsDoublePlane ? 2 : 1);
}

void MK_PuzzleItemNodeWithCross::OnSceneNodePoped() {
  MK_PuzzleItemNodeInstance::OnSceneNodePoped();
  const int count = GetPlaneCount();
  // Drawing all targets at once keeps two planes of this item off the same cell. The list runs
  // from the best score down and can be shorter than `count`, hence the loop over its own size.
  const BlockList targets = MK_PlaneUtility::GetTargetBlock(PopBlock()->ParentBoard, PopBlock(), count);
  for (int i = 0; i < std::ssize(targets); ++i) LaunchPlane(i, targets[i]);
  MK_PuzzleGameMain::MK_PuzzleScene()->NotifyTargetAdded(MK_GameTargetType::ItemCross, -count);
}

void MK_PuzzleItemNodeWithCross::LaunchPlane(int index, MK_PuzzleBlockInstance* targetBlock) {
  if (targetBlock->StayingNode && targetBlock->StayingNode->Type == NodeType::Cross) {
    ++MK_PuzzleGameMain::GameStatistics()->GamePuzzleInfo.TotalCrossTargetThisTurn;
  }
  auto* plane = MK_PuzzlePopGroup::Create<MK_PuzzlePopGroupPlane>(this, targetBlock, PopMethod);
  for (MK_PuzzlePopGroup* cargo : SetCarryPopGroup(index, targetBlock, PopMethod))
    plane->AddCarryPopGroup(cargo);
  plane->SetDirectionIndex(index, GetBasePlaneCount());
  plane->Pop();
}

std::vector<MK_PuzzlePopGroup*> MK_PuzzleItemNodeWithCross::SetCarryPopGroup(
    int index, MK_PuzzleBlockInstance* targetBlock, const MK_PuzzlePoppingMethod* originPopMethod) const {
  std::vector<MK_PuzzlePopGroup*> cargo;
  // Index 0 has the best-scored target, so the cargo goes there, and just once even when the boost
  // doubles the planes.
  if (index != 0) return cargo;
  if (Type == NodeType::Merged_HV1_Cross) {
    const float flight = MK_EliminateConfiguration::Instance()->FlyDuration;
    for (auto* half :
         MK_PuzzlePopGroupLine::CreatPopGroupLine(IsVerticle(SourceNodes), targetBlock, flight)) {
      half->SetGameSceneVisible(false);
      cargo.push_back(half);
    }
  } else if (Type == NodeType::Merged_Area3_Cross) {
    cargo.push_back(
        MK_PuzzlePopGroupFactory::CreatPuzzlePopGroup(MK_PuzzlePatternGroup::Pattern::Area, targetBlock));
  }
  for (MK_PuzzlePopGroup* group : cargo) group->CopyPopMethodStatuses(originPopMethod);
  return cargo;
}

bool MK_PuzzleItemNodeWithCross::IsVerticle(const NodeList& sourceNodes) {
  const auto made_from = [&](NodeType type) {
    return std::ranges::count(sourceNodes, type, &MK_PuzzleNodeInstance::Type) > 0;
  };
  // An HV1 source wins over a V1 one and draws 0 or 1, where 0 means vertical. With neither, the
  // line is horizontal.
  return made_from(NodeType::HV1) ? OrvaneFramework::TorvikRandom::Range(0, 2) == 0 : made_from(NodeType::V1);
}
