/*
 * Turns the text of a level into an `MK_GameData`. `ParseLevel` hands the text line by line to a
 * `LevelReader`, which keeps the level-wide settings and the marks, and passes grid rows and all
 * other lines to the `BoardReader` of the newest board. Words are taken from the front of a line,
 * so the order of the calls on `LevelWords` is the grammar itself. Cells get their places only in
 * `Finish`, because the height of a grid is known only after its last row.
 */
#include "puzzle/core/level/level_file.h"

#include "engine/base/strings.h"
#include "puzzle/core/board/directions.h"
#include "puzzle/core/level/level_marks.h"
#include "puzzle/core/level/level_size.h"
#include "puzzle/core/level/level_words.h"

using namespace MK_LevelData;

namespace {

TargetList ReadTargets(LevelWords& words) {
  TargetList targets;
  words.List([&] {
    // Braces evaluate their parts from left to right, so the kind is read before the count. As
    // arguments in round brackets the two reads could come in either order.
    targets.push_back({words.Name<MK_GameTargetType>("a kind of target"), words.Integer()});
  });
  return targets;
}

MK_NodeInitProp ReadNode(LevelWords& words) {
  if (const auto node = words.TakeNode()) return *node;
  throw words.Unexpected("a colour or a kind of node");
}

std::vector<int> ReadIntegers(LevelWords& words) {
  std::vector<int> numbers;
  while (!words.AtEnd()) numbers.push_back(words.Integer());
  return numbers;
}

/// "after 3 every 2:"
MK_DifficultyControler ReadSwitch(LevelWords& words) {
  words.Expect("after");
  // The braces keep the reads in the order of the words. Without "every" the second number is 0.
  const MK_DifficultyControler control{true, words.Integer(), words.Take("every") ? words.Integer() : 0};
  words.Expect(":");
  return control;
}

/// "Red with FoodBag 2 weight 20 shown"
DropProp ReadDrop(LevelWords& words) {
  // A mystery box can throw a layer alone, which keeps the node that it lands on.
  DropProp drop(words.Take("same") ? MK_NodeInitProp(NodeType::None, NodeValue::None) : ReadNode(words),
                kDefaultWeight);
  // Each layer needs a "with" of its own. The parts come in a fixed order, layers, then weight,
  // then "shown"; a word out of place is left over and stops the line at `ExpectEnd`.
  while (words.Take("with")) {
    const auto layer = words.TakeLayer();
    if (!layer) throw words.Unexpected("a layer");
    drop.ExtraConfigs.push_back(*layer);
  }
  if (words.Take("weight")) drop.ForceWeight = words.Number();
  // "first" shares the field with the weight and is told apart by its sign: "first 5" is stored as
  // -5.
  if (words.Take("first")) drop.ForceWeight = -words.Number();
  drop.ShouldHighlight = words.Take("shown");
  return drop;
}

/// One board, as its lines come. The file draws only the field; a ring of holes is put around it.
class BoardReader {
 public:
  // A new `MK_GameLevelData` brings one region along. It has to go, since `Finish` appends the
  // regions of the file.
  BoardReader() { board_.SubLevelDatas.clear(); }

  void ReadLine(LevelWords& words) {
    using Read = void (BoardReader::*)(LevelWords&);
    static constexpr std::pair<std::string_view, Read> kLines[] = {
        {"colours", &BoardReader::ReadColours},
        {"region", &BoardReader::ReadRegion},
        {"targets", &BoardReader::ReadRegionTargets},
        {"offset", &BoardReader::ReadOffset},
        {"set", &BoardReader::ReadSet},
        {"feed", &BoardReader::ReadFeed},
        {"limit", &BoardReader::ReadLimit},
        {"random", &BoardReader::ReadRandom},
        {"ease", &BoardReader::ReadEase},
    };
    for (const auto& [name, read] : kLines) {
      // `Take` moves on only when the word matches, so the method that is called starts at the
      // word after the name.
      if (words.Take(name)) return (this->*read)(words);
    }
    throw words.Unexpected("a line of a level");
  }

  /// A grid larger than the screen could ever show is refused at its first row too many: a huge one would
  /// otherwise take minutes to read.
  void ReadRow(LevelWords& words, const LevelMarks& marks) {
    constexpr size_t kMostColumns = LevelSize::kMostRegionColumns * LevelSize::kMostRegions;
    constexpr size_t kMostRows = LevelSize::kMostRegionRows * LevelSize::kMostRegions;
    std::vector<BlockData>& row = rows_.emplace_back();
    while (!words.AtEnd() && row.size() <= kMostColumns) row.push_back(marks.Cell(words.Word()));
    // The loop above stops at one cell over the bound, which is enough to show here that the row
    // is too long without reading the rest of it.
    if (row.size() > kMostColumns)
      throw LevelError("a grid of more than {} columns is larger than any regions could show", kMostColumns);
    if (rows_.size() > kMostRows)
      throw LevelError("a grid of more than {} rows is larger than any regions could show", kMostRows);
    if (row.size() != rows_.front().size())
      throw LevelError("{} cells, where the first row has {}", row.size(), rows_.front().size());
    // The sum runs over all rows of the board so far. Holes and generators are not counted.
    cells_ += std::ranges::count_if(row, &BlockData::IsInField);
    if (cells_ > LevelSize::kMostCells) {
      throw LevelError("its cells are already more than its regions could ever show; the most is {}",
                       LevelSize::kMostCells);
    }
  }

