/*
 * Turns the operations named in a template's JSON into a target component and a reflected
 * operation once, at reading, so that a call needs no search. Cloning then redirects the targets
 * through the clone map.
 */
#include "engine/scene/signal.h"

#include "engine/scene/registry.h"

namespace engine {

void BoundOperation::Call(const Json& offered) const {
  if (target_) operation_->call(target_, argument_ ? *argument_ : offered);
}

void BoundOperation::ReadJson(const Json& json, ReadContext& context) {
  const std::string& name = (json.IsObject() ? json.Get("call") : json).AsString();
  // Copies of this binding share the one argument, which is constant.
  if (const Json* with = json.Find("with")) argument_ = std::make_shared<Json>(*with);
  const Json* on = json.Find("on");
  // The nearest object wins, and on it the first component whose type has the operation.
  for (SceneObject* object = on ? serialize_detail::ResolveObject(*on, context) : context.self; object;
       object = object->Parent()) {
    for (const auto& component : object->Components()) {
      const ComponentType* type = component->Registration();
      operation_ = type ? type->FindOperation(name) : nullptr;
      if (!operation_) continue;
      target_ = component.get();
      return;
    }
  }
  serialize_detail::Fail("unknown operation", name);
}

void BoundOperation::RemapReferences(const CloneMap& clones) { clones.Remap(target_); }

void BoundOperations::ReadJson(const Json& json, ReadContext& context) {
  const bool none = json.IsNull() || json == Json("");
  // A single binding becomes a list of one, so both forms are read alike.
  Read(none ? Json() : json.IsArray() ? json : Json(Json::Array(1, json)), bound_, context);
}

void BoundOperations::RemapReferences(const CloneMap& clones) { clones.Remap(bound_); }

}  // namespace engine
