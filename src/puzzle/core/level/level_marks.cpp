/*
 * Builds a board cell from the characters that stand for it in a level's grid. A mark maps to a
 * line of text, and `Apply` has `LevelWords` split that line into comma-separated traits, which
 * change one `BlockData` in turn. Traits and marks therefore add up from left to right, and a
 * later one wins where both write the same field. The constructor fills the table and `Define`
 * adds to it or replaces an entry, so a level's own keys must be defined before `Cell` reads a
 * grid that uses them.
 */
#include "puzzle/core/level/level_marks.h"

#include "puzzle/core/board/directions.h"

using MK_LevelData::BlockData;

namespace {

// These texts go through the same reader as a level's own keys. The empty one for '.' leaves the
// cell as `BlockData` constructs it.
constexpr std::pair<char, const char*> kCommonMarks[] = {
    {'.', ""},          {'-', "hole"},       {'_', "empty"},       {'G', "generator"}, {'=', "exit"},
    {'r', "Red"},       {'y', "Yellow"},     {'g', "Green"},       {'b', "Blue"},      {'p', "Purple"},
    {'c', "Cyan"},      {'?', "Preset"},     {'H', "H1"},          {'V', "V1"},        {'A', "Area3"},
    {'X', "Cross"},     {'*', "All"},        {'@', "DropCollect"}, {'i', "Ice"},       {'I', "Ice 2"},
    {'j', "Jelly"},     {'J', "Jelly 2"},    {'k', "Chain"},       {'K', "Chain 2"},   {'"', "Grass"},
    {'<', "flow Left"}, {'>', "flow Right"}, {'^', "flow Up"},
};

void Empty(BlockData& cell) { cell.InitProp.Type = NodeType::None; }

/// Nodes move that way: the cell pulls from behind, and else from either side of that.
void ReadFlow(LevelWords& words, BlockData& cell) {
  using namespace MK_PuzzleDirUtility;
  // For "flow Left" the nodes come from the right, so Right is pulled first at High, and Up and
  // Down follow at Low.
  const PuzzleDir from = GetOppositeDir(words.Name<PuzzleDir>("a direction"));
  cell.dropPrioritys = {{from, DropPriorityType::High},
                        {GetNextDirCounterClockWise(from), DropPriorityType::Low},
                        {GetNextDirClockWise(from), DropPriorityType::Low}};
}

/// "Up High offset 0 0.5": a direction, its priority if not High, and an offset that the level only keeps.
void ReadPulls(LevelWords& words, BlockData& cell) {
  // A pull list replaces whatever an earlier flow or pull set. With no direction after the word,
  // the cell is left with no way to pull from.
  cell.dropPrioritys.clear();
  while (const auto dir = words.TakeName<PuzzleDir>()) {
    MK_DroppingPriority& way = cell.dropPrioritys.emplace_back(
        *dir, words.TakeName<DropPriorityType>().value_or(DropPriorityType::High));
    // Braces evaluate their arguments from left to right, so the first number is surely x.
    // Parentheses would not promise that.
    if (words.Take("offset")) way._overrideOffset = Vec2{words.Number(), words.Number()};
  }
}

void ReadTeleport(LevelWords& words, BlockData& cell) {
  cell.TeleType = words.Name<MK_LevelData::TeleportType>("In or Out");
  cell.TeleGroup = words.Integer();
}

void ReadWind(LevelWords& words, BlockData& cell) {
  cell.EffectState = static_cast<int>(words.Name<MK_LevelData::WindState>("Start, Obstruct or End"));
  // The group may be left out, and is then -1.
  cell.WindGroupId = words.TakeInteger().value_or(-1);
}

template <int BlockData::*kField>
void ReadId(LevelWords& words, BlockData& cell) {
  cell.*kField = words.Integer();
}

template <bool BlockData::*kField, bool kValue>
void SetFlag(LevelWords&, BlockData& cell) {
  cell.*kField = kValue;
}

// The flag alone would leave the cell its starting node, so the node is emptied as well.
template <bool BlockData::*kField>
void SetOutsideField(LevelWords&, BlockData& cell) {
  cell.*kField = true;
  Empty(cell);
}

constexpr std::pair<std::string_view, void (*)(LevelWords&, BlockData&)> kTraits[] = {
    {"hole", SetOutsideField<&BlockData::InvalidBlock>},
    {"generator", SetOutsideField<&BlockData::Generating>},
    {"empty", [](LevelWords&, BlockData& cell) { Empty(cell); }},
    {"exit", SetFlag<&BlockData::CanDropCollect, true>},
    {"no-shuffle", SetFlag<&BlockData::CanShuffle, false>},
    {"no-popcorn", SetFlag<&BlockData::CanBecomePCorn, false>},
    {"no-boost", SetFlag<&BlockData::IsBoosterSkip, true>},
    {"set", ReadId<&BlockData::DropSetId>},
    {"group", ReadId<&BlockData::PreSetGroupID>},
    {"node-group", ReadId<&BlockData::NodeGroupID>},
    {"block-group", ReadId<&BlockData::BlockGroupID>},
    {"jigsaw", ReadId<&BlockData::JigsawGroupId>},
    {"in", ReadId<&BlockData::TeleportInGroup>},
    {"out", ReadId<&BlockData::TeleportOutGroup>},
    {"flow", ReadFlow},
    {"pull", ReadPulls},
    {"teleport", ReadTeleport},
    {"wind", ReadWind},
};

void ReadTrait(LevelWords& words, BlockData& cell) {
  if (const auto node = words.TakeNode()) {
    // A colour alone tints whatever kind another mark gives.
    if (node->Type != NodeType::Normal) cell.InitProp = {node->Type, cell.InitProp.Value, node->HitPoint};
    // A kind without a colour keeps the colour already there: after "Red", the trait "Nut 2" gives
    // a red Nut with 2 hit points.
    if (node->Value != NodeValue::None) cell.InitProp.Value = node->Value;
    return;
  }
  if (const auto layer = words.TakeLayer()) return cell.BlockStatus.push_back(*layer);
  for (const auto& [name, read] : kTraits) {
    if (words.Take(name)) return read(words, cell);
  }
  throw words.Unexpected("a node, a layer or a trait of a cell");
}

void Apply(std::string_view meaning, BlockData& cell) {
  LevelWords words(meaning);
  if (!words.AtEnd()) words.List([&] { ReadTrait(words, cell); });
  // Words left after the last trait are an error, as in "hole exit", where the comma is missing.
  words.ExpectEnd();
}

}  // namespace

LevelMarks::LevelMarks() : meanings_(std::begin(kCommonMarks), std::end(kCommonMarks)) {
  // The mark '7' means "group 7", which `ReadId` stores in `PreSetGroupID`.
  for (char digit = '1'; digit <= '9'; ++digit) meanings_[digit] = std::string("group ") + digit;
}

void LevelMarks::Define(char mark, std::string_view meaning) {
  // The trial cell is thrown away. A bad meaning throws here, before the table changes, so the
  // mark keeps the meaning it had.
  BlockData trial;
  Apply(meaning, trial);
  meanings_[mark] = meaning;
}

BlockData LevelMarks::Cell(std::string_view marks) const {
  BlockData cell;
  for (const char mark : marks) {
    const auto meaning = meanings_.find(mark);
    if (meaning == meanings_.end()) throw LevelError("no key explains the mark '{}'", mark);
    Apply(meaning->second, cell);
  }
  return cell;
}
