#pragma once

#include "engine/scene/scene_object.h"
#include "foundation/prelude.h"

/// Moves flying pieces to the render layer that casts shadows, and back.
class MK_PuzzleShadowHelper {
 public:
  static constexpr const char* SHADOW_LAYER_TAG = "PuzzleShadow";
  static constexpr const char* PUZZLE_LAYER = "UI";

  static void SetPuzzleShadowLayer(SceneObject* object) { object->SetLayer(SHADOW_LAYER_TAG, true); }
  static void ResetPuzzleLayer(SceneObject* object) { object->SetLayer(PUZZLE_LAYER, true); }
};
