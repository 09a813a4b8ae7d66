#include "drive/puzzle/level_fuzz.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <set>
#include <span>
#include <string_view>
#include <vector>

#include "engine/base/random.h"
#include "engine/base/reflect.h"
#include "puzzle/core/types.h"

namespace {

using engine::Random;

/// A kind that one cell holds, as the meaning of a key, and the goal that counts it ("" for none).
struct Kind {
  std::string_view meaning;
  std::string_view goal;
};

// As the shipped levels use them, and a few that they do not.
constexpr Kind kCellKinds[] = {
    {"Nut", "Nut"},
    {"Nut 3", "Nut"},
    {"LockedNone", "Cake"},
    {"LockedNone 2", "Cake"},
    {"Foam", "Foam"},
    {"HardFoam 2", "Foam"},
    {"PropBlocker", "PropBlocker"},
    {"PropBlocker 3", "PropBlocker"},
    {"DogRock", "DogRock"},
    {"DogRock 2", "DogRock"},
    {"DiscolorBall", "DiscolorBall"},
    {"Gift", ""},
    {"Gift 2", ""},
    {"Cherry, Jelly", "Cherry"},
    {"Cherry, Jelly 2", "Cherry"},
    {"Red Paint", "Paint"},
    {"Blue Paint 2", "Paint"},
    {"MusicBox 2", "MusicBox"},
    {"JigsawPiece", ""},
    {"Launcher 3", "WaterDrop"},
    {"Launcher2", "WaterDrop2"},
    {"FoodBag", ""},
    {"FoodBag 2", ""},
    {"Brick 1", ""},
    {"Brick 2", ""},
    {"Brick 3", ""},
    {"WallPaper", ""},
    {"WallPaper, Ice", "ClearIce"},
    {"SpreadingIce", "SpreadingIce"},
    {"WaterDrop", "WaterDrop"},
    {"WaterDrop2", "WaterDrop2"},
    {"Ice 2", "ClearIce"},
    {"Jelly", "Jelly"},
    {"Chain 2", ""},
    {"Grass", "ClearGrass"},
    {"Box", ""},
    {"Cookie 2", ""},
    {"PaintBox", ""},
    {"PaintDrop", ""},
    {"no-shuffle, no-boost", ""},
    {"no-popcorn", ""},
    {"empty", ""},
    {"Yellow H1", "ItemHV"},
    {"Area3", "ItemArea"},
    {"Green Cross", "ItemCross"},
    {"All", "ItemAll"},
    {"Purple, Ice", "ClearIce"},
    {"Cyan, Chain", ""},
};

// The words that a hostile designer throws in.
constexpr std::string_view kJunk[] = {
    "-1",     "0",     "99999",          "Red", "Nut",    "set",   "7",   "x",
    ",",      ":",     "colours",        "Ice", "weight", "first", "2.5", "to",
    "in-all", "shown", "Merged_All_All", "None"};

constexpr std::string_view kColours[] = {"Red", "Yellow", "Green", "Blue", "Purple", "Cyan"};
constexpr char kColourMarks[] = {'r', 'y', 'g', 'b', 'p', 'c'};
constexpr char kLayerMarks[] = {'i', 'I', 'j', 'J', 'k', 'K', '"'};
constexpr char kItemMarks[] = {'H', 'V', 'A', 'X', '*'};
// Marks that no level knows until a key says what they are.
constexpr std::string_view kFreeMarks = "adefhlmnoqstuvwxzBCDEFLMNOPQRSTUWYZ";

class Writer {
 public:
  explicit Writer(uint64_t seed) : random_(seed) {}

  std::string Level() {
    std::vector<std::string> lines;
    lines.push_back(fmt::format("moves {}", Between(4, 30)));
    if (Chance(0.05f)) lines.push_back(fmt::format("water-drops {}", Between(0, 5)));
    if (Chance(0.05f)) lines.push_back(fmt::format("collectables-at-once {}", Between(0, 4)));
    if (Chance(0.05f)) lines.push_back("windy");
    if (Chance(0.05f)) lines.push_back("background Backgrounds/Snow");
    if (Chance(0.05f)) lines.push_back("preload Nut, Ice, Foam");
    const int boards = Chance(0.1f) ? Between(2, 3) : 1;
    level_targets_ = Chance(0.08f);
    for (int board = 0; board < boards; ++board) {
      if (boards > 1 || Chance(0.1f)) lines.push_back("board");
      if (board > 0) lines.push_back(fmt::format("offset {} 0", 18 * board));
      AddBoard(lines);
    }
    if (level_targets_) lines.push_back(fmt::format("level-targets {} {}", Pick(colours_), Between(1, 30)));
    if (Chance(0.15f)) Break(lines);
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
  }

