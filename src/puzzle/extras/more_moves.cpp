/*
 * Adds moves to the level in timed parts, then sets the game running again. The paid path goes
 * through UseItems, which puts the game in ReStarting while the boost manager places items, and
 * the end action brings back Running. The video path skips the items and resumes after the last
 * part. Planned items travel in the shared _itemKeys list.
 */
#include "puzzle/extras/more_moves.h"

#include "data/profile/user_info_manager.h"
#include "data/sheets/economy_sheets.h"
#include "foundation/component_ex.h"
#include "foundation/time/step_routines.h"
#include "puzzle/core/arena.h"
#include "puzzle/core/controller.h"
#include "puzzle/core/game_events.h"
#include "puzzle/core/level/game_level.h"
#include "puzzle/core/scene/scene_model.h"
#include "puzzle/core/scene/statistics.h"
#include "puzzle/extras/hud_events.h"
#include "puzzle/extras/level_inspector.h"
#include "puzzle/extras/power_configuration.h"
#include "puzzle/extras/puzzle_result.h"
#include "puzzle/view/effects/effect_player.h"

namespace {

using Helper = MK_MoreMovePanelHelper;
using Item = MK_PuzzleBoostManager::BoostItemType;

template <Item... kItems>
void Plan() {
  (Helper::AddChangeNodeKeys(kItems), ...);
}

// The hammer goes to the player's profile at once, while the other ids queue keys for the board;
// 60005 queues two, HORV and then Area.
const std::map<int, void (*)()> sItemIdToFuncDic = {
    {10001, &Helper::AddHammer}, {60001, &Plan<Item::Cross>}, {60002, &Plan<Item::HORV>},
    {60003, &Plan<Item::Area>},  {60004, &Plan<Item::All>},   {60005, &Plan<Item::HORV, Item::Area>}};

void AddPart(int moves, const char* state, const char* effect) {
  constexpr float kEffectSeconds = 5;
  // The moves are added before the header is looked up, so they count even when there is no header
  // to animate.
  MK_PuzzleGameMain::Instance()->AddMoveStep(-moves);
  const auto* inspector = MK_LevelInspectorManager::Instance();
  if (!inspector) return;
  MethodWrapper::AnimatorPlayNew(inspector->StepLeftText, state);
  MK_GamePuzzleEffect::PlayEffect(effect, inspector->StepLeftText->Position(), kEffectSeconds);
}

Routine AddInParts(int moves, Helper::Action endAction) {
  const MK_PowerConfiguration& config = *MK_PowerConfiguration::Instance();
  // With 12 moves, part is 2: four parts of 2, then a last one of 2 + 2 = 4. With 3, part is 0,
  // the loop is skipped and all 3 come after the final delay.
  const int part = moves / Helper::ADD_MOVE_STEP;
  for (int i = 1; part > 0 && i < Helper::ADD_MOVE_STEP; ++i) {
    AddPart(part, "Fendl_AddMoveScale1", Helper::MOVE_EFFECT_1);
    co_await TorvikWaitForSeconds(config.AddMoveBetweenDelay);
  }
  co_await TorvikWaitForSeconds(config.AddFinalMoveDelay);
  AddPart(part + moves % Helper::ADD_MOVE_STEP, part > 0 ? "Fendl_AddMoveScale2" : "AddMoveScale2",
          Helper::MOVE_EFFECT_2);
  if (endAction) endAction();
}

}  // namespace

void MK_MoreMovePanelHelper::AddMoveAndPlayOn(int moves, int bonusId) {
  Raise(GameRestartEvent());
  const Action play_on = [bonusId] { UseItems(bonusId, &AddMoveEndSetPuzzleContinuePlayOn); };
  // Without a move in hand the level would be lost again at once, and a small grant's only part comes late.
  const bool first_part_is_late = moves < ADD_MOVE_STEP;
  AddMoveSteps(moves, first_part_is_late ? play_on : nullptr);
  // From 5 moves up, AddInParts adds a part before its first wait, so play need not wait for the
  // rest.
  if (!first_part_is_late) play_on();
  MK_UserDataInMatchManager::RecordDataWhileAddMove();
  MK_PuzzleGameMain::GameStatistics()->AddBuyPlusFiveCount();
}

void MK_MoreMovePanelHelper::AddMoveSteps(int moves, Action endAction) {
  TorvikCoroutine::Instance()->StartCoroutine(LevelOwner(), AddInParts(moves, std::move(endAction)));
}

void MK_MoreMovePanelHelper::UseItems(int /*bonusId*/, Action endAction) {
  UseItems(std::vector<int>(), std::move(endAction));
}

void MK_MoreMovePanelHelper::UseItems(const std::vector<int>& itemIds, Action endAction) {
  // The list is static, so without this the keys of an earlier grant would be placed again.
  _itemKeys->clear();
  for (const int id : itemIds) {
    if (const auto action = sItemIdToFuncDic.find(id); action != sItemIdToFuncDic.end()) action->second();
  }
  MK_PuzzleGameMain::Instance()->TransitionTo(GameState::ReStarting);
  MK_PuzzleBoostManager* boosts = MK_PuzzleGameMain::MK_PuzzleScene()->PuzzleBoostMag;
  // Even an empty list takes this path, because the routine carries endAction, which leads the
  // game out of ReStarting.
  TorvikCoroutine::Instance()->StartCoroutine(
      LevelOwner(), boosts->ReplaceNormalNodeWithItem(_itemKeys, std::move(endAction)));
}

void MK_MoreMovePanelHelper::GetAllItemIds(const Config::BonusItemInfoData& row, std::vector<int>& ids) {
  // A negative quantity would turn into a huge unsigned count, so it is raised to 0 and adds
  // nothing.
  ids.insert(ids.end(), std::max(row.Quantity, 0), row.ItemId);
}

void MK_MoreMovePanelHelper::AddChangeNodeKeys(Item type) {
  _itemKeys->push_back({MK_PuzzleBoostManager::KeyOf(type)});
}

void MK_MoreMovePanelHelper::AddHammer() {
  auto* profile = Torvik::Construct::MK_UserInfoManager::Instance();
  profile->AddItem(ItemId::Hammer, 1);
  Raise(Quillo::UI::UseItemEvent(static_cast<int>(ItemId::Hammer), profile->Hammer()));
}

void MK_MoreMovePanelHelper::AddMoveEndSetPuzzleContinuePlayOn() {
  MK_PuzzleGameMain::Instance()->TransitionTo(GameState::Running);
  MK_PuzzleSceneInstance* scene = MK_PuzzleGameMain::MK_PuzzleScene();
  if (!scene->IsInIdle()) scene->FSM->TransitionTo(SceneStateId::Idle);
}
