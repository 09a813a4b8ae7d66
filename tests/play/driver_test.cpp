#include <filesystem>
#include <fstream>

#include "data/key_value_manager.h"
#include "drive/forms.h"
#include "engine/base/time.h"
#include "engine/input/pointer.h"
#include "platform/machine.h"
#include "puzzle/view/switch_configuration.h"
#include "support/puzzle_test.h"
#include "ui/ui_manager.h"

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

TEST_F(SwapCommand, FailsWhenTheGameDoesNotMakeTheMove) {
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
      // Side by side, but it matches nothing.
      {"swap 1 1 2 1", "slid back"},
      {"swap 3 3 4 3 refused", "took the move"},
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
  // The line item went off, and spent a move; the rest spent none.
  EXPECT_EQ(MovesLeft(), 19);
  Play("note moves\nswap 1 1 3 1 refused\nswap 1 1 2 1 refused\nexpect moves +0");
}

// A column of holes down the edge is out of play, and yet it is counted by `swap` as it is drawn.
TEST_F(SwapCommand, AimsAtTheCellsThatStateShows) {
  PlayStill("targets Red 9\n  -  b  y  b  g\n  -  g  b  g  p\n  -  p  g  p  g\n");
  const Json::Array board = State().Get("board").Items();
  ASSERT_EQ(board.size(), 3u);
  const std::string first_row = board[0].AsString();
  const size_t yellow = first_row.find('y');
  ASSERT_NE(yellow, first_row.npos) << first_row;
  // The yellow goes down, and the blue that comes up makes a row of three.
  const int column = static_cast<int>(yellow) + 1;
  Play(fmt::format("note moves\nswap {0} 1 {0} 2\nexpect moves -1\nsettle", column));
  EXPECT_EQ(State().Get("board").Items().at(1).AsString(), "-gygp");
}

using DriverInGame = GameTest;

// The second and third: a Continue tapped just before sends the success screen away, and the player home with
// it; three seconds later the screen has gone, and the curtains have yet to close.
TEST_F(DriverInGame, GoesHomeFromALevelUnderWayOrDecided) {
  const auto coins = [this] { return State().Get("coins").AsInteger(); };
  int64_t before = 0;
  for (const char* level :
       {"level 1", "level 1\nautoplay\nuntil UISuccessLevelForm 120\ntap UISuccessLevelForm/Continue",
        "level 1\nautoplay\nuntil UISuccessLevelForm 120\ntap UISuccessLevelForm/Continue\nwait 3",
        "level 1\nautoplay"}) {
    Play(level);
    before = coins();
    Play("home");
    EXPECT_EQ(State().Get("scene").AsString(), "MainScene") << level;
    EXPECT_EQ(Quillo::UI::UIManager::Instance()->CurPopForm(), nullptr) << level;
  }
  // A won level pays out, as it does for a player who waits for the end.
  EXPECT_GT(coins(), before);
}

// A restart closes the curtains and switches to the level again, and until the level is back, the one on show
// is going, with its board: `ready` waits for the level that the restart brings, and a move made at once, for
// its board.
TEST_F(DriverInGame, AwaitsTheLevelThatARestartBrings) {
  // Before the first move, the restart asks nothing.
  Play("home\nlevel 3\nready\ntap Options\nwait 0.5\ntap Restart\nwait 1.5\nmove\nexpect moves 19");
  constexpr std::string_view kRestart =
      "tap Options\ntap Restart\ntap UIRestartPuzzleForm/OK\nwait 1.5\nexpect moves 19\n";
  Play(fmt::format("{}ready\nexpect moves 20", kRestart));
  Play(fmt::format("move\n{}move\nexpect moves 19", kRestart));
}

// Buttons stilled for a moment, as while a form slides in over the store, are no stall, however often the
// moment comes round; half a minute in which nothing answers is.
TEST_F(DriverInGame, CountsOnlyHalfAMinuteInWhichNothingAnswersAsAStall) {
  Play("home");
  OnEachStep([](double) { engine::Pointer::Enabled = engine::Time::Frame() % 60 != 0; });
  EXPECT_NO_THROW(Play("wait 40"));
  OnEachStep([](double) { engine::Pointer::Enabled = false; });
  try {
    Play("wait 34");
    ADD_FAILURE() << "no stall";
  } catch (const drive::Failure& stall) {
    EXPECT_THAT(stall.what(), HasSubstr("stall: there is nothing to tap in"));
  }
  OnEachStep({});
  engine::Pointer::Enabled = true;
}

