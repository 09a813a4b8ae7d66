#pragma once

#include <functional>
#include <vector>

#include "foundation/events.h"
#include "services/store/store_cells.h"
#include "ui/form.h"

namespace Quillo::UI {

struct RefreshStoreViewEvent : OrvaneGameEvent {};

/// The shop: a few offers at first, and all of them on request.
class UIStoreForm : public UIFormBase {
 public:
  enum class StoreState { MainView, FullView };

  void ChangePayOrigin(::PayOrigin origin) { PayOrigin = origin; }
  void ChangeShowMainWhenClose(bool show) { ShowMainWhenClose = show; }

  /// The other view's cells leave first.
  void ChangeState(StoreState state);
  /// Puts the free coins in the place of one package, while there are any.
  void CheckVideoButton();
  void OnPackageButton(const std::string& productId);
  void OnMoreButton();
  void OnBackButton() { OnCloseBtn(); }

  void OnEnable() override;
  void OnDisable() override;
  void Show() override;
  void Refocus() override;
  void Close() override;
  void PostOutAnim() override;

  std::vector<Ref<UIStoreCellBase>> MainViewPackageCells;
  std::vector<Ref<UIStoreCellBase>> FullViewPackageCells;
  Ref<UIStoreCellBase> WatchAdPosStoreCell;
  Ref<UIStoreWatchAdCell> WatchAdCell;
  Ref<UIStoreSubscribeCell> SubscribeCell;
  Ref<UIStoreCellBase> MoreCell;
  Ref<SceneObject> MainView;
  Ref<SceneObject> FullView;
  /// Takes no taps while the form is closing.
  Ref<CanvasGroup> Shelves;
  float InAnimTime = 0.59f;
  float OutAnimTime = 0.25f;
  float InAnimIntervalTime = 0.08f;
  float OutAnimIntervalTime = 0.05f;

  StoreState ViewState = StoreState::MainView;
  /// Brings the status bars back on closing.
  bool ShowMainWhenClose = true;
  /// Runs once, when the form has gone.
  std::function<void()> CloseCallBack;
  ::PayOrigin PayOrigin = ::PayOrigin::click_shop;

  REFLECT(UIStoreForm, (UIFormBase), MainViewPackageCells, FullViewPackageCells, WatchAdPosStoreCell,
          WatchAdCell, SubscribeCell, MoreCell, MainView, FullView, Shelves, InAnimTime, OutAnimTime,
          InAnimIntervalTime, OutAnimIntervalTime, OnBackButton)

 private:
  void Init();
  void ComeToFront();
  /// The view's packages in order, with the free coins standing in.
  std::vector<StoreTile*> TilesOf(StoreState view) const;
  void PlayIn();
  void PlayOut(StoreState view, std::function<void()> then);

  bool IsInited = false;
  bool is_closing_ = false;
  Tween after_out_;
};

}  // namespace Quillo::UI
