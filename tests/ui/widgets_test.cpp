/*
 * Builds small widget trees from JSON, moves them by drags, calls, frame steps and waits, and
 * checks where they come to rest and what they show. Expected positions and frame counts follow
 * from the sizes and settings in each template, so the two must be changed together. The text
 * helpers are checked as plain functions, without a scene.
 */
#include "collection/view/albums/doll_name.h"
#include "support/widget_test.h"
#include "ui/game_util.h"
#include "ui/ui_utility.h"
#include "ui/widgets/carousel.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/page_view.h"
#include "ui/widgets/rect_helpers.h"
#include "ui/widgets/scroll_centering.h"

namespace {

TEST_F(WidgetTest, TheCarouselWrapsWithManyItemsOrFew) {
  SceneObject* wheel = BuildWidget(R"({"size": [300, 100], "HitArea": {},
    "InfiniteLoopAutoAdsorbScrollView": {"CellList": ["Cell"], "ViewWindow": ".", "content": "Cells"},
    "children": {"Cells": {"children": {"Cell": {"size": [100, 100], "InfiniteLoopScrollItem": {}}}}}})");
  auto* carousel = wheel->GetComponent<InfiniteLoopAutoAdsorbScrollView>();
  carousel->Init(std::vector<InfiniteLoopScrollItemData>(100));
  // Five indices are shown with the current item in the middle, so item 0 of 100 has 98 and 99
  // before it.
  EXPECT_EQ(carousel->ShowingIndex, (std::vector{98, 99, 0, 1, 2}));
  DragBy(wheel, {-120, 0});
  Step(2);
  // A drag of 120 over cells 100 wide turns the wheel by one item, and the content is back at zero
  // instead of keeping the other 20.
  EXPECT_EQ(carousel->ShowingIndex, (std::vector{99, 0, 1, 2, 3}));
  EXPECT_EQ(carousel->content->AnchoredPosition(), Vec2(0));

  // The arrows turn it by one item, and it glides back to rest.
  carousel->Turn(-2);
  // From item 1, two back wraps past 0 to 99.
  EXPECT_EQ(carousel->curPage(), 99);
  EXPECT_NE(carousel->content->AnchoredPosition(), Vec2(0));
  Wait(1);
  EXPECT_EQ(carousel->content->AnchoredPosition(), Vec2(0));
  carousel->Turn(1);
  Wait(1);
  EXPECT_EQ(carousel->ShowingIndex, (std::vector{98, 99, 0, 1, 2}));

  carousel->Init({{"only"}});
  // With a single item every one of the five places wraps to index 0.
  EXPECT_EQ(carousel->ShowingIndex, std::vector(5, 0));
  // With no items there is no index to wrap to, so the drag only has to pass without failing.
  carousel->Init({});
  DragBy(wheel, {-120, 0});
}

TEST_F(WidgetTest, ThePageViewSnapsAndClampsItsPage) {
  SceneObject* pager =
      BuildWidget(R"({"size": [400, 200], "ScrollArea": {"Content": "Pages", "Inertia": false},
    "AutoAdsorbScrollView": {"sliderOnePageDis": 60}, "children": {"Pages": {"anchor": "stretch", "pivot": "left",
      "GridLayout": {"CellSize": [400, 200]}, "children": {"Page${i}": {"repeat": 3}}}}})");
  auto* pages = pager->GetComponent<AutoAdsorbScrollView>();
  DragBy(pager, {-50, 0});
  // 50 is below the template's page distance of 60, so the view falls back to page 0. The next
  // drag, of 350, passes it and snaps to the next page although a page is 400 wide.
  EXPECT_EQ(pages->curPage(), 0);
  DragBy(pager, {-350, 0});
  Step(2);
  EXPECT_EQ(pages->curPage(), 1);
  EXPECT_NEAR(pager->Find("Pages/Page1")->Position().x, pager->Position().x, 1e-3);
  pages->SetCurPage(7);
  // Three pages make 2 the last index, and 7 is clamped to it.
  EXPECT_EQ(pages->curPage(), 2);
}

TEST_F(WidgetTest, TheCenteringViewGlidesToAPageAndEnlargesIt) {
  SceneObject* list =
      BuildWidget(R"({"size": [200, 200], "ScrollArea": {"Content": "Pages", "Horizontal": false},
    "UIScrollCentering": {"uUIGrid": "Pages"},
    "children": {"Pages": {"size": [200, 1000], "children": {"Page${i}": {"repeat": 5}}}}})");
  list->GetComponent<UIScrollCentering>()->ToNext();
  Wait(2);
  // The position runs from 1 at the top to 0 at the bottom, so five pages lie a quarter apart and
  // the second rests at 0.75.
  EXPECT_NEAR(list->GetComponent<ScrollArea>()->NormalizedPosition().y, 0.75, 1e-3);
  EXPECT_FLOAT_EQ(list->Find("Pages/Page1")->LocalScale().x, 1.1f);
  EXPECT_FLOAT_EQ(list->Find("Pages/Page0")->LocalScale().x, 1);
}

