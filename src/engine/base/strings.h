#pragma once

#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace engine {

/// ASCII letters only, whatever the locale.
std::string ToLower(std::string_view text);

/// The pieces between separators, empty ones included. They point into `text`.
std::vector<std::string_view> Split(std::string_view text, char separator);

/// The text with every byte that is not printable ASCII written as "\\x" and two hex digits, and an empty one
/// as a pair of quotes, for a log line.
std::string Printable(std::string_view text);

/// The first few names, printable, then how many more there are: "a, b, c and 4 more".
std::string FewNames(const std::vector<std::string>& names, size_t shown = 5);

/// A type's name with its namespaces, as written in code.
std::string TypeName(const std::type_info& type);

/// The nearest callers, one a line.
std::string StackTrace();

}  // namespace engine