 private:
  bool Chance(float share) { return random_.Value() < share; }
  /// Both ends included.
  int Between(int min, int max) { return random_.Range(min, max + 1); }
  template <class T>
  const T& Pick(std::span<const T> from) {
    return from[static_cast<size_t>(random_.Range(0, static_cast<int>(from.size())))];
  }
  template <class T, size_t N>
  const T& Pick(const T (&from)[N]) {
    return Pick(std::span<const T>(from));
  }
  template <class T>
  const T& Pick(const std::vector<T>& from) {
    return Pick(std::span<const T>(from));
  }

  std::string& At(int column, int row) { return cells_[static_cast<size_t>(row * columns_ + column)]; }
  bool Open(int column, int row) {
    return column >= 0 && row >= 0 && column < columns_ && row < rows_ && At(column, row) != "-";
  }

  char NewMark(const std::string& meaning, std::vector<std::string>& lines) {
    const char mark = kFreeMarks[marks_used_++ % kFreeMarks.size()];
    lines.push_back(fmt::format("key {}: {}", mark, meaning));
    return mark;
  }

  /// A random cell that is in the field, if one is found.
  std::optional<std::pair<int, int>> OpenCell() {
    for (int tries = 0; tries < 20; ++tries) {
      const int column = Between(0, columns_ - 1), row = Between(0, rows_ - 1);
      if (Open(column, row)) return std::pair(column, row);
    }
    return std::nullopt;
  }

  /// The top-left corner of a square of `side` that lies wholly in the field and holds only plain cells.
  std::optional<std::pair<int, int>> OpenSquare(int width, int height) {
    for (int tries = 0; tries < 20; ++tries) {
      const int column = Between(0, columns_ - width), row = Between(0, rows_ - height);
      bool fits = column >= 0 && row >= 0;
      for (int y = row; fits && y < row + height; ++y) {
        for (int x = column; fits && x < column + width; ++x) fits = Open(x, y) && At(x, y) == ".";
      }
      if (fits) return std::pair(column, row);
    }
    return std::nullopt;
  }

  void Goal(std::string_view goal) {
    if (!goal.empty() && std::ranges::count(goals_, goal) == 0) goals_.emplace_back(goal);
  }

  void AddBoard(std::vector<std::string>& lines) {
    goals_.clear();
    marks_used_ = 0;
    groups_ = 0;
    sets_ = 0;
    columns_ = Between(3, 9);
    const bool two_regions = Chance(0.1f);
    rows_ = two_regions ? Between(6, 14) : Between(3, 9);
    cells_.assign(static_cast<size_t>(columns_ * rows_), ".");

    AddColours(lines);
    const float holes = std::array{0.f, 0.f, 0.05f, 0.15f, 0.3f}[static_cast<size_t>(Between(0, 4))];
    for (std::string& cell : cells_) cell = Chance(holes) ? "-" : ".";
    AddSets(lines);
    AddPieces(lines);
    AddCells(lines);
    AddGoals(lines, two_regions);
    if (Chance(0.08f))
      lines.push_back(fmt::format("ease colours after {}{}: {} {}", Between(0, 3),
                                  Chance(0.5f) ? " every 2" : "", Between(0, 4) / 10.f,
                                  Between(0, 4) / 10.f));
    if (Chance(0.08f)) lines.push_back(fmt::format("ease items after {}: Area3 2, All 1", Between(0, 3)));
    if (Chance(0.05f)) lines.push_back(fmt::format("ease planes after {} every 2: 0 1", Between(0, 3)));
    if (Chance(0.05f))
      lines.push_back(fmt::format("limit {} Nut{}", Between(0, 6), Chance(0.5f) ? " in-all" : ""));
    lines.emplace_back();
    for (int row = 0; row < rows_; ++row) {
      std::string line;
      for (int column = 0; column < columns_; ++column) line += fmt::format("  {:<2}", At(column, row));
      lines.push_back(line);
    }
    if (generator_row_) {
      std::string line;
      for (int column = 0; column < columns_; ++column) line += Open(column, rows_ - 1) ? "  G " : "  - ";
      lines.push_back(line);
      generator_row_ = false;
    }
    lines.emplace_back();
  }

