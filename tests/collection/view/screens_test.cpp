#include <filesystem>
#include <fstream>
#include <map>
#include <ranges>

#include "collection/model/doll_date_manager.h"
#include "collection/view/bag/decorate_home_form.h"
#include "collection/view/bag/decorate_scroll.h"
#include "collection/view/box/open_box_view.h"
#include "collection/view/box/open_box_widgets.h"
#include "collection/view/collection_assets.h"
#include "collection/view/dolls/complete_doll_form.h"
#include "collection/view/dolls/dress_doll_form.h"
#include "collection/view/dolls/skeletal_utility.h"
#include "collection/view/events.h"
#include "collection/view/house/choose_house_form.h"
#include "collection/view/house/furniture_hint.h"
#include "collection/view/house/house_view.h"
#include "collection/view/house/take_picture_form.h"
#include "collection/view/main_view.h"
#include "collection/view/view_helpers.h"
#include "data/profile/user_info_manager.h"
#include "engine/input/pointer.h"
#include "engine/ports/ports.h"
#include "engine/render/camera.h"
#include "engine/render/draw_order.h"
#include "engine/render/drawable.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "services/store/store_events.h"
#include "support/engine_test.h"
#include "tutorial/blackboard.h"
#include "tutorial/forms/tutorial_forms.h"
#include "ui/status_bar/corner_bars.h"
#include "ui/ui_manager.h"

namespace {

using namespace Quillo::UI;
using namespace Torvik::Construct;
using namespace std::chrono_literals;
using Quillo::Skeletal::SkeletalUtility;

class CollectionScreens : public GameTest {
 protected:
  CollectionScreens() { Play("home"); }

  static std::vector<const Sprite*> Worn(const Puppet& puppet) {
    std::vector<const Sprite*> worn;
    for (int slot = 0; slot < puppet.SlotCount(); ++slot) worn.push_back(puppet.Attachment(slot));
    return worn;
  }