TEST_F(DriverInGame, KeepsWhatIsGrantedBeforeTheFirstHome) {
  Play("grant coins 1234\nhome");
  EXPECT_EQ(State().Get("coins").AsInteger(),
            Torvik::Construct::KeyValueManager::Instance()->GetInt("InitialGold") + 1234);
}

// One case a route, so that a changed screen cannot break the way to a form unseen.
class FormRoutes : public GameTest, public testing::WithParamInterface<std::string> {};

TEST_P(FormRoutes, BringUpTheirForm) {
  Play("form " + GetParam());
  const auto forms = Scene::FindComponents<Quillo::UI::UIFormBase>();
  EXPECT_TRUE(std::ranges::any_of(forms, [](const auto* form) {
    return form->Object()->Name() == GetParam();
  })) << State().Dump();
}

INSTANTIATE_TEST_SUITE_P(Every, FormRoutes, testing::ValuesIn(drive::FormRoute::Forms()),
                         [](const auto& form) {
                           std::string name = form.param;
                           std::ranges::replace(name, '/', '_');
                           return name;
                         });

// A data folder that has come past the age wheel must not keep the gallery from picturing it.
TEST(Gallery, PicturesEachFormFromAFreshGame) {
  const platform::TemporaryFolder data;
  const platform::TemporaryFolder pictures;
  drive::Options options;
  options.data_folder = data.Path();
  ASSERT_EQ(drive::RunInNewProcess("home\n", options), 0);
  const drive::Verb::Run* gallery = drive::Verb::Find("gallery");
  ASSERT_NE(gallery, nullptr);
  EXPECT_EQ((*gallery)(options, {pictures.Path(), "--only", "UIAgeLimitedForm"}), 0);
  EXPECT_TRUE(std::filesystem::exists(pictures.Path() + "/UIAgeLimitedForm.png"));
}

// As the game does: an empty name would play on a folder that is gone when the run ends.
TEST(DriverOptions, TakeTheirWordsAndRefuseADataFolderWithNoName) {
  drive::Words words = {"--seed", "7", "--only", "3-3", "--data-dir", "saves", "--developer"};
  const drive::Options options = drive::TakeOptions(words);
  EXPECT_EQ(options.data_folder, "saves");
  EXPECT_EQ(options.seed, 7);
  EXPECT_TRUE(options.developer);
  EXPECT_EQ(words, (drive::Words{"--only", "3-3"}));

  drive::Words nameless = {"--data-dir", ""};
  EXPECT_THROW(drive::TakeOptions(nameless), drive::Failure);
}

// The lines of the docs' recipe for trying a level, each run by the shell on one data folder, as written.
TEST(DocsRecipe, ForTryingALevelRunsAsWritten) {
  const std::filesystem::path root =
      std::filesystem::canonical(platform::ProgramFolder() + "/assets").parent_path();
  std::ifstream file(root / "docs/levels.md");
  std::string recipe;
  bool in_recipe = false;
  for (std::string line; std::getline(file, line);) {
    if (line.ends_with("To try one:")) {
      in_recipe = true;
    } else if (in_recipe && line.starts_with("    ")) {
      recipe += line.substr(4) + "\n";
    } else if (in_recipe && !recipe.empty()) {
      break;
    }
  }
  ASSERT_THAT(recipe, HasSubstr(" levels --only")) << "docs/levels.md has lost its recipe";
  const platform::TemporaryFolder scratch;
  // The build that runs the test, and a picture that lands where the test can see it.
  const auto replace = [&](std::string_view from, const std::string& to) {
    for (size_t at = recipe.find(from); at != recipe.npos; at = recipe.find(from, at + to.size()))
      recipe.replace(at, from.size(), to);
  };
  // The pictures first, so that a build that itself lies under /tmp/ stays where it is.
  replace("/tmp/", scratch.Path() + "/");
  replace("build/release/pellwick-drive", platform::ProgramFolder() + "/pellwick-drive");
  const std::string script = scratch.Path() + "/recipe.sh";
  std::ofstream(script) << "set -e -o pipefail\n" << recipe;
  const std::string log = scratch.Path() + "/recipe.log";
  EXPECT_EQ(std::system(fmt::format("bash {} >/dev/null 2>{}", script, log).c_str()), 0)
      << std::ifstream(log).rdbuf();
  EXPECT_TRUE(std::filesystem::exists(scratch.Path() + "/7.png"));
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
