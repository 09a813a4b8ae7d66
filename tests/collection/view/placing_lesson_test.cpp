#include "collection/model/doll_date_manager.h"
#include "collection/view/bag/decorate_home_form.h"
#include "collection/view/dolls/doll.h"
#include "collection/view/dolls/mascot.h"
#include "data/text/translate_manager.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "support/drawn_over.h"
#include "support/engine_test.h"
#include "tutorial/forms/hint_forms.h"
#include "tutorial/forms/tips_form.h"

namespace {

using namespace Quillo::UI;
using namespace Torvik::Construct;

/// A new player whose first box holds this friend (a doll or a pet), on a screen of one shape, up to the
/// placing lesson's words that ask for a drag out of the bag.
class PlacingLesson : public GameTest, public testing::WithParamInterface<std::tuple<const char*, Vec2>> {
 protected:
  PlacingLesson() : GameTest(Sized(std::get<1>(GetParam()))) {}

  static drive::Options Sized(Vec2 size) {
    drive::Options options;
    options.size = size;
    return options;
  }
  static const char* Friend() { return std::get<0>(GetParam()); }

  void ToTheWordsOfPlacing() {
    Play(fmt::format(
        "boxes-hold {} 1\ntap Continue\ntap Login\nfollow\nready\nfollow\nwin\nfollow\ntap Opening/Skip\n"
        "tap Collect\nwait 1.2\nfollow 1\ndress\ntap Done\nfollow 1",
        Friend()));
    const std::string place = MK_TranslateManager::Instance()->Translate("TUTORIAL_PLACE");
    ASSERT_TRUE(WaitFor(
        [&] {
          const auto* tips = Scene::FindComponent<UITutorialTipsForm>();
          return tips && tips->TextContent && tips->TextContent->Value == place;
        },
        10))
        << "the lesson never says \"" << place << '"';
    Play("wait 0.6");
  }

  /// The bag's cell that holds the friend, as a finger can drag it now.
  std::optional<Tappable> FriendsCell() const { return CellOf(Friend()); }

  /// Drags Poppy's own card, who is the lessons' guide too, onto the floor there.
  void PlacePoppy(Vec2 drop) {
    const auto cell = CellOf("Poppy");
    ASSERT_TRUE(cell) << "Poppy is in no cell of the bag that the finger can drag";
    Drag(cell->position, drop);
    ASSERT_FALSE(DollDateManager::Instance()->GetDollInfoByName("Poppy")->Archive->IsInBackpack);
    Play("wait 0.5");
  }

  /// Every puppet drawn now that is Poppy: a guide, or a doll standing in the house (not a card of the bag).
  static std::vector<std::string> DrawnPoppies() {
    std::vector<std::string> drawn;
    for (const Puppet* puppet : Scene::FindComponents<Puppet>()) {
      if (!puppet->IsActiveAndEnabled()) continue;
      const auto* guide = puppet->GetComponent<Tov::Doll::Mascot>();
      const auto* standing = puppet->Object()->GetComponentInParent<Tov::Doll::DollSpriteBase>();
      const auto* doll = standing ? puppet->Object()->GetComponentInParent<Tov::Doll::DollBase>() : nullptr;
      if ((guide && guide->Name == "Poppy") || (!guide && doll && doll->Name == "Poppy"))
        drawn.push_back(puppet->Object()->Path());
    }
    return drawn;
  }
  /// From home, or from a level, to the lesson of the boost in the start of level 10, over the house.
  static constexpr const char* kToTheBoostLesson =
      "reach 9\nwin\nuntil UIItemBuyForm\nwait 1\ntap UIItemBuyForm/OK\nwait 1\ndismiss\ntap "
      "BottomRight/Play\n"
      "wait 1.5";

  static auto InTheHouse() { return testing::ElementsAre(testing::HasSubstr("DollRoot/Poppy")); }
  static auto TheGuide() { return testing::ElementsAre(testing::HasSubstr("UITutorialTipsForm")); }

