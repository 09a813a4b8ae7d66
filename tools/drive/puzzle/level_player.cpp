#include "drive/puzzle/level_player.h"

#include "app/construct_manager.h"
#include "app/scene_manager.h"
#include "data/profile/user_info_manager.h"
#include "drive/tutorial.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "puzzle/core/board/block.h"
#include "puzzle/core/board/board.h"
#include "puzzle/core/controller.h"
#include "puzzle/core/input/switch_helper.h"
#include "puzzle/core/level/level_manager.h"
#include "puzzle/core/level_root.h"
#include "puzzle/core/nodes/node.h"
#include "puzzle/core/nodes/node_holder.h"
#include "puzzle/core/scene/scene_model.h"
#include "puzzle/core/scene/statistics.h"
#include "puzzle/elements/dropping/drop_node_finder.h"
#include "puzzle/elements/dropping/node_generator.h"
#include "puzzle/match/shapes/potential_switch.h"
#include "ui/ui_manager.h"

using Quillo::Scene::DollsSceneManager;

namespace {

constexpr int kStallFrames = 30 * 60;

MK_PuzzleGameMain* Game() { return MK_PuzzleGameMain::Instance(); }
bool IsDecided() { return !LevelPlayer::IsInLevel() || Game()->IsGameEnd(); }
Vec2 PointOf(const MK_PuzzleBlockInstance* cell) {
  return MK_PuzzleSwitchHelper::TransformGameBlockToPoint(cell->SceneBlock);
}

/// The board and region in play. One passed is progress, as a move is: a level whose regions their own first
/// cascades clear passes them one after another, with no move between.
std::pair<const MK_PuzzleBoard*, int> RegionInPlay() {
  if (!LevelPlayer::IsInLevel()) return {nullptr, -1};
  const MK_PuzzleBoard* board = LevelPlayer::Board();
  return {board, board->CurrentSubRegion()};
}

bool AwaitsMove() {
  const MK_PuzzleSceneInstance* scene = MK_PuzzleGameMain::MK_PuzzleScene();
  return MK_PuzzleGameMain::CanPlayerClick() && scene->IsInIdle() && scene->IsSceneIdle();
}

char MarkOf(const MK_PuzzleBlockInstance* cell) {
  if (!cell->IsSceneBlock()) return '-';
  const MK_PuzzleNodeInstance* node = cell->StayingNode;
  if (!node) return '_';
  switch (node->Type) {
    case NodeType::Normal:
      return "pygbrc"[static_cast<int>(node->Value)];
    case NodeType::H1:
      return 'H';
    case NodeType::V1:
      return 'V';
    case NodeType::Area3:
      return 'A';
    case NodeType::Cross:
      return 'X';
    case NodeType::All:
      return '*';
    case NodeType::DropCollect:
      return '@';
    default:
      return '#';
  }
}

/// Holds the wall clock in its second, so that the next step sees that millisecond.
void SetNextMillisecond(platform::VirtualClock& clock, int millisecond) {
  platform::VirtualClock next = clock;
  next.Step();
  clock.SetUtcMilliseconds(clock.UtcMilliseconds() + millisecond - next.UtcMilliseconds() % 1000);
}

/// FNV-1a.
void AddToDigest(uint64_t& digest, std::string_view text) {
  for (const char letter : text) digest = (digest ^ static_cast<unsigned char>(letter)) * 0x100000001b3;
}

}  // namespace

bool LevelPlayer::IsInLevel() { return MK_PuzzleGameMain::IsGamePlaying() && Board(); }
MK_PuzzleBoard* LevelPlayer::Board() { return MK_PuzzleGameMain::MK_PuzzleScene()->CurrentBoard(); }

MK_PuzzleBlockInstance* LevelPlayer::DrawnCell(int column, int row) {
  MK_PuzzleBlockInstance* const cell =
      IsInLevel() ? Board()->GetBlock(column, Board()->Height - 1 - row) : nullptr;
  if (!cell) throw drive::Failure(fmt::format("there is no cell in column {}, row {}", column, row));
  return cell;
}

