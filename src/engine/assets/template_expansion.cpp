/*
 * Works a template out into plain JSON by putting a file's members over those of the base it
 * extends, filling in ${name} from a scope of parameters and writing repeated children out one by
 * one. ExpandFile and ExpandObject call each other along the chain of bases, and children recurse
 * through ExpandObject. Scopes are extended as copies, so what one child adds is not seen by its
 * siblings. Errors pass through RethrowAt with the path of each child and file on the way out.
 */
#include "engine/assets/assets.h"
#include "engine/assets/templates.h"

namespace engine {
namespace {

using serialize_detail::Fail;
using serialize_detail::RethrowAt;

// Counts steps through extends, not nested children, which pass depth on unchanged. A file that
// extends itself fails at depth 33 instead of using up the stack.
constexpr int kMaxDepth = 32;

// A parameter that is set to null counts as known. The result points into scope, which must
// outlive it.
const Json& Parameter(const Json& scope, std::string_view name) {
  const Json* value = scope.Find(name);
  if (!value) Fail("unknown parameter", name);
  return *value;
}

std::string SpellOut(std::string text, const Json& scope) {
  for (size_t at = 0; (at = text.find("${", at)) != text.npos;) {
    const size_t end = text.find('}', at);
    if (end == text.npos) Fail("unclosed parameter in", text);
    const Json& value = Parameter(scope, text.substr(at + 2, end - at - 2));
    const std::string spelling = value.IsString() ? value.AsString() : value.Dump();
    text.replace(at, end + 1 - at, spelling);
    // Steps over the inserted text, so a value that itself contains "${" is not expanded again and
    // cannot loop for ever.
    at += spelling.size();
  }
  return text;
}

Json Substitute(const Json& json, const Json& scope) {
  if (json.IsString()) {
    const std::string& text = json.AsString();
    // A text that is one parameter and nothing else takes its value with its kind: "${size}" can
    // become a list. In "${a}${b}" the first brace is not the last character, so the result is
    // spelt out as text.
    const bool whole = text.starts_with("${") && text.find('}') == text.size() - 1;
    return whole ? Parameter(scope, text.substr(2, text.size() - 3)) : SpellOut(text, scope);
  }
  if (json.IsArray()) {
    Json::Array items;
    for (const Json& item : json.Items()) items.push_back(Substitute(item, scope));
    return items;
  }
  if (!json.IsObject()) return json;
  Json::Object members;
  for (const auto& [key, member] : json.Members())
    members.emplace_back(SpellOut(key, scope), Substitute(member, scope));
  return members;
}

// Null removes a member, objects merge member by member, and other values, lists included, replace
// what was there. {"a": 1, "b": 2} merged with {"b": null, "c": 3} leaves {"a": 1, "c": 3}.
void Merge(Json& into, std::string_view key, const Json& value) {
  if (value.IsNull()) return into.Erase(key);
  Json& slot = into[key];
  if (!value.IsObject()) {
    slot = value;
    return;
  }
  if (!slot.IsObject()) slot = Json::Object();
  for (const auto& [name, member] : value.Members()) Merge(slot, name, member);
}

Json With(Json scope, const Json& more) {
  if (more.IsNull()) return scope;
  for (const auto& [name, value] : more.Members()) scope[name] = value;
  return scope;
}

Json WithDefaults(Json scope, const Json& file) {
  const Json* defaults = file.Find("params");
  if (!defaults) return scope;
  for (const auto& [name, value] : defaults->Members()) {
    if (scope.Find(name)) continue;
    // A default can use the arguments and the defaults above it: after "w": 10, a default of "${w}
    // wide" becomes "10 wide".
    Json filled = Substitute(value, scope);
    scope[name] = std::move(filled);
  }
  return scope;
}

Json ExpandFile(std::string_view path, const Json& arguments, int depth);
void ExpandObject(const Json& source, const Json& scope, const Json& for_base, Json& object, int depth);

/// The list of children that the last name of `path` belongs in.
Json& SiblingsAt(Json& object, std::string_view& path) {
  Json* siblings = &object["children"];
  for (size_t slash; (slash = path.find('/')) != path.npos; path.remove_prefix(slash + 1)) {
    // Has to be tested first, as the indexing below would add the missing child. On return, path
    // holds just the last name: "Panel/Title" becomes "Title".
    if (!siblings->Find(path.substr(0, slash))) Fail("there is no child", path.substr(0, slash));
    siblings = &(*siblings)[path.substr(0, slash)]["children"];
  }
  return *siblings;
}

void MoveBefore(Json::Object& siblings, std::string_view name, std::string_view other) {
  const auto named = [&](std::string_view key) {
    const auto found = std::ranges::find(siblings, key, &Json::Object::value_type::first);
    if (found == siblings.end()) Fail("there is no sibling", key);
    return found;
  };
  const auto from = named(name);
  const auto to = named(other);
  // Moves only backwards and keeps the order of the rest: c before a turns a, b, c into c, a, b. A
  // child that already stands ahead stays put.
  if (to < from) std::rotate(to, from, from + 1);
}

void ExpandChild(const std::string& key, const Json& source, const Json& outer, const Json& row, Json& parent,
                 int depth) {
  // The child's params are worked out with the outer scope but win over the row. Only row and
  // params go on to a base; the outer scope serves the child's own members.
  const Json arguments = With(row, Substitute(source.Get("params"), With(outer, row)));
  const Json scope = With(outer, arguments);
  const std::string path = SpellOut(key, scope);
  try {
    std::string_view name = path;
    Json& siblings = SiblingsAt(parent, name);
    // A null child removes the one inherited from the base.
    if (source.IsNull()) return siblings.Erase(name);
    ExpandObject(source, scope, arguments, siblings[name], depth);
    if (const Json* before = source.Find("before")) MoveBefore(siblings.Members(), name, before->AsString());
  } catch (const JsonError& error) {
    RethrowAt(path, error);
  }
}

void ExpandChildren(const Json& children, const Json& scope, Json& parent, int depth) {
  for (const auto& [key, source] : children.Members()) {
    const Json repeat = Substitute(source.Get("repeat"), scope);
    if (repeat.IsNull()) {
      ExpandChild(key, source, scope, {}, parent, depth);
      continue;
    }
    const int64_t count = repeat.IsArray() ? std::ssize(repeat.Items()) : repeat.AsInteger();
    for (int64_t i = 0; i < count; ++i) {
      const Json counters = Json::Object{{"i", i}, {"n", i + 1}};
      // A list item's members become parameters, and win over the counters i and n if they share a
      // name.
      const Json row = With(counters, repeat.IsArray() ? repeat.Items()[i] : Json());
      // Copies under one key would merge into each other, so "Dot" repeated twice becomes "Dot#0"
      // and "Dot#1". A key with a parameter, such as "Slot ${n}", has to tell its copies apart
      // itself.
      const bool same_name = key.find("${") == key.npos;
      ExpandChild(same_name ? key + "#" + std::to_string(i) : key, source, scope, row, parent, depth);
    }
  }
}

void ExpandObject(const Json& source, const Json& scope, const Json& for_base, Json& object, int depth) {
  if (const Json* base = source.Find("extends")) {
    object = ExpandFile(SpellOut(base->AsString(), scope), for_base, depth + 1);
    // The base's name would override the one that the child gets from its key. A name in source is
    // still merged below.
    object.Erase("name");
  }
  if (object.IsNull()) object = Json::Object();
  for (const auto& [key, value] : source.Members()) {
    if (key == "children") {
      // Children given as a text stand for a parameter's value. Otherwise they stay unsubstituted
      // here, since each needs its own scope.
      ExpandChildren(value.IsString() ? Substitute(value, scope) : value, scope, object, depth);
    } else if (key != "extends" && key != "params" && key != "repeat" && key != "before") {
      Merge(object, SpellOut(key, scope), Substitute(value, scope));
    }
  }
}

Json ExpandFile(std::string_view path, const Json& arguments, int depth) {
  if (depth > kMaxDepth) Fail("extends itself:", path);
  const Json* source = Assets::LoadJson(path);
  if (!source) Fail("missing or broken template", path);
  try {
    const Json own = WithDefaults(arguments, *source);
    // The file may also read the defaults of the one that it extends.
    const Json* base = source->Find("extends");
    // Widens the scope for this file's members only; the base is still handed own. A base that
    // fails to load is reported when ExpandObject expands it.
    const Json* base_source = base ? Assets::LoadJson(SpellOut(base->AsString(), own)) : nullptr;
    Json object;
    ExpandObject(*source, base_source ? WithDefaults(own, *base_source) : own, own, object, depth);
    return object;
  } catch (const JsonError& error) {
    RethrowAt(path, error);
  }
}

}  // namespace

Json ExpandTemplate(std::string_view path) { return ExpandFile(path, {}, 0); }

}  // namespace engine
