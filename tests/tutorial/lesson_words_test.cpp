#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "puzzle/core/board/block.h"
#include "puzzle/core/board/board.h"
#include "puzzle/core/controller.h"
#include "puzzle/core/scene/scene_model.h"
#include "puzzle/view/board/block_view.h"
#include "support/engine_test.h"
#include "tutorial/forms/tips_form.h"

namespace {

using namespace Quillo::UI;

/// Window pixels, from the bottom left.
Rect OnScreen(const SceneObject& object) {
  const Camera* camera = Canvas::CameraOf(&object);
  const Rect world = object.WorldRect();
  return {Vec2(camera->WorldToScreen({world.min, 0})), Vec2(camera->WorldToScreen({world.max, 0}))};
}

/// The lesson of one of the tallest boards, on a screen of one shape.
class LessonWords : public GameTest, public testing::WithParamInterface<std::tuple<Vec2, int>> {
 protected:
  LessonWords() : GameTest(Sized(std::get<0>(GetParam()))) {}

  static drive::Options Sized(Vec2 size) {
    drive::Options options;
    options.size = size;
    return options;
  }
};

TEST_P(LessonWords, StandBeneathTheBoardAndOnTheScreen) {
  const auto [screen, level] = GetParam();
  Play(
      fmt::format("tap Continue\nreach 4\ntap Login\ndismiss\nreach {}\ntap BottomRight/Play\ntap "
                  "UIStartLevelForm/Play\nready",
                  level));
  const auto* tips = Scene::FindComponent<UITutorialTipsForm>();
  ASSERT_TRUE(tips);
  const Rect words = OnScreen(*tips->TipRoot);
  EXPECT_GE(words.min.x, 0);
  EXPECT_LE(words.max.x, screen.x);
  EXPECT_GE(words.min.y, -1);

  float lowest = screen.y;
  for (const MK_PuzzleBlockInstance* cell :
       MK_PuzzleGameMain::MK_PuzzleScene()->CurrentBoard()->ActiveBlocks())
    lowest = std::min(lowest, OnScreen(*cell->SceneBlock->Object()).min.y);
  EXPECT_LT(lowest, screen.y / 2);
  EXPECT_LE(words.max.y, lowest) << "the words cover the board's bottom row";
}

INSTANTIATE_TEST_SUITE_P(Screens, LessonWords,
                         testing::Combine(testing::Values(Vec2(1280, 720), Vec2(1024, 768)),
                                          testing::Values(3, 5)));

}  // namespace
