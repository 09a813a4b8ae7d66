/*
 * Checks the helpers around the scene tree and the asset store: finding a child by path,
 * destroying objects, filling and trimming a pool, and loading assets under differently spelt
 * paths. Asset requests are first reduced to one trimmed name, which replacement handlers may
 * change, and a patch bundle is tried before the shipped asset. The pool test drives its
 * preparation step by step to see how far each step gets. What is destroyed may linger until the
 * next frame step, so counts and references are checked on both sides of one.
 */
#include "foundation/pools/pools.h"
#include "foundation/storage/game_assets.h"
#include "foundation/utility/construct_utility.h"
#include "foundation/utility/transform_utility.h"
#include "support/engine_test.h"

namespace {

struct Thimble : SimpleSingleton<Thimble>, Tracked {
  void Init() override { ++inits; }
  int inits = 0;
};

TEST(SimpleSingleton, IsMadeAfreshAfterItIsDestroyed) {
  Thimble* first = Thimble::Instance();
  // Taken before the destruction, as it is the old instance whose end it has to report.
  const Owner owner = first;
  EXPECT_EQ(Thimble::Instance(), first);
  first->Destroy();
  // HasInstance only looks, whereas Instance() would make a new one and hide the result.
  EXPECT_FALSE(Thimble::HasInstance());
  EXPECT_FALSE(owner.IsAlive());
  EXPECT_EQ(first->inits, 1);
  EXPECT_NE(Thimble::Instance(), first);
  EXPECT_EQ(Thimble::Instance()->inits, 1);
}

using SceneHelpers = EngineTest;

TEST_F(SceneHelpers, APathOfNamesAndIndexesLeadsToAChildOrNowhere) {
  SceneObject* root = Scene::Create("Root");
  Scene::Create("First", root);
  SceneObject* icon = Scene::Create("Icon", Scene::Create("Last", root));
  // Parts are split at a dot or a slash, and a negative index counts from the end, so with two
  // children [-1] and [1] are the same. Where a part has both name and index the index decides: no
  // child is called Item or Any.
  for (const char* path : {"[-1].Icon", "[1].[0]", "Last/Icon", "Item[1].Icon", "Last[-1].Any[0]"})
    EXPECT_EQ(TransformUtility::FindInHierachy(root, path), icon) << path;
  // Root has two children, so 2 and -3 lie just outside. An index that is empty, no number or too
  // large for an int leads nowhere instead of to some child.
  for (const char* path : {"[2].Icon", "[-3]", "[x]", "[]", "[99999999999]", "Missing.Icon", "Icon[x]"})
    EXPECT_EQ(TransformUtility::FindInHierachy(root, path), nullptr) << path;
}

TEST_F(SceneHelpers, ASafelyDestroyedObjectLeavesItsParentAtOnce) {
  SceneObject* root = Scene::Create("Root");
  const Ref<SceneObject> child = Scene::Create("Child", root);
  MK_ConstructUtility::SafeDestroy(child);
  // The parent lets go at once, while the object itself lasts until the frame step below.
  EXPECT_EQ(root->ChildCount(), 0);
  EXPECT_TRUE(child);
  Step();
  EXPECT_FALSE(child);
}

TEST_F(SceneHelpers, APoolPreparesWholeItemsAndShedsClonesBeyondItsLimit) {
  Assets::MountText("test/Bead", "{}");
  Assets::MountText("test/Pin", "{}");
  auto* pool = Build(R"({"ClonePoolEx": {"tag": "Tin", "NeedPrepareCount": true, "poolItems": [
      {"prefab": "@test/Bead", "instancesWant": 6},
      {"prefab": "@test/Pin", "instancesWant": 2, "itemHardLimit": 2, "allowInstantiateMore": true}]}})")
                   ->GetComponent<ClonePoolEx>();
  pool->InitOnAwake();
  const auto clones = [&](const char* name) { return pool->NumberOfClones(*pool->PoolItemInfoByName(name)); };

  // The first step completes all six Beads rather than stopping part-way through them, and leaves
  // Pin at one of its two; the second step completes Pin.
  pool->PrepareWantedInstanceOneStep();
  EXPECT_EQ(clones("Bead"), 6);
  EXPECT_EQ(clones("Pin"), 1);
  pool->PrepareWantedInstanceOneStep();
  EXPECT_EQ(clones("Pin"), 2);

  // Two Pins are ready, so the last three spawns go beyond the limit of 2, which
  // allowInstantiateMore permits.
  for (int i = 0; i < 5; ++i) pool->SpawnInPool("Pin", Vec3(0));
  EXPECT_EQ(clones("Pin"), 5);
  pool->DespawnAllPrefabs();
  Step();
  // Returning them all cuts Pin from 5 back to its limit, and the pool object keeps 6 Beads and 2
  // Pins, 8 children.
  EXPECT_EQ(clones("Pin"), 2);
  EXPECT_EQ(pool->Object()->ChildCount(), 8);
}

