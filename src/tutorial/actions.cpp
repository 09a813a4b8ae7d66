/*
 * Defines the steps that a tutorial is built from and the table that creates them by name. Most
 * are aliases that join a reader, which turns the arguments into a typed setting, to a function
 * that does the work. Init reads the arguments, StartAction acts, and OnGameEvent tells whether an
 * event completes the step. Steps that wait for a button or a timer hand out a callback, which
 * raises the finish event for their own ids. Board steps look cells up through FindCell, and the
 * collection steps reach their screens through shared instances.
 */
#include <algorithm>

#include "app/scene_manager.h"
#include "collection/view/box/open_box_view.h"
#include "collection/view/box/operate_manager.h"
#include "collection/view/main_view.h"
#include "engine/base/strings.h"
#include "foundation/storage/string_converter.h"
#include "foundation/time/timers.h"
#include "fx/audio.h"
#include "puzzle/core/board/block.h"
#include "puzzle/core/board/board.h"
#include "puzzle/core/controller.h"
#include "puzzle/core/scene/scene_model.h"
#include "puzzle/extras/forms/item_buy_form.h"
#include "puzzle/view/board/block_view.h"
#include "puzzle/view/tiles/joined_tiles.h"
#include "tutorial/blackboard.h"
#include "tutorial/forms/tutorial_forms.h"
#include "tutorial/script.h"
#include "tutorial/tutorial_events.h"
#include "ui/status_bar/status_bar_form.h"
#include "ui/ui_manager.h"

namespace Tov::Tutorial {
namespace {

using namespace Quillo::UI;
using enum TutorialEventEnum;
using Arguments = TutorialArguments;

// The kinds of action.

/// Takes no arguments, and is done at once.
template <auto kWork>
struct Do : TutorialActionBase {
  // The function is a template argument, so each alias naming another function is a type of its
  // own, which Make can build without arguments.
  void StartAction() override { kWork(); }
};

/// Hands what `kRead` makes of its arguments to `kWork`, and is done at once.
template <auto kRead, auto kWork>
struct DoWith : TutorialActionBase {
  // Arguments are read once, here; StartAction sees only the setting.
  void Init(const Arguments& arguments) override { setting = kRead(arguments); }
  void StartAction() override { kWork(setting); }

  // The type follows from what the reader returns. It must have a default value, and kWork must
  // accept it.
  std::invoke_result_t<decltype(kRead), const Arguments&> setting{};
};

// Does nothing of its own on starting, and ends at the first event of its kind. Whatever else the
// event carries is not looked at.
template <TutorialEventEnum kKind>
struct WaitFor : TutorialActionBase {
  bool OnGameEvent(const GameTutorialEvent& event) override { return event.TutorialEventType == kKind; }
};

/// Is done when the callback that it hands out is called.
struct WaitForCallback : TutorialActionBase {
  // Turns down each game event, so that the step ends by its callback and not by something that
  // happens meanwhile.
  bool OnGameEvent(const GameTutorialEvent&) override { return false; }

