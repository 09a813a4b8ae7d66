#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/lifetime.h"
#include "engine/base/math.h"

namespace engine {

class Component;

/// A named node of the scene's tree. It is its own transform and rectangle, and carries components.
///
/// A loaded template is a tree of dormant objects: they can be read and cloned, but never run.
/// Rotations are Euler angles in degrees; z turns anticlockwise on the screen.
class SceneObject final : public Tracked {
 public:
  /// Use `Scene::Create` or `Instantiate`.
  explicit SceneObject(std::string name);
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  /// The names from the root down, joined by "/".
  std::string Path() const;
  /// The render layer, which a camera may hide.
  const std::string& Layer() const { return layer_; }
  void SetLayer(std::string_view layer, bool with_descendants = false);

  bool IsActiveSelf() const { return active_; }
  bool IsActiveInHierarchy() const { return active_in_hierarchy_; }
  void SetActive(bool active);
  bool IsDormant() const { return dormant_; }
  /// Destroyed at the end of this frame.
  bool IsDoomed() const { return doomed_; }

  // The tree.
  SceneObject* Parent() const { return parent_; }
  SceneObject* Root();
  /// Copy it before a loop that adds, moves or removes children.
  const std::vector<SceneObject*>& Children() const { return children_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  /// Null when out of range.
  SceneObject* Child(int index) const;
  /// By a path such as "Panel/Title" or "../Icon". Inactive objects count.
  SceneObject* Find(std::string_view path);
  /// The nearest descendant with that name.
  SceneObject* FindDescendant(std::string_view name) const;
  /// True for the object itself too.
  bool IsUnder(const SceneObject* ancestor) const;
  /// Makes it the last child; null is the scene's root. Keeps its place in the world or its local values.
  void SetParent(SceneObject* parent, bool keep_world_place = true);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  // The transform. A setter that takes a `Vec2` keeps z.
  Vec3 LocalPosition() const;
  void SetLocalPosition(Vec3 position);
  Vec3 Position() const;
  void SetPosition(Vec3 position);
  template <std::same_as<Vec2> V>
  void SetLocalPosition(V position) {
    SetLocalPosition(Vec3(position, LocalPosition().z));
  }
  template <std::same_as<Vec2> V>
  void SetPosition(V position) {
    SetPosition(Vec3(position, Position().z));
  }
  Vec3 LocalRotation() const { return rotation_; }
  void SetLocalRotation(Vec3 degrees);
  /// The sum of the local rotations up the tree, which is exact for turns about one axis.
  Vec3 Rotation() const;
  void SetRotation(Vec3 degrees);
  Vec3 LocalScale() const { return scale_; }
  void SetLocalScale(Vec3 scale);
  void SetLocalScale(float uniform) { SetLocalScale(Vec3(uniform)); }
  Vec3 WorldScale() const;
  const Mat4& LocalToWorld() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  // The rectangle. Anchors are shares of the parent's rectangle; anchors and pivot start at the centre.
  // Changing anchors or pivot keeps `AnchoredPosition` and `SizeDelta`, so the rectangle moves.
  Vec2 AnchorMin() const { return anchors_.min; }
  Vec2 AnchorMax() const { return anchors_.max; }
  void SetAnchors(Vec2 min, Vec2 max);
  Vec2 Pivot() const { return pivot_; }
  void SetPivot(Vec2 pivot);
  Vec2 AnchoredPosition() const { return anchored_; }
  void SetAnchoredPosition(Vec2 position);
  /// The size beyond that of the anchors' span.
  Vec2 SizeDelta() const { return size_delta_; }
  void SetSizeDelta(Vec2 size);
  Vec2 Size() const;
  void SetSize(Vec2 size);
  /// The corners' offsets from their anchors.
  Vec2 OffsetMin() const { return AnchoredPosition() - size_delta_ * pivot_; }
  Vec2 OffsetMax() const { return AnchoredPosition() + size_delta_ * (1.f - pivot_); }
  void SetOffsets(Vec2 min, Vec2 max);
  /// Around the pivot, in its own units.
  Rect LocalRect() const;
  /// The upright box around `local`, in world units.
  Rect TransformRect(const Rect& local) const;
  Rect WorldRect() const { return TransformRect(LocalRect()); }

  // Components. Searches of the tree start with the object itself.
  template <class T>
  T* AddComponent() {
    return static_cast<T*>(AddComponent(std::make_unique<T>()));
  }
  Component* AddComponent(std::unique_ptr<Component> component);
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  template <class T>
  T* GetComponent() const {
    for (const auto& component : components_) {
      if (auto* found = dynamic_cast<T*>(component.get())) return found;
    }
    return nullptr;
  }
  template <class T>
  T* GetComponentInParent() const {
    if (T* found = GetComponent<T>()) return found;
    return parent_ ? parent_->GetComponentInParent<T>() : nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool include_inactive = false) const {
    if (T* found = GetComponent<T>()) return found;
    for (const SceneObject* child : children_) {
      if (!child->active_ && !include_inactive) continue;
      if (T* found = child->GetComponentInChildren<T>(include_inactive)) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const {
    std::vector<T*> found;
    CollectComponents(found, include_inactive);
    return found;
  }

  /// Tells every component of the subtree that it came out of a pool.
  void BroadcastSpawned();
  /// Tells them that it goes back, then drops every callback, tween and routine that they own.
  void BroadcastDespawned();

 private:
  friend class Scene;

  template <class T>
  void CollectComponents(std::vector<T*>& found, bool include_inactive) const {
    for (const auto& component : components_) {
      if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
    }
    for (const SceneObject* child : children_) {
      if (child->active_ || include_inactive) child->CollectComponents(found, include_inactive);
    }
  }
  std::vector<SceneObject*>& Siblings() const;
  Vec2 AnchorPoint() const;
  void Invalidate();
  void Refresh() const;
  void DisownSubtree();

  // What the draw walk reads of every object comes first, so that it takes few cache lines.
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool active_ = true;
  bool active_in_hierarchy_ = false;
  bool dormant_ = true;
  bool doomed_ = false;
  bool kept_ = false;
  std::string layer_;
  std::string name_;

  Vec3 anchored_;
  Vec3 rotation_;
  Vec3 scale_{1};
  Rect anchors_{Vec2(0.5f), Vec2(0.5f)};
  Vec2 pivot_{0.5f};
  Vec2 size_delta_;

  mutable Mat4 world_;
  mutable Vec2 size_;
  mutable bool stale_ = true;
};

}  // namespace engine
