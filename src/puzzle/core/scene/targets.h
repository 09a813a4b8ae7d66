#pragma once

#include <map>
#include <string>
#include <vector>

#include "puzzle/core/level/level_data.h"

class IPuzzleTargetHandlerOwner {
 public:
  /// Whether changes of that cell count in this owner's handler.
  virtual bool ResponseFor(const MK_PuzzleBlockInstance* block) const = 0;

 protected:
  ~IPuzzleTargetHandlerOwner() = default;
};

/// Counts targets. Handlers form a tree: the level's, below it the boards', below those the regions'.
class MK_PuzzleTargetHandler {
 public:
  /// The node or layer that is about to count. Only its identity matters.
  using Trigger = const void*;

  void Init(const TargetList& targets, const IPuzzleTargetHandlerOwner* owner);
  void AddSubTargetHandler(MK_PuzzleTargetHandler* subHandler) { _subTargetHandlers.push_back(subHandler); }

  /// What is left, here and below, one entry a kind.
  TargetList GetTargets() const;
  int GetTargetCounter(MK_GameTargetType type) const;
  /// The kind's place on the screen, or -1.
  int GetTargetIndex(MK_GameTargetType type);
  bool IsTargetsComplete() const;
  /// Whether they are complete once every pending trigger has arrived.
  bool IsTargetsWillComplete() const;
  bool ContainsDropOut() const;
  bool ResponseFor(const MK_PuzzleBlockInstance* block) const { return _owner->ResponseFor(block); }

  /// Counts progress; a negative count asks for more.
  void AddTargetCount(MK_GameTargetType type, int count);
  void AddPendingTargetCount(MK_GameTargetType type, Trigger trigger);
  /// Counts a pending trigger that has arrived.
  void PushPendingTargetCount(MK_GameTargetType type, Trigger trigger);
  /// Counts in the first region that has the cell. False when none has.
  bool ChangeBlockStatusForTarget(MK_GameTargetType type, const MK_PuzzleBlockInstance* block,
                                  int changeScore);

  /// The handler below this one that is in play.
  int ActiveSubHandler = 0;

 private:
  MK_PuzzleTargetHandler* activeSubHandler() const;
  MK_PuzzleTargetHandler* RouteFor(MK_GameTargetType type) const;
  MK_LevelData::LevelTarget* OwnTarget(MK_GameTargetType type);
  void CountOwn(MK_GameTargetType type, int count);

  TargetList _targets;
  std::vector<MK_PuzzleTargetHandler*> _subTargetHandlers;
  std::map<MK_GameTargetType, std::vector<Trigger>> _pendingTargets;
  std::vector<MK_GameTargetType> _allTargetTypes;
  const IPuzzleTargetHandlerOwner* _owner = nullptr;
};

namespace MK_PuzzleTargetHelper {

/// One entry a kind, in order of first appearance.
TargetList Combine(const TargetList& targets);
/// Without the finished ones.
TargetList Compress(const TargetList& targets);

}  // namespace MK_PuzzleTargetHelper

/// Which target a node counts for, and what stands for a target.
namespace MK_TargetToNodeTypeConfiguration {

MK_GameTargetType GetTargetType(const MK_PuzzleNodeInstance* node);
NodeType TargetToNodeType(MK_GameTargetType type);
NodeValue TargetToNodeValue(MK_GameTargetType type);
std::string TargetToPicName(MK_GameTargetType type);

}  // namespace MK_TargetToNodeTypeConfiguration