  std::function<void()> Finisher() const {
    // The event is built now and held by value, so the callback keeps no pointer to the action.
    // The ids must therefore be set before Finisher is called, as they would not be read again.
    return [event = GameTutorialActionFinishEvent(TutorialID, ActionID)] { Raise(event); };
  }
};

// Reading arguments.

std::string ReadName(const Arguments& arguments) { return arguments.Text(0); }

// Takes every argument as a cell, without the filter of ReadAllowedCells, so a list for
// highlighting should hold nothing but indices.
std::vector<int> ReadCells(const Arguments& arguments) {
  std::vector<int> cells;
  for (size_t i = 0; i < arguments.Count(); ++i) cells.push_back(arguments.Int(i));
  return cells;
}

/// Skips whatever is no cell index.
std::vector<int> ReadAllowedCells(const Arguments& arguments) {
  std::vector<int> cells;
  for (size_t i = 0; i < arguments.Count(); ++i) {
    // Text that is no number becomes -1 and is dropped along with negative numbers: "4", "x", "0"
    // give {4, 0}.
    const int cell = StringConverter::StringToInt(arguments.Optional(i), -1);
    if (cell >= 0) cells.push_back(cell);
  }
  return cells;
}

// A pair fills two places, so the position takes arguments 1 and 2, the size 3 and 4, and the
// flags begin at 5. Only 8 and 9 are read as optional.
TutorialTip ReadTip(const Arguments& arguments) {
  // Left empty, it becomes "clap"; otherwise it is put in lower case, so "Happy" and "happy" are
  // the same.
  const std::string_view emotion = arguments.Optional(9);
  return {.content = arguments.Text(0),
          .anchoredPos = arguments.Pair(1),
          .tipSize = arguments.Pair(3),
          .showButton = arguments.Bool(5),
          .showMask = arguments.Bool(6),
          .enableMask = arguments.Bool(7),
          .boardAnim = StringConverter::StringToInt(arguments.Optional(8)),
          .emotion = emotion.empty() ? "clap" : ToLower(emotion)};
}

// Two whole numbers come first, then two decimals. The values are passed by position, so a change
// of order in SwapHint has to be matched here.
SwapHint ReadSwapHint(const Arguments& arguments) {
  return {arguments.Int(0), arguments.Int(1), arguments.Float(2), arguments.Float(3)};
}

// Whole numbers and decimals alternate here, unlike in ReadSwapHint, so arguments cannot be copied
// from one kind of hint to the other.
ClickHint ReadClickHint(const Arguments& arguments) {
  return {arguments.Int(0), arguments.Float(1), arguments.Int(2), arguments.Float(3)};
}

// A name, a pair in places 1 and 2, then decimals at 3 and 4.
BoxHint ReadBoxHint(const Arguments& arguments) {
  return {arguments.Text(0), arguments.Pair(1), arguments.Float(3), arguments.Float(4)};
}

// Two pairs fill places 0 to 3, which puts the decimals at 4 and 5. The decoration and dress hints
// share this layout.
DragHint ReadDragHint(const Arguments& arguments) {
  return {arguments.Pair(0), arguments.Pair(2), arguments.Float(4), arguments.Float(5)};
}

// The index comes first, the size takes places 1 and 2, and the rotation 3. Everything from place
// 4 on is a target, so six arguments name two targets.
HudHighlight ReadHudHighlight(const Arguments& arguments) {
  HudHighlight highlight{.size = arguments.Pair(1),
                         .targetItemIndex = arguments.Int(0),
                         .hintRotation = arguments.Float(3),
                         .targets = {arguments.Text(4)}};
  for (size_t i = 5; i < arguments.Count(); ++i) highlight.targets.push_back(arguments.Text(i));
  return highlight;
}

ButtonHighlight ReadButtonHighlight(const Arguments& arguments) {
  ButtonHighlight highlight;
  highlight.size = arguments.Pair(0);
  highlight.ShowMask = arguments.Bool(2);
  // Names run until the first argument that ParseBool accepts, then come up to two flags. After a
  // size and a mask flag, "Play", "Shop", "true" give two targets, ForceButton on and noButton
  // off. A target therefore cannot be called "true".
  size_t i = 3;
  for (; i < arguments.Count() && !StringConverter::ParseBool(arguments.Optional(i)); ++i)
    highlight.targets.push_back(arguments.Text(i));
  // The count is checked before each flag is read, so a flag left out is simply false.
  highlight.ForceButton = i < arguments.Count() && arguments.Bool(i);
  highlight.noButton = i + 1 < arguments.Count() && arguments.Bool(i + 1);
  return highlight;
}

/// The number counts only when a second argument follows it.
int ReadDecorateCell(const Arguments& arguments) { return arguments.Count() > 1 ? arguments.Int(0) : 1; }

// The board.

constexpr const char* kHighlightTile = "Fendl_PuzzleHighLightPan";

// Null outside a game, and also when the scene or its board is absent. The scene is asked for only
// while a game is being played.
MK_PuzzleBoard* BoardInPlay() {
  const MK_PuzzleSceneInstance* scene =
      MK_PuzzleGameMain::IsGamePlaying() ? MK_PuzzleGameMain::MK_PuzzleScene() : nullptr;
  return scene ? scene->CurrentBoard() : nullptr;
}

MK_PuzzleBlockInstance* FindCell(int index) {
  const MK_PuzzleBoard* board = BoardInPlay();
  MK_PuzzleBlockInstance* cell = board ? board->GetBlock(index) : nullptr;
  // A cell counts only with its SceneBlock, so callers may use that pointer without a test of
  // their own.
  if (cell && cell->SceneBlock) return cell;
  Log::Error("[Tutorial] There is no cell {} in play", index);
  return nullptr;
}

void HighlightCells(const std::vector<int>& cells) {
  // Refresh receives this test along with the cell, so it can ask whether another cell is lit too.
  // It accepts null, as there may be no cell to ask about.
  const auto is_listed = [&](const MK_PuzzleBlockInstance* cell) {
    return cell && std::ranges::count(cells, cell->Index) > 0;
  };
  // The test covers the whole list from the start: with {3, 4}, cell 4 already counts while cell 3
  // is refreshed. A cell that is not in play is logged and skipped, and the rest are still lit.
  for (const int index : cells) {
    if (MK_PuzzleBlockInstance* cell = FindCell(index))
      MK_SpliceUtility::Refresh(cell, kHighlightTile, is_listed);
  }
}

void ClearCellHighlights() {
  // Clears by tile name, so it needs no list of the cells that were lit. Outside a game it does
  // nothing.
  if (BoardInPlay()) MK_SpliceUtility::Clear(kHighlightTile);
}

// The collection screens.

SceneObject* FindDecorateCell(int number) {
  const UIMainStatusBarForm* bar = Quillo::Scene::DollsSceneManager::Instance()->MainStatusBarForm;
  // Numbers in the arguments start at 1 and the bar's cells at 0, so the default of
  // ReadDecorateCell, 1, means the first cell.
  return bar ? bar->GetDecorateCell(number - 1) : nullptr;
}

/// A canvas of its own puts the cell above the tutorial's forms, for the eye and for the finger.
void LiftDecorateCell(int number) {
  // Has to stay above the sorting order of the tutorial's forms, or the lifted cell would be
  // covered by them.
  constexpr int kAboveAllForms = 10000;
  if (SceneObject* cell = FindDecorateCell(number))
    cell->AddComponent<Canvas>()->SortingOrder = kAboveAllForms;
}

/// However often it was lifted. A canvas goes at the end of the frame, so a lift that follows still holds.
void LowerDecorateCell(int number) {
  const SceneObject* cell = FindDecorateCell(number);
  if (!cell) return;
  // Removes every canvas found on the cell, not just the last one added, so the cell must not rely
  // on a canvas of its own. As they go later, the list is not altered during the walk.
  for (const auto& component : cell->Components()) {
    if (auto* canvas = dynamic_cast<Canvas*>(component.get())) Scene::Destroy(canvas);
  }
}

void LockBoxGestures() {
  // Without a main view there is nothing to lock, and the step still passes. A script that locks
  // has to unlock with UnlockBoxOpreateAction.
  if (const MainView* view = MainView::Instance()) view->OpenBox->OperateManager->LockOperate(true);
}

void UnlockBoxGestures() {
  if (const MainView* view = MainView::Instance()) view->OpenBox->OperateManager->UnLockOperate(true);
}

void ShowDialog(const TutorialTip& tip) {
  // Played only when a dialog is opened; UpdateTutorialDialogAction goes straight to the form and
  // stays silent.
  MK_AudioManager::PostEvent(FWEvent::UI_Dialog_Play);
  TutorialForms::OpenTutorialTipsForm(tip);
}

// The actions.

using Forms = TutorialForms;

using LockNodeAction = DoWith<ReadAllowedCells, TutorialBlackBoard::AddLimitedBlocks>;
using UnlockNodeAction = Do<TutorialBlackBoard::ClearLimitedBlocks>;
using SetBlackBoardFlagAction = DoWith<ReadName, TutorialBlackBoard::SetFlag>;
using ResetBlackBoardFlagAction = DoWith<ReadName, TutorialBlackBoard::ResetFlag>;

using WaitPopAction = WaitFor<PopHappend>;
using WaitSwapAction = WaitFor<SwapHappend>;
using WaitIdleAction = WaitFor<PuzzleIdle>;
using WaitBoxOpreateAction = WaitFor<BoxOpreate>;
using WaitDecorationAction = WaitFor<Decoration>;
using WaitDressAction = WaitFor<Dress>;
using WaitGetItemAction = WaitFor<GetItem>;

using ShowTutorialDialogAction = DoWith<ReadTip, ShowDialog>;
using UpdateTutorialDialogAction = DoWith<ReadTip, Forms::UpdateTutorialTipsForm>;
using HideTutorialDialogAction = Do<Forms::CloseTutorialTipsForm>;
using ShowInvisibleMask = Do<Forms::OpenTutorialInvisibleMaskForm>;
using HideInvisibleMask = Do<Forms::CloseTutorialInvisibleMaskForm>;

using ShowNodeHighlightAction = DoWith<ReadCells, HighlightCells>;
using HideNodeHighlightAction = Do<ClearCellHighlights>;
using HighlightInspectorUIAction = DoWith<ReadHudHighlight, Forms::OpenTutorialHighlightInspectorForm>;
using CloseHighlightInspectorUIAction = Do<Forms::CloseTutorialHighlightInspectorForm>;
using CloseHighlightMainUIButtonAction = Do<Forms::CloseTutorialHighlightUIForm>;

using ShowSwapHintAction = DoWith<ReadSwapHint, Forms::OpenTutorialSwapHintForm>;
using HideSwapHintAction = Do<Forms::CloseTutorialSwapHintForm>;
using ShowClickHintAction = DoWith<ReadClickHint, Forms::OpenTutorialClickHintForm>;
using HideClickHintAction = Do<Forms::CloseTutorialClickHintForm>;
using ShowBallsAction = DoWith<ReadBoxHint, Forms::OpenTutorialBoxHintForm>;
using HideBallsAction = Do<Forms::CloseTutorialBoxHintForm>;
using ShowHomeAction = DoWith<ReadDragHint, Forms::OpenTutorialDecorationHintForm>;
using HideHomeAction = Do<Forms::CloseTutorialDecorationHintForm>;
using ShowWearAction = DoWith<ReadDragHint, Forms::OpenTutorialDressHintForm>;
using HideWearAction = Do<Forms::CloseTutorialDressHintForm>;

using ShowHomeLockAction = DoWith<ReadDecorateCell, LiftDecorateCell>;
using HideHomeLockAction = DoWith<ReadDecorateCell, LowerDecorateCell>;
using LockBoxOpreateAction = Do<LockBoxGestures>;
using UnlockBoxOpreateAction = Do<UnlockBoxGestures>;

struct WaitForTimeAction : WaitForCallback {
  void Init(const Arguments& arguments) override {
    seconds = StringConverter::StringToFloat(arguments.Optional(0));
  }
  void StartAction() override {
    // Zero or less starts no timer; the finish event is then raised from within StartAction.
    if (seconds <= 0) return Finisher()();
    OrvaneFramework::StageTimer::Start(this, seconds, Finisher());
  }

