/*
 * Takes a power from arming to charge. TryPreparePower dims the board, TryUsePuzzleItem receives
 * the chosen cell, and RemoveMaskEffect brightens the board again. A hammer starts its swing, pops
 * and is charged in one call, and _isUsingHammer then blocks new powers until a timer runs
 * CleanUp. The glove just changes its status when a cell is chosen, and is charged by
 * DoUseExchangeGlove after the swap.
 */
#include "puzzle/extras/power_manager.h"

#include "app/construct_manager.h"
#include "data/profile/user_info_manager.h"
#include "engine/scene/scene.h"
#include "foundation/component_ex.h"
#include "foundation/game_debug.h"
#include "foundation/storage/game_assets.h"
#include "foundation/time/timers.h"
#include "fx/audio.h"
#include "puzzle/core/arena.h"
#include "puzzle/core/board/block.h"
#include "puzzle/core/board/board.h"
#include "puzzle/core/controller.h"
#include "puzzle/core/level_root.h"
#include "puzzle/core/nodes/node.h"
#include "puzzle/core/scene/statistics.h"
#include "puzzle/extras/hud_events.h"
#include "puzzle/extras/level_inspector.h"
#include "puzzle/extras/power_configuration.h"
#include "puzzle/match/groups/power_groups.h"
#include "puzzle/view/board/block_view.h"
#include "puzzle/view/effects/effect_player.h"
#include "puzzle/view/tiles/joined_tiles.h"
#include "puzzle/view/tiles/pan_block.h"
#include "tutorial/blackboard.h"

namespace {

using Element = PopableElementType;
using OrvaneFramework::StageTimer;
using Statistics = MK_PuzzleGameStatistics;

constexpr const char* kMaskTile = "Fendl_PowerMaskPan";

// These two lists win over sCanUseHammer: a cell with both JigsawBoard and Ice refuses the hammer.
constexpr std::array sCannotUseHammer{Element::JigsawBoard};
constexpr std::array sNodeCannotUseHammer{NodeType::HardFoam};
constexpr std::array sCanUseHammer{Element::Box,       Element::Chain,    Element::Cookie,  Element::Cracker,
                                   Element::Ice,       Element::Node,     Element::Snowman, Element::Jelly,
                                   Element::WaterDrop, Element::Launcher, Element::PaintBox};

/// How a hammer looks and sounds.
struct Swing {
  const char* effect;
  const char* clip;
  const char* hit_effect;
  std::remove_const_t<decltype(FWEvent::Spoon_Hit_Play)> sound;
  // These point at fields of the configuration instead of holding copies, so a swing reads the
  // tuning when it starts.
  float MK_PowerConfiguration::*length;
  float MK_PowerConfiguration::*hit_at;
};

const std::map<PuzzlePowerType, Swing> sPowerTypeToAniName = {
    {PuzzlePowerType::NormalHammer,
     {"Fendl_FX_Hammer_01", "chan", MK_PuzzlePowerManager::HAMMER_NODE_HIGHLIGHT, FWEvent::Spoon_Hit_Play,
      &MK_PowerConfiguration::HammerAniTime, &MK_PowerConfiguration::HammerEffTime}},
    {PuzzlePowerType::SuperHammer,
     {"Fendl_FX_SuperHammer", "shua", MK_PuzzlePowerManager::SUPERHAMMER_NODE_HIGHLIGHT,
      FWEvent::Hammer_Hit_Play, &MK_PowerConfiguration::SuperHammerAniTime,
      &MK_PowerConfiguration::SuperHammerEffTime}}};

bool HasAny(const MK_IPoppableList& elements, std::span<const Element> kinds) {
  for (const IPoppable* element : elements) {
    if (std::ranges::count(kinds, element->PopableType()) > 0) return true;
  }
  return false;
}

void Charge(ItemId item, bool& used, int Statistics::PuzzleInfo::*uses_this_turn) {
  auto* profile = Torvik::Construct::MK_UserInfoManager::Instance();
  // The cost comes before the event, so that the event carries the quantity left: with 3 in hand,
  // it reports 2.
  profile->CostPower(item, 1);
  Raise(Quillo::UI::UseItemEvent(static_cast<int>(item), profile->GetUserItemQuantity(item)));
  used = true;
  ++(MK_PuzzleGameMain::GameStatistics()->GamePuzzleInfo.*uses_this_turn);
  Torvik::Construct::MK_ConstructManager::Instance()->PuzzleResult.AddUseItem(static_cast<int>(item));
}

void ForGloveReach(const MK_PuzzleBlockInstance* source, void (MK_GamePuzzlePanBlock::*change)()) {
  // A null source is normal, as when the first cell is picked and there is no previous one.
  if (!source) return;
  for (const MK_PuzzleBlockInstance* block : source->GetActiveNeighboursInExchangeGlove()) {
    if (MK_GamePuzzlePanBlock* pan = block->SceneBlock->PanBlock) (pan->*change)();
  }
}

void ShowClickMask(bool shown) {
  if (auto* inspector = MK_LevelInspectorManager::Instance()) inspector->UpdateClickMask(shown);
}

}  // namespace

