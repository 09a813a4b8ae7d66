#pragma once

#include "engine/ui/text.h"

namespace engine {

/// Adds a label to `host` that is drawn over everything. Its place, from the screen's top-left corner, and
/// its font size are in screen pixels.
Text* AddOverlayText(SceneObject* host, Vec2 place, float font_size, Color color);

}  // namespace engine
