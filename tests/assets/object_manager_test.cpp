// The object manager over templates packed by the packer: making objects, pooling them under
// the recycle root, caps, double releases, origin data restored on reuse, preloads, clears,
// and asynchronous instantiation.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "assets/asset_bundle_manager.h"
#include "assets/crc32.h"
#include "assets/object_manager.h"
#include "assets/origin_data.h"
#include "assets/resource_manager.h"
#include "assets_fixture.h"
#include "engine/anim/particle_system.h"
#include "engine/anim/renderer.h"
#include "engine/game_object.h"
#include "engine/resources/template.h"
#include "engine/transform.h"

namespace {

using namespace Trelm::AssetFramework;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

ObjectManager& OM() { return ObjectManager::Instance(); }
ResourceManager& RM() { return ResourceManager::Instance(); }

constexpr const char* kPanel = "Assets/GameData/Prefabs/Panel";
constexpr const char* kItem = "Assets/GameData/Prefabs/Item";
constexpr const char* kPlain = "Assets/GameData/Prefabs/Plain";
constexpr const char* kEffect = "Assets/GameData/Prefabs/Effect";

// Callers pass paths without an extension, but the pools and the cache are keyed by the checksum
// of the full asset path: the key for kItem is that of "Assets/GameData/Prefabs/Item.prefab".
uint32_t TemplateKey(const char* path) { return Crc32::GetCrc32(std::string(path) + ".prefab"); }

// Gives each test four packed templates that differ in what is restored on reuse: Panel records a
// UI layout, Item plain transforms, Effect its particles and trails, and Plain records nothing.
// Tests about counts and pools mostly use Plain, so that no restoring interferes.
class ObjectManagerTest : public assetstest::AssetsTest {
 protected:
  void SetUp() override {
    content.Write(std::string(kPanel) + ".prefab", R"({"name":"Panel","components":[
        {"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],"pivot":[0.5,0.5],"sizeDelta":[10,20]},
        {"type":"UIOriginData"}],
      "children":[
        {"name":"Title","active":false,"components":[{"type":"RectTransform","sizeDelta":[200,40],"anchoredPosition":[0,30]}]},
        {"name":"Body","components":[{"type":"RectTransform","sizeDelta":[50,50]}]}]})");
    content.Write(std::string(kItem) + ".prefab", R"({"name":"Item","components":[
        {"type":"Transform","localPosition":[1,2,3]},{"type":"OriginData"}],
      "children":[{"name":"Icon","components":[{"type":"Transform","localScale":[2,2,2]}]}]})");
    content.Write(std::string(kPlain) + ".prefab", R"({"name":"Plain"})");
    content.Write(std::string(kEffect) + ".prefab", R"({"name":"Effect","components":[{"type":"EffectOriginData"}],
      "children":[{"name":"Sparks","components":[{"type":"TestParticles"},{"type":"TestTrail"}]}]})");
    // The Effect template names these two component types, so they are registered before any
    // object is made from it. The outer function takes the template's settings, unused here, and
    // returns the step that adds the component to an object.
    engine::ComponentRegistry::Register("TestParticles", [](const engine::ComponentSettings&) -> engine::ComponentSetup {
      return [](GameObject& go) { go.AddComponent<engine::ParticleSystem>(); };
    });
    engine::ComponentRegistry::Register("TestTrail", [](const engine::ComponentSettings&) -> engine::ComponentSetup {
      return [](GameObject& go) { go.AddComponent<engine::TrailRenderer>(); };
    });
    content.Layout("AllGame", R"({"bundles":[{"name":"prefabs","assets":["Assets/GameData/Prefabs/"]}]})");
    // Packing takes in the files and the layout written above, and the configuration is loaded
    // from the packed result, so these steps cannot change places.
    PackAndInstall();
    LoadConfig(BundleModuleEnum::AllGame);

    recycle = GameObject::Create("RecyclePoolTrs");
    // With the root inactive, whatever is parented under it is inactive in the hierarchy even
    // while its own active flag stays set.
    recycle->SetActive(false);
    scene = GameObject::Create("SceneTrs");
    window = GameObject::CreateUI("UIRoot");
    OM().Init(recycle->transform(), scene->transform(), window->transform());
  }

  // The reference count of the cached template. An uncached template gives -1000, so a test that
  // expects 0 also proves that the template is still in the cache.
  int32_t Count(const char* path) {
    auto item = RM().GetCacheResouceItem(TemplateKey(path), 0);
    return item ? item->RefCount() : -1000;
  }

  GameObject* recycle = nullptr;
  GameObject* scene = nullptr;
  GameObject* window = nullptr;
};