  std::optional<Tappable> CellOf(const std::string& doll) const {
    const auto* bag = Scene::FindComponent<UIDecorateHomeForm>();
    if (!bag) return std::nullopt;
    for (int index = 0; index < bag->CellCount; ++index) {
      const UIDecorateCell& cell = *bag->DerocateCells[index];
      const auto* copy = cell.Root->GetComponentInChildren<Tov::Doll::DollBase>();
      if (!copy || !copy->DollInfo || copy->DollInfo->Name != doll) continue;
      for (const Tappable& reachable : Buttons()) {
        if (reachable.object.Get() == cell.Object() && reachable.drag_only) return reachable;
      }
    }
    return std::nullopt;
  }
};

// The lesson speaks of the friend that the box has just given: while it asks for a drag, that friend is in
// the bag in sight, within reach of the finger above the lesson's masks, and can be placed.
TEST_P(PlacingLesson, ShowsTheFriendFromTheBoxInTheBag) {
  ToTheWordsOfPlacing();
  const auto cell = FriendsCell();
  ASSERT_TRUE(cell) << Friend() << " is in no cell of the bag that the finger can drag";
  const Vec2 screen = std::get<1>(GetParam());
  Drag(cell->position, {screen.x / 2, screen.y * 0.78f});
  Wait(1.5f);
  const DollInfo* placed = DollDateManager::Instance()->GetDollInfoByName(Friend());
  EXPECT_FALSE(placed->Archive->IsInBackpack);
  Play("follow");
  EXPECT_EQ(Play("state").Get("last_tutorial").AsInteger(), 13);

  // Without a lesson, the bag opens on its dolls.
  Play("tap Decorate\nwait 1");
  const auto* bag = Scene::FindComponent<UIDecorateHomeForm>();
  ASSERT_TRUE(bag);
  for (const UIDecorateTypeBtnCell* tab : bag->DecorateTypeBtnList)
    EXPECT_EQ(tab->IsOn, tab->Type == DecorateType::Doll) << "tab " << static_cast<int>(tab->Type);
}

// The lesson's finger drags the friend it speaks of, and not the doll a new player starts with, who is the
// guide herself: following it places the friend and leaves the guide alone on the screen.
TEST_P(PlacingLesson, FingerDragsTheFriendFromTheBox) {
  ToTheWordsOfPlacing();
  Play("follow 1\nwait 1.5");
  EXPECT_FALSE(DollDateManager::Instance()->GetDollInfoByName(Friend())->Archive->IsInBackpack)
      << "the finger did not drag " << Friend();
  for (const DollInfo* doll : DollDateManager::Instance()->GetAllUnlockDollInfoList()) {
    if (doll->Name != Friend()) {
      EXPECT_TRUE(doll->Archive->IsInBackpack) << "the finger dragged " << doll->Name;
    }
  }
}

// The finger starts on the friend's card, which the lesson lifts above its masks, and travels to the floor:
// all the way, nothing on the screen is drawn over it, the card least of all.
TEST_P(PlacingLesson, TheFingerIsDrawnInFrontOfTheCardItDrags) {
  ToTheWordsOfPlacing();
  const auto* hint = Scene::FindComponent<UITutorialDecorationHintForm>();
  ASSERT_TRUE(hint && hint->Anchor);
  bool seen = false;
  for (int beat = 0; beat < 12; ++beat) {
    if (hint->Anchor->IsActiveInHierarchy()) {
      seen = true;
      EXPECT_THAT(DrawnOver(*hint->Anchor), testing::IsEmpty()) << "at beat " << beat;
    }
    Play("wait 0.15");
  }
  EXPECT_TRUE(seen) << "the finger never showed";
}

// The lesson takes the guide's own card too. Placed, she stands where she was dropped, from the drop on, and
// the guide gives way to her: one Poppy on the screen all along, and she is the one in the house.
TEST_P(PlacingLesson, ThePlacedGuideStandsWhereSheWasDropped) {
  if (std::string_view(Friend()) == "Clover")
    GTEST_SKIP() << "the bag opens on the pets, Poppy's card out of sight";
  ToTheWordsOfPlacing();
  const Vec2 screen = std::get<1>(GetParam());
  const Vec2 drop{screen.x / 2, screen.y * 0.78f};
  ASSERT_NO_FATAL_FAILURE(PlacePoppy(drop));
  EXPECT_THAT(DrawnPoppies(), InTheHouse()) << "just after the drop";
  const Tov::Doll::DollBase* standing = nullptr;
  for (const auto* doll : Scene::FindComponents<Tov::Doll::DollBase>()) {
    if (doll->Name == "Poppy" && doll->Object()->Path().ends_with("DollRoot/Poppy")) standing = doll;
  }
  ASSERT_TRUE(standing) << "Poppy stands nowhere in the house";
  // The camera counts its pixels from the bottom.
  const Vec2 feet(engine::Camera::Main()->WorldToScreen(standing->Object()->Position()));
  EXPECT_NEAR(feet.x, drop.x, screen.x * 0.05f) << "she landed away from the drop";
  EXPECT_NEAR(screen.y - feet.y, drop.y, screen.y * 0.15f) << "she landed away from the drop";

  const std::string placed = MK_TranslateManager::Instance()->Translate("TUTORIAL_PLACED");
  ASSERT_TRUE(WaitFor(
      [&] {
        const auto* tips = Scene::FindComponent<UITutorialTipsForm>();
        return tips && tips->TextContent && tips->TextContent->Value == placed;
      },
      10));
  Play("wait 0.5");
  EXPECT_THAT(DrawnPoppies(), InTheHouse()) << "while the guide speaks";
  Play("follow\nwait 1");
  EXPECT_THAT(DrawnPoppies(), InTheHouse()) << "once the lesson is over";
}

// Placed in the placing lesson, Poppy stands in the house in the lessons after it too, however long she has
// stood there: the guide gives way to her while she is in sight, and her words stay. Where she is out of
// sight, behind the houses' screen, behind the panel of a form over the house, or in a level, the guide
// speaks, and Poppy in the house steps aside.
TEST_P(PlacingLesson, ThePlacedGuideStandsInTheLessonsAfter) {
  if (std::string_view(Friend()) == "Clover")
    GTEST_SKIP() << "the bag opens on the pets, Poppy's card out of sight";
  ToTheWordsOfPlacing();
  const Vec2 screen = std::get<1>(GetParam());
  ASSERT_NO_FATAL_FAILURE(PlacePoppy({screen.x / 2, screen.y * 0.78f}));
  Play("follow\ntap BottomRight/Play\ntap UIStartLevelForm/Play\nready\nfollow\nwin\nwait 0.5");

  using Drawn = testing::Matcher<std::vector<std::string>>;
  // Each step is seen, then left by what follows it.
  const struct {
    const char* where;
    bool lesson;
    Drawn drawn;
    const char* then;
  } steps[] = {
      {"the houses lesson over the house", true, InTheHouse(), "follow 1\nwait 0.5"},
      {"the houses lesson over their screen", true, TheGuide(),
       "follow\ntap UIChooseHouseForm/Close\nwait 1"},
      {"at home after the lesson", false, InTheHouse(),
       "tap BottomRight/Play\ntap UIStartLevelForm/Play\nready\nwait 0.5"},
      {"the next level's lesson", true, TheGuide(), kToTheBoostLesson},
      {"the boost lesson over the start of a level, whose panel hides her", true, TheGuide(), ""},
  };
  for (const auto& step : steps) {
    const auto* tips = Scene::FindComponent<UITutorialTipsForm>();
    EXPECT_EQ(tips && tips->Object()->IsActiveInHierarchy(), step.lesson) << step.where;
    EXPECT_THAT(DrawnPoppies(), step.drawn) << step.where;
    if (*step.then) Play(step.then);
  }
}

// Beside the panel of a form over the house, dimmed but in sight, the placed Poppy stands, and the guide
// gives way to her.
TEST_P(PlacingLesson, ThePlacedGuideStandsBesideAFormsPanel) {
  if (std::string_view(Friend()) == "Clover")
    GTEST_SKIP() << "the bag opens on the pets, Poppy's card out of sight";
  ToTheWordsOfPlacing();
  const Vec2 screen = std::get<1>(GetParam());
  ASSERT_NO_FATAL_FAILURE(PlacePoppy({screen.x * 0.09f, screen.y * 0.78f}));
  Play(std::string("follow\n") + kToTheBoostLesson);
  const auto* tips = Scene::FindComponent<UITutorialTipsForm>();
  ASSERT_TRUE(tips && tips->Object()->IsActiveInHierarchy()) << "the boost lesson never began";
  EXPECT_THAT(DrawnPoppies(), InTheHouse());
}

// A wide screen's masks reach over the bag's second cell too.
INSTANTIATE_TEST_SUITE_P(PetOrDoll, PlacingLesson,
                         testing::Combine(testing::Values("Clover", "Basil"),
                                          testing::Values(Vec2(1280, 720), Vec2(1024, 768),
                                                          Vec2(2400, 1080))));

}  // namespace