  DollDateManager& collection_ = *DollDateManager::Instance();
};

TEST_F(CollectionScreens, DressingAnySkinPieceByPieceGivesItsWholeLook) {
  for (const DollInfo* info : collection_.GetDollInfoList()) {
    const auto* doll = InstantiateAs<Tov::Doll::DollBase>(DollsUtil::LoadDoll(info->Name), nullptr);
    ASSERT_TRUE(doll) << info->Name;
    EXPECT_EQ(doll->ID, info->ID);
    Puppet& puppet = *doll->SpriteDoll->Skeleton;
    for (int level = 1; level <= std::ssize(info->Config->Rarity); ++level) {
      SkeletalUtility::MultiFindSlotsAndReplace(&puppet, info->GetUnderwearSlotInfo());
      for (const std::string& piece : info->GetSkinDressInfoById(level)) {
        const auto before = Worn(puppet);
        SkeletalUtility::FindSlotAndReplace(&puppet, piece);
        EXPECT_NE(Worn(puppet), before) << piece;
        EXPECT_TRUE(DollsUtil::LoadDollSprite(info->Name, piece));
      }
      const auto dressed = Worn(puppet);
      SkeletalUtility::MultiFindSlotsAndReplace(&puppet, info->GetSkinSlotInfoById(level));
      EXPECT_EQ(Worn(puppet), dressed) << info->Name << level;
    }
  }
}

TEST_F(CollectionScreens, EveryItemHouseAndBoxHasItsTemplate) {
  for (const ItemInfo* item : collection_.GetItemInfoList()) {
    EXPECT_EQ(ItemsUtil::LoadItem(item->Config->Series, item->Name)->GetComponent<Tov::Doll::ItemBase>()->ID,
              item->ID);
  }
  for (const HouseInfo* house : collection_.GetAllHouseInfoList()) {
    const SceneObject* original = DollsHouseUtil::LoadDollsHouse(house->Config->AssetName);
    EXPECT_EQ(original->GetComponent<Tov::DollHouse::DollsHouseBase>()->HouseID, house->ID);
  }
  for (const SeriesInfo* series : collection_.GetSeriesInfoList()) {
    EXPECT_GE(BoxUtil::LoadDollBox(series->Config->AssetName)->GetComponent<BoxBase>()->AnimTime.size(),
              series->Config->Steps.size());
  }
}

TEST_F(CollectionScreens, AFullHouseRefusesOneMoreButLetsThingsMove) {
  Play("grant collection");
  const int limit = collection_.GetHouseInfo(1)->Config->Limit;
  for (int item = 1; item < limit; ++item) collection_.PutItem(item, {10.f + item, -3, -200});
  Play("tap Boxes\ntap Home\ntap Decorate\nwait 1\ndrag DecorateCell0 640 560\nwait 1.5");
  Play("drag DecorateCell0 300 560\nuntil UIWarningForm 1\ntap UIWarningForm/Close\nwait 1");
  Play("drag 640 460 400 460\nwait 1\nexpect placed_count " + std::to_string(limit));
  EXPECT_LT(collection_.GetHouseInfo(1)->Archive->DollPlaceInfoList.at(0).X, -2);
}

// Once the parcels in sight are unpacked, "Unpack all" still offers those out of sight, and says how many are
// left; once none is left it goes.
TEST_F(CollectionScreens, UnpackAllCountsTheParcelsLeftAndGoesWithTheLast) {
  const ShowHouseView& house = *MainView::Instance()->DollsHouse;
  const auto* bar = engine::Scene::FindComponent<UIStatusBarTopLeft>();
  ASSERT_TRUE(bar && bar->SkipOpenBoxCount);
  const engine::Camera* camera = MainView::Instance()->MainViewCamera->Camera;
  int out_of_sight = 0;
  for (const auto& piece : house.CurFurniture) {
    if (camera->VisibleRect().Contains(Vec2(piece->BoxImage->Position()))) {
      Play(fmt::format("tap {}\nwait 0.5", piece->Object()->Name()));
    } else {
      ++out_of_sight;
    }
  }
  ASSERT_GT(out_of_sight, 0) << "the first house shows all its parcels at once";
  EXPECT_TRUE(bar->SkipOpenBoxButton->IsActiveInHierarchy());
  EXPECT_EQ(bar->SkipOpenBoxCount->Value, std::to_string(out_of_sight));
  Play("tap Unpack\nwait 0.5");
  EXPECT_FALSE(bar->SkipOpenBoxButton->IsActiveSelf());
  EXPECT_TRUE(house.IsCurHouseBuildFurnitureFinish());
}

// The first box's lesson hides the skip: the pieces, which answer only a drag, are then all there is to do.
TEST_F(CollectionScreens, TheFurnitureFingerPointsOnlyInViewAndStaysOutOfPhotos) {
  const auto* hint = engine::Scene::FindComponent<FurnitureBoxClickHint>();
  const engine::Camera* camera = MainView::Instance()->MainViewCamera->Camera;
  int showings = 0;
  bool was_shown = false;
  for (int step = 0; step < 60 * 60; ++step) {
    Step();
    const bool shown = hint->Anchor->IsActiveSelf();
    if (shown && !was_shown) {
      ++showings;
      const Vec3 place = hint->Anchor->Position();
      EXPECT_TRUE(camera->VisibleRect().Contains(Vec2(place.x + 1.5f, place.y + 2))) << place.x;
    }
    was_shown = shown;
  }
  EXPECT_GE(showings, 6);
  while (!hint->Anchor->IsActiveSelf()) Step();
  Play("tap Photo\nuntil UITakePictureForm");
  EXPECT_FALSE(hint->Anchor->IsActiveSelf());
  Wait(10);
  EXPECT_FALSE(hint->Anchor->IsActiveSelf()) << "none comes while the photo is up";
}

TEST_F(CollectionScreens, TheFurnitureFingerWaitsWhileALessonSpeaks) {
  const auto* hint = engine::Scene::FindComponent<FurnitureBoxClickHint>();
  const auto shown_within = [&](float seconds) {
    for (int step = 0; step < static_cast<int>(seconds * 60); ++step) {
      Step();
      if (hint->Anchor->IsActiveSelf()) return true;
    }
    return false;
  };
  TutorialForms::OpenTutorialTipsForm({.content = "TUTORIAL_WELCOME", .showMask = true, .emotion = "wave"});
  EXPECT_FALSE(shown_within(hint->ShowInterval * 3)) << "a second finger would point past the lesson's";
  TutorialForms::CloseTutorialTipsForm();
  EXPECT_TRUE(shown_within(hint->ShowInterval * 2 + hint->ShowDuration));

  // A step without words, such as the ring around a button, takes away a finger that is pointing already.
  TutorialForms::OpenTutorialHighlightUIForm({.size = {240, 290}, .ShowMask = true, .targets = {"Home"}}, {});
  Step();
  EXPECT_FALSE(hint->Anchor->IsActiveSelf()) << "two fingers would point at once";
  EXPECT_FALSE(shown_within(hint->ShowInterval * 3));
  TutorialForms::CloseTutorialHighlightUIForm();
  EXPECT_TRUE(shown_within(hint->ShowInterval * 2 + hint->ShowDuration));
}

// The finger says what to do, stands in front of all that is in the house, and points only at a parcel that
// can be seen and tapped: one that a doll stands in front of is left alone.
TEST_F(CollectionScreens, TheFurnitureFingerSaysWhatToDoOverAParcelInSight) {
  const auto* hint = engine::Scene::FindComponent<FurnitureBoxClickHint>();
  const ShowHouseView& house = *MainView::Instance()->DollsHouse;
  ASSERT_GE(house.CurFurniture.size(), 2u);
  for (size_t piece = 1; piece < house.CurFurniture.size(); ++piece) house.CurFurniture[piece]->Build(false);
  const Tov::DollHouse::DollsHouseFurniture& last = *house.CurFurniture[0];
  const Vec3 at = last.BoxImage->Position();
  const auto shown_within = [&](float seconds) {
    for (int step = 0; step < static_cast<int>(seconds * 60); ++step) {
      Step();
      if (hint->Anchor->IsActiveSelf()) return true;
    }
    return false;
  };
  const auto stand_doll = [&](Vec3 place) {
    collection_.PutDoll(1, place);
    Raise(RefreshCurHouseEvent());
    Raise(ShowFurnitureBoxClickHintEvent());
    Step();
  };

  // Straight in front of the parcel, and half in front, lower down, as a doll stands that was placed there.
  for (const Vec2& before : {Vec2(0, -0.6f), Vec2(1.6f, -1.4f)}) {
    stand_doll({at.x + before.x, at.y + before.y, -200});
    const auto& box = *last.BoxImage->GetComponent<engine::BoxCollider>();
    const Vec3 corner = last.BoxImage->TransformPoint(box.Center + box.Size * Vec3(0.25f, -0.25f, 0));
    const Vec2 screen(engine::Camera::Main()->WorldToScreen(corner));
    ASSERT_NE(engine::Pointer::HandlerAt(screen), last.Object()) << "the doll hides the parcel's lower right";
    EXPECT_FALSE(shown_within(hint->ShowInterval * 3)) << "it would point at the doll from " << before.x;
  }

  // Behind the parcel, which can still be tapped all over, her face where the words would be.
  stand_doll({at.x + 0.4f, at.y + 0.9f, 200});
  const Vec2 middle(engine::Camera::Main()->WorldToScreen(last.BoxImage->Position() + Vec3(0, 0.6f, 0)));
  ASSERT_EQ(engine::Pointer::HandlerAt(middle), last.Object()) << "the doll stands in front of the parcel";
  EXPECT_FALSE(shown_within(hint->ShowInterval * 3)) << "its words would be drawn over her face";

  stand_doll({at.x + 5.5f, at.y - 0.6f, -200});
  ASSERT_TRUE(shown_within(hint->ShowInterval * 2));
  EXPECT_EQ(hint->Anchor->Position(), at);
  const auto* words = hint->Anchor->Find("Words")->GetComponent<engine::Text>();
  EXPECT_EQ(words->Value, "Tap to unpack!");
  // The words, as wide as they are written, and the hand keep clear of the doll beside the parcel.
  const Rect box = words->Object()->LocalRect();
  const float half = words->PreferredWidth() / 2;
  const Rect written = words->Object()->TransformRect(
      {{box.Center().x - half, box.min.y}, {box.Center().x + half, box.max.y}});
  const Rect hand = hint->Anchor->Find("Hand")->GetComponent<engine::SpriteRenderer>()->WorldBounds();
  const Rect doll = house.CurDollList.at(0)->SpriteDoll->GetComponent<engine::BoxCollider>()->WorldBounds();
  EXPECT_LT(written.max.x, doll.min.x) << "the words run over the doll";
  EXPECT_LT(hand.max.x, doll.min.x) << "the hand lies over the doll";
  int step = 0, last_of_house = -1, first_of_finger = -1;
  for (const engine::Placed& placed : engine::InDrawOrder(engine::Gather::Drawables)) {
    const SceneObject* drawn = placed.component->Object();
    ++step;
    if (drawn->IsUnder(hint->Anchor.Get())) {
      if (first_of_finger < 0) first_of_finger = step;
    } else if (drawn->IsUnder(house.HouseRoot.Get()) || drawn->IsUnder(house.DollRoot.Get())) {
      last_of_house = step;
    }
  }
  EXPECT_GT(first_of_finger, last_of_house)
      << "the doll beside the parcel would cover the finger or its words";
}

TEST_F(CollectionScreens, ADressingWithoutSkipOffersItsPiecesToTheFinger) {
  TutorialBlackBoard::SetFlag("DISABLE_DRESS_DOLL_SKIP");
  PresentDoll(1, 1);
  Play("wait 1");
  TutorialBlackBoard::ResetFlag("DISABLE_DRESS_DOLL_SKIP");
  EXPECT_FALSE(FindButton("UIDressDollForm/Skip"));
  // Longer than the driver lets a screen go with nothing to do.
  Play("wait 40");
  const Vec2 doll = PositionOf("UIDressDollForm/Glow");
  const auto next_piece = [this] {
    const auto buttons = Buttons();
    const auto cell = std::ranges::find_if(buttons, [](const Tappable& it) {
      const auto* piece = it.object->GetComponent<UIDressCell>();
      return it.drag_only && piece && piece->couldDrag;
    });
    return cell == buttons.end() ? std::nullopt : std::optional(*cell);
  };
  int worn = 0;
  for (; worn < 12; ++worn) {
    const std::optional<Tappable> cell = next_piece();
    if (!cell) break;
    Drag(cell->position, doll);
    // Putting a piece on is cheered by the effect and the sound alone.
    EXPECT_NE(Scene::FindComponent<UIDressDollForm>()->doll->UIDoll->Skeleton->AnimationName(), "happy");
    Play("wait 0.5");
  }
  EXPECT_GT(worn, 0);
  Play("until UICompleteDollForm 2");
}

// A step of one share of the overhang per cell would be less than half a cell here, and snap back.
TEST_F(CollectionScreens, TheBagsArrowMovesItOneCell) {
  for (const DollInfo* doll : collection_.GetAllHumanDollInfoList() | std::views::take(9)) {
    collection_.AddDoll(doll->ID);
  }
  Play("tap Decorate\nwait 1");
  const auto& form = *Scene::FindComponent<UIDecorateHomeForm>();
  const UIDecorateScroll& strip = *form.Scroll;
  const float cell = strip.layout->CellSize.x + strip.layout->Spacing.x;
  ASSERT_EQ(form.CellCount, 9);
  ASSERT_LT((form.Content->Size().x - strip.ViewportSize.x) / form.CellCount, cell / 2);
  Play("tap Right\nwait 1");
  EXPECT_NEAR(form.Content->AnchoredPosition().x, -cell, 1);
  Play("tap Left\nwait 1");
  EXPECT_NEAR(form.Content->AnchoredPosition().x, 0, 1);
}

// Were it taken back to its start by the rebuild after every drop, the player would scroll again each time.
TEST_F(CollectionScreens, TheBagStaysWhereItWasScrolledToThroughADrop) {
  Play("grant collection\ntap Decorate\nwait 1\ntap Right\nwait 1\ntap Right\nwait 1");
  const auto& form = *Scene::FindComponent<UIDecorateHomeForm>();
  const float scrolled = form.Content->AnchoredPosition().x;
  ASSERT_LT(scrolled, -100);
  Play("drag DecorateCell4 640 560\nwait 1.5\nexpect placed_count 1");
  EXPECT_NEAR(form.Content->AnchoredPosition().x, scrolled, 1);
  Play("tap Unfold\ntap ItemTap\nwait 1");
  EXPECT_NEAR(form.Content->AnchoredPosition().x, 0, 1) << "another tab starts at its beginning";
}

// The selector's fold button belongs to the unfolded selector only: neither a quick choice nor leaving the
// bag with the selector open leaves it standing beside the folded one.
TEST_F(CollectionScreens, TheTabSelectorsFoldButtonShowsOnlyWhileItIsUnfolded) {
  Play("tap Decorate\nwait 1\ntap Unfold\nwait 0.5");
  const auto& form = *Scene::FindComponent<UIDecorateHomeForm>();
  ASSERT_TRUE(form.HideBtnObj->IsActiveSelf());
  Play("tap Back\nwait 1\ntap Decorate\nwait 1");
  EXPECT_FALSE(form.HideBtnObj->IsActiveSelf()) << "the bag opens again with its selector folded";
  Play("tap Unfold\nwait 0.05\ntap ItemTap\nwait 0.5");
  EXPECT_FALSE(form.HideBtnObj->IsActiveSelf()) << "a tab chosen as the selector unfolds";
}

// A cached bag that is closed still hears of what goes into the houses, and the search leaves no tag behind.
TEST_F(CollectionScreens, TheBagFollowsTheCollectionWhileClosedAndForgetsAClosedSearch) {
  Play("tap Decorate\nwait 1");
  auto& form = *Scene::FindComponent<UIDecorateHomeForm>();
  const int cells = form.CellCount;
  Play("tap Back\nwait 1");
  ASSERT_FALSE(form.IsActiveAndEnabled());
  collection_.AddDoll(collection_.GetAllHumanDollInfoList().back()->ID);
  Raise(RefreshDerocateFormEvent());
  Play("wait 0.5");
  EXPECT_EQ(form.CellCount, cells + 1);

  Play("tap Decorate\nwait 1\ntap Unfold\ntap LikeTap\nwait 0.5");
  Raise(SearchDerocateEvent(DecorationSearch{DecorationSearchType::Classification, "Garden"}));
  form.OnSearchCloseButton();
  form.OnSearchButton();
  Play("wait 0.5");
  const auto* search = Scene::FindComponent<UISearchDecorationForm>();
  ASSERT_TRUE(search);
  EXPECT_EQ(search->SearchText->Value, "");
}

// The bag's switch is the only way to its other tabs, so it says in words which one is on.
TEST_F(CollectionScreens, TheBagsSwitchNamesWhatTheBagShows) {
  Play("tap Decorate\nwait 1");
  const auto& form = *Scene::FindComponent<UIDecorateHomeForm>();
  const auto said = [&] { return form.ShowObjName->Object()->GetComponent<engine::Text>()->Value; };
  EXPECT_EQ(said(), "Dolls");
  for (const auto& [tab, words] :
       {std::pair{"ItemTap", "Keepsakes"}, {"PetTap", "Pets"}, {"DollTap", "Dolls"}}) {
    Play(fmt::format("tap Unfold\nwait 0.5\ntap {}\nwait 0.5", tab));
    EXPECT_EQ(said(), words) << tab;
  }
}

// Otherwise the members' house would stay wrapped as for members only, before one who has just joined.
TEST_F(CollectionScreens, TheMembersHouseUnwrapsAsThePlayerJoins) {
  Play("tap Houses\nwait 1");
  const UIHouse& house = *Scene::FindComponent<UIChooseHouseForm>()->Houses.back();
  ASSERT_EQ(house.HouseId, 4);
  EXPECT_TRUE(house.Lock->IsActiveSelf());
  MK_UserInfoManager::Instance()->PurchaseSeniorMember();
  Raise(PurchaseSubscriptionEvent());
  EXPECT_FALSE(house.Lock->IsActiveSelf());
}

// A house still to be bought waits wrapped, its parcel beside it: the middle of its front stays in sight.
TEST_F(CollectionScreens, AHouseToBuyShowsItsFrontBesideItsParcel) {
  Play("tap Houses\nwait 1");
  int wrapped = 0;
  for (const UIHouse* house : Scene::FindComponent<UIChooseHouseForm>()->Houses) {
    if (house->Info->Archive->IsUnlock) continue;
    ++wrapped;
    const Rect front = house->Root->Find("Outside")->GetComponent<SpriteRenderer>()->WorldBounds();
    const Rect parcel = house->Root->Find("Wrapping")->GetComponent<SpriteRenderer>()->WorldBounds();
    const float third = front.Width() / 3;
    EXPECT_TRUE(parcel.min.x >= front.max.x - third || parcel.max.x <= front.min.x + third)
        << "house " << house->HouseId << ": the parcel spans " << parcel.min.x << ".." << parcel.max.x
        << " across the middle of " << front.min.x << ".." << front.max.x;
  }
  EXPECT_EQ(wrapped, 3);
}

// A house whose gift names no doll has none to present, and would be bought without ever being shown.
TEST_F(CollectionScreens, AHouseWithoutAGiftIsEnteredOnceBought) {
  HouseInfo& house = *collection_.GetHouseInfo(2);
  static ::Config::HouseConfigData row;
  row = *house.Config;
  row.SpecialDoll.clear();
  house.Config = &row;
  Play("grant coins 400\ntap Houses\nwait 1\ndrag 900 300 500 300\nwait 1\ntap Buy\nwait 5");
  Play("expect coins 0\nexpect house 2");
  EXPECT_FALSE(Scene::Find("UIDressDollForm"));
  EXPECT_FALSE(Scene::Find("UIChooseHouseForm"));
}

TEST_F(CollectionScreens, ADuplicateIsPaidOnTheSecondPressOnly) {
  collection_.CollectDollSkin(1, 1);
  auto* form = OpenForm<UICompleteDollForm>("UICompleteDollForm");
  form->InitDoll(1, 1);
  form->Show();
  const int before = MK_UserInfoManager::Instance()->Coin();
  Play("tap Done\nwait 1");
  EXPECT_EQ(MK_UserInfoManager::Instance()->Coin(), before);
  std::vector<std::string> events;
  Listen<UpdateCoinEvent>(Owner::Application(), [&](const UpdateCoinEvent& event) {
    if (event.Count < 0) events.push_back("coins read");
  });
  Listen<ChangeHouseEvent>(Owner::Application(), [&] { events.push_back("house"); });
  Play("tap Done\nwait 2");
  EXPECT_EQ(MK_UserInfoManager::Instance()->Coin(), before + collection_.GetExchangeCoin(1, 1));
  EXPECT_FALSE(form->IsActiveAndEnabled());
  EXPECT_THAT(events, testing::ElementsAre("coins read", "house"));
}

TEST_F(CollectionScreens, AStepWithoutATimeDoesNotStrandThePlayer) {
  AllowError("has no time for step");
  Play("tap Boxes\ntap ItemsTab");
  MainView::Instance()->OpenBox->CurBox->AnimTime.clear();
  Play("tap Buy\nuntil Hint1 2\ndrag 640 200 640 500\nuntil Hint2 1\ntap 640 360\nuntil UIGetItemForm 1");
}

TEST_F(CollectionScreens, ThePlayTipsForgetAnEarlierShortfall) {
  MK_UserInfoManager::Instance()->CostCoin(MK_UserInfoManager::Instance()->Coin() - 1);
  const auto tip = [] {
    return Scene::Find("UIPlayTipsForm")->FindDescendant("Message")->GetComponent<Text>()->Value;
  };
  Play("tap Boxes\ntap Buy\nuntil UIPlayTipsForm");
  EXPECT_THAT(tip(), testing::HasSubstr("199"));
  // Its one way out starts a level, and nothing looks like a way to stay.
  const auto buttons = Scene::Find("UIPlayTipsForm")->GetComponentsInChildren<Button>();
  EXPECT_EQ(std::ranges::count_if(
                buttons, [](const Button* button) { return button->Object()->Name() != "Backdrop"; }),
            1);
  Play(
      "tap UIPlayTipsForm/Play\ntap UIStartLevelForm/Close\ntap Boxes\ntap ItemsTab\ntap Buy\nuntil "
      "UIPlayTipsForm");
  EXPECT_THAT(tip(), testing::Not(testing::HasSubstr("199")));
}

TEST_F(CollectionScreens, APhotoIsSavedAsAPngOrTheRefusalIsShown) {
  const auto album = std::filesystem::path(Ports::device->Facts().pictures_folder) / "Pellwick";
  std::filesystem::create_directories(album.parent_path());
  std::ofstream(album) << "a file in the album's place";
  Play("tap Photo\ntap Save\nuntil UITipForm 2\nwait 3");

  std::filesystem::remove(album);
  Play("tap Photo\nuntil UITakePictureForm");
  const std::string id = Scene::FindComponent<UITakePictureForm>()->ImageId;
  Play("tap Save\nwait 1\ntap Photo");
  std::string signature(4, ' ');
  std::ifstream(album / (id + ".png")).read(signature.data(), 4);
  EXPECT_EQ(signature, "\x89PNG");
}

TEST(OpenBoxCountDown, ShowsDaysUntilTheLastDay) {
  EXPECT_EQ(UIOpenBoxBottomButtons::FormatCountDown(51h), "2 Days");
  EXPECT_EQ(UIOpenBoxBottomButtons::FormatCountDown(29h), "1 Day");
  EXPECT_EQ(UIOpenBoxBottomButtons::FormatCountDown(5h + 4min + 3s), "05:04:03");
}

}  // namespace