TEST_F(ObjectManagerTest, ReleasedObjectsWaitUnderTheRecycleRootAndComeBack) {
  GameObject* parent = GameObject::Create("Parent");
  GameObject* go = OM().InstantiateObject(kItem, parent->transform(), true, true);
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->name(), "Item(Clone)");
  EXPECT_EQ(go->transform()->parent(), parent->transform());
  // The template places Item at (1,2,3), so zero shows that this call reset the local position.
  EXPECT_EQ(go->transform()->localPosition(), Vector3::zero());
  EXPECT_TRUE(OM().IsObjectManagerCreat(go));
  EXPECT_EQ(Count(kItem), 1);

  OM().ReleaseObject(go);
  EXPECT_EQ(go->transform()->parent(), recycle->transform());
  EXPECT_FALSE(go->activeInHierarchy());
  EXPECT_EQ(OM().PooledCount(TemplateKey(kItem)), 1u);
  // A pooled object holds no reference on its template: the count falls from 1 to 0 on release and
  // is back at 1 once the object is handed out again.
  EXPECT_EQ(Count(kItem), 0);
  EXPECT_TRUE(OM().IsObjectManagerCreat(go));  // pooled objects stay known

  GameObject* again = OM().InstantiateObject(kItem, nullptr, false, false);
  EXPECT_EQ(again, go);
  EXPECT_EQ(again->transform()->parent(), nullptr);
  // Leaving the inactive recycle root is enough to make the object active in the hierarchy again.
  EXPECT_TRUE(again->activeInHierarchy());
  EXPECT_EQ(Count(kItem), 1);
  EXPECT_EQ(OM().PooledCount(TemplateKey(kItem)), 0u);

  // The scene-root form.
  GameObject* inScene = OM().InstantiateObject(kPlain, true);
  ASSERT_NE(inScene, nullptr);
  EXPECT_EQ(inScene->transform()->parent(), scene->transform());
  EXPECT_EQ(OM().InstantiateObject("Assets/GameData/Prefabs/None", true), nullptr);
}

TEST_F(ObjectManagerTest, ReleasingTwiceLogsAndChangesNothing) {
  GameObject* go = OM().InstantiateObject(kPlain);
  OM().ReleaseObject(go);
  OM().ReleaseObject(go);
  EXPECT_EQ(log.Count("该对象已经放回对象池了，检测自己是否情况引用!"), 1u);
  // The second release must neither pool the object again, which could hand it to two callers, nor
  // take the count from 0 to -1.
  EXPECT_EQ(OM().PooledCount(TemplateKey(kPlain)), 1u);
  EXPECT_EQ(Count(kPlain), 0);

  GameObject* stranger = GameObject::Create("Stranger");
  OM().ReleaseObject(stranger);
  EXPECT_EQ(log.Count(engine::LogType::Log, "Stranger对象不是ObjectManager创建的！"), 1u);
  // Releasing null has no result to compare; the call only has to return.
  OM().ReleaseObject(nullptr);
}

TEST_F(ObjectManagerTest, APooledObjectDestroyedElsewhereIsNeverHandedOut) {
  GameObject* go = OM().InstantiateObject(kPlain);
  OM().ReleaseObject(go);
  // Destroyed behind the manager's back, so the pool still holds an entry for an object that is
  // gone.
  engine::Object::DestroyImmediate(go);
  GameObject* fresh = OM().InstantiateObject(kPlain);
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(engine::Object::IsAlive(fresh));
  EXPECT_EQ(OM().PooledCount(TemplateKey(kPlain)), 0u);
  // Only the fresh object is known. The record of the destroyed one was dropped when the pool was
  // searched, otherwise this would be 2.
  EXPECT_EQ(OM().KnownCount(), 1u);
  EXPECT_EQ(Count(kPlain), 1);
}

