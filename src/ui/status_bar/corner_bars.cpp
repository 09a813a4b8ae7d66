/*
 * Runs the buttons in the four corners of the main scene and keeps what they show up to date. A
 * press opens a form or raises an event, such as the one that slides the bars in or out. A form
 * that needs setting up is opened, tested for null, filled in and only then shown. Levels, free
 * coins and parcels are refreshed by events, while the sound switch is compared at each update.
 */
#include "ui/status_bar/corner_bars.h"

#include "collection/model/cats/user_cat_info_manager.h"
#include "collection/view/albums/item_collect_form.h"
#include "collection/view/bag/decorate_home_form.h"
#include "collection/view/events.h"
#include "collection/view/house/house_view.h"
#include "collection/view/house/take_picture_form.h"
#include "collection/view/main_view.h"
#include "data/profile/user_info_manager.h"
#include "engine/anim/tween.h"
#include "engine/render/screen.h"
#include "engine/scene/registry.h"
#include "puzzle/core/level/level_manager.h"
#include "puzzle/extras/forms/start_level_form.h"
#include "services/ads/monetization.h"
#include "services/store/store_events.h"
#include "tutorial/blackboard.h"
#include "ui/dialogs/warning_form.h"
#include "ui/game_util.h"
#include "ui/ui_manager.h"
#include "ui/volume_switch.h"

