/*
 * Raises events on the event bus and spawns through the clone pools, then checks who was called,
 * in what order, and which object came back. The bus tests use bare listeners, and one of them
 * runs two headless hosts in turn; the tests after them use the EngineTest fixture for its scene,
 * its frame steps and its record of logged errors. Templates and pool definitions are mounted as
 * text under a path before a load asks for them. The managers are reached through Instance(), and
 * a test sets their options before the spawn or load that depends on them.
 */
#include "engine/scene/registry.h"
#include "foundation/events.h"
#include "foundation/pools/pools.h"
#include "foundation/storage/game_assets.h"
#include "platform/headless_host.h"
#include "support/engine_test.h"

namespace {

struct Knock : OrvaneGameEvent {};
struct LoudKnock : Knock {};

struct Ear : Tracked {
  void Hear() { ++heard; }
  int heard = 0;
};

TEST(EventBus, CallsEachListenerOfTheExactClassOnce) {
  Ear ear;
  Listen<Knock>(&ear, &Ear::Hear);
  // The same object and method again adds no second call: the matching raise below takes the count
  // from 0 to 1, not to 2.
  Listen<Knock>(&ear, &Ear::Hear);
  // The event class is deduced as LoudKnock here, so a listener of its base Knock is passed over.
  Raise(LoudKnock());
  EXPECT_EQ(ear.heard, 0);
  // Naming Knock turns the same event into its base class, and the Knock listener hears it.
  Raise<Knock>(LoudKnock());
  EXPECT_EQ(ear.heard, 1);
  // One removal undoes both Listen calls, so the next raise leaves the count at 1.
  OrvaneEventManager::RemoveListener<Knock>(&ear, &Ear::Hear);
  Raise(Knock());
  EXPECT_EQ(ear.heard, 1);
}

TEST(EventBus, ARaiseKeepsItsChainButSkipsTheDead) {
  Ear first, removed, added;
  auto dead = std::make_unique<Ear>();
  // This handler runs first and changes the chain while it is being walked. The raise under way
  // still reaches `removed` and does not yet reach `added`; both changes show from the second
  // raise on.
  Listen<Knock>(&first, [&] {
    StopListening(&removed);
    Listen<Knock>(&added, &Ear::Hear);
    dead.reset();
  });
  Listen<Knock>(&removed, &Ear::Hear);
  // Its owner is destroyed by the first handler, before the chain gets this far, so a call here
  // would be made for a dead object.
  Listen<Knock>(dead.get(), [] { ADD_FAILURE(); });
  Raise(Knock());
  EXPECT_EQ(added.heard, 0);
  // `removed` keeps the 1 it got from the first raise, and `added` gets its first call.
  Raise(Knock());
  EXPECT_EQ(removed.heard, 1);
  EXPECT_EQ(added.heard, 1);
}

// What still lives when its run of the game ends, as a plain singleton does until the next run first asks for
// it, hears nothing of the next run: it would act on that run's profile as if it were its own.
TEST(EventBus, ForgetsTheListenersOfARunThatHasEnded) {
  Ear before, after;
  {
    // The host ends with this block, and with it the run, while `before` lives on outside.
    const platform::HeadlessHost first_run;
    Listen<Knock>(&before, &Ear::Hear);
    Raise(Knock());
    ASSERT_EQ(before.heard, 1);
  }
  const platform::HeadlessHost second_run;
  Raise(Knock());
  EXPECT_EQ(before.heard, 1) << "a listener of the run before heard the next run";
  Listen<Knock>(&after, &Ear::Hear);
  Listen<Knock>(&before, &Ear::Hear);
  Raise(Knock());
  EXPECT_EQ(after.heard, 1);
  EXPECT_EQ(before.heard, 2) << "one that listens again in the new run hears it";
}

using FoundationTest = EngineTest;

/// Notes where its object stands when it wakes, when it hears that it was spawned, and when it sleeps.
class Witness : public Component {
 public:
  // Parent and position are copied at the moment of the call, as both may have changed by the time
  // the test looks.
  void OnEnable() override { woke = {Object()->Parent(), Object()->Position()}; }
  void OnSpawned() override { spawned = {Object()->Parent(), Object()->Position()}; }
  void OnDespawned() override { despawned_under = Object()->Parent(); }
  void OnDisable() override { slept_under = Object()->Parent(); }

  std::pair<SceneObject*, Vec3> woke, spawned;
  SceneObject* despawned_under = nullptr;
  SceneObject* slept_under = nullptr;

