/*
 * Value helpers for node recipes: text form, hash, start-up check and an item comparison with a
 * wildcard.
 */
#include "puzzle/core/types.h"

#include <fmt/format.h>

std::string MK_PopableElementConfig::ToString() const {
  return fmt::format("{0}_{1}", EnumName(Type), Param);
}

int MK_NodeInitProp::GetHashCode() const {
  // Unsigned arithmetic lets a None of -1 wrap instead of overflowing; Normal, Yellow, 1 gives 0 +
  // 53 + 318 = 371.
  return static_cast<int>(static_cast<unsigned>(Type) + 53u * static_cast<unsigned>(Value) +
                          318u * static_cast<unsigned>(HitPoint));
}

bool MK_NodeInitProp::IsSpecified() const {
  const bool needs_colour =
      Type == NodeType::Normal || Type == NodeType::DiscolorBall || Type == NodeType::JigsawPiece;
  return needs_colour ? Value != NodeValue::None : !IsPreset();
}

void MK_NodeKey::AddPopables(const std::vector<MK_PopableElementConfig>& configs) {
  nodePopables.insert(nodePopables.end(), configs.begin(), configs.end());
}

bool NodeTypeHelper::NodeTypeEqual(NodeType left, NodeType right) {
  const auto is_line = [](NodeType type) { return type == NodeType::H1 || type == NodeType::V1; };
  // Not transitive: HV1 equals both H1 and V1, yet H1 and V1 differ.
  return left == right || (left == NodeType::HV1 && is_line(right)) ||
         (right == NodeType::HV1 && is_line(left));
}