  void AddColours(std::vector<std::string>& lines) {
    std::vector<std::string_view> all(std::begin(kColours), std::end(kColours));
    for (size_t i = all.size() - 1; i > 0; --i)
      std::swap(all[i], all[static_cast<size_t>(Between(0, int(i)))]);
    colours_.assign(all.begin(), all.begin() + Between(2, 6));
    if (Chance(0.1f)) return;  // all six
    std::string line = "colours";
    const bool weighed = Chance(0.3f);
    for (const std::string_view colour : colours_) {
      line += fmt::format(" {}", colour);
      constexpr int kWeights[] = {0, 1, 20, 50, 100, 300, 1000};
      if (weighed) line += fmt::format(" {}", Pick(kWeights));
    }
    lines.push_back(line);
  }

  std::string SetEntry() {
    const std::string weight = Chance(0.3f) ? fmt::format(" weight {}", Pick({0, 5, 30, 100})) : "";
    switch (Between(0, 11)) {
      case 0:
        return "colours";
      case 1:
        return fmt::format("{}{}", Pick(colours_), weight);
      case 2:
        return fmt::format("{}{}", Pick(std::span<const std::string_view>(kItemNames)), weight);
      case 3:
        return fmt::format("Nut{}{}", weight, Chance(0.5f) ? " shown" : "");
      case 4:
        return fmt::format("{} JigsawPiece{}", Pick(colours_), weight);
      case 5:
        return fmt::format("{} DiscolorBall{}", Pick(colours_), weight);
      case 6:
        return fmt::format("{} with FoodBag{}", Pick(colours_), weight);
      case 7:
        return fmt::format("{} with WaterDrop{}", Pick(colours_), weight);
      case 8:
        return fmt::format("Area3 first {}", Between(1, 3));
      case 9:
        return sets_ > 1 ? fmt::format("set {}", Between(1, sets_)) : "colours";
      case 10:
        return fmt::format("PropBlocker{}", weight);
      default:
        return fmt::format("{}{}", Pick(colours_), Chance(0.5f) ? " shown" : "");
    }
  }

  void AddSets(std::vector<std::string>& lines) {
    if (!Chance(0.35f)) return;
    sets_ = Between(1, 3);
    for (int set = 1; set <= sets_; ++set) {
      std::string line = fmt::format("set {}{}: ", set, Chance(0.15f) ? " sequence" : "");
      const int entries = Between(1, 5);
      for (int entry = 0; entry < entries; ++entry) line += (entry ? ", " : "") + SetEntry();
      if (Chance(0.2f)) line += ", same with Ice";
      lines.push_back(line);
    }
    if (Chance(0.6f)) {
      std::string feed = "feed";
      for (int column = Between(1, columns_); column > 0; --column)
        feed += fmt::format(" {}", Chance(0.4f) ? -1 : Between(1, sets_));
      lines.push_back(feed);
    }
  }

  int NewGroup() { return groups_ = std::min(groups_ + 1, 9); }

