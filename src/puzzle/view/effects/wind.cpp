/*
 * Blows gusts of wind along the ways in which nodes fall, in waves separated by a pause. A wave
 * plays the source groups one after another; each wind moves cell by cell, applies its influence
 * to the cell it reaches, and then ends, waits at an obstacle or moves on, branching where there
 * are several ways. Tween callbacks drive these steps, and a coroutine releases the waiting winds
 * together. When the last wind of the last group ends, the pause starts. All of this state lives
 * in one `Weather` shared through the level's arena.
 */
#include "puzzle/view/effects/wind.h"

#include <algorithm>
#include <chrono>

#include "foundation/time/step_routines.h"
#include "foundation/time/time_utility.h"
#include "puzzle/core/scene/scene_model.h"
#include "puzzle/elements/dropping/dropping_configuration.h"
#include "puzzle/view/view_support.h"

using namespace puzzle_view;

namespace {

using Block = MK_PuzzleBlockInstance;
using Mark = MK_LevelData::WindState;

constexpr const char* WIND_TRAIL_NAME = "Fendl_FX_Wind_Animation";

const MK_DroppingConfiguration& Tuning() { return *MK_DroppingConfiguration::Instance(); }

DateTime WallClock() { return TimeUtility::DeviceUtcNow(); }

TimeSpan Span(float seconds) { return std::chrono::round<TimeSpan>(std::chrono::duration<double>(seconds)); }

bool IsMarked(const Block* block, Mark mark) { return block->EffectState == static_cast<int>(mark); }

/// The ways in which nodes fall straight out of the cell.
std::vector<PuzzleDir> MainWaysOut(const Block* block) {
  // The order of the priorities is kept and matters: a source takes its direction from the last
  // way, and a moving wind follows the first way itself.
  std::vector<PuzzleDir> ways;
  for (const MK_DroppingPriority& way : block->DropOutPriority()) {
    if (way._priority == DropPriorityType::High) ways.push_back(way._dir);
  }
  return ways;
}

/// The winds of the level in play.
class Weather {
 public:
  void Play(const MK_PuzzleBoard* board) {
    // Calls during a wave do nothing, so this can be called again and again.
    if (sIsPlayWind) return;
    InitWinds(board);
    // Sets the end of an imagined earlier wave so that the pause below amounts to the appear
    // delay: with 2 s to appear and 10 s between waves, the end lies 8 s back and the first wave
    // is due in 2 s.
    if (std::exchange(sIsFirstWind, false))
      sWindEndTime = WallClock() + Span(Tuning().WindAppearDelay - Tuning().WindBetweenDelay);
    // A board without gusts does not count as a wave: a later board of the level may have them.
    if (_windSources.empty() || WallClock() < sWindEndTime + Span(Tuning().WindBetweenDelay)) return;
    sIsPlayWind = true;
    StartGroup(0);
  }

  void Rest() { sWindEndTime = WallClock(); }

 private:
  enum class WindState { Initial, Move, Obstruct, Death };

  struct Wind {
    Ref<SceneObject> WindEffect;
    WindState State = WindState::Initial;
    /// Where it is, or comes from.
    Block* CurrentBlock = nullptr;
    Block* SourceBlock = nullptr;
  };

  void InitWinds(const MK_PuzzleBoard* board) {
    // The blocks are searched only when the board differs from that of the last call.
    if (std::exchange(_showingBoard, board) == board) return;
    std::map<int, BlockList> groups;
    for (Block* block : board->Blocks()) {
      if (IsMarked(block, Mark::Start)) groups[block->WindGroupID].push_back(block);
    }
    for (auto& [id, sources] : groups) _windSources.push_back(std::move(sources));
    // Each list was created by adding a block, so `front` is valid. The stable sort keeps the
    // groups of earlier boards ahead of new ones with the same id.
    std::ranges::stable_sort(_windSources, {},
                             [](const BlockList& sources) { return sources.front()->WindGroupID; });
  }

  void StartGroup(size_t index) {
    sCurrentIndex = index;
    for (Block* source : _windSources[index]) WindStart(source);
  }

  Wind* Spawn(Block* block, Vec2 offset) {
    auto* const wind = LevelArena::New<Wind>();
    wind->WindEffect = MK_GameMain::Instance()->LoadObject(WIND_TRAIL_NAME, PlaceOf(block) + Vec3(offset, 0));
    wind->CurrentBlock = wind->SourceBlock = block;
    PlaceOnCell(wind->WindEffect, block, MK_GamePuzzleBoard::NODE_UPPER_LAYER);
    // Sets the position again after the wind is placed on the cell, so that the offset holds
    // whatever the placing did.
    wind->WindEffect->SetPosition(PlaceOf(block) + Vec3(offset, 0));
    return _winds.emplace_back(wind);
  }

