/*
 * Moves the level's boards and feeds the level header. The boards hang under one root, and a
 * region is shown by shifting that root the opposite way, either at once or with a slide that
 * keeps `_isMoving` set until it ends. InitScene places the boards and starts a routine that
 * slides through all the stops, last to first. For the header, InitLevelData fills in public
 * fields and then raises an event, and later changes go out as events that name a counter by its
 * index in `Targets`.
 */
#include "puzzle/view/scene_view.h"

#include <ranges>

#include "data/sheets/cat_sheets.h"
#include "data/sheets/config_manager.h"
#include "engine/anim/animator.h"
#include "engine/assets/assets.h"
#include "engine/base/time.h"
#include "engine/render/screen.h"
#include "puzzle/core/board/board.h"
#include "puzzle/core/game_events.h"
#include "puzzle/core/level/level_manager.h"
#include "puzzle/core/scene/scene_model.h"
#include "puzzle/extras/hud_events.h"
#include "puzzle/extras/level_inspector.h"
#include "puzzle/extras/target_pictures.h"
#include "puzzle/match/plane_target_configuration.h"
#include "puzzle/view/effects/wind.h"
#include "puzzle/view/view_support.h"

using namespace puzzle_view;

REGISTER_COMPONENT(MK_GamePuzzleScene);

namespace {

/// A little under 16:9. A narrower screen has room above and below the board, which may then grow.
constexpr float kWideAspect = 1.7677778f;
constexpr float kMostGrowth = 1.1f;

constexpr float kSlideTime = 1.5f;
constexpr float kPauseAfterPan = 0.1f;
constexpr float kCounterEffectGap = 0.5f;
constexpr float kCounterEffectTime = 1;

/// A cat not met yet has no record, and plays its first level.
std::string CatTitle(int catIndex) {
  const auto* const cat = MK_ConfManager::Instance()->LoadNekoCatsSheet()->GetNekoCatsData(catIndex);
  return fmt::format("{} {}", cat ? cat->Name : "", MK_GameLevelManager::CurrentCatLevel(catIndex));
}

// The first case that applies wins: a cat's level, then a special title, then the level's number.
// An id of -1 means no number, and the asset's name stands in.
std::string TitleOf(const MK_GameData& data) {
  if (MK_GameLevelManager::CatIndex > 0) return CatTitle(MK_GameLevelManager::CatIndex);
  if (MK_GameLevelManager::IsUsingSpecialLevelTitle()) return MK_GameLevelManager::GetSpecialLevelTitle();
  return data.LevelId != -1 ? std::to_string(data.LevelId) : data.AssetName;
}

/// Null when the header has no such counter.
const SceneObject* CounterAt(int index) {
  const MK_LevelInspectorManager* const header = MK_LevelInspectorManager::Instance();
  if (!header || index < 0 || index >= std::ssize(header->LevelTargetCountPos)) return nullptr;
  return header->LevelTargetCountPos[index];
}

bool HasTarget(const TargetList& targets, MK_GameTargetType type) {
  return std::ranges::find(targets, type, &MK_LevelData::LevelTarget::Type) != targets.end();
}

/// Whether what is collected for `type` counts while `board` is in play: a level-wide goal always does, a
/// region's own only while that region is current. On a board alone, drop-collect always counts in its last
/// region.
bool CountsNow(const MK_PuzzleSceneInstance& scene, const MK_PuzzleBoard& board, MK_GameTargetType type) {
  if (HasTarget(scene.Data->Targets, type)) return true;
  if (HasTarget(board.SubTarget(), type)) return true;
  return type == MK_GameTargetType::DropCollect && scene.Boards.size() == 1 &&
         HasTarget(board.GetSubRegionTargets(board.GetSubRegionCount() - 1), type);
}

}  // namespace

