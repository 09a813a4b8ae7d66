#pragma once

#include <functional>
#include <string>

#include "engine/anim/puppet.h"
#include "engine/anim/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/time/timers.h"
#include "ui/form.h"

namespace Quillo::UI {

/// What the guide says, and how.
struct TutorialTip {
  /// The `boardAnim` that makes the board come in or turn over.
  static constexpr int kAnimated = 1;

  /// An id of the text table.
  std::string content;
  Vec2 anchoredPos;
  Vec2 tipSize;
  bool showButton = false;
  /// Darkens the screen.
  bool showMask = false;
  /// Blocks all touches.
  bool enableMask = false;
  int boardAnim = 0;
  /// A clip of the doll.
  std::string emotion;
};

/// The guide doll and her speech board.
class UITutorialTipsForm : public UIFormBase {
 public:
  void Init(const TutorialTip& tip, std::function<void()> onOk);
  /// An animated board shows the new tip once it has turned halfway.
  void OnUpdateTutorialTipsForm(const TutorialTip& tip);
  void UpdateInfo(const TutorialTip& tip);
  void OnButtonOkClicked();
  void OnCreate() override;

  Ref<SceneObject> AnchoredPosition;
  Ref<SceneObject> TipRoot;
  /// They keep touches from both sides of the level's header, and so from the way out of the level.
  Ref<SceneObject> LeftMask, RightMask;
  Ref<Puppet> DollSkeletal;
  Ref<Animator> BoardAnim;
  Ref<Text> TextContent;
  Ref<SceneObject> OKButton;
  Ref<Image> MaskImage;
  Ref<SceneObject> TransBlockMask;

  REFLECT(UITutorialTipsForm, (UIFormBase), AnchoredPosition, TipRoot, LeftMask, RightMask, DollSkeletal,
          BoardAnim, TextContent, OKButton, MaskImage, TransBlockMask, OnButtonOkClicked)

 private:
  std::function<void()> OKCallBack;
  Tween MaskTween;
  int update_timer_ = kNoTimer;
};

/// Waits for a tap anywhere.
class UITutorialInvisibleButtonForm : public UIFormBase {
 public:
  void Init(std::function<void()> clickCallBack) { ClickCallBack = std::move(clickCallBack); }
  void OnButtonClicked();

  REFLECT(UITutorialInvisibleButtonForm, (UIFormBase), OnButtonClicked)

 private:
  std::function<void()> ClickCallBack;
};

/// Swallows all touches.
class UITutorialInvisibleMaskForm : public UIFormBase {
 public:
  void Init() {}
};

}  // namespace Quillo::UI
