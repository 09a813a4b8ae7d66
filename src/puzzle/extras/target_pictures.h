#pragma once

#include <cstddef>
#include <string>

#include "foundation/prelude.h"
#include "puzzle/core/types.h"

/// The picture of each kind of level target.
struct UIUtilityManager {
  /// Empty for a kind without a picture.
  static std::string GetTargetPicPath(MK_GameTargetType type);
  static const Sprite* GetTargetSprite(MK_GameTargetType type);
  /// No target needs drawing in a special way.
  static std::nullptr_t GetTargetMaterial(const Sprite* /*sprite*/) { return nullptr; }
};
