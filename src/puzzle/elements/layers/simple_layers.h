#pragma once

#include <array>
#include <string>
#include <vector>

#include "puzzle/elements/layer.h"

/// Lies under the node, and cracks whenever its cell is popped. Each life counts for the target.
class MK_Ice final : public MK_BlockPuzzleState {
 public:
  MK_Ice(NodeState state, int life, MK_PuzzleBlockInstance* owner)
      : MK_BlockPuzzleState(state, life, owner) {}

  PopableElementType PopableType() const override { return PopableElementType::Ice; }
  PopedResult PopSelf(MK_PuzzlePoppingMethod* popMethod, MK_PuzzleNodeInstance*, bool forcePop) override;
  void InitGameState(MK_GamePuzzleState* view, MK_PuzzleBlockInstance* block, bool delayRefresh) override;
  void OnKill() override { RefreshPan(_Owner); }

 private:
  static void RefreshPan(MK_PuzzleBlockInstance* block);
  /// A square with three or four iced cells gets a joint, as thick as its thinnest ice.
  static void Reset(MK_PuzzleBlockInstance* anchor, const std::string& name);
};

/// Seals its node in, until pops on it or beside it have worn it away.
class MK_Jelly final : public MK_BlockPuzzleState {
 public:
  MK_Jelly(NodeState state, int life, MK_PuzzleBlockInstance* owner)
      : MK_BlockPuzzleState(state, life, owner) {}

  /// Lets the freed node look for a match.
  static void AutoCheck(MK_PuzzleBlockInstance* block);

  PopableElementType PopableType() const override { return PopableElementType::Jelly; }
  PopedResult PopSelf(MK_PuzzlePoppingMethod* popMethod, MK_PuzzleNodeInstance*, bool forcePop) override;
  InfluenceParam Influence(const InfluenceParam& influPara) override;
  void InitGameState(MK_GamePuzzleState* view, MK_PuzzleBlockInstance* block, bool delayRefresh) override;
  void OnKill() override;

  bool CanPopByNeighbour(MK_PuzzlePoppingMethod*) const override { return true; }
  bool CanPopNeighbour(MK_PuzzlePoppingMethod*) const override { return false; }
  bool CanDrop() const override { return false; }
  bool CanSwitch() const override { return false; }
  bool CanChangeKey() const override { return false; }
  bool CanMatch() const override { return false; }
};

/// Holds its node in place. The node may still be matched, and the chain takes the hit.
class MK_Chain final : public MK_BlockPuzzleState {
 public:
  MK_Chain(NodeState state, int life, MK_PuzzleBlockInstance* owner)
      : MK_BlockPuzzleState(state, life, owner), _lifeBeforePop(life) {}

  PopableElementType PopableType() const override { return PopableElementType::Chain; }
  PopedResult PopSelf(MK_PuzzlePoppingMethod* popMethod, MK_PuzzleNodeInstance*, bool forcePop) override;
  InfluenceParam Influence(const InfluenceParam& influPara) override;
  void InitGameState(MK_GamePuzzleState* view, MK_PuzzleBlockInstance* block, bool delayRefresh) override;

  bool CanPopNeighbour(MK_PuzzlePoppingMethod*) const override { return false; }
  bool CanDrop() const override { return false; }
  bool CanSwitch() const override { return false; }
  bool CanChangeKey() const override { return false; }
  bool CanSpreadGrass() const override { return _lifeBeforePop < 2; }

 private:
  int _lifeBeforePop;
};

/// Walls on a cell's lower and left edges. One falls when an item or a power pops both of its sides.
class MK_Brick final : public MK_BlockPuzzleState {
 public:
  /// In the order of a mask's bits.
  static constexpr std::array kEdges{PuzzleDir::Down, PuzzleDir::Left};

  MK_Brick(NodeState state, int mask, MK_PuzzleBlockInstance* owner);

  static int ConvertFromDirToInt(const std::vector<PuzzleDir>& walls);

  PopableElementType PopableType() const override { return PopableElementType::Brick; }
  PopedResult PopSelf(MK_PuzzlePoppingMethod* popMethod, MK_PuzzleNodeInstance*, bool) override;
  void InitGameState(MK_GamePuzzleState* view, MK_PuzzleBlockInstance* block, bool delayRefresh) override;
  bool CanSwitchInDirection(PuzzleDir dir) const override;

 private:
  bool Crosses(const MK_PuzzlePoppingMethod* popMethod, PuzzleDir wall) const;

  /// The walls that stand.
  std::vector<PuzzleDir> brickDir;
  int _brickDirNum;
};

/// Never goes. A pop that starts on it, or a line that passes over it, lays it on the other cells it hits.
class MK_Grass final : public MK_BlockPuzzleState {
 public:
  /// Grass that has spread has no owner.
  MK_Grass(NodeState state, int life, MK_PuzzleBlockInstance* owner)
      : MK_BlockPuzzleState(state, life, owner) {}

  PopableElementType PopableType() const override { return PopableElementType::Grass; }
  PopedResult PopSelf(MK_PuzzlePoppingMethod* popMethod, MK_PuzzleNodeInstance* source,
                      bool forcePop) override;
  void PopTarget(MK_PuzzlePoppingMethod* popMethod, MK_PuzzleBlockInstance* target) override;
  bool CanPop(MK_PuzzlePoppingMethod* popMethod) const override { return MK_PuzzleState::CanPop(popMethod); }
  void InitGameState(MK_GamePuzzleState*, MK_PuzzleBlockInstance* block, bool) override;

 private:
  /// The nodes whose pop picks grass up on its way.
  static constexpr std::array CanGetGrass{NodeType::H1, NodeType::V1, NodeType::Merged_HV1,
                                          NodeType::Merged_HV3, NodeType::Cracker};

  static void PlayGrassAnimation(const MK_PuzzleBlockInstance* block);
  bool IsHeldDown() const;
  MK_Grass* Copy() const;
};

/// An unseen mark that keeps random popsicles off its cell.
class MK_NoHidden final : public MK_BlockPuzzleState {
 public:
  MK_NoHidden(NodeState state, int life, MK_PuzzleBlockInstance* owner)
      : MK_BlockPuzzleState(state, life, owner) {}

  PopableElementType PopableType() const override { return PopableElementType::NoHidden; }
  PopedResult PopSelf(MK_PuzzlePoppingMethod*, MK_PuzzleNodeInstance*, bool) override {
    return {PopResult::NotPop};
  }
  void InitGameState(MK_GamePuzzleState*, MK_PuzzleBlockInstance*, bool) override {}
};
