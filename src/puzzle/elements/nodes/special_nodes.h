#pragma once

#include "puzzle/core/level/level_data.h"
#include "puzzle/core/nodes/node.h"

// The nodes of one cell that each have one rule of their own.

/// When one loses its last hit point, all the crackers of its group go, one after the other.
class MK_PuzzleNodeCracker final : public MK_PuzzleNodeInstance {
 public:
  static constexpr int MAX_DAMAGE = 99;

  MK_PuzzleNodeCracker(MK_NodeKey* key, MK_PuzzleBlockInstance* block);

  PopedResult PopSelf(MK_PuzzlePoppingMethod* popMethod, MK_PuzzleNodeInstance* source,
                      bool forcePop) override;
  using MK_PuzzleNodeInstance::CanPop;
  bool CanPop(MK_PuzzlePoppingMethod* popMethod, bool forcePop) const override;

 private:
  void PopNeighbour(const MK_PuzzlePoppingMethod* popMethod, float delay) const;
};

/// Pops itself as soon as its cell has no jelly.
class MK_PuzzleNodeCherry : public MK_PuzzleNodeBasic {
 public:
  using MK_PuzzleNodeBasic::MK_PuzzleNodeBasic;

  void CheckPop() override;
};

/// The blank among hidden cherries. It counts for nothing.
using MK_PuzzleNodeEmptyCherry = MK_PuzzleNodeCherry;

/// Wants one hit in each colour of its cell's drop set. A hit without a colour serves for any.
class MK_PuzzleNodeColorRocket final : public MK_PuzzleNodeBasic {
 public:
  using MK_PuzzleNodeBasic::MK_PuzzleNodeBasic;

  void PostRefresh() override;
  PopedResult PopSelf(MK_PuzzlePoppingMethod* popMethod, MK_PuzzleNodeInstance* source,
                      bool forcePop) override;

  /// A colour that it has had is `None`.
  std::vector<NodeValue> ColorList;

 private:
  void InitColors();
  NodeValue AnyColourLeft() const;
  void ShowColours() const;
};

/// A node that matches like a button. When its key has no colour, it draws one of the board's.
class SelfColouredNode : public MK_PuzzleNodeNormal {
 public:
  SelfColouredNode(MK_NodeKey* key, MK_PuzzleBlockInstance* block);

 protected:
  /// `None` when nothing can be drawn.
  static NodeValue GetRandomValue(const std::vector<MK_NodeInitProp>& notAccepted,
                                  const std::vector<MK_LevelData::DropProp>& dropProps);
};

/// Takes another colour at the end of each turn but its first.
class MK_PuzzleNodeDiscolorBall final : public SelfColouredNode {
 public:
  using SelfColouredNode::SelfColouredNode;

  void OnEndTurn() override;

 private:
  void ChangeNodeValue();

  bool _isFirstTurn = true;
};

/// However it leaves the board, it adds one piece to a jigsaw.
class MK_PuzzleNodeJigsawPiece final : public SelfColouredNode {
 public:
  using SelfColouredNode::SelfColouredNode;

  PopedResult PopSelf(MK_PuzzlePoppingMethod* popMethod, MK_PuzzleNodeInstance* source,
                      bool forcePop) override;
  void Destroy(bool bLeaveScene) override;

 private:
  void AddPiece(Vec3 from, bool isFinalPop);

  bool bHaveAddPiece = false;
};

/// Stops the line that hits it, unless that comes from the super hammer.
class MK_PuzzleNodePropBlocker final : public MK_PuzzleNodeInstance {
 public:
  MK_PuzzleNodePropBlocker(MK_NodeKey* key, MK_PuzzleBlockInstance* block);

  PopedResult PopSelf(MK_PuzzlePoppingMethod* popMethod, MK_PuzzleNodeInstance* source,
                      bool forcePop) override;
  bool SkipFly() const override { return true; }
  bool CanMatch() const override { return false; }
};
