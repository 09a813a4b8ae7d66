#include "engine/render/camera.h"
#include "engine/render/draw_order.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "puzzle/core/board/block.h"
#include "puzzle/core/board/board.h"
#include "puzzle/core/controller.h"
#include "puzzle/core/scene/scene_model.h"
#include "puzzle/extras/level_inspector.h"
#include "puzzle/view/board/block_view.h"
#include "support/drawn_over.h"
#include "support/engine_test.h"
#include "tutorial/forms/highlight_forms.h"
#include "tutorial/forms/hint_forms.h"
#include "tutorial/forms/tips_form.h"

namespace {

using namespace Quillo::UI;

/// Window pixels, from the bottom left, of a rectangle in the object's own space.
Rect OnScreen(const SceneObject& object, const Rect& local) {
  const Camera* camera = Canvas::CameraOf(&object);
  const Rect world = object.TransformRect(local);
  return {Vec2(camera->WorldToScreen({world.min, 0})), Vec2(camera->WorldToScreen({world.max, 0}))};
}

/// Where the picture is drawn, which an object with no size of its own takes from the picture.
Rect Drawn(const Image& image) { return OnScreen(*image.Object(), image.DrawnRect()); }

bool Overlap(const Rect& a, const Rect& b) {
  constexpr float kTouch = 1;
  return a.min.x + kTouch < b.max.x && b.min.x + kTouch < a.max.x && a.min.y + kTouch < b.max.y &&
         b.min.y + kTouch < a.max.y;
}

std::string Show(const Rect& r) {
  return fmt::format("({:.0f},{:.0f})-({:.0f},{:.0f})", r.min.x, r.min.y, r.max.x, r.max.y);
}

/// The script that brings a new player to the first move of a level's lesson. A power's lesson waits for
/// its gift, which comes on the way home from the level before, and for the tap on the power.
std::string ToTheLesson(int level) {
  constexpr int kLastPieceLesson = 6;
  if (level <= kLastPieceLesson)
    return fmt::format(
        "tap Continue\nreach 4\ntap Login\ndismiss\nreach {}\ntap BottomRight/Play\ntap "
        "UIStartLevelForm/Play\nready\n",
        level);
  return fmt::format(
      "tap Continue\nreach 4\ntap Login\ndismiss\nreach {}\nwin\nuntil UIItemBuyForm\nwait 1\ntap "
      "UIItemBuyForm/OK\nwait 1\ndismiss\ntap BottomRight/Play\ntap UIStartLevelForm/Play\nready\nwait "
      "1.5\nfollow 1\n",
      level - 1);
}

/// The words of a level's lesson while its board is played, on a screen of one shape.
class LessonWords : public GameTest, public testing::WithParamInterface<std::tuple<Vec2, int>> {
 public:
  static drive::Options Sized(Vec2 size) {
    drive::Options options;
    options.size = size;
    return options;
  }