/// A screen on which the bag's cells fit with an even spacing.
class WideBag : public GameTest {
 protected:
  WideBag() : GameTest(Sized()) { Play("home\ngrant collection\ntap Decorate\nwait 1"); }

  static drive::Options Sized() {
    drive::Options options;
    options.size = Vec2(1928, 1080);
    return options;
  }
};

// A fitting that started from the spacing the last one left would fit one cell fewer at every rebuild.
TEST_F(WideBag, FitsAsManyCellsAfterEveryDrop) {
  const auto& strip = *Scene::FindComponent<UIDecorateHomeForm>()->Scroll;
  const float spacing = strip.layout->Spacing.x;
  for (const char* cell : {"DecorateCell0", "DecorateCell1"}) {
    Play(fmt::format("drag {} 640 560\nwait 1.5", cell));
    EXPECT_EQ(strip.layout->Spacing.x, spacing) << cell;
  }
}

/// The houses, as they open on a screen of one shape.
class FirstRoom : public GameTest, public testing::WithParamInterface<Vec2> {
 protected:
  FirstRoom() : GameTest(Sized(GetParam())) { Play("home"); }

  static drive::Options Sized(Vec2 size) {
    drive::Options options;
    options.size = size;
    return options;
  }

  /// Buys the next house along the street, dresses its doll and enters it.
  void BuyTheNextHouse(int house) {
    const Vec2 size = GetParam();
    Play(fmt::format(
        "tap Houses\nwait 1\ndrag {0} {1} {2} {1}\nwait 1\ntap Buy\nuntil UIDressDollForm\ndress\ntap Done\n"
        "wait 4\nexpect house {3}",
        size.x * 0.7f, size.y * 0.4f, size.x * 0.4f, house));
  }
};

