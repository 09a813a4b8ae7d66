/*
 * Turns an expanded template into scene objects and resolves the references in its fields. One
 * Builder goes over the JSON twice: the first pass makes the objects, sets their properties and
 * adds components, and the second reads the components' fields. Reading a field can lead to the
 * functions at the end, which find sprites by path, and objects and components starting from the
 * object that holds the field. A JsonError in one property or field is logged, and the next is
 * still tried.
 */
#include <map>

#include "engine/assets/assets.h"
#include "engine/assets/templates.h"
#include "engine/base/log.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

using serialize_detail::Fail;

/// "Dot#2" is a second "Dot".
std::string_view WithoutNumber(std::string_view key) { return key.substr(0, key.find('#')); }

Rect ReadAnchors(const Json& json) {
  // Each lists min x, min y, max x, max y, with y upwards: "stretch-top" runs from (0, 1) to (1,
  // 1), the full width of the top edge.
  static const std::map<std::string, Vec4, std::less<>> kNamed = {
      {"center", {.5, .5, .5, .5}},   {"top", {.5, 1, .5, 1}},          {"bottom", {.5, 0, .5, 0}},
      {"left", {0, .5, 0, .5}},       {"right", {1, .5, 1, .5}},        {"top-left", {0, 1, 0, 1}},
      {"top-right", {1, 1, 1, 1}},    {"bottom-left", {0, 0, 0, 0}},    {"bottom-right", {1, 0, 1, 0}},
      {"stretch", {0, 0, 1, 1}},      {"stretch-x", {0, .5, 1, .5}},    {"stretch-y", {.5, 0, .5, 1}},
      {"stretch-top", {0, 1, 1, 1}},  {"stretch-bottom", {0, 0, 1, 0}}, {"stretch-left", {0, 0, 0, 1}},
      {"stretch-right", {1, 0, 1, 1}}};
  Vec4 corners;
  if (json.IsString()) {
    const auto named = kNamed.find(json.AsString());
    if (named == kNamed.end()) Fail("unknown anchor", json.AsString());
    corners = named->second;
  } else {
    Read(json, corners);
    // Two numbers name a point and serve as both corners: [0.2, 0.7] gives min and max (0.2, 0.7).
    if (json.IsArray() && json.Items().size() == 2) corners = {corners.x, corners.y, corners.x, corners.y};
  }
  return {{corners.x, corners.y}, {corners.z, corners.w}};
}

void SetProperty(SceneObject& object, std::string_view key, const Json& json) {
  Vec3 vector;
  if (key == "position" || key == "size" || key == "scale" || key == "rotation") Read(json, vector);
  if (key == "position") {
    // This writes x and y as 0 to bring z in, so the anchored position has to be set after it, at
    // the end.
    object.SetLocalPosition(Vec3(0, 0, vector.z));
  } else if (key == "size") {
    object.SetSizeDelta(vector);
  } else if (key == "scale") {
    // Two numbers leave z at 0, which would flatten the object, so z becomes 1: [2, 3] scales by
    // (2, 3, 1).
    object.SetLocalScale(Vec3(Vec2(vector), vector.z == 0 ? 1 : vector.z));
  } else if (key == "rotation") {
    object.SetLocalRotation(json.IsNumber() ? Vec3(0, 0, vector.z) : vector);
  } else if (key == "anchor") {
    const Rect anchors = ReadAnchors(json);
    object.SetAnchors(anchors.min, anchors.max);
  } else if (key == "pivot") {
    // Takes the anchor names too, and a stretched one gives its middle: "stretch-top" puts the
    // pivot at (0.5, 1).
    object.SetPivot(ReadAnchors(json).Center());
  } else if (key == "active") {
    object.SetActive(json.AsBool());
  } else if (key == "layer") {
    object.SetLayer(json.AsString());
  } else if (key == "name") {
    object.SetName(json.AsString());
  } else {
    Fail("unknown component or property", key);
  }
  if (key == "position") object.SetAnchoredPosition(vector);
}

/// Makes the whole tree first, so that fields can refer to any of it.
class Builder {
 public:
  explicit Builder(std::string_view file) : file_(file) {}

  void Build(const Json& json, SceneObject* object) {
    for (const auto& member : json.Members()) {
      if (member.first == "children") continue;
      Attempt(*object, member.first, [&] { Add(*object, member.first, member.second); });
    }
    const Json& children = json.Get("children");
    if (children.IsNull()) return;
    for (const auto& [key, child] : children.Members()) {
      Build(child, Scene::Create(std::string(WithoutNumber(key)), object));
    }
  }

