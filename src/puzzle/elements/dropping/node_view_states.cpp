/*
 * Moves a falling node's view and carries it through teleports. UpdateVelocity comes first: it
 * raises the speed and reports the distance and whether the cell's middle is in reach, without
 * moving anything. UpdateNodePosition then spends that distance. A teleport runs from Entering,
 * where the node sinks into the entrance, to Leaving, where it grows out of the exit on its way to
 * the cell; both phases share one counter of distance covered. Leaving the state clears whatever a
 * fall or teleport has left behind.
 */
#include "puzzle/elements/dropping/node_view_states.h"

#include <algorithm>
#include <cmath>

#include "foundation/time/puzzle_clock.h"
#include "puzzle/core/board/directions.h"
#include "puzzle/core/level_root.h"
#include "puzzle/elements/dropping/dropping_configuration.h"
#include "puzzle/view/board/block_view.h"
#include "puzzle/view/nodes/node_view.h"
#include "puzzle/view/scene_view.h"
#include "ui/widgets/rect_helpers.h"

namespace {

using Pivots = MK_RectTransformPivotUtility;

const MK_DroppingConfiguration& Tuning() { return *MK_DroppingConfiguration::Instance(); }

float PlaneDistance(Vec3 a, Vec3 b) { return glm::distance(Vec2(a), Vec2(b)); }

// A direction outside the real ones leaves the position as it is.
Vec3 Shifted(Vec3 position, PuzzleDir dir, float distance) {
  return dir < PuzzleDir::Count ? position + Vec3(MK_PuzzleDirUtility::ToVector2(dir) * distance, 0)
                                : position;
}

void SetFlatScale(SceneObject* node, float scale) { node->SetLocalScale(Vec3(scale, scale, 1)); }

void CentrePicture(const MK_GamePuzzleNode* node) {
  SceneObject* picture = node->PresentationObj();
  if (!picture) return;
  picture->SetPivot(Vec2(0.5f));
  picture->SetLocalPosition(Vec3(0));
}

/// How far a node with that speed falls in `seconds`, in canvas units.
float FallDistance(float speed, float seconds) {
  const float gain = Tuning().NodeDropAcc;
  const float room = Tuning().NodeDropMaxVel - speed;
  if (room <= 0) return Tuning().NodeDropMaxVel * seconds;
  const float gaining = gain * seconds <= room ? seconds : room / gain;
  return speed * seconds + gain * gaining * gaining / 2;
}

/// A node that slides diagonally leans into the slide, turning with its picture's pivot at its foot.
void Tilt(const MK_GamePuzzleNode* node, Vec3 step) {
  // The smaller part of the step measures the slide, so a straight fall gives 0 and no turn. A
  // step of (3, -4) slides by 3, and the negative product of its parts makes the turn negative.
  const float slide = std::min(std::abs(step.x), std::abs(step.y));
  SceneObject* const picture = node->PresentationObj();
  if (slide == 0 || node->IsSkeletalNode || !picture) return;
  const float turn = std::copysign(slide, step.x * step.y) * Tuning().DropRotate;
  const float angle = picture->Rotation().z + turn;
  Pivots::SetPivot(picture, Pivots::PivotDownCenter);
  node->Object()->SetRotation(Vec3(0, 0, angle));
  Pivots::SetPivot(picture, Pivots::PivotCenter);
}

void MoveTowards(const MK_GamePuzzleNode* node, Vec3 goal, float distance) {
  const Vec3 position = node->Object()->Position();
  const float left = PlaneDistance(position, goal);
  // The last step lands exactly on the goal. A node already there has nothing left to go and takes
  // this branch too, which avoids dividing by zero.
  const Vec3 next = distance < left ? position + (goal - position) * (distance / left) : goal;
  Tilt(node, next - position);
  node->Object()->SetPosition(next);
}

}  // namespace

void MK_GamePuzzleNodeFSMPopping::DoBeforeEntering(MK_GamePuzzleNode* node) {
  MK_GameMain::GameScene()->AniSeqManager()->KillSeq(node->Object(),
                                                     MK_GameNodeAniSeqManager::SeqAniType::Wind, false);
  CentrePicture(node);
}

void MK_GamePuzzleNodeFSMDropping::DoBeforeEntering(MK_GamePuzzleNode* node) {
  SceneObject* object = node->Object();
  MK_GameMain::GameScene()->AniSeqManager()->KillSeqInDrop(object);
  CentrePicture(node);
  node->DroppingVelocity = Tuning().NodeStartVel;
  object->SetLocalScale(1);
  object->SetRotation(Vec3(0));
  // Only x is taken from the cell, so the fall starts out straight and without a tilt, from the
  // height the node already has.
  object->SetPosition(Vec2(node->StayingBlock()->Object()->Position().x, object->Position().y));
  // A tilted landing is righted by turning the picture against the node.
  if (SceneObject* picture = node->PresentationObj()) picture->SetLocalRotation(Vec3(0));
  if (node->ImageForAni) node->ImageForAni->Object()->SetLocalRotation(Vec3(0));
}

