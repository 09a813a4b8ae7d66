/*
 * On GameStartEvent, looks up the current level's bgPath and puts that sprite into _image; an
 * empty path or a sprite that does not load leaves the present picture in place.
 */
#include "puzzle/extras/hud/level_background.h"

#include "engine/scene/registry.h"
#include "foundation/storage/game_assets.h"
#include "puzzle/core/game_events.h"
#include "puzzle/core/level/level_manager.h"

REGISTER_COMPONENT(MK_ChangeBackgroundImage);

void MK_ChangeBackgroundImage::OnCreate() {
  Listen<GameStartEvent>(this, [this] { ShowLevelPicture(); });
}

void MK_ChangeBackgroundImage::ShowLevelPicture() {
  const std::string& path = MK_GameLevelManager::Instance()->LoadCurrentLevel()->bgPath;
  if (path.empty()) return;
  if (const Sprite* picture = GameAssetManager::Instance()->LoadSprite(path)) _image->Picture = picture;
}