  /// It comes in over the edge that lies upwind.
  void WindStart(Block* source) {
    const std::vector<PuzzleDir> ways = MainWaysOut(source);
    // Half the direction, reversed: for a way of (0, -1) the wind starts at (0, 0.5) from the
    // cell's centre. With no way out it starts at the centre itself.
    const Vec2 downwind = ways.empty() ? Vec2(0) : MK_PuzzleDirUtility::ToVector2(ways.back());
    Blow(Spawn(source, -downwind / 2.f), source);
  }

  void Blow(Wind* wind, Block* to) {
    Tweens::Move(wind->WindEffect, PlaceOf(to), Tuning().WindMoveSpeedPerBlock)
        .SetEase(Ease::Linear)
        .OnComplete([this, wind, to] {
          // `CurrentBlock` is still the cell that the wind comes from, because `WindDecide`
          // updates it only afterwards.
          PoppableInfluenceManager::DoInfluence(
              to, {.InfluType = InfluenceType::Wind, .InfluSourceBlock = wind->CurrentBlock});
          WindDecide(wind, to);
        });
  }

  void WindDecide(Wind* wind, Block* block) {
    wind->CurrentBlock = block;
    // An end mark of another group does not stop the wind.
    if (IsMarked(block, Mark::End) && block->WindGroupID == wind->SourceBlock->WindGroupID)
      return WindEnd(wind);
    if (IsMarked(block, Mark::Obstruct)) return WindObstruct(wind);
    WindMove(wind);
  }

  void WindMove(Wind* wind) {
    BlockList next;
    for (const PuzzleDir way : MainWaysOut(wind->CurrentBlock)) {
      Block* const neighbour =
          MK_PuzzleDirUtility::IsTeleport(way) ? nullptr : wind->CurrentBlock->GetCoordNeighbour(way);
      if (neighbour && !neighbour->InvalidBlock) next.push_back(neighbour);
    }
    // A wind with no valid neighbour to go to ends where it is.
    if (next.empty()) return WindEnd(wind);
    for (Block* to : next) {
      // The wind itself takes the first way and a new one is made for each of the others, so three
      // ways add two winds.
      Wind* const branch = to == next.front() ? wind : Spawn(wind->CurrentBlock, Vec2(0));
      branch->State = WindState::Move;
      Blow(branch, to);
    }
  }

  void WindObstruct(Wind* wind) {
    wind->State = WindState::Obstruct;
    // Only the first wind to be held starts the routine; those that follow just wait in their
    // state.
    if (std::exchange(sIsFirstObstruct, false))
      TorvikCoroutine::Instance()->StartCoroutine(LevelOwner(), Hold());
  }

  /// Lets the held winds go on together, once no other is moving.
  Routine Hold() {
    // Ended winds have left the list, so only moving ones delay the release.
    const auto is_held = [](const Wind* wind) { return wind->State == WindState::Obstruct; };
    do {
      co_await NextFrame();
    } while (!std::ranges::all_of(_winds, is_held));
    // Reset before the winds move, so that the next obstacle can start a new hold.
    sIsFirstObstruct = true;
    // A copy is needed because `WindMove` can add branches to `_winds` or erase ended winds from
    // it during the loop.
    const std::vector<Wind*> held = _winds;
    for (Wind* wind : held) WindMove(wind);
  }

  void WindEnd(Wind* wind) {
    // The effect lingers for the delay, but the wind leaves the list at once, so the next group
    // does not wait for the unloading.
    AfterFrameTime(wind->WindEffect.Get(), Tuning().WindUnloadDelay,
                   [effect = wind->WindEffect] { MK_GameMain::UnloadObject(effect); });
    wind->State = WindState::Death;
    std::erase(_winds, wind);
    // Only the last wind of a group gets past this, to start the next group or close the wave.
    if (!_winds.empty()) return;
    if (sCurrentIndex + 1 < _windSources.size()) return StartGroup(sCurrentIndex + 1);
    sIsPlayWind = false;
    Rest();
  }

  std::vector<Wind*> _winds;
  /// By rising group id. Those of earlier boards stay.
  std::vector<BlockList> _windSources;
  const MK_PuzzleBoard* _showingBoard = nullptr;
  size_t sCurrentIndex = 0;
  DateTime sWindEndTime;
  bool sIsPlayWind = false;
  bool sIsFirstWind = true;
  /// False while a hold is running.
  bool sIsFirstObstruct = true;
};

}  // namespace

// Levels with normal dropping get no wind at all.
void MK_WindAlongDropPathEffect::PlayWindEffect(const MK_PuzzleSceneInstance* scene) {
  if (!scene->Data->IsNormalDropLevel) LevelArena::Shared<Weather>().Play(scene->CurrentBoard());
}

// Restarts the pause from now, which puts off the next wave by the full delay between waves.
void MK_WindAlongDropPathEffect::SetWindEndTime() { LevelArena::Shared<Weather>().Rest(); }

// Assigning a fresh value also brings back the first-wave delay and forgets the board, so the
// sources are searched for again.
void MK_WindAlongDropPathEffect::ClearWindConfig() { LevelArena::Shared<Weather>() = {}; }