 protected:
  LessonWords() : GameTest(Sized(std::get<0>(GetParam()))) {}
};

// The board is played while these words show, so they must leave every cell and the side panel in sight.
TEST_P(LessonWords, StandBeneathTheBoardAndOnTheScreen) {
  const auto [screen, level] = GetParam();
  Play(ToTheLesson(level) + "wait 1");
  const auto* tips = Scene::FindComponent<UITutorialTipsForm>();
  ASSERT_TRUE(tips);
  const Rect bubble = Drawn(*tips->TipRoot->GetComponent<Image>());
  EXPECT_GE(bubble.min.x, -1);
  EXPECT_LE(bubble.max.x, screen.x + 1);
  EXPECT_GE(bubble.min.y, -1);
  EXPECT_LE(bubble.max.y, screen.y + 1);
  // The bubble's seam runs around the words, never through them.
  const SceneObject& seam = *tips->TipRoot->FindDescendant("Stitches");
  const SceneObject& words = *tips->TextContent->Object();
  const Rect within = OnScreen(seam, seam.LocalRect()), lines = OnScreen(words, words.LocalRect());
  EXPECT_TRUE(within.Contains(lines.min) && within.Contains(lines.max))
      << "the words at " << Show(lines) << " cross the seam at " << Show(within);

  // Nor do the words or their guide hide the side panel of powers and boosts beside the board.
  const SceneObject& side = *MK_LevelInspectorManager::Instance()->RightAnim->Object();
  const Rect panel = OnScreen(side, side.LocalRect());
  EXPECT_FALSE(Overlap(bubble, panel))
      << "the words at " << Show(bubble) << " cover the side panel at " << Show(panel);
  // The guide stands on her feet, about 260 by 420 before she is scaled.
  if (const SceneObject& guide = *tips->DollSkeletal->Object(); guide.IsActiveInHierarchy()) {
    const Rect figure = OnScreen(guide, {{-130, 0}, {130, 420}});
    EXPECT_FALSE(Overlap(figure, panel))
        << "the guide at " << Show(figure) << " covers the side panel at " << Show(panel);
  }

  int cells = 0;
  for (const MK_PuzzleBlockInstance* cell :
       MK_PuzzleGameMain::MK_PuzzleScene()->CurrentBoard()->ActiveBlocks()) {
    if (!cell->IsActiveSceneBlock()) continue;
    const MK_GamePuzzleBlock* view = cell->SceneBlock;
    // The cell's square is centred on its piece; the pieces of the board's frame sit on its corners.
    const Rect square = OnScreen(*view->Object(), view->Object()->LocalRect());
    ++cells;
    EXPECT_GT(square.Width(), 20);
    EXPECT_FALSE(Overlap(bubble, square)) << "the words cover cell " << cell->Index << " at " << Show(square)
                                          << " with the words at " << Show(bubble);
  }
  EXPECT_GT(cells, 0);
}

// The lesson's hand shows the move from its fingertip; the whole hand must be in sight, on the lowest row
// too.
TEST_P(LessonWords, ComeWithAHandThatStaysOnTheScreen) {
  const auto [screen, level] = GetParam();
  Play(ToTheLesson(level) + "wait 0.3");
  // A swap is shown by a hand that slides, a tap on a power by one that taps the cell.
  const Puppet* finger = nullptr;
  if (const auto* swap = Scene::FindComponent<UITutorialSwapHintForm>();
      swap && swap->Finger->IsActiveInHierarchy())
    finger = swap->FingerAnim.Get();
  else if (const auto* tap = Scene::FindComponent<UITutorialClickHintForm>())
    finger = tap->FingerAnim.Get();
  ASSERT_TRUE(finger && finger->Object()->IsActiveInHierarchy());
  const Puppet& puppet = *finger;
  const Sprite* hand = nullptr;
  for (int slot = 0; slot < puppet.SlotCount(); ++slot)
    if (puppet.SlotName(slot) == "hand") hand = puppet.Attachment(slot);
  ASSERT_TRUE(hand);
  // The picture leans on its fingertip; its corners, turned as the rig turns them, bound what is drawn.
  const float turn = glm::radians(22.f);
  const Vec2 low = -hand->size * hand->pivot, high = hand->size * (1.f - hand->pivot);
  Rect bounds{Vec2(1e9f), Vec2(-1e9f)};
  for (const Vec2& corner : {low, high, Vec2(low.x, high.y), Vec2(high.x, low.y)}) {
    const Vec2 turned(corner.x * std::cos(turn) - corner.y * std::sin(turn),
                      corner.x * std::sin(turn) + corner.y * std::cos(turn));
    bounds = {glm::min(bounds.min, turned), glm::max(bounds.max, turned)};
  }
  const Rect drawn = OnScreen(*puppet.Object(), bounds);
  const Rect shown{glm::min(drawn.min, drawn.max), glm::max(drawn.min, drawn.max)};
  EXPECT_GE(shown.min.y, 0) << Show(shown);
  EXPECT_LE(shown.max.y, screen.y) << Show(shown);
  EXPECT_GE(shown.min.x, 0) << Show(shown);
  EXPECT_LE(shown.max.x, screen.x) << Show(shown);
}

INSTANTIATE_TEST_SUITE_P(Screens, LessonWords,
                         testing::Combine(testing::Values(Vec2(1280, 720), Vec2(1024, 768), Vec2(2400, 1080)),
                                          testing::Values(1, 2, 3, 4, 5, 6, 8, 14, 20)));

/// The first lesson's rings, on a screen of one shape.
class LessonRings : public GameTest, public testing::WithParamInterface<Vec2> {
 protected:
  LessonRings() : GameTest(LessonWords::Sized(GetParam())) {}
};

/// Window pixels of what an object and its subtree draw: pictures, and the words of texts.
Rect Content(const SceneObject& object) {
  Rect bounds{Vec2(1e9f), Vec2(-1e9f)};
  const auto add = [&](const Rect& r) {
    bounds = {glm::min(bounds.min, glm::min(r.min, r.max)), glm::max(bounds.max, glm::max(r.min, r.max))};
  };
  const std::function<void(const SceneObject&)> walk = [&](const SceneObject& at) {
    if (const Image* image = at.GetComponent<Image>(); image && image->Tint.a > 0 && image->Picture)
      add(Drawn(*image));
    if (const Text* text = at.GetComponent<Text>(); text && !text->Value.empty()) {
      const Rect box = at.LocalRect();
      const float width = std::min(text->PreferredWidth(), box.Width()) / 2;
      add(OnScreen(at, {{box.Center().x - width, box.min.y}, {box.Center().x + width, box.max.y}}));
    }
    for (const SceneObject* child : at.Children())
      if (child->IsActiveSelf()) walk(*child);
  };
  walk(object);
  return bounds;
}

// The ring's bright line runs a quarter of its picture's border in from its edge and rounds each corner
// over the rest: what it marks lies inside that line, corners too, with little room to spare.
void ExpectAround(const Image& ring, const SceneObject& marked, const char* marked_name) {
  const Rect line = Drawn(ring), inside = Content(marked);
  const float border =
      ring.Picture->border.x * ring.BorderScale * OnScreen(*ring.Object(), {Vec2(0), Vec2(1)}).Width();
  const float round = 0.76f * border;
  EXPECT_GE(inside.min.x, line.min.x + border - round) << marked_name << Show(inside) << " in " << Show(line);
  EXPECT_GE(inside.min.y, line.min.y + border - round) << marked_name << Show(inside) << " in " << Show(line);
  EXPECT_LE(inside.max.x, line.max.x - border + round) << marked_name << Show(inside) << " in " << Show(line);
  EXPECT_LE(inside.max.y, line.max.y - border + round) << marked_name << Show(inside) << " in " << Show(line);
  const Vec2 corners[] = {inside.min, inside.max, {inside.min.x, inside.max.y}, {inside.max.x, inside.min.y}};
  for (const Vec2& corner : corners) {
    const Vec2 centre = glm::clamp(corner, line.min + border, line.max - border);
    EXPECT_LE(glm::distance(corner, centre), round)
        << marked_name << ": a corner of " << Show(inside) << " sticks out of the ring at " << Show(line);
  }
  constexpr float kRoomPixels = 40;
  EXPECT_LE(inside.min.x - line.min.x, kRoomPixels) << marked_name << Show(inside) << " in " << Show(line);
  EXPECT_LE(inside.min.y - line.min.y, kRoomPixels) << marked_name << Show(inside) << " in " << Show(line);
  EXPECT_LE(line.max.x - inside.max.x, kRoomPixels) << marked_name << Show(inside) << " in " << Show(line);
  EXPECT_LE(line.max.y - inside.max.y, kRoomPixels) << marked_name << Show(inside) << " in " << Show(line);
}

// Around the buttons in the corners and the level's side panels, the ring encloses the button and its
// label, or the panel, and stays inside the window; its picture pulses, so it is measured through a beat.
TEST_P(LessonRings, StayInsideTheWindowAroundWhatTheyMark) {
  const Vec2 screen = GetParam();
  const auto expect_around = ExpectAround;
  const auto expect_inside = [&](const UITutorialHighlightForm* form, const char* marked_name,
                                 const char* object_name = nullptr) {
    ASSERT_TRUE(form && form->TransHighLightItems->ChildCount() > 0) << marked_name;
    const SceneObject& ring = *form->HightlightCicle;
    const Image& picture = *ring.GetComponentInChildren<Image>();
    constexpr float kMargin = 8;
    for (int beat = 0; beat < 10; ++beat) {
      const Rect drawn = Drawn(picture);
      EXPECT_GE(drawn.min.x, kMargin) << marked_name << Show(drawn);
      EXPECT_GE(drawn.min.y, kMargin) << marked_name << Show(drawn);
      EXPECT_LE(drawn.max.x, screen.x - kMargin) << marked_name << Show(drawn);
      EXPECT_LE(drawn.max.y, screen.y - kMargin) << marked_name << Show(drawn);
      Play("wait 0.1");
    }
    const SceneObject& marked = *form->TransHighLightItems->Child(0);
    if (object_name) {
      EXPECT_EQ(marked.Name(), object_name);
    }
    expect_around(picture, marked, marked_name);
    // Around a button and its label the ring goes beneath them, so that the label can be read, and a hand
    // points from above; around the level's panels it is drawn over their rims.
    const auto pointer = dynamic_cast<const UITutorialHighlightUIForm*>(form);
    int step = 0, ring_step = -1, first_marked = -1, last_marked = -1, first_hand = 1 << 30;
    for (const engine::Placed& placed : engine::InDrawOrder(engine::Gather::Drawables)) {
      const SceneObject& drawn = *placed.component->Object();
      if (placed.component == &picture) ring_step = step;
      if (drawn.IsUnder(form->TransHighLightItems.Get())) {
        if (first_marked < 0) first_marked = step;
        last_marked = step;
      }
      if (pointer && drawn.IsUnder(pointer->Pointer.Get())) first_hand = std::min(first_hand, step);
      ++step;
    }
    EXPECT_GE(ring_step, 0) << marked_name;
    if (pointer) {
      EXPECT_GT(first_marked, ring_step) << marked_name;
      EXPECT_GT(first_hand, last_marked) << marked_name;
      EXPECT_THAT(DrawnOver(*pointer->Pointer), testing::IsEmpty()) << marked_name;
    } else {
      EXPECT_GT(ring_step, last_marked) << marked_name;
    }
  };
  Play(
      "until UIAgeLimitedForm\nwait 0.5\ntap Continue\ntap Login\nuntil "
      "Ring\nwait 0.5");
  expect_inside(Scene::FindComponent<UITutorialHighlightUIForm>(), "the level's button");
  Play("follow 1\nuntil UIStartLevelForm\nwait 1.5");
  expect_inside(Scene::FindComponent<UITutorialHighlightUIForm>(), "the level's Play");
  Play("follow\nready\nfollow 1\nwait 1");
  expect_inside(Scene::FindComponent<UITutorialHighlightInspectorForm>(), "the moves and goals");

  // The first box, and the placing of its doll.
  const auto middle = [&](float x_share, float y_share) {
    return fmt::format("{:.0f} {:.0f}", screen.x * x_share, screen.y * y_share);
  };
  Play("follow\nwin\nuntil Ring\nwait 0.5");
  expect_inside(Scene::FindComponent<UITutorialHighlightUIForm>(), "Boxes", "Boxes");
  Play(fmt::format(
      "follow\nuntil Hint1\ntap {0}\nuntil Hint2 2\ndrag {1} {2}\nuntil Hint3 2\ntap {0}\ntap Collect\nwait "
      "1.2\nfollow 1\ndress\ntap Done\nuntil Ring\nwait 0.5",
      middle(0.5, 0.5), middle(0.5, 0.7), middle(0.5, 0.28)));
  expect_inside(Scene::FindComponent<UITutorialHighlightUIForm>(), "Decorate", "Decorate");
  Play("follow 2\nuntil Ring\nwait 0.5");
  expect_inside(Scene::FindComponent<UITutorialHighlightUIForm>(), "Done", "Back");

  // The houses, after level 2.
  Play("follow\ntap BottomRight/Play\ntap UIStartLevelForm/Play\nready\nfollow\nwin\nuntil Ring\nwait 0.5");
  expect_inside(Scene::FindComponent<UITutorialHighlightUIForm>(), "Houses", "Houses");
}

INSTANTIATE_TEST_SUITE_P(Screens, LessonRings,
                         testing::Values(Vec2(1280, 720), Vec2(1024, 768), Vec2(2400, 1080)));

}  // namespace