  REFLECT(Witness, ())
};
REGISTER_COMPONENT(Witness);

TEST_F(FoundationTest, ASpawnWakesTheCloneInPlaceAndThenHandsItToItsUserAndADespawnTakesItBackAwake) {
  // Lets Spawn take a template that the pool has no item for; the pool here starts without any for
  // Witness.
  ClonePool::Instance()->autoAddMissingPoolItems = true;
  ClonePool::Instance()->InitOnAwake();
  Assets::MountText("test/Witness", R"({"Witness": {}})");
  // The user stands at (40, 30), so a shift on the way to the new parent would show: Position()
  // must still give (7, 8, 0) under it.
  SceneObject* const user = Build(R"({"position": [40, 30]})");
  const Vec3 place(7, 8, 0);

  SceneObject* const source = Assets::LoadTemplate("test/Witness");
  SceneObject* const clone = ClonePool::Spawn(source, place, Vec3(0), user);
  ASSERT_NE(clone, nullptr);
  // The reference is read again after the despawn, which works because the clone goes back to its
  // pool instead of being destroyed.
  const Witness& witness = *clone->GetComponent<Witness>();
  // The clone wakes while still under the pool's own object but already in its place; only then
  // does it move under the user and hear OnSpawned.
  EXPECT_EQ(witness.woke, std::pair(ClonePool::Instance()->Object(), place));
  EXPECT_EQ(witness.spawned, std::pair(user, place));
  EXPECT_EQ(ClonePool::PoolItemInfoByName(source->Name())->SpawnedClones.size(), 1u);

  ClonePool::Despawn(clone);
  // The despawn runs the other way round: OnDespawned comes while the clone is still under its
  // user, and OnDisable after it has moved back under the pool.
  EXPECT_EQ(witness.despawned_under, user);
  EXPECT_EQ(witness.slept_under, ClonePool::Instance()->Object());
}

// A spawn that adds its template as an item comes with that item's first clone, which is no extra.
TEST_F(FoundationTest, AnItemAddedBySpawningStartsWithItsFirstClone) {
  ClonePool::Instance()->autoAddMissingPoolItems = true;
  ClonePool::Instance()->logMessages = true;
  ClonePool::Instance()->InitOnAwake();
  Assets::MountText("test/Pebble", "{}");
  std::vector<std::string> warnings;
  const int hook = engine::Log::AddHook([&](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
  });
  SceneObject* const clone = ClonePool::Spawn(Assets::LoadTemplate("test/Pebble"), Vec3(0), Vec3(0), nullptr);
  // The hook writes into the local `warnings`, so it goes before that does, and ahead of the
  // ASSERT, which may leave the test early.
  engine::Log::RemoveHook(hook);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->Name(), "Pebble (Clone 1)");
  // ElementsAre allows this one warning and no other, so a message about an extra clone would fail
  // here.
  EXPECT_THAT(warnings, testing::ElementsAre(
                            testing::HasSubstr("ClonePool created Pool Item for missing item 'Pebble'")));
}

TEST_F(FoundationTest, ASecondSingletonDestroysItself) {
  ClonePool* first = ClonePool::Instance();
  EXPECT_EQ(first->Object()->Name(), "(singleton) ClonePool");
  // Held by a Ref, which turns false when the object is destroyed; a plain pointer could not tell.
  const Ref<SceneObject> second = Build(R"({"ClonePool": {}})");
  Step();
  EXPECT_FALSE(second);
  EXPECT_EQ(ClonePool::Instance(), first);
}

TEST_F(FoundationTest, ASingletonIsNullOnceTheApplicationQuitsThoughItStillLives) {
  // The Ref follows the object itself, so it shows that the pool outlives Quit even though
  // Instance() no longer gives it.
  const Ref<ClonePool> pool = ClonePool::Instance();
  Host().Engine().Quit();
  EXPECT_TRUE(pool);
  EXPECT_EQ(ClonePool::Instance(), nullptr);
  EXPECT_FALSE(ClonePool::IsInstanceExist());
}

TEST_F(FoundationTest, APoolNeverHandsOutACloneTwiceOrADeadOne) {
  Assets::MountText("test/Bead", "{}");
  Assets::MountText(
      "Pool/Beads",
      R"({"ClonePoolEx": {"tag": "Beads", "poolItems": [{"prefab": "@test/Bead", "itemHardLimit": 2}]}})");
  PoolManager& pools = *PoolManager::Instance();
  // No asset is mounted for Missing, which stands first in the queue. Its failure must cost one
  // error and not keep Beads from loading.
  RoutineRunner::Instance().Start(Owner::Application(),
                                  pools.LoadUnImportantPoolInternal({{"Missing", 0}, {"Beads", 0}}, 9));

  // There has been no frame step since the loading began, so the spawn itself has to see to it
  // that Beads is there.
  SceneObject* bead = pools.Spawn("Bead", Vec3(1));
  ASSERT_NE(bead, nullptr);
  EXPECT_EQ(TakeErrors().size(), 1u);
  pools.Despawn(bead);
  // Were the clone put back twice, the next two spawns would both return it. Instead the second
  // one makes Clone 2, and the third gets null, as itemHardLimit is 2.
  pools.Despawn(bead);
  EXPECT_EQ(pools.Spawn("Bead", Vec3(0)), bead);
  EXPECT_EQ(pools.Spawn("Bead", Vec3(0))->Name(), "Bead (Clone 2)");
  EXPECT_EQ(pools.Spawn("Bead", Vec3(0)), nullptr);

  pools.DespawnAll();
  // Destroys a clone behind the pool's back while it waits to be reused. The pool must neither
  // hand it out nor count it towards the limit of 2, so two spawns succeed again.
  Scene::DestroyNow(bead);
  EXPECT_NE(pools.Spawn("Bead", Vec3(0)), nullptr);
  EXPECT_NE(pools.Spawn("Bead", Vec3(0)), nullptr);
}

