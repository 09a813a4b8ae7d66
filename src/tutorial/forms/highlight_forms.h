#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/form.h"

namespace Quillo::UI {

/// A control that a highlight has borrowed, and where it belongs.
struct TutorialHighlightItemInfo {
  Ref<SceneObject> Target;
  Ref<SceneObject> OldParent;
  int sibling_index = 0;
  Vec3 position;
  Vec3 scale;
  /// The one that the highlight listens to, if any.
  Ref<engine::Button> Button;
  /// A figure with a draw order of its own would stay beneath the mask, so it gives that up meanwhile.
  Ref<Drawable> figure;
  std::optional<int> oldLayer, oldLayerOrder;
};

/// Lifts controls of other screens above a dark mask, and gives them back as it closes.
class UITutorialHighlightForm : public UIFormBase {
 public:
  void Close() override;

  Ref<SceneObject> TransHighLightItems;
  /// The ring.
  Ref<SceneObject> HightlightCicle;

  REFLECT(UITutorialHighlightForm, (UIFormBase), TransHighLightItems, HightlightCicle)

 protected:
  /// A click on `button`, which may be null, confirms.
  void Lift(SceneObject* target, Button* button);
  void ReturnItems();
  /// Null hides the ring.
  void PlaceRing(const SceneObject* target, Vec2 size);
  /// Closes the form, then calls back.
  virtual void OnButtonOkClicked();

  std::vector<TutorialHighlightItemInfo> HighlightItems;
  std::function<void()> ClickCallBack;
};

struct HudHighlight {
  /// Of the ring.
  Vec2 size;
  /// Which of the targets the ring and the arrow mark, from 1.
  int targetItemIndex = 1;
  /// Of the arrow, in degrees. At 0 it points down at the target.
  float hintRotation = 0;
  /// Paths such as "Right.Powers.[0]", below the level's header, or else below the interface's canvas.
  std::vector<std::string> targets;
};

/// Shows parts of the level's header. A negative rotation hides the arrow.
class UITutorialHighlightInspectorForm : public UITutorialHighlightForm {
 public:
  void Init(const HudHighlight& highlight);

  Ref<SceneObject> TransHintArrow;

  REFLECT(UITutorialHighlightInspectorForm, (UITutorialHighlightForm), TransHintArrow)

 protected:
  /// Logs and skips a target that is missing, or that lacks a needed button.
  void LiftAndMark(const HudHighlight& highlight, bool needs_buttons);
};

/// Waits for a click on one of the header's buttons.
class UITutorialHighlightInspectorButtonForm : public UITutorialHighlightInspectorForm {
 public:
  void Init(const HudHighlight& highlight, std::function<void()> callBack);

  /// With no button to wait for, it confirms at once.
  void Show() override;
  /// Its buttons are borrowed, and must go back in working order.
  void DisableAllButtons() override {}
};

struct ButtonHighlight {
  /// Of the ring, which marks the first target.
  Vec2 size;
  bool ShowMask = false;
  /// Names or numbers of `HighLightButton`.
  std::vector<std::string> targets;
  /// A tap on the mask confirms too.
  bool ForceButton = false;
  /// Nothing confirms: the script closes the form.
  bool noButton = false;
};

/// Waits for a click on a button of the screens outside the level. With none to click, any tap will do.
class UITutorialHighlightUIForm : public UITutorialHighlightForm {
 public:
  /// Null when its screen is not there.
  static SceneObject* GetButtonTransform(std::string_view buttonName);

  void OnCreate() override;
  void Init(const ButtonHighlight& highlight, std::function<void()> clickCallBack);
  void OnButtonOkClicked() override;

  void Close() override;

  /// It has a button and a canvas group.
  Ref<SceneObject> Mask;
  /// The hand, which stands with the ring but over the controls that the ring goes beneath.
  Ref<SceneObject> Pointer;
  bool NoButton = false;

  REFLECT(UITutorialHighlightUIForm, (UITutorialHighlightForm), Mask, Pointer)
};

}  // namespace Quillo::UI
