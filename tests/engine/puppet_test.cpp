/*
 * Drives a two-bone puppet through its clips and checks bone positions and the order of events and
 * completions. The fixture builds the puppet from JSON and records both signals in one list, so
 * their relative order can be compared.
 */
#include "engine/anim/puppet.h"

#include "support/engine_test.h"

namespace {

using testing::ElementsAre;

class PuppetTest : public EngineTest {
 protected:
  PuppetTest() {
    puppet_.OnEvent.Add(&puppet_, [this](const std::string& name) { heard_.push_back(name); });
    puppet_.OnComplete.Add(&puppet_, [this](const std::string& clip) { heard_.push_back(clip + " done"); });
  }

  // The hand's place is given in the puppet's space, not the arm's: it rests at (20, 10), 20 to
  // the right of the arm. Turning the arm by 90 degrees brings it to (0, 10 + 20) = (0, 30).
  Puppet& puppet_ = *Build(R"({"CanvasPuppet": {"Skeleton": {
    "bones": {"arm": {"at": [0, 10]}, "hand": {"parent": "arm", "at": [20, 10]}},
    "clips": {"raise": {"tracks": {"arm:rotation": [[0, 0], [1, 90]]}, "events": [[0.5, "half"]]},
              "rest": {"length": 1}}}}})")
                         ->GetComponent<Puppet>();
  std::vector<std::string> heard_;
};

TEST_F(PuppetTest, ABoneCarriesItsChildrenAndClearingReturnsToRest) {
  puppet_.SetAnimation("raise", false);
  puppet_.Advance(5);
  EXPECT_LT(glm::distance(puppet_.BonePosition("hand"), Vec2(0, 30)), 0.01f);
  puppet_.ClearTrack();
  EXPECT_EQ(puppet_.BonePosition("hand"), Vec2(20, 10));
}

TEST_F(PuppetTest, ALongStepSkipsNoEventsOrLaps) {
  puppet_.SetAnimation("raise", true);
  // Two laps of one second and 0.2 more: events fall at 0.5 and 1.5, laps end at 1 and 2, and the
  // next event at 2.5 is not reached.
  puppet_.Advance(2.2f);
  EXPECT_THAT(heard_, ElementsAre("half", "raise done", "half", "raise done"));
}

TEST_F(PuppetTest, AQueuedClipFollowsAndCompletesOnce) {
  puppet_.SetAnimation("raise", true);
  // Queuing ends the loop at the close of its current lap.
  puppet_.AddAnimation("rest", false);
  Wait(4);
  EXPECT_THAT(heard_, ElementsAre("half", "raise done", "rest done"));
}

TEST_F(PuppetTest, AHandlerMayChangeTheClip) {
  puppet_.OnEvent.Add(&puppet_, [this](const std::string&) { puppet_.ClearTrack(); });
  puppet_.SetAnimation("raise", true);
  puppet_.Advance(3);
  EXPECT_THAT(heard_, ElementsAre("half"));
}

}  // namespace
