#pragma once

#include <vector>

#include "puzzle/core/board/block_enumerator.h"
#include "puzzle/elements/layer.h"

class MK_Ice;

/// A prize under the ice of several cells. It is in no cell's list; its life is its pieces that are left.
class MK_Popsicle final : public MK_BlockPuzzleState {
 public:
  MK_Popsicle(NodeState state, int life, MK_PuzzleBlockInstance* owner)
      : MK_BlockPuzzleState(state, life, owner) {}

  PopableElementType PopableType() const override { return PopableElementType::None; }
  PopedResult PopSelf(MK_PuzzlePoppingMethod*, MK_PuzzleNodeInstance*, bool) override {
    return {PopResult::NotPop};
  }
  void InitGameState(MK_GamePuzzleState* view, MK_PuzzleBlockInstance* block, bool) override;

  /// Claims the pieces on those cells, and gives their number. A piece without ice over it is removed.
  int InitSubPopsicleOwner(const BlockList& blocks);
  void AdjustTransform(const BlockList& blocks);
  /// The last piece reveals it.
  void OnSubPopsicleDestroy();

 private:
  void OnPopingAnimFinish();
};

/// The part of a popsicle on one cell. It goes with that cell's ice.
class MK_SubPopsicle final : public MK_BlockPuzzleState {
 public:
  MK_SubPopsicle(NodeState state, int life, MK_PuzzleBlockInstance* owner)
      : MK_BlockPuzzleState(state, life, owner) {}

  PopableElementType PopableType() const override { return PopableElementType::Hidden; }
  PopedResult PopSelf(MK_PuzzlePoppingMethod* popMethod, MK_PuzzleNodeInstance*, bool forcePop) override;
  bool CanPop(MK_PuzzlePoppingMethod* popMethod) const override { return MK_PuzzleState::CanPop(popMethod); }
  void OnKill() override;

  MK_Popsicle* Owner = nullptr;
};

/// Hides a board's popsicles, and knows which of them, and which ice, the turn still has to wait for.
class MK_PopsicleGenerator {
 public:
  static constexpr const char* POPSICLE_PREFAB_NAME = "Popsicle";

  /// Puts pieces for popsicles of these widths and heights under the ice at random: for all, or for none.
  /// False when they do not all find room.
  static bool GenerateExtraSubPopsicle(MK_PuzzleBoard* board, const std::vector<Vec2>& sizes);
  /// Makes one popsicle of the pieces of each group id.
  static void GeneratePopsicle(BlockEnumerator blocks);
  static void Clear();

  static void RemovePopsicle(const MK_Popsicle* popsicle);
  static void AddPopingPopSicle(const MK_Popsicle* popsicle);
  static void RemovePopingPopSicle(const MK_Popsicle* popsicle);
  static bool HasPopingPopSicle();

  static void AddPopingIce(const MK_Ice* ice);
  static void RemovePopingIce(const MK_Ice* ice);
  static bool HasPopingIce();
};