MK_PuzzleBlockInstance* LevelPlayer::PlayedCell(int column, int row) {
  MK_PuzzleBlockInstance* const cell = DrawnCell(column, row);
  if (!cell->IsActiveSceneBlock())
    throw drive::Failure(fmt::format("the cell in column {}, row {} is not in play", column, row));
  return cell;
}

void LevelPlayer::Enter(int level, int play) {
  LeaveEverything();
  if (!MK_GameLevelManager::SetFixedCurrentLevel(level, false))
    throw drive::Failure(fmt::format("there is no level {}", level));
  const uint64_t seed = Random(driver_.Settings().seed * 1'000'003 + level * 1'009 + play).Next();
  DollsSceneManager::Instance()->SwitchScene(Quillo::Scene::SceneType::PuzzleScene);
  const bool started = StepUntil([&] {
    if (IsInLevel()) return Game()->State() >= GameState::Running;
    // The level seeds itself from the wall clock's millisecond, in whichever frame it starts.
    SetNextMillisecond(driver_.Host().Clock(), static_cast<int>(seed % 1000));
    driver_.Host().Entropy().Reseed(seed);
    return false;
  });
  if (!started) throw drive::Failure(fmt::format("level {} did not start", level));
}

void LevelPlayer::LeaveEverything() {
  using Quillo::UI::UIGroupType;
  // The first scene opens its forms in its first frame.
  Step();
  drive::TurnTutorialsOff();
  StepUntil([] { return !DollsSceneManager::Instance()->IsSwitching(); });
  for (const UIGroupType group : {UIGroupType::Top, UIGroupType::Middle})
    Quillo::UI::UIManager::Instance()->CloseGroupForms(group);
  if (MK_GameMain* root = MK_GameMain::Instance()) root->LeaveScene();

  auto* const loader = Torvik::Construct::MK_ConstructManager::Instance();
  if (!loader->IsLoaded() && !loader->isStartLoading) loader->StartGameLoading();
  StepUntil([loader] { return loader->IsLoaded(); });
  // A player comes to a level through the main scene, which stores that they are no longer new: without it,
  // a save with levels won and the flag never stored would look like one that lost its flag.
  Torvik::Construct::MK_UserInfoManager::Instance()->UpdateIsNewUser();
}

LevelPlayer::Outcome LevelPlayer::PlayOut() {
  if (!IsInLevel()) throw drive::Failure("no level is being played");
  const int first_frame = frames_;
  ending_ = {};
  Outcome outcome{.digest = 0xcbf29ce484222325};
  Bot bot(Random::Shared().Next());
  int moves_left = -1;
  NoteProgress();
  last_progress_ = frames_;
  int made = 0;
  // Progress is counted as each frame steps, so that a region passed or a move spent while the bot waits for
  // the board counts from the frame it came about, before the wait is taken for a stall.
  while (AwaitTurn() && !IsDecided() && frames_ - last_progress_ < kStallFrames) {
    if (std::exchange(moves_left, Game()->Level->LeftStep) != Game()->Level->LeftStep) {
      for (const std::string& row : BoardRows()) AddToDigest(outcome.digest, row);
    }
    if (MostMoves > 0 && made == MostMoves) {
      outcome.gave_up = true;
      break;
    }
    // Without a move, the board is about to be reshuffled.
    if (const std::optional<Bot::Move> move = bot.Choose(Board())) {
      Make(*move);
      ++made;
    }
  }
  outcome.stalled = !IsDecided() && !outcome.gave_up;
  outcome.won = IsInLevel() && Game()->Level->TrueForWin();
  outcome.frames = frames_ - first_frame;
  outcome.moves = made;
  return outcome;
}

bool LevelPlayer::AwaitTurn() {
  if (!Hasty) return Settle();
  constexpr int kLongestPause = 30;
  Step(Random::Shared().Range(1, kLongestPause));
  return StepUntil([] { return IsDecided() || MK_PuzzleGameMain::CanPlayerClick(); });
}

bool LevelPlayer::AwaitResult() {
  const int start = frames_;
  int last_move = frames_;
  int moves_seen = IsInLevel() ? Game()->Level->LeftStep : 0;
  ending_ = {};
  const auto over = [&] {
    if (IsInLevel() && Game()->Level->LeftStep != moves_seen) {
      moves_seen = Game()->Level->LeftStep;
      last_move = frames_;
    }
    ending_.frames = frames_ - start;
    ending_.longest_pause = std::max(ending_.longest_pause, frames_ - last_move);
    return !IsInLevel() || Game()->State() == GameState::GameOver;
  };
  tapped_skip_ = false;
  std::optional<drive::Driver::Tappable> skip;
  const auto skips = [&] {
    if (SkipBonusAfter <= 0 || frames_ - start < SkipBonusAfter || Game()->State() != GameState::LastBonus)
      return false;
    return (skip = driver_.FindButton("UISkipLastBonusForm/Skip")).has_value();
  };
  // A long last bonus is no stall while it uses up moves.
  for (int moves_left = -1; IsInLevel() && moves_left != Game()->Level->LeftStep;) {
    moves_left = Game()->Level->LeftStep;
    if (!StepUntil([&] { return over() || skips(); })) continue;
    if (over()) return true;
    driver_.Tap(skip->position);
    tapped_skip_ = true;
    // Skip ends the last bonus within a frame or two, however many moves are left.
    constexpr int kSkipFrames = 10;
    for (int frame = 0; frame < kSkipFrames; ++frame, Step()) {
      if (over()) return true;
    }
    return false;
  }
  return !IsInLevel();
}

bool LevelPlayer::Settle() {
  // A node that has just landed looks for its match a frame later.
  constexpr int kRestingFrames = 3;
  int rested = 0;
  Step();
  return StepUntil([&] { return IsDecided() || (rested = AwaitsMove() ? rested + 1 : 0) == kRestingFrames; });
}

void LevelPlayer::Make(Bot::Move move) {
  // A drag goes along a row or a column, so a move across a corner is made by tapping both cells.
  if (move.from != move.to && move.from->IsNeighbourBlock(move.to)) return Drag(move.from, move.to);
  Tap(move.from);
  Tap(move.to);
}

bool LevelPlayer::Swap(MK_PuzzleBlockInstance* from, MK_PuzzleBlockInstance* to) {
  // A swap locks both cells from its first frame until its nodes have come to rest. Cells that are locked
  // already are still moving, and take no swap.
  const auto swapping = [&] { return from != to && from->IsLocked() && to->IsLocked(); };
  if (swapping()) return false;
  const int moves_left = Game()->Level->LeftStep;
  bool taken = false;
  watch_ = [&] { taken = taken || swapping() || (from == to && Game()->Level->LeftStep != moves_left); };
  try {
    Make({from, to});
  } catch (...) {
    // A stall throws from inside a step; the watch must not outlive what it looks at.
    watch_ = {};
    throw;
  }
  watch_ = {};
  return taken;
}

LevelPlayer::Swapped LevelPlayer::SwapAndSee(MK_PuzzleBlockInstance* from, MK_PuzzleBlockInstance* to) {
  const std::pair nodes(from->StayingNode, to->StayingNode);
  const int moves_left = Game()->Level->LeftStep;
  if (!Swap(from, to)) return Swapped::Refused;
  if (from == to) return Swapped::Made;
  // A swap that is kept frees both cells as its nodes land; one that slides back holds them until the nodes
  // are home again, and spends no move.
  StepUntil([&] { return IsDecided() || (!from->IsLocked() && !to->IsLocked()); });
  if (IsDecided()) return Swapped::Made;
  const bool back =
      Game()->Level->LeftStep == moves_left && std::pair(from->StayingNode, to->StayingNode) == nodes;
  return back ? Swapped::SlidBack : Swapped::Made;
}

void LevelPlayer::Tap(const MK_PuzzleBlockInstance* cell) {
  Input::QueuePress(PointOf(cell));
  Input::QueueRelease(PointOf(cell));
  Step(2);
}

void LevelPlayer::Drag(const MK_PuzzleBlockInstance* from, const MK_PuzzleBlockInstance* to) {
  const Vec2 start = PointOf(from);
  const Vec2 end = PointOf(to);
  Input::QueuePress(start);
  Step();
  for (const float share : {0.3f, 1.f}) {
    Input::QueueMove(Lerp(start, end, share));
    Step();
  }
  Input::QueueRelease(end);
  Step();
}

std::vector<std::string> LevelPlayer::BoardRows() {
  const FastRectInt& rect = Board()->ActiveRect();
  std::vector<std::string> rows;
  for (int y = rect.yMax - 1; y >= rect.yMin; --y) {
    std::string& row = rows.emplace_back();
    for (int x = rect.xMin; x < rect.xMax; ++x) row += MarkOf(Board()->GetBlock(x, y));
  }
  return rows;
}

std::vector<std::string> LevelPlayer::DrawnRows() {
  const FastRectInt& rect = Board()->ActiveRect();
  const auto in_play = [&](int x, int y) {
    return x >= rect.xMin && x < rect.xMax && y >= rect.yMin && y < rect.yMax;
  };
  std::vector<std::string> rows;
  // Drawn row r has y = height - 1 - r, and column c has x = c.
  for (int y = Board()->Height - 2; y >= rect.yMin; --y) {
    std::string& row = rows.emplace_back();
    for (int x = 1; x < rect.xMax; ++x) row += in_play(x, y) ? MarkOf(Board()->GetBlock(x, y)) : '-';
  }
  return rows;
}

std::string LevelPlayer::DescribeBusyCells() {
  if (!IsInLevel()) return "no level";
  const MK_PuzzleSceneInstance* scene = MK_PuzzleGameMain::MK_PuzzleScene();
  std::string text = fmt::format(
      "{}, scene state {}{}{}, {} moves left, {} on their way out, board {}", EnumName(Game()->State()),
      scene->FSM->CurrentStateID(), scene->IsSceneIdle() ? "" : ", not idle", scene->IsBusy() ? ", busy" : "",
      Game()->Level->LeftStep, MK_PuzzleGameMain::GameStatistics()->GetDroppingOutNodeCount(),
      fmt::join(BoardRows(), "/"));
  // What the game itself takes for a move, when the board waits for one.
  if (const auto move = MK_PotentialPopGroup::GetPotentialSwitch(Board()))
    text += fmt::format("; the game sees a move of {} from {} to {}", EnumName(move->ItemType),
                        move->MatchPositionFrom.ToString(), move->MatchPositionTo.ToString());
  for (const MK_PuzzleBlockInstance* cell : Board()->Blocks()) {
    if (cell->IsLocked()) text += fmt::format("; {} is locked", cell->Coord.ToString());
    if (cell->IsPulling() && !cell->IsLocked()) {
      const MK_PuzzleBlockInstance* awaited = cell->DropNodeFinder->Awaited();
      text += awaited ? fmt::format("; {} waits on {}", cell->Coord.ToString(), awaited->Coord.ToString())
                      : fmt::format("; {} pulls", cell->Coord.ToString());
    }
    if (cell->Generating && cell->NodeGenerator->HavePendingNode()) {
      const MK_PuzzleNodeInstance* pending = cell->NodeGenerator->GetPendingNode();
      text += fmt::format("; {} holds a new {} {}", cell->Coord.ToString(), EnumName(pending->Type),
                          pending->FSM->CurrentState()->ToString());
    }
  }
  for (const MK_PuzzleNodeInstance* node : Board()->NodeHolder->Nodes()) {
    if (!node->IsInState(NodeStateId::Idle)) text += "; " + node->FSM->CurrentState()->ToString();
  }
  return text;
}

void LevelPlayer::Step(int frames) {
  for (; frames > 0; --frames) {
    step_ ? step_() : driver_.Step();
    ++frames_;
    NoteProgress();
    if (watch_) watch_();
  }
}

void LevelPlayer::NoteProgress() {
  const int moves_left = IsInLevel() ? Game()->Level->LeftStep : -1;
  if (std::exchange(region_seen_, RegionInPlay()) != region_seen_ ||
      std::exchange(moves_seen_, moves_left) != moves_left)
    last_progress_ = frames_;
}

bool LevelPlayer::StepUntil(const std::function<bool()>& done) {
  const int start = frames_;
  for (; frames_ - std::max(start, last_progress_) < kStallFrames; Step()) {
    if (done()) return true;
  }
  return false;
}
