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
#include "puzzle/core/level/level_check.h"
#include "puzzle/core/level/level_size.h"
#include "puzzle/core/types.h"

namespace {

using engine::Random;

/// The kinds of nodes and layers as the game names them, all of them: a kind that the game gains is
/// written without a word here.
template <class E>
std::vector<std::string_view> KindsOf(std::initializer_list<std::string_view> apart) {
  std::vector<std::string_view> names;
  engine::ForEachEnumerator<E>([&](auto kind) {
    if (std::ranges::find(apart, kind.name) == apart.end()) names.push_back(kind.name);
  });
  return names;
}
const std::vector<std::string_view>& NodeKinds() {
  static const std::vector<std::string_view> kinds = KindsOf<NodeType>({"None", "Count"});
  return kinds;
}
const std::vector<std::string_view>& LayerKinds() {
  static const std::vector<std::string_view> kinds = KindsOf<PopableElementType>({"None", "Count", "Node"});
  return kinds;
}

/// The goal that counts a kind of node or layer, or "": a kind of the same name as a target, or one that
/// the level docs count under another name.
std::string_view GoalOf(std::string_view kind) {
  static constexpr std::pair<std::string_view, std::string_view> kCountedAs[] = {
      {"LockedNone", "Cake"},    {"HardFoam", "Foam"},
      {"SubSnowMan", "SnowMan"}, {"SubBoulder", "Boulder"},
      {"PCornPiece", "PopCorn"}, {"SubPCornBox", "PopCorn"},
      {"H1", "ItemHV"},          {"V1", "ItemHV"},
      {"HV1", "ItemHV"},         {"Area3", "ItemArea"},
      {"All", "ItemAll"},        {"Cross", "ItemCross"},
      {"Launcher", "WaterDrop"}, {"Launcher2", "WaterDrop2"},
      {"EmptyCherry", "Cherry"}, {"MusicBoxEmpty", "MusicBox"},
      {"Ice", "ClearIce"},       {"Grass", "ClearGrass"},
      {"Hidden", "FindHidden"}};
  for (const auto& [name, goal] : kCountedAs) {
    if (name == kind) return goal;
  }
  return engine::EnumFromName<MK_GameTargetType>(kind) ? kind : "";
}

/// What a cell may be besides its node and layers.
constexpr std::string_view kTraits[] = {"no-shuffle", "no-boost", "no-popcorn", "empty"};

/// A kind and the goal that counts it ("" for none), for the pieces that span cells.
struct Kind {
  std::string_view meaning;
  std::string_view goal;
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
constexpr std::string_view kFreeMarks = "adefhlmnoqstuvwxzBCDEFLMNOPQRSTUWYZ%&+/;~$!|{}[]()";

// Counts of moves, for `moves` and the arrangement's `MoveStep`, up to what a whole number holds and past it.
constexpr std::string_view kHugeMoves[] = {"1",          "2",          "200",       "2000",
                                           "99999",      "1000000",    "100000000", "1000000000",
                                           "2147483646", "2147483647", "2147483648"};
constexpr std::string_view kStepOffsets[] = {"0", "1", "-3", "-30", "500", "2147483647"};

/// What a level is mainly about, beside the random mix of everything.
enum class Shape {
  Mixed,
  /// A small clean board whose drop set holds one kind, in one of the places where a set is read.
  KindInSet,
  /// Teleports whose exits feed each other round, with generators or none.
  TeleportRing,
  /// Random and placed popsicles against ice of any size, some of it marked `NoHidden`.
  Popsicles,
  /// Every cell in the field under the same chain, layer or obstacle.
  Covered,
  /// As many cells and regions as the check lets through.
  Largest,
  /// What a level's numbers and drawing mean once it plays: a piece of several cells on or beside the border
  /// of two regions, hit points at the largest the check admits and past them, water drops against the room
  /// there is, collectables on or over their exits.
  Bounds,
};

class Writer {
 public:
  explicit Writer(uint64_t seed) : random_(seed) {}

