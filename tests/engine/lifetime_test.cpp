/*
 * Exercises component hooks, dead references, routines, tweens and scene loads against a running
 * engine. The witness component writes its hooks into one shared list, and tests advance frames
 * with Step or Wait before reading that list, a counter or the logged errors. Work queued by a
 * test therefore shows its effect only after the frames that follow.
 */
#include "engine/anim/tween.h"
#include "engine/scene/registry.h"
#include "support/engine_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Outlives a single test, so the fixture's constructor empties it; otherwise an exact match on its
// contents would see hooks from the test before.
std::vector<std::string> heard;

class Witness : public Component {
 public:
  void OnCreate() override { Say("create"); }
  void OnEnable() override { Say("enable"); }
  void OnStart() override { Say("start"); }
  void OnUpdate() override {
    if (Work) Work();
  }
  void OnDisable() override { Say("disable"); }
  void OnDestroy() override { Say("destroy"); }

  std::function<void()> Work;

 private:
  void Say(const std::string& what) { heard.push_back(Object()->Name() + " " + what); }
};

// The increment sits in the loop header, so it runs only after a wait has resumed: the count is of
// frames lived through, and a routine stopped while waiting adds nothing more.
Routine Count(int* count) {
  for (;; ++*count) co_await NextFrame();
}

Routine Pause(float seconds) { co_await Seconds(seconds); }

// Stopping all routines from inside one does not cut it off at once. It runs on to its next wait,
// so 1 is stored, and 2 would show that the stopped routine had been resumed.
Routine StopsItself(Component* self, int* reached) {
  co_await Pause(0.5f);
  self->StopAllRoutines();
  *reached = 1;
  co_await EndOfFrame();
  *reached = 2;
}

class Lifetime : public EngineTest {
 protected:
  Lifetime() { heard.clear(); }
};

TEST_F(Lifetime, HooksComeInOrderAndDestructionWaitsForTheFramesEnd) {
  const Ref<SceneObject> object = Scene::Create("a");
  object->SetActive(false);
  const Ref<Witness> witness = object->AddComponent<Witness>();
  // A frame passes while the object is inactive, which must bring neither enable nor start.
  Step();
  EXPECT_THAT(heard, ElementsAre("a create"));
  object->SetActive(true);
  Scene::Destroy(object);
  EXPECT_TRUE(witness);
  Step();
  EXPECT_THAT(heard, ElementsAre("a create", "a enable", "a start", "a disable", "a destroy"));
  // New objects may take over the freed storage, and the old references must still read as dead
  // rather than point at the newcomers.
  Scene::Create("reuses the slots")->AddComponent<Witness>();
  EXPECT_FALSE(object);
  EXPECT_FALSE(witness);
}

TEST_F(Lifetime, ADeadRefIsLoggedAndTheFrameGoesOn) {
  const Ref<SceneObject> gone = Scene::Create("gone");
  Scene::DestroyNow(gone);
  bool later_ran = false;
  Scene::Create("faulty")->AddComponent<Witness>()->Work = [gone] { gone->SetActive(true); };
  Scene::Create("later")->AddComponent<Witness>()->Work = [&] { later_ran = true; };
  Step();
  EXPECT_TRUE(later_ran);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("dead Ref")));
}

TEST_F(Lifetime, CallbacksEndWithDestructionOrDespawnOfTheirOwner) {
  for (const bool despawn : {false, true}) {
    SceneObject* root = Scene::Create("root");
    Witness* owner = Scene::Create("child", root)->AddComponent<Witness>();
    int frames = 0, calls = 0, kept = 0;
    owner->StartRoutine(Count(&frames));
    Tweens::Delay(owner, 0.5f, [&] { ++calls; });
    Tweens::Move(owner->Object(), {1, 0, 0}, 0.5f).OnComplete([&] { ++calls; });
    // Bound to destruction alone, so despawning leaves it running: kept ends at 1 after a despawn
    // and at 0 after a destruction, which is what comparing it with the bool checks.
    Tweens::Delay(Owner::UntilDestroyed(owner), 0.5f, [&] { ++kept; });
    Step(3);
    despawn ? root->BroadcastDespawned() : Scene::DestroyNow(root);
    Wait(1);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(kept, despawn);
  }
}

TEST_F(Lifetime, SchedulersSurviveBeingClearedFromInside) {
  Witness* owner = Scene::Create("a")->AddComponent<Witness>();
  int reached = 0, calls = 0;
  owner->StartRoutine(StopsItself(owner, &reached));
  Tweens::Sequence(owner)
      .AppendCallback([&] {
        Tweens::KillAll();
        // These are added while the scheduler is still inside a callback, after everything was
        // killed. The total is 500 only if they all run and neither killed callback adds its 1000.
        for (int i = 0; i < 500; ++i) Tweens::Delay(owner, 0, [&] { ++calls; });
      })
      .AppendCallback([&] { calls += 1000; });
  Tweens::Delay(owner, 0, [&] { calls += 1000; });
  Wait(1);
  EXPECT_EQ(reached, 1);
  EXPECT_EQ(calls, 500);
}

TEST_F(Lifetime, ASceneLoadSparesWhatIsKeptAndAFailedOneSparesAll) {
  Assets::MountText("scenes/Next", R"({"children": {"Fresh": {}}})");
  const Ref<SceneObject> kept = Scene::Create("kept"), plain = Scene::Create("plain");
  Scene::KeepAcrossScenes(kept);
  const auto missing = Scene::Load("Nowhere");
  Step();
  EXPECT_TRUE(missing->Failed && plain);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Nowhere")));
  // The lower-case name still finds "scenes/Next", and the active name takes the spelling of the
  // mounted path.
  const auto load = Scene::Load("next");
  Step();
  EXPECT_TRUE(load->IsDone && kept && !plain && Scene::Find("Fresh"));
  EXPECT_EQ(Scene::ActiveName(), "Next");
}

}  // namespace
