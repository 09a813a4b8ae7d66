/*
 * Walks the art folders and makes a self-contained SVG document of each symbol. ReadFolder carries
 * a Scope of tables, definitions and styles downwards; Enter and ReadFile each extend a copy, so
 * nothing leaks into a sibling folder or file. Extract reads a symbol's numbers and writes its
 * body, then the definitions it refers to, directly or through others. ReadDrawings starts at the
 * root of the art and checks the names at the end.
 */
#include "drawing.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>

#include "element.h"

namespace pictures {
namespace {

namespace fs = std::filesystem;

/// What a file can refer to. Nearer definitions hide those of the folders above.
struct Scope {
  Tables tables;
  // Points into the trees that `files` owns. Copies of a Scope share those trees, so the pointers
  // hold in each copy and when `files` grows.
  std::map<std::string, const Element*> definitions;
  std::string styles;
  std::vector<std::shared_ptr<const Element>> files;

  // Expands the file with the tables known at this moment. An id that is already there is
  // replaced, so the last one added wins, while styles pile up.
  const Element& Add(const fs::path& file) {
    const Element& root = *files.emplace_back(std::make_shared<Element>(ReadSvg(file, tables)));
    root.Walk([this](const Element& element) {
      if (element.attributes.contains("id")) definitions[element.Attribute("id")] = &element;
      if (element.tag == "style") element.WriteXml(styles);
    });
    return root;
  }
};

// The set sorts the paths. A directory iterator promises no order, and the order decides which
// definition wins and how the drawings follow each other.
std::set<fs::path> Entries(const fs::path& folder) { return {fs::directory_iterator(folder), {}}; }

bool IsShared(const fs::path& file) { return file.filename().string().starts_with('_'); }

Scope Enter(const fs::path& folder, Scope scope) {
  // Tables come before the shared files, because Add needs them to expand those.
  if (const fs::path tables = folder / "_tables.json"; fs::exists(tables)) ReadTables(tables, scope.tables);
  for (const fs::path& file : Entries(folder)) {
    if (file.extension() == ".svg" && IsShared(file)) scope.Add(file);
  }
  return scope;
}

std::vector<std::string> References(const Element& root) {
  std::vector<std::string> ids;
  root.Walk([&](const Element& element) {
    for (const auto& [name, value] : element.attributes) {
      if (name == "href" && value.starts_with('#')) ids.push_back(value.substr(1));
      // A value may hold several references: `url(#a) url(#b)` gives a and b.
      for (size_t at = value.find("url(#"); at != std::string::npos; at = value.find("url(#", at)) {
        at += std::string_view("url(#").size();
        ids.push_back(value.substr(at, value.find(')', at) - at));
      }
    }
  });
  return ids;
}

void WriteDefinitions(const Element& user, const Scope& scope, std::set<std::string>& written,
                      std::string& out) {
  // Ids inside `user` count as written before its references are followed. That avoids a second
  // copy of them, and ends the recursion when two definitions refer to each other.
  user.Walk([&](const Element& element) { written.insert(element.Attribute("id")); });
  for (const std::string& id : References(user)) {
    if (written.contains(id)) continue;
    const auto definition = scope.definitions.find(id);
    if (definition == scope.definitions.end()) throw std::runtime_error("nothing has the id \"" + id + "\"");
    definition->second->WriteXml(out);
    WriteDefinitions(*definition->second, scope, written, out);
  }
}

// Commas and spaces both separate, so `0,0 32 32` is four numbers. Too few throw, and what follows
// the last one needed is ignored.
template <size_t kCount>
std::array<double, kCount> Numbers(const Element& symbol, const std::string& name, const char* fallback) {
  std::string text = symbol.attributes.contains(name) ? symbol.Attribute(name) : fallback;
  std::ranges::replace(text, ',', ' ');
  std::istringstream in(text);
  std::array<double, kCount> numbers{};
  for (double& number : numbers) {
    if (!(in >> number)) throw std::runtime_error(name + " needs " + std::to_string(kCount) + " numbers");
  }
  return numbers;
}

Drawing Extract(const Element& symbol, const Scope& scope) {
  const auto [x, y, width, height] = Numbers<4>(symbol, "viewBox", "");
  const auto [scale] = Numbers<1>(symbol, "data-scale", "1");
  if (width <= 0 || height <= 0 || scale <= 0) throw std::runtime_error("the size must be above zero");
  // Part pixels round up: 33 units at a scale of 0.5 are 16.5, and so 17 pixels.
  Drawing drawing{.width = static_cast<int>(std::ceil(width * scale)),
                  .height = static_cast<int>(std::ceil(height * scale)),
                  .size = {width, height},
                  .border = Numbers<4>(symbol, "data-border", "0 0 0 0"),
                  .pivot = Numbers<2>(symbol, "data-pivot", "0.5 0.5"),
                  .trim = !symbol.Attribute("data-trim").empty(),
                  .sheet = symbol.Attribute("data-sheet")};
  // The pivot becomes the origin of the drawing's coordinates, as a share of the size from the
  // left and from the bottom, in place of `data-pivot`. A viewBox of `-10 -30 20 40` gives 10 / 20
  // = 0.5 and (-30 + 40) / 40 = 0.25.
  if (drawing.trim) drawing.pivot = {-x / width, (y + height) / height};

  // Without `preserveAspectRatio="none"`, a size that was rounded up would leave a thin margin
  // instead of being filled.
  drawing.svg = R"(<svg xmlns="http://www.w3.org/2000/svg" preserveAspectRatio="none" )"
                R"(font-family="Quicksand" font-weight="700" viewBox=")" +
                symbol.Attribute("viewBox") + "\">" + scope.styles;
  // SVG does not draw a symbol where it stands, but it does draw a group.
  Element body = symbol;
  body.tag = "g";
  body.WriteXml(drawing.svg);
  drawing.svg += "<defs>";
  std::set<std::string> written;
  WriteDefinitions(symbol, scope, written, drawing.svg);
  // Styles can refer to definitions too. As an attribute they can be searched by References, and
  // the shared `written` leaves out what the symbol has already brought along.
  Element sheet;
  sheet.attributes["style"] = scope.styles;
  WriteDefinitions(sheet, scope, written, drawing.svg);
  drawing.svg += "</defs></svg>";
  return drawing;
}

void ReadFile(const fs::path& file, const std::string& prefix, Scope scope, std::vector<Drawing>& out) {
  // This scope is the call's own copy: the file's ids hide the shared ones, and are gone for the
  // next file.
  scope.Add(file).Walk([&](const Element& element) {
    if (element.tag != "symbol") return;
    const std::string id = element.Attribute("id");
    const std::string origin = file.string() + ":" + std::to_string(element.line) + ": symbol \"" + id + "\"";
    try {
      Drawing& drawing = out.emplace_back(Extract(element, scope));
      drawing.name = prefix + "/" + id;
      drawing.origin = origin;
    } catch (const std::runtime_error& error) {
      throw std::runtime_error(origin + ": " + error.what());
    }
  });
}

void ReadFolder(const fs::path& folder, const std::string& prefix, const Scope& outer,
                std::vector<Drawing>& out) {
  const Scope scope = Enter(folder, outer);
  for (const fs::path& entry : Entries(folder)) {
    if (fs::is_directory(entry)) {
      ReadFolder(entry, prefix + "/" + entry.filename().string(), scope, out);
    } else if (entry.extension() == ".svg" && !IsShared(entry)) {
      ReadFile(entry, prefix, scope, out);
    }
  }
}

}  // namespace

std::vector<Drawing> ReadDrawings(const fs::path& art, const std::string& folder) {
  std::vector<Drawing> drawings;
  ReadFolder(art / folder, folder, Enter(art, {}), drawings);
  std::set<std::string> names;
  for (const Drawing& drawing : drawings) {
    // A name holds the folder and the id but not the file, so a symbol `ok` in two files of the
    // folder `ui` would be `ui/ok` twice.
    if (!names.insert(drawing.name).second) throw std::runtime_error(drawing.origin + ": the name is taken");
  }
  return drawings;
}

}  // namespace pictures
