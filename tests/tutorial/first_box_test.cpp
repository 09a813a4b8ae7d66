#include <set>

#include "collection/model/doll_date_manager.h"
#include "collection/view/dolls/complete_doll_form.h"
#include "collection/view/dolls/doll.h"
#include "collection/view/dolls/dress_doll_form.h"
#include "data/text/translate_manager.h"
#include "engine/ui/text.h"
#include "support/engine_test.h"
#include "tutorial/forms/tips_form.h"

namespace {

using namespace Quillo::UI;
using namespace Torvik::Construct;

/// A new player on one seed, from the age wheel through level 1 to the box that the lesson after it opens.
class FirstBox : public GameTest, public testing::WithParamInterface<int> {
 protected:
  FirstBox() : GameTest(Seeded(GetParam())) {}

  static drive::Options Seeded(int seed) {
    drive::Options options;
    options.seed = seed;
    return options;
  }

  static std::set<std::string> Owned() {
    std::set<std::string> names;
    for (const DollInfo* doll : DollDateManager::Instance()->GetAllUnlockDollInfoList())
      names.insert(doll->Name);
    return names;
  }
};

// Whatever the draw, the first box brings a friend whom the player does not have yet, so that the lessons
// that follow have someone new to dress and to place.
TEST_P(FirstBox, BringsANewFriendToBeDressed) {
  Play("until UIAgeLimitedForm\nwait 0.5\ntap Continue\ntap Login\nfollow\nready\nfollow\nwin");
  const std::set<std::string> before = Owned();
  ASSERT_FALSE(before.empty()) << "a new player starts with a doll of her own";
  Play(
      "follow\nexpect last_tutorial 11\nuntil Hint1\ntap 640 360\nuntil Hint2 2\ndrag 640 500 640 200\n"
      "until Hint3 2\ntap 640 360\ntap Collect\nuntil UIDressDollForm 5");
  const auto* dressing = Scene::FindComponent<UIDressDollForm>();
  ASSERT_TRUE(dressing && dressing->doll && dressing->doll->DollInfo);
  const std::string name = dressing->doll->DollInfo->Name;
  EXPECT_FALSE(before.contains(name)) << "the first box gives " << name << " again";
  EXPECT_FALSE(Scene::FindComponent<UICompleteDollForm>());

  const std::string dress = MK_TranslateManager::Instance()->Translate("TUTORIAL_DRESS");
  EXPECT_TRUE(WaitFor(
      [&] {
        const auto* tips = Scene::FindComponent<UITutorialTipsForm>();
        return tips && tips->Object()->IsActiveInHierarchy() && tips->TextContent->Value == dress;
      },
      5))
      << "the dressing lesson never says \"" << dress << '"';
}

INSTANTIATE_TEST_SUITE_P(Seeds, FirstBox, testing::Range(1, 121));

}  // namespace
