/*
 * Plays a camera shake and a queue of skeletal clips on objects built from JSON, looking at them
 * at chosen moments of game time. Each scenario runs twice on the same object, so state left over
 * from the first run would show in the second.
 */
#include "fx/components/camera_components.h"
#include "fx/components/puppet_components.h"
#include "support/engine_test.h"

namespace {

using EffectComponentTest = EngineTest;

TEST_F(EffectComponentTest, AShakeIsNotProlongedAndPutsThePictureBack) {
  SceneObject* object = Build(R"({"Camera": {}, "MK_CameraShakeBehaviour": {}})");
  auto* shaker = object->GetComponent<MK_CameraShakeBehaviour>();
  const Vec2& offset = object->GetComponent<Camera>()->ViewportOffset;
  for (int time = 0; time < 2; ++time) {
    shaker->shake();
    Wait(0.15f);
    EXPECT_NE(offset, Vec2(0));
    // Asked for again 0.15 s into a shake. Had this started a new one, it would still be running
    // 0.1 s later.
    shaker->shake();
    Wait(0.1f);
    EXPECT_FALSE(shaker->IsCameraShaking());
    EXPECT_EQ(offset, Vec2(0));
  }
}

TEST_F(EffectComponentTest, AQueuePlaysItsClipsInTurnAndStaysOnTheLast) {
  SceneObject* object = Build(R"({
    "Puppet": {"Skeleton": {"clips": {"a": {"length": 0.5}, "b": {"length": 0.5}, "c": {"length": 0.5}}}},
    "MK_SkeletalAnimationQueue": {"AnimationQueue": ["a", "b", "c"], "LastLoop": true}})");
  auto* puppet = object->GetComponent<Puppet>();
  for (int time = 0; time < 2; ++time) {
    object->GetComponent<MK_SkeletalAnimationQueue>()->DoRestart();
    std::string seen;
    for (int look = 0; look < 5; ++look) {
      // Looks fall in the middle of each half second, at 0.25, 0.75, 1.25 s and so on, well away
      // from the changes of clip: a, b, then c for the rest.
      Wait(0.25f);
      seen += puppet->AnimationName();
      Wait(0.25f);
    }
    EXPECT_EQ(seen, "abccc");
  }
}

}  // namespace
