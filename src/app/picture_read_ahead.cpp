#include "app/picture_read_ahead.h"

#include "collection/model/doll_date_manager.h"
#include "engine/assets/assets.h"
#include "engine/base/log.h"
#include "engine/ports/ports.h"
#include "engine/ports/renderer.h"
#include "engine/scene/registry.h"

REGISTER_COMPONENT(PictureReadAhead);

void PictureReadAhead::OnStart() {
  if (WhenLeaving) Listen<LeavingSceneEvent>(this, [this] { leaving_ = true; });
}

void PictureReadAhead::OnUpdate() {
  if (WhenLeaving && !leaving_) return;
  // Not in the scene's first frame, which has enough to do.
  if (!std::exchange(waited_, true)) return;
  // Building a big template can take a frame's time of its own.
  if (!std::exchange(prepared_, true))
    PreparePictures();
  else if (const std::string& path = Templates[built_++]; !Assets::LoadTemplate(path))
    Log::Error("There is no template \"{}\" to build ahead", path);
  if (built_ == Templates.size()) SetEnabled(false);
}

void PictureReadAhead::PreparePictures() {
  for (const std::string& folder : Folders) Prepare(folder);
  if (!CurrentHouse) return;
  // A house's pictures lie in the folder of its own name.
  const auto* houses = Torvik::Construct::DollDateManager::Instance();
  if (const auto* house = houses->GetHouseInfo(houses->CurrentHouse()))
    Prepare("Atlas/Houses/" + house->Config->AssetName);
}

void PictureReadAhead::OnDestroy() {
  StopListening(this);
  for (const auto& texture : asked_) {
    if (Ports::renderer) Ports::renderer->Unprepare(*texture);
  }
}

void PictureReadAhead::Prepare(std::string_view folder) {
  std::ranges::move(Assets::PreparePictures(folder), std::back_inserter(asked_));
}