  /// The pieces that span cells, and those that need a line of their own.
  void AddPieces(std::vector<std::string>& lines) {
    // Two by two: pizzas, boulders, popcorn boxes, a jigsaw's board, a popsicle.
    constexpr Kind kSquares[] = {{"SubSnowMan 2", "SnowMan"},
                                 {"SubBoulder 5", "Boulder"},
                                 {"SubPCornBox", "PopCorn"},
                                 {"JigsawBoard, jigsaw 1, Ice 2", "ClearIce"},
                                 {"Hidden, Ice 2, block-group 1", "FindHidden"}};
    for (int square = Chance(0.3f) ? Between(1, 2) : 0; square > 0; --square) {
      const Kind& kind = Pick(kSquares);
      const auto corner = OpenSquare(2, 2);
      if (!corner) continue;
      const char mark = NewMark(std::string(kind.meaning), lines);
      const int group = NewGroup();
      for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x)
          At(corner->first + x, corner->second + y) = fmt::format("{}{}", mark, group);
      }
      Goal(kind.goal);
    }
    if (Chance(0.1f)) {  // crackers on one string
      const auto start = OpenSquare(3, 1);
      const char mark = NewMark("Cracker", lines);
      const int group = NewGroup();
      for (int x = 0; start && x < 3; ++x)
        At(start->first + x, start->second) = fmt::format("{}{}", mark, group);
    }
    if (Chance(0.08f)) {  // teleports
      const auto from = OpenCell(), to = OpenCell();
      if (from && to && from != to) {
        At(from->first, from->second) = std::string(1, NewMark("in 1", lines));
        At(to->first, to->second) = std::string(1, NewMark("out 1", lines));
      }
    }
    if (Chance(0.1f)) {  // collectables, falling to exits on the bottom row
      for (int column = 0; column < columns_; ++column) {
        if (Open(column, 0) && Chance(0.3f)) At(column, 0) = "@";
        if (Open(column, rows_ - 1) && Chance(0.6f)) At(column, rows_ - 1) = "=";
      }
      Goal(Chance(0.7f) ? "DropCollect" : "DropOut");
      if (Chance(0.5f)) lines.push_back("set 9: collectable shown, colours\nfeed 9");
    }
    if (Chance(0.05f)) {  // random cherries under jelly
      const char mark = NewMark(fmt::format("EmptyCherry, Jelly 2, group {}", NewGroup()), lines);
      for (int cell = Between(2, 5); cell > 0; --cell) {
        if (const auto at = OpenCell()) At(at->first, at->second) = std::string(1, mark);
      }
      lines.push_back(fmt::format("random cherries group {}: {}", groups_, Between(1, 3)));
      Goal("Cherry");
    }
    if (Chance(0.05f)) {  // random music boxes
      const char mark = NewMark("MusicBoxEmpty 2, node-group 1", lines);
      for (int cell = Between(2, 5); cell > 0; --cell) {
        if (const auto at = OpenCell()) At(at->first, at->second) = std::string(1, mark);
      }
      lines.push_back(fmt::format("random music group 1: {}", Between(1, 3)));
      Goal("MusicBox");
    }
    if (Chance(0.1f)) {  // what opens into a set: mystery boxes, jupiters, colour rockets
      if (sets_ == 0) {
        lines.push_back("set 1: H1, V1");
        sets_ = 1;
      }
      constexpr Kind kHolders[] = {
          {"RazidazeBox 2, set 1", ""}, {"Jupiter 3, set 1", ""}, {"ColorRocket 3, set 1", "ColorRocket"}};
      const Kind& kind = Pick(kHolders);
      const bool dealt = kind.meaning.starts_with("Razidaze") && Chance(0.5f);
      const int group = dealt ? NewGroup() : 0;
      const char mark = NewMark(
          dealt ? fmt::format("{}, group {}", kind.meaning, group) : std::string(kind.meaning), lines);
      for (int cell = Between(1, 3); cell > 0; --cell) {
        if (const auto at = OpenCell()) At(at->first, at->second) = std::string(1, mark);
      }
      if (dealt) lines.push_back(fmt::format("random boxes group {}: 1 {}", group, sets_));
      Goal(kind.goal);
    }
    if (Chance(0.04f)) {  // a field that falls upwards, fed from below
      for (std::string& cell : cells_) {
        if (cell != "-") cell += "^";
      }
      generator_row_ = true;
    }
    if (Chance(0.04f)) {  // generators of their own along the top
      const char mark =
          NewMark(sets_ ? fmt::format("generator, set {}", Between(1, sets_)) : "generator", lines);
      for (int column = 0; column < columns_; ++column) {
        if (At(column, 0) == ".") At(column, 0) = std::string(1, mark);
      }
    }
    if (Chance(0.04f)) {  // a wind that shows the flow
      if (const auto at = OpenCell())
        At(at->first, at->second) = std::string(1, NewMark("wind Start 1", lines));
    }
    if (Chance(0.03f)) {  // a flow sideways
      if (const auto at = OpenCell()) At(at->first, at->second) += Chance(0.5f) ? "<" : ">";
    }
  }

  /// Every kind and layer of the game's lists, now and then, whatever its sense.
  std::string AnyKind() {
    std::vector<std::string_view> names;
    const auto add = [&](auto kind) {
      if (kind.name != "None" && kind.name != "Count" && kind.name != "Node") names.push_back(kind.name);
    };
    if (Chance(0.5f)) {
      engine::ForEachEnumerator<NodeType>(add);
    } else {
      engine::ForEachEnumerator<PopableElementType>(add);
    }
    const std::string_view name = Pick(names);
    return Chance(0.5f) ? std::string(name) : fmt::format("{} {}", name, Between(1, 3));
  }

  void AddCells(std::vector<std::string>& lines) {
    std::vector<std::pair<char, std::string_view>> keys;
    for (int kinds = Between(0, 4); kinds > 0; --kinds) {
      const Kind& kind = Pick(kCellKinds);
      keys.emplace_back(NewMark(std::string(kind.meaning), lines), kind.goal);
    }
    if (Chance(0.15f)) keys.emplace_back(NewMark(AnyKind(), lines), "");
    const float keyed = Pick({0.05f, 0.15f, 0.3f});
    for (std::string& cell : cells_) {
      if (cell != ".") continue;
      if (!keys.empty() && Chance(keyed)) {
        const auto& [mark, goal] = Pick(keys);
        cell = std::string(1, mark);
        Goal(goal);
      } else if (Chance(0.1f)) {
        cell = std::string(1, Pick(kColourMarks));
      } else if (Chance(0.03f)) {
        cell = std::string(1, Pick(kItemMarks));
      } else if (Chance(0.08f)) {
        const char layer = Pick(kLayerMarks);
        cell = std::string(1, layer);
        Goal(layer == '"'                   ? "ClearGrass"
             : layer == 'j' || layer == 'J' ? "Jelly"
             : layer == 'i'                 ? "ClearIce"
                                            : "");
      } else if (Chance(0.01f)) {
        cell = "_";
      }
      // Marks add up: a red node on ice.
      if (cell != "_" && Chance(0.05f)) cell += Pick(kLayerMarks);
    }
  }

  std::string Targets() {
    std::vector<std::string> goals = goals_;
    for (const std::string_view colour : colours_) goals.emplace_back(colour);
    std::string line;
    for (int goal = Between(1, 3); goal > 0 && !goals.empty(); --goal) {
      const size_t index = static_cast<size_t>(Between(0, int(goals.size()) - 1));
      const bool few = goals[index] != "Red" && goals[index] != "Blue" && goals[index] != "Green" &&
                       goals[index] != "Yellow" && goals[index] != "Purple" && goals[index] != "Cyan";
      line += fmt::format("{}{} {}", line.empty() ? "" : ", ", goals[index],
                          few ? Between(1, 8) : Between(5, 40));
      goals.erase(goals.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return line;
  }

  void AddGoals(std::vector<std::string>& lines, bool two_regions) {
    if (two_regions) {
      const int split = rows_ / 2;
      lines.push_back(fmt::format("region rows 1 to {}", split));
      lines.push_back("targets " + Targets());
      lines.push_back(fmt::format("region rows {} to {}", split + 1, rows_));
    }
    if (!level_targets_ || Chance(0.5f)) lines.push_back("targets " + Targets());
  }

  /// A mistake, as a hand might make it.
  void Break(std::vector<std::string>& lines) {
    const size_t line = static_cast<size_t>(Between(0, int(lines.size()) - 1));
    switch (Between(0, 4)) {
      case 0:
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(line));
        break;
      case 1:
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(line), lines[line]);
        break;
      case 2:
        std::swap(lines[line], lines[static_cast<size_t>(Between(0, int(lines.size()) - 1))]);
        break;
      case 3: {
        std::string& text = lines[line];
        const size_t at = text.empty() ? 0 : static_cast<size_t>(Between(0, int(text.size())));
        text.insert(at, fmt::format(" {} ", Pick(kJunk)));
        break;
      }
      default:
        lines.resize(line + 1);
    }
  }

  static constexpr std::string_view kItemNames[] = {"H1", "V1", "Area3", "Cross", "All", "HV1"};

  Random random_;
  int columns_ = 0, rows_ = 0;
  std::vector<std::string> cells_;
  std::vector<std::string_view> colours_;
  std::vector<std::string> goals_;
  size_t marks_used_ = 0;
  int groups_ = 0;
  int sets_ = 0;
  bool level_targets_ = false;
  bool generator_row_ = false;
};

}  // namespace

std::string RandomLevel(uint64_t seed) { return Writer(seed).Level(); }