  // Must follow Build, which fills the list walked here; the pointers lead into the expanded JSON,
  // so that has to stay unchanged and alive until this is done.
  void FillFields() {
    for (const auto& pending : components_) {
      Component* component = pending.first;
      for (const auto& member : pending.second->Members()) {
        Attempt(*component->Object(), fmt::format("{}.{}", component->Registration()->name, member.first),
                [&] { SetField(component, member.first, member.second); });
      }
    }
  }

 private:
  // A component type wins over a property of the same name. Only the type lookup drops the number,
  // so "AudioSource#2" adds a second AudioSource, while "size#2" fails as unknown.
  void Add(SceneObject& object, std::string_view key, const Json& json) {
    const ComponentType* type = ComponentType::Find(WithoutNumber(key));
    if (!type) return SetProperty(object, key, json);
    if (!json.IsObject()) Fail("expected fields, found", json.Dump());
    components_.emplace_back(object.AddComponent(type->create()), &json);
  }

  static void SetField(Component* component, std::string_view name, const Json& json) {
    if (name == "enabled") return component->SetEnabled(json.AsBool());
    const FieldInfo* field = component->Registration()->FindField(name);
    if (!field) Fail("unknown field", name);
    ReadContext context{component->Object()};
    field->type->read(json, field->address(component), context);
  }

  // Catches JsonError only; other exceptions leave the builder. The path is worked out when the
  // error comes, so it shows a name set by an earlier member.
  template <class Work>
  void Attempt(const SceneObject& object, std::string_view place, Work work) {
    try {
      work();
    } catch (const JsonError& error) {
      Log::Error("{}: {}: {}: {}", file_, object.Path(), place, error.what());
    }
  }

  std::string_view file_;
  std::vector<std::pair<Component*, const Json*>> components_;
};

// A leading '@' names a template asset and works without self; a leading '/' starts at the root.
// Other paths are tried from self first, then from a descendant with the path's first name: for
// "Panel/Title" that is a "Panel" deeper down, which is then asked for "/Title".
SceneObject* FindByPath(std::string_view path, SceneObject* self) {
  if (path.starts_with('@')) return Assets::LoadTemplate(path.substr(1));
  if (!self) return nullptr;
  if (path.starts_with('/')) return self->Root()->Find(path);
  if (SceneObject* found = self->Find(path)) return found;
  const std::string_view first = path.substr(0, path.find('/'));
  SceneObject* start = self->FindDescendant(first);
  return start ? start->Find(path.substr(first.size())) : nullptr;
}

bool IsNothing(const Json& json) { return json.IsNull() || json == Json(""); }

}  // namespace

void BuildTemplate(const Json& expanded, SceneObject* root, std::string_view file) {
  Builder builder(file);
  builder.Build(expanded, root);
  builder.FillFields();
}

namespace serialize_detail {

void ReadBuiltIn(const Json& json, const Sprite*& value) {
  // The field is already null when an unknown sprite fails below, so it does not keep its default.
  // A value that is no text throws before the assignment and leaves the field as it was.
  value = IsNothing(json) ? nullptr : Assets::FindSprite(json.AsString());
  if (!value && !IsNothing(json)) Fail("unknown sprite", json.AsString());
}

SceneObject* ResolveObject(const Json& json, const ReadContext& context) {
  if (IsNothing(json)) return nullptr;
  const std::string_view text = json.AsString();
  SceneObject* object = FindByPath(text.substr(0, text.find(':')), context.self);
  if (!object) Fail("unknown reference", text);
  return object;
}

// Counts the components that match the name after the colon and pass fits, from 1.
// "Box:AudioSource#2" sets number to 2; the first match lowers it to 1, the second to 0 and is
// returned. Without a name, the first fitting component is taken. Running out of matches is an
// error, not null.
Component* ResolveComponent(const Json& json, const ReadContext& context, bool (*fits)(Component*)) {
  const SceneObject* object = ResolveObject(json, context);
  if (!object) return nullptr;
  const std::string& text = json.AsString();
  const size_t colon = text.find(':');
  const std::string choice = colon == text.npos ? "" : text.substr(colon + 1);
  const std::string_view name = WithoutNumber(choice);
  int64_t number = name.size() < choice.size() ? IntegerKey(choice.substr(name.size() + 1)).AsInteger() : 1;
  for (const auto& component : object->Components()) {
    const ComponentType* type = component->Registration();
    // A component without a registered type can match only when no name is given.
    const bool named = name.empty() || (type && type->name == name);
    if (named && fits(component.get()) && --number == 0) return component.get();
  }
  Fail("no fitting component at", text);
}

}  // namespace serialize_detail
}  // namespace engine
