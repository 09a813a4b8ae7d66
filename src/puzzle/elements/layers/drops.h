#pragma once

#include <vector>

#include "puzzle/core/level/level_data.h"
#include "puzzle/elements/layer.h"

/// Wraps a node and soaks up its hits. The node still falls and matches, but only the glove can swap it.
class MK_PuzzleStateFoodBag final : public MK_NodePuzzleState {
 public:
  MK_PuzzleStateFoodBag(NodeState state, int life, MK_PuzzleNodeInstance* owner)
      : MK_NodePuzzleState(state, life, owner), _lifeBeforePop(life) {}

  PopableElementType PopableType() const override { return PopableElementType::FoodBag; }
  PopedResult PopSelf(MK_PuzzlePoppingMethod* popMethod, MK_PuzzleNodeInstance*, bool forcePop) override;
  InfluenceParam Influence(const InfluenceParam& influPara) override;
  void InitGameState(MK_GamePuzzleState* view, MK_PuzzleNodeInstance* node, float) override;

  bool CanPopNeighbour(MK_PuzzlePoppingMethod*) const override { return false; }
  bool CanSwitch() const override;
  bool CanChangeKey() const override { return false; }
  bool CanSpreadGrass() const override { return _lifeBeforePop < 2; }

 private:
  int _lifeBeforePop;
};

/// What the drops that land on a node have in common.
class NodeDrop : public MK_NodePuzzleState {
 public:
  NodeDrop(NodeState state, int life, MK_PuzzleNodeInstance* owner)
      : MK_NodePuzzleState(state, life, owner) {}

  InfluenceParam Influence(const InfluenceParam& influPara) override;
  bool CanPopNeighbour(MK_PuzzlePoppingMethod*) const override { return false; }

 protected:
  template <class View>
  View* Bind(MK_GamePuzzleState* view);
};

/// Rides on a node, and is collected when that node is hit or replaced.
class MK_PuzzleStateWaterDrop final : public NodeDrop {
 public:
  using NodeDrop::NodeDrop;

  PopableElementType PopableType() const override { return PopableElementType::WaterDrop; }
  PopedResult PopSelf(MK_PuzzlePoppingMethod* popMethod, MK_PuzzleNodeInstance*, bool forcePop) override;
  void InitGameState(MK_GamePuzzleState* view, MK_PuzzleNodeInstance* node, float) override;
};

/// Stays on a cell, and is collected when the node there is destroyed.
class MK_PuzzleStateWaterDrop2 final : public MK_BlockPuzzleState {
 public:
  MK_PuzzleStateWaterDrop2(NodeState state, int life, MK_PuzzleBlockInstance* owner)
      : MK_BlockPuzzleState(state, life, owner) {}

  PopableElementType PopableType() const override { return PopableElementType::WaterDrop2; }
  PopedResult PopSelf(MK_PuzzlePoppingMethod* popMethod, MK_PuzzleNodeInstance*, bool forcePop) override;
  InfluenceParam Influence(const InfluenceParam& influPara) override;
  void InitGameState(MK_GamePuzzleState* view, MK_PuzzleBlockInstance* block, bool delayRefresh) override;

  bool CanPopByNeighbour(MK_PuzzlePoppingMethod* popMethod) const override;
  bool CanPopNeighbour(MK_PuzzlePoppingMethod*) const override { return false; }
};

/// A drop that replaces the node it lands on. No hit harms it; it goes when that node does.
class ChangingDrop : public NodeDrop {
 public:
  using NodeDrop::NodeDrop;

  PopedResult PopSelf(MK_PuzzlePoppingMethod* popMethod, MK_PuzzleNodeInstance*, bool) override;

 protected:
  void ReplaceOwner(MK_NodeKey* key);
};

/// Gives its node the colour of the pot that threw it.
class MK_PuzzleStatePaintDrop final : public ChangingDrop {
 public:
  using ChangingDrop::ChangingDrop;

  PopableElementType PopableType() const override { return PopableElementType::PaintDrop; }
  void SetLauncher(MK_GamePuzzleNode* launcher, int index) override;
  void InitGameState(MK_GamePuzzleState* view, MK_PuzzleNodeInstance* node, float) override;

  bool IsOwnerIdle() const;
  void UpdateOwnerColor();

 private:
  NodeValue _color = NodeValue::None;
};

/// Turns its node into one entry of the mystery box that threw it. The node is locked until then.
class MK_PuzzleStateRazidazeBoxDrop final : public ChangingDrop {
 public:
  using ChangingDrop::ChangingDrop;

  PopableElementType PopableType() const override { return PopableElementType::RazidazeBoxDrop; }
  void SetLauncher(MK_GamePuzzleNode* launcher, int index) override;
  void InitGameState(MK_GamePuzzleState* view, MK_PuzzleNodeInstance* node, float delay) override;

  void UpdateOwnerProp();

 private:
  MK_NodeInitProp NewProp() const;

  MK_LevelData::DropProp _dropProp;
};

/// A board's paint drops that have yet to do their work. The turn waits for them.
class MK_PaintDropManager {
 public:
  void AddFlyingDrop(const MK_GamePuzzleState* drop) { _flyingDrops.push_back(drop); }
  void RemoveFlyingDrop(const MK_GamePuzzleState* drop) { std::erase(_flyingDrops, drop); }
  bool HaveFlyingDrop() const { return !_flyingDrops.empty(); }

 private:
  std::vector<const MK_GamePuzzleState*> _flyingDrops;
};
