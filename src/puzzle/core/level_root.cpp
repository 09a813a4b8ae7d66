/*
 * Runs the puzzle scene from its creation to its end and links the game's logic to the forms, the
 * profile and the object pools. `OnCreate` readies the pools and tuning, `OnStart` loads the level
 * and starts the game or gives the level up, and `OnUpdate` drives it frame by frame.
 * `OnGameStart`, `OnGameEnd` and the Open methods handle the later stages, and several of them
 * raise an event to move the game on. Where a form fails to open, the code takes the next step
 * itself so the level cannot hang. A win or a loss is booked in the profile before its form is
 * shown.
 */
#include "puzzle/core/level_root.h"

#include "app/construct_manager.h"
#include "app/scene_manager.h"
#include "collection/model/cats/user_cat_info_manager.h"
#include "data/profile/activity_info_manager.h"
#include "data/profile/user_info_manager.h"
#include "engine/anim/tween.h"
#include "engine/assets/assets.h"
#include "engine/base/time.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "foundation/time/timers.h"
#include "puzzle/core/arena.h"
#include "puzzle/core/controller.h"
#include "puzzle/core/game_events.h"
#include "puzzle/core/input/switch_manager.h"
#include "puzzle/core/level/level_manager.h"
#include "puzzle/core/memory_protector.h"
#include "puzzle/core/scene/scene_model.h"
#include "puzzle/core/scene/statistics.h"
#include "puzzle/extras/boost_manager.h"
#include "puzzle/extras/forms/start_level_form.h"
#include "puzzle/extras/hud_events.h"
#include "puzzle/extras/last_bonus.h"
#include "puzzle/extras/level_inspector.h"
#include "puzzle/extras/puzzle_result.h"
#include "puzzle/match/groups/color_manager.h"
#include "puzzle/view/board/board_view.h"
#include "puzzle/view/scene_view.h"
#include "services/ads/monetization.h"
#include "services/analytics/analytics_utility.h"
#include "tutorial/tutorial_events.h"
#include "ui/ui_manager.h"

REGISTER_COMPONENT(MK_GameMain);

using Fendl::Analytics::MK_AnalyticsUtility;
using Quillo::Scene::DollsSceneManager;
using Quillo::UI::ShowForm;
using namespace Torvik::Construct;

namespace {

constexpr const char* DROPPING_CONFIGURATION = "Puzzle/PuzzleConfiguration/Fendl_DroppingConfiguration";
constexpr const char* ELIMINATE_CONFIGURATION = "Puzzle/PuzzleConfiguration/Fendl_EliminateConfiguration";
constexpr const char* PLANETARGET_CONFIGURATION = "Puzzle/PuzzleConfiguration/Fendl_PlaneTargetConfiguration";
constexpr const char* POWER_CONFIGURATION = "Puzzle/PuzzleConfiguration/Fendl_PowerConfiguration";
constexpr const char* SWITCH_CONFIGURATION = "Puzzle/PuzzleConfiguration/Fendl_SwitchConfiguration";

MK_PuzzleSceneInstance* SceneModel() { return MK_PuzzleGameMain::MK_PuzzleScene(); }
MK_UserInfoManager* Profile() { return MK_UserInfoManager::Instance(); }
// A cat's level shows no bonus coins, gives no life back on a win and offers no retry form.
bool IsCatLevel() { return MK_GameLevelManager::CatIndex > 0; }

void Announce(GameEventType type) { Raise(MK_PuzzleGameMainEvent::CreateEvent(type)); }

/// On the puzzle clock.
void After(float seconds, std::function<void()> work) {
  StageLogicTimer::Instance()->StartTimer(LevelOwner(), seconds, std::move(work));
}

void UpdateClickMask(bool shown) {
  if (MK_LevelInspectorManager* header = MK_LevelInspectorManager::Instance()) header->UpdateClickMask(shown);
}

// Called after a win and after a loss alike, so neither record carries over into the next try.
void ForgetBoostsAndPowers() {
  MK_PuzzleGameStatistics::ClearCostBoostId();
  MK_PuzzleGameStatistics::ResetUseItemFlag();
}

}  // namespace

// Null before `OnCreate` and after `OnDestroy`, so callers must check it.
MK_GamePuzzleScene* MK_GameMain::GameScene() { return mSelf ? mSelf->_gamePuzzleScene.Get() : nullptr; }

int MK_GameMain::LeftMoves() const {
  const MK_PuzzleGameLevel* level = IsRunning ? MK_PuzzleGameMain::Instance()->Level : nullptr;
  return level ? level->LeftStep : 0;
}