  float seconds = 0;
};

/// Its button lies beneath the other tutorial forms, so none of them may block touches meanwhile.
struct WaitForClickAction : WaitForCallback {
  void StartAction() override {
    auto* form = OpenForm<UITutorialInvisibleButtonForm>("Tutorial/UITutorialInvisibleButtonForm");
    if (!form) return;
    // The callback is in place before the button is shown, so the first tap already counts.
    form->Init(Finisher());
    form->Show();
  }
};

struct RewardAction : WaitForCallback {
  void Init(const Arguments& arguments) override { purchase = arguments.Text(0); }
  // Both callbacks are the same, so whichever one Offer calls, the tutorial moves on.
  void StartAction() override { UIItemBuyForm::Offer(purchase, Finisher(), Finisher()); }

  std::string purchase;
};

// Reads the same arguments as HighlightInspectorUIAction, but passes a Finisher to its form and
// waits for it, where the other is done once its form is open.
struct HighlightInspectorButtonAction : WaitForCallback {
  void Init(const Arguments& arguments) override { highlight = ReadHudHighlight(arguments); }
  void StartAction() override { Forms::OpenTutorialHighlightInspectorButtonForm(highlight, Finisher()); }

  HudHighlight highlight;
};

struct HighlightMainUIButtonAction : WaitForCallback {
  void Init(const Arguments& arguments) override { highlight = ReadButtonHighlight(arguments); }
  void StartAction() override { Forms::OpenTutorialHighlightUIForm(highlight, Finisher()); }
  // With noButton set, the next game event of whatever kind ends the step. Otherwise, as in the
  // base, only the callback does.
  bool OnGameEvent(const GameTutorialEvent&) override { return highlight.noButton; }

