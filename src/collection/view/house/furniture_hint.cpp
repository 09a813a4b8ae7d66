#include "collection/view/house/furniture_hint.h"

#include "collection/view/events.h"
#include "collection/view/house/house_view.h"
#include "collection/view/main_view.h"
#include "engine/base/random.h"
#include "engine/input/pointer.h"
#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/scene/registry.h"
#include "engine/ui/text.h"
#include "tutorial/forms/tutorial_forms.h"
#include "tutorial/tutorial_manager.h"
#include "ui/ui_events.h"

REGISTER_COMPONENT(FurnitureBoxClickHint);

namespace {

using Tov::DollHouse::DollsHouseFurniture;

std::vector<const DollsHouseFurniture*> PackedPieces() {
  std::vector<const DollsHouseFurniture*> pieces;
  const MainView* view = MainView::Reach("The furniture finger");
  if (!view) return pieces;
  for (const auto& piece : view->DollsHouse->CurFurniture) {
    if (piece->IsPacked()) pieces.push_back(piece.Get());
  }
  return pieces;
}

std::vector<Vec3> PlacesOf(const std::vector<const DollsHouseFurniture*>& pieces) {
  std::vector<Vec3> places;
  for (const DollsHouseFurniture* piece : pieces) places.push_back(piece->BoxImage->Position());
  return places;
}

/// The whole finger can be seen there, with its words: the hand stands to the right of the point, and the
/// words over the parcel, as wide as the parcel and a little more.
bool IsInView(Vec3 place) {
  constexpr float kLeft = 2, kRight = 2, kBelow = 0.5f, kAbove = 3.8f;
  const MainView* main = MainView::Instance();
  if (!main) return false;
  const Rect view = main->MainViewCamera->Camera->VisibleRect();
  return place.x >= view.min.x + kLeft && place.x <= view.max.x - kRight && place.y >= view.min.y + kBelow &&
         place.y <= view.max.y - kAbove;
}

/// Nothing stands in front of the parcel, neither a doll nor a thing nor a button: a tap at its middle, or at
/// any corner short of its edges, reaches the piece. (Each point costs a walk of the scene: a few suffice.)
bool CanBeTapped(const DollsHouseFurniture* piece) {
  constexpr std::array<Vec2, 5> kPoints{
      {{0, 0}, {-0.25f, -0.25f}, {0.25f, -0.25f}, {-0.25f, 0.25f}, {0.25f, 0.25f}}};
  const engine::Camera* camera = engine::Camera::Main();
  const auto* box = piece->BoxImage->GetComponent<engine::BoxCollider>();
  if (!camera || !box) return false;
  return std::ranges::all_of(kPoints, [&](Vec2 share) {
    const Vec3 point = piece->BoxImage->TransformPoint(box->Center + box->Size * Vec3(share, 0));
    return engine::Pointer::HandlerAt(Vec2(camera->WorldToScreen(point))) == piece->Object();
  });
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

/// Where the finger draws in the house while it points at a place: its hand all along its tap, and its words
/// as wide as they are written.
std::vector<Rect> FingerAt(SceneObject& finger, Vec3 place) {
  // The hand's tap, from the scene: it leans on its tip from these two points beside the place.
  constexpr Vec2 kTapFrom{0.3f, 0.5f}, kTapTo{0.7f, 1};
  std::vector<Rect> drawn;
  const Vec2 at(place);
  if (const SceneObject* hand = finger.Find("Hand")) {
    if (const auto* picture = hand->GetComponent<engine::SpriteRenderer>()) {
      const Rect own = picture->LocalBounds();
      const Vec2 scale(hand->LocalScale());
      drawn.push_back({at + kTapFrom + own.min * scale, at + kTapTo + own.max * scale});
    }
  }
  if (const SceneObject* words = finger.Find("Words")) {
    if (const auto* text = words->GetComponent<engine::Text>()) {
      const Vec2 scale(words->LocalScale());
      // Before the words are first shown they are not yet written: they may then fill their box.
      const float box = words->LocalRect().Width();
      const float width = text->Value.empty() ? box : std::min(text->PreferredWidth(), box);
      const Vec2 half = Vec2(width, words->LocalRect().Height()) * scale / 2.f;
      const Vec2 middle = at + Vec2(words->LocalPosition());
      drawn.push_back({middle - half, middle + half});
    }
  }
  return drawn;
}

/// The hand and its words cover no doll of the house, nor do the words cover the parcel they speak of: a tap
/// on the hand reaches the parcel, and the words are read clear of any face.
bool StandsClear(SceneObject& finger, const DollsHouseFurniture* piece) {
  const MainView* main = MainView::Instance();
  if (!main) return false;
  const std::vector<Rect> drawn = FingerAt(finger, piece->BoxImage->Position());
  std::vector<Rect> kept_clear;
  for (const auto& doll : main->DollsHouse->CurDollList) {
    const auto* figure =
        doll && doll->SpriteDoll ? doll->SpriteDoll->GetComponent<engine::BoxCollider>() : nullptr;
    if (figure && doll->SpriteDoll->Object()->IsActiveInHierarchy())
      kept_clear.push_back(figure->WorldBounds());
  }
  const auto covers = [&](const Rect& mine) {
    return std::ranges::any_of(kept_clear, [&](const Rect& other) { return Overlap(mine, other); });
  };
  if (std::ranges::any_of(drawn, covers)) return false;
  const auto* parcel = piece->BoxImage->GetComponent<engine::SpriteRenderer>();
  return !parcel || drawn.size() < 2 || !Overlap(drawn.back(), parcel->WorldBounds());
}

/// The parcels that a player can see, with the finger and its words, and tap.
std::vector<const DollsHouseFurniture*> SeenPieces(SceneObject& finger) {
  std::vector<const DollsHouseFurniture*> pieces = PackedPieces();
  std::erase_if(pieces, [&](const DollsHouseFurniture* piece) {
    return !IsInView(piece->BoxImage->Position()) || !CanBeTapped(piece) || !StandsClear(finger, piece);
  });
  return pieces;
}

/// A lesson is on, with or without words: its own finger is the only one.
bool LessonShows() {
  return TutorialManager::IsTutorialRunning() || Quillo::UI::TutorialForms::IsAnyShowing();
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

// No finger while the bars are away for a full screen or a photo, nor beside a lesson's own finger; nor
// while every parcel is off the screen, behind what stands in the house or with a doll where the finger and
// its words would go, for it would point at nothing, or speak over a face.
void FurnitureBoxClickHint::StartCheckCondition() {
  StopAllRoutines();
  const bool free = !bars_out_ && !LessonShows();
  free&& HasPackageFurniture() && !SeenPieces(*Anchor).empty() ? Show(GetRadomPackageFurniture())
                                                               : StartCount();
}

bool FurnitureBoxClickHint::HasPackageFurniture() { return !PackedPieces().empty(); }

// A parcel that can be seen and tapped when there is one: a finger off the screen or over a doll invites
// nobody.
Vec3 FurnitureBoxClickHint::GetRadomPackageFurniture() {
  const auto* hint = engine::Scene::FindComponent<FurnitureBoxClickHint>();
  std::vector<Vec3> places = hint ? PlacesOf(SeenPieces(*hint->Anchor)) : std::vector<Vec3>();
  if (places.empty()) places = PlacesOf(PackedPieces());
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
  bars_out_ = false;
  Listen<Quillo::UI::ChangeStatusBarEvent>(this, [this](const auto& event) {
    bars_out_ = event.State == Quillo::UI::StatusBarState::Out;
    if (bars_out_) HideFinger();
  });
  StartCount();
}

// A lesson that starts while the finger points takes it away at once.
void FurnitureBoxClickHint::OnUpdate() {
  if (Anchor->IsActiveSelf() && LessonShows()) HideFinger();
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
