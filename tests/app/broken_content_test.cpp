// A broken level, sheet or template in place of a shipped one, and the game played over it.

#include <set>

#include "data/profile/user_info_manager.h"
#include "engine/assets/assets.h"
#include "engine/base/strings.h"
#include "foundation/storage/csv_reader.h"
#include "puzzle/core/controller.h"
#include "puzzle/core/level/game_level.h"
#include "support/engine_test.h"
#include "support/sheet_text.h"

namespace {

struct Breakage {
  const char* name;
  const char* path;    ///< the asset that is replaced
  const char* text;    ///< what replaces it
  const char* place;   ///< where in it the first error line must say the fault is
  const char* script;  ///< a way through the game that needs the asset, and on
};

constexpr char kBoxAfterwards[] =
    "\nwait 2\nhome\ngrant coins 200\ntap Boxes\ntap Buy\ntap Skip\nuntil UIGetItemForm";

const Breakage kBreakages[] = {
    {"SuccessFormNotJson", "ResourcePack/Prefab/UI/UISuccessLevelForm", "[", "line 1",
     "home\ntap BottomRight/Play\ntap UIStartLevelForm/Play\nready\nautoplay\nuntil MainScene 60\nexpect "
     "level 2"},
    {"BannerNotJson", "ResourcePack/Prefab/UI/UILevelCompleteForm", "[", "line 1",
     "home\ntap BottomRight/Play\ntap UIStartLevelForm/Play\nready\nautoplay\ntap "
     "UISuccessLevelForm/Continue\nuntil MainScene 60\nexpect "
     "level 2"},
    {"LevelWithAShortRow", "PuzzleLevels/level-01",
     "moves 20\ncolours Red Yellow Green Blue\ntargets Red 15, Blue 15\n\n  .  .  .\n  .  .\n", "line 6",
     "home\ntap BottomRight/Play\ntap UIStartLevelForm/Play\nuntil MainScene 10"},
    // The player's next level is refused alone: its number stays, Play goes home, and nothing says that every
    // level is won.
    {"ArrangementWithABadEntry", "Puzzle/Config/LevelArrangeData",
     R"({"Datas": [{"LevelName": "level-01", "MoveStep": "abc"}, {"LevelName": "level-02"}]})", "level-01",
     "home\ntap BottomRight/Play\ntap UIStartLevelForm/Play\nuntil MainScene 10\nexpect level 1\ntap "
     "BottomRight/Play\nuntil UIStartLevelForm\ntap UIStartLevelForm/Close\nuntil MainScene"},
    {"SheetWithAShortRow", "Config/CSV/Item/BuySteps",
     "BuyTimes,GoldCost,Steps,Bonus,Desc\nint,int,int,int,text\n1,120,5\n", "row 1",
     "home\nlevel 6\nlose\ntap UIMoreMovesForm/Close\ntap UIMoreMovesForm/Close\nuntil UIStartLevelForm\ntap "
     "UIStartLevelForm/Close\nuntil MainScene"},
    // A sheet of the collection without rows is named before the houses or dolls that it leaves out.
    {"HouseSheetWithHeadersOnly", "Config/CSV/Dolls/HouseConfig",
     "ID,Name,AssetName,Enable,Currency,Price,SpecialDoll,Type,Limit,VIPLimit,Desc\n"
     "int,text,text,bool,int,int,int list,text,int,int,text\n",
     "has no rows", "home"},
    {"TemplateNotJson", "ResourcePack/Prefab/UI/UIMoreMovesForm", "{\"name\": \"UIMoreMovesForm\",", "line 1",
     "home\nlevel 6\nready\nspend-all-but-one\nmove\nuntil UIStartLevelForm\ntap "
     "UIStartLevelForm/Close\nuntil MainScene"},
};

/// The game with one asset replaced before its first scene.
class BrokenContent : public testing::TestWithParam<Breakage> {
 protected:
  BrokenContent() : game_(NoScene()) {
    engine::Assets::MountText(GetParam().path, GetParam().text);
    Scene::Load(0);
    game_.Step();
  }

