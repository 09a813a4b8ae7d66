#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "puzzle/core/level/level_data.h"

class MK_PuzzleBlockNodeGenerator;

/// A part of the tree that a drop set is built into: one entry, or a group of them. As it stands, a leaf.
class MK_IGenerator {
 public:
  virtual ~MK_IGenerator() = default;

  /// Null when a limit or the drop-collect quota refuses.
  virtual MK_NodeKey* GenerateNodeKey() = 0;
  virtual void Add(std::unique_ptr<MK_IGenerator> child);
  /// Its weight in its parent. A negative weight is a count of turns in the parent's cycle.
  virtual float Probability() const = 0;
  virtual bool ShouldGenerateFirst() const { return false; }
  /// The node that a leaf stands for.
  virtual std::optional<MK_NodeInitProp> GetProp() const { return std::nullopt; }
  virtual bool ShouldHighlight() const { return false; }
  /// The props of its highlighted children.
  virtual std::vector<MK_NodeInitProp> GetHighlightTypes() const { return {}; }
};

class GeneratorCreater {
 public:
  static constexpr int kDefaultSetId = -1;

  /// Null when there is no such set.
  static const MK_LevelData::DropSetConfig* GetDropConfig(const MK_LevelData::DropSet& dropSets, int id);
  /// Builds a set's tree. An entry that names a missing set, or one that it is itself in, is logged and
  /// skipped.
  static std::unique_ptr<MK_IGenerator> Create(const MK_LevelData::DropSetConfig& config,
                                               const MK_PuzzleBlockNodeGenerator* owner,
                                               const MK_LevelData::DropSet& dropSets);
};

class GeneratorHelper {
 public:
  /// The key of an entry's node, with its layers.
  static MK_NodeKey* GenerateKey(const MK_LevelData::DropProp& prop);

  /// Whether the board holds, or has ever made, as many such nodes as the level allows.
  static bool ReachedLimit(const MK_NodeInitProp& prop, const MK_PuzzleBoard* board);
  /// A drop-collect piece also needs a path below with just one gap, and there may be only one for each path.
  static bool ReachedLimit(const MK_NodeInitProp& prop, const MK_PuzzleBlockNodeGenerator* owner);
};
