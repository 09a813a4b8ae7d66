#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/puppet.h"
#include "engine/anim/tween.h"
#include "ui/form.h"

// A finger shows a gesture, again and again until its form closes. Times are in seconds, cells are indexes on
// the board in play, and positions are in canvas units from the middle of the screen.
namespace Quillo::UI {

struct SwapHint {
  int startIndex = 0;
  int toIndex = 0;
  /// Unused: the finger's clip sets the pace.
  float playTime = 0;
  float intervalTime = 0;
};

class UITutorialSwapHintForm : public UIFormBase {
 public:
  void Init(const SwapHint& hint);

  void PreOutAnim() override;
  void Close() override;
  /// A touch anywhere, and a move that the lesson refuses, show the swap again from its start, so that a
  /// refused one never goes unanswered.
  void OnCreate() override;
  void OnUpdate() override;

  Ref<SceneObject> Finger;
  Ref<Puppet> FingerAnim;

  REFLECT(UITutorialSwapHintForm, (UIFormBase), Finger, FingerAnim)

 private:
  void MoveAnimation(Vec3 from, Vec3 to, float interval);
  void StopCycle();
  void Restart();

  std::vector<int> timer;
  Tween slide_;
  Tween swell_;
  Vec3 rest_scale_{1};
  /// The swap being shown, while it is.
  std::optional<std::pair<Vec3, Vec3>> swap_;
  float interval_ = 0;
};

/// The times are unused: the finger's clip loops.
struct ClickHint {
  int index = 0;
  float playTime = 0;
  int clickTimes = 0;
  float intervalTime = 0;
};

class UITutorialClickHintForm : public UIFormBase {
 public:
  void Init(const ClickHint& hint);

  Ref<SceneObject> Anchor;
  Ref<Puppet> FingerAnim;
  int ClickTimes = 0;

  REFLECT(UITutorialClickHintForm, (UIFormBase), Anchor, FingerAnim)
};

struct BoxHint {
  /// Unused: the template says what the finger does.
  std::string animName;
  Vec2 pos;
  float playTime = 0;
  float intervalTime = 0;
};

class UITutorialBoxHintForm : public UIFormBase {
 public:
  void Init(const BoxHint& hint);

  void PostOutAnim() override;

  Ref<SceneObject> Anchor;
  Ref<SceneObject> FingerAnim;

  REFLECT(UITutorialBoxHintForm, (UIFormBase), Anchor, FingerAnim)

 private:
  void Blink(float shown, float hidden);

  Tween _tween;
};

struct DragHint {
  Vec2 startPos;
  Vec2 endPos;
  float playTime = 0;
  float intervalTime = 0;
};

class UITutorialDragHintForm : public UIFormBase {
 public:
  /// The first drag starts wherever `Anchor` stands.
  void Init(const DragHint& hint);

  void PreOutAnim() override;
  void OnDisable() override { _tween.Kill(); }

  Ref<SceneObject> Anchor;
  Curve MoveCurve;

  REFLECT(UITutorialDragHintForm, (UIFormBase), Anchor, MoveCurve)

 private:
  Tween _tween;
};

class UITutorialDecorationHintForm : public UITutorialDragHintForm {};
class UITutorialDressHintForm : public UITutorialDragHintForm {};

}  // namespace Quillo::UI