bool MK_PuzzlePowerManager::TryPreparePower(MK_PuzzleBoard* board, PuzzlePowerType) {
  // Refuses while a swing has not been cleaned up, or while the glove is picking or swapping.
  if (_isUsingHammer || exchangeGloveStatus != ExchangeGloveStatus::Idle) return false;
  PrepareMaskEffect(board);
  return true;
}

BlockList MK_PuzzlePowerManager::GetHammerLegalBlocks(const MK_PuzzleBoard* board) {
  BlockList legal = board->Blocks();
  // A cell is kept if either test holds. CanUseHammer is not asked here, so a cell left in can
  // still refuse the hammer. The kind of power plays no part either, so the glove gets the same
  // mask.
  std::erase_if(legal,
                [](const auto* it) { return !it->IsActiveSceneBlock() && !it->IsWallPaperStayingBlock(); });
  return legal;
}

void MK_PuzzlePowerManager::PrepareMaskEffect(const MK_PuzzleBoard* board) {
  mask_ = Instantiate(GameAssetManager::LoadPrefab(MASK_PATH), MK_GameMain::Instance()->TopLayer);
  const BlockList legal = GetHammerLegalBlocks(board);
  const auto is_legal = [&](MK_PuzzleBlockInstance* block) { return std::ranges::count(legal, block) > 0; };
  for (MK_PuzzleBlockInstance* block : legal) MK_SpliceUtility::Refresh(block, kMaskTile, is_legal);
  Raise(AddMask());
}

void MK_PuzzlePowerManager::RemoveMaskEffect() {
  // The exchange empties mask_ before the object is destroyed, so the member does not go on
  // referring to it.
  Scene::Destroy(std::exchange(mask_, nullptr));
  MK_SpliceUtility::Clear(kMaskTile);
  Raise(RemoveMask());
}

bool MK_PuzzlePowerManager::TryUsePuzzleItem(PuzzlePowerType powerType, MK_PuzzleBlockInstance* block) {
  // Set before the branches, since the place of the swing and the cell to pop both come from
  // trigger_.
  trigger_ = block;
  if (sPowerTypeToAniName.contains(powerType)) return TryUsePuzzleHammer(powerType, block);
  // A kind that is neither hammer nor glove ends its turn with nothing done. The glove returns
  // false below, to stay armed while its two cells are picked.
  if (powerType != PuzzlePowerType::ExchangeGlove) return true;
  TryUsePuzzleExchangeGlove();
  return false;
}

void MK_PuzzlePowerManager::TryUsePuzzleExchangeGlove() {
  // A click during a swap must not turn OnChange back into InUse.
  if (exchangeGloveStatus != ExchangeGloveStatus::OnChange) exchangeGloveStatus = ExchangeGloveStatus::InUse;
}

bool MK_PuzzlePowerManager::TryUsePuzzleHammer(PuzzlePowerType powerType,
                                               const MK_PuzzleBlockInstance* block) {
  // Under this tutorial flag a wrong cell ends the turn without a charge. Otherwise a wrong cell
  // leaves the hammer armed for another try.
  if (TutorialBlackBoard::HasFlag("HAMMER_HIGHTLIGHT_NODE") && !CanUseHammerInTutorial(block)) return true;
  if (!CanUseHammer(block)) return false;
  PlayPowerAnimation(powerType);
  UsePower(powerType);
  _isUsingHammer = true;
  return true;
}

// A refusal is looked for first, then a status that the hammer can hit, on the block itself or on
// the node staying there, which may be null. A cell with no listed status is refused.
bool MK_PuzzlePowerManager::CanUseHammer(const MK_PuzzleBlockInstance* block) {
  const MK_PuzzleNodeInstance* node = block->StayingNode;
  if (HasAny(block->PuzzleStatuses, sCannotUseHammer)) return false;
  if (node && std::ranges::count(sNodeCannotUseHammer, node->Type) > 0) return false;
  return HasAny(block->PuzzleStatuses, sCanUseHammer) ||
         (node && HasAny(node->PuzzleStatuses, sCanUseHammer));
}

