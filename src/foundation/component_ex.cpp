/*
 * Provides a component that destroys its own object on creation, and shortcuts that start an
 * animator's state.
 */
#include "foundation/component_ex.h"

#include "engine/anim/animator.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"

REGISTER_COMPONENT(MK_DestroyOnPlay);

void MK_DestroyOnPlay::OnCreate() { Scene::Destroy(Object()); }

// The object itself must exist; only its animator may be missing.
void MethodWrapper::AnimatorPlay(SceneObject* object, std::string_view state) {
  AnimatorPlayDirectly(object->GetComponent<Animator>(), state);
}

void MethodWrapper::AnimatorPlayDirectly(Animator* animator, std::string_view state) {
  if (animator) animator->Play(state);
}

void MethodWrapper::AnimatorPlayNew(SceneObject* object, std::string_view state) {
  if (auto* animator = object->GetComponent<Animator>()) animator->Play(state, 0);
}