TEST_F(SceneHelpers, AnUnusablePatchGivesWayToTheShippedAsset) {
  AllowError("patch");
  Assets::MountText("test/Garbled", "1");
  Assets::MountText("test/Outside", "1");
  GameAssetManager::IsUsingAssetBundle = true;
  // The opener accepts whatever name it is given, so the refusal of ../bundle has to come from the
  // manager. The patch under it is readable and holds 2, which would show if it were used.
  GameAssetManager::OpenBundle = [](const std::string&) {
    return GameAssetManager::AssetBundle{{"garbled", "{"}, {"outside", "2"}};
  };
  GameAssetManager& assets = *GameAssetManager::Instance();
  assets.SetHotUpdateInfo({{"test/Garbled", "bundle", {}}, {"test/Outside", "../bundle", {}}});
  for (const char* path : {"test/Garbled", "test/Outside"}) {
    const Json* json = assets.LoadAsset<Json>(path);
    ASSERT_NE(json, nullptr) << path;
    EXPECT_EQ(json->AsInteger(), 1) << path;
  }
}

TEST_F(SceneHelpers, APathIsTrimmedToTheNameOfAShippedAsset) {
  GameAssetManager& assets = *GameAssetManager::Instance();
  // The path is put in small letters and loses everything up to the first Resources folder, then
  // everything from the last dot on. That cut does not look for a folder: my.folder/Name becomes
  // my.
  for (const auto& [path, trimmed] : std::initializer_list<std::pair<const char*, const char*>>{
           {"Prefab/UI/UIStoreForm", "prefab/ui/uistoreform"},
           {"Assets/Resources/Prefab/Box/Empty.prefab", "prefab/box/empty"},
           {"Config\\CSV\\Dolls\\DollsConfig.csv", "config/csv/dolls/dollsconfig"},
           {"a/Resources/b/resources/c.x.y", "b/resources/c.x"},
           {"my.folder/Name", "my"},
           {"", ""},
       }) {
    EXPECT_EQ(assets.TrimPathString(path), trimmed) << path;
  }

  // Each handler is handed what the one before it made of the path.
  struct Swap final : IAssetReplaceHandler {
    Swap(std::string from, std::string to) : from(std::move(from)), to(std::move(to)) {}
    std::string GetAssetPath(const std::string& path) override { return path == from ? to : path; }
    std::string from, to;
  };
  // The manager is given plain pointers, so the handlers are static and do not end with the test
  // body.
  static Swap first("test/plain", "test/plain_b");
  static Swap second("test/plain_b", "test/plain_c");
  assets.AddReplaceHandler(&first);
  assets.AddReplaceHandler(&second);
  assets.AddReplaceHandler(&first);
  // The first handler turns plain into plain_b and the second turns that into plain_c. Paths reach
  // them already trimmed, so they compare with small letters and no extension.
  EXPECT_EQ(assets.TrimPathString("Test/Plain.prefab"), "test/plain_c");
  EXPECT_EQ(assets.TrimPathString("Test/Plain_B"), "test/plain_c");
  EXPECT_EQ(assets.TrimPathString("Test/Other"), "test/other");
}

TEST_F(SceneHelpers, AnAssetIsLoadedOnceWhateverTheSpellingOfItsPath) {
  Assets::MountText("test/Greeting", R"("hello")");
  GameAssetManager& assets = *GameAssetManager::Instance();
  const Json* first = assets.LoadAsset<Json>("Test/Greeting");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->AsString(), "hello");
  // The same pointer, and not just an equal value, shows that the asset was not loaded a second
  // time.
  EXPECT_EQ(assets.LoadAsset<Json>("TEST/GREETING"), first);
  EXPECT_EQ(assets.LoadAsset<Json>("Resources/test/greeting.json"), first);
  EXPECT_EQ(assets.LoadAsset<Json>("test/nothing"), nullptr);
}

}  // namespace
