#pragma once

#include <boost/describe/bases.hpp>
#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <boost/describe/enumerators.hpp>
#include <boost/describe/members.hpp>
#include <optional>
#include <string_view>
#include <type_traits>

/// Names a class's fields and operations, once, for templates, JSON and sheets. Goes inside the class:
/// `REFLECT(Lamp, (Component), Brightness, Bulb, SwitchOn)`. At most 52 names, none of them overloaded.
#define REFLECT(Class, Bases, ...)                          \
  BOOST_DESCRIBE_CLASS(Class, Bases, (__VA_ARGS__), (), ()) \
  [[maybe_unused]] friend Class* NearestReflected(const Class*) { return nullptr; }

/// Names an enumeration's members. The first goes beside the enumeration, the second inside its class.
#define REFLECT_ENUM(Enum, ...) BOOST_DESCRIBE_ENUM(Enum, __VA_ARGS__)
#define REFLECT_NESTED_ENUM(Enum, ...) BOOST_DESCRIBE_NESTED_ENUM(Enum, __VA_ARGS__)

namespace engine {

/// A class with a `REFLECT` line of its own or of a base.
template <class T>
concept Reflected = std::is_class_v<T> && requires(const T* object) {
  NearestReflected(object);
};

template <class E>
concept ReflectedEnum = boost::describe::has_describe_enumerators<E>::value;

namespace reflect_detail {

template <template <class...> class List, class... Items, class Visit>
constexpr void ForEach(List<Items...>, [[maybe_unused]] Visit&& visit) {
  (visit(Items{}), ...);
}

template <class T, unsigned kKind, class Visit>
constexpr void ForEachMember(Visit& visit) {
  using namespace boost::describe;
  if constexpr (Reflected<T>) {
    using Class = std::remove_pointer_t<decltype(NearestReflected(static_cast<const T*>(nullptr)))>;
    ForEach(describe_bases<Class, mod_any_access>{},
            [&](auto base) { ForEachMember<typename decltype(base)::type, kKind>(visit); });
    ForEach(describe_members<Class, mod_any_access | kKind>{}, visit);
  }
}

}  // namespace reflect_detail

/// Calls `visit(field)` for each reflected field, bases first. `field` has `name` and `pointer`.
template <class T, class Visit>
constexpr void ForEachField(Visit&& visit) {
  reflect_detail::ForEachMember<T, 0>(visit);
}

template <class T, class Visit>
constexpr void ForEachOperation(Visit&& visit) {
  reflect_detail::ForEachMember<T, boost::describe::mod_function>(visit);
}

/// Calls `visit(member)` for each member of an enumeration. `member` has `name` and `value`.
template <ReflectedEnum E, class Visit>
constexpr void ForEachEnumerator(Visit&& visit) {
  reflect_detail::ForEach(boost::describe::describe_enumerators<E>{}, visit);
}

/// Empty for a value without a name.
template <ReflectedEnum E>
constexpr std::string_view EnumName(E value) {
  std::string_view name;
  ForEachEnumerator<E>([&](auto member) {
    if (name.empty() && member.value == value) name = member.name;
  });
  return name;
}

template <ReflectedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
  std::optional<E> value;
  ForEachEnumerator<E>([&](auto member) {
    if (name == member.name) value = member.value;
  });
  return value;
}

}  // namespace engine
