#pragma once

#include "puzzle/core/types.h"

class MK_ActiveFoamNodeManager;
class MK_GamePuzzleNodeItemAll;

/// The live nodes of a board. Nodes join and leave between updates, so an update may make and destroy them.
class MK_PuzzleNodeHolder final : public Tracked {
 public:
  MK_PuzzleNodeHolder();

  void RegisterNode(MK_PuzzleNodeInstance* node) { _pendingAddList.push_back(node); }
  void UnRegisterNode(MK_PuzzleNodeInstance* node);
  void Update(float deltaTime);

  /// Starts and stops listening for collected nodes.
  void Start();
  void Destroy() { DisownCallbacks(); }

  /// Puts the start-up nodes' views in place, and builds the nodes that cover several cells.
  void InitNodeView(MK_PuzzleBoard* board);
  bool CheckExpand(MK_PuzzleBoard* board);
  void UpdateExpanding(MK_PuzzleBoard* board);

  const NodeList& Nodes() const { return _nodes; }
  std::vector<NodeValue> GetActiveNodeValues() const;
  std::vector<MK_GamePuzzleNodeItemAll*> GetActiveNodeItemAll() const;
  /// The idle coloured nodes on bare cells.
  NodeList GetActiveNormalNode(const MK_PuzzleBoard* board) const;

  MK_ActiveFoamNodeManager* const FoamManager;

 private:
  NodeList _pendingAddList;
  NodeList _pendingRemoveList;
  NodeList _nodes;
};
