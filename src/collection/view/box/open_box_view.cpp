/*
 * Shows one box at a time and plays its opening, driven by events. InitBoxEvent picks a box, which
 * is made on first use and kept in BoxList; ShowBoxEvent and HideBoxEvent show and hide the
 * current one. OpneBoxEvent moves it to the middle, then hands it with the event's callback to
 * OperateManager, which runs the gestures. Init and Exit bracket a visit to the screen, and Exit
 * drops the boxes made in between.
 */
#include "collection/view/box/open_box_view.h"

#include "collection/model/doll_date_manager.h"
#include "collection/view/box/open_box_form.h"
#include "collection/view/collection_assets.h"
#include "collection/view/events.h"
#include "collection/view/main_view.h"
#include "collection/view/view_helpers.h"
#include "engine/scene/registry.h"
#include "tutorial/tutorial_events.h"
#include "ui/ui_manager.h"

using namespace Quillo::UI;

REGISTER_COMPONENT(OpenBoxView);

namespace {

// None means that no box can be made, because the type is unknown or the series is not found. The
// default type needs no series.
std::optional<std::string> AssetNameOf(BoxType type, int id) {
  if (type == BoxType::Default) return "Empty";
  const auto* collection = Torvik::Construct::DollDateManager::Instance();
  const auto name_of = [&](const auto* series) -> std::optional<std::string> {
    if (series) return series->Config->AssetName;
    Log::Error("SeriesInfo is null! {0} {1}", EnumName(type), id);
    return std::nullopt;
  };
  if (type == BoxType::Doll) return name_of(collection->GetSeriesInfo(id));
  if (type == BoxType::Item) return name_of(collection->GetItemSeriesInfo(id));
  Log::Error("BoxType is illegal! {0}", static_cast<int>(type));
  return std::nullopt;
}

SceneObject* TemplateOf(BoxType type, const std::string& name) {
  if (type == BoxType::Doll) return BoxUtil::LoadDollBox(name);
  return type == BoxType::Item ? BoxUtil::LoadItemBox(name) : BoxUtil::LoadBox(name);
}

}  // namespace

void OpenBoxView::Init(::MainView* mainView) {
  // Drops the steps of an earlier visit and locks the gestures before the form comes up.
  OperateManager->InitOperateManager();
  OpenBoxForm = ShowForm<UIOpenBoxForm>("UIOpenBoxForm", UIGroupType::Middle);
  // Lines the stage up with the camera sideways and keeps its own height.
  Scene->SetPosition(Vec2(mainView->MainViewCamera->Object()->Position().x, Scene->Position().y));
}

void OpenBoxView::Exit() {
  // Killed first, or the move could still complete and start an opening on a destroyed box.
  to_center_.Kill();
  for (const auto& [key, box] : std::exchange(BoxList, {})) DestroyObjectOf(box);
  CurBox = nullptr;
  // With the id reset, the series shown last no longer matches in ShowBox, so it is loaded anew on
  // the next visit.
  CurBoxId = -1;
  // The field is emptied before Close, so whatever the closing sets off finds no form here.
  UIOpenBoxForm* form = std::exchange(OpenBoxForm, nullptr);
  if (form && form->IsActiveAndEnabled()) form->Close();
}

void OpenBoxView::SkipOpen() {
  // Completing the move runs its OnComplete, which gives OperateManager the box and the callback.
  // FinishOperate needs both to end the opening and show the prize.
  to_center_.Complete();
  OperateManager->FinishOperate();
}

void OpenBoxView::ShowCurBox() {
  if (CurBox) CurBox->Init();
}

void OpenBoxView::HideCurBox() {
  if (CurBox) CurBox->HideBall();
}

void OpenBoxView::CheckNewConditionSkin() {
  if (std::exchange(HasNewSkin, false)) Raise(GameTutorialEvent(TutorialEventEnum::GetSkin));
}

