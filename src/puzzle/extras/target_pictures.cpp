/*
 * Turns a target kind into its picture; a kind without a name gets no folder prefix, so it yields
 * an empty path and a null sprite.
 */
#include "puzzle/extras/target_pictures.h"

#include "engine/assets/assets.h"
#include "puzzle/core/scene/targets.h"

std::string UIUtilityManager::GetTargetPicPath(MK_GameTargetType type) {
  const std::string name = MK_TargetToNodeTypeConfiguration::TargetToPicName(type);
  return name.empty() ? name : "Puzzle/" + name;
}

const Sprite* UIUtilityManager::GetTargetSprite(MK_GameTargetType type) {
  const std::string path = GetTargetPicPath(type);
  return path.empty() ? nullptr : Assets::LoadSprite(path);
}