// A fall ends up to one frame's distance short of the middle, and possibly while the node is still
// growing out of an exit. Setting position and scale here closes both gaps.
void MK_GamePuzzleNodeFSMDropping::DoBeforeLeaving(MK_GamePuzzleNode* node) {
  _doingTelePotType = TeleportDoingType::None;
  node->Object()->SetLocalScale(1);
  if (const MK_GamePuzzleBlock* block = node->StayingBlock())
    node->Object()->SetPosition(block->Object()->Position());
}

MK_GamePuzzleNodeFSMDropping::Travel MK_GamePuzzleNodeFSMDropping::UpdateVelocity(
    MK_GamePuzzleNode* node, const MK_GamePuzzleBlock* block) const {
  const float seconds = MK_PuzzleTimer::deltaTime();
  const float speed = std::max(node->DroppingVelocity, Tuning().NodeStartVel);
  // The fall is reckoned in canvas units, while positions are in world units, hence the parent's
  // scale. With no time passed the distance is 0, and nothing counts as arrived.
  const float distance = FallDistance(speed, seconds) * node->Object()->Parent()->WorldScale().y;
  node->DroppingVelocity = std::min(speed + Tuning().NodeDropAcc * seconds, Tuning().NodeDropMaxVel);

  // While it sinks into an entrance, it may well pass the middle of an exit that lies next door.
  const bool arrived = _doingTelePotType != TeleportDoingType::Entering &&
                       PlaneDistance(node->Object()->Position(), block->Object()->Position()) < distance;
  return {arrived, distance};
}

MK_GamePuzzleNodeFSMDropping::TeleportMoments MK_GamePuzzleNodeFSMDropping::UpdateNodePosition(
    MK_GamePuzzleNode* node, const MK_GamePuzzleBlock* block, float distance) {
  const Vec3 goal = block->Object()->Position();
  TeleportMoments moments;
  // Passes must run before Enter or Leave moves the counter. One frame can finish the entrance and
  // begin the exit: with a length of 50, 45 covered and a distance of 8, Enter puts the node at
  // the exit and returns 3, which Leave and MoveTowards then use.
  if (_doingTelePotType == TeleportDoingType::Entering) {
    moments.entering = Passes(Tuning().PlayTeleportEnteringDistance, distance);
    distance = Enter(node->Object(), goal, distance);
  }
  if (_doingTelePotType == TeleportDoingType::Leaving) {
    moments.leaving = Passes(Tuning().PlayTeleportLeavingDistance, distance);
    Leave(node->Object(), distance);
  }
  if (_doingTelePotType != TeleportDoingType::Entering) MoveTowards(node, goal, distance);
  return moments;
}

void MK_GamePuzzleNodeFSMDropping::SetTeleport(PuzzleDir inDir, PuzzleDir outDir) {
  _doingTelePotType = TeleportDoingType::Entering;
  _teleportDistance = 0;
  _teleportInDir = inDir;
  _teleportOutDir = outDir;
}

// The start of the stretch counts and its end does not, so stretches that follow each other never
// both contain the point. For a point at 10, a frame from 4 to 10 misses it and the next one, from
// 10, has it; the effect plays once.
bool MK_GamePuzzleNodeFSMDropping::Passes(float point, float distance) const {
  return _teleportDistance <= point && point < _teleportDistance + distance;
}

float MK_GamePuzzleNodeFSMDropping::Enter(SceneObject* node, Vec3 exit, float distance) {
  const float length = Tuning().TeleportEnterDistance;
  _teleportDistance += distance;
  if (_teleportDistance < length) {
    node->SetPosition(Shifted(node->Position(), _teleportInDir, distance));
    SetFlatScale(node, Tuning().TeleCurve.Evaluate(_teleportDistance / length));
    return 0;
  }
  node->SetPosition(Shifted(exit, _teleportOutDir, Tuning().TeleportLeaveDistance));
  _doingTelePotType = TeleportDoingType::Leaving;
  // The counter restarts at 0 for the way out, and what the entrance did not use is handed back.
  return std::exchange(_teleportDistance, 0.f) - length;
}

void MK_GamePuzzleNodeFSMDropping::Leave(SceneObject* node, float distance) {
  const float length = Tuning().TeleportLeaveDistance;
  _teleportDistance += distance;
  const bool out = _teleportDistance >= length;
  if (out) _doingTelePotType = TeleportDoingType::None;
  // The curve is run backwards here, from 1 down to 0, and the scale is then set to exactly 1
  // whatever the curve gives at its end.
  SetFlatScale(node, out ? 1 : Tuning().TeleCurve.Evaluate(1 - _teleportDistance / length));
}
