#pragma once

#include <memory>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/base/serialize.h"
#include "engine/scene/component.h"

/// Makes a component usable in templates, by its name without namespaces. Goes in its source file.
#define REGISTER_COMPONENT(Class) \
  [[maybe_unused]] static const bool ENGINE_JOIN(kRegistered, __COUNTER__) = ::engine::Register<Class>(#Class)
#define ENGINE_JOIN(a, b) ENGINE_JOIN_TOKENS(a, b)
#define ENGINE_JOIN_TOKENS(a, b) a##b

namespace engine {

/// From the objects and components of a subtree to those of its clone.
class CloneMap {
 public:
  void Add(const Tracked* original, Tracked* clone) { clones_[original] = clone; }
  /// The clone, or the same thing when it lies outside the subtree.
  Tracked* Of(Tracked* original) const;

  /// Points every reference within `value` at its clone. A type that hides references from reflection
  /// has `void RemapReferences(const CloneMap&)`.
  template <class T>
  void Remap(T& value) const {
    using namespace serialize_detail;
    if constexpr (requires { value.RemapReferences(*this); }) {
      value.RemapReferences(*this);
    } else if constexpr (kIs<T, Ref>) {
      value = static_cast<decltype(value.Get())>(Of(value.Get()));
    } else if constexpr (kIs<T, std::optional>) {
      if (value) Remap(*value);
    } else if constexpr (kIs<T, std::pair>) {
      Remap(value.second);
    } else if constexpr (Reflected<T>) {
      ForEachField<T>([&](auto field) { Remap(value.*field.pointer); });
    } else if constexpr (Map<T> || List<T>) {
      if constexpr (std::is_class_v<typename T::value_type>) {
        for (auto& item : value) Remap(item);
      }
    }
  }

 private:
  std::unordered_map<const Tracked*, Tracked*> clones_;
};

/// What can be done with any field of one C++ type.
struct ValueType {
  const std::type_info& id;
  void (*read)(const Json& json, void* value, ReadContext& context);
  void (*clone)(const void* original, void* clone, const CloneMap& clones);
};

struct FieldInfo {
  std::string_view name;
  const ValueType* type;
  void* (*address)(Component* component);
};

struct OperationInfo {
  std::string_view name;
  void (*call)(Component* component, const Json& argument);
};

/// A registered component class, as templates see it.
struct ComponentType {
  std::string_view name;
  std::unique_ptr<Component> (*create)() = nullptr;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  bool has_fixed_update = true;
  bool has_update = true;
  bool has_late_update = true;

  const FieldInfo* FindField(std::string_view field) const;
  const OperationInfo* FindOperation(std::string_view operation) const;

  static const ComponentType* Find(std::string_view name);
  static const ComponentType* Find(const std::type_info& id);
  static ComponentType& Add(std::string_view qualified_name, const std::type_info& id);
};

namespace registry_detail {

template <class T>
inline const ValueType kValueType = {
    typeid(T),
    [](const Json& json, void* value, ReadContext& context) { Read(json, *static_cast<T*>(value), context); },
    [](const void* original, void* clone, const CloneMap& clones) {
      clones.Remap(*static_cast<T*>(clone) = *static_cast<const T*>(original));
    }};

template <class Pointer>
struct Parameter;
template <class Result, class Class, class Arg>
struct Parameter<Result (Class::*)(Arg)> {
  using Type = std::remove_cvref_t<Arg>;
};

template <class T, class Field>
void* Address(Component* component) {
  return &(static_cast<T*>(component)->*Field::pointer);
}

template <class T, class Operation>
void Call(Component* component, [[maybe_unused]] const Json& json) {
  using Pointer = std::remove_const_t<decltype(Operation::pointer)>;
  T* self = static_cast<T*>(component);
  if constexpr (std::is_invocable_v<Pointer, T*>) {
    (self->*Operation::pointer)();
  } else {
    typename Parameter<Pointer>::Type argument{};
    ReadContext context{self->Object()};
    if (!json.IsNull()) Read(json, argument, context);
    (self->*Operation::pointer)(argument);
  }
}

template <class Hook>
concept Inherited = std::same_as<Hook, void (Component::*)()>;

}  // namespace registry_detail

template <class T>
bool Register(std::string_view qualified_name) {
  using namespace registry_detail;
  ComponentType& type = ComponentType::Add(qualified_name, typeid(T));
  type.create = []() -> std::unique_ptr<Component> { return std::unique_ptr<Component>(new T()); };
  ForEachField<T>([&]<class Field>(Field) {
    using Value = std::remove_reference_t<decltype(std::declval<T&>().*Field::pointer)>;
    type.fields.push_back({Field::name, &kValueType<Value>, &Address<T, Field>});
  });
  ForEachOperation<T>([&]<class Operation>(Operation) {
    type.operations.push_back({Operation::name, &Call<T, Operation>});
  });
  // Most components have no work in a frame, and are spared the calls.
  type.has_fixed_update = !requires { requires Inherited<decltype(&T::OnFixedUpdate)>; };
  type.has_update = !requires { requires Inherited<decltype(&T::OnUpdate)>; };
  type.has_late_update = !requires { requires Inherited<decltype(&T::OnLateUpdate)>; };
  return true;
}

}  // namespace engine