TEST_F(ObjectManagerTest, APoolCappedAtTwoDestroysTheThirdObject) {
  std::vector<GameObject*> made;
  for (int i = 0; i < 3; ++i) made.push_back(OM().InstantiateObject(kPlain));
  EXPECT_EQ(Count(kPlain), 3);
  // The last argument is the cap. The first two objects fill the pool, and the third finds it full
  // and is destroyed; all three give back their reference, so the count still ends at 0.
  for (auto* go : made) OM().ReleaseObject(go, false, 2);
  EXPECT_EQ(OM().PooledCount(TemplateKey(kPlain)), 2u);
  EXPECT_EQ(Count(kPlain), 0);
  EXPECT_FALSE(OM().IsObjectManagerCreat(made[2]));
  // The manager forgets the third object at once, but the engine frees it only when the frame
  // ends, so the liveness checks have to come after this.
  Frame();
  EXPECT_TRUE(engine::Object::IsAlive(made[0]));
  EXPECT_FALSE(engine::Object::IsAlive(made[2]));

  // Cap 0 destroys at once; with destoryCache the unreferenced template goes too.
  GameObject* a = OM().InstantiateObject(kPlain);
  // Both objects come out of the pool filled above, leaving it empty and the template count at 2.
  // Releasing a brings the count to 1, so the template stays; releasing b brings it to 0, and with
  // destoryCache set the template leaves the cache.
  GameObject* b = OM().InstantiateObject(kPlain);
  OM().ReleaseObject(a, false, 0);
  EXPECT_NE(RM().GetCacheResouceItem(TemplateKey(kPlain), 0), nullptr);
  OM().ClearCache();
  OM().ReleaseObject(b, true, 0);
  EXPECT_EQ(RM().GetCacheResouceItem(TemplateKey(kPlain), 0), nullptr);
}

TEST_F(ObjectManagerTest, UIOriginDataRestoresTheRecordedLayoutOnReuse) {
  GameObject* go = OM().InstantiateObject(kPanel, window->transform(), true, true);
  ASSERT_NE(go, nullptr);
  auto* origin = dynamic_cast<UIOriginData*>(OM().FindOfflineData(go));
  ASSERT_NE(origin, nullptr);
  // These pointers stay good across the release, because the same object is pooled and handed out
  // again rather than rebuilt.
  auto* root = go->rectTransform();
  auto* title = root->Find("Title");
  auto* body = dynamic_cast<engine::RectTransform*>(root->Find("Body"));
  ASSERT_TRUE(title && body);

  // Each value set here differs from the template, and both active flags are flipped, so the
  // checks after reuse can only pass if the recorded layout was really restored.
  root->SetAnchorMin({0.2f, 0.2f});
  root->SetPivot({0, 1});
  root->SetSizeDelta({99, 99});
  title->gameObject()->SetActive(true);
  body->SetAnchoredPosition({7, 7});
  body->gameObject()->SetActive(false);
  // Unlike a cap of 0, a cap of -1 still lets the object into the pool. With the last argument
  // false the object's own active flag is cleared, which the reuse has to set again.
  OM().ReleaseObject(go, false, -1, false);  // parked by deactivation
  EXPECT_FALSE(go->activeSelf());

  GameObject* again = OM().InstantiateObject(kPanel, window->transform(), true, true);
  ASSERT_EQ(again, go);
  EXPECT_TRUE(go->activeSelf());
  EXPECT_EQ(root->anchorMin, Vector2(0, 0));
  EXPECT_EQ(root->pivot, Vector2(0.5f, 0.5f));
  EXPECT_EQ(root->sizeDelta, Vector2(10, 20));
  EXPECT_FALSE(title->gameObject()->activeSelf());
  EXPECT_EQ(dynamic_cast<engine::RectTransform*>(title)->anchoredPosition, Vector2(0, 30));
  EXPECT_TRUE(body->gameObject()->activeSelf());
  // The template gives Body no anchored position, so the default of (0,0) is what was recorded and
  // must replace (7,7).
  EXPECT_EQ(body->anchoredPosition, Vector2(0, 0));
  EXPECT_EQ(body->sizeDelta, Vector2(50, 50));
}