void MK_GameMain::OnCreate() {
  // What is left of a former level goes before the arena is retired. `OnDestroy` ends with the
  // same two calls in the same order.
  MK_PuzzleGameMain::DropLeftovers();
  LevelArena::Retire();
  MK_StageScene::OnCreate();
  mSelf = this;
  IsRunning = true;

  MK_PuzzlePopGroupColorManager::Instance()->Reset();
  for (ClonePoolEx* pool : Pools) PoolManager::Instance()->Init(pool);
  for (const char* path : {DROPPING_CONFIGURATION, ELIMINATE_CONFIGURATION, PLANETARGET_CONFIGURATION,
                           POWER_CONFIGURATION, SWITCH_CONFIGURATION}) {
    // A missing tuning object is only logged, and the scene goes on being set up without it.
    if (!Instantiate(Assets::LoadTemplate(path))) Log::Error("The puzzle's tuning {} is missing", path);
  }
  SwitchNodeManager = _gamePuzzleScene->GetComponent<MK_PuzzleSwitchNodeManager>();
  MK_PuzzleMemoryProtector::Instance()->StartCheckLog();
}

void MK_GameMain::OnStart() {
  MK_PuzzleGameMain* const game = MK_PuzzleGameMain::Instance();
  // The calls below work on the loaded level, so a failed load must leave here before anything is
  // bound to it.
  if (!game->InitLevel()) return AbandonLevel();
  _gamePuzzleScene->Bind(SceneModel());
  game->StartGame(_gamePuzzleScene);
  MK_PuzzleGameMain::GameStatistics()->ResetBuyPlusFive();
  Profile()->ResetConsecutive();
}

// Whatever left the level without data (a refused file, a number past the arrangement) has said so already,
// naming the level; this line only marks that the level is given up.
void MK_GameMain::AbandonLevel() {
  Log::Error("[GameMain] Level Data == null !!!!!");
  MK_GameLevelManager::ResetHiddenParam(false);
  LeaveScene();
  // `LeaveScene` stops all routines of this scene, so the way home can be started only after it.
  StartRoutine(ReturnHome());
}

// Checks once a frame and asks for the main scene only when no other switch is under way.
Routine MK_GameMain::ReturnHome() {
  while (DollsSceneManager::Instance()->IsSwitching()) co_await NextFrame();
  DollsSceneManager::Instance()->SwitchScene(Quillo::Scene::SceneType::MainScene);
}

void MK_GameMain::OnUpdate() {
  if (IsRunning) MK_PuzzleGameMain::Instance()->Update(Time::Delta());
}

void MK_GameMain::LeaveScene() {
  if (!IsRunning) return;
  // The profile is saved before anything is torn down.
  Profile()->SaveData();
  // Timers, tweens and routines stop before the pools take their objects back; otherwise one of
  // them could still act on an object that has been despawned.
  OrvaneFramework::StageTimer::Instance()->ClearALL();
  Tweens::KillAll();
  StopAllRoutines();
  PoolManager::Instance()->DespawnAll();
  // The game leaves its state while it still exists, and is destroyed after that.
  MK_PuzzleGameMain::Instance()->TransitionTo(GameState::None);
  MK_PuzzleGameMain::Instance()->Destroy();
  MK_PuzzleMemoryProtector::Instance()->StopCheckLog();
}

void MK_GameMain::OnDestroy() {
  Log::Info("GameMain OnDestroy called");
  Pools.clear();
  PoolManager::Instance()->Clear();
  Announce(GameEventType::GAME_DESTORY);
  // `LeaveScene` makes this call too, but the scene can also be destroyed without passing through
  // it.
  MK_PuzzleMemoryProtector::Instance()->StopCheckLog();
  mSelf = nullptr;
  MK_PuzzleGameMain::DropLeftovers();
  LevelArena::Retire();
}

SceneObject* MK_GameMain::LoadObject(const std::string& name, Vec3 position) {
  return PoolManager::Instance()->Spawn(name, position);
}
void MK_GameMain::UnloadObject(SceneObject* node) { PoolManager::Instance()->Despawn(node); }

void MK_GameMain::AddToUnImportantPool(PopableElementType type) {
  const auto entry =
      std::ranges::find(PopableElementRequirePoolNames, type, &ElementPool::PopableElementType);
  // A type with no entry in the table needs no pool and is passed over.
  if (entry != PopableElementRequirePoolNames.end()) QueuePool(entry->PoolConfig);
}

void MK_GameMain::AddToUnImportantPool(NodeType type) {
  const auto entry = std::ranges::find(NodeRequirePoolNames, type, &NodePool::NodeType);
  if (entry != NodeRequirePoolNames.end()) QueuePool(entry->PoolConfig);
}

// Several types may ask for the same pool. It is queued once, so that it is not loaded twice.
void MK_GameMain::QueuePool(const PoolConfig& pool) {
  if (std::ranges::count(unimportantPools, pool) == 0) unimportantPools.push_back(pool);
}

