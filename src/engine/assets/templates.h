#pragma once

#include <string_view>

#include "engine/base/json.h"

namespace engine {

class SceneObject;

/// A template with its `extends`, `params` and `repeat` worked out. Throws `JsonError`.
Json ExpandTemplate(std::string_view path);

/// Builds an expanded template into a dormant root. Each fault is logged with `file`, and the rest is built.
void BuildTemplate(const Json& expanded, SceneObject* root, std::string_view file);

}  // namespace engine
