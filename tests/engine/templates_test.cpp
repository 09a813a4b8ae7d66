/*
 * Builds objects from JSON templates and checks what comes out: inheritance, references, error
 * messages, animation, pointer input and drawn pixels. Templates are given as text, built into
 * live objects and then stepped, and results are read from components, the error log or a captured
 * picture. The test component takes calls that templates name, which ties buttons and animation
 * events to a list the tests can compare. The last test turns to the assets themselves and loads
 * the templates found there.
 */
#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/scene/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "support/engine_test.h"

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

class Tally : public Component, public DragHandler {
 public:
  void Note(int number) { Notes.push_back(number); }
  // Uses a number that no template here passes, so the end of a drag stands apart from clicks and
  // animation events in the same list.
  void OnEndDrag(const PointerEvent&) override { Note(-1); }

  Ref<Text> Label;
  std::vector<Ref<SceneObject>> Cells;
  std::vector<int> Notes;

  // Templates reach these members by name, Note as a call target; Notes is left out because only
  // the tests read it.
  REFLECT(Tally, (), Label, Cells, Note)
};
REGISTER_COMPONENT(Tally);

using Templates = EngineTest;

TEST_F(Templates, ExtendRepeatAndCloneWithInnerReferences) {
  Assets::MountText("test/Base",
                    R"({"params": {"title": "none", "size": 10}, "children": {"Panel": {"children": {
      "Title": {"Text": {"Value": "<${title}>", "FontSize": "${size}"}}, "Close": {}}}}})");
  // The path matches despite its case and doubled slash. A null child removes the inherited one,
  // while the entry for the title merges, adding Wrap and keeping the text and size. The repeat
  // counts from 0, giving Cell0 and Cell1, and a reference may be a path or a bare name.
  SceneObject* built = Build(R"({"extends": "TEST//base", "params": {"title": "Hi"},
      "Tally": {"Label": "Title", "Cells": ["Panel/Cell0", "Cell1"]},
      "children": {"Panel/Close": null, "Panel/Title": {"Text": {"Wrap": true}},
                   "Panel/Cell${i}": {"repeat": [{"x": -5}, {"x": 5}], "position": ["${x}", 0]}}})");
  SceneObject* clone = Instantiate(built);
  // With the original gone, the clone's references hold only if they were redirected to its own
  // children.
  Scene::DestroyNow(built);
  const Tally* tally = clone->GetComponent<Tally>();
  EXPECT_EQ(tally->Label->Value, "<Hi>");
  EXPECT_TRUE(tally->Label->FontSize == 10 && tally->Label->Wrap);
  EXPECT_EQ(tally->Cells[1]->Position().x, 5);
  // The title and two cells; the inherited Close is gone.
  EXPECT_EQ(clone->Find("Panel")->ChildCount(), 3);
}

TEST_F(Templates, AFaultNamesItsFileAndPlace) {
  // Each pair is a faulty member and a word that the one resulting error must contain, beside the
  // template's name and the child that holds the member.
  const std::pair<std::string, std::string> faults[] = {
      {R"("Nonsense": {})", "Nonsense"},
      {R"("Text": {"Colour": 1})", "Colour"},
      {R"("Text": {"FontSize": "big"})", "FontSize"},
      {R"("Tally": {"Label": "Nobody"})", "Nobody"},
      {R"("Image": {"Picture": "ui/nothing"})", "ui/nothing"},
      {R"("Button": {"OnClick": "Explode"})", "Explode"},
      {R"("name": "${unset}")", "unset"},
      {R"("extends": "test/Built")", "extends itself"},
  };
  for (const auto& [member, word] : faults) {
    Build(R"({"children": {"Place": {)" + member + "}}}");
    EXPECT_THAT(TakeErrors(),
                ElementsAre(AllOf(HasSubstr("test/Built"), HasSubstr("Place"), HasSubstr(word))));
  }
}

TEST_F(Templates, ReparentingBetweenCanvasAndWorldKeepsThePlace) {
  SceneObject* root = Build(R"({"Camera": {}, "children": {"Canvas": {"Canvas": {}, "children": {
      "Corner": {"anchor": "top-right", "position": [-96, -108], "rotation": 30, "size": 50}}}}})");
  SceneObject* corner = root->Find("Canvas/Corner");
  // The canvas is 1920 by 1080 units, 108 to a world unit, so the corner lies at ((960 - 96) /
  // 108, (540 - 108) / 108) = (8, 4). The first pass moves it out to the world and the second back
  // into the canvas; neither may shift or rescale it.
  for (SceneObject* parent : {root, root->Find("Canvas")}) {
    corner->SetParent(parent);
    EXPECT_LT(glm::distance(corner->Position(), Vec3(8, 4, 0)), 1e-4f);
    EXPECT_NEAR(corner->WorldScale().x, 1.f / 108, 1e-6f);
  }
}

