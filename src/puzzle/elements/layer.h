#pragma once

#include "foundation/prelude.h"
#include "foundation/utility/grid.h"
#include "puzzle/match/poppable.h"

class MK_GamePuzzleNode;
class MK_GamePuzzleState;

/// A word that a layer carries and passes on to its copies.
enum class NodeState { None = -1, Count };

/// An obstacle that lies on a cell or travels with a node. As it stands, it allows everything and shields
/// nothing.
class MK_PuzzleState : public IPoppable {
 public:
  void PopTarget(MK_PuzzlePoppingMethod*, MK_PuzzleBlockInstance*) override {}
  bool CanDrop() const override { return true; }
  bool CanSwitch() const override { return true; }
  bool CanChangeKey() const override { return true; }
  bool CanMatch() const override { return true; }
  bool CanSpreadGrass() const override { return true; }
  bool CanSwitchInDirection(PuzzleDir) const override { return true; }

  /// Whether it would take the hit. No group hits it twice.
  virtual bool CanPop(MK_PuzzlePoppingMethod* popMethod) const;
  /// Whether a pop in the next cell hits it.
  virtual bool CanPopByNeighbour(MK_PuzzlePoppingMethod*) const { return false; }
  virtual bool CanPopNeighbour(MK_PuzzlePoppingMethod*) const { return true; }
  virtual bool CanPopNode() const { return true; }
  /// Its last call: it was destroyed, and has left its cell's and its node's lists.
  virtual void OnKill() {}

  /// The type of the node under a cell layer.
  virtual NodeType GetOwnerType() const { return NodeType::None; }
  virtual FastVector2Int GetOwnerCoord() const { return FastVector2Int::Zero; }
  /// It was thrown by that node, as number `index` of a volley.
  virtual void SetLauncher(MK_GamePuzzleNode* launcher, int index);

  /// Null until `InitGameState`, and for a layer without a view of its own.
  Ref<MK_GamePuzzleState> SceneState;
  /// Its hit points.
  int Life;
  NodeState State;

 protected:
  MK_PuzzleState(NodeState state, int life) : Life(life), State(state) {}

  /// Notes the hit, here and in the record of `block` (which may be null), without taking any damage.
  void RecordHit(const MK_PuzzlePoppingMethod* popMethod, MK_PuzzleBlockInstance* block);
  /// Binds the view, and puts it above the board's nodes at that world position. Null is no view.
  void BindView(MK_GamePuzzleState* view, MK_PuzzleBoard* board, Vec3 position);

  int _lastPopGroupID = -1;
  Ref<SceneObject> _launcherTransform;
};

/// A layer on a cell.
class MK_BlockPuzzleState : public MK_PuzzleState {
 public:
  PopedResult PopSelf(MK_PuzzlePoppingMethod*, MK_PuzzleNodeInstance*, bool) override { return {}; }
  InfluenceParam Influence(const InfluenceParam&) override { return {}; }
  /// It also rests a moment between hits, except under the final pop and a wallpaper peel.
  bool CanPop(MK_PuzzlePoppingMethod* popMethod) const override;
  NodeType GetOwnerType() const override;
  FastVector2Int GetOwnerCoord() const override;

  virtual void InitGameState(MK_GamePuzzleState* view, MK_PuzzleBlockInstance* block, bool delayRefresh);

 protected:
  MK_BlockPuzzleState(NodeState state, int life, MK_PuzzleBlockInstance* owner)
      : MK_PuzzleState(state, life), _Owner(owner) {}

  MK_PuzzleBlockInstance* _Owner;
};

/// A layer on a node.
class MK_NodePuzzleState : public MK_PuzzleState {
 public:
  PopedResult PopSelf(MK_PuzzlePoppingMethod*, MK_PuzzleNodeInstance*, bool) override { return {}; }
  InfluenceParam Influence(const InfluenceParam&) override { return {}; }
  /// It also rests a moment between hits, except under the final pop.
  bool CanPop(MK_PuzzlePoppingMethod* popMethod) const override;

  virtual void InitGameState(MK_GamePuzzleState* view, MK_PuzzleNodeInstance* node, float delay);

 protected:
  MK_NodePuzzleState(NodeState state, int life, MK_PuzzleNodeInstance* owner)
      : MK_PuzzleState(state, life), _Owner(owner) {}

  MK_PuzzleNodeInstance* _Owner;
};