SceneObject* MK_GameMain::GetPopEffLayer(const std::string& key) {
  constexpr int kEffectsChild = 2;
  // This refers to the map's own entry, so the layer created below is stored under its key and
  // found again on the next call.
  Ref<SceneObject>& layer = mEffRoots[key];
  if (!layer) layer = Scene::Create(key, TopLayer->Child(kEffectsChild));
  return layer;
}

Vec2 MK_GameMain::GetBlockSize(int) const { return _gamePuzzleScene->BlockGrids()->CellSize; }

void MK_GameMain::FetchTargetPosition() {
  const MK_LevelInspectorManager* header = MK_LevelInspectorManager::Instance();
  if (!header) return;
  const auto& counters = header->LevelTargetsPos;
  for (const auto& target : SceneModel()->GetTargets()) {
    const int index = SceneModel()->GetTargetIndex(target.Type);
    // The header may show fewer counters than there are targets. A target without one is not
    // cached, and `GetTargetPosition` then answers false unless an earlier position is known.
    if (index >= 0 && index < std::ssize(counters))
      _cachedTargetPosition[target.Type] = counters[index]->Position();
  }
}

bool MK_GameMain::GetTargetPosition(MK_GameTargetType type, Vec3& position) const {
  const auto cached = _cachedTargetPosition.find(type);
  // A target whose count has reached 0 is no longer wanted, even though its position is still
  // cached.
  const bool wanted = cached != _cachedTargetPosition.end() && SceneModel()->GetTargetCount(type) > 0;
  // The output is written in both cases, and is a default `Vec3` when the answer is false.
  position = wanted ? cached->second : Vec3();
  return wanted;
}

bool MK_GameMain::GetTargetPosition(const MK_PuzzleNodeInstance* node, Vec3& position) const {
  return GetTargetPosition(MK_TargetToNodeTypeConfiguration::GetTargetType(node), position);
}

void MK_GameMain::OnGameStart() {
  constexpr float kTargetFormAt = 1.2f;
  constexpr float kPlayAt = 4.7f;
  Guarded([this] { PrepareLevel(); });
  Log::Warning("[GameMain] try start game end");
  RecordLevelBeginTime();
  After(kTargetFormAt, [] { ShowForm("UILevelTargetForm"); });
  // Both delays count from the same moment, so play begins 4.7 - 1.2 = 3.5 s after the target form
  // is shown.
  After(kPlayAt, [] {
    // Boosts still to come change the board and say what they give over it: a lesson waits for play.
    const bool boosts_to_come = MK_PuzzleBoostManager::HaveBoostsToPlace();
    // The boosts were asked about before this event, so nothing its handlers do to them can change
    // the answer used below.
    Announce(GameEventType::GAME_START_OVER);
    if (!boosts_to_come) Raise(GameTutorialEvent(TutorialEventEnum::EnterPuzzleGame));
  });
}

void MK_GameMain::PrepareLevel() {
  // The win path pays and reports `RewardCoin` from this result, so nothing of the last level may
  // remain in it.
  MK_ConstructManager::Instance()->PuzzleResult.Reset();
  SceneModel()->InitLevelInspector();
  Log::Warning("[GameMain] On Game Start MK_PuzzleGameLevel");
  for (const NodeType type : SceneModel()->Data->ExtraNodeType) AddToUnImportantPool(type);
  for (const PopableElementType type : SceneModel()->Data->ExtraPopableType) AddToUnImportantPool(type);
  // The level's extra node and layer types must be queued by now, since this starts loading the
  // list.
  StartRoutine(PoolManager::Instance()->LoadUnImportantPoolInternal(unimportantPools, startLoadCD));
}

void MK_GameMain::RecordLevelBeginTime() {
  MK_PuzzleGameMain::GameStatistics()->RecordLevelBeginTime(TimeUtility::DeviceUtcNow());
}

void MK_GameMain::OnGameEnd() {
  constexpr float kEndPause = 1;
  CheckVideo();
  // The mask stays up for the one second pause and comes down just before the event that moves the
  // game on.
  UpdateClickMask(true);
  After(kEndPause, [] {
    UpdateClickMask(false);
    Announce(GameEventType::GAME_END_OVER);
  });
}

void MK_GameMain::CheckVideo() {
  using namespace Quillo::Monetization;
  // A player with `IsNoAD` set sees no advert, and one that is not ready is skipped, not waited
  // for.
  if (!MonetizationUtility::IsReadyForPlacement(EPlacement::LevelPass) || Profile()->IsNoAD()) return;
  MonetizationInterstitial::Create(EPlacement::LevelPass)->ClickAd();
}

void MK_GameMain::OpenLevelCompleteView() {
  if (!IsCatLevel()) _gamePuzzleScene->UpdateBonusCoin(MK_LastBonusHelper::GetBaseCoin(), coinChangeTime);
  // The banner's end starts the last bonus; without the banner the level would never end.
  if (!ShowForm("UILevelCompleteForm")) StartLastBonus();
}

