/*
 * Keeps the remaining count of each target in a tree of handlers, and maps nodes to the targets
 * they count for. Progress enters at a handler, goes down one branch and lowers the count at each
 * handler on the way that has the kind. A node still on its way is first noted as pending and
 * counts when it arrives, so completion can be foreseen. The mapping uses fixed tables from node
 * to target and a config sheet for the other way.
 */
#include "puzzle/core/scene/targets.h"

#include "data/sheets/config_manager.h"
#include "data/sheets/game_sheets.h"
#include "puzzle/core/controller.h"
#include "puzzle/core/nodes/node.h"
#include "puzzle/core/scene/scene_model.h"

using MK_LevelData::LevelTarget;

void MK_PuzzleTargetHandler::Init(const TargetList& targets, const IPuzzleTargetHandlerOwner* owner) {
  // Appends, so the entries of an earlier call stay. The owner is kept as a bare pointer and has
  // to live as long as the handler asks it about cells.
  _targets.insert(_targets.end(), targets.begin(), targets.end());
  _owner = owner;
}

TargetList MK_PuzzleTargetHandler::GetTargets() const {
  TargetList all = _targets;
  for (const MK_PuzzleTargetHandler* sub : _subTargetHandlers)
    std::ranges::copy(sub->GetTargets(), std::back_inserter(all));
  // A kind held both here and below becomes one entry: Blue 5 here and Blue 3 in a region give
  // Blue 8.
  return MK_PuzzleTargetHelper::Combine(all);
}

int MK_PuzzleTargetHandler::GetTargetCounter(MK_GameTargetType type) const {
  const auto own = std::ranges::find(_targets, type, &LevelTarget::Type);
  int count = own == _targets.end() ? 0 : own->Count;
  for (const MK_PuzzleTargetHandler* sub : _subTargetHandlers) count += sub->GetTargetCounter(type);
  return count;
}

int MK_PuzzleTargetHandler::GetTargetIndex(MK_GameTargetType type) {
  // The order is fixed by the first call that finds targets, so an index does not shift later.
  // DropOut gets no place: Blue, DropOut, Red give 0, -1 and 1.
  if (_allTargetTypes.empty()) {
    for (const LevelTarget& target : GetTargets()) {
      if (target.Type != MK_GameTargetType::DropOut) _allTargetTypes.push_back(target.Type);
    }
  }
  const auto found = std::ranges::find(_allTargetTypes, type);
  return found == _allTargetTypes.end() ? -1 : static_cast<int>(found - _allTargetTypes.begin());
}

bool MK_PuzzleTargetHandler::IsTargetsComplete() const {
  return MK_PuzzleTargetHelper::Compress(GetTargets()).empty();
}

bool MK_PuzzleTargetHandler::IsTargetsWillComplete() const {
  // Each handler weighs its own counts against its own pending triggers: 2 left with 2 pending is
  // covered, 3 left with 2 is not.
  const auto covered = [this](const LevelTarget& target) {
    const auto pending = _pendingTargets.find(target.Type);
    return target.Count <= (pending == _pendingTargets.end() ? 0 : std::ssize(pending->second));
  };
  return std::ranges::all_of(_subTargetHandlers, &MK_PuzzleTargetHandler::IsTargetsWillComplete) &&
         std::ranges::all_of(_targets, covered);
}

bool MK_PuzzleTargetHandler::ContainsDropOut() const {
  return std::ranges::count(GetTargets(), MK_GameTargetType::DropOut, &LevelTarget::Type) > 0;
}

void MK_PuzzleTargetHandler::AddTargetCount(MK_GameTargetType type, int count) {
  if (MK_PuzzleTargetHandler* sub = RouteFor(type)) sub->AddTargetCount(type, count);
  CountOwn(type, count);
}

void MK_PuzzleTargetHandler::AddPendingTargetCount(MK_GameTargetType type, Trigger trigger) {
  if (MK_PuzzleTargetHandler* sub = RouteFor(type)) sub->AddPendingTargetCount(type, trigger);
  if (OwnTarget(type)) _pendingTargets[type].push_back(trigger);
}

void MK_PuzzleTargetHandler::PushPendingTargetCount(MK_GameTargetType type, Trigger trigger) {
  if (MK_PuzzleTargetHandler* sub = RouteFor(type)) sub->PushPendingTargetCount(type, trigger);
  std::vector<Trigger>& pending = _pendingTargets[type];
  const auto arrived = std::ranges::find(pending, trigger);
  // An arrival that was never noted here, or has already been counted, changes nothing at this
  // handler. The one below has dealt with its own entry by now.
  if (arrived == pending.end()) return;
  CountOwn(type, 1);
  pending.erase(arrived);
}

bool MK_PuzzleTargetHandler::ChangeBlockStatusForTarget(MK_GameTargetType type,
                                                        const MK_PuzzleBlockInstance* block,
                                                        int changeScore) {
  // Handlers below are asked first, so a region that has the cell counts it and the handlers above
  // do not. The scene itself answers false for every cell.
  for (MK_PuzzleTargetHandler* sub : _subTargetHandlers) {
    if (sub->ChangeBlockStatusForTarget(type, block, changeScore)) return true;
  }
  if (!ResponseFor(block)) return false;
  AddTargetCount(type, changeScore);
  return true;
}

