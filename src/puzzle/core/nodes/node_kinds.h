#pragma once

#include "puzzle/core/types.h"

/// How one type of node is made and shown.
struct NodeKind {
  using Maker = MK_PuzzleNodeInstance* (*)(MK_NodeKey* key, MK_PuzzleBlockInstance* block,
                                           const BlockList& subBlocks);
  static constexpr const char* kDefaultPicture = "PuzzleNodeSpice_g";

  NodeType type;
  /// Null for a type that only names a picture.
  Maker make;
  /// What follows "Fendl_PuzzleNode" in the name of its template.
  const char* view;
  /// What a generator's box shows for it.
  const char* picture = kDefaultPicture;
};

/// Null for a type that is no kind of node.
const NodeKind* FindNodeKind(NodeType type);
