/*
 * Declares the events, views and forms of the collection that the status bar names, with just the
 * members it needs. `MainView::Instance()` returns null here, so callers must test it before they
 * reach for `DollsHouse`.
 */
#pragma once

// TODO(unbuilt): stands in for the headers of collection/view. Delete it once they are there.
#include "engine/assets/sprite.h"
#include "foundation/events.h"
#include "ui/form.h"

struct ShowOpenBoxEvent : OrvaneGameEvent {};
struct ShowDollsHouseEvent : OrvaneGameEvent {};
struct ShowHouseView {
  void OpenCurHouseAllFurnitures();
  bool IsCurHouseBuildFurnitureFinish() const;
};
namespace {
// The unnamed namespace gives each source file that includes this its own `MainView`, so the
// definitions do not clash at link time.
struct MainView {
  static MainView* Instance() { return nullptr; }
  ShowHouseView* DollsHouse;
};
}  // namespace
namespace Quillo::UI {
class UIDecorateHomeForm : public UIFormBase {
 public:
  void RegisterCloseCallBack(std::function<void()> callback);
  Ref<Button> BackButton;
  std::vector<Ref<Component>> DerocateCells;
};
struct UIItemCollectForm : UIFormBase {
  bool isShowProbability;
};
struct UITakePictureForm : UIFormBase {
  void ShowImage(std::shared_ptr<const Texture> texture);
};
struct UIFreeBoxTipForm : UIFormBase {
  void ShowRazidazeBox();
  void ShowItemBox();
};
}  // namespace Quillo::UI