  MK_GameLevelData Finish() {
    if (rows_.empty()) throw LevelError("a board has no grid");
    // Has to come first: `AddGenerators` and `RectOf` work on the placed cells and on the width
    // and height that are set here.
    LayOutCells();
    // One generator drawn anywhere in the grid turns the automatic ones off for the whole board,
    // and "feed" then has no effect.
    if (std::ranges::none_of(board_.PuzzleBlocks, &BlockData::Generating)) AddGenerators();
    if (regions_.empty()) regions_.emplace_back();
    for (const Region& region : regions_) board_.SubLevelDatas.push_back({RectOf(region), region.targets});
    return board_;
  }

 private:
  /// As drawn: counted from 1, from the top left, both ends included.
  using Span = std::optional<std::pair<int, int>>;
  struct Region {
    Span rows, columns;
    TargetList targets;
  };

  void ReadColours(LevelWords& words) {
    // The list starts with all six colours at the default weight; a "colours" line replaces them
    // instead of adding to them.
    board_.InitSet.List.clear();
    while (!words.AtEnd()) {
      const MK_NodeInitProp colour(NodeType::Normal, words.Name<NodeValue>("a colour"));
      const std::optional<int> weight = words.TakeInteger();
      // A number that is not whole, as in "Red 2.5", is not taken as an integer. Without this
      // check it would be read as the next colour, and the error would complain about a colour's
      // name.
      if (!weight && words.AtNumber()) {
        throw LevelError("{} is the weight of {}, and a colour's weight is a whole number", words.Peek(),
                         EnumName(colour.Value));
      }
      board_.InitSet.List.emplace_back(colour, weight.value_or(kDefaultWeight));
    }
  }

  void ReadRegion(LevelWords& words) {
    const auto read_span = [&](std::string_view lines) -> Span {
      const int first = words.Integer();
      words.Expect("to");
      const int last = words.Integer();
      if (last < first) {
        throw LevelError("{} {} to {} run backwards: the first comes first, as in {} {} to {}", lines, first,
                         last, lines, last, first);
      }
      return std::pair(first, last);
    };
    Region& region = regions_.emplace_back();
    if (regions_.size() > LevelSize::kMostRegions)
      throw LevelError("more than {} regions would take too long to show before play",
                       LevelSize::kMostRegions);
    if (words.Take("rows")) region.rows = read_span("rows");
    if (words.Take("columns")) region.columns = read_span("columns");
  }

  void ReadRegionTargets(LevelWords& words) {
    // Targets ahead of any "region" line get a region with no rows or columns given, which
    // `RectOf` stretches over the whole field. Later ones go to the newest region, and a second
    // "targets" line replaces the first.
    if (regions_.empty()) regions_.emplace_back();
    regions_.back().targets = ReadTargets(words);
  }

  void ReadOffset(LevelWords& words) { board_.Offset = Vec2{words.Number(), words.Number()}; }
  void ReadFeed(LevelWords& words) { feed_ = ReadIntegers(words); }

  void ReadSet(LevelWords& words) {
    DropSetConfig& set = board_.DropSet.Drops.emplace_back();
    set.Id = words.Integer();
    if (words.Take("sequence")) set.DropType = DropSetBaseType::Sequence;
    words.Expect(":");
    words.List([&] { ReadSetEntry(words, set.DropList); });
  }

  void ReadSetEntry(LevelWords& words, std::vector<DropSetTypeData>& entries) const {
    if (words.Take("colours")) {
      // Copies the colours as they stand at this line, so a "colours" line further down does not
      // change the set. With none above, these are the six at weight 100.
      for (const DropProp& colour : board_.InitSet.List) entries.emplace_back().ProbilityData = colour;
      return;
    }
    DropSetTypeData& entry = entries.emplace_back();
    if (words.Take("set")) {
      entry.Type = DropSetSubType::Group;
      entry.GroupID = words.Integer();
    } else if (words.Take("collectable")) {
      entry.Type = DropSetSubType::DropCollect;
      DropCollectProp& piece = entry.DropCollectConfig;
      piece.ID = words.TakeInteger().value_or(1);
      if (const auto node = words.TakeNode()) piece.Prop = *node;
      if (words.Take("min")) piece.MinCount = words.Integer();
      piece.ShouldHighlight = words.Take("shown");
    } else {
      entry.ProbilityData = ReadDrop(words);
      return;
    }
    // Only nested sets and collectables get here, as plain nodes have returned with their weight
    // already read. The check gives a clearer reason than an unexpected word would.
    if (words.Take("weight") || words.Take("first")) {
      throw LevelError("{}", entry.Type == DropSetSubType::Group
                                 ? "a set within a set takes no weight: it weighs what its own entries weigh"
                                 : "a collectable takes no weight: it comes whenever one is due");
    }
  }

