#include <map>
#include <regex>

#include "collection/view/albums/doll_collect_form.h"
#include "collection/view/albums/item_collect_form.h"
#include "collection/view/bag/decorate_home_form.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "support/engine_test.h"
#include "tutorial/forms/tips_form.h"
#include "tutorial/tutorial_manager.h"

namespace {

using namespace Quillo::UI;

/// Drawn at all: active, not faded out by a canvas group above it, and on the window.
bool IsShown(const SceneObject& object) {
  if (!object.IsActiveInHierarchy()) return false;
  for (const SceneObject* it = &object; it; it = it->Parent()) {
    if (const auto* group = it->GetComponent<CanvasGroup>(); group && group->Alpha < 0.05f) return false;
  }
  const Camera* camera = Canvas::CameraOf(&object);
  if (!camera) return false;
  const Rect world = object.WorldRect();
  const Vec2 low = Vec2(camera->WorldToScreen({world.min, 0}));
  const Vec2 high = Vec2(camera->WorldToScreen({world.max, 0}));
  return high.x > 0 && high.y > 0 && low.x < Screen::Size().x && low.y < Screen::Size().y;
}

/// The words that a button carries, leaving out those of any button inside it.
std::string WordsOf(const SceneObject& button) {
  std::string words;
  const auto gather = [&](const auto& self, const SceneObject& object) -> void {
    if (!IsShown(object)) return;
    if (const auto* text = object.GetComponent<Text>(); text && !text->Value.empty())
      words += (words.empty() ? "" : " ") + text->Value;
    for (const SceneObject* child : object.Children()) {
      if (!child->GetComponent<Button>()) self(self, *child);
    }
  };
  gather(gather, button);
  return words;
}

/// Every button in sight that says something, by its words.
std::multimap<std::string, std::string> ShownButtons() {
  std::multimap<std::string, std::string> shown;
  for (const Button* button : Scene::FindComponents<Button>()) {
    const SceneObject& object = *button->Object();
    if (!IsShown(object)) continue;
    if (std::string words = WordsOf(object); !words.empty()) shown.emplace(std::move(words), object.Path());
  }
  return shown;
}

/// The buttons in sight whose words two of them share.
std::vector<std::string> Twins() {
  std::vector<std::string> twins;
  const auto shown = ShownButtons();
  for (const auto& [words, path] : shown) {
    if (shown.count(words) > 1) twins.push_back(words + " at " + path);
  }
  return twins;
}

class DecorateWords : public GameTest {};

// A player tells the bag's switch from the buttons that open the albums by their words alone, with the
// selector folded or open.
TEST_F(DecorateWords, NoTwoButtonsSayTheSame) {
  Play("home\ntap Decorate\nwait 1");
  EXPECT_THAT(Twins(), testing::IsEmpty()) << "with the selector folded";
  Play("tap Unfold\nwait 0.5");
  EXPECT_THAT(Twins(), testing::IsEmpty()) << "with the selector open";
}

// A button that opens an album says which, in the words the album bears as its title.
TEST_F(DecorateWords, AnAlbumsButtonNamesTheAlbum) {
  Play("home\ntap Decorate\nwait 1");
  const SceneObject& foot = *Scene::FindComponent<UIDecorateHomeForm>()->Object()->FindDescendant("Foot");
  const auto title = [](const auto* album) {
    return album ? WordsOf(*album->Object()->FindDescendant("Ribbon")) : "";
  };
  Play("tap DollAlbum\nuntil UIDollCollectForm\nwait 0.5");
  EXPECT_EQ(title(Scene::FindComponent<UIDollCollectForm>()), WordsOf(*foot.FindDescendant("DollAlbum")));
  Play("tap UIDollCollectForm/Close\nwait 0.5\ntap ItemAlbum\nuntil UIItemCollectForm\nwait 0.5");
  EXPECT_EQ(title(Scene::FindComponent<UIItemCollectForm>()), WordsOf(*foot.FindDescendant("ItemAlbum")));
}

/// A new player whose first box holds this doll or pet.
class LessonOfPlacing : public GameTest, public testing::WithParamInterface<const char*> {};

// Whatever the lesson of placing asks the player to tap, on its way to the bag, in it and on the way out,
// is a button in sight that says just that, and the only one that does, whether it places a doll or a pet.
TEST_P(LessonOfPlacing, NamesButtonsInSight) {
  Play(fmt::format(
      "boxes-hold {} 1\ntap Continue\ntap Login\nfollow\nready\nfollow\nwin\nfollow\ntap Opening/Skip\n"
      "tap Collect\nwait 1.2\nfollow 1\ndress\ntap Done",
      GetParam()));
  const std::regex tap(R"([Tt]ap ([A-Z]\w*(?: [A-Z]\w*)*))");
  std::string said;
  const auto says_more = [&] {
    const auto* tips = Scene::FindComponent<UITutorialTipsForm>();
    return tips && tips->TextContent && IsShown(*tips->TextContent->Object()) &&
           !tips->TextContent->Value.empty() && tips->TextContent->Value != said;
  };
  int asked = 0;
  for (int step = 0; step < 3; ++step) {
    ASSERT_TRUE(WaitFor(says_more, 5)) << "after \"" << said << '"';
    Play("wait 0.6");
    said = Scene::FindComponent<UITutorialTipsForm>()->TextContent->Value;
    const auto shown = ShownButtons();
    for (std::sregex_iterator it(said.begin(), said.end(), tap), end; it != end; ++it) {
      const std::string name = (*it)[1];
      EXPECT_EQ(shown.count(name), 1u) << '"' << name << "\" in \"" << said << '"';
      ++asked;
    }
    Play("follow 1");
  }
  EXPECT_EQ(Scene::FindComponent<UIDecorateHomeForm>(), nullptr) << "the lesson ends with the bag closed";
  EXPECT_GE(asked, 1) << "the lesson asks for no tap at all";
}

INSTANTIATE_TEST_SUITE_P(DollOrPet, LessonOfPlacing, testing::Values("Basil", "Clover"));

}  // namespace