  ButtonHighlight highlight;
};

// Gives each action a factory of the same signature, returning the base type, so that all of them
// fit in one table.
template <class Action>
std::unique_ptr<TutorialActionBase> Make() {
  return std::make_unique<Action>();
}

}  // namespace
}  // namespace Tov::Tutorial

std::optional<Vec3> TutorialAction::GetBlockPosition(int index) {
  // FindCell logs a missing cell and vouches for SceneBlock, so the result is either empty or a
  // position read from a real object.
  const MK_PuzzleBlockInstance* cell = Tov::Tutorial::FindCell(index);
  if (!cell) return std::nullopt;
  return cell->SceneBlock->Object()->Position();
}

const TutorialRegistry<TutorialActionBase>& TutorialActionBase::ActionDic() {
  using namespace Tov::Tutorial;
  // Built at the first call and shared from then on, which avoids depending on the order in which
  // global objects are set up. The keys are plain text, separate from the type names: an alias can
  // be renamed freely, but a changed key is no longer found under its old spelling. A new action
  // needs an entry here to be created by name.
  static const TutorialRegistry<TutorialActionBase> registry{
      {"LockNodeAction", Make<LockNodeAction>},
      {"UnlockNodeAction", Make<UnlockNodeAction>},
      {"SetBlackBoardFlagAction", Make<SetBlackBoardFlagAction>},
      {"ResetBlackBoardFlagAction", Make<ResetBlackBoardFlagAction>},
      {"WaitPopAction", Make<WaitPopAction>},
      {"WaitSwapAction", Make<WaitSwapAction>},
      {"WaitIdleAction", Make<WaitIdleAction>},
      {"WaitForTimeAction", Make<WaitForTimeAction>},
      {"WaitForClickAction", Make<WaitForClickAction>},
      {"ShowTutorialDialogAction", Make<ShowTutorialDialogAction>},
      {"HideTutorialDialogAction", Make<HideTutorialDialogAction>},
      {"UpdateTutorialDialogAction", Make<UpdateTutorialDialogAction>},
      {"ShowNodeHighlightAction", Make<ShowNodeHighlightAction>},
      {"HideNodeHighlightAction", Make<HideNodeHighlightAction>},
      {"ShowSwapHintAction", Make<ShowSwapHintAction>},
      {"HideSwapHintAction", Make<HideSwapHintAction>},
      {"ShowClickHintAction", Make<ShowClickHintAction>},
      {"HideClickHintAction", Make<HideClickHintAction>},
      {"HighlightInspectorUIAction", Make<HighlightInspectorUIAction>},
      {"HighlightInspectorButtonAction", Make<HighlightInspectorButtonAction>},
      {"CloseHighlightInspectorUIAction", Make<CloseHighlightInspectorUIAction>},
      {"ShowInvisibleMask", Make<ShowInvisibleMask>},
      {"HideInvisibleMask", Make<HideInvisibleMask>},
      {"RewardAction", Make<RewardAction>},
      {"HighlightMainUIButtonAction", Make<HighlightMainUIButtonAction>},
      {"CloseHighlightMainUIButtonAction", Make<CloseHighlightMainUIButtonAction>},
      {"ShowBallsAction", Make<ShowBallsAction>},
      {"WaitBoxOpreateAction", Make<WaitBoxOpreateAction>},
      {"HideBallsAction", Make<HideBallsAction>},
      {"ShowHomeAction", Make<ShowHomeAction>},
      {"WaitDecorationAction", Make<WaitDecorationAction>},
      {"HideHomeAction", Make<HideHomeAction>},
      {"ShowWearAction", Make<ShowWearAction>},
      {"WaitDressAction", Make<WaitDressAction>},
      {"HideWearAction", Make<HideWearAction>},
      {"ShowHomeLockAction", Make<ShowHomeLockAction>},
      {"HideHomeLockAction", Make<HideHomeLockAction>},
      {"LockBoxOpreateAction", Make<LockBoxOpreateAction>},
      {"UnlockBoxOpreateAction", Make<UnlockBoxOpreateAction>},
      {"WaitGetItemAction", Make<WaitGetItemAction>},
  };
  return registry;
}
