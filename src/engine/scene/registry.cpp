/*
 * Keeps the table of component classes and answers lookups in it. `Add` files a class under its
 * C++ type and its short name, and both `Find` overloads read from there, giving null for an
 * unknown class. Field and operation lookups search the found type's own lists.
 */
#include "engine/scene/registry.h"

#include <map>
#include <typeindex>

#include "engine/base/log.h"

namespace engine {
namespace {

struct Registry {
  // Owns the types. Growing this map leaves its elements where they are, so the pointers in
  // `by_name` stay valid.
  std::unordered_map<std::type_index, ComponentType> by_id;
  std::map<std::string_view, const ComponentType*> by_name;
};

/// The last one, so that a class's own member hides its base's.
template <class Info>
const Info* FindNamed(const std::vector<Info>& infos, std::string_view name) {
  const auto found =
      std::find_if(infos.rbegin(), infos.rend(), [&](const Info& it) { return it.name == name; });
  return found == infos.rend() ? nullptr : &*found;
}

}  // namespace

Tracked* CloneMap::Of(Tracked* original) const {
  // Null, too, comes back unchanged unless it was added.
  const auto found = clones_.find(original);
  return found == clones_.end() ? original : found->second;
}

const FieldInfo* ComponentType::FindField(std::string_view field) const { return FindNamed(fields, field); }

const OperationInfo* ComponentType::FindOperation(std::string_view operation) const {
  return FindNamed(operations, operation);
}

const ComponentType* ComponentType::Find(std::string_view name) {
  const auto& types = Immortal<Registry>().by_name;
  const auto found = types.find(name);
  return found == types.end() ? nullptr : found->second;
}

const ComponentType* ComponentType::Find(const std::type_info& id) {
  const auto& types = Immortal<Registry>().by_id;
  const auto found = types.find(id);
  return found == types.end() ? nullptr : &found->second;
}

ComponentType& ComponentType::Add(std::string_view qualified_name, const std::type_info& id) {
  Registry& registry = Immortal<Registry>();
  ComponentType& type = registry.by_id[id];
  // "game::Door" becomes "Door". Without a colon `rfind` gives npos, and npos + 1 is 0, so the
  // whole name stays.
  type.name = qualified_name.substr(qualified_name.rfind(':') + 1);
  // The first class keeps the name.
  if (!registry.by_name.emplace(type.name, &type).second)
    Log::Error("Two components are named {}", type.name);
  return type;
}

}  // namespace engine