TEST_F(ObjectManagerTest, EffectOriginDataReplaysParticlesAndClearsTrailsOnReuse) {
  GameObject* go = OM().InstantiateObject(kEffect, nullptr, false, false);
  ASSERT_NE(go, nullptr);
  auto* sparks = go->GetComponentInChildren<engine::ParticleSystem>();
  auto* trail = go->GetComponentInChildren<engine::TrailRenderer>();
  ASSERT_TRUE(sparks && trail);
  // Stopped particles and a trail with one point are the opposite of what reuse must produce, so
  // neither check below can pass by chance.
  sparks->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
  trail->AddPosition();
  OM().ReleaseObject(go);
  ASSERT_EQ(OM().InstantiateObject(kEffect, nullptr, false, false), go);
  EXPECT_TRUE(sparks->isPlaying());
  EXPECT_EQ(trail->positionCount(), 0);
}

// Reuse drops children that were added to the object since it was made, except those that the
// manager itself created, since the manager still keeps records of them.
TEST_F(ObjectManagerTest, OriginDataRemovesAddedChildrenButNotPooledObjects) {
  GameObject* go = OM().InstantiateObject(kItem, nullptr, false, false);
  auto* icon = go->transform()->Find("Icon");
  ASSERT_NE(icon, nullptr);
  icon->SetLocalScale({5, 5, 5});
  go->transform()->SetLocalPosition({9, 9, 9});
  GameObject* added = GameObject::Create("Added", go->transform());
  // Never released by itself: it goes into the pool as a child of go and is still known to the
  // manager as an object in use.
  GameObject* managed = OM().InstantiateObject(kPlain, go->transform(), true, true);
  OM().ReleaseObject(go);

  GameObject* again = OM().InstantiateObject(kItem, nullptr, false, false);
  ASSERT_EQ(again, go);
  EXPECT_EQ(icon->localScale(), Vector3(2, 2, 2));
  // Here the position is the recorded (1,2,3), not zero, because this call passes false for the
  // flags that were true in the first test.
  EXPECT_EQ(go->transform()->localPosition(), Vector3(1, 2, 3));
  // The added child is destroyed at the end of the frame, so it can still count as alive before
  // this.
  Frame();
  EXPECT_FALSE(engine::Object::IsAlive(added));
  EXPECT_TRUE(engine::Object::IsAlive(managed));
}

TEST_F(ObjectManagerTest, AsynchronousInstancesFromThePoolAnswerBeforeReturning) {
  OM().PreloadSceneObject(kPlain, 2);
  EXPECT_EQ(OM().PooledCount(TemplateKey(kPlain)), 2u);
  // Preloading makes two objects and parks them, and parked objects hold no reference, so the
  // template is cached with a count of 0.
  EXPECT_EQ(Count(kPlain), 0);

  std::vector<GameObject*> got;
  std::vector<int> params;
  OnAsyncObjFinish finish([&](const std::string&, const LoadedObject& obj, const AssetParam& p1, const AssetParam&,
                              const AssetParam&) {
    got.push_back(obj.gameObject);
    // Parameters travel as std::any, so the cast must name the exact type passed in; the literals
    // 7 and 8 arrive as int, and another type would throw.
    params.push_back(std::any_cast<int>(p1));
  });
  OM().InstantiateObjectAsync(kPlain, finish, LoadResPriority::RES_MIDDLE, true, 7);
  // No step runs between the request and this check, so the callback must have been called inside
  // InstantiateObjectAsync.
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(params[0], 7);
  EXPECT_EQ(got[0]->transform()->parent(), scene->transform());
  EXPECT_EQ(Count(kPlain), 1);

  // Not pooled: queued, answered once the template has loaded.
  const int64_t id = OM().InstantiateObjectAsync(kItem, finish, LoadResPriority::RES_HIGHT, false, 8);
  EXPECT_TRUE(OM().IsingAsyncLoad(id));
  EXPECT_EQ(got.size(), 1u);
  ASSERT_TRUE(StepUntil([&] { return got.size() == 2; }));
  EXPECT_FALSE(OM().IsingAsyncLoad(id));
  EXPECT_EQ(params[1], 8);
  EXPECT_EQ(got[1]->name(), "Item(Clone)");
  EXPECT_TRUE(OM().IsObjectManagerCreat(got[1]));
  EXPECT_EQ(Count(kItem), 1);

  // An empty path queues nothing and is answered with the id 0.
  EXPECT_EQ(OM().InstantiateObjectAsync("", finish, LoadResPriority::RES_HIGHT), 0);
  EXPECT_EQ(log.Count("z资源加载路径为空！"), 1u);
}

