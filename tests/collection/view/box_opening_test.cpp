#include "collection/model/doll_date_manager.h"
#include "collection/view/box/open_box_form.h"
#include "collection/view/box/open_box_view.h"
#include "collection/view/events.h"
#include "collection/view/main_view.h"
#include "engine/base/time.h"
#include "engine/render/draw_order.h"
#include "engine/ui/text.h"
#include "support/engine_test.h"

namespace {

using Torvik::Construct::DollDateManager;
using Tov::Box::OperateManager;

/// The box screen on its keepsake tab, whose one series can be given other steps.
class BoxOpening : public GameTest {
 protected:
  BoxOpening() { Play("home\ntap Boxes\ntap ItemsTab"); }
  ~BoxOpening() override {
    if (series_) series_->Config = original_;
  }

  static OpenBoxView& View() { return *MainView::Instance()->OpenBox; }
  static OperateManager& Manager() { return *View().OperateManager; }

  /// The series' row as shipped, in a copy that the test may change.
  ::Config::ItemSeriesConfigData& Row() {
    if (!series_) {
      series_ = DollDateManager::Instance()->GetItemSeriesInfo(View().CurBoxId);
      original_ = series_->Config;
    }
    row_ = *original_;
    series_->Config = &row_;
    return row_;
  }
  void UseSteps(std::vector<int> steps, std::vector<std::string> params) {
    Row().Steps = std::move(steps);
    row_.StepsParam = std::move(params);
  }
  static const Quillo::UI::UIOpenBoxForm& Form() {
    return *Scene::FindComponent<Quillo::UI::UIOpenBoxForm>();
  }

