/*
 * Keeps the object tree and works out where each node stands. Placement setters store local values
 * and mark the subtree stale; the world matrix and the size are computed when next read, parents
 * before children. World-space setters convert their value through the parent and end in the local
 * setters. Activity, root lists and component hooks are passed on to Scene.
 */
#include "engine/scene/scene_object.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

/// Keeps `fallback` along an axis that was scaled to nothing.
Vec3 Divide(Vec3 value, Vec3 by, Vec3 fallback) {
  for (int axis = 0; axis < 3; ++axis) value[axis] = by[axis] != 0 ? value[axis] / by[axis] : fallback[axis];
  return value;
}

// Each rotate multiplies on the right, so a point is turned about z first, then x, then y.
Mat4 Turned(Mat4 matrix, Vec3 degrees) {
  if (degrees.y != 0) matrix = glm::rotate(matrix, glm::radians(degrees.y), Vec3(0, 1, 0));
  if (degrees.x != 0) matrix = glm::rotate(matrix, glm::radians(degrees.x), Vec3(1, 0, 0));
  if (degrees.z != 0) matrix = glm::rotate(matrix, glm::radians(degrees.z), Vec3(0, 0, 1));
  return matrix;
}

}  // namespace

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

std::string SceneObject::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

void SceneObject::SetLayer(std::string_view layer, bool with_descendants) {
  layer_ = layer;
  if (!with_descendants) return;
  for (SceneObject* child : children_) child->SetLayer(layer, true);
}

void SceneObject::SetActive(bool active) {
  active_ = active;
  Scene::RefreshActivity(this);
}

SceneObject* SceneObject::Root() { return parent_ ? parent_->Root() : this; }

SceneObject* SceneObject::Child(int index) const {
  return index >= 0 && index < ChildCount() ? children_[index] : nullptr;
}

SceneObject* SceneObject::Find(std::string_view path) {
  SceneObject* at = this;
  for (const std::string_view step : Split(path, '/')) {
    if (step == "..") {
      // Above a root this gives null, and the loop ends before the next step could use it.
      at = at->parent_;
    } else if (!step.empty() && step != ".") {
      const auto child = std::ranges::find(at->children_, step, &SceneObject::name_);
      at = child == at->children_.end() ? nullptr : *child;
    }
    if (!at) break;
  }
  return at;
}

SceneObject* SceneObject::FindDescendant(std::string_view name) const {
  std::vector<SceneObject*> queue = children_;
  // Breadth first, so a shallower match wins over a deeper one. An index stays valid when the
  // insert below reallocates the queue.
  for (size_t i = 0; i < queue.size(); ++i) {
    const SceneObject* next = queue[i];
    if (next->name_ == name) return queue[i];
    queue.insert(queue.end(), next->children_.begin(), next->children_.end());
  }
  return nullptr;
}

bool SceneObject::IsUnder(const SceneObject* ancestor) const {
  return this == ancestor || (parent_ && parent_->IsUnder(ancestor));
}

std::vector<SceneObject*>& SceneObject::Siblings() const {
  return parent_ ? parent_->children_ : Scene::RootList(dormant_);
}

void SceneObject::SetParent(SceneObject* parent, bool keep_world_place) {
  if (parent == parent_) return SetAsLastSibling();
  // Going under its own descendant would close a cycle, and the recursive walks would not end.
  // Dormant and running trees may not mix either.
  if (parent && (parent->IsUnder(this) || parent->dormant_ != dormant_)) {
    return Log::Error("{} cannot become a child of {}", Path(), parent->Path());
  }
  // Read before the parent changes, since these depend on the old chain of ancestors.
  const Vec3 position = Position();
  const Vec3 rotation = Rotation();
  const Vec3 scale = WorldScale();
  const Vec2 size = Size();
  std::erase(Siblings(), this);
  parent_ = parent;
  // A move to another parent, or to the root, drops this mark.
  kept_ = false;
  Siblings().push_back(this);
  Invalidate();
  if (keep_world_place) {
    SetSize(size);
    SetPosition(position);
    SetRotation(rotation);
    // A world scale of 6 under a parent scaled by 2 becomes 3. Along an axis where the parent is
    // scaled to 0, the old local scale stays.
    SetLocalScale(parent ? Divide(scale, parent->WorldScale(), scale_) : scale);
  }
  Scene::RefreshActivity(this);
}

int SceneObject::SiblingIndex() const {
  const auto& siblings = Siblings();
  return static_cast<int>(std::ranges::find(siblings, this) - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index) {
  auto& siblings = Siblings();
  std::erase(siblings, this);
  // The object is already out of the list, so the index counts the others: moving A in A, B, C to
  // 1 gives B, A, C.
  siblings.insert(siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size())), this);
}

void SceneObject::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

// The origin that the anchored position is measured from, in the parent's units. If the parent is
// 800 wide with a centred pivot, anchors 0.25 to 0.75 and an own pivot of 0 give x = -400 + 0.25 *
// 800 = -200.
Vec2 SceneObject::AnchorPoint() const {
  return parent_ ? parent_->LocalRect().At(anchors_.At(pivot_)) : Vec2(0);
}

