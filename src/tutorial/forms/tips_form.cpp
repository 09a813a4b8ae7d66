#include "tutorial/forms/tips_form.h"

#include "data/text/translate_manager.h"
#include "engine/scene/registry.h"
#include "engine/ui/canvas.h"
#include "puzzle/core/game_events.h"
#include "tutorial/blackboard.h"
#include "ui/game_setting.h"

namespace Quillo::UI {

REGISTER_COMPONENT(UITutorialTipsForm);
REGISTER_COMPONENT(UITutorialInvisibleButtonForm);
REGISTER_COMPONENT(UITutorialInvisibleMaskForm);

using OrvaneFramework::StageTimer;

namespace {

constexpr float kMaskAlpha = 0.67f;
constexpr float kMaskFadeSeconds = 0.5f;
constexpr float kHalfTurnSeconds = 0.12f;

/// Whether the words are set on the bottom edge of the screen that the positions are written for.
bool OnTheBottomEdge(Vec2 position, Vec2 size) {
  constexpr float kOnTheEdge = 10;
  return position.y - size.y / 2 <= kOnTheEdge - engine::CanvasScaler().ReferenceSize.y / 2;
}

/// Words on the bottom edge keep to the bottom edge of a taller screen, where a level's board grows down over
/// the place they had.
Vec2 KeptToTheBottom(Vec2 position, Vec2 size, float height) {
  const float written = engine::CanvasScaler().ReferenceSize.y;
  if (height <= written || !OnTheBottomEdge(position, size)) return position;
  return {position.x, position.y - (height - written) / 2};
}

/// Where the guide stands, from the board's lower right corner. Beside a bar of words on the bottom edge,
/// where the screen leaves her room, so that she hides none of it; elsewhere holding the board's end. Her
/// feet stay clear of the window's edge.
Vec2 GuidePlace(Vec2 position, Vec2 size, float width) {
  constexpr float kHolding = 44, kBeside = 116, kFeet = 14;
  constexpr float kHalfWidth = 104, kEdge = 24;
  const bool room = position.x + size.x / 2 + kBeside + kHalfWidth + kEdge <= width / 2;
  return {OnTheBottomEdge(position, size) && room ? kBeside : kHolding, kFeet};
}

}  // namespace

// A touch that the lesson refuses makes the words nod, where the player's eyes will look for an answer.
void UITutorialTipsForm::OnCreate() {
  Listen<CellRefusedByLessonEvent>(this, [this] {
    if (Object()->IsActiveInHierarchy()) BoardAnim->SetTrigger("Pulse");
  });
}

void UITutorialTipsForm::Init(const TutorialTip& tip, std::function<void()> onOk) {
  StageTimer::Instance()->StopTimer(std::exchange(update_timer_, kNoTimer));
  OKCallBack = std::move(onOk);
  const float shade = MaskImage->Tint.a;
  UpdateInfo(tip);
  if (tip.boardAnim == TutorialTip::kAnimated) BoardAnim->SetTrigger("In");

  const float padding = MK_GameSetting::Instance()->GetExtraPadding();
  if (TutorialBlackBoard::HasFlag("IsHighLightButton")) LeftMask->SetActive(false);
  LeftMask->SetAnchoredPosition({padding, 0});
  RightMask->SetAnchoredPosition({-padding, 0});

  // The mask darkens from where it stands.
  if (!tip.showMask) return;
  MaskImage->Tint.a = shade;
  MaskTween = Tweens::Fade(MaskImage, kMaskAlpha, kMaskFadeSeconds);
}

void UITutorialTipsForm::OnUpdateTutorialTipsForm(const TutorialTip& tip) {
  // An earlier update that is still due would bring back its own words.
  StageTimer::Instance()->StopTimer(std::exchange(update_timer_, kNoTimer));
  if (tip.boardAnim == TutorialTip::kAnimated) {
    BoardAnim->SetTrigger("Switch");
  } else {
    UpdateInfo(tip);
  }
  update_timer_ = StageTimer::Start(this, kHalfTurnSeconds, [this, tip] { UpdateInfo(tip); });
}

void UITutorialTipsForm::UpdateInfo(const TutorialTip& tip) {
  const Vec2 screen = AnchoredPosition->Parent()->Size();
  AnchoredPosition->SetAnchoredPosition(KeptToTheBottom(tip.anchoredPos, tip.tipSize, screen.y));
  TipRoot->SetSizeDelta(tip.tipSize);
  DollSkeletal->Object()->SetAnchoredPosition(GuidePlace(tip.anchoredPos, tip.tipSize, screen.x));
  TextContent->Value = MK_TranslateManager::Instance()->Translate(tip.content);
  OKButton->SetActive(tip.showButton);
  TransBlockMask->SetActive(tip.enableMask);
  MaskTween.Kill();
  MaskImage->Tint.a = tip.showMask ? kMaskAlpha : 0;
  DollSkeletal->SetAnimation(tip.emotion, true);
}

void UITutorialTipsForm::OnButtonOkClicked() {
  if (OKCallBack) OKCallBack();
  Close();
}

void UITutorialInvisibleButtonForm::OnButtonClicked() {
  // The next step may reopen this very form.
  const auto callback = std::exchange(ClickCallBack, {});
  Close();
  if (callback) callback();
}

}  // namespace Quillo::UI
