#pragma once

#include "puzzle/core/types.h"
#include "puzzle/match/eliminate_type.h"

/// The rules of one kind of node.
struct MK_NodeBasicProp {
  ::NodeType NodeType = ::NodeType::None;
  /// The kinds of pop that may hit it, and those among them that reach it from a neighbouring cell.
  EliminateType PopMethod{};
  EliminateType PopMethodTypeByNeighBour{};
  /// Whether its own pop hits its neighbours.
  bool CanPopNeighBour = false;
  bool CanMove = false;
  bool CanDrop = false;
  /// Whether it stops a line item.
  bool CanBlockPop = false;
  bool CanShuffle = false;
  PopableElementType PopableType = PopableElementType::Node;
  bool CanDropPop = false;
  /// The least time between two hits, in seconds.
  float PopInterval = 0.2f;

  REFLECT(MK_NodeBasicProp, (), NodeType, PopMethod, PopMethodTypeByNeighBour, CanPopNeighBour, CanMove,
          CanDrop, CanBlockPop, CanShuffle, PopableType, CanDropPop, PopInterval)
};

struct MK_NodeBasicPropList {
  static constexpr const char* PROP_FILE_PATH = "Puzzle/Config/BasicNodeProp";

  std::vector<MK_NodeBasicProp> props;

  REFLECT(MK_NodeBasicPropList, (), props)
};