TEST_F(Templates, AnAnimatorSkipsNoEventAndRestartsOnActivation) {
  SceneObject* object = Build(R"({"Tally": {}, "Animator": {"Speed": 600, "States": {
      "in": {"tracks": {":x": [[0, 0], [2, 8]]}, "transitions": [{"to": "out", "trigger": "Go"}],
             "events": [[0, {"call": "Note", "with": 1}], [2, {"call": "Note", "with": 2}]]},
      "out": {"tracks": {":x": -1}}}}})");
  // At speed 600 a frame of 1/60 second covers 10 seconds of the state, so the first step leaps
  // past both events. The two further steps must not send them again.
  Step(3);
  EXPECT_THAT(object->GetComponent<Tally>()->Notes, ElementsAre(1, 2));
  EXPECT_EQ(object->Position().x, 8);
  object->GetComponent<Animator>()->SetTrigger("Go");
  Step();
  EXPECT_EQ(object->Position().x, -1);
  object->SetActive(false);
  object->SetActive(true);
  // No step comes between activation and this check: the first state's opening pose has to be
  // applied at once.
  EXPECT_EQ(object->Position().x, 0);
}

TEST_F(Templates, TweensSumChainAndEndWhereTheirCurveDoes) {
  SceneObject* summed = Scene::Create("summed");
  Tweens::LocalMoveBy(summed, {4, 0, 0}, 1);
  // This curve returns to 0, so the move along y must finish where it began and not at 9.
  Tweens::LocalMoveBy(summed, {0, 9, 0}, 0.5f).SetEase(Curve({{0, 0}, {0.5f, 1}, {1, 0}}));
  SceneObject* chained = Scene::Create("chained");
  bool completed = false;
  // The joined scale starts with the second move and outlasts it, so the whole takes 0.5 + 0.5 = 1
  // second, or 60 steps. The relative move counts from where the first one ended: 2 + 3 = 5.
  Tweens::Sequence(chained)
      .Append(Tweens::Move(chained, {2, 0, 0}, 0.5f))
      .Append(Tweens::Move(chained, {3, 0, 0}, 0.25f).SetRelative())
      .Join(Tweens::Scale(Scene::Create("doomed"), 2.f, 0.5f))
      .OnComplete([&] { completed = true; });
  // A tween inside a sequence is not killed through its own target, hence 0. Destroying that
  // target afterwards must not shorten the sequence or stop it from completing.
  EXPECT_EQ(Tweens::KillTarget(Scene::Find("doomed")), 0);
  Scene::Destroy(Scene::Find("doomed"));
  Step(59);
  EXPECT_FALSE(completed);
  Step();
  EXPECT_TRUE(completed);
  EXPECT_EQ(chained->Position().x, 5);
  EXPECT_LT(glm::distance(summed->Position(), Vec3(4, 0, 0)), 1e-4f);
}

TEST_F(Templates, ThePointerReachesWhatIsDrawnOnTop) {
  const Tally* tally =
      Build(R"({"Camera": {}, "children": {"Canvas": {"Canvas": {}, "Tally": {}, "children": {
      "Raised": {"size": 200, "Canvas": {"SortingOrder": 5}, "Image": {"Solid": true, "Tint": "#ff0000"},
                 "Button": {"OnClick": {"call": "Note", "with": 1}}},
      "Later": {"size": 600, "Image": {"Solid": true, "Tint": "#0000ff"},
                "Button": {"OnClick": {"call": "Note", "with": 2}}}}}}})")
          ->GetComponentInChildren<Tally>();
  // Two whole clicks between two steps.
  for (const Vec2& at : {Vec2(640, 360), Vec2(780, 360)}) {
    Input::QueuePress(at);
    Input::QueueRelease(at);
  }
  Step(4);
  // The drag starts and ends on the raised button, yet adds only -1: it reaches the canvas's
  // handler and does not count as a click.
  Drag({640, 360}, {670, 360});
  EXPECT_THAT(tally->Notes, ElementsAre(1, 2, -1));

  const auto picture = Screen::Capture();
  const auto pixel = [&](int x) { return std::span(&picture->pixels[4 * (360 * 1280 + x)], 3); };
  EXPECT_THAT(pixel(640), ElementsAre(255, 0, 0));
  EXPECT_THAT(pixel(780), ElementsAre(0, 0, 255));
}

