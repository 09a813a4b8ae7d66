/*
 * Lets set amounts of time pass to test animation: which sequences a swap ends, when a list
 * reports its end, and where a flight along points stands at a given second.
 */
#include "puzzle/view/anim_sequences.h"
#include "puzzle/view/effects/flight_path.h"
#include "support/engine_test.h"

namespace {

using Animation = EngineTest;
using Kind = MK_GameNodeAniSeqManager::SeqAniType;

const std::vector<Vec3> kFourPoints{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}};

TEST_F(Animation, ASwapStopsOnlyTheBounceAndTheHintOfItsOwnNode) {
  MK_GameNodeAniSeqManager sequences;
  SceneObject* const swapped = Scene::Create("Swapped");
  SceneObject* const other = Scene::Create("Other");
  int completed = 0;
  for (const Kind kind : MK_GameNodeAniSeqManager::KillInDrop) {
    sequences.GetAnimationSequence(swapped, kind).AppendInterval(1).OnComplete([&] { ++completed; });
  }
  sequences.GetAnimationSequence(other, Kind::Hint).AppendInterval(1);

  // These two are killed without completing, so their callbacks are lost for good.
  EXPECT_EQ(sequences.KillSeqInSwitch(swapped), 2);
  EXPECT_FALSE(sequences.IsPlayingTween(swapped, Kind::Hint));
  EXPECT_TRUE(sequences.IsPlayingTween(other, Kind::Hint));
  EXPECT_EQ(completed, 0);

  // Killed with completion, so its callback runs at once. The one kind left then ends by itself
  // after its second, which makes 2.
  EXPECT_EQ(sequences.KillSeq(swapped, Kind::Wind, true), 1);
  EXPECT_EQ(completed, 1);
  Wait(1.1f);
  EXPECT_EQ(completed, 2);
  EXPECT_EQ(sequences.KillAllSeqControled(swapped), 0);
}

TEST_F(Animation, AListCallsBackOnceAfterItsLastMember) {
  MK_AnimList list;
  int calls = 0;
  list.StartAction([] {});
  list.AppendTween(Tweens::Scale(Scene::Create("Node"), 2.f, 0.5f));
  list.SetAllFinishCallBack([&] { ++calls; });
  list.FinishOneAction();
  // The started action is finished, but the tween of half a second still runs.
  EXPECT_EQ(calls, 0);
  Wait(1);
  EXPECT_EQ(calls, 1);
}

TEST_F(Animation, AUniformFlightEndsAHopEarlyAndAWarpedOneStartsAHopLate) {
  // Four points share 4 seconds, one each, but make only three hops: the uniform flight is done at
  // 3, while the warped one spends its first second at the start.
  const FlightPath uniform = FlightPath::Uniform(kFourPoints, 4);
  EXPECT_EQ(uniform.OffsetAt(0.5f), Vec3(0.5f, 0, 0));
  EXPECT_EQ(uniform.OffsetAt(3), kFourPoints.back());

  const FlightPath warped = FlightPath::Warped(kFourPoints, 4, Curve());
  EXPECT_EQ(warped.OffsetAt(1), Vec3(0));
  EXPECT_EQ(warped.DirectionAt(3.5f), Vec3(0, 1, 0));
  EXPECT_EQ(warped.OffsetAt(4), kFourPoints.back());
}

TEST_F(Animation, AFlightWhoseHostWentBackToItsPoolLeavesItAloneButStillArrives) {
  SceneObject* const host = Scene::Create("Host");
  int arrivals = 0;
  // The path is a temporary that dies with this statement, so the running flight must not lean on
  // it.
  FlightPath::Uniform(kFourPoints, 1).Fly(host, FlightPath::Space::World, [&] { ++arrivals; });
  Wait(0.3f);
  host->BroadcastDespawned();
  const Vec3 left_at = host->Position();
  EXPECT_GT(left_at.x, 0);
  Wait(1);
  EXPECT_EQ(host->Position(), left_at);
  EXPECT_EQ(arrivals, 1);
}

}  // namespace