TEST_F(FoundationTest, ASpawnOfANameThatNoPoolOwnsWarnsOnceForTheLookUpAndOnceForItself) {
  std::vector<std::string> warnings;
  const int hook = engine::Log::AddHook([&](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
  });
  EXPECT_EQ(PoolManager::Instance()->Spawn("Nobody", Vec3(0)), nullptr);
  engine::Log::RemoveHook(hook);
  EXPECT_THAT(warnings, testing::ElementsAre(testing::HasSubstr("The object Nobody is not in the pool"),
                                             testing::HasSubstr("The object Nobody is not in the pool")));
}

// The background loading reads a new template a frame after it takes it up; a spawn in between loads it,
// and what comes before it, on the spot, and the loading then goes on with the rest. A template that
// cannot be found is not kept as loaded: the next level, finding it missing again, loads on at once
// instead of waiting as it would after a loaded one.
TEST_F(FoundationTest, PoolsLoadInTheBackgroundOrWhenASpawnNeedsThem) {
  Assets::MountText("test/Grain", "{}");
  Assets::MountText("test/Shell", "{}");
  Assets::MountText("test/Stone", "{}");
  for (const char* name : {"Grain", "Shell", "Stone"}) {
    // Doubled braces are how fmt writes single ones, and {0} is the name: Grain gives the tag
    // Grains and the prefab @test/Grain.
    Assets::MountText(
        fmt::format("Pool/{}s", name),
        fmt::format(R"({{"ClonePoolEx": {{"tag": "{0}s", "poolItems": [{{"prefab": "@test/{0}"}}]}}}})",
                    name));
  }
  PoolManager& pools = *PoolManager::Instance();
  const auto loading = [&pools](std::vector<PoolConfig> configs) {
    RoutineRunner::Instance().Start(Owner::Application(), pools.LoadUnImportantPoolInternal(configs, 0));
  };
  // Gives one character for each pool in a fixed order, the first letter of its tag or a dash.
  // Shells and Stones share the S and are told apart by position: GS- means that only Stones is
  // not loaded.
  const auto loaded = [&pools] {
    std::string tags;
    for (const char* tag : {"Grains", "Shells", "Stones"})
      tags += pools.HaveClonePoolWithTag(tag) ? tag[0] : '-';
    return tags;
  };

  loading({{"Grains", 0}, {"Shells", 0}, {"Stones", 0}});
  Step();
  EXPECT_EQ(loaded(), "---");
  // Shells is second in the queue, so the spawn loads Grains before it as well and leaves Stones
  // to the background.
  EXPECT_NE(pools.Spawn("Shell", Vec3(0)), nullptr);
  EXPECT_EQ(loaded(), "GS-");
  Step(3);
  EXPECT_EQ(loaded(), "GSS");

  pools.Clear();
  AllowError("There is no pool Lost");
  loading({{"Lost", 30}, {"Grains", 0}});
  Step(4);
  ASSERT_EQ(loaded(), "G--");
  pools.Clear();
  loading({{"Lost", 30}, {"Grains", 0}});
  Step(4);
  EXPECT_EQ(loaded(), "G--");
}

TEST_F(FoundationTest, APatchReplacesAnAssetUnlessItsBundleIsBroken) {
  Assets::MountText("test/A", "shipped");
  Assets::MountText("test/B", "shipped");
  GameAssetManager::IsUsingAssetBundle = true;
  // Only the bundle named good opens; for another name the empty optional reports a failure.
  GameAssetManager::OpenBundle = [](const std::string& name) {
    return name == "good" ? std::optional(GameAssetManager::AssetBundle{{"a", "patched"}}) : std::nullopt;
  };
  GameAssetManager& assets = *GameAssetManager::Instance();
  // The patch list spells the assets with capitals while the loads below use small letters, so
  // both have to come down to the same name.
  assets.SetHotUpdateInfo({{"Test/A", "good", {}}, {"Test/B", "broken", {}}});
  EXPECT_EQ(assets.LoadAsset<std::string>("test/A"), "patched");
  EXPECT_EQ(assets.LoadAsset<std::string>("test/B"), "shipped");
  // The one error belongs to the broken bundle, whose asset then comes from the shipped ones.
  EXPECT_EQ(TakeErrors().size(), 1u);
  EXPECT_EQ(assets.LoadAsset<std::string>("Game\\Resources/Test/B.txt"), "shipped");
}

TEST_F(FoundationTest, AMissingPackAssetIsAnErrorNamingItsTypeOnlyWhenAskedForByType) {
  using Quillo::Assets::ResourcesAsset;
  EXPECT_EQ(ResourcesAsset::Load("Prefab/UI/Nowhere"), nullptr);
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());
  EXPECT_EQ(ResourcesAsset::Load<Sprite>("Atlas/Nowhere"), nullptr);
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(
                                testing::HasSubstr("[ResourcesAsset] Load<Sprite> is null : Atlas/Nowhere")));
}

}  // namespace
