#pragma once

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/ui/button.h"
#include "foundation/prelude.h"
#include "foundation/time/time_utility.h"
#include "ui/ui_types.h"

namespace Quillo::UI {

/// The base of every screen and dialog. A caller opens it through the `UIManager`, sets it up, and shows it.
/// Its animator's events drive the rest. See docs/forms.md.
class UIFormBase : public Component {
 public:
  /// Finds the animator and the buttons. An override calls it first.
  void OnStart() override;

  /// At each opening, while the form is still hidden.
  virtual void Open(const UIUserData& /*userData*/) {}
  virtual void Show();
  virtual void Close();
  /// `Close`, with the close button's sound.
  virtual void OnCloseBtn();

  // The animator calls these at both ends of its in and out states.
  virtual void PreInAnim();
  virtual void PostInAnim();
  virtual void PreOutAnim();
  /// Also ends a cover: see `isCover`.
  virtual void PostOutAnim();

  // The manager calls these when another pop form comes over this one, and when that has gone.
  virtual void Cover();
  virtual void Refocus();

  virtual void DisableAllButtons();
  virtual void EnableAllButtons();

  /// Never released from the cache.
  bool IsPermanent = false;
  UIFormType Type = UIFormType::Pop;
  bool HasMask = true;
  /// Closes the form.
  Ref<Button> MaskButton;
  Ref<Animator> Anim;
  std::string Out_Anim = "out";
  std::string In_Anim = "in";
  /// The form is leaving because another covers it, and will come back.
  bool isCover = false;

  // Kept by the manager.
  DateTime LastCloseTime;
  UIFormAState State = UIFormAState::Load;
  UIGroupType Parent = UIGroupType::Bottom;

  /// Those that were active when the form started.
  std::vector<Ref<Button>> AllButtons;

  /// Between `Close` or `Cover` and the end of the out animation. Meanwhile nothing of the form answers a
  /// touch.
  bool IsLeaving() const { return leaving_; }

  REFLECT(UIFormBase, (), IsPermanent, Type, HasMask, MaskButton, Out_Anim, In_Anim, Close, OnCloseBtn,
          PreInAnim, PostInAnim, PreOutAnim, PostOutAnim)

 private:
  friend class UIManager;

  void Leave();
  /// Through the canvas group on the form's root: the buttons that came later (a tab's, a page's) as well.
  void SetTouchable(bool touchable);
  /// Another state has cut the out animation short: the form goes all the same, and at once.
  void OnStateLeft(const std::string& state);
  void SetButtonsInteractable(bool interactable);

  /// Nothing that the form does meanwhile, an event's answer or an animation, brings it back.
  bool leaving_ = false;
};

}  // namespace Quillo::UI