TEST_F(WidgetTest, AGrowingNumberAlwaysArrives) {
  SceneObject* label =
      BuildWidget(R"({"Text": {}, "GrowingNumber": {"NumberText": ".", "NumberAddInSecond": 10}})");
  auto* number = label->GetComponent<GrowingNumber>();
  // The targets follow one another on the same label, and AddTo takes the value to reach, not an
  // amount to add. A gap of 5 takes one frame per unit, a gap of 1000 takes 63 frames at about 16
  // each, and a lower target is reached in a single frame.
  for (const auto& [target, frames] : {std::pair{5, 5}, {1005, 63}, {-5, 1}}) {
    number->AddTo(target);
    // Stopping one frame short pins the count exactly: the number must still be growing here and
    // have arrived a frame later.
    Step(frames - 1);
    EXPECT_TRUE(number->IsGrowing()) << target;
    Step(1);
    EXPECT_EQ(label->GetComponent<Text>()->Value, std::to_string(target));
  }
}

TEST_F(WidgetTest, ChangingThePivotLeavesTheObjectInPlace) {
  // The second stands upright inside a turned parent, as a righted picture does inside a tilted node.
  for (const char* json :
       {R"({"size": [100, 60], "scale": 2, "rotation": 30})",
        R"({"rotation": 30, "children": {"Piece": {"size": [100, 60], "rotation": -30}}})"}) {
    SCOPED_TRACE(json);
    SceneObject* const built = BuildWidget(json);
    // The first template is the piece itself, the second holds it as its only child.
    SceneObject* const piece = built->ChildCount() ? built->Child(0) : built;
    const Rect before = piece->WorldRect();
    MK_RectTransformPivotUtility::SetPivotInTween(piece, {0.5f, 1});
    MK_RectTransformPivotUtility::SetPivotInTween(piece, {0, 0});
    // The second call asked for another pivot and changed nothing: the first one set holds.
    EXPECT_EQ(piece->Pivot(), Vec2(0.5f, 1));
    EXPECT_LT(glm::distance(piece->WorldRect().min, before.min), 1e-4);
  }
}

TEST(InterfaceTexts, AreFormatted) {
  // The amount held is coloured only when it falls short of the amount needed, as 3 does of 5.
  EXPECT_EQ(UIUtility::GetFractionText(3, 5, true, false), "<color=#ff0000>3</color>/5");
  EXPECT_EQ(UIUtility::GetFractionText(5, 3, true, false), "5/3");
  // 3725 is 3600 + 2 * 60 + 5, and each part is padded to two digits.
  EXPECT_EQ(UIUtility::GetTimeText(3725), "01:02:05");
  EXPECT_EQ(GameUtil::EscapeURL("a b+c&\n"), "a%20b%2bc%26%0a");
}

TEST_F(WidgetTest, ADollsNameTakesTheLookOfItsRarityAndKeepsItForAnotherWithoutOne) {
  SceneObject* label = BuildWidget(R"({"UIDollNameMaterial": {"IconImage": "Icon", "NameText": "Name",
      "Rect": "Name", "DollNameSettings": [{"Rarity": "Rare", "TextMaterial":
        {"FaceColor": "#ff0000", "OutlineColor": "#00ff00", "OutlineWidth": 2}}]},
    "children": {"Icon": {"Image": {}}, "Name": {"Text": {}}}})");
  auto* name = label->GetComponent<Quillo::UI::UIDollNameMaterial>();
  name->ShowName(Rarity::Rare, "Mia");
  // The settings have no entry for Fancy, so only the text changes and the colours and outline of
  // Rare remain.
  name->ShowName(Rarity::Fancy, "Lou");
  EXPECT_EQ(name->NameText->Value, "Lou");
  EXPECT_EQ(name->NameText->FaceColor, Color(1, 0, 0, 1));
  EXPECT_EQ(name->NameText->OutlineColor, Color(0, 1, 0, 1));
  EXPECT_EQ(name->NameText->OutlineWidth, 2);
  EXPECT_EQ(name->Rect.Get(), label->Child(1)) << "the rectangle the template names";
  Wait(0.2f);
}

}  // namespace
