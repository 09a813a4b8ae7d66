#pragma once

#include <string_view>

#include "engine/scene/component.h"
#include "foundation/prelude.h"

/// Base of the puzzle's views. Its checks and notes are switched off.
class ComponentEx : public Component {
 public:
  static void Assert(bool /*cond*/, const auto&... /*format_and_args*/) {}
  static void StageLog(const auto&... /*format_and_args*/) {}
  /// Only ever true on Android.
  static bool IsAndroidHomePressed() { return false; }
  static bool IsAndroidReturnPressed() { return false; }
};

/// Destroys its object as soon as it is created.
class MK_DestroyOnPlay : public Component {
 public:
  void OnCreate() override;
};

namespace StageEngineObjectExtention {
template <class T>
bool IsNull(const Ref<T>& object) {
  return object.Get() == nullptr;
}
}  // namespace StageEngineObjectExtention

namespace ComponentAddExtension {
template <class T>
T* GetOrAddComponent(SceneObject* object) {
  T* found = object->GetComponent<T>();
  return found ? found : object->AddComponent<T>();
}
}  // namespace ComponentAddExtension
using ComponentAddExtension::GetOrAddComponent;

/// Each does nothing without an animator.
namespace MethodWrapper {
void AnimatorPlay(SceneObject* object, std::string_view state);
void AnimatorPlayDirectly(Animator* animator, std::string_view state);
/// From its beginning.
void AnimatorPlayNew(SceneObject* object, std::string_view state);
}  // namespace MethodWrapper

struct Null {};
