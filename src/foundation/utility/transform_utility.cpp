/*
 * Places, scales, clears and finds scene objects. The path search takes one dotted part at a time
 * and goes down a level for each, by name or by index; the other functions set local values in an
 * order that matters where one is derived from another.
 */
#include "foundation/utility/transform_utility.h"

#include <charconv>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace TransformUtility {
namespace {

/// A part that holds a bracketed number, as "[2]" or "Item[2]", is the child at that index.
SceneObject* FindChild(SceneObject* parent, std::string_view part) {
  const size_t open = part.find('[');
  const size_t close = open == part.npos ? part.npos : part.find(']', open);
  // Without a closed pair of brackets the whole part is a plain name.
  if (close == part.npos) return parent->Find(part);
  const char* const last = part.data() + close;
  int index = 0;
  const auto [end, error] = std::from_chars(part.data() + open + 1, last, index);
  // The number must fill the brackets: "[]" and "[2x]" both find nothing.
  if (error != std::errc() || end != last) return nullptr;
  // With 3 children, -1 becomes 2, the last one.
  return parent->Child(index < 0 ? index + parent->ChildCount() : index);
}

}  // namespace

void SetIdentityLocal(SceneObject* target) {
  target->SetLocalScale(1);
  target->SetLocalRotation(Vec3(0));
  target->SetLocalPosition(Vec3(0));
}

void FullInGridCell(SceneObject* target) {
  target->SetLocalScale(1);
  target->SetOffsets(Vec2(0), Vec2(0));
  target->SetAnchors(Vec2(0), Vec2(1));
  SetIdentityLocal(target);
}

void KillChildren(SceneObject* parent) {
  // Walks a copy of the list, so that destroying a child cannot disturb the loop.
  for (SceneObject* child : std::vector(parent->Children())) Scene::DestroyNow(child);
}

void SetParent(SceneObject* t, SceneObject* parent, bool worldPositionStay) {
  t->SetParent(parent, worldPositionStay);
  // Comes after the change of parent, so the scale is 1 whatever that change did to it.
  t->SetLocalScale(1);
}

void SetGlobleScale(SceneObject* t, Vec3 scale) {
  // At a local scale of 1 the world scale is what the ancestors contribute. If that is 4, a wanted
  // 2 is set as 0.5.
  t->SetLocalScale(1);
  t->SetLocalScale(scale / t->WorldScale());
}

void SetLocalRotation(SceneObject* t, float xDegree, float yDegree, float zDegree) {
  t->SetLocalRotation({xDegree, yDegree, zDegree});
}

SceneObject* FindInHierachy(SceneObject* t, std::string_view name) {
  if (!t) return nullptr;
  const size_t dot = name.find('.');
  SceneObject* child = FindChild(t, name.substr(0, dot));
  // A missing child is passed on as null, which ends the search at the next level.
  return dot == name.npos ? child : FindInHierachy(child, name.substr(dot + 1));
}

}  // namespace TransformUtility