  std::string Level() {
    std::vector<std::string> lines;
    const float shape = random_.Value();
    shape_ = shape < 0.14f   ? Shape::KindInSet
             : shape < 0.20f ? Shape::TeleportRing
             : shape < 0.26f ? Shape::Popsicles
             : shape < 0.32f ? Shape::Covered
             : shape < 0.33f ? Shape::Largest
                             : Shape::Mixed;
    if (shape_ == Shape::Mixed && Chance(0.15f)) shape_ = Shape::Bounds;
    // A shape of its own is mostly drawn alone, so that what it does shows.
    clean_ = shape_ != Shape::Mixed && Chance(0.6f);
    // The largest boards get the moves to reach their last region.
    const int moves = shape_ == Shape::Largest ? Between(20, 200) : Between(4, 30);
    lines.push_back(
        fmt::format("moves {}", Chance(0.05f) ? std::string(Pick(kHugeMoves)) : std::to_string(moves)));
    // The arrangement's own count, which the fuzz reads from this comment.
    if (Chance(0.03f)) {
      lines.push_back(fmt::format("# arrangement: MoveStep {} StepOffset {}", Pick(kHugeMoves),
                                  Chance(0.5f) ? "0" : Pick(kStepOffsets)));
    }
    if (Chance(0.05f)) lines.push_back(fmt::format("water-drops {}", Between(0, 5)));
    if (Chance(0.05f)) lines.push_back(fmt::format("collectables-at-once {}", Between(0, 4)));
    if (Chance(0.05f)) lines.push_back("windy");
    if (Chance(0.05f)) lines.push_back("background Backgrounds/Snow");
    if (Chance(0.05f)) lines.push_back(fmt::format("preload {}, {}", Pick(NodeKinds()), Pick(LayerKinds())));
    const int boards = shape_ == Shape::Mixed && Chance(0.1f) ? Between(2, 3) : 1;
    level_targets_ = shape_ != Shape::Largest && Chance(0.08f);
    for (int board = 0; board < boards; ++board) {
      if (boards > 1 || Chance(0.1f)) lines.push_back("board");
      if (board > 0) lines.push_back(fmt::format("offset {} 0", 18 * board));
      AddBoard(lines);
    }
    if (level_targets_) lines.push_back(fmt::format("level-targets {} {}", Pick(colours_), Between(1, 30)));
    if (!clean_ && Chance(0.15f)) Break(lines);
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

  /// The top-left corner of a rectangle that lies wholly in the field and holds only plain cells.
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

  /// Marks a rectangle, if one is free, and tells whether it was.
  bool Fill(int width, int height, const std::string& mark) {
    const auto corner = OpenSquare(width, height);
    for (int y = 0; corner && y < height; ++y) {
      for (int x = 0; x < width; ++x) At(corner->first + x, corner->second + y) = mark;
    }
    return corner.has_value();
  }

  void Goal(std::string_view goal) {
    if (!goal.empty() && std::ranges::count(goals_, goal) == 0) goals_.emplace_back(goal);
  }
  /// The goals of the kinds named since, which are on the board now.
  void KeepNamed() {
    for (const std::string_view goal : std::exchange(named_, {})) Goal(goal);
  }

  /// Any kind of node, with a colour or none and its hit points now and then: `Blue Paint 2`.
  std::string AnyNode() {
    const std::string_view kind = Pick(NodeKinds());
    named_.push_back(GoalOf(kind));
    std::string node = Chance(0.4f) ? fmt::format("{} {}", Pick(colours_), kind) : std::string(kind);
    if (Chance(0.3f)) node += fmt::format(" {}", Pick({2, 3, 2, 3, 5, 0}));
    return node;
  }

  /// Any kind of layer, with its parameter now and then: `Brick 3`.
  std::string AnyLayer() {
    const std::string_view kind = Pick(LayerKinds());
    named_.push_back(GoalOf(kind));
    return Chance(0.3f) ? fmt::format("{} {}", kind, Between(2, 3)) : std::string(kind);
  }

  /// What a key may say of a cell: a node, layers, both, and a trait now and then.
  std::string AnyCell() {
    std::vector<std::string> parts;
    const float what = random_.Value();
    if (what < 0.75f) parts.push_back(AnyNode());
    if (what >= 0.5f) parts.push_back(AnyLayer());
    if (Chance(0.1f)) parts.push_back(AnyLayer());
    if (Chance(0.05f)) parts.emplace_back(Pick(kTraits));
    return fmt::format("{}", fmt::join(parts, ", "));
  }

  void AddBoard(std::vector<std::string>& lines) {
    goals_.clear();
    named_.clear();
    marks_used_ = 0;
    groups_ = 0;
    sets_ = 0;
    regions_ = 1;
    columns_ = Between(3, 9);
    const bool two_regions = shape_ == Shape::Mixed && Chance(0.1f);
    rows_ = two_regions ? Between(6, 14) : Between(3, 9);
    if (two_regions) regions_ = 2;
    if (shape_ == Shape::Largest) SizeLargest();
    if (shape_ == Shape::Bounds) SizeBounds();
    cells_.assign(static_cast<size_t>(columns_ * rows_), ".");

    AddColours(lines);
    const float holes = std::array{0.f, 0.f, 0.05f, 0.15f, 0.3f}[static_cast<size_t>(Between(0, 4))];
    for (std::string& cell : cells_) cell = !clean_ && Chance(holes) ? "-" : ".";
    switch (shape_) {
      case Shape::KindInSet:
        AddKindInSet(lines);
        break;
      case Shape::TeleportRing:
        AddTeleportRing(lines);
        break;
      case Shape::Popsicles:
        AddPopsicles(lines);
        break;
      case Shape::Covered:
        AddCover(lines);
        break;
      case Shape::Bounds:
        AddBounds(lines);
        break;
      default:
        break;
    }
    if (!clean_) {
      if (shape_ != Shape::KindInSet) AddSets(lines);
      AddPieces(lines);
      AddCells(lines);
    }
    AddGoals(lines);
    if (Chance(0.08f))
      lines.push_back(fmt::format("ease colours after {}{}: {} {}", Between(0, 3),
                                  Chance(0.5f) ? " every 2" : "", Between(0, 4) / 10.f,
                                  Between(0, 4) / 10.f));
    if (Chance(0.08f)) lines.push_back(fmt::format("ease items after {}: Area3 2, All 1", Between(0, 3)));
    if (Chance(0.05f)) lines.push_back(fmt::format("ease planes after {} every 2: 0 1", Between(0, 3)));
    if (Chance(0.05f))
      lines.push_back(fmt::format("limit {} {}{}", Between(0, 6), Chance(0.5f) ? "Nut" : AnyNode(),
                                  Chance(0.5f) ? " in-all" : ""));
    named_.clear();
    lines.emplace_back();
    if (std::exchange(generator_above_, false)) lines.push_back(GeneratorRow(0));
    for (int row = 0; row < rows_; ++row) {
      std::string line;
      for (int column = 0; column < columns_; ++column) line += fmt::format("  {:<2}", At(column, row));
      lines.push_back(line);
    }
    if (std::exchange(generator_row_, false)) lines.push_back(GeneratorRow(rows_ - 1));
    lines.emplace_back();
  }

  /// Generators along a row of the field, over or under it, where it is open.
  std::string GeneratorRow(int row) {
    std::string line;
    for (int column = 0; column < columns_; ++column) line += Open(column, row) ? "  G " : "  - ";
    return line;
  }

  /// A region of the most cells the screen shows, or as many of them as the check lets through, side by
  /// side or one over another.
  void SizeLargest() {
    columns_ = LevelSize::kMostRegionColumns;
    rows_ = LevelSize::kMostRegionRows;
    regions_ = Chance(0.3f) ? 1 : Between(2, LevelSize::kMostRegions);
    regions_across_ = Chance(0.5f);
    (regions_across_ ? columns_ : rows_) *= regions_;
  }

  void AddColours(std::vector<std::string>& lines) {
    std::vector<std::string_view> all(std::begin(kColours), std::end(kColours));
    for (size_t i = all.size() - 1; i > 0; --i)
      std::swap(all[i], all[static_cast<size_t>(Between(0, int(i)))]);
    colours_.assign(all.begin(), all.begin() + Between(clean_ ? 3 : 2, 6));
    if (Chance(0.1f)) return;  // all six
    std::string line = "colours";
    const bool weighed = !clean_ && Chance(0.3f);
    for (const std::string_view colour : colours_) {
      line += fmt::format(" {}", colour);
      constexpr int kWeights[] = {0, 1, 20, 50, 100, 300, 1000};
      if (weighed) line += fmt::format(" {}", Pick(kWeights));
    }
    lines.push_back(line);
  }

  /// How an entry of a set is drawn: by weight, in the first turns, or as its set draws the rest.
  std::string Draw() {
    const float draw = random_.Value();
    if (draw < 0.3f) return fmt::format(" weight {}", Pick({"0", "1", "5", "30", "100", "2.5", "10000"}));
    if (draw < 0.45f) return fmt::format(" first {}", Between(1, 3));
    return "";
  }

  /// Any node of the game's kinds as an entry of a set, with layers now and then.
  std::string NodeEntry() {
    std::string entry = AnyNode();
    for (int layers = Chance(0.2f) ? Between(1, 2) : 0; layers > 0; --layers)
      entry += fmt::format(" with {}", AnyLayer());
    return entry + Draw() + (Chance(0.2f) ? " shown" : "");
  }

  std::string SetEntry() {
    switch (Between(0, 9)) {
      case 0:
        return "colours";
      case 1:
        return fmt::format("{}{}", Pick(colours_), Draw());
      case 2:
        return fmt::format("{}{}", Pick(std::span<const std::string_view>(kItemNames)), Draw());
      case 3:
        return fmt::format("{} with {}{}", Pick(colours_), AnyLayer(), Draw());
      case 4:
        return sets_ > 1 ? fmt::format("set {}", Between(1, sets_)) : "colours";
      case 5:
        return fmt::format("collectable{}{}{}", Chance(0.5f) ? fmt::format(" {}", Between(1, 3)) : "",
                           Chance(0.3f) ? " " + AnyNode() : "", Chance(0.3f) ? " shown" : "");
      default:
        return NodeEntry();
    }
  }

  void AddSets(std::vector<std::string>& lines) {
    if (!Chance(0.35f)) return;
    if (Chance(0.1f)) return AddNestedSets(lines);
    sets_ = Between(1, 3);
    for (int set = 1; set <= sets_; ++set) {
      std::string line = fmt::format("set {}{}: ", set, Chance(0.15f) ? " sequence" : "");
      const int entries = Between(1, 5);
      for (int entry = 0; entry < entries; ++entry) line += (entry ? ", " : "") + SetEntry();
      if (Chance(0.2f)) line += fmt::format(", same with {}", AnyLayer());
      lines.push_back(line);
    }
    KeepNamed();
    if (Chance(0.6f)) {
      std::string feed = "feed";
      for (int column = Between(1, columns_); column > 0; --column)
        feed += fmt::format(" {}", Chance(0.4f) ? -1 : Between(1, sets_));
      lines.push_back(feed);
    }
  }

  /// Sets that each hold the next, a few or as deep as the check admits and past it, each naming the next
  /// once or twice, the last perhaps naming one that it is in; the generators read the first or any of them.
  void AddNestedSets(std::vector<std::string>& lines) {
    const float depth = random_.Value();
    sets_ = depth < 0.5f ? Between(2, 30) : depth < 0.8f ? Between(100, 1000) : Between(3990, 4010);
    const int twice = sets_ <= 30 && Chance(0.3f) ? Between(1, sets_) : sets_;
    for (int set = 1; set < sets_; ++set) {
      std::string line = fmt::format("set {}{}: {}", set, Chance(0.1f) ? " sequence" : "",
                                     Chance(0.7f) ? std::string(Pick(colours_)) : SetEntry());
      line += fmt::format(", set {}{}", set + 1, set >= twice ? fmt::format(", set {}", set + 1) : "");
      lines.push_back(line);
    }
    lines.push_back(fmt::format("set {}: colours{}", sets_,
                                Chance(0.2f) ? fmt::format(", set {}", Between(1, sets_)) : ""));
    KeepNamed();
    lines.push_back(Chance(0.7f) ? "feed 1" : fmt::format("feed {} 1", Between(1, sets_)));
  }

  /// One kind of node in a set, among the board's colours or alone, and the set read in one of the places
  /// that read sets: the generators' feed, generators drawn along the top, a set within a set, mystery
  /// boxes that are dealt it, and what a mystery box, jupiter or colour rocket holds.
  void AddKindInSet(std::vector<std::string>& lines) {
    const std::string entry = NodeEntry();
    const bool sequence = Chance(0.25f);
    const bool alone = Chance(0.2f);
    lines.push_back(
        fmt::format("set 1{}: {}{}", sequence ? " sequence" : "", alone ? "" : "colours, ", entry));
    KeepNamed();
    sets_ = 1;
    switch (Between(0, 5)) {
      case 0: {  // one column, or all
        std::string feed = "feed";
        if (Chance(0.3f)) {
          feed += " 1";
        } else {
          const int column = Between(0, columns_ - 1);
          for (int x = 0; x < columns_; ++x) feed += x == column ? " 1" : " -1";
        }
        lines.push_back(feed);
        break;
      }
      case 1: {  // generators of their own along the top
        const char mark = NewMark("generator, set 1", lines);
        for (int column = 0; column < columns_; ++column) At(column, 0) = std::string(1, mark);
        break;
      }
      case 2:  // within another set
        lines.push_back(fmt::format("set 2{}: colours, set 1{}", Chance(0.25f) ? " sequence" : "", Draw()));
        lines.push_back("feed 2");
        sets_ = 2;
        break;
      case 3: {  // dealt to mystery boxes
        const int group = NewGroup();
        const char mark = NewMark(fmt::format("RazidazeBox, group {}", group), lines);
        for (int cell = Between(1, 3); cell > 0; --cell) {
          if (const auto at = OpenCell()) At(at->first, at->second) = std::string(1, mark);
        }
        lines.push_back(fmt::format("random boxes group {}: 1", group));
        break;
      }
      case 4: {  // held
        const char mark =
            NewMark(fmt::format("{} 2, set 1", Pick({"RazidazeBox", "Jupiter", "ColorRocket"})), lines);
        for (int cell = Between(1, 3); cell > 0; --cell) {
          if (const auto at = OpenCell()) At(at->first, at->second) = std::string(1, mark);
        }
        break;
      }
      default: {  // dropped by a collectable, which needs exits to leave by
        lines.push_back(fmt::format("set 2: colours, collectable {} shown", AnyNode()));
        named_.clear();
        lines.push_back("feed 2");
        sets_ = 2;
        for (int column = 0; column < columns_; ++column) At(column, rows_ - 1) = "=";
        Goal("DropCollect");
      }
    }
  }

  /// Teleports down a run of columns, each column's last cell sending to the first cell of the next, and
  /// the last column's to the first: a ring. Columns beside it have generators, and now and then a row of
  /// them is drawn over the ring too.
  void AddTeleportRing(std::vector<std::string>& lines) {
    const int ring = Chance(0.5f) ? columns_ : Between(1, columns_);
    const int first = Between(0, columns_ - ring);
    const bool spelt = Chance(0.5f);
    for (int i = 0; i < ring; ++i) {
      const int group = i + 1;
      const int into = first + (i + 1) % ring;
      At(first + i, rows_ - 1) = std::string(
          1, NewMark(spelt ? fmt::format("teleport In {}", group) : fmt::format("in {}", group), lines));
      At(into, 0) = std::string(
          1, NewMark(spelt ? fmt::format("teleport Out {}", group) : fmt::format("out {}", group), lines));
    }
    if (Chance(0.2f)) generator_above_ = true;
    // A ring that starts part empty, or with holes in its way.
    if (Chance(0.3f)) {
      for (int cell = Between(1, columns_ * rows_ / 2); cell > 0; --cell) {
        if (const auto at = OpenCell(); at && At(at->first, at->second) == ".")
          At(at->first, at->second) = "_";
      }
    }
  }

  /// Ice of any size, some of it where nothing may hide, with random popsicles of any size to hide under it
  /// and popsicles placed whole.
  void AddPopsicles(std::vector<std::string>& lines) {
    for (int patch = Between(1, 2); patch > 0; --patch) {
      const std::string ice = Pick({"Ice", "Ice 2", "NoHidden, Ice", "NoHidden", "Ice, Jelly", "Ice 3"});
      if (Fill(Between(1, 5), Between(1, 5), std::string(1, NewMark(ice, lines)))) Goal("ClearIce");
    }
    if (Chance(0.3f)) {  // all of the field
      const std::string mark(1, NewMark(Pick({"Ice", "NoHidden, Ice"}), lines));
      for (std::string& cell : cells_) {
        if (cell == ".") cell = mark;
      }
    }
    if (Chance(0.8f)) {
      std::string sizes;
      for (int size = Between(1, 3); size > 0; --size) {
        const int most = Pick({2, 4, 9, 12});
        sizes += fmt::format("{}{} {}", sizes.empty() ? "" : ", ", Between(1, most), Between(1, most));
      }
      lines.push_back("random popsicles " + sizes);
    }
    for (int placed = Chance(0.5f) ? Between(1, 2) : 0; placed > 0; --placed) {
      Fill(Between(1, 3), Between(1, 3),
           std::string(1,
                       NewMark(fmt::format("Hidden, Ice {}, block-group {}", Between(1, 2), placed), lines)));
    }
    Goal("FindHidden");
  }

  /// The same mark over every cell of the field, or nearly every one: chains, or any kind of node or layer.
  void AddCover(std::vector<std::string>& lines) {
    const float what = random_.Value();
    const std::string mark = what < 0.3f    ? "K"
                             : what < 0.45f ? "k"
                             : what < 0.55f
                                 ? std::string(1, NewMark(fmt::format("{}, Chain 2", Pick(colours_)), lines))
                                 : std::string(1, NewMark(AnyCell(), lines));
    KeepNamed();
    for (std::string& cell : cells_) {
      if (cell == ".") cell = mark;
    }
    for (int spared = Chance(0.3f) ? Between(1, 3) : 0; spared > 0; --spared) {
      if (const auto at = OpenCell()) At(at->first, at->second) = ".";
    }
  }

  int NewGroup() { return groups_ = std::min(groups_ + 1, 9); }

  enum class Bound { AcrossRegions, HitPoints, WaterDrops, Exits };

  /// A piece across a border needs two regions, and a span of rows or columns for it to lie across.
  void SizeBounds() {
    bound_ = static_cast<Bound>(Between(0, 3));
    if (bound_ != Bound::AcrossRegions) return;
    regions_ = 2;
    regions_across_ = Chance(0.5f);
    (regions_across_ ? columns_ : rows_) = Between(4, 9);
  }

  void AddBounds(std::vector<std::string>& lines) {
    switch (bound_) {
      case Bound::AcrossRegions:
        return AddAcrossRegions(lines);
      case Bound::HitPoints:
        return AddHitPoints(lines);
      case Bound::WaterDrops:
        return AddWaterDrops(lines);
      case Bound::Exits:
        return AddExits(lines);
    }
  }

  /// The parts of one snowman, boulder or popcorn box, of two cells by two, over the border of two regions of
  /// rows or of columns, or beside it.
  void AddAcrossRegions(std::vector<std::string>& lines) {
    constexpr Kind kWholes[] = {
        {"SubSnowMan", "SnowMan"}, {"SubBoulder", "Boulder"}, {"SubPCornBox", "PopCorn"}};
    const Kind& kind = Pick(kWholes);
    const std::string meaning = kind.meaning == "SubPCornBox"
                                    ? std::string(kind.meaning)
                                    : fmt::format("{} {}", kind.meaning, Between(1, 3));
    const char mark = NewMark(meaning, lines);
    const int group = NewGroup();
    const int span = regions_across_ ? columns_ : rows_;
    // The last row or column of the first region, or one before or after it.
    const int first = std::clamp(span / 2 - 1 + Between(-1, 1), 0, span - 2);
    const int across = regions_across_ ? Between(0, rows_ - 2) : Between(0, columns_ - 2);
    for (int a = 0; a < 2; ++a) {
      for (int b = 0; b < 2; ++b) {
        const int column = regions_across_ ? first + a : across + a;
        const int row = regions_across_ ? across + b : first + b;
        At(column, row) = fmt::format("{}{}", mark, group);
      }
    }
    Goal(kind.goal);
  }

  /// A kind that takes hit points, at the most the check admits, one past it, and where the sums of them
  /// would overflow; alone, or as the parts of a piece of several cells.
  void AddHitPoints(std::vector<std::string>& lines) {
    constexpr std::string_view kKinds[] = {
        "SubSnowMan",  "SubBoulder",   "SubPCornBox", "Nut",       "LockedNone", "Foam",          "HardFoam",
        "PropBlocker", "Gift",         "Paint",       "Red Paint", "MusicBox",   "MusicBoxEmpty", "DogRock",
        "RazidazeBox", "Jupiter",      "ColorRocket", "Launcher",  "Launcher2",  "Cracker",       "Cherry",
        "EmptyCherry", "DiscolorBall", "JigsawPiece", "Red",       "DropCollect"};
    const std::string_view kind = Pick(kKinds);
    const std::string points =
        Pick(std::vector<std::string>{std::to_string(kMostHitPoints), std::to_string(kMostHitPoints + 1),
                                      std::to_string(kMostHitPoints / 4), "536870911", "536870912",
                                      "1073741824", "2147483647", "0", "-1", "2"});
    const bool parts = kind.starts_with("Sub");
    std::string meaning = fmt::format("{} {}", kind, points);
    if (kind.ends_with("Cherry") && Chance(0.5f)) meaning += ", Jelly";
    if (kind == "RazidazeBox" || kind == "Jupiter" || kind == "ColorRocket") {
      lines.push_back("set 1: H1, V1");
      sets_ = std::max(sets_, 1);
      meaning += ", set 1";
    }
    const char mark = NewMark(meaning, lines);
    const std::string_view base =
        kind.substr(kind.find(' ') == std::string_view::npos ? 0 : kind.find(' ') + 1);
    Goal(GoalOf(base));
    if (parts) {
      Fill(2, 2, fmt::format("{}{}", mark, NewGroup()));
    } else {
      for (int cell = Between(1, 3); cell > 0; --cell) {
        if (const auto at = OpenCell()) At(at->first, at->second) = std::string(1, mark);
      }
    }
    if (kind == "DropCollect") {
      for (int column = 0; column < columns_; ++column) {
        if (Open(column, rows_ - 1) && At(column, rows_ - 1) == ".") At(column, rows_ - 1) = "=";
      }
    }
    // A goal of the same kind in each region, at the most there is.
    if (Chance(0.2f)) lines.push_back(fmt::format("level-targets {} {}", Pick(colours_), kMostHitPoints));
  }

  /// A launcher asked for as many water drops as its region has room for, one more, one fewer, or none.
  void AddWaterDrops(std::vector<std::string>& lines) {
    const char mark = NewMark("Launcher", lines);
    int launchers = 0;
    for (int cell = Chance(0.8f) ? 1 : 2; cell > 0; --cell) {
      if (const auto at = OpenCell(); at && At(at->first, at->second) == ".") {
        At(at->first, at->second) = std::string(1, mark);
        ++launchers;
      }
    }
    const int room =
        static_cast<int>(std::ranges::count_if(cells_, [](const std::string& cell) { return cell != "-"; })) -
        launchers;
    const int drops = Pick({room, room + 1, room - 1, room / 2, 2 * room, 1, 0, -1});
    // A line of the level, not of its board.
    lines.insert(lines.begin() + 1, fmt::format("water-drops {}", drops));
    Goal("WaterDrop");
  }

  /// Collectables drawn on their exits, over empty cells down to them, over an exit in the middle of a
  /// column, or at the top of a column with its exit at the bottom.
  void AddExits(std::vector<std::string>&) {
    for (int column = 0; column < columns_; ++column) {
      if (!Chance(0.5f) || !Open(column, 0) || !Open(column, rows_ - 1)) continue;
      switch (Between(0, 3)) {
        case 0:
          At(column, rows_ - 1) = "@=";
          break;
        case 1:
          for (int row = 1; row < rows_; ++row) {
            if (Open(column, row)) At(column, row) = "_";
          }
          At(column, 0) = "@";
          At(column, rows_ - 1) = Open(column, rows_ - 1) ? "_=" : "=";
          break;
        case 2:
          At(column, 0) = "@";
          At(column, rows_ / 2) = "=";
          break;
        default:
          At(column, 0) = "@";
          At(column, rows_ - 1) = "=";
      }
    }
    Goal(Chance(0.8f) ? "DropCollect" : "DropOut");
  }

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

  void AddCells(std::vector<std::string>& lines) {
    struct Key {
      char mark;
      std::vector<std::string_view> goals;
    };
    std::vector<Key> keys;
    for (int kinds = Between(0, 4); kinds > 0; --kinds) {
      const std::string meaning = AnyCell();
      keys.push_back({NewMark(meaning, lines), std::exchange(named_, {})});
    }
    const float keyed = Pick({0.05f, 0.15f, 0.3f});
    for (std::string& cell : cells_) {
      if (cell != ".") continue;
      if (!keys.empty() && Chance(keyed)) {
        const Key& key = Pick(keys);
        cell = std::string(1, key.mark);
        for (const std::string_view goal : key.goals) Goal(goal);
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
      // Each of many regions asks little, so that a win reaches the last.
      line += fmt::format("{}{} {}", line.empty() ? "" : ", ", goals[index],
                          few || regions_ > 2 ? Between(1, 8) : Between(5, 40));
      goals.erase(goals.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return line;
  }

  /// Regions in equal parts of the rows, or of the columns, and the targets of each.
  void AddGoals(std::vector<std::string>& lines) {
    for (int region = 0; regions_ > 1 && region < regions_; ++region) {
      const int span = regions_across_ ? columns_ : rows_;
      lines.push_back(fmt::format("region {} {} to {}", regions_across_ ? "columns" : "rows",
                                  span * region / regions_ + 1, span * (region + 1) / regions_));
      if (region + 1 < regions_) lines.push_back("targets " + Targets());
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
  int regions_ = 1;
  bool regions_across_ = false;
  bool level_targets_ = false;
  bool generator_row_ = false;
  /// A row of generators drawn over the field.
  bool generator_above_ = false;
  Shape shape_ = Shape::Mixed;
  Bound bound_ = Bound::AcrossRegions;
  /// Nothing but the shape.
  bool clean_ = false;
  /// The goals of the kinds named since the last look, for the cells that take them.
  std::vector<std::string_view> named_;
};

}  // namespace

std::string RandomLevel(uint64_t seed) { return Writer(seed).Level(); }
