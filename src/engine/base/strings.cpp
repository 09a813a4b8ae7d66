/*
 * Holds stateless text helpers for lower-casing, splitting, and showing names and call stacks.
 * FewNames passes each shown name through Printable, so a line break inside a name cannot split
 * the line.
 */
#include "engine/base/strings.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <fmt/format.h>
#include <boost/core/demangle.hpp>

namespace engine {

std::string ToLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
  }
  return lower;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  // Each turn drops a piece and its separator from the front, so "a||b" gives "a", "" and "b". An
  // empty text gives one empty piece.
  for (size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1)) {
    pieces.push_back(text.substr(0, end));
  }
  pieces.push_back(text);
  return pieces;
}

std::string Printable(std::string_view text) {
  // A name of nothing would leave a gap in the line.
  if (text.empty()) return "\"\"";
  std::string printable;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // The backslash is escaped too, so a literal \x0a in the text stays distinct from an escaped
    // line break.
    if (byte >= 0x20 && byte < 0x7f && c != '\\') {
      printable += c;
    } else {
      printable += fmt::format("\\x{:02x}", byte);
    }
  }
  return printable;
}

std::string FewNames(const std::vector<std::string>& names, size_t shown) {
  std::string line;
  for (size_t i = 0; i < std::min(names.size(), shown); ++i)
    line += (i > 0 ? ", " : "") + Printable(names[i]);
  if (names.size() > shown) line += fmt::format(" and {} more", names.size() - shown);
  return line;
}

std::string TypeName(const std::type_info& type) { return boost::core::demangle(type.name()); }

std::string StackTrace() {
  constexpr int kDepth = 12;
  constexpr size_t kLineLength = 140;
  void* frames[kDepth];
  const int count = backtrace(frames, kDepth);
  std::string trace;
  // Frame 0 is this function, which leaves at most 11 callers. Frames without a symbol name are
  // skipped.
  for (int i = 1; i < count; ++i) {
    Dl_info symbol;
    if (!dladdr(frames[i], &symbol) || !symbol.dli_sname) continue;
    trace += "  at " + boost::core::demangle(symbol.dli_sname).substr(0, kLineLength) + "\n";
  }
  return trace;
}

}  // namespace engine
