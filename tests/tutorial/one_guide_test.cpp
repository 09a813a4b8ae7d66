#include <string>
#include <vector>

#include "collection/view/dolls/mascot.h"
#include "engine/anim/puppet.h"
#include "support/engine_test.h"
#include "tutorial/forms/tips_form.h"

namespace {

using Tov::Doll::Mascot;

/// The paths of the copies of the doll that are drawn now as a guide.
std::vector<std::string> DrawnCopiesOf(const std::string& doll) {
  std::vector<std::string> drawn;
  for (const Mascot* mascot : Scene::FindComponents<Mascot>()) {
    const auto* puppet = mascot->GetComponent<Puppet>();
    if (mascot->Name == doll && puppet && puppet->IsActiveAndEnabled())
      drawn.push_back(mascot->Object()->Path());
  }
  return drawn;
}

class OneGuide : public GameTest, public testing::WithParamInterface<int> {};

// A lesson's guide speaks for the level's doll, who steps aside while she stands, and is back once the lesson
// is over.
TEST_P(OneGuide, StandsInForTheLevelsDoll) {
  Play(
      fmt::format("tap Continue\nreach 4\ntap Login\ndismiss\nreach {}\ntap BottomRight/Play\ntap "
                  "UIStartLevelForm/Play\nready",
                  GetParam()));
  const auto* tips = Scene::FindComponent<Quillo::UI::UITutorialTipsForm>();
  ASSERT_TRUE(tips && tips->Object()->IsActiveInHierarchy()) << "no lesson in level " << GetParam();
  Play("wait 0.5");
  EXPECT_THAT(DrawnCopiesOf("Poppy"), testing::ElementsAre(testing::HasSubstr("UITutorialTipsForm")))
      << "level " << GetParam();

  Play("follow");
  EXPECT_THAT(DrawnCopiesOf("Poppy"), testing::ElementsAre(testing::HasSubstr("Left/Doll")))
      << "after the lesson of level " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Levels, OneGuide, testing::Range(1, 6));

using OutOfMoves = GameTest;

// The out-of-moves form has the level's doll of its own, sad beside the offer, and gives her back as it goes.
TEST_F(OutOfMoves, TheFormsDollIsTheOnlyOne) {
  Play("home\nlevel 3\nready\nlose\nwait 1.5");
  EXPECT_THAT(DrawnCopiesOf("Poppy"), testing::ElementsAre(testing::HasSubstr("UIMoreMovesForm")));
  Play("grant coins 500\ntap UIMoreMovesForm/Buy\nwait 1.5");
  EXPECT_FALSE(Scene::Find("UIMoreMovesForm") && Scene::Find("UIMoreMovesForm")->IsActiveInHierarchy());
  EXPECT_THAT(DrawnCopiesOf("Poppy"), testing::ElementsAre(testing::HasSubstr("Left/Doll")));
}

}  // namespace