  void ReadLimit(LevelWords& words) {
    const int limit = words.Integer();
    const MK_NodeInitProp node = ReadNode(words);
    (words.Take("in-all") ? board_.DropLimit.totalLimits : board_.DropLimit.limits).push_back({node, limit});
  }

  void ReadRandom(LevelWords& words) {
    if (words.Take("popsicles")) {
      return words.List([&] {
        board_.RandomPopsicleSizeList.push_back(Vec2{words.Integer(), words.Integer()});
      });
    }
    const std::string_view kind = words.Word();
    words.Expect("group");
    const int group = words.Integer();
    words.Expect(":");
    // Boxes take all the numbers left on the line, the ids of their drop sets, where cherries and
    // music take a single count.
    if (kind == "boxes") return board_.RandomRazidazeBoxCount.push_back({group, ReadIntegers(words)});
    if (kind != "cherries" && kind != "music") throw LevelError("\"{}\" cannot be placed at random", kind);
    (kind == "music" ? board_.RandomMusicCount : board_.RandomCherryCount)
        .emplace_back(group, words.Integer());
  }

  void ReadEase(LevelWords& words) {
    if (words.Take("colours")) {
      board_.DropControl.Controler = ReadSwitch(words);
      while (!words.AtEnd()) board_.DropControl.DropControlList.push_back(words.Number());
    } else if (words.Take("items")) {
      board_.ItemControl.Controler = ReadSwitch(words);
      words.List([&] {
        board_.ItemControl.ItemControlList.push_back({words.Name<NodeType>("an item"), words.Number()});
      });
    } else {
      words.Expect("planes");
      board_.PlaneControl = {ReadSwitch(words), ReadIntegers(words)};
    }
  }

  void LayOutCells() {
    // The two extra columns and rows are the ring of holes: a grid of 9 x 9 makes a board of 11 x
    // 11, with the drawn cells at 1 to 9 both ways.
    board_.Width = static_cast<int>(rows_.front().size()) + 2;
    board_.Height = static_cast<int>(rows_.size()) + 2;
    // Every cell starts as a hole, and the rows are then copied over the inside. The mark is
    // looked up in a fresh `LevelMarks`, apart from the marks that the file defines.
    board_.PuzzleBlocks.assign(static_cast<size_t>(board_.Width) * board_.Height, LevelMarks().Cell("-"));
    // The file draws the top row first but the board counts from the bottom, so y starts under the
    // ring and goes down to 1.
    int y = board_.Height - 2;
    for (const std::vector<BlockData>& row : rows_) std::ranges::copy(row, board_.GetBlock(1, y--));
  }

  /// Over the top of each column that is fed from above.
  void AddGenerators() {
    for (int x = 1; x < board_.Width - 1; ++x) {
      // Goes down past the holes to the highest cell that is not one. Reaching 0, the ring, means
      // that the column is empty.
      int y = board_.Height - 2;
      while (y > 0 && board_.GetBlock(x, y)->InvalidBlock) --y;
      const BlockData& top = *board_.GetBlock(x, y);
      // A cell that a teleport leads out to, or that does not pull from above first, gets no
      // generator.
      if (y == 0 || top.ExitId() != -1 || top.dropPrioritys.empty() ||
          top.dropPrioritys.front()._dir != PuzzleDir::Up)
        continue;
      // The ring guarantees that there is a cell above: y is at most `Height` - 2. For a column
      // that starts lower, this is a hole inside the grid.
      BlockData& generator = *board_.GetBlock(x, y + 1);
      generator.InvalidBlock = false;
      generator.Generating = true;
      // The list repeats across the columns: with "feed 1 2", columns 1, 2 and 3 get sets 1, 2 and
      // 1. A column without a generator still uses up its turn.
      if (!feed_.empty()) generator.DropSetId = feed_[(x - 1) % feed_.size()];
    }
  }

