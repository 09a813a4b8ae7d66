/*
 * Works out where a dropped box comes to rest, by calculation alone: boxes are handled as copies
 * and the floor is not changed. Settle first clamps the box to the floor, then keeps the boxes
 * that share some of its width, and finally pushes it towards lower y until it stands in front of
 * them.
 */
#include "collection/view/house/placement.h"

namespace Tov::Decorate {

using Box = Floor::Box;

std::optional<Box> Floor::Settle(const Box& box, const std::vector<Box>& others) const {
  const Box fallen = TryFall(box);
  // The neighbours are chosen for the fallen box, because clamping may have shifted it sideways
  // into another column.
  return TryGetPlaceResult(GetMayCrossedDecorationBoxList(fallen, others), fallen);
}

Vec3 Floor::PlaceOf(const Box& box) {
  constexpr float kDepthPerUnit = 100;
  // Depth grows with y: a centre at -0.5 gives 50 and one at 0.5 gives 150, so the nearer box has
  // the smaller depth.
  return {box.Postion.x, box.Postion.y, (box.Center().y + 1) * kDepthPerUnit};
}

Box Floor::TryFall(Box box) const {
  const Vec2 half = box.HalfSize();
  // The vertical tests go by the box's centre, the horizontal ones by its edges.
  if (Ground.max.y < box.Center().y) box.Postion.y = Ground.max.y - half.y;
  if (Ground.min.y > box.Center().y) box.Postion.y = Ground.min.y + half.y;
  if (Boundary.max.x < box.Center().x + half.x) box.Postion.x = Boundary.max.x - half.x;
  if (Boundary.min.x > box.Center().x - half.x) box.Postion.x = Boundary.min.x + half.x;
  return box;
}

std::optional<Box> Floor::TryGetPlaceResult(const std::vector<Box>& mayCrossedDecorationBoxList,
                                            Box box) const {
  if (IsCrossedLowerEdge(box)) return std::nullopt;
  const auto crosses = [&](const Box& other) { return CrossedCheck(other, box) != CrossDirection::None; };
  if (std::ranges::none_of(mayCrossedDecorationBoxList, crosses)) return box;

  // One push clears the whole column. Rounding may leave a hair of overlap, which counts as touching.
  for (const Box& other : mayCrossedDecorationBoxList)
    box.Postion.y = std::min(box.Postion.y, MoveBottom(other, box));
  // Tested again because the push lowers y and may have run out of floor.
  if (IsCrossedLowerEdge(box)) return std::nullopt;
  return box;
}

std::vector<Box> Floor::GetMayCrossedDecorationBoxList(const Box& box, std::vector<Box> others) {
  std::erase_if(others, [&](const Box& other) { return !MayCrossed(other, box); });
  return others;
}

bool Floor::MayCrossed(const Box& referenceBox, const Box& targetBox) {
  return std::abs(referenceBox.Center().x - targetBox.Center().x) <
         referenceBox.HalfSize().x + targetBox.HalfSize().x;
}

CrossDirection Floor::CrossedCheck(const Box& referenceBox, const Box& targetBox) {
  const float above = targetBox.Center().y - referenceBox.Center().y;
  const bool overlaps = std::abs(above) < referenceBox.HalfSize().y + targetBox.HalfSize().y;
  if (!overlaps || !MayCrossed(referenceBox, targetBox)) return CrossDirection::None;
  return above > 0 ? CrossDirection::Top : CrossDirection::Bottom;
}

float Floor::MoveBottom(const Box& referenceBox, const Box& targetBox) {
  // Subtracting `BoxCenter.y` turns a centre into a `Postion`. A reference centred at 1 with half
  // height 0.5, and a target with half height 0.25 and offset 0.1, give 0.15, which puts the
  // target's centre at 0.25.
  return referenceBox.Center().y - referenceBox.HalfSize().y - targetBox.HalfSize().y - targetBox.BoxCenter.y;
}

}  // namespace Tov::Decorate