  Torvik::Construct::ItemSeriesInfo* series_ = nullptr;
  const ::Config::ItemSeriesConfigData* original_ = nullptr;
  ::Config::ItemSeriesConfigData row_;
};

TEST_F(BoxOpening, AStepOfNoKnownKindWaitsForTheSkip) {
  UseSteps({99, 1}, {"", ""});
  Play("tap Buy\nwait 1.5\ntap 640 360\nwait 2");
  EXPECT_FALSE(Scene::Find("UIGetItemForm"));
  const auto errors = TakeErrors();
  EXPECT_EQ(std::ranges::count(errors, std::string("OperateStepType illegal! 99")), 2) << errors.size();
  Play("tap Skip\nuntil UIGetItemForm 2");
}

// A name that does not parse is no error: the step then wants a gesture that folds to none.
TEST_F(BoxOpening, EachStepTakesOnlyItsOwnGesture) {
  struct Case {
    int type;
    std::string param;
    std::function<void()> wrong, right;
  };
  using enum SwipeHeading;
  const auto swipe = [](SwipeHeading heading) { return [heading] { Manager().OnSwipe(heading); }; };
  const auto pinch = [](float delta) { return [delta] { Manager().OnPinch(delta); }; };
  const Case cases[] = {
      {5, "Sideways", swipe(Down), swipe(None)},
      {5, "left", swipe(Up), swipe(UpperLeft)},
      {5, "Right", swipe(UpperLeft), swipe(LowerRight)},
      {8, "None", pinch(1), pinch(0)},
      {8, "enlarge", pinch(-1), pinch(2)},
  };
  for (const Case& step : cases) {
    SCOPED_TRACE(step.param);
    UseSteps({step.type}, {step.param});
    Play("tap Buy\nwait 1");
    step.wrong();
    Play("wait 2");
    EXPECT_FALSE(Scene::Find("UIGetItemForm"));
    step.right();
    Play("until UIGetItemForm 3\ntap UIGetItemForm/Collect\nwait 1\ntap Boxes\ntap ItemsTab");
  }
}

// The results are covered as soon as they come, and the way home takes the skip away.
TEST_F(BoxOpening, TheFinishIsHeardUntilTheNextOpeningReplacesIt) {
  std::string heard;
  Manager().StartOperate(BoxType::Item, View().CurBoxId, View().CurBox, [&] { heard += "first "; });
  Manager().FinishOperate();
  View().SkipOpen();
  Manager().StartOperate(BoxType::Item, View().CurBoxId, View().CurBox, [&] { heard += "second"; });
  Manager().FinishOperate();
  EXPECT_EQ(heard, "first first second");
}

// With no series, no step is known; with no box, no step could play: either opening would never end.
TEST_F(BoxOpening, WithoutItsSeriesOrItsBoxTheOpeningEndsAtOnce) {
  BoxBase* box = View().CurBox;
  const std::pair<int, BoxBase*> cases[] = {{999, box}, {View().CurBoxId, nullptr}};
  for (const auto& [series, given] : cases) {
    SCOPED_TRACE(series);
    box->Init();
    int results = 0;
    Manager().StartOperate(BoxType::Item, series, given, [&] { ++results; });
    EXPECT_EQ(results, 1);
    EXPECT_FALSE(Manager().GesturesRecognizer->Object()->IsActiveSelf());
    EXPECT_EQ(box->couldTap, !given);
  }
}

// The opening shows the box as it finds it: a purchase hides it, and the way back from the store shows it.
TEST_F(BoxOpening, ABoxHiddenByAPurchaseIsBackBeforeItOpens) {
  Raise(HideBoxEvent());
  Raise(OpneBoxEvent([] {}));
  Play("wait 0.6");
  EXPECT_FALSE(View().CurBox->Object()->IsActiveSelf());
  Manager().FinishOperate();

  Play("tap UIOpenBoxForm/Coins\ntap Main/Coins1/Buy\ntap PaymentSheet/Confirm\ntap UIRewardForm/Backdrop");
  Play("tap UIStoreForm/Close\nwait 1\ntap Buy\nwait 0.6");
  EXPECT_TRUE(View().CurBox->Object()->IsActiveSelf());
  Play("until Hint1 1");
}

TEST_F(BoxOpening, AnUnknownTabIsIgnored) {
  Raise(Quillo::UI::ChangeOpenBoxFormStateEvent(static_cast<Quillo::UI::OpenBoxFormState>(5)));
  EXPECT_EQ(Form().FormState, Quillo::UI::OpenBoxFormState::Furniture);
  EXPECT_TRUE(Form().FurnitureButton->state);
  EXPECT_EQ(View().CurBoxType, BoxType::Item);
}

TEST_F(BoxOpening, TheDropDownOfABoxOfOneSeriesHasNoChoiceToMake) {
  Form().BoxChooseDropdown->OnValueChanged.Emit(0);
  EXPECT_THAT(TakeErrors(), testing::ElementsAre("OnBoxChooseDropdownValueChanged error! NormalItemBox"));
}

// Left as it was, the screen would name the last entry's box, price and guarantee for one that offers none,
// and its button would open what that entry does not hold.
TEST_F(BoxOpening, AnEntryWithNothingToOpenOffersNothing) {
  Row().Enable = false;
  Play("tap DollsTab\nwait 1");
  const auto& guarantee = *Scene::Find("Guarantee")->GetComponent<Animator>();
  ASSERT_FALSE(guarantee.IsIn("hidden"));
  for (const char* tab : {"ItemsTab", "MineTab"}) {
    SCOPED_TRACE(tab);
    Play(fmt::format("tap {}\nwait 1", tab));
    EXPECT_EQ(View().CurBoxType, BoxType::Default);
    EXPECT_EQ(Form().TitleName->Value, "");
    // No blank ribbon stands where the title would be.
    EXPECT_FALSE(Form().TitleName->Object()->Parent()->IsActiveInHierarchy());
    EXPECT_TRUE(guarantee.IsIn("hidden"));
    EXPECT_FALSE(Scene::Find("Actions/Buy"));
  }
  EXPECT_TRUE(Form().EmptyGroup->IsActiveSelf());
  Play("tap DollsTab\nwait 1");
  EXPECT_TRUE(Form().TitleName->Object()->Parent()->IsActiveInHierarchy());
}

// The member's monthly package draws from the grand series; with none left, the last box stays on show.
TEST_F(BoxOpening, AnEntryWhoseSeriesAreGoneLeavesTheDisplayAsItWas) {
  auto* grand = DollDateManager::Instance()->GetEnableSuperSeriesInfoList().front();
  const ::Config::SeriesConfigData* shipped = grand->Config;
  ::Config::SeriesConfigData row = *shipped;
  row.Enable = false;
  grand->Config = &row;
  Play("grant membership\ntap DollsTab\nwait 1");
  const int shown = View().CurBoxId;
  const std::string title = Form().TitleName->Value;
  Play("tap Left\nwait 1");  // round to the monthly package
  EXPECT_EQ(View().CurBoxType, BoxType::Doll);
  EXPECT_EQ(View().CurBoxId, shown);
  EXPECT_EQ(Form().TitleName->Value, title);
  EXPECT_TRUE(Scene::Find("Actions/Buy"));
  Form().BoxChooseDropdown->OnValueChanged.Emit(0);
  EXPECT_EQ(View().CurBoxId, shown) << "the monthly package has no series to choose from";
  grand->Config = shipped;
}

TEST_F(BoxOpening, ASeriesWithoutItsRowLeavesTheLastBoxHidden) {
  AllowError("SeriesInfo is null");
  BoxBase* shown = View().CurBox;
  const int series = View().CurBoxId;
  Raise(InitBoxEvent(BoxType::Item, 999));
  EXPECT_EQ(View().CurBox, shown);
  EXPECT_EQ(View().CurBoxId, 999);
  EXPECT_FALSE(shown->Object()->IsActiveSelf());
  Raise(InitBoxEvent(BoxType::Item, series));
  EXPECT_EQ(View().CurBox, shown);
  EXPECT_TRUE(shown->Object()->IsActiveSelf());
}

// Its words change while it is away, also when it was away already.
TEST_F(BoxOpening, TheGuaranteeTipChangesItsWordsOutOfSight) {
  const auto words = [] { return Scene::Find("Guarantee/Words")->GetComponent<Text>()->Value; };
  Play("wait 1");
  auto* series = DollDateManager::Instance()->GetEnableGeneralSeriesInfoList().front();
  series->Archive->GuaranteedCumulativeCount = series->Config->GuaranteedCount - 7;
  Play("tap DollsTab\nwait 0.2");
  EXPECT_THAT(words(), testing::Not(testing::HasSubstr("7")));
  Play("wait 0.4");
  EXPECT_THAT(words(), testing::HasSubstr("7"));
}

}  // namespace