// A LoadedObject that is kept must notice that its object has died even when a new object occupies
// the same address, so comparing pointers cannot be enough.
TEST_F(ObjectManagerTest, AKeptLoadResultIsNotFooledByANewObjectAtTheSameAddress) {
  std::vector<LoadedObject> kept;
  OnAsyncObjFinish finish([&](const std::string&, const LoadedObject& obj, const AssetParam&, const AssetParam&,
                              const AssetParam&) { kept.push_back(obj); });
  OM().PreloadSceneObject(kPlain, 1);
  OM().InstantiateObjectAsync(kPlain, finish, LoadResPriority::RES_MIDDLE);
  ASSERT_EQ(kept.size(), 1u);
  ASSERT_TRUE(kept[0]);
  GameObject* old = kept[0].gameObject;
  engine::Object::Destroy(old);
  Frame();  // released
  // A freed block of the same size comes straight back from the allocator (not under a
  // sanitiser's quarantine): make objects until one lands at the old address.
  bool reused = false;
  // Only the addresses are compared; the destroyed object is not read. The loop ends at the first
  // match or after 64 objects.
  for (int i = 0; i < 64 && !reused; ++i)
    reused = static_cast<const void*>(GameObject::Create("Other")) == static_cast<const void*>(old);
#ifndef __SANITIZE_ADDRESS__
  ASSERT_TRUE(reused) << "the case needs the address reused";
#endif
  EXPECT_FALSE(kept[0]);
  EXPECT_EQ(kept[0].liveGameObject(), nullptr);
}

TEST_F(ObjectManagerTest, CancelledAndFailedAsynchronousRequestsNeverCallBack) {
  int calls = 0;
  OnAsyncObjFinish finish([&](const std::string&, const LoadedObject&, const AssetParam&, const AssetParam&,
                              const AssetParam&) { ++calls; });
  const int64_t cancelled = OM().InstantiateObjectAsync(kItem, finish, LoadResPriority::RES_SLOW);
  // Cancelled before any step has run, so the request is still waiting. Cancelling succeeds once;
  // a second try finds no such request and returns false.
  EXPECT_TRUE(OM().CancleLoad(cancelled));
  EXPECT_FALSE(OM().IsingAsyncLoad(cancelled));
  EXPECT_FALSE(OM().CancleLoad(cancelled));

  const int64_t failed = OM().InstantiateObjectAsync("Assets/GameData/Prefabs/None", finish, LoadResPriority::RES_SLOW);
  // A path that does not exist still gets a live id, because the failure only shows when the queue
  // is worked through in the steps below.
  EXPECT_TRUE(OM().IsingAsyncLoad(failed));
  for (int i = 0; i < 5; ++i) Step();
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(OM().IsingAsyncLoad(failed));
  EXPECT_EQ(log.Count("ResItem is Null：Assets/GameData/Prefabs/None.prefab"), 1u);
  // Neither the cancelled nor the failed request may leave a record behind.
  EXPECT_EQ(OM().KnownCount(), 0u);
}

