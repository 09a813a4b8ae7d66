#pragma once

#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

/// What the screen draws after a part of itself and over it: a picture that overlaps one of the part's
/// pictures, and is not of the part, named by its object's path. A hand that points at something must find
/// nothing here. A part that draws nothing itself is named too.
std::vector<std::string> DrawnOver(const engine::SceneObject& part);
