#include "app/picture_read_ahead.h"

#include "collection/model/doll_date_manager.h"
#include "engine/assets/assets.h"
#include "engine/scene/registry.h"

REGISTER_COMPONENT(PictureReadAhead);

void PictureReadAhead::OnUpdate() {
  // Not in the scene's first frame, which has enough to do.
  if (!std::exchange(waited_, true)) return;
  SetEnabled(false);
  for (const std::string& folder : Folders) Assets::PreparePictures(folder);
  if (!CurrentHouse) return;
  // A house's pictures lie in the folder of its own name.
  const auto* houses = Torvik::Construct::DollDateManager::Instance();
  if (const auto* house = houses->GetHouseInfo(houses->CurrentHouse()))
    Assets::PreparePictures("Atlas/Houses/" + house->Config->AssetName);
}