/// No piece of the room in view, built or still in its parcel, stands across an edge of the screen.
static void ExpectNothingCutAtTheEdges() {
  const MainView& view = *MainView::Instance();
  const Rect seen = view.MainViewCamera->Camera->VisibleRect();
  ASSERT_FALSE(view.DollsHouse->CurFurniture.empty());
  for (const auto& piece : view.DollsHouse->CurFurniture) {
    // Its footprint, which the built piece fills, and its parcel.
    for (const BoxCollider* outline : piece->Object()->GetComponentsInChildren<BoxCollider>(true)) {
      const Rect bounds = outline->WorldBounds();
      for (const float edge : {seen.min.x, seen.max.x})
        EXPECT_FALSE(bounds.min.x < edge && edge < bounds.max.x)
            << outline->Object()->Path() << " spans " << bounds.min.x << ".." << bounds.max.x;
    }
  }
}

/// Window pixels, from the bottom left, of a rectangle in the world that `camera` shows.
static Rect OnScreen(const Camera& camera, const Rect& world) {
  return {Vec2(camera.WorldToScreen({world.min, 0})), Vec2(camera.WorldToScreen({world.max, 0}))};
}

static std::string Show(const Rect& rect) {
  return fmt::format("{:.0f},{:.0f}..{:.0f},{:.0f}", rect.min.x, rect.min.y, rect.max.x, rect.max.y);
}

