#include <filesystem>
#include <fstream>

#include "platform/machine.h"
#include "puzzle/view/switch_configuration.h"
#include "support/puzzle_test.h"

namespace {

using testing::HasSubstr;
using testing::Not;

struct Size {
  int columns;
  int rows;
};

/// A board of blue, yellow, green and purple with no match on it, whose last row ends in "rrgr": the swap of
/// its last two cells lines up the reds. Gives the grid, and the rows that the swap leaves on a still board.
std::pair<std::string, std::string> BoardWithAMoveInTheLastCorner(Size size) {
  std::string grid;
  std::vector<std::string> after;
  for (int row = 0; row < size.rows; ++row) {
    std::string& marks = after.emplace_back();
    for (int column = 0; column < size.columns; ++column) marks += "bygp"[(row + 2 * column) % 4];
    if (row == size.rows - 1) marks.replace(marks.size() - 4, 4, "rrgr");
    grid += fmt::format("  {}\n", fmt::join(marks, " "));
    if (row == size.rows - 1) marks.replace(marks.size() - 4, 4, "___g");
  }
  return {grid, fmt::format("{}", fmt::join(after, "/"))};
}

class Swap : public PuzzleTest, public testing::WithParamInterface<Size> {};

TEST_P(Swap, MovesTheCellsItNamesOnABoardOfAnySize) {
  const auto [grid, after] = BoardWithAMoveInTheLastCorner(GetParam());
  PlayStill("targets Red 9\n" + grid);
  const auto [columns, rows] = GetParam();
  Play(fmt::format("swap {} {} {} {}\nsettle", columns - 1, rows, columns, rows));
  EXPECT_EQ(Rows(), after);
  EXPECT_EQ(MovesLeft(), 19);
}

INSTANTIATE_TEST_SUITE_P(Sizes, Swap, testing::Values(Size{4, 1}, Size{5, 3}, Size{9, 9}),
                         [](const auto& size) {
                           return fmt::format("{}By{}", size.param.columns, size.param.rows);
                         });

using SwapCommand = PuzzleTest;

TEST_F(SwapCommand, TakesTheGlovesCornerAsItIsNamed) {
  PlayStill("targets Red 9\n  r g b\n  y b p\n  g p H\n");
  Play("tap ExchangeGlove\ntap UIItemBuyForm/Buy\ntap ExchangeGlove\nwait 0.5\nswap 1 1 2 2\nwait 1\nsettle");
  EXPECT_EQ(Rows(), "bgb/yrp/gpH");
  EXPECT_EQ(MovesLeft(), 20);
}

TEST_F(SwapCommand, FailsWhenTheGameDoesNotTakeTheMove) {
  PlayStill("targets Red 9\n  r g b y\n  y b p -\n  g p y H\n");
  const struct {
    const char* script;
    const char* error;
  } cases[] = {
      {"swap 0 1 1 1", "column 0, row 1 is not in play"},
      {"swap 4 3 4 5", "no cell in column 4, row 5"},
      {"swap 4 1 4 2", "column 4, row 2 is not in play"},
      {"swap 1 1 2 2", "did not take"},
      {"swap 1 1 3 1", "did not take"},
      {"swap 1 1 1 1", "did not take"},
      {"swap 1 1 2 1 refused", "took the move"},
  };
  for (const auto& [script, error] : cases) {
    try {
      Play(script);
      ADD_FAILURE() << script << " passed";
    } catch (const drive::Failure& failure) {
      EXPECT_THAT(failure.what(), HasSubstr(error)) << script;
    }
    // Until the cell that a tap may have selected lets go.
    Wait(MK_SwitchConfiguration::Instance()->SelectBoxDuration);
    Settle();
  }
  Play("swap 1 1 3 1 refused");
  EXPECT_EQ(MovesLeft(), 20);
}

TEST(DriverHelp, IsOnThePageOfTheDocsAndSaysWhatEachCommandDoes) {
  const std::filesystem::path root =
      std::filesystem::canonical(platform::ProgramFolder() + "/assets").parent_path();
  std::ifstream file(root / "docs/driver.md");
  const std::string page(std::istreambuf_iterator<char>(file), {});
  const std::string start = "<!-- help -->\n";
  const size_t from = page.find(start);
  const size_t to = page.find("<!-- /help -->");
  ASSERT_TRUE(from != page.npos && to > from) << "docs/driver.md has lost its markers";
  EXPECT_EQ(page.substr(from + start.size(), to - from - start.size()), drive::HelpText())
      << "put what `pellwick-drive help` prints between the markers of docs/driver.md";
  EXPECT_THAT(drive::HelpText(), Not(HasSubstr("` |  |"))) << "a command has no line of help";
}

}  // namespace
