#include "collection/view/dolls/complete_doll_form.h"
#include "collection/view/dolls/dress_doll_form.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "support/engine_test.h"

namespace {

using namespace Quillo::UI;

/// A new player whose first box holds Basil, in boots, on a screen of one shape.
class NewFriendFade : public GameTest, public testing::WithParamInterface<Vec2> {
 protected:
  NewFriendFade() : GameTest(Sized(GetParam())) {}

  static drive::Options Sized(Vec2 size) {
    drive::Options options;
    options.size = size;
    return options;
  }

  /// How far, at worst, the screen with the form half faded in strays from the form at full strength laid at
  /// half over what lies beneath it, in any channel of any pixel; and where.
  static std::pair<int, std::string> StrayOfHalfFade(CanvasGroup& group) {
    const float alpha = group.Alpha;
    const auto shown = Screen::Capture();
    group.Alpha = 0;
    const auto beneath = Screen::Capture();
    group.Alpha = 0.5f;
    const auto half = Screen::Capture();
    group.Alpha = alpha;
    int worst = 0;
    std::string where;
    for (size_t at = 0; at < half->pixels.size(); ++at) {
      if (at % 4 == 3) continue;
      const int expected = (shown->pixels[at] + beneath->pixels[at] + 1) / 2;
      const int stray = std::abs(half->pixels[at] - expected);
      if (stray <= worst) continue;
      worst = stray;
      const size_t pixel = at / 4;
      where = fmt::format("at {} {} from the top left", pixel % half->width, pixel / half->width);
    }
    return {worst, where};
  }
};

// As a form comes and goes it fades as one picture: the doll on it covers the doily's back rim at every
// alpha, as she does at rest, and nothing of the form shows through another of its parts.
TEST_P(NewFriendFade, TheFormsOfTheNewFriendFadeAsOnePicture) {
  Play(
      "boxes-hold Basil 1\ntap Continue\ntap Login\nfollow\nready\nfollow\nwin\nfollow\ntap Opening/Skip\n"
      "tap Collect\nwait 1.2\nfollow 1\nwait 1");
  auto* dress = Scene::FindComponent<UIDressDollForm>();
  ASSERT_TRUE(dress) << "no dressing form";
  auto* group = dress->Object()->GetComponent<CanvasGroup>();
  ASSERT_TRUE(group);
  const auto [dressing, at_dressing] = StrayOfHalfFade(*group);
  EXPECT_LE(dressing, 3) << "the dressing form, " << at_dressing;

  Play("dress\nwait 2.5");
  auto* complete = Scene::FindComponent<UICompleteDollForm>();
  ASSERT_TRUE(complete) << "no form after the dressing";
  group = complete->Object()->GetComponent<CanvasGroup>();
  ASSERT_TRUE(group);
  const auto [completed, at_completed] = StrayOfHalfFade(*group);
  EXPECT_LE(completed, 3) << "the form after the dressing, " << at_completed;
}

INSTANTIATE_TEST_SUITE_P(Shapes, NewFriendFade,
                         testing::Values(Vec2(1280, 720), Vec2(1024, 768), Vec2(2400, 1080)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

}  // namespace