  /// What the region leaves open is the extent of the field, so that the field is shown in the middle.
  Rect RectOf(const Region& region) {
    // Starts inside out, so that the first cell of the field sets both corners. The upper corner
    // is exclusive, hence the + 1 for each cell.
    Rect rect{Vec2(board_.Width, board_.Height), Vec2(0)};
    for (int y = 0; y < board_.Height; ++y) {
      for (int x = 0; x < board_.Width; ++x) {
        if (board_.GetBlock(x, y)->IsInField())
          rect = {glm::min(rect.min, Vec2(x, y)), glm::max(rect.max, Vec2(x + 1, y + 1))};
      }
    }
    if (region.columns) {
      // Thanks to the ring, drawn column 1 is x 1, so only the exclusive end needs a shift:
      // columns 2 to 4 span x from 2 to 5.
      rect.min.x = static_cast<float>(region.columns->first);
      rect.max.x = static_cast<float>(region.columns->second + 1);
    }
    if (region.rows) {
      // Rows are turned over as well, so the last drawn row gives the lower edge. On a board 11
      // high, rows 1 to 3 span y from 7 to 10, which are the cells at 9, 8 and 7.
      rect.min.y = static_cast<float>(board_.Height - 1 - region.rows->second);
      rect.max.y = static_cast<float>(board_.Height - region.rows->first);
    }
    return rect;
  }

  MK_GameLevelData board_;
  std::vector<std::vector<BlockData>> rows_;
  std::vector<Region> regions_;
  std::vector<int> feed_;
  std::ptrdiff_t cells_ = 0;
};

class LevelReader {
 public:
  void ReadLine(std::string_view line) {
    // A comment goes before anything else is looked at, so "#" can never serve as a mark.
    line = line.substr(0, line.find('#'));
    LevelWords words(line);
    if (words.AtEnd()) return;
    // Blank space in front is all that tells a grid row from other lines. The check for an empty
    // line above makes `front` valid here.
    if (line.front() == ' ' || line.front() == '\t') return Board().ReadRow(words, marks_);
    if (words.Take("key")) return ReadKey(words, line);
    // `ReadLevelLine` returns false only when it has taken no word, so the board reads the line
    // from its start.
    if (!ReadLevelLine(words)) Board().ReadLine(words);
    words.ExpectEnd();
  }

  MK_GameData Finish() {
    for (BoardReader& board : boards_) level_.Boards.push_back(board.Finish());
    return level_;
  }

 private:
  // The first line that belongs to a board opens one, so a level with a single board needs no
  // "board" line. A "board" line after such a line starts a second board.
  BoardReader& Board() { return boards_.empty() ? boards_.emplace_back() : boards_.back(); }

  void ReadKey(LevelWords& words, std::string_view line) {
    const std::string_view mark = words.Word();
    if (mark.size() != 1) throw LevelError("a mark is one character, not \"{}\"", mark);
    words.Expect(":");
    // The definition is passed on as raw text, which is why `ReadLine` returns without
    // `ExpectEnd`. Rows are turned into cells as they are read, so a key counts only for the rows
    // below it.
    marks_.Define(mark.front(), line.substr(line.find(':') + 1));
  }

  bool ReadLevelLine(LevelWords& words) {
    if (words.Take("board")) {
      // Each board shows at least one region before play.
      if (boards_.size() == LevelSize::kMostRegions)
        throw LevelError("more than {} boards would take too long to show before play",
                         LevelSize::kMostRegions);
      boards_.emplace_back();
    } else if (words.Take("moves")) {
      level_.MoveStep = words.Integer();
    } else if (words.Take("level-targets")) {
      level_.Targets = ReadTargets(words);
    } else if (words.Take("background")) {
      level_.BackGroundPath = words.Word();
    } else if (words.Take("windy")) {
      level_.IsNormalDropLevel = false;
    } else if (words.Take("water-drops")) {
      level_.LaunchWaterDropCount = words.Integer();
    } else if (words.Take("collectables-at-once")) {
      level_.ComplementDropCollectCount = words.Integer();
    } else if (words.Take("preload")) {
      words.List([&] { ReadPreload(words); });
    } else {
      return false;
    }
    return true;
  }

  void ReadPreload(LevelWords& words) {
    // Kinds of node are tried first, so a name that is both a node and a layer counts as a node.
    if (const auto node = words.TakeName<NodeType>()) return level_.ExtraNodeType.push_back(*node);
    level_.ExtraPopableType.push_back(words.Name<PopableElementType>("a kind of node or layer"));
  }

  MK_GameData level_;
  LevelMarks marks_;
  std::vector<BoardReader> boards_;
};

}  // namespace

MK_GameData ParseLevel(std::string_view text) {
  // The byte-order mark that many editors put in front of a file of UTF-8.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  LevelReader reader;
  int number = 0;
  for (const std::string_view line : Split(text, '\n')) {
    ++number;
    try {
      reader.ReadLine(line);
    } catch (const LevelError& error) {
      // The readers know nothing of line numbers; they are added here, counted from 1. What
      // `Finish` throws concerns a whole board and goes out without one.
      throw LevelError("line {}: {}", number, error.what());
    }
  }
  return reader.Finish();
}