static bool Overlap(const Rect& a, const Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

/// The room's own windows, pictures, garlands and rugs: each that shows is whole, a picture, garland or rug
/// shows once, and no picture or garland lies under a button of the status bar.
static void ExpectTheRoomsArtClear(const drive::Driver& driver) {
  const MainView& view = *MainView::Instance();
  const Camera& camera = *view.MainViewCamera->Camera;
  const Rect seen = camera.VisibleRect();
  std::vector<std::pair<std::string, Rect>> buttons;
  for (const drive::Driver::Tappable& button : driver.Buttons()) {
    // The counters of lives and coins stand over the garland along the top of the wall, where what hangs from
    // the ceiling passes behind them.
    if (button.object->Path().find("UIMainStatusBarForm") == std::string::npos ||
        button.object->Path().find("Counters") != std::string::npos)
      continue;
    const Rect world = button.object->WorldRect();
    buttons.emplace_back(button.object->Name(), OnScreen(*Canvas::CameraOf(button.object), world));
  }
  ASSERT_FALSE(buttons.empty());
  int shown = 0;
  std::map<const Sprite*, int> times;
  for (const SpriteRenderer* art : view.DollsHouse->HouseRoot->GetComponentsInChildren<SpriteRenderer>()) {
    const std::string& name = art->Object()->Name();
    const bool picture = name.starts_with("Hanging") || name.starts_with("Bunting");
    if (!picture && !name.starts_with("Window") && !name.starts_with("Rug")) continue;
    const Rect bounds = art->WorldBounds();
    if (bounds.max.x <= seen.min.x || bounds.min.x >= seen.max.x) continue;
    ++shown;
    if (!name.starts_with("Window")) {
      EXPECT_EQ(++times[art->Picture], 1) << art->Object()->Path() << " shows its room's art a second time";
    }
    EXPECT_TRUE(bounds.min.x >= seen.min.x && bounds.max.x <= seen.max.x)
        << art->Object()->Path() << " spans " << bounds.min.x << ".." << bounds.max.x
        << ", cut by the edge of " << seen.min.x << ".." << seen.max.x;
    if (!picture) continue;
    for (const auto& [button, place] : buttons)
      EXPECT_FALSE(Overlap(OnScreen(camera, bounds), place))
          << art->Object()->Path() << " lies under " << button << ": " << Show(OnScreen(camera, bounds))
          << " and " << Show(place);
  }
  EXPECT_GT(shown, 0);
}

TEST_P(FirstRoom, OpensWithNothingCutAtItsEdges) { ExpectNothingCutAtTheEdges(); }

TEST_P(FirstRoom, EveryRoomShowsItsArtWholeAndClearOfTheButtons) {
  ExpectTheRoomsArtClear(*this);
  Play("grant coins 100000\ngrant membership\ntap Unpack\nwait 3");
  ExpectTheRoomsArtClear(*this);
  for (const int house : {2, 3, 4}) {
    SCOPED_TRACE(house);
    BuyTheNextHouse(house);
    ExpectTheRoomsArtClear(*this);
    Play("tap Unpack\nwait 3");
    ExpectTheRoomsArtClear(*this);
  }
}

TEST_P(FirstRoom, EveryOtherRoomOpensWithNothingCutAtItsEdges) {
  Play("grant coins 100000\ngrant membership\ntap Unpack");
  for (const int house : {2, 3, 4}) {
    SCOPED_TRACE(house);
    BuyTheNextHouse(house);
    ExpectNothingCutAtTheEdges();
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, FirstRoom,
                         testing::Values(Vec2(1280, 720), Vec2(1024, 768), Vec2(2400, 1080)));