// The box turns as it waits, and stops where it is tapped: the hand that shows the gesture stays in front
// of it at every angle.
TEST_F(BoxOpening, TheHandOfAGestureIsDrawnInFrontOfTheBoxAtEveryAngle) {
  Play("grant coins 5000\ntap DollsTab\nwait 1\ntap Buy\nuntil Hint1 3");
  BoxBase& box = *View().CurBox;
  const SceneObject& model = *box.Model;
  // A whole turn, five degrees at a time.
  for (int turn = 0; turn < 72; ++turn) {
    box.RotateAxisOfSelf(SelfAxis::Y, 5 / Time::Delta());
    int step = 0, last_of_box = -1, first_hand = -1;
    for (const engine::Placed& placed : engine::InDrawOrder(engine::Gather::Drawables)) {
      const SceneObject& drawn = *placed.component->Object();
      ++step;
      if (!drawn.IsUnder(&model)) continue;
      if (drawn.Name() == "Hand") {
        if (first_hand < 0) first_hand = step;
      } else if (!drawn.Parent() || !drawn.Parent()->Name().starts_with("Hint")) {
        last_of_box = step;
      }
    }
    ASSERT_GT(first_hand, 0);
    EXPECT_GT(first_hand, last_of_box) << "at " << box.Object()->LocalRotation().y << " degrees";
  }
}
