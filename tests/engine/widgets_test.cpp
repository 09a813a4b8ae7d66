/*
 * Checks layouts, scrolling, toggles, sliders and draw order on widgets built from JSON. Layout
 * results are compared with positions worked out by hand, the interactive widgets are driven by
 * simulated taps and drags, and the last test reads the gathered drawables in their final order.
 */
#include "engine/input/input.h"
#include "engine/render/draw_order.h"
#include "engine/render/drawable.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_area.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "support/widget_test.h"

namespace {

TEST_F(WidgetTest, LinesPlaceActiveChildrenAndFitThem) {
  SceneObject* row = BuildWidget(R"({"RowLayout": {"Spacing": 10, "Padding": {"Left": 5, "Right": 5}},
    "ContentFitter": {"Width": true}, "size": [0, 100], "children": {
      "A": {"size": [100, 20]}, "Hidden": {"size": [500, 20], "active": false},
      "Free": {"size": [500, 20], "IgnoreLayout": {}}, "B": {"size": [40, 20], "pivot": "left"}}})");
  // 5 + 100 + 10 + 40 + 5 = 160: the inactive child and the one that ignores the layout take no
  // room. From the left edge at -80, A is centred at -80 + 5 + 50 = -25, and B, placed by its left
  // edge, lies at -75 + 100 + 10 = 35.
  EXPECT_EQ(row->Size(), Vec2(160, 100));
  EXPECT_EQ(row->Find("A")->LocalPosition(), Vec3(-25, 0, 0));
  EXPECT_EQ(row->Find("B")->LocalPosition(), Vec3(35, 0, 0));
}

TEST_F(WidgetTest, AGridWrapsAtItsWidth) {
  SceneObject* grid =
      BuildWidget(R"({"size": [330, 0], "pivot": "top-left", "ContentFitter": {"Height": true},
    "GridLayout": {"CellSize": [100, 50], "Spacing": [10, 10], "ChildAlignment": "TopLeft"},
    "children": {"Cell${i}": {"repeat": 4}}})");
  // Three cells and two gaps need 320 of the 330, so the fourth cell wraps and two rows make 50 +
  // 10 + 50 = 110. Positions are cell centres measured from the top left corner, with y falling.
  EXPECT_EQ(grid->Size().y, 110);
  EXPECT_EQ(grid->Find("Cell2")->LocalPosition(), Vec3(270, -25, 0));
  EXPECT_EQ(grid->Find("Cell3")->LocalPosition(), Vec3(50, -85, 0));
}

TEST_F(WidgetTest, AScrollAreaFollowsCoastsAndSpringsBack) {
  SceneObject* list =
      BuildWidget(R"({"size": [400, 400], "ScrollArea": {"Content": "Content", "Horizontal": false},
    "children": {"Content": {"anchor": "top", "pivot": "top", "size": [400, 4400]}}})");
  const auto* area = list->GetComponent<ScrollArea>();
  // Pulls the content past its top end, where the position is 1; the area must spring back to
  // exactly that.
  DragBy(list, {50, -150});
  EXPECT_GT(area->NormalizedPosition().y, 1);
  Wait(1);
  EXPECT_FLOAT_EQ(area->NormalizedPosition().y, 1);

  DragBy(list, {50, 150});
  const float released_at = area->NormalizedPosition().y;
  EXPECT_LT(released_at, 1);
  Wait(1);
  // The content coasts on after release, so the position keeps falling.
  EXPECT_LT(area->NormalizedPosition().y, released_at);
  // Both drags also moved 50 sideways, which an area without horizontal scrolling must ignore.
  EXPECT_EQ(area->Content->AnchoredPosition().x, 0);
}

TEST_F(WidgetTest, AToggleFlipsAndASliderStaysInRange) {
  SceneObject* root = BuildWidget(R"({"children": {
    "Toggle": {"position": [0, 200], "size": [80, 80], "Toggle": {"Check": "Tick"}, "children": {"Tick": {}}},
    "Slider": {"size": [400, 40], "Slider": {"Max": 10, "WholeNumbers": true}}}})");
  EXPECT_FALSE(root->Find("Toggle/Tick")->IsActiveSelf());
  Tap(root->Find("Toggle"));
  EXPECT_TRUE(root->Find("Toggle/Tick")->IsActiveSelf());

  const auto* slider = root->GetComponentInChildren<Slider>();
  Tap(slider->Object());
  // A tap at the middle gives half of the maximum, and the drag of 600 then runs beyond the
  // 400-wide slider and stops at 10.
  EXPECT_EQ(slider->Value, 5);
  DragBy(slider->Object(), {600, 0});
  EXPECT_EQ(slider->Value, 10);
}

TEST_F(WidgetTest, DepthSortedSubtreesTradePlacesByDepthAndLeaveTheRestInTreeOrder) {
  BuildWidget(R"({"children": {
    "Near": {"position": [0, 0, 1], "DepthSorted": {}, "children": {"A": {"Image": {}}, "B": {"Image": {}}}},
    "Plain": {"position": [0, 0, 9], "Image": {}},
    "Far": {"position": [0, 0, 5], "DepthSorted": {}, "Image": {}},
    "Other": {"position": [0, 0, 7], "DepthSorted": {}, "Image": {"SortingOrder": 3}}}})");
  std::vector<std::string> drawn;
  for (const Placed& placed : InDrawOrder(Gather::Drawables))
    drawn.push_back(placed.component->Object()->Name());
  // Near and Far swap places because Far is deeper, and A and B move together with their parent.
  // Plain is not depth-sorted and stays in the middle despite its depth of 9. Other comes last
  // through its sorting order, although it is deeper than Far.
  EXPECT_THAT(drawn, testing::ElementsAre("Far", "Plain", "A", "B", "Other"));
}

}  // namespace