bool MK_PuzzlePowerManager::CanUseHammerInTutorial(const MK_PuzzleBlockInstance* block) {
  return CanUseHammer(block) && TutorialBlackBoard::IsBlockCanClick(block);
}

void MK_PuzzlePowerManager::PlayPowerAnimation(PuzzlePowerType powerType) {
  const Swing& swing = sPowerTypeToAniName.at(powerType);
  const MK_PowerConfiguration& config = *MK_PowerConfiguration::Instance();
  const Vec3 at = trigger_->SceneBlock->Object()->Position();
  // Played with a duration of 0 and unloaded by CleanUp, so the timer below has to hold on to it.
  const Ref<SceneObject> effect = MK_GamePuzzleEffect::PlayEffect(swing.effect, at, 0);
  if (effect) MethodWrapper::AnimatorPlayNew(effect, swing.clip);
  ShowClickMask(true);
  MK_AudioManager::PostEvent(swing.sound);
  // By default the normal hammer shows its hit at 0.6 seconds and is cleaned up at 1, the super
  // hammer at 0.5 and 1.5. The pop and the charge do not wait for these timers; UsePower is called
  // as soon as this method returns.
  StageTimer::Start(LevelOwner(), config.*swing.length, [this, effect] { CleanUp(effect); });
  // The position is copied, so the hit does not depend on trigger_, which CleanUp sets to null.
  StageTimer::Start(LevelOwner(), config.*swing.hit_at,
                    [hit = swing.hit_effect, at] { MK_GamePuzzleEffect::PlayEffect(hit, at, 1); });
}

void MK_PuzzlePowerManager::CleanUp(SceneObject* effect) {
  ShowClickMask(false);
  trigger_ = nullptr;
  if (effect) MK_GameMain::UnloadObject(effect);
  // Without this, TryPreparePower would refuse every power after the first hammer.
  _isUsingHammer = false;
}

void MK_PuzzlePowerManager::UsePower(PuzzlePowerType powerType) {
  switch (powerType) {
    case PuzzlePowerType::NormalHammer:
      return DoUseNormalHammer();
    case PuzzlePowerType::SuperHammer:
      return DoUseSuperHammer();
    // No charge here: that waits for DoUseExchangeGlove, when the swap is finished.
    case PuzzlePowerType::ExchangeGlove:
      return;
    default:
      GameDebug::LogError("invalid PuzzleItemType");
  }
}

void MK_PuzzlePowerManager::DoUseNormalHammer() {
  // The cell comes from trigger_, so this has to run before CleanUp clears it.
  MK_PuzzlePopGroupPower::CreateNormalHammer(trigger_)->Pop();
  Charge(ItemId::Hammer, Statistics::useNormalHammer, &Statistics::PuzzleInfo::TotalHammerThisTurn);
}

void MK_PuzzlePowerManager::DoUseSuperHammer() {
  MK_PuzzlePopGroup::Create<MK_PuzzlePopGroupSuperHammer>(trigger_)->Pop();
  Charge(ItemId::BoomHammer, Statistics::useSuperHammer, &Statistics::PuzzleInfo::TotalSuperHammerThisTurn);
}

// Each call takes one glove, so it must be made once per finished swap.
void MK_PuzzlePowerManager::DoUseExchangeGlove() {
  Charge(ItemId::ExchangeGlove, Statistics::useExchangeGlove, &Statistics::PuzzleInfo::TotalGloveThisTurn);
}

void MK_PuzzlePowerManager::ShowExchangeGloveEffect(MK_PuzzleBlockInstance* previous,
                                                    MK_PuzzleBlockInstance* source) {
  // The old reach goes dark first. In the other order, cells within reach of both picks would end
  // up dark.
  HideExchangeGloveEffect(previous);
  ForGloveReach(source, &MK_GamePuzzlePanBlock::DoHighLightInExchangeGlove);
}

void MK_PuzzlePowerManager::HideExchangeGloveEffect(MK_PuzzleBlockInstance* source) {
  ForGloveReach(source, &MK_GamePuzzlePanBlock::DisableHighLight);
}

void MK_PuzzlePowerManager::PlayerClickEffect(SceneObject* parent, Vec3 position) {
  constexpr float kSeconds = 5;
  MK_GamePuzzleEffect::PlayEffect(LIGHT_EFFECT_NAME, parent, position, kSeconds);
}
