/*
 * Plays the bonus after a win: items on the board pop for coins, the moves left become new items,
 * and those pop too. DoLastBonus resets the shared Phase, pays the base reward and starts two
 * routines. PlayOut runs the show to its end, while WatchForSkip looks each frame for the flag
 * that ForceSkip sets and then pays the rest at once. Both end in Finish, which shows the total
 * and moves the game to GameOver. Payment goes through AddItemCoin, apart from the base reward;
 * the flying coins are only for show. Levels with a CatIndex above zero earn nothing here.
 */
#include "puzzle/extras/last_bonus.h"

#include "app/construct_manager.h"
#include "data/key_value_manager.h"
#include "data/numbers.h"
#include "engine/anim/tween.h"
#include "engine/base/random.h"
#include "foundation/random.h"
#include "foundation/time/timers.h"
#include "foundation/utility/curve_utility.h"
#include "fx/audio.h"
#include "puzzle/core/arena.h"
#include "puzzle/core/board/block.h"
#include "puzzle/core/board/block_filters.h"
#include "puzzle/core/board/board.h"
#include "puzzle/core/controller.h"
#include "puzzle/core/input/switch_manager.h"
#include "puzzle/core/level/game_level.h"
#include "puzzle/core/level/level_manager.h"
#include "puzzle/core/level_root.h"
#include "puzzle/core/nodes/node.h"
#include "puzzle/core/nodes/node_factory.h"
#include "puzzle/core/scene/scene_model.h"
#include "puzzle/core/scene/statistics.h"
#include "puzzle/extras/level_inspector.h"
#include "puzzle/extras/power_configuration.h"
#include "puzzle/match/groups/small_groups.h"
#include "puzzle/view/board/block_view.h"
#include "puzzle/view/effects/effect_player.h"
#include "puzzle/view/scene_view.h"
#include "ui/form.h"
#include "ui/ui_manager.h"