void MK_GamePuzzleScene::OnCreate() {
  const bool narrow = Screen::Aspect() < kWideAspect;
  scaler->MatchWidthOrHeight = narrow ? 0 : 1;
  if (!narrow) return;
  // With the width fitted, this is the canvas height over the reference height. For a reference of
  // 1920 by 1080 and an aspect of 1.6, it is 1920 / 1.6 / 1080, about 1.11, which the cap brings
  // down to 1.1.
  const float spare = scaler->ReferenceSize.x / Screen::Aspect() / scaler->ReferenceSize.y;
  Object()->SetLocalScale(std::min(spare, kMostGrowth));
}

void MK_GamePuzzleScene::OnDestroy() { MK_WindAlongDropPathEffect::ClearWindConfig(); }

void MK_GamePuzzleScene::InitScene(const Boards& boards) {
  // Without this, a counter that sparkled just before could miss its first sparkle in the new
  // level.
  _targetEffTimers.clear();
  for (const MK_PuzzleBoard* board : boards) board->BoardView->SetPosition(board->Offset);
  // The view has to stand at the far end already, because the routine waits before its first
  // slide. `boards` must not be empty here.
  JumpToLast(boards.back());
  StartRoutine(NavigateBoards(boards));
}

// Unlike InitScene, it plays no pan and goes straight to the region in play.
void MK_GamePuzzleScene::ReloadScene(const Boards& boards) {
  for (const MK_PuzzleBoard* board : boards) board->BoardView->SetPosition(board->Offset);
  JumpToCur(CurrentBoard());
}

void MK_GamePuzzleScene::LeaveScene() {
  Raise(Quillo::UI::PuzzleEndEvent());
  MK_GameMain::Instance()->TopLayer->SetActive(false);
}

// The list is taken by value because the routine runs on over many frames, after the caller's list
// may be gone.
Routine MK_GamePuzzleScene::NavigateBoards(Boards boards) {
  _isNavigating = true;
  co_await Seconds(MK_PlaneTargetConfiguration::Instance()->sMultiBoardStartShowTime);
  // Both loops run backwards: boards A and B with two stops each are visited as B2, B1, A2, A1.
  for (const MK_PuzzleBoard* board : boards | std::views::reverse) {
    const std::vector<Vec3> stops = board->GetPositions();
    for (const Vec3& stop : stops | std::views::reverse) {
      StartMoveTo(stop);
      // One slide must end before the next begins, as both would move the same root. The flag is
      // cleared by the tween that StartMoveTo made.
      do co_await NextFrame();
      while (_isMoving);
    }
  }
  co_await Seconds(kPauseAfterPan);
  _isNavigating = false;
}

// The root moves against the region: one at (12, -3) puts the root at (-12, 3), with z held at 0.
void MK_GamePuzzleScene::JumpToLast(MK_PuzzleBoard* board) {
  BoardGroupRoot->SetLocalPosition(Vec3(-Vec2(board->GetLastPosition()), 0));
}

void MK_GamePuzzleScene::JumpToCur(MK_PuzzleBoard* board) {
  BoardGroupRoot->SetLocalPosition(Vec3(-Vec2(board->GetCurPosition()), 0));
}

// The counters are marked as the slide sets out, not when it ends. The opening pan uses the other
// overload, so passing over a region leaves the marks alone.
void MK_GamePuzzleScene::StartMoveTo(MK_PuzzleBoard* board) {
  ShowLiveTargets(board);
  StartMoveTo(board->GetCurPosition());
}

void MK_GamePuzzleScene::StartMoveTo(Vec3 position) {
  // Set here and not in OnStart, so that IsMoving is already true when this call returns.
  _isMoving = true;
  Tweens::LocalMove(BoardGroupRoot, -position, kSlideTime)
      .SetEase(Ease::InOutSine)
      .OnStart([] { Raise(BoardMovingEvent()); })
      .OnComplete([this] { _isMoving = false; });
}

void MK_GamePuzzleScene::ShakePan() { PanAnim->SetTrigger("Shake"); }

// Bind must have come first: this and the lookups below use the model without a check.
MK_PuzzleBoard* MK_GamePuzzleScene::CurrentBoard() const { return SceneInstance->CurrentBoard(); }

