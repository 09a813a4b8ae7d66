#pragma once

#include <string_view>

#include "foundation/prelude.h"

/// Common ways of placing scene objects.
namespace TransformUtility {

void SetIdentityLocal(SceneObject* target);
/// Stretches it over its parent.
void FullInGridCell(SceneObject* target);
/// At once, not at the end of the frame.
void KillChildren(SceneObject* parent);
/// Also resets its local scale.
void SetParent(SceneObject* t, SceneObject* parent, bool worldPositionStay);
void SetGlobleScale(SceneObject* t, Vec3 scale);
void SetLocalRotation(SceneObject* t, float xDegree, float yDegree, float zDegree);
/// Follows a path such as "List.[-1].Icon", where a number is a child's index, from the end if negative.
/// Null when it leads nowhere.
SceneObject* FindInHierachy(SceneObject* t, std::string_view name);

}  // namespace TransformUtility
