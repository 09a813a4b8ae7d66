#pragma once

#include "foundation/prelude.h"
#include "puzzle/core/types.h"

class MK_GamePuzzleBlock;
class MK_GamePuzzleNode;

/// The view's half of a node state. As it stands, it does nothing.
class MK_GamePuzzleNodeFSMState {
 public:
  virtual ~MK_GamePuzzleNodeFSMState() = default;

  virtual void Reset() {}
  virtual void DoBeforeEntering(MK_GamePuzzleNode*) {}
  virtual void DoBeforeLeaving(MK_GamePuzzleNode*) {}
  virtual void Act(MK_GamePuzzleNode*) {}
  virtual void Reason(MK_GamePuzzleNode*) {}
};

class MK_GamePuzzleNodeFSMPopping : public MK_GamePuzzleNodeFSMState {
 public:
  void DoBeforeEntering(MK_GamePuzzleNode* node) override;
};

/// How fast a node falls, and how it looks on the way. Distances are world units.
class MK_GamePuzzleNodeFSMDropping : public MK_GamePuzzleNodeFSMState {
 public:
  struct Travel {
    /// The node gets to the middle of its cell in this frame.
    bool arrived = false;
    float distance = 0;
  };

  /// The moments of a teleport that a frame passed.
  struct TeleportMoments {
    bool entering = false;
    bool leaving = false;
  };

  void DoBeforeEntering(MK_GamePuzzleNode* node) override;
  /// However the fall ends, the node is left whole.
  void DoBeforeLeaving(MK_GamePuzzleNode* node) override;

  /// This frame's travel. It also speeds the node up.
  Travel UpdateVelocity(MK_GamePuzzleNode* node, const MK_GamePuzzleBlock* block) const;
  TeleportMoments UpdateNodePosition(MK_GamePuzzleNode* node, const MK_GamePuzzleBlock* block,
                                     float distance);
  /// The node sinks towards `inDir`, and comes out on the side `outDir` of its cell.
  void SetTeleport(PuzzleDir inDir, PuzzleDir outDir);

 private:
  enum class TeleportDoingType { None, Entering, Leaving };

  /// Returns what is left of `distance`.
  float Enter(SceneObject* node, Vec3 exit, float distance);
  void Leave(SceneObject* node, float distance);
  /// Whether going on by `distance` passes that point of the present phase.
  bool Passes(float point, float distance) const;

  TeleportDoingType _doingTelePotType = TeleportDoingType::None;
  float _teleportDistance = 0;
  PuzzleDir _teleportInDir = PuzzleDir::None;
  PuzzleDir _teleportOutDir = PuzzleDir::None;
};
