#include "collection/view/house/furniture_hint.h"

#include "collection/view/events.h"
#include "collection/view/house/house_view.h"
#include "collection/view/main_view.h"
#include "engine/base/random.h"
#include "engine/scene/registry.h"

REGISTER_COMPONENT(FurnitureBoxClickHint);

namespace {

std::vector<Vec3> PackedPlaces() {
  std::vector<Vec3> places;
  for (const auto& piece : MainView::Instance()->DollsHouse->CurFurniture) {
    if (piece->IsPacked()) places.push_back(piece->BoxImage->Position());
  }
  return places;
}

}  // namespace

void FurnitureBoxClickHint::Show(Vec3 pos) {
  Anchor->SetPosition(pos);
  ShowFinger();
  Tweens::Delay(this, ShowDuration, [this] {
    HideFinger();
    StartCount();
  });
}

void FurnitureBoxClickHint::Hide() {
  HideFinger();
  StopAllRoutines();
  StartCount();
}

void FurnitureBoxClickHint::StartCheckCondition() {
  StopAllRoutines();
  HasPackageFurniture() ? Show(GetRadomPackageFurniture()) : StartCount();
}

bool FurnitureBoxClickHint::HasPackageFurniture() { return !PackedPlaces().empty(); }

Vec3 FurnitureBoxClickHint::GetRadomPackageFurniture() {
  const std::vector<Vec3> places = PackedPlaces();
  if (!places.empty()) return places[Random::Fresh().Range(0, static_cast<int>(places.size()))];
  Log::Error("[UIFurnitureBoxClickHintForm] don't has package Furniture");
  return {};
}

void FurnitureBoxClickHint::OnEnable() {
  Listen<ShowFurnitureBoxClickHintEvent>(this, [this] { StartCount(); });
  Listen<HideFurnitureBoxClickHintEvent>(this, [this] {
    HideFinger();
    StopAllRoutines();
  });
  StartCount();
}

void FurnitureBoxClickHint::OnDisable() {
  StopListening(this);
  StopAllRoutines();
}

void FurnitureBoxClickHint::StartCount() {
  if (IsActiveAndEnabled()) StartRoutine(CountFinish());
}

Routine FurnitureBoxClickHint::CountFinish() {
  co_await Seconds(ShowInterval);
  StartCheckCondition();
}