TEST_F(Templates, WhatIsDrawnOverAnOpaqueBackgroundBlendsWithIt) {
  Build(R"({"Camera": {"Background": "#0000ff"}, "children": {"Canvas": {"Canvas": {}, "children": {
      "Back": {"size": [1280, 720], "Image": {"Solid": true, "Tint": "#00ff00"}},
      "Veil": {"size": 200, "Image": {"Solid": true, "Tint": "#ff000080"}}}}}})");
  // The first frame sends the pictures; the background goes ahead alone from the second on.
  for (int frame = 0; frame < 2; ++frame) {
    Step();
    const auto picture = Screen::Capture();
    const auto pixel = [&](int x) {
      return std::vector(&picture->pixels[4 * (360 * 1280 + x)], &picture->pixels[4 * (360 * 1280 + x) + 3]);
    };
    // The veil's alpha is 128 of 255, which leaves 128 of its red and 127 of the green below. Any
    // blue would mean it was blended with the background instead.
    EXPECT_THAT(pixel(640), ElementsAre(128, 127, 0)) << "frame " << frame;
    EXPECT_THAT(pixel(1000), ElementsAre(0, 255, 0)) << "frame " << frame;
  }
}

// A fading form whose parts overlap, as a doll stands on her doily: what the front part covers stays covered
// while the whole lets through what lies beneath it. Drawn part by part, the back part would show through the
// front one; `FadesAsOne` has the whole fade as one picture.
TEST_F(Templates, AGroupThatFadesAsOneShowsNoPartThroughAnother) {
  struct Case {
    // A piece of JSON with its trailing comma, put in front of the group's next member.
    const char* fades_as_one;
    float alpha;
    std::vector<uint8_t> overlap, back_alone;
  };
  const Case cases[] = {
      {R"("FadesAsOne": {},)", 0.5f, {0, 128, 127}, {128, 0, 127}},
      {R"("FadesAsOne": {},)", 1, {0, 255, 0}, {255, 0, 0}},
  };
  for (const Case& c : cases) {
    SceneObject* built = Build(fmt::format(
        R"({{"Camera": {{"Background": "#0000ff"}}, "children": {{"Canvas": {{"Canvas": {{}}, "children": {{
        "Form": {{{} "CanvasGroup": {{"Alpha": {}}}, "children": {{
          "Back": {{"size": [400, 200], "Image": {{"Solid": true, "Tint": "#ff0000"}}}},
          "Front": {{"size": 200, "Image": {{"Solid": true, "Tint": "#00ff00"}}}}}}}}}}}}}}}})",
        c.fades_as_one, c.alpha));
    Step();
    // The first frame sends the pictures; from the second on the background goes ahead alone.
    for (int frame = 0; frame < 2; ++frame) {
      const auto picture = Screen::Capture();
      // Gives an empty string when the pixel is within 2 of the wanted colour in each channel,
      // which allows for rounding, and otherwise the colour found, so that a failed comparison
      // prints it.
      const auto near = [&](int x, const std::vector<uint8_t>& colour) {
        const uint8_t* at = &picture->pixels[4 * (360 * 1280 + x)];
        const auto far = [&](size_t channel) { return std::abs(at[channel] - colour[channel]) > 2; };
        return far(0) || far(1) || far(2) ? fmt::format("at {}: {} {} {}", x, at[0], at[1], at[2]) : "";
      };
      const std::string which = fmt::format("{}alpha {}, frame {}", c.fades_as_one, c.alpha, frame);
      EXPECT_EQ(near(640, c.overlap), "") << which;
      EXPECT_EQ(near(750, c.back_alone), "") << which;
      EXPECT_EQ(near(1100, {0, 0, 255}), "") << which;
    }
    Scene::DestroyNow(built);
  }
}

TEST_F(Templates, EveryShippedOneLoads) {
  int loaded = 0;
  for (const std::string& path : Assets::List("")) {
    // Paths under Kit/ or with an underscore after a slash are passed over, and so is JSON with
    // neither children nor a base.
    const bool only_a_base = path.starts_with("Kit/") || path.find("/_") != path.npos;
    const Json* json =
        Assets::FileOf(path).ends_with(".json") && !only_a_base ? Assets::LoadJson(path) : nullptr;
    if (json && (json->Find("children") || json->Find("extends")))
      loaded += Assets::LoadTemplate(path) != nullptr;
  }
  // Keeps the test from passing when the listing is empty or the filter lets nothing through.
  EXPECT_GT(loaded, 0);
}

}  // namespace