TEST_F(ObjectManagerTest, AnAssetThatIsNoTemplateKeepsNoReference) {
  // A configuration whose entry for a template names another asset of the bundle.
  content.Write("Assets/GameData/Prefabs/notes.txt", "not a template");
  PackAndInstall();
  // SetUp has already loaded a configuration, so it is dropped before the repacked one is loaded.
  Trelm::AssetFramework::AssetBundleManager::Instance().ResetState();
  LoadConfig(BundleModuleEnum::AllGame);
  // The entry for Plain now names a text file in the same bundle: the load itself succeeds, and
  // the failure comes only when an object is to be made from the result.
  Trelm::AssetFramework::AssetBundleManager::Instance().FindResourceItme(TemplateKey(kPlain))->m_AssetName =
      "Assets/GameData/Prefabs/notes.txt";
  int calls = 0;
  OnAsyncObjFinish finish([&](const std::string&, const LoadedObject&, const AssetParam&, const AssetParam&,
                              const AssetParam&) { ++calls; });
  struct Row {
    const char* what;
    std::function<void()> make;
  };
  // The rows share one cache and must keep their order: the last one relies on the asset that the
  // earlier ones left loaded, and is therefore finished as soon as the request returns.
  const Row rows[] = {
      {"made at once", [&] { EXPECT_EQ(OM().InstantiateObject(kPlain, nullptr, true, true), nullptr); }},
      {"queued",
       [&] {
         const int64_t id = OM().InstantiateObjectAsync(kPlain, finish, LoadResPriority::RES_HIGHT);
         ASSERT_TRUE(StepUntil([&] { return !OM().IsingAsyncLoad(id); }));
       }},
      {"queued, answered from the cache",
       [&] {
         const int64_t id = OM().InstantiateObjectAsync(kPlain, finish, LoadResPriority::RES_HIGHT);
         EXPECT_FALSE(OM().IsingAsyncLoad(id));
       }},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    r.make();
    // 0 and not -1000: the asset stays cached, but the reference taken for the failed object has
    // been given back.
    EXPECT_EQ(Count(kPlain), 0);
    EXPECT_TRUE(RM().IsUnreferenced(RM().GetCacheResouceItem(TemplateKey(kPlain), 0)));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(OM().KnownCount(), 0u);
  }
  // One message for each of the three rows, counted after the loop because the log is not emptied
  // between them.
  EXPECT_EQ(log.Count("the asset of Assets/GameData/Prefabs/notes.txt is no template"), 3u);
}

TEST_F(ObjectManagerTest, ClearingThePoolsKeepsObjectsMadeNotToBeCleared) {
  // The last argument says whether clearing may take the objects: the two Plain objects must
  // survive ClearCache, the one Item must not.
  OM().PreloadSceneObject(kPlain, 2, false);
  OM().PreloadSceneObject(kItem, 1, true);
  OM().ClearCache();
  EXPECT_EQ(OM().PooledCount(TemplateKey(kPlain)), 2u);
  EXPECT_EQ(OM().PooledCount(TemplateKey(kItem)), 0u);
  // Cleared objects are forgotten as well, which leaves the two Plain objects out of the three
  // that were preloaded.
  EXPECT_EQ(OM().KnownCount(), 2u);
  // The template counts are left alone.
  EXPECT_EQ(Count(kItem), 0);
  EXPECT_NE(RM().GetCacheResouceItem(TemplateKey(kItem), 0), nullptr);

  OM().PreloadSceneObject(kItem, 1, true);
  // Clearing by key empties that one pool and leaves the others as they are.
  OM().ClearPoolObject(TemplateKey(kItem));
  EXPECT_EQ(OM().PooledCount(TemplateKey(kItem)), 0u);
  EXPECT_EQ(OM().PooledCount(TemplateKey(kPlain)), 2u);
}

// Class pools: filled when made, capped when records come back.
TEST(ClassObjectPoolTest, SpawnAndRecycleKeepTheCap) {
  struct Record {
    int value = 0;
  };
  ClassObjectPool<Record> pool(2);
  EXPECT_EQ(pool.PooledCount(), 2u);
  auto a = pool.Spawn(false);
  auto b = pool.Spawn(false);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  // The two records made by the constructor are out, and false forbids making another, so the
  // result is null. With true the pool makes a third record beyond its cap.
  EXPECT_EQ(pool.Spawn(false), nullptr);
  EXPECT_EQ(pool.NoRecycleCount(), 2);
  auto c = pool.Spawn(true);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(pool.NoRecycleCount(), 3);
  EXPECT_TRUE(pool.Recycle(a));
  EXPECT_TRUE(pool.Recycle(b));
  // The pool already holds a and b. The dropped record still counts as returned, so the number
  // outstanding goes 3, 2, 1, 0, and the null that follows must not take it to -1.
  EXPECT_FALSE(pool.Recycle(c));  // full: dropped
  EXPECT_FALSE(pool.Recycle(nullptr));
  EXPECT_EQ(pool.PooledCount(), 2u);
  EXPECT_EQ(pool.NoRecycleCount(), 0);
  // Records come back last in, first out: a was pushed, then b, and c was dropped, so b is on top.
  EXPECT_EQ(pool.Spawn(false), b);  // the top of the stack
}

}  // namespace
