#include "tutorial/forms/tips_form.h"

#include "data/text/translate_manager.h"
#include "engine/render/camera.h"
#include "engine/scene/registry.h"
#include "engine/ui/canvas.h"
#include "puzzle/core/board/block.h"
#include "puzzle/core/board/board.h"
#include "puzzle/core/controller.h"
#include "puzzle/core/game_events.h"
#include "puzzle/core/scene/scene_model.h"
#include "puzzle/extras/level_inspector.h"
#include "puzzle/view/board/block_view.h"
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

constexpr float kHolding = 44, kBeside = 116, kFeet = 14;
constexpr float kHalfWidth = 104, kEdge = 24;

/// Where the guide stands, from the board's lower right corner. Beside a bar of words on the bottom edge,
/// where the screen leaves her room, so that she hides none of it; elsewhere holding the board's end. Her
/// feet stay clear of the window's edge.
Vec2 GuidePlace(Vec2 position, Vec2 size, float width) {
  const bool room = position.x + size.x / 2 + kBeside + kHalfWidth + kEdge <= width / 2;
  return {OnTheBottomEdge(position, size) && room ? kBeside : kHolding, kFeet};
}

/// The rectangle of `object`, seen through its own camera, in the space of `space`.
std::optional<Rect> SeenIn(const SceneObject& space, const SceneObject& object) {
  const Camera* camera = engine::Canvas::CameraOf(&object);
  if (!camera) return std::nullopt;
  const Rect world = object.WorldRect();
  const auto local = [&](Vec2 corner) {
    return engine::Canvas::ScreenToLocal(&space, Vec2(camera->WorldToScreen({corner, 0})));
  };
  const Vec2 a = local(world.min), b = local(world.max);
  return Rect{glm::min(a, b), glm::max(a, b)};
}

/// The squares of the cells of the level being played, in the space of `space`; none out of a level.
std::vector<Rect> CellsIn(const SceneObject& space) {
  std::vector<Rect> cells;
  const MK_PuzzleSceneInstance* scene =
      MK_PuzzleGameMain::IsGamePlaying() ? MK_PuzzleGameMain::MK_PuzzleScene() : nullptr;
  const MK_PuzzleBoard* board = scene ? scene->CurrentBoard() : nullptr;
  if (!board) return cells;
  for (const MK_PuzzleBlockInstance* cell : board->ActiveBlocks()) {
    if (!cell->IsActiveSceneBlock()) continue;
    if (const auto square = SeenIn(space, *cell->SceneBlock->Object())) cells.push_back(*square);
  }
  return cells;
}

/// The level's side panel of powers and boosts, beside the board's right end; none out of a level.
std::optional<Rect> SidePanelIn(const SceneObject& space) {
  const MK_LevelInspectorManager* hud =
      MK_PuzzleGameMain::IsGamePlaying() ? MK_LevelInspectorManager::Instance() : nullptr;
  if (!hud || !hud->RightAnim) return std::nullopt;
  return SeenIn(space, *hud->RightAnim->Object());
}

bool Overlap(const Rect& a, const Rect& b) {
  constexpr float kTouch = 1;
  return a.min.x + kTouch < b.max.x && b.min.x + kTouch < a.max.x && a.min.y + kTouch < b.max.y &&
         b.min.y + kTouch < a.max.y;
}

/// Where the words stand and how large they are, and where their guide stands, if she does.
struct TipLayout {
  Vec2 position, size, guide;
  bool guided = true;
};

/// Words beside the board that would hide its side panel go above the panel, between the board's end and the
/// window's edge, where the guide has no room to stand and stays away.
TipLayout OverTheSidePanel(const TipLayout& layout, const Rect& board, const Rect& side, Vec2 screen) {
  constexpr float kGap = 10, kFrame = 16, kLeast = 140, kWidest = 520;
  const Rect room{{board.max.x + kFrame + kGap, side.max.y + kGap},
                  {screen.x / 2 - kEdge, screen.y / 2 - kGap}};
  if (room.Width() < 2 * kLeast || room.Height() < kLeast) return layout;
  const Vec2 size(std::min(room.Width(), kWidest), std::min(room.Height(), layout.size.y));
  return {{(room.min.x + room.max.x) / 2, room.min.y + size.y / 2}, size, layout.guide, false};
}

/// Words set beside the board's right end, where a wider screen's board grows under them, go beneath the
/// board if it leaves them room there: along the bottom edge, ending where the guide can stand just past
/// the board's right end, so that neither hides a cell.
TipLayout LaidOut(Vec2 position, Vec2 size, Vec2 screen, const std::vector<Rect>& cells,
                  const std::optional<Rect>& side) {
  TipLayout layout{position, size, GuidePlace(position, size, screen.x)};
  if (cells.empty()) return layout;
  const Rect words{position - size / 2.f, position + size / 2.f};
  Rect board = cells.front();
  bool covered = false;
  for (const Rect& cell : cells) {
    board = {glm::min(board.min, cell.min), glm::max(board.max, cell.max)};
    covered = covered || Overlap(words, cell);
  }
  const bool beside = words.min.x > (board.min.x + board.max.x) / 2;
  if (!covered && beside && side && Overlap(words, *side))
    return OverTheSidePanel(layout, board, *side, screen);
  if (!covered || !beside) return layout;

  // The board's frame stands a little past its cells.
  constexpr float kGap = 10, kFrame = 16, kLeast = 140, kBar = 820;
  const float bottom = -screen.y / 2, left = -screen.x / 2 + kEdge;
  const float room = board.min.y - bottom - 2 * kGap;
  if (room < kLeast) return layout;
  const float right = board.max.x + kFrame + kHalfWidth - kHolding;
  const Vec2 beneath(std::min(kBar, right - left), std::min(size.y, room));
  return {{right - beneath.x / 2, bottom + kGap + beneath.y / 2}, beneath, {kHolding, kFeet}};
}

}  // namespace

// A move that the lesson refuses makes the words pulse, where the player's eyes will look for an answer.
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
  SceneObject& space = *AnchoredPosition->Parent();
  const Vec2 screen = space.Size();
  const TipLayout layout = LaidOut(KeptToTheBottom(tip.anchoredPos, tip.tipSize, screen.y), tip.tipSize,
                                   screen, CellsIn(space), SidePanelIn(space));
  AnchoredPosition->SetAnchoredPosition(layout.position);
  TipRoot->SetSizeDelta(layout.size);
  // She stands beside the words rather than on them, so that she holds still while they pulse.
  DollSkeletal->Object()->SetAnchoredPosition(layout.guide + Vec2(layout.size.x, -layout.size.y) / 2.f);
  DollSkeletal->Object()->SetActive(layout.guided);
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