namespace {

using Helper = MK_LastBonusHelper;
using Torvik::Construct::KeyValueManager;

constexpr float kEffectSeconds = 5;
constexpr int kTicketsForTheWin = 10;

/// The phase's state, which goes with the level. It owns the phase's listener and pending stars.
struct Phase : Tracked {
  // The kinds whose turn has come, which CanMergedItemPop consults. Duplicates from later rounds
  // do no harm, as only membership counts.
  std::vector<NodeType> _popedTypes;
  /// The coins in the air.
  std::vector<Ref<SceneObject>> _effects;
  // Only a request: ForceSkip sets it, and WatchForSkip acts on it in its own turn.
  bool _forceStopped = false;
};

Phase& ThisPhase() { return LevelArena::Shared<Phase>(); }
const MK_PowerConfiguration& Tuning() { return *MK_PowerConfiguration::Instance(); }
auto& Result() { return Torvik::Construct::MK_ConstructManager::Instance()->PuzzleResult; }
bool IsCatLevel() { return MK_GameLevelManager::CatIndex > 0; }
int MovesLeft() { return MK_PuzzleGameMain::Instance()->Level->GetLimitCounter(); }
Vec3 PositionOf(const MK_PuzzleBlockInstance* block) { return block->SceneBlock->Object()->Position(); }

BlockList LooseItems(const MK_PuzzleBoard* board, NodeType type = NodeType::None) {
  return MK_BlockListHelper::GetBareBlocks(board->GetActiveItemBlocks(type));
}

/// As the all-idle flag of the statistics, but for the region in play and the ring around it alone. Nodes
/// that fall in other regions, as the columns of a tall board refill far above the region in play, are no
/// part of the phase: waiting for them held it for minutes.
bool InPlayIsIdle(const MK_PuzzleBoard* board) {
  if (MK_PuzzleGameMain::GameStatistics()->AllBlocksIdle) return true;
  // A board with fewer than two regions has nothing outside the one in play, so there the flag
  // alone decides. Anything in flight may still land in the region.
  if (board->GetSubRegionCount() < 2 || MK_PuzzleGameMain::MK_PuzzleScene()->IsAnythingInFlight())
    return false;
  const FastRectInt& region = board->ActiveRect();
  for (const MK_PuzzleBlockInstance* cell : board->Blocks()) {
    const FastVector2Int at = cell->Coord;
    // With xMin 2 and xMax 11, columns 1 to 11 are examined, and rows likewise.
    if (at.x < region.xMin - 1 || at.x > region.xMax || at.y < region.yMin - 1 || at.y > region.yMax)
      continue;
    const MK_PuzzleNodeInstance* node = cell->StayingNode;
    // An empty cell counts as idle unless it is pulling; a node must be both idle and not
    // teleporting.
    if (cell->IsPulling() || (node && (!node->IsBlockIdle() || node->IsTeleporting))) return false;
  }
  return true;
}

Routine UntilIdle(const MK_PuzzleBoard* board) {
  while (!InPlayIsIdle(board)) co_await NextFrame();
}

/// The idle flag tells of the last frame, so it cannot know of pops that have only just been ordered.
Routine UntilSettled(const MK_PuzzleBoard* board) {
  co_await NextFrame();
  co_await UntilIdle(board);
}

Routine PopRound(const MK_PuzzleBoard* board) {
  for (const LastBonusDelayConfig& step : Tuning().PopDelayConfig) {
    // A kind that is not on the board is passed over before its delay, so it costs no time.
    if (LooseItems(board, step.Type).empty()) continue;
    // A negative StartDelay stands for "wait until the board is idle" instead of a number of
    // seconds.
    if (step.StartDelay < 0) {
      co_await UntilIdle(board);
    } else {
      co_await Seconds(step.StartDelay);
    }
    // Entered before the pops begin, so that merged items of this kind are allowed to pop from now
    // on.
    ThisPhase()._popedTypes.push_back(step.Type);
    // Searched again, because the board may have changed during the wait above.
    BlockList items = LooseItems(board, step.Type);
    SortAlgorithm::Shuffle(items);
    float delay = 0;
    for (const MK_PuzzleBlockInstance* block : items) {
      if (block->StayingNode) MK_PuzzlePopGroupSelf::CreateAndPop(block->StayingNode, true, nullptr, delay);
      delay += step.PopItemDelay;
    }
    // Covers the whole staggered row. Three items with a PopItemDelay of 0.1 pop after 0, 0.1 and
    // 0.2 seconds, and the wait is 0.3.
    co_await Seconds(delay);
  }
  co_await UntilSettled(board);
}

void FlyStar(MK_PuzzleBlockInstance* block, const Helper::GenerateNode& generateNode) {
  if (const auto* inspector = MK_LevelInspectorManager::Instance()) {
    MK_GamePuzzleEffect::PlayEffect(Helper::LASTBONUS_STEP, inspector->StepLeftText->Position(),
                                    kEffectSeconds);
  }
  MK_AudioManager::PostEvent(FWEvent::LastBonus_Shoot_Play);
  // The timer belongs to the Phase, so Finish cancels stars that have not landed. The lambda
  // copies generateNode, since it runs after this call has returned.
  OrvaneFramework::StageTimer::Start(&ThisPhase(), Tuning().LastBonusAppearDelay, [=] {
    MK_GamePuzzleEffect::PlayEffect(Helper::LASTBONUS_APPEAR_LIGHT, PositionOf(block), kEffectSeconds);
    generateNode(block);
  });
}

// Spends the moves in batches. Each batch turns some plain blocks into items and pops them before
// the next looks at the changed board.
Routine SpendMoves(const MK_PuzzleBoard* board, Helper::GenerateNode generateNode) {
  while (MovesLeft() > 0) {
    BlockList cells = MK_BlockListHelper::GetBareBlocks(board->GetActiveNormalBlocks());
    // With no plain block left to turn, the remaining moves stay unspent; without this exit the
    // loop would never end.
    if (cells.empty()) break;
    SortAlgorithm::Shuffle(cells);
    // Of 50 cells at 30 percent, 15 are taken, or 8 if only 8 moves are left. Two cells give 0,
    // which is raised to 1 so that each pass makes progress. The cap at 100 keeps resize from
    // adding null blocks.
    cells.resize(std::clamp(static_cast<int>(cells.size()) * std::min(Tuning().MaxTransformP, 100) / 100, 1,
                            MovesLeft()));
    for (MK_PuzzleBlockInstance* block : cells) {
      FlyStar(block, generateNode);
      // One move for each star; the outer loop relies on this to bring MovesLeft down.
      MK_PuzzleGameMain::Instance()->Level->AddLimitCounter(LimitType::Move, 1, true);
      co_await Seconds(Tuning().LastBonusCreateInternal);
    }
    // Gives the last stars time to make their items before PopRound searches for them.
    co_await Seconds(Tuning().LastBonusBeginDelay + Tuning().FlyTime);
    co_await PopRound(board);
  }
}

void Finish() {
  // The win pays the whole of it at once: the side panel shows that total before the coins still on their
  // way.
  if (!IsCatLevel()) MK_GameMain::GameScene()->UpdateBonusCoin(Result().RewardCoin, 0);
  ThisPhase()._popedTypes.clear();
  // Drops the listener for popped items and the pending stars, so nothing is added to the reward
  // after the total has been shown.
  ThisPhase().DisownCallbacks();
  MK_PuzzleGameMain::Instance()->TransitionTo(GameState::GameOver);
}

Routine PlayOut(const MK_PuzzleBoard* board, Helper::GenerateNode generateNode) {
  using namespace Quillo::UI;
  const Ref<UIFormBase> skip_form = ShowForm("UISkipLastBonusForm", UIGroupType::Top);
  co_await PopRound(board);
  // The kinds of the first round are forgotten, so the items that the stars make wait for their
  // own turn.
  ThisPhase()._popedTypes.clear();
  // Must be read before SpendMoves, which uses the moves up.
  Helper::LeftStepCache = MovesLeft();
  Routine spending = SpendMoves(board, std::move(generateNode));
  co_await std::move(spending);
  // Clears what the rounds have left, such as kinds without an entry in PopDelayConfig. Pops can
  // bring new items, so the board is searched again until none is found.
  for (BlockList items; !(items = LooseItems(board)).empty();) {
    for (const MK_PuzzleBlockInstance* block : items) {
      if (block->StayingNode) MK_PuzzlePopGroupSelf::CreateAndPop(block->StayingNode, true, nullptr, 0);
    }
    co_await UntilSettled(board);
  }
  // The form may already be gone by now.
  if (skip_form) skip_form->Close();
  Finish();
}

// Pays in one go what PlayOut had still to earn: first the items on the board, then a guess for
// each move left. Nothing is popped or animated.
void Skip(const MK_PuzzleBoard* board) {
  constexpr float kMostExtraShare = 0.2f;
  // The list is emptied before the coins are unloaded, so no entry is left for a coin that is
  // gone.
  for (const Ref<SceneObject>& coin : std::exchange(ThisPhase()._effects, {}))
    MK_GameMain::UnloadObject(coin);
  MK_GameMain::Instance()->SwitchNodeManager->HideSelectBox();
  for (const MK_PuzzleBlockInstance* block : LooseItems(board))
    Helper::AddItemCoin(LastBonusItemPopEvent(block->StayingNode->Type));
  // The level check keeps the moves to a few score. Whatever the count, the sum is taken wide, and the
  // guesses stop at a count that no level reaches, so that the skip ends within the frame.
  constexpr int64_t kMostGuesses = 10'000;
  const int64_t moves = std::max(MovesLeft(), 0);
  // The random share adds up to a fifth: 20 moves with a draw of 0.15 give 20 + 3 = 23 guesses.
  const int64_t guesses =
      moves + static_cast<int64_t>(static_cast<float>(moves) * Random::Shared().Range(0.f, kMostExtraShare));
  for (int64_t i = 0; i < std::min(guesses, kMostGuesses); ++i) Helper::AddGuessCoin();
  // PlayOut has to stop here, or it would run on and reach Finish a second time.
  MK_GameMain::Instance()->StopAllRoutines();
  Finish();
}

Routine WatchForSkip(const MK_PuzzleBoard* board) {
  // Finish sets GameOver, which ends this watch after a normal run as well.
  while (MK_PuzzleGameMain::Instance()->State() != GameState::GameOver) {
    if (ThisPhase()._forceStopped) Skip(board);
    co_await NextFrame();
  }
}

void FlyCoin(Vec3 from, Vec3 to) {
  constexpr float kJitter = 0.2f;
  constexpr float kLinger = 0.15f;
  constexpr int kPathPoints = 10;
  // The direction's y, from -1 to 1, is mapped to 0 to 1: a coin flying straight up bends by 1, a
  // level one by 0.5, one going down by 0, each with up to 0.2 of jitter. The result lifts the
  // control point above the middle of the path.
  const float bend = (Normalized(Vec2(to - from)).y + 1) / 2 + Random::Shared().Range(-kJitter, kJitter);
  const Vec3 control(Vec2(from + to) / 2.f + Vec2(0, bend * Tuning().CoinControlDis), from.z);
  // The jitter lets coins that start together arrive apart.
  const float seconds = Tuning().CoinFlyTime + Random::Shared().Range(-kJitter, kJitter);
  SceneObject* coin = MK_GameMain::Instance()->LoadObject(Helper::LASTBONUS_FLY_COIN, from);
  // A coin that cannot be loaded costs the player nothing, as payment does not depend on it.
  if (!coin) return;
  MK_AudioManager::PostEvent(FWEvent::UI_HitCounterTarget_Play);
  ThisPhase()._effects.emplace_back(coin);
  if (coin->ChildCount() == 1) {
    coin->Child(0)->SetLocalScale(Vec3(0, 0, Tuning().CoinInitialScale));
    Tweens::Scale(coin->Child(0), Tuning().CoinEndScale, seconds).SetEase(Tuning().CoinScaleCurve);
  }
  Tweens::Sequence(coin)
      .Append(Tweens::Path(coin, CurveUtility::GetBezierPoints({from, control, to}, kPathPoints), seconds)
                  .SetEase(Tuning().CoinMoveCurve))
      .AppendInterval(kLinger)
      .OnComplete([coin] {
        // Taken off the list before it is unloaded, so that a later Skip does not unload it again.
        std::erase(ThisPhase()._effects, coin);
        MK_GameMain::UnloadObject(coin);
      });
}

}  // namespace