void MK_GameMain::StartLastBonus() { Announce(GameEventType::GAME_COMPLETE_VIEW_SHOW_OVER); }

void MK_GameMain::OpenSuccessPanel() {
  // The win is booked first, so the profile and the level number have already moved on when the
  // form opens.
  DoWhileLevelSuccess();
  const bool shown = ShowForm("UISuccessLevelForm") != nullptr;
  // This is the scene view's own `LeaveScene`, not the method of this class, so the game is not
  // torn down here.
  _gamePuzzleScene->LeaveScene();
  if (shown) return;
  // The form pays the reward and takes the player home; without it, this does.
  Profile()->AddCoinUpToTheMost(MK_ConstructManager::Instance()->PuzzleResult.RewardCoin);
  Raise(Quillo::UI::LeavePuzzleEvent());
}

void MK_GameMain::OpenMoreMovePanel() {
  // Without the offer, the level would wait in game over for good.
  if (!ShowForm("UIMoreMovesForm")) OpenRetryPanel();
}

void MK_GameMain::OpenRetryPanel() {
  // The loss is booked as a retry at first, which keeps a level from outside the order while the
  // choice is open. If no retry can be offered, the reset at the end lets that level go.
  DoWhileLevelFailed(true);
  MK_AnalyticsUtility::LevelFail();
  // Lives are counted after the loss has been booked. With a count of 0 and no infinite period,
  // the player goes home without the form.
  const bool has_life = Profile()->GetLifeCount() > 0 || Profile()->IsInfiniteLifePeriod();
  if (has_life && !IsCatLevel() && !MK_GameLevelManager::IsLevelFromExtraScene()) {
    auto* form = Quillo::UI::OpenForm<Quillo::UI::UIStartLevelForm>("UIStartLevelForm");
    form->Init({{"IsRetry", true}});
    return form->Show();
  }
  MK_GameLevelManager::ResetHiddenParam(false);
  Raise(Quillo::UI::LeavePuzzleEvent());
}

void MK_GameMain::DoWhileLevelFailed(bool retry) {
  MK_UserDataInMatchManager::ModifyDataWhileFail();
  MK_GameLevelManager::ResetHiddenParam(retry);
  // A level lost before `HasCostMove` is set does not count as a failed game.
  if (MK_PuzzleGameMain::Instance()->HasCostMove) Profile()->FailedAGame(0);
  ForgetBoostsAndPowers();
}

void MK_GameMain::DoWhileLevelSuccess() {
  MK_AnalyticsUtility::LevelSuccess();
  MK_UserDataInMatchManager::ModifyDataWhileSuccess();
  ForgetBoostsAndPowers();
  Profile()->ClearFailedAGame();
  // The life is given under the same flag that makes a loss count as a failed game.
  if (MK_PuzzleGameMain::Instance()->HasCostMove && !IsCatLevel()) Profile()->AddLife(1);

  MK_UserCatInfo& yard = MK_UserCatInfoManager::Instance()->Info;
  // This must be read before it is set to 0 below. A value of 0 or 1 counts as a win at the first
  // attempt, and 2 or more does not.
  if (Profile()->Info.TotalChallengeTime <= 1)
    yard.IncreaseCatTaskForType(MK_UserCatInfo::kFirstAttemptWinsTask, 1);
  yard.IncreaseCatTaskForType(MK_UserCatInfo::kWinsTask, 1);
  Profile()->Info.TotalChallengeTime = 0;
  Profile()->Info.SaveTotalChallengeTime();
  // The level number moves on before the activities are refreshed, so the refresh works with the
  // new one.
  MK_GameLevelManager::IncreaseLevel(false);

  MK_ActivityInfoManager* const activities = MK_ActivityInfoManager::Instance();
  activities->RefreshActivitySystem(false);
  // The status is read only after the refresh. With no gift unlocked, -1 replaces whatever an
  // earlier win left.
  const bool gift_waits = MK_GameLevelManager::PassLevelStatus == ActivityDic::ActivityStatus::Unlocked;
  MK_GameLevelManager::PassLevelGift = gift_waits ? activities->GetPendingGiftId() : -1;

  // The coins are only reported and counted towards the cat task here. Paying them is left to the
  // success form, or to `OpenSuccessPanel` when that form does not open.
  const int coins = MK_ConstructManager::Instance()->PuzzleResult.RewardCoin;
  MK_AnalyticsUtility::RewardGet(Fendl::Analytics::RewardSource::res_levelcomplete, "",
                                 {{static_cast<int>(ItemId::Coin), coins}});
  yard.IncreaseCatTaskForType(MK_UserCatInfo::kCoinsWonTask, coins);
}
