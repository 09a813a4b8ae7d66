#pragma once

#include <functional>
#include <map>
#include <string>

#include "collection/view/box/box.h"
#include "collection/view/box/operate_manager.h"
#include "ui/ui_types.h"

class MainView;
namespace Quillo::UI {
class UIOpenBoxForm;
}

/// The stage on which one box at a time is shown and opened. Events tell it what to do.
class OpenBoxView : public Component {
 public:
  /// Opens the box screen.
  void Init(::MainView* mainView);
  /// Closes it, and destroys the boxes of this visit.
  void Exit();
  /// Finishes the opening at once, even if the box is still on its way to the middle.
  void SkipOpen();
  void ShowCurBox();
  void HideCurBox();

  /// Tells the tutorial, once, of `HasNewSkin`.
  void CheckNewConditionSkin();
  /// Null for a button that is not on the box screen.
  SceneObject* GetTutorialButton(Quillo::UI::HighLightButton type) const;

  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;

  Ref<SceneObject> Scene;
  Ref<SpriteRenderer> BG;
  Ref<SceneObject> BoxRoot;
  Ref<Tov::Box::OperateManager> OperateManager;
  BoxType CurBoxType = BoxType::Default;
  int CurBoxId = -1;
  Ref<BoxBase> CurBox;
  /// A doll has just got its second skin.
  bool HasNewSkin = false;

  REFLECT(OpenBoxView, (), Scene, BG, BoxRoot, OperateManager)

 private:
  void ShowBox(BoxType type, int id);
  /// From the cache if it is there.
  BoxBase* LoadBox(BoxType type, int id);
  void OpenCurBox(std::function<void()> callback);

  std::map<std::string, Ref<BoxBase>> BoxList;
  Ref<Quillo::UI::UIOpenBoxForm> OpenBoxForm;
  Vec3 BoxRootOriginalPos;
  Vec3 BoxRootOriginalScale{1};
  Tween to_center_;
};
