/*
 * Reads SVG into a tree of Elements, works out its templates and writes elements back as XML.
 * ReadSvg parses with libxml2, Convert copies the nodes, and an Expander builds a second tree with
 * the repeats, conditions and columns resolved. The tables must have been read by then, since a
 * name that is not among them throws.
 */
#include "element.h"

#include <libxml/parser.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace pictures {
namespace {

std::string ToString(const xmlChar* text) { return text ? reinterpret_cast<const char*>(text) : ""; }

// Copies all it keeps, so the result outlives the document. Names lose their namespace prefix, so
// `xlink:href` becomes `href`, and xmlns declarations are dropped because libxml2 does not list
// them as properties.
Element Convert(const xmlNode& node) {
  Element element{.line = node.line};
  if (node.type != XML_ELEMENT_NODE) {
    element.text = ToString(node.content);
    return element;
  }
  element.tag = ToString(node.name);
  for (const xmlAttr* attribute = node.properties; attribute; attribute = attribute->next) {
    element.attributes[ToString(attribute->name)] =
        attribute->children ? ToString(attribute->children->content) : "";
  }
  for (const xmlNode* child = node.children; child; child = child->next) {
    if (child->type != XML_COMMENT_NODE) element.children.push_back(Convert(*child));
  }
  return element;
}

// Reserved characters become their codes, `<` for one `&#60;`. The quote is among them because
// WriteXml puts values in double quotes.
void WriteEscaped(const std::string& text, std::string& out) {
  for (const char c : text) {
    if (c == '<' || c == '>' || c == '&' || c == '"') {
      out += "&#" + std::to_string(c) + ";";
    } else {
      out += c;
    }
  }
}

// Keeps references, so the path and the tables must outlive it.
class Expander {
 public:
  Expander(const std::filesystem::path& file, const Tables& tables) : file_(file), tables_(tables) {}

  void Expand(const Element& source, const Row& row, std::vector<Element>& out) const {
    if (!source.attributes.contains("data-for")) return ExpandOnce(source, row, out);
    // The table's name is filled from the outer row, so a nested loop can choose its table by an
    // outer column.
    const std::string name = Fill(source.Attribute("data-for"), row, source);
    const auto table = tables_.find(name);
    if (table == tables_.end()) Fail(source, "no table \"" + name + "\"");
    for (Row inner : table->second) {
      // insert leaves existing columns alone, so the inner row hides outer columns of the same
      // name and the others stay visible.
      inner.insert(row.begin(), row.end());
      ExpandOnce(source, inner, out);
    }
  }

 private:
  void ExpandOnce(const Element& source, const Row& row, std::vector<Element>& out) const {
    // Tested for each row, so it can filter a `data-for`. Nothing else in a dropped element is
    // filled, nor are its children.
    if (source.attributes.contains("data-if")) {
      const std::string condition = Fill(source.Attribute("data-if"), row, source);
      // ReadRows turns a JSON 0 or false into these texts, and leaves a missing column empty.
      if (condition.empty() || condition == "0" || condition == "false") return;
    }
    Element copy{.tag = source.tag, .text = Fill(source.text, row, source), .line = source.line};
    for (const auto& [name, value] : source.attributes) copy.attributes[name] = Fill(value, row, source);
    for (const Element& child : source.children) Expand(child, row, copy.children);
    out.push_back(std::move(copy));
  }

  std::string Fill(std::string text, const Row& row, const Element& place) const {
    for (size_t start = text.find("${"); start != std::string::npos; start = text.find("${", start)) {
      const size_t end = text.find('}', start);
      const std::string column = text.substr(start + 2, end - start - 2);
      const auto value = row.find(column);
      // Without a closing brace `end` is npos, which has to be caught before replace works out a
      // length from it.
      if (end == std::string::npos || value == row.end()) Fail(place, "no column \"" + column + "\"");
      text.replace(start, end - start + 1, value->second);
      // Steps over the inserted value, so a `${` inside it is not expanded. With n = 12, `x-${n}`
      // becomes `x-12` and the search goes on at 4.
      start += value->second.size();
    }
    return text;
  }

  [[noreturn]] void Fail(const Element& place, const std::string& problem) const {
    throw std::runtime_error(file_.string() + ":" + std::to_string(place.line) + ": " + problem);
  }

  const std::filesystem::path& file_;
  const Tables& tables_;
};

std::vector<Row> ReadRows(const nlohmann::json& source) {
  std::vector<Row> rows(source.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    for (const auto& [column, value] : source.at(i).items()) {
      // Gives the column to all rows, blank where it is new, since Fill throws on an unknown one.
      // `[{"a":1},{"b":"x"}]` becomes a = 1 with b empty, then a empty with b = x.
      for (Row& row : rows) row.try_emplace(column);
      // dump would put quotes round a string.
      rows[i][column] = value.is_string() ? value.get<std::string>() : value.dump();
    }
  }
  return rows;
}

}  // namespace

std::string Element::Attribute(const std::string& name) const {
  const auto found = attributes.find(name);
  return found == attributes.end() ? "" : found->second;
}

void Element::WriteXml(std::string& out) const {
  if (tag.empty()) return WriteEscaped(text, out);
  out += "<" + tag;
  // The map keeps attributes sorted, so equal elements give equal text, on which the Rasteriser's
  // cache key depends.
  for (const auto& [name, value] : attributes) {
    out += " " + name + "=\"";
    WriteEscaped(value, out);
    out += '"';
  }
  out += '>';
  for (const Element& child : children) child.WriteXml(out);
  out += "</" + tag + ">";
}

void ReadTables(const std::filesystem::path& file, Tables& tables) {
  try {
    const auto source = nlohmann::json::parse(std::ifstream(file));
    // Replaces a table of the same name from a folder above as a whole, without merging rows.
    for (const auto& [name, rows] : source.items()) tables[name] = ReadRows(rows);
  } catch (const nlohmann::json::exception& error) {
    throw std::runtime_error(file.string() + ": " + error.what());
  }
}

Element ReadSvg(const std::filesystem::path& file, const Tables& tables) {
  const std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> document(
      xmlReadFile(file.c_str(), nullptr, XML_PARSE_NONET), xmlFreeDoc);
  if (!document) throw std::runtime_error(file.string() + ": not well-formed XML");
  // The top element may itself be repeated or dropped, so a root without a tag holds whatever
  // comes out.
  Element root;
  Expander(file, tables).Expand(Convert(*xmlDocGetRootElement(document.get())), {}, root.children);
  return root;
}

}  // namespace pictures
