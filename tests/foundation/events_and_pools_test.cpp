#include "engine/scene/registry.h"
#include "foundation/events.h"
#include "foundation/pools/pools.h"
#include "foundation/storage/game_assets.h"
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
  Listen<Knock>(&ear, &Ear::Hear);
  Raise(LoudKnock());
  EXPECT_EQ(ear.heard, 0);
  Raise<Knock>(LoudKnock());
  EXPECT_EQ(ear.heard, 1);
  OrvaneEventManager::RemoveListener<Knock>(&ear, &Ear::Hear);
  Raise(Knock());
  EXPECT_EQ(ear.heard, 1);
}

TEST(EventBus, ARaiseKeepsItsChainButSkipsTheDead) {
  Ear first, removed, added;
  auto dead = std::make_unique<Ear>();
  Listen<Knock>(&first, [&] {
    StopListening(&removed);
    Listen<Knock>(&added, &Ear::Hear);
    dead.reset();
  });
  Listen<Knock>(&removed, &Ear::Hear);
  Listen<Knock>(dead.get(), [] { ADD_FAILURE(); });
  Raise(Knock());
  EXPECT_EQ(added.heard, 0);
  Raise(Knock());
  EXPECT_EQ(removed.heard, 1);
  EXPECT_EQ(added.heard, 1);
}

using FoundationTest = EngineTest;

/// Notes where its object stands when it wakes and when it hears that it was spawned.
class Witness : public Component {
 public:
  void OnEnable() override { woke = {Object()->Parent(), Object()->Position()}; }
  void OnSpawned() override { spawned = {Object()->Parent(), Object()->Position()}; }

  std::pair<SceneObject*, Vec3> woke, spawned;

  REFLECT(Witness, ())
};
REGISTER_COMPONENT(Witness);

TEST_F(FoundationTest, ASpawnWakesTheCloneInPlaceAndThenHandsItToItsUser) {
  ClonePool::Instance()->autoAddMissingPoolItems = true;
  ClonePool::Instance()->InitOnAwake();
  Assets::MountText("test/Witness", R"({"Witness": {}})");
  SceneObject* const user = Build(R"({"position": [40, 30]})");
  const Vec3 place(7, 8, 0);

  SceneObject* const source = Assets::LoadTemplate("test/Witness");
  SceneObject* const clone = ClonePool::Spawn(source, place, Vec3(0), user);
  ASSERT_NE(clone, nullptr);
  const Witness& witness = *clone->GetComponent<Witness>();
  EXPECT_EQ(witness.woke, std::pair(ClonePool::Instance()->Object(), place));
  EXPECT_EQ(witness.spawned, std::pair(user, place));
  EXPECT_EQ(ClonePool::PoolItemInfoByName(source->Name())->SpawnedClones.size(), 1u);
}

TEST_F(FoundationTest, ASecondSingletonDestroysItself) {
  ClonePool* first = ClonePool::Instance();
  EXPECT_EQ(first->Object()->Name(), "(singleton) ClonePool");
  const Ref<SceneObject> second = Build(R"({"ClonePool": {}})");
  Step();
  EXPECT_FALSE(second);
  EXPECT_EQ(ClonePool::Instance(), first);
}

TEST_F(FoundationTest, ASingletonIsNullOnceTheApplicationQuitsThoughItStillLives) {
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
  RoutineRunner::Instance().Start(Owner::Application(),
                                  pools.LoadUnImportantPoolInternal({{"Missing", 0}, {"Beads", 0}}, 9));

  SceneObject* bead = pools.Spawn("Bead", Vec3(1));
  ASSERT_NE(bead, nullptr);
  EXPECT_EQ(TakeErrors().size(), 1u);
  pools.Despawn(bead);
  pools.Despawn(bead);
  EXPECT_EQ(pools.Spawn("Bead", Vec3(0)), bead);
  EXPECT_EQ(pools.Spawn("Bead", Vec3(0))->Name(), "Bead (Clone 2)");
  EXPECT_EQ(pools.Spawn("Bead", Vec3(0)), nullptr);

  pools.DespawnAll();
  Scene::DestroyNow(bead);
  EXPECT_NE(pools.Spawn("Bead", Vec3(0)), nullptr);
  EXPECT_NE(pools.Spawn("Bead", Vec3(0)), nullptr);
}

TEST_F(FoundationTest, APatchReplacesAnAssetUnlessItsBundleIsBroken) {
  Assets::MountText("test/A", "shipped");
  Assets::MountText("test/B", "shipped");
  GameAssetManager::IsUsingAssetBundle = true;
  GameAssetManager::OpenBundle = [](const std::string& name) {
    return name == "good" ? std::optional(GameAssetManager::AssetBundle{{"a", "patched"}}) : std::nullopt;
  };
  GameAssetManager& assets = *GameAssetManager::Instance();
  assets.SetHotUpdateInfo({{"Test/A", "good", {}}, {"Test/B", "broken", {}}});
  EXPECT_EQ(assets.LoadAsset<std::string>("test/A"), "patched");
  EXPECT_EQ(assets.LoadAsset<std::string>("test/B"), "shipped");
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
