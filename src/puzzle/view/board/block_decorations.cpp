#include "puzzle/view/board/block_decorations.h"

#include "engine/anim/animator.h"
#include "engine/assets/assets.h"
#include "engine/particles/particle_system.h"
#include "puzzle/core/nodes/node_factory.h"
#include "puzzle/elements/dropping/node_generator.h"
#include "puzzle/view/view_support.h"

using namespace puzzle_view;

REGISTER_COMPONENT(MK_GamePuzzleTelepotBlock);
REGISTER_COMPONENT(MK_GameBlockGenerator);
REGISTER_COMPONENT(MK_GameBlockDropCollect);

namespace {

bool IsSide(PuzzleDir dir) { return std::ranges::count(MK_PuzzleDirUtility::kSides, dir) > 0; }

/// Points a picture that was drawn for Down at that side. The sides are numbered clockwise from Down.
Vec3 TurnTowards(PuzzleDir side) { return Turn(-90.f * static_cast<float>(side)); }

PuzzleDir SideFedFrom(const MK_PuzzleBlockInstance::PriorityList& ways) {
  if (ways.size() > 1 && ways[0]._dir == PuzzleDir::TeleportFrom) return ways[1]._dir;
  return !ways.empty() && IsSide(ways[0]._dir) ? ways[0]._dir : PuzzleDir::Up;
}

}  // namespace

void MK_GamePuzzleTelepotBlock::Setup(bool isIn, PuzzleDir dir) {
  FXIn->SetActive(isIn);
  FXOut->SetActive(!isIn);
  isIn ? Rotate(FXIn, dir) : Rotate(FXOut, MK_PuzzleDirUtility::GetOppositeDir(dir));
}

void MK_GamePuzzleTelepotBlock::Rotate(SceneObject* look, PuzzleDir dir) {
  // A teleport that is fed, or feeds, slantwise shows the side above or below.
  if (const FastVector2Int step = MK_PuzzleDirUtility::ToOffset(dir); !IsSide(dir) && step.y != 0)
    dir = step.y > 0 ? PuzzleDir::Up : PuzzleDir::Down;
  if (!IsSide(dir)) return Log::Error("The block a teleport lay in does not has a legal direction");
  look->SetLocalRotation(TurnTowards(dir));
}

void MK_GamePuzzleTelepotBlock::PlayTeleportingFX(bool isIn) { (isIn ? FXComing : FXOuting)->Play(); }

void MK_GameBlockGenerator::Init(MK_PuzzleBlockInstance* block) {
  block->GeneratorBlock = this;
  const auto& ways = block->DropOutPriority();
  const auto way = std::ranges::find(ways, DropPriorityType::High, &MK_DroppingPriority::_priority);
  if (way != ways.end() && IsSide(way->_dir)) RotateGroup->SetRotation(TurnTowards(way->_dir));

  const auto types = block->NodeGenerator->GetHighlightTypes();
  OneItemGroup->SetActive(types.size() < 2);
  TwoItemGroup->SetActive(types.size() >= 2);
  if (types.size() == 1) SetImage(types[0], OneItem);
  if (types.size() < 2) return;
  for (size_t i = 0; i < TwoItems.size(); ++i) SetImage(types[i % 2], TwoItems[i]);
}

void MK_GameBlockGenerator::SetImage(const MK_NodeInitProp& prop, Image* picture) {
  picture->Picture = Assets::LoadSprite("Puzzle/" + MK_NodeFactory::LoadDropNode(prop));
  if (picture->Picture) picture->SetNativeSize();
}

void MK_GameBlockGenerator::OnNodeDropping() { BoxAnim->SetTrigger("Down"); }

void MK_GameBlockDropCollect::Init(MK_PuzzleBlockInstance* block) {
  const PuzzleDir side = SideFedFrom(block->DropInPriority());
  _effectForUp->SetActive(side == PuzzleDir::Up);
  _effectForDown->SetActive(side == PuzzleDir::Down);
  _effectForLeft->SetActive(side == PuzzleDir::Left);
  _effectForRight->SetActive(side == PuzzleDir::Right);
}
