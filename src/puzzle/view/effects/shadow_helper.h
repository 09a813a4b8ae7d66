#pragma once

#include "engine/scene/scene_object.h"
#include "foundation/prelude.h"

/// Moves flying pieces to the render layer that casts shadows, and back: each with all of its parts, shown or
/// hidden, so that a part that shows only in flight (the plane's rotor) casts its shadow, and a part hidden
/// as its piece lands casts none when it shows again on the board.
class MK_PuzzleShadowHelper {
 public:
  static constexpr const char* SHADOW_LAYER_TAG = "PuzzleShadow";
  static constexpr const char* PUZZLE_LAYER = "UI";

  static void SetPuzzleShadowLayer(SceneObject* object) { object->SetLayer(SHADOW_LAYER_TAG, true); }
  static void ResetPuzzleLayer(SceneObject* object) { object->SetLayer(PUZZLE_LAYER, true); }
};