MK_GamePuzzleBlock* MK_GamePuzzleScene::GetGameBlock(int x, int y) const {
  return CurrentBoard()->GetGameBlock(x, y);
}

const BlockGrid* MK_GamePuzzleScene::BlockGrids() const { return CurrentBoard()->BoardView->BlockGrids(); }

SceneObject* MK_GamePuzzleScene::GetGridLayer(std::string_view name) const {
  return CurrentBoard()->BoardView->GetGridLayer(name);
}

void MK_GamePuzzleScene::InitLevelData(const MK_GameData* data, TargetList& targets) {
  const auto hidden =
      std::ranges::find(targets, MK_GameTargetType::DropOut, &MK_LevelData::LevelTarget::Type);
  if (hidden != targets.end()) targets.erase(hidden);

  Level = TitleOf(*data);
  Limit = data->LeftStep;
  // The order of `targets`, after the removal above, becomes the index by which later events name
  // a counter.
  Targets.clear();
  for (const MK_LevelData::LevelTarget& target : targets) {
    Targets.push_back({UIUtilityManager::GetTargetSprite(target.Type), target.Count, target.Type});
  }
  // The marks are set before the event, so that its listeners find complete data. Without a
  // current board, they all stay false.
  if (SceneInstance && SceneInstance->CurrentBoard()) {
    for (TargetInfo& target : Targets)
      target.Waiting = Waits(target.Type, target.Count, *SceneInstance->CurrentBoard());
  }
  Raise(Quillo::UI::InitLevelInspectorEvent());
}

// A goal with nothing left to collect does not wait, whatever region is in play.
bool MK_GamePuzzleScene::Waits(MK_GameTargetType type, int left, const MK_PuzzleBoard& board) const {
  return left > 0 && !CountsNow(*SceneInstance, board, type);
}

void MK_GamePuzzleScene::ShowLiveTargets(const MK_PuzzleBoard* board) {
  if (!SceneInstance || !board) return;
  for (int index = 0; index < std::ssize(Targets); ++index) {
    TargetInfo& target = Targets[index];
    const bool waiting = Waits(target.Type, SceneInstance->GetTargetCount(target.Type), *board);
    // Only a counter whose state flips raises an event, so calling this again for the same region
    // is silent.
    if (waiting == target.Waiting) continue;
    target.Waiting = waiting;
    Raise(Quillo::UI::TargetWaitingChangedEvent(index, waiting));
  }
}

// The new number goes out on every call, but the sparkle is held back: after one at 10.0 seconds,
// a change at 10.4 shows none and one at 10.6 does. A sparkle left out does not restart the gap.
// Unscaled time keeps the gap the same at any game speed.
void MK_GamePuzzleScene::NotifyTargetCountChange(int index, int count, bool changed) {
  Raise(Quillo::UI::TargetNumChangedEvent(index, count, changed));

  const SceneObject* const counter = CounterAt(index);
  if (!counter || !counter->IsActiveInHierarchy()) return;
  // A new entry starts at time 0, so `first_time` is needed to let a counter sparkle within the
  // clock's first half second.
  const auto [last, first_time] = _targetEffTimers.try_emplace(index);
  if (!first_time && Time::UnscaledNow() - last->second <= kCounterEffectGap) return;
  last->second = Time::UnscaledNow();
  Effects::PlayEffect("FX_levelinspector_target", counter->Position(), kCounterEffectTime);
}

// With no delay, the event goes out within this call. Otherwise it carries the amount given now,
// even if another update comes in between.
void MK_GamePuzzleScene::UpdateBonusCoin(int coin, float delay) {
  if (delay <= 0) return UpdateBonusCoinInternal(coin);
  AfterFrameTime(this, delay, [coin] { UpdateBonusCoinInternal(coin); });
}

void MK_GamePuzzleScene::UpdateBonusCoinInternal(int coin) {
  Raise(Quillo::UI::LastBonusCoinUpdateEvent(coin));
}