MK_PuzzleTargetHandler* MK_PuzzleTargetHandler::activeSubHandler() const {
  // Null at a leaf, or once the index has run past the last handler; either ends the descent.
  return ActiveSubHandler < std::ssize(_subTargetHandlers) ? _subTargetHandlers[ActiveSubHandler] : nullptr;
}

// On a single board, collectables travel through all regions and count in the last.
MK_PuzzleTargetHandler* MK_PuzzleTargetHandler::RouteFor(MK_GameTargetType type) const {
  // With one board of three regions, DropCollect goes to the third even while the first is in
  // play. With two boards it follows the active handlers.
  const bool to_last = type == MK_GameTargetType::DropCollect && !_subTargetHandlers.empty() &&
                       MK_PuzzleGameMain::MK_PuzzleScene()->Boards.size() == 1;
  return to_last ? _subTargetHandlers.back() : activeSubHandler();
}

// The pointer leads into the list, so it holds only until Init adds more entries.
LevelTarget* MK_PuzzleTargetHandler::OwnTarget(MK_GameTargetType type) {
  const auto found = std::ranges::find(_targets, type, &LevelTarget::Type);
  return found == _targets.end() ? nullptr : &*found;
}

void MK_PuzzleTargetHandler::CountOwn(MK_GameTargetType type, int count) {
  // Stops at zero: 2 left and 3 counted give 0, while a count of -3 makes it 5. A kind that is not
  // in the list is not added.
  if (LevelTarget* target = OwnTarget(type)) target->Count = std::max(0, target->Count - count);
}

TargetList MK_PuzzleTargetHelper::Combine(const TargetList& targets) {
  TargetList combined;
  for (const LevelTarget& target : targets) {
    const auto same = std::ranges::find(combined, target.Type, &LevelTarget::Type);
    if (same == combined.end()) {
      combined.push_back(target);
    } else {
      same->Count += target.Count;
    }
  }
  return combined;
}

TargetList MK_PuzzleTargetHelper::Compress(const TargetList& targets) {
  TargetList open = targets;
  std::erase_if(open, [](const LevelTarget& target) { return target.Count <= 0; });
  return open;
}

namespace MK_TargetToNodeTypeConfiguration {
namespace {

using Target = MK_GameTargetType;

constexpr std::pair<NodeType, Target> kByType[] = {
    {NodeType::DropCollect, Target::DropCollect},
    {NodeType::LockedNone, Target::Cake},
    {NodeType::PropBlocker, Target::PropBlocker},
    {NodeType::All, Target::ItemAll},
    {NodeType::H1, Target::ItemHV},
    {NodeType::V1, Target::ItemHV},
    {NodeType::Area3, Target::ItemArea},
    {NodeType::Foam, Target::Foam},
    {NodeType::Nut, Target::Nut},
    {NodeType::DogRock, Target::DogRock},
    {NodeType::Cherry, Target::Cherry},
    {NodeType::Paint, Target::Paint},
    {NodeType::MusicBox, Target::MusicBox},
    {NodeType::PCornPiece, Target::PopCorn},
    {NodeType::DiscolorBall, Target::DiscolorBall},
};

constexpr std::pair<NodeValue, Target> kByColour[] = {
    {NodeValue::Blue, Target::Blue}, {NodeValue::Green, Target::Green}, {NodeValue::Yellow, Target::Yellow},
    {NodeValue::Red, Target::Red},   {NodeValue::Cyan, Target::Cyan},   {NodeValue::Purple, Target::Purple},
};

Target LookUp(const auto& table, auto key) {
  for (const auto& [row_key, target] : table) {
    if (row_key == key) return target;
  }
  return Target::None;
}

const Config::TargetToNodeTypeConfigData& RowOf(Target type) {
  // Static, because a reference to it is returned when the row is missing.
  static const Config::TargetToNodeTypeConfigData kBlank;
  const auto* row = MK_ConfManager::Instance()
                        ->LoadCSVSheet<Config::TargetToNodeTypeConfigSheet>()
                        ->GetTargetToNodeTypeConfigData(EnumName(type));
  if (!row) Log::Error("The target sheet has no row for {}", EnumName(type));
  return row ? *row : kBlank;
}

}  // namespace

MK_GameTargetType GetTargetType(const MK_PuzzleNodeInstance* node) {
  // Colour matters for normal nodes only. A node found in neither table gives None.
  return node->Type == NodeType::Normal ? LookUp(kByColour, node->Value) : LookUp(kByType, node->Type);
}

NodeType TargetToNodeType(MK_GameTargetType type) {
  // A name in the sheet that the enum does not know becomes None.
  return EnumFromName<NodeType>(RowOf(type).NodeType).value_or(NodeType::None);
}
NodeValue TargetToNodeValue(MK_GameTargetType type) {
  return EnumFromName<NodeValue>(RowOf(type).NodeValue).value_or(NodeValue::None);
}
std::string TargetToPicName(MK_GameTargetType type) { return RowOf(type).PicName; }

}  // namespace MK_TargetToNodeTypeConfiguration
