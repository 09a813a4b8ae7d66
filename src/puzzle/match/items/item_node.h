#pragma once

#include <string>

#include "puzzle/core/nodes/node.h"
#include "puzzle/match/pattern_group.h"

/// A node that, when it pops, sets off an effect over other cells. As it stands, it is an area item.
/// Items chain by themselves: the effect of one pops the next through the same pipeline.
class MK_PuzzleItemNodeInstance : public MK_PuzzleNodeInstance {
 public:
  /// The item of the key's type, with its class and tables. Null when the type is no item with a class.
  static MK_PuzzleItemNodeInstance* Create(MK_NodeKey* key, MK_PuzzleBlockInstance* block);

  MK_PuzzleItemNodeInstance(MK_PuzzlePatternGroup::Pattern pattern, MK_NodeKey* key,
                            const MK_ItemKey& itemKey, MK_PuzzleBlockInstance* block);

  using MK_PuzzleNodeInstance::CanPop;
  /// A new item is safe for its `PopInterval`, so that the pop that made it does not set it off.
  bool CanPop(MK_PuzzlePoppingMethod* popMethod, bool bSkipInfoCheck) const override;
  void PopScene(MK_PuzzlePoppingMethod* popMethod) override;
  void DoSwitchStart() override;
  void DoDoubleClick(std::function<void()> finishAction) override;
  bool CanDoubleClickPop() const override;
  bool IsItemNode() const override { return true; }

  /// The cell where it went off. It stays known after the item has left the board.
  MK_PuzzleBlockInstance* PopBlock() const { return pop_block_; }

  const MK_PuzzlePatternGroup::Pattern Pattern;
  const std::vector<int> Offset;
  const std::vector<int> Range;

 protected:
  virtual void TriggerItemPop();
  /// The name of its timings, as its view gave it when it went off.
  const std::string& EffectName() const { return effect_name_; }

 private:
  float ItemInitTime;
  MK_PuzzleBlockInstance* pop_block_ = nullptr;
  std::string effect_name_;
};

/// Two colour clears together: the whole region pops, in rings.
class MK_PuzzleItemNodeAllAll : public MK_PuzzleItemNodeInstance {
 public:
  using MK_PuzzleItemNodeInstance::MK_PuzzleItemNodeInstance;

 private:
  void TriggerItemPop() override;
};