namespace Quillo::UI {
namespace {

using Monetization::EPlacement;
using Torvik::Construct::MK_UserInfoManager;

bool IsMember() { return MK_UserInfoManager::Instance()->IsNoAD(); }

// Members and others have separate placements. The button's visibility and its press both ask
// here, so they follow the same rule.
bool AreFreeCoinsReady() {
  return Monetization::MonetizationUtility::IsReadyForPlacement(IsMember() ? EPlacement::AllFreeCoins
                                                                           : EPlacement::FreeCoins);
}

}  // namespace

REGISTER_COMPONENT(UIStatusBarTopLeft);
REGISTER_COMPONENT(UIStatusBarTopRight);
REGISTER_COMPONENT(UIStatusBarBottomLeft);
REGISTER_COMPONENT(UIStatusBarBottomRight);

void UIStatusBarTopLeft::RefreshRefreshSkipOpenBoxButtonState() {
  const MainView* view = MainView::Instance();
  // Without a main view the button is hidden and the count keeps its last text.
  SkipOpenBoxButton->SetActive(view && !view->DollsHouse->IsCurHouseBuildFurnitureFinish());
  if (SkipOpenBoxCount && view)
    SkipOpenBoxCount->Value = std::to_string(view->DollsHouse->PackedFurnitureCount());
}

void UIStatusBarTopLeft::OnBackButton() {
  ChangeBarState(TopLeftBarState::Normal);
  Raise(ChangeStatusBarEvent(StatusBarState::In));
  Raise(ShowDollsHouseEvent());
}

void UIStatusBarTopLeft::OnHomeButton() { ShowForm("UIChooseHouseForm"); }

void UIStatusBarTopLeft::OnSkipOpenBoxButton() {
  const MainView* view = MainView::Reach("The furniture's skip");
  if (!view) return;
  view->DollsHouse->OpenCurHouseAllFurnitures();
  // Done directly, so the button and its count follow the press without waiting for
  // `RefreshSkipOpenBoxButtonEvent`.
  RefreshRefreshSkipOpenBoxButtonState();
}

void UIStatusBarTopLeft::OnEnable() {
  // `OnDisable` ends these subscriptions, so the bar listens just while it is enabled, and
  // enabling it again does not double them.
  Listen<ChangeTopLeftStatusBarEvent>(this, [this](const auto& event) { ChangeBarState(event.State); });
  Listen<ChangeTopLeftTypeBarEvent>(this, [this](const auto& event) { ShowCounters(event.Type); });
  Listen<RefreshSkipOpenBoxButtonEvent>(this, [this] { RefreshRefreshSkipOpenBoxButtonState(); });
}

void UIStatusBarTopLeft::ShowCounters(TopLeftStatusBarType type) {
  // An unknown value would pass both tests below and show both counters, as `All` does.
  if (type < TopLeftStatusBarType::All || type > TopLeftStatusBarType::Coin) {
    return Log::Error("TopLeftStatusBarType Error! {}", static_cast<int>(type));
  }
  Heart->SetActive(type != TopLeftStatusBarType::Coin);
  Coin->SetActive(type != TopLeftStatusBarType::Heart);
}

void UIStatusBarTopRight::InitSettingBar() {
  IsOpenSettingBar = false;
  SettingBarAnim->SetBool("IsIn", false);
  ShowVolume();
}

void UIStatusBarTopRight::OnVolumeButton() {
  // The shown state is on as soon as `IsAnyVolumeOn` says so. From a mixed state the first press
  // therefore turns all sound off, and the next turns all of it on.
  SetAllVolumeOn(!IsVoluemOn);
  ShowVolume();
}

void UIStatusBarTopRight::OnSettingButton() { ShowForm("UISettingForm"); }

void UIStatusBarTopRight::OnEmailButton() { GameUtil::ContactEmail(); }

void UIStatusBarTopRight::OnDollCollectButton() { ShowForm("UIDollCollectForm"); }

void UIStatusBarTopRight::OnItemCollectButton() {
  auto* form = OpenForm<UIItemCollectForm>("UIItemCollectForm");
  if (!form) return;
  // Set at each opening, so a value left on the form by another opener does not show.
  form->isShowProbability = false;
  form->Show();
}

void UIStatusBarTopRight::OnTakePictureButton() {
  constexpr float kBarsGoneAfter = 0.42f;
  // Stays off until the bars are back in, when `UIMainStatusBarForm::PostInAnim` turns it on. A
  // second tap during the delay would start a second capture.
  TakePictureButton->Interactable = false;
  Raise(ChangeStatusBarEvent(StatusBarState::Out));
  // The delay lets the bars slide out first, so that they are not in the picture.
  Tweens::Delay(this, kBarsGoneAfter, [this] { StartRoutine(ScreenCaptureAndSave()); });
}

void UIStatusBarTopRight::OnUpdate() {
  // The comparison keeps the button from being redrawn at every update.
  if (IsAnyVolumeOn() != IsVoluemOn) ShowVolume();
}

void UIStatusBarTopRight::ShowVolume() {
  IsVoluemOn = IsAnyVolumeOn();
  VolumeButton->ShowState(IsVoluemOn);
}

// Static, so the routine touches nothing of the bar after its wait.
Routine UIStatusBarTopRight::ScreenCaptureAndSave() {
  // By the end of the frame everything has been drawn. The capture comes before the form is
  // opened, or the form itself would be in the picture.
  co_await EndOfFrame();
  const std::shared_ptr<Texture> picture = Screen::Capture();
  if (auto* form = OpenForm<UITakePictureForm>("UITakePictureForm")) {
    form->ShowImage(picture);
    form->Show();
  }
}

void UIStatusBarBottomLeft::OnBoxButton() {
  Raise(ShowOpenBoxEvent());
  Raise(ChangeStatusBarEvent(StatusBarState::Out));
}

void UIStatusBarBottomLeft::OnDecorateButton() {
  DecorateHomeForm = OpenForm<UIDecorateHomeForm>("UIDecorateHomeForm", UIGroupType::Middle);
  if (!DecorateHomeForm) return;
  // The form may outlive this bar, so the callback holds a `Ref` and tests it. Clearing the field
  // tells `UIMainStatusBarForm` that there are no decorating tabs or cells to point at.
  DecorateHomeForm->RegisterCloseCallBack([bar = Ref(this)] {
    if (bar) bar->DecorateHomeForm = nullptr;
  });
  DecorateHomeForm->Show();
}

void UIStatusBarBottomLeft::OnHouseButton() { ShowForm("UIChooseHouseForm"); }

void UIStatusBarBottomRight::Init() {
  ShowLevel(ChangeLevelEvent::kCurrentLevel);
  CheckVideoButton();
}

void UIStatusBarBottomRight::CheckVideoButton() {
  AdButton->Interactable = true;
  Reward->SetActive(IsMember());
  ADReward->SetActive(!IsMember());
  // The whole button disappears when no coins are ready; it is not merely greyed out.
  AdButton->Object()->SetActive(AreFreeCoinsReady());
}

void UIStatusBarBottomRight::OnPlayBtn() {
  if (TutorialBlackBoard::HasFlag("DISABLE_CAT_UI")) return;
  // The tutorial check runs only when the start form reports that it was shown.
  if (UIStartLevelForm::ShowIfPlayable())
    Torvik::Construct::MK_UserCatInfoManager::Instance()->CheckTutorOnOpenLevel();
}

void UIStatusBarBottomRight::OnAdBtn() {
  // Asked again at the press, because readiness may have changed since `CheckVideoButton` last
  // ran.
  if (AreFreeCoinsReady()) {
    ShowForm("UIWatchADForm");
  } else if (auto* warning = OpenForm<UIWarningForm>("UIWarningForm")) {
    warning->SingleButtonWarning("WATCH_AD_INTERNET_ERROR");
    warning->Show();
  }
}

void UIStatusBarBottomRight::OnStart() {
  Listen<ChangeLevelEvent>(this, [this](const auto& event) { ShowLevel(event.Level); });
  Listen<CheckVideoButtonEvent>(this, [this] { CheckVideoButton(); });
  // A subscription can change both the button's look and the placement it asks for, so everything
  // is refreshed.
  Listen<PurchaseSubscriptionEvent>(this, [this] { Init(); });
}

void UIStatusBarBottomRight::ShowLevel(int level) {
  // The marker for the current level is replaced first, so that the minimum below compares real
  // numbers. With 200 levels, level 201 is shown as "200".
  if (level == ChangeLevelEvent::kCurrentLevel) level = MK_GameLevelManager::CurrentLevel();
  // Once every level is won the button names the last one, and opens the form that says they are all done.
  ChangeLevelText(std::to_string(std::min(level, MK_GameLevelManager::LevelCount())));
}

}  // namespace Quillo::UI
