#pragma once

#include <optional>
#include <vector>

#include "foundation/prelude.h"

namespace Tov::Doll {

/// The patch of floor that a decoration takes. On the floor, higher up is further back.
struct DecorationBox {
  Vec3 Center() const { return Postion + BoxCenter; }
  Vec2 HalfSize() const { return glm::abs(BoxSize / 2.f); }

  Vec3 Postion;
  /// From `Postion`.
  Vec3 BoxCenter;
  Vec2 BoxSize;
};

}  // namespace Tov::Doll

namespace Tov::Decorate {

enum class CrossDirection { None, Top, Bottom };

/// Where on a house's floor a dropped thing comes to rest.
struct Floor {
  using Box = Doll::DecorationBox;

  /// Falls onto the floor and is pushed in front of whatever it lands on. None when that leaves the floor.
  std::optional<Box> Settle(const Box& box, const std::vector<Box>& others) const;
  /// The place of a settled box, with the depth that draws nearer things over it.
  static Vec3 PlaceOf(const Box& box);

  Box TryFall(Box box) const;
  std::optional<Box> TryGetPlaceResult(const std::vector<Box>& mayCrossedDecorationBoxList, Box box) const;
  bool IsCrossedLowerEdge(const Box& box) const { return Ground.min.y > box.Center().y; }

  /// Those that share some of the box's width. Touching is not sharing.
  static std::vector<Box> GetMayCrossedDecorationBoxList(const Box& box, std::vector<Box> others);
  static bool MayCrossed(const Box& referenceBox, const Box& targetBox);
  static CrossDirection CrossedCheck(const Box& referenceBox, const Box& targetBox);
  /// The `Postion.y` at which the target stands just in front of the reference.
  static float MoveBottom(const Box& referenceBox, const Box& targetBox);

  /// The first limits y, and the second x.
  Rect Ground;
  Rect Boundary;
};

}  // namespace Tov::Decorate