Routine MK_LastBonusHelper::DoLastBonus(MK_PuzzleBoard* board, GenerateNode generateNode) {
  // Clears the kinds, coins and skip request of an earlier run. It comes before Listen, because
  // the listener is tied to this Phase.
  ThisPhase() = Phase();
  Listen<LastBonusItemPopEvent>(Owner(&ThisPhase()), &AddItemCoin);
  co_await NextFrame();
  // Paid before either routine starts, so even an immediate skip includes the base reward.
  AddLevelSuccessGoldBonus();
  MK_GameMain::Instance()->StartRoutine(PlayOut(board, std::move(generateNode)));
  MK_GameMain::Instance()->StartRoutine(WatchForSkip(board));
}

void MK_LastBonusHelper::ForceSkip() { ThisPhase()._forceStopped = true; }

bool MK_LastBonusHelper::CanMergedItemPop(const MK_PuzzleNodeInstance* node) {
  const auto is_its_kind = [&](NodeType type) { return NodeTypeHelper::NodeTypeEqual(type, node->Type); };
  // Once a skip is requested no merged item may pop, since Skip pays for the items still on the
  // board itself.
  return !ThisPhase()._forceStopped && std::ranges::any_of(ThisPhase()._popedTypes, is_its_kind);
}

void MK_LastBonusHelper::PlayLastBonusCoinAnimation(const MK_PuzzleBlockInstance* block) {
  const auto* inspector = MK_LevelInspectorManager::Instance();
  if (IsCatLevel() || !inspector || !block || !block->StayingNode) return;
  // Each coin in flight is an object of its own: an item worth more shows as many as this, and pays its
  // whole worth all the same.
  constexpr int kMostCoinsInFlight = 10;
  // An item worth 25 sends 10 coins, one worth 3 sends 3, and one worth 0 sends none.
  for (int i = std::min(GetCoinCount(block->StayingNode->Type), kMostCoinsInFlight); i > 0; --i)
    FlyCoin(PositionOf(block), inspector->LastBonusCoinEndPos->Position());
}