  /// Runs script lines; "spend-all-but-one" leaves the level one move.
  void Play(const std::string& script) {
    for (const std::string_view line : Split(script, '\n')) {
      if (line != "spend-all-but-one") {
        game_.Run(line);
        continue;
      }
      MK_PuzzleGameMain* level = MK_PuzzleGameMain::Instance();
      level->AddMoveStep(level->Level->LeftStep - 1);
    }
  }

  drive::Driver game_;

 private:
  static drive::Options NoScene() {
    drive::Options options;
    options.load_first_scene = false;
    return options;
  }
};

TEST_P(BrokenContent, GivesALineNamingThePlaceAndTheGameGoesOn) {
  Play(std::string(GetParam().script) + kBoxAfterwards);
  const std::vector<std::string> errors = game_.TakeErrors();
  ASSERT_FALSE(errors.empty());
  EXPECT_THAT(errors[0], testing::HasSubstr(GetParam().path));
  EXPECT_THAT(errors[0], testing::HasSubstr(GetParam().place));
  EXPECT_EQ(std::set(errors.begin(), errors.end()).size(), errors.size()) << testing::PrintToString(errors);
}

INSTANTIATE_TEST_SUITE_P(Assets, BrokenContent, testing::ValuesIn(kBreakages),
                         [](const auto& info) { return std::string(info.param.name); });

/// A box is paid for with its prize: one that a broken doll sheet leaves with nothing to give takes nothing.
class BrokenDollSheet : public BrokenContent {};

TEST_P(BrokenDollSheet, TakesNoCoinsForABoxThatGivesNothing) {
  Play("home\nnote coins\ntap Boxes\ntap Buy\nwait 1\nexpect coins +0");
  const std::vector<std::string> errors = game_.TakeErrors();
  ASSERT_FALSE(errors.empty());
  EXPECT_THAT(errors[0], testing::HasSubstr(GetParam().path)) << "the sheet is named first";
  EXPECT_THAT(errors, testing::Contains(testing::HasSubstr("has nothing to give")));
}

TEST_P(BrokenDollSheet, SpendsNoTicketOnABoxThatGivesNothing) {
  Play("home\ngrant tickets 1");
  auto* profile = Torvik::Construct::MK_UserInfoManager::Instance();
  const int tickets = profile->GeneralBoxTicket() + profile->SuperBoxTicket();
  Play("tap Boxes\ntap MineTab\ntap Open\nwait 1");
  EXPECT_EQ(profile->GeneralBoxTicket() + profile->SuperBoxTicket(), tickets);
  EXPECT_THAT(game_.TakeErrors(), testing::Contains(testing::HasSubstr("has nothing to give")));
}

/// Moves are sold only to a board that can take one: a board that no swap or shuffle can bring to a match
/// ends the try without the offer, whether it starts so or the last move leaves it so.
class StuckBoard : public BrokenContent {};

TEST_P(StuckBoard, IsNeverSoldMoves) {
  Play(std::string("home\nnote coins\nlevel 6\n") + GetParam().script + "\nwait 8");
  const std::string forms = game_.Run("state").Get("forms").Dump();
  EXPECT_THAT(forms, testing::Not(testing::HasSubstr("UIMoreMovesForm")));
  EXPECT_THAT(forms, testing::HasSubstr("UIStartLevelForm")) << "the try is offered again";
  Play("expect coins +0");
}

INSTANTIATE_TEST_SUITE_P(
    Levels, StuckBoard,
    testing::Values(
        // Room for a move, which loads, but two nodes of each colour, which no shuffle can bring to three.
        Breakage{"TwoOfEachColour", "PuzzleLevels/level-06",
                 "moves 20\ncolours Red Yellow Green Blue\ntargets Red 15\n\n  r  y  g  b\n  y  r  b  g\n",
                 "", "wait 1"},
        // The last move is found out of moves before the board is found stuck: a row without refills, whose
        // one match leaves a node of each colour.
        Breakage{"OneOfEachColourAfterTheLastMove", "PuzzleLevels/level-06",
                 "moves 1\ncolours Red Yellow Green Blue\ntargets Red 15\n"
                 "key R: Red, pull\nkey Y: Yellow, pull\nkey B: Blue, pull\nkey N: Green, pull\n\n"
                 "  R  R  Y  R  N  B\n",
                 "", "ready\nswap 3 1 4 1"}),
    [](const auto& info) { return std::string(info.param.name); });

constexpr char kDolls[] = "Config/CSV/Dolls/DollsConfig";

INSTANTIATE_TEST_SUITE_P(
    Sheets, BrokenDollSheet,
    testing::Values(Breakage{"Empty", kDolls, "", "", ""}, Breakage{"Junk", kDolls, "\x01\x02junk", "", ""},
                    Breakage{"HeadersOnly", kDolls,
                             "ID,Name,NameString,Type,VIPRarity,Rarity,SkinWeight,Classification,Value,Desc\n"
                             "int,text,text,int,int list,int list,int list,text list,int list,text\n",
                             "", ""},
                    Breakage{
                        "ShortRow", kDolls,
                        "ID,Name,NameString,Type,VIPRarity,Rarity,SkinWeight,Classification,Value,Desc\n"
                        "int,text,text,int,int list,int list,int list,text list,int list,text\n1,Poppy\n",
                        "", ""},
                    Breakage{"UnclosedQuote", kDolls,
                             "ID,Name,NameString,Type,VIPRarity,Rarity,SkinWeight,Classification,Value,Desc\n"
                             "int,text,text,int,int list,int list,int list,text list,int list,text\n"
                             "1,Poppy,Poppy,1,,1,55,Garden,50,\"Red yarn\n",
                             "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A box whose sheet has no prices is not sold for nothing: the buy says that it cannot be had now, and the
// start, whose sheets failed, does not keep the save as the last good copy.
TEST(UnpricedBox, IsNotSoldAndTheStartCountsAsFailed) {
  constexpr char kSeries[] = "Config/CSV/Dolls/SeriesConfig";
  drive::Options no_scene;
  no_scene.load_first_scene = false;
  drive::Driver game(no_scene);
  engine::Assets::MountText(kSeries, WithoutColumn(engine::Assets::LoadText(kSeries).value(), "Price"));
  Scene::Load(0);
  game.Step();
  game.Run("home\nnote coins\nnote dolls\ntap Boxes\ntap Buy\nwait 1\nexpect coins +0\nexpect dolls +0");
  EXPECT_THAT(game.Run("state").Get("forms").Dump(), testing::HasSubstr("UIPlayTipsForm"));
  game.Run("tap UIPlayTipsForm/Play\nwait 1\ntap Buy\nwait 1\nexpect coins +0\nexpect dolls +0");
  const std::vector<std::string> errors = game.TakeErrors();
  ASSERT_FALSE(errors.empty());
  EXPECT_THAT(errors[0], testing::HasSubstr(fmt::format("The sheet {} has no column Price", kSeries)));
  EXPECT_TRUE(DravoUtils::CSVReader::AnySheetFailed());
}

// Nor is a house whose sheet has no prices: its buy says that it cannot be had now, and takes no coins.
TEST(UnpricedHouse, IsNotSold) {
  constexpr char kHouses[] = "Config/CSV/Dolls/HouseConfig";
  drive::Options no_scene;
  no_scene.load_first_scene = false;
  drive::Driver game(no_scene);
  engine::Assets::MountText(kHouses, WithoutColumn(engine::Assets::LoadText(kHouses).value(), "Price"));
  Scene::Load(0);
  game.Step();
  constexpr char kBuy[] = "tap Buy\nwait 1\nexpect coins +0\nexpect houses +0\n";
  game.Run(
      fmt::format("home\ngrant coins 5000\nnote coins\nnote houses\ntap Houses\nwait 1\n"
                  "drag 900 300 500 300\nwait 1\n{}",
                  kBuy));
  EXPECT_THAT(game.Run("state").Get("forms").Dump(), testing::HasSubstr("UIPlayTipsForm"));
  game.Run(fmt::format("tap UIPlayTipsForm/Play\nwait 1\n{}", kBuy));
  const std::vector<std::string> errors = game.TakeErrors();
  ASSERT_FALSE(errors.empty());
  EXPECT_THAT(errors[0], testing::HasSubstr(fmt::format("The sheet {} has no column Price", kHouses)));
}

struct UnpricedOffer {
  const char* name;
  const char* sheet;
  const char* column;     ///< dropped from the sheet, or
  const char* from;       ///< a cell of the sheet, which is changed
  const char* to;         ///< to this
  std::string script;     ///< tries the offer, and checks that nothing changed
  std::string then = {};  ///< closes what is open
  int not_given = 0;      ///< an item that the player still lacks then
};

constexpr char kLifeLost[] =
    "home\nlevel 6\nlose\ntap UIMoreMovesForm/Close\ntap UIMoreMovesForm/Close\nuntil UIStartLevelForm\ntap "
    "UIStartLevelForm/Close\nuntil MainScene\nhome\n";

// The offers around the levels whose price did not read are neither sold nor given: the buy says that they
// cannot be had now.
class UnpricedLevelOffer : public testing::TestWithParam<UnpricedOffer> {};

TEST_P(UnpricedLevelOffer, IsNotSold) {
  drive::Options no_scene;
  no_scene.load_first_scene = false;
  drive::Driver game(no_scene);
  std::string text = engine::Assets::LoadText(GetParam().sheet).value();
  if (*GetParam().column) {
    text = WithoutColumn(text, GetParam().column);
  } else {
    ASSERT_NE(text.find(GetParam().from), std::string::npos);
    text.replace(text.find(GetParam().from), std::string_view(GetParam().from).size(), GetParam().to);
  }
  engine::Assets::MountText(GetParam().sheet, text);
  Scene::Load(0);
  game.Step();
  game.Run(GetParam().script);
  EXPECT_THAT(game.Run("state").Get("forms").Dump(), testing::HasSubstr("UIWarningForm"));
  game.Run(GetParam().then);
  if (GetParam().not_given) {
    EXPECT_EQ(Torvik::Construct::MK_UserInfoManager::Instance()->GetUserItemQuantity(GetParam().not_given),
              0);
  }
  const std::vector<std::string> errors = game.TakeErrors();
  ASSERT_FALSE(errors.empty());
  EXPECT_THAT(errors[0], testing::HasSubstr(GetParam().sheet));
}

INSTANTIATE_TEST_SUITE_P(
    Offers, UnpricedLevelOffer,
    testing::Values(
        UnpricedOffer{"MoreMoves", "Config/CSV/Item/BuySteps", "GoldCost", "", "",
                      "home\nlevel 6\nlose\nnote coins\ntap UIMoreMovesForm/Buy\nwait 2\nexpect coins +0\n"
                      "expect moves 0\n"},
        UnpricedOffer{"MoreMovesBelowZero", "Config/CSV/Item/BuySteps", "", "1,120,5", "1,-120,5",
                      "home\nlevel 6\nlose\nnote coins\ntap UIMoreMovesForm/Buy\nwait 2\nexpect coins +0\n"
                      "expect moves 0\n"},
        // Without a price, a boost was a gift, given as its offer closed.
        UnpricedOffer{"Boost", "Config/CSV/Economy/PurchaseInfo", "GoldCost", "", "",
                      "home\nnote coins\ntap BottomRight/Play\ntap Boost1\ntap UIItemBuyForm/Buy\nwait 1\n"
                      "expect coins +0\n",
                      "tap UIWarningForm/Single/OK\ntap UIItemBuyForm/Close\nwait 1\n", 10001},
        UnpricedOffer{
            "Power", "Config/CSV/Economy/PurchaseInfo", "GoldCost", "", "",
            "home\nlevel 6\nnote coins\ntap Hammer\ntap UIItemBuyForm/Buy\nwait 1\nexpect coins +0\n"
            "expect stock [0,0,0]\n"},
        UnpricedOffer{"Lives", "Config/CSV/KeyValue/KeyValueInfo", "", "BuyLifeCost,150", "BuyLifeCost,-150",
                      std::string(kLifeLost) +
                          "note coins\nnote lives\nform UILifeForm\ntap UILifeForm/Refill\nwait 1\n"
                          "expect coins +0\nexpect lives +0\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