// Whenever an object is stale, so are all its descendants.
void SceneObject::Invalidate() {
  // The descendants are stale already, so repeated setters between two reads walk the subtree
  // once.
  if (stale_) return;
  stale_ = true;
  for (SceneObject* child : children_) child->Invalidate();
}

void SceneObject::Refresh() const {
  if (!stale_) return;
  // Reading the parent refreshes it first, so a fresh object never has a stale ancestor. Anchors
  // 0.25 to 0.75 in a parent 800 wide, with a delta of 20, give 400 + 20 = 420.
  size_ = size_delta_ + (parent_ ? parent_->Size() * anchors_.Size() : Vec2(0));
  const Mat4 placed = glm::translate(parent_ ? parent_->LocalToWorld() : Mat4(1), LocalPosition());
  world_ = glm::scale(Turned(placed, rotation_), scale_);
  stale_ = false;
}

Vec3 SceneObject::LocalPosition() const { return anchored_ + Vec3(AnchorPoint(), 0); }

void SceneObject::SetLocalPosition(Vec3 position) {
  anchored_ = position - Vec3(AnchorPoint(), 0);
  Invalidate();
}

Vec3 SceneObject::Position() const { return LocalToWorld()[3]; }

void SceneObject::SetPosition(Vec3 position) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void SceneObject::SetLocalRotation(Vec3 degrees) {
  rotation_ = degrees;
  Invalidate();
}

Vec3 SceneObject::Rotation() const { return parent_ ? parent_->Rotation() + rotation_ : rotation_; }

void SceneObject::SetRotation(Vec3 degrees) {
  SetLocalRotation(parent_ ? degrees - parent_->Rotation() : degrees);
}

void SceneObject::SetLocalScale(Vec3 scale) {
  scale_ = scale;
  Invalidate();
}

Vec3 SceneObject::WorldScale() const { return parent_ ? parent_->WorldScale() * scale_ : scale_; }

const Mat4& SceneObject::LocalToWorld() const {
  Refresh();
  return world_;
}

Vec3 SceneObject::TransformPoint(Vec3 local) const { return LocalToWorld() * Vec4(local, 1); }

// Step by step instead of through the inverse matrix, which a scale of 0 on any axis would ruin.
Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
  Vec3 point = (parent_ ? parent_->InverseTransformPoint(world) : world) - LocalPosition();
  // A vector times a matrix applies the transpose, which for a pure rotation is the inverse: at z
  // = 90 degrees, (0, 1) goes back to (1, 0).
  if (rotation_ != Vec3(0)) point = Vec4(point, 0) * Turned(Mat4(1), rotation_);
  return Divide(point, scale_, Vec3(0));
}

void SceneObject::SetAnchors(Vec2 min, Vec2 max) {
  anchors_ = {min, max};
  Invalidate();
}

void SceneObject::SetPivot(Vec2 pivot) {
  pivot_ = pivot;
  Invalidate();
}

void SceneObject::SetAnchoredPosition(Vec2 position) {
  if (position == AnchoredPosition()) return;
  anchored_ = Vec3(position, anchored_.z);
  Invalidate();
}

void SceneObject::SetSizeDelta(Vec2 size) {
  if (size == size_delta_) return;
  size_delta_ = size;
  Invalidate();
}

Vec2 SceneObject::Size() const {
  Refresh();
  return size_;
}

void SceneObject::SetSize(Vec2 size) {
  SetSizeDelta(parent_ ? size - parent_->Size() * anchors_.Size() : size);
}

void SceneObject::SetOffsets(Vec2 min, Vec2 max) {
  // The size goes first because the next line reads it. Offsets 10 and 110 with pivot 0.5 give a
  // delta of 100 and a position of 60.
  SetSizeDelta(max - min);
  SetAnchoredPosition(min + size_delta_ * pivot_);
}

Rect SceneObject::LocalRect() const {
  const Vec2 size = Size();
  return {-size * pivot_, size * (1.f - pivot_)};
}

Rect SceneObject::TransformRect(const Rect& local) const {
  const Vec2 first = TransformPoint({local.min, 0});
  Rect bounds{first, first};
  for (const Vec2& share : {Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)}) {
    const Vec2 corner = TransformPoint({local.At(share), 0});
    bounds = {glm::min(bounds.min, corner), glm::max(bounds.max, corner)};
  }
  return bounds;
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
  Component* added = components_.emplace_back(std::move(component)).get();
  added->object_ = this;
  added->type_ = ComponentType::Find(typeid(*added));
  // The object and type are set before Scene takes the component over. A dormant object's
  // components are not handed over.
  if (!dormant_) Scene::Adopt(added);
  return added;
}

void SceneObject::BroadcastSpawned() { Scene::Broadcast(this, &Component::OnSpawned); }

void SceneObject::BroadcastDespawned() {
  Scene::Broadcast(this, &Component::OnDespawned);
  // After the hook, so that callbacks and routines started in OnDespawned are dropped too.
  DisownSubtree();
}

void SceneObject::DisownSubtree() {
  DisownCallbacks();
  for (const auto& component : components_) {
    component->DisownCallbacks();
    component->StopAllRoutines();
  }
  for (SceneObject* child : children_) child->DisownSubtree();
}

}  // namespace engine