int MK_LastBonusHelper::GetBaseCoin() { return KeyValueManager::Instance()->GetInt(LEVEL_GOLD_BONUS); }

int MK_LastBonusHelper::GetCoinCount(NodeType type) {
  switch (type) {
    case NodeType::Cross:
    case NodeType::H1:
    case NodeType::V1:
      return KeyValueManager::Instance()->GetInt(PLANE_GOLD_BONUS);
    case NodeType::Area3:
      return KeyValueManager::Instance()->GetInt(BOMB_GOLD_BONUS);
    case NodeType::All:
      return KeyValueManager::Instance()->GetInt(RAINBOWGOLDBONUS);
    default:
      // Other kinds bring no coins, though AddItemCoin still gives a ticket for them.
      return 0;
  }
}

void MK_LastBonusHelper::AddItemCoin(const LastBonusItemPopEvent& event) {
  if (IsCatLevel()) return;
  // Saturating sums stop at the limit of the type, where a plain one would overflow.
  Result().RewardCoin = SaturatingAdd(Result().RewardCoin, GetCoinCount(event.type));
  Result().RewardTicket = SaturatingAdd(Result().RewardTicket, 1);
  // The scene is given the new total, not the amount added.
  MK_GameMain::GameScene()->UpdateBonusCoin(Result().RewardCoin, MK_GameMain::Instance()->coinChangeTime);
}

void MK_LastBonusHelper::AddGuessCoin() {
  // Draws from TransformItems at random; an empty result pays nothing for that guess.
  const MK_LevelData::DropProp* guess = MK_NodeFactory::GetRandomProp(Tuning().TransformItems);
  if (!guess) return;
  AddItemCoin(LastBonusItemPopEvent(guess->Prop.Type));
  // No real item merges during a skip, so the statistics are told here.
  MK_PuzzleGameMain::GameStatistics()->OnNodeMerged(guess->Prop.Type);
}

void MK_LastBonusHelper::AddLevelSuccessGoldBonus() {
  if (IsCatLevel()) return;
  // The scene is not told of this sum; it appears with the next UpdateBonusCoin, which passes the
  // whole total.
  Result().RewardCoin = SaturatingAdd(Result().RewardCoin, GetBaseCoin());
  Result().RewardTicket = SaturatingAdd(Result().RewardTicket, kTicketsForTheWin);
}
