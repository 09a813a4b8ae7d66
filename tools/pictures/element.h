#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace pictures {

/// A node of an SVG file. One without a tag is a run of text.
struct Element {
  std::string tag;
  std::string text;
  std::map<std::string, std::string> attributes;
  std::vector<Element> children;
  int line = 0;

  /// Empty when the attribute is absent.
  std::string Attribute(const std::string& name) const;
  void WriteXml(std::string& out) const;

  /// Calls `visit` for this element and all below it, parents first.
  template <class Visitor>
  void Walk(const Visitor& visit) const {
    visit(*this);
    for (const Element& child : children) child.Walk(visit);
  }
};

using Row = std::map<std::string, std::string>;
using Tables = std::map<std::string, std::vector<Row>>;

/// Adds the tables of a `_tables.json`. A column that a row leaves out is empty in that row.
void ReadTables(const std::filesystem::path& file, Tables& tables);

/// Reads an SVG file, with `data-for`, `data-if` and `${column}` worked out.
Element ReadSvg(const std::filesystem::path& file, const Tables& tables);

}  // namespace pictures