SceneObject* OpenBoxView::GetTutorialButton(HighLightButton type) const {
  if (!OpenBoxForm) return nullptr;
  switch (type) {
    case HighLightButton::BallFurniture:
      return OpenBoxForm->FurnitureButton->Object();
    case HighLightButton::BallDoll:
      return OpenBoxForm->RazidazeBallsButton->Object();
    case HighLightButton::BallPurchased:
      return OpenBoxForm->PurchasedButton->Object();
    case HighLightButton::BallBuy:
      return OpenBoxForm->BottomButtons->BuyButton;
    default:
      return nullptr;
  }
}

// Taken before an opening moves the root, since ShowBox puts these values back.
void OpenBoxView::OnCreate() {
  BoxRootOriginalPos = BoxRoot->LocalPosition();
  BoxRootOriginalScale = BoxRoot->LocalScale();
}

void OpenBoxView::OnStart() {
  // CameraSize is half the height in view: at 5, with a background 4 units high, the scale is 10 /
  // 4 = 2.5 and the picture fills the height.
  const float scale = 2 * MainViewCamera::CameraSize / BG->LocalBounds().Height();
  BG->Object()->SetLocalScale({scale, scale, 1});
}

void OpenBoxView::OnEnable() {
  Listen<InitBoxEvent>(this, [this](const InitBoxEvent& event) { ShowBox(event.Type, event.BoxId); });
  Listen<ShowBoxEvent>(this, &OpenBoxView::ShowCurBox);
  Listen<HideBoxEvent>(this, &OpenBoxView::HideCurBox);
  Listen<OpneBoxEvent>(this, [this](const OpneBoxEvent& event) { OpenCurBox(event.Callback); });
}

void OpenBoxView::OnDisable() { StopListening(this); }

void OpenBoxView::ShowBox(BoxType type, int id) {
  // Undoes the move to the middle and the larger scale that the last opening left behind.
  BoxRoot->SetLocalPosition(BoxRootOriginalPos);
  BoxRoot->SetLocalScale(BoxRootOriginalScale);
  // The same box asked for again is not reloaded, only set up again through its Init.
  if (type != CurBoxType || id != CurBoxId) {
    HideCurBox();
    CurBoxType = type;
    CurBoxId = id;
    // A series without its sheet row leaves the last box current, and hidden.
    BoxBase* box = LoadBox(type, id);
    if (!box) return;
    CurBox = box;
  }
  ShowCurBox();
}

BoxBase* OpenBoxView::LoadBox(BoxType type, int id) {
  const auto name = AssetNameOf(type, id);
  if (!name) return nullptr;
  // The type is part of the key, so a doll box and an item box may share an asset name. Two series
  // of one type with the same asset share one box object.
  Ref<BoxBase>& box = BoxList[fmt::format("{0}_{1}", EnumName(type), *name)];
  // A new key starts with an empty Ref. `box` refers to the map's entry, so filling it also stores
  // the box in the cache.
  if (!box) box = InstantiateAs<BoxBase>(TemplateOf(type, *name), BoxRoot);
  return box;
}

void OpenBoxView::OpenCurBox(std::function<void()> callback) {
  constexpr float kMoveTime = 0.5f;
  constexpr float kOpeningScale = 1.3f;
  // Kept in a field so that SkipOpen can complete it and Exit can kill it. The move and the
  // scaling run together, and the current type, id and box are read when they end, not when they
  // start.
  to_center_ = Tweens::Sequence(this)
                   .Append(Tweens::LocalMove(BoxRoot, Vec3(0), kMoveTime))
                   .Join(Tweens::Scale(BoxRoot, kOpeningScale, kMoveTime))
                   .OnComplete([this, callback = std::move(callback)] {
                     Raise(GameTutorialFirstOpenBallEvent(std::string(EnumName(CurBoxType)), CurBoxId));
                     OperateManager->StartOperate(CurBoxType, CurBoxId, CurBox, callback);
                     if (CurBox) CurBox->OnOpneBox();
                   });
}
