// The resource manager over real bundle files made by the packer: the cache and its counts,
// typed loads, releases, the trim of the unreferenced list with the bundles it frees, shared
// dependencies, module configurations, enciphered bundles, and the queued loads with their
// priorities, frame budget, waiters and failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "assets/asset_bundle_manager.h"
#include "assets/asset_bundle_setting.h"
#include "assets/crc32.h"
#include "assets/resource_manager.h"
#include "assets_fixture.h"
#include "engine/resources/sprite.h"
#include "engine/resources/text_asset.h"
#include "engine/resources/texture2d.h"
#include "engine/time.h"

namespace {

using namespace Trelm::AssetFramework;
using assetstest::AssetsTest;

// Both managers are single instances shared by all tests here, so a test that needs a fresh start
// in the middle of its run calls ResetState itself.
ResourceManager& RM() { return ResourceManager::Instance(); }
AssetBundleManager& ABM() { return AssetBundleManager::Instance(); }
// The lookups by key take the CRC32 of the path, not the path.
uint32_t Key(const std::string& path) { return Crc32::GetCrc32(path); }

// A missing asset and one of another type both read as "<null>", so a callback that got nothing
// still leaves an entry that differs from an empty text.
std::string TextOf(const LoadedObject& obj) {
  auto text = engine::AssetCast<engine::TextAsset>(obj.asset);
  return text ? text->text() : "<null>";
}

// The four texts share the bundle "common" and the picture lies alone in "tex". The RefCount of
// "common" therefore tells how many of the texts are cached, however often each was loaded.
class ResourceManagerTest : public AssetsTest {
 protected:
  static constexpr const char* kA = "Assets/GameData/Common/a.txt";
  static constexpr const char* kB = "Assets/GameData/Common/b.txt";
  static constexpr const char* kC = "Assets/GameData/Common/c.txt";
  static constexpr const char* kH = "Assets/GameData/Common/h.txt";
  static constexpr const char* kCoin = "Assets/GameData/Tex/coin.png";

  void SetUp() override {
    // Each text holds its own path, so a recorded text shows which asset arrived.
    for (const char* p : {kA, kB, kC, kH}) content.Write(p, std::string("text of ") + p);
    content.WritePng(kCoin, 4, 2, {255, 200, 0, 255});
    content.Layout("AllGame", R"({"bundles":[
        {"name":"common","assets":["Assets/GameData/Common/"]},
        {"name":"tex","assets":["Assets/GameData/Tex/"]}]})");
    // The configuration is read from the installed files, so packing and installing have to come
    // first.
    PackAndInstall();
    LoadConfig(BundleModuleEnum::AllGame);
  }

  // A callback that records "<label>:<text>" into `order`.
  OnAsyncObjFinish Recorder(std::string label, std::vector<std::string>& order) {
    // The label is copied because the callback may run frames later. The vector is held by
    // reference and has to outlive the load.
    return OnAsyncObjFinish([label, &order](const std::string&, const LoadedObject& obj, const AssetParam&,
                                            const AssetParam&, const AssetParam&) {
      order.push_back(label + ":" + TextOf(obj));
    });
  }
  // Reads the count without changing it, since 0 is the number of references to add. A path that
  // is not cached gives -1000, which can't be confused with the -1 that a double release reaches.
  int32_t Count(const std::string& path) {
    auto item = RM().GetCacheResouceItem(Key(path), 0);
    return item ? item->RefCount() : -1000;
  }
};

TEST_F(ResourceManagerTest, SynchronousLoadsCountEachReferenceAndCacheOneObjectPerPath) {
  auto first = RM().LoadResource<engine::TextAsset>(kA);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->text(), std::string("text of ") + kA);
  auto second = RM().LoadResource<engine::TextAsset>(kA);
  EXPECT_EQ(second, first);
  EXPECT_EQ(Count(kA), 2);
  // The bundle was opened once for both.
  ASSERT_NE(ABM().FindLoadedBundle("common"), nullptr);
  // Two loads make the asset's count 2, but the bundle is counted once, when the asset enters the
  // cache.
  EXPECT_EQ(ABM().FindLoadedBundle("common")->RefCount, 1);

  EXPECT_EQ(RM().LoadResource<engine::TextAsset>("Assets/GameData/Common/none.txt"), nullptr);
  EXPECT_EQ(log.Count("ResouceItem is null, path: Assets/GameData/Common/none.txt"), 1u);
  EXPECT_EQ(RM().LoadResource<engine::TextAsset>(""), nullptr);
}

// The first load decides which object the path holds. A request for another type gets null and
// must leave the count alone, because a caller with no object has nothing to release.
TEST_F(ResourceManagerTest, APathCachedAsASpriteGivesNoTextureAndCountsNothing) {
  auto sprite = RM().LoadResource<engine::Sprite>(kCoin);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->rect().width, 4);
  EXPECT_EQ(RM().LoadResource<engine::Texture2D>(kCoin), nullptr);
  EXPECT_EQ(Count(kCoin), 1);
  EXPECT_EQ(RM().LoadResource<engine::Sprite>(kCoin), sprite);
  EXPECT_EQ(Count(kCoin), 2);
}

TEST_F(ResourceManagerTest, DoubleReleaseLogsOnceTheAssetHasLeftTheCache) {
  const std::string notCached = std::string("AssetDic里不存在改资源：") + kA + "  可能释放了多次";
  // Freed by the first release: the second one finds nothing.
  ASSERT_NE(RM().LoadResource<engine::TextAsset>(kA), nullptr);
  // The flag true drops the asset as soon as its count reaches 0. It was the only cached asset of
  // "common", so the bundle is unloaded with it.
  EXPECT_TRUE(RM().ReleaseResouce(kA, true));
  EXPECT_EQ(RM().GetCacheResouceItem(Key(kA), 0), nullptr);
  EXPECT_EQ(ABM().FindLoadedBundle("common"), nullptr);
  EXPECT_FALSE(RM().ReleaseResouce(kA, true));
  EXPECT_EQ(log.Count(notCached), 1u);

  // Kept in the cache: the count goes below 0 and says so, but the asset is still found.
  auto b = RM().LoadResource<engine::TextAsset>(kB);
  ASSERT_NE(b, nullptr);
  // With false the asset stays cached at 0, so the second release still finds it and returns true:
  // the count runs 1, 0, -1.
  EXPECT_TRUE(RM().ReleaseResouce(b, false));
  EXPECT_TRUE(RM().ReleaseResouce(b, false));
  EXPECT_EQ(Count(kB), -1);
  // The -1 in the expected message is the count after the second release, written straight after
  // "refcount < 0".
  EXPECT_EQ(log.Count(std::string("refcount < 0-1 ,") + b->name()), 1u);
  EXPECT_EQ(log.Count("AssetDic里不存在改资源：" + b->name()), 0u);
}

TEST_F(ResourceManagerTest, PreloadCachesWithoutAReference) {
  RM().PreloadRes(kC);
  auto item = RM().GetCacheResouceItem(Key(kC), 0);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->RefCount(), 0);
  // A preloaded asset sits on the unreferenced list from the start, so a trim or ClearCache may
  // free it before anyone has used it.
  EXPECT_TRUE(RM().IsUnreferenced(item));
  // Referenced again, it leaves the unreferenced list.
  ASSERT_NE(RM().LoadResource<engine::TextAsset>(kC), nullptr);
  EXPECT_FALSE(RM().IsUnreferenced(item));

  RM().PreloadRes("Assets/GameData/Common/none.txt");
  EXPECT_EQ(log.Count("ResouceItem is null, path: Assets/GameData/Common/none.txt"), 1u);
  // A missing preload is reported once, as a missing item, and not a second time as a failed load.
  EXPECT_EQ(log.Count("ResouceLoad Fail"), 0u);
}

TEST_F(ResourceManagerTest, ClearCacheFreesOnlyUnreferencedAssets) {
  auto kept = RM().LoadResource<engine::TextAsset>(kA);
  auto released = RM().LoadResource<engine::TextAsset>(kB);
  // The flag has to be false: true would free kB here and leave ClearCache nothing to do.
  RM().ReleaseResouce(released, false);
  RM().ClearCache();
  EXPECT_NE(RM().GetCacheResouceItem(Key(kA), 0), nullptr);
  EXPECT_EQ(RM().GetCacheResouceItem(Key(kB), 0), nullptr);
  // Both assets held "common", which made its count 2. Freeing kB gives one reference back and kA
  // keeps the bundle open.
  EXPECT_EQ(ABM().FindLoadedBundle("common")->RefCount, 1);
}

// Requests are joined by key while they wait. The later caller is added to the callback list, and
// its higher priority does not move the request to another queue.
TEST_F(ResourceManagerTest, TwoQueuedLoadsOfOnePathAreOneRequestWithTwoWaitersAtTheFirstPriority) {
  std::vector<std::string> order;
  RM().AsyncLoadResource(kA, Recorder("slow", order), LoadResPriority::RES_SLOW);
  RM().AsyncLoadResource(kA, Recorder("high", order), LoadResPriority::RES_HIGHT);
  // The pointer is read before any step, because the request leaves the loading table once it has
  // been served.
  const AsyncLoadResParam* request = RM().FindLoading(Key(kA));
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->m_Priority, LoadResPriority::RES_SLOW);
  EXPECT_EQ(request->m_CallBackList.size(), 2u);
  EXPECT_EQ(RM().QueuedCount(LoadResPriority::RES_SLOW), 1u);
  EXPECT_EQ(RM().QueuedCount(LoadResPriority::RES_HIGHT), 0u);

  ASSERT_TRUE(StepUntil([&] { return order.size() == 2; }));
  const std::string text = std::string("text of ") + kA;
  EXPECT_EQ(order, (std::vector<std::string>{"slow:" + text, "high:" + text}));
  // One load served both waiters, yet each of them owns a reference and has to release it.
  EXPECT_EQ(Count(kA), 2);
  EXPECT_EQ(RM().FindLoading(Key(kA)), nullptr);

  // Cached now: the next queued load answers at once.
  RM().AsyncLoadResource(kA, Recorder("cached", order), LoadResPriority::RES_SLOW);
  // No step lies between the request and this check, so the callback ran inside the call. Callers
  // must be ready for that whenever the path is cached.
  EXPECT_EQ(order.back(), "cached:" + text);
  EXPECT_EQ(Count(kA), 3);
}

TEST_F(ResourceManagerTest, AHighRequestQueuedBehindSlowOnesIsServedFirst) {
  std::vector<std::string> order;
  for (const char* p : {kA, kB, kC}) RM().AsyncLoadResource(p, Recorder(p, order), LoadResPriority::RES_SLOW);
  Step();  // the first slow request is being loaded now
  // kA is already under way and can't be overtaken. kH passes only the requests still waiting,
  // which gives the order kA, kH, kB, kC.
  RM().AsyncLoadResource(kH, Recorder(kH, order), LoadResPriority::RES_HIGHT);
  ASSERT_TRUE(StepUntil([&] { return order.size() == 4; }));
  ASSERT_EQ(order.size(), 4u);
  // Each entry reads "path:text of path". The paths hold no colon, so the part before the first
  // one is the label.
  EXPECT_EQ(order[0].substr(0, order[0].find(':')), kA);
  EXPECT_EQ(order[1].substr(0, order[1].find(':')), kH);
  EXPECT_EQ(order[2].substr(0, order[2].find(':')), kB);
  EXPECT_EQ(order[3].substr(0, order[3].find(':')), kC);
}

TEST_F(ResourceManagerTest, APassYieldsAFrameOnceItsTwentyMillisecondsAreSpent) {
  // The first callback costs some time on the injected clock; the second request starts in the
  // same frame while the budget lasts and one frame later once it is spent.
  struct Case {
    // Seconds that the first callback adds to the clock.
    double cost;
    // Frames between the two callbacks. It is 1 for 5 ms and 19 ms, which stay under the 20 ms
    // budget, and 2 for 25 ms, where the pass first gives up a frame.
    int gap;
  } cases[] = {{0.005, 1}, {0.019, 1}, {0.025, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cost);
    // The round before left both assets cached, and a cached path answers inside the call without
    // using the queue. In the first round there is nothing to release, so the results are ignored.
    RM().ReleaseResouce(kA, true);
    RM().ReleaseResouce(kB, true);
    // -1 means not called yet; the wait below ends when the second callback has set a real frame
    // number.
    int firstFrame = -1, secondFrame = -1;
    RM().AsyncLoadResource(
        kA,
        OnAsyncObjFinish([&](const std::string&, const LoadedObject&, const AssetParam&, const AssetParam&,
                             const AssetParam&) {
          firstFrame = engine::Time::frameCount();
          // Moving the injected clock spends the budget without real waiting, so the result does
          // not depend on the speed of the machine.
          clock.Advance(c.cost);
        }),
        LoadResPriority::RES_HIGHT);
    RM().AsyncLoadResource(kB,
                           OnAsyncObjFinish([&](const std::string&, const LoadedObject&, const AssetParam&,
                                                const AssetParam&, const AssetParam&) {
                             secondFrame = engine::Time::frameCount();
                           }),
                           LoadResPriority::RES_HIGHT);
    ASSERT_TRUE(StepUntil([&] { return secondFrame >= 0; }));
    EXPECT_EQ(secondFrame - firstFrame, c.gap);
  }
}

// Three waiters share one request: one throws, one records, one is null. The exception is caught
// and logged for its own waiter, so the others are still served.
TEST_F(ResourceManagerTest, WaitersAreCalledInOrderEvenWhenOneThrows) {
  std::vector<std::string> order;
  RM().AsyncLoadResource(kA,
                         OnAsyncObjFinish([](const std::string&, const LoadedObject&, const AssetParam&,
                                             const AssetParam&, const AssetParam&) {
                           throw std::runtime_error("broken waiter");
                         }),
                         LoadResPriority::RES_MIDDLE);
  RM().AsyncLoadResource(kA, Recorder("after", order), LoadResPriority::RES_MIDDLE);
  // A null callback is accepted when queued and reported only when its turn comes. It still counts
  // a reference.
  RM().AsyncLoadResource(kA, nullptr, LoadResPriority::RES_MIDDLE);
  // The wait ends with the second waiter, yet the third one's log line is checked right after it.
  // This holds because one step serves the whole callback list.
  ASSERT_TRUE(StepUntil([&] { return !order.empty(); }));
  EXPECT_EQ(log.Count("异步加载出现异常，请根据错误日志进行排查：broken waiter"), 1u);
  EXPECT_EQ(log.Count(std::string("资源加载失败，回调或者对象为空！") + kA), 1u);
  EXPECT_EQ(order.size(), 1u);
  // Every waiter counted its reference.
  EXPECT_EQ(Count(kA), 3);
}

// The asset is in the cache before the waiters are called, so the nested request is answered from
// there. It must neither join the request being served nor leave a new one in the loading table.
TEST_F(ResourceManagerTest, AWaiterAskingForTheSamePathAgainGetsTheCachedAssetAndItsOwnReference) {
  std::vector<std::string> order;
  RM().AsyncLoadResource(
      kA,
      OnAsyncObjFinish([&](const std::string&, const LoadedObject&, const AssetParam&, const AssetParam&,
                           const AssetParam&) {
        order.push_back("first");
        RM().AsyncLoadResource(kA, Recorder("again", order), LoadResPriority::RES_SLOW);
      }),
      LoadResPriority::RES_SLOW);
  ASSERT_TRUE(StepUntil([&] { return order.size() == 2; }));
  EXPECT_EQ(order[1], std::string("again:text of ") + kA);
  // One reference belongs to the outer request and one to the nested one.
  EXPECT_EQ(Count(kA), 2);
  EXPECT_EQ(RM().FindLoading(Key(kA)), nullptr);
}

TEST_F(ResourceManagerTest, AFailedQueuedLoadStillCallsItsWaitersWithNothing) {
  std::vector<std::string> order;
  RM().AsyncLoadResource("Assets/GameData/Common/none.txt", Recorder("none", order), LoadResPriority::RES_SLOW);
  ASSERT_TRUE(StepUntil([&] { return !order.empty(); }));
  // The callback has to run on failure too, or the caller would wait forever; a null asset is how
  // it learns of the failure.
  EXPECT_EQ(order[0], "none:<null>");
  EXPECT_EQ(log.Count("ResouceItem is null, path: Assets/GameData/Common/none.txt"), 1u);
}

TEST_F(ResourceManagerTest, CancellingWorksOnlyWhileTheRequestWaits) {
  auto record = std::make_shared<ResouceObj>();
  // The key is set by hand, so that the record names the asset whose load is to be cancelled.
  record->m_Crc = Key(kA);
  int finished = 0;
  OnAsyncFinsih finish([&](const std::string&, const std::shared_ptr<ResouceObj>&, const AssetParam&,
                           const AssetParam&, const AssetParam&) { ++finished; });
  RM().AsyncLoadResource(kA, record, finish, LoadResPriority::RES_SLOW);
  // The record was the only waiter, so cancelling removes the whole request, and a second cancel
  // finds nothing and returns false.
  EXPECT_TRUE(RM().CancleLoad(record));
  EXPECT_EQ(RM().FindLoading(Key(kA)), nullptr);
  EXPECT_FALSE(RM().CancleLoad(record));

  RM().AsyncLoadResource(kA, record, finish, LoadResPriority::RES_SLOW);
  Step();  // now loading
  // Once the load has begun, cancelling is refused and the callback still comes, so the caller has
  // to keep handling it.
  EXPECT_FALSE(RM().CancleLoad(record));
  // The value is 1 and not 2 because the cancelled request never called back.
  ASSERT_TRUE(StepUntil([&] { return finished == 1; }));
  ASSERT_NE(record->m_ResItem, nullptr);
  EXPECT_EQ(record->m_ResItem->m_Crc, Key(kA));
}

TEST_F(ResourceManagerTest, AtlasSpritesByNameWithTheAtlasSuffixAdded) {
  content.Write("Assets/GameData/Tex/_Tex.spriteatlas", R"({"packables":["Assets/GameData/Tex/"]})");
  content.WritePng("Assets/GameData/Tex/gem.png", 3, 5, {0, 0, 255, 255});
  PackAndInstall();
  // SetUp already read a configuration without the atlas. That state is dropped so that the new
  // file is what the lookups use.
  ABM().ResetState();
  LoadConfig(BundleModuleEnum::AllGame);
  auto gem = RM().LoadAtlasSprite("Assets/GameData/Tex/_Tex", "gem");
  ASSERT_NE(gem, nullptr);
  // The picture also exists as a loose file in the same folder; packed() shows that this sprite
  // came out of the atlas.
  EXPECT_TRUE(gem->packed());
  EXPECT_EQ(gem->rect().height, 5);
  // The path with the suffix leads to the same atlas and the same sprite object as the path
  // without it.
  EXPECT_EQ(RM().LoadAtlasSprite("Assets/GameData/Tex/_Tex.spriteatlas", "gem"), gem);
  // A name the atlas lacks gives null and one log line with that name. An unknown atlas and an
  // empty path also give null.
  EXPECT_EQ(RM().LoadAtlasSprite("Assets/GameData/Tex/_Tex", "ruby"), nullptr);
  EXPECT_EQ(log.Count("没有找到名字为ruby的图片 请检查图片名称是否正确！"), 1u);
  EXPECT_EQ(RM().LoadAtlasSprite("Assets/GameData/Tex/_None", "gem"), nullptr);
  EXPECT_EQ(RM().LoadAtlasSprite("", "gem"), nullptr);
}

TEST_F(ResourceManagerTest, LoadsThatFailGiveTheirBundleReferencesBack) {
  // Assets the configuration lists but the installed bundles no longer hold (an update that
  // took them out after the configuration was read).
  const std::string gone = "Assets/GameData/Common/gone.txt";
  const std::string atlas = "Assets/GameData/Tex/_Tex";
  content.Write(gone, "gone");
  content.Write(atlas + ".spriteatlas", R"({"packables":["Assets/GameData/Tex/"]})");
  PackAndInstall();
  const auto config = dataDir.path() / "Origin" / "AllGame" / "allgameassetbundleconfig";
  // The mismatch is made in steps: pack with both assets, keep that configuration's bytes, delete
  // the sources, pack again, then write the old configuration over the new one. It now lists two
  // assets that the bundles lack.
  const auto oldConfig = testsupport::ReadFileBytes(config);
  std::filesystem::remove(content.content() / gone);
  std::filesystem::remove(content.content() / (atlas + ".spriteatlas"));
  PackAndInstall();
  testsupport::WriteFileBytes(config, std::string(oldConfig.begin(), oldConfig.end()));
  ABM().ResetState();
  LoadConfig(BundleModuleEnum::AllGame);

  // Runs one queued load to its end before returning, because the callback writes into a vector
  // local to this lambda.
  auto queued = [this](const std::string& path, bool isSprite) {
    std::vector<std::string> order;
    RM().AsyncLoadResource(path, Recorder("q", order), LoadResPriority::RES_SLOW, isSprite);
    ASSERT_TRUE(StepUntil([&] { return !order.empty(); }));
    EXPECT_EQ(order[0], "q:<null>");
  };
  // A way to fail, which checks its own null result, and the bundle that must be closed again
  // afterwards.
  struct Row {
    const char* what;
    std::function<void()> fail;
    const char* bundle;
  };
  const Row rows[] = {
      {"a text asked for as a texture, three times",
       [] {
         // kA exists, so the bundle is opened and only the type is wrong. Three rounds would let
         // references that are not given back pile up.
         for (int i = 0; i < 3; ++i) EXPECT_EQ(RM().LoadResource<engine::Texture2D>(kA), nullptr);
       },
       "common"},
      {"a typed load of a missing asset", [&] { EXPECT_EQ(RM().LoadResource<engine::TextAsset>(gone), nullptr); },
       "common"},
      {"an instance load of a missing asset",
       [&] {
         // An instance load returns null as well, and the record must not hold the bundle open.
         auto record = std::make_shared<ResouceObj>();
         EXPECT_EQ(RM().LoadResource(gone, record), nullptr);
       },
       "common"},
      {"a preload of a missing asset", [&] { RM().PreloadRes(gone); }, "common"},
      {"an atlas missing from its bundle", [&] { EXPECT_EQ(RM().LoadAtlasSprite(atlas, "coin"), nullptr); }, "tex"},
      {"a queued load of a text as a sprite", [&] { queued(kA, true); }, "common"},
      {"a queued load of a missing asset", [&] { queued(gone, false); }, "common"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    r.fail();
    // The bundle was opened for the failed load, so finding it unloaded means that its count went
    // back to 0.
    EXPECT_EQ(ABM().FindLoadedBundle(r.bundle), nullptr);
    // A good load afterwards counts one reference, and its release unloads the bundle.
    const char* good = std::string(r.bundle) == "tex" ? kCoin : kB;
    ASSERT_TRUE(std::string(r.bundle) == "tex" ? RM().LoadResource<engine::Sprite>(good) != nullptr
                                                : RM().LoadResource<engine::TextAsset>(good) != nullptr);
    ASSERT_NE(ABM().FindLoadedBundle(r.bundle), nullptr);
    // Exactly 1 shows that the failure left the count neither too high nor too low.
    EXPECT_EQ(ABM().FindLoadedBundle(r.bundle)->RefCount, 1);
    EXPECT_TRUE(RM().ReleaseResouce(good, true));
    EXPECT_EQ(ABM().FindLoadedBundle(r.bundle), nullptr);
    // Each row starts from nothing loaded.
    RM().ResetState();
    ABM().ResetState();
    LoadConfig(BundleModuleEnum::AllGame);
    // Init hands the manager its host again after the reset; the last two rows queue loads and
    // need it.
    RM().Init(host);
  }
}

// Init on another host must not leave callers waiting. It ends the load under way and the queued
// ones, calling each waiter with nothing.
TEST_F(ResourceManagerTest, ASecondInitEndsTheLoadsQueuedBeforeIt) {
  std::vector<std::string> order;
  RM().AsyncLoadResource(kA, Recorder("a", order), LoadResPriority::RES_SLOW);
  Step();  // kA is being loaded now
  ASSERT_TRUE(order.empty());
  RM().AsyncLoadResource(kB, Recorder("b", order), LoadResPriority::RES_SLOW);
  // This joins the waiting kB request as its second waiter, so b2 is called right after b despite
  // its higher priority.
  RM().AsyncLoadResource(kB, Recorder("b2", order), LoadResPriority::RES_HIGHT);
  auto record = std::make_shared<ResouceObj>();
  record->m_Crc = Key(kC);
  int instanceCalls = 0;
  RM().AsyncLoadResource(kC, record,
                         OnAsyncFinsih([&](const std::string&, const std::shared_ptr<ResouceObj>& r, const AssetParam&,
                                           const AssetParam&, const AssetParam&) {
                           ++instanceCalls;
                           // The record comes back without an item, which tells the caller that
                           // the load did not succeed.
                           EXPECT_EQ(r->m_ResItem, nullptr);
                         }),
                         LoadResPriority::RES_MIDDLE);

  auto* other = engine::GameObject::Create("Main2")->AddComponent<assetstest::Host>();
  RM().Init(other);
  // No step has run since Init, so the callbacks came from inside it, starting with the load that
  // was under way.
  EXPECT_EQ(order, (std::vector<std::string>{"a:<null>", "b:<null>", "b2:<null>"}));
  EXPECT_EQ(instanceCalls, 1);
  for (const char* p : {kA, kB, kC}) EXPECT_EQ(RM().FindLoading(Key(p)), nullptr) << p;
  // The bundle opened for the load that was under way is given back.
  EXPECT_EQ(ABM().FindLoadedBundle("common"), nullptr);
  // A few frames more show that the ended loads do not call back a second time.
  for (int i = 0; i < 5; ++i) Step();
  EXPECT_EQ(order.size(), 3u);

  // The new routine serves later requests for the same keys.
  order.clear();
  RM().AsyncLoadResource(kA, Recorder("again", order), LoadResPriority::RES_SLOW);
  ASSERT_TRUE(StepUntil([&] { return !order.empty(); }));
  EXPECT_EQ(order[0], std::string("again:text of ") + kA);
  // Both counts are 1, so nothing of the ended load of kA was left behind.
  EXPECT_EQ(Count(kA), 1);
  EXPECT_EQ(ABM().FindLoadedBundle("common")->RefCount, 1);
}

// Bundles and their reference counts across assets.
class BundleCountTest : public AssetsTest {};

TEST_F(BundleCountTest, ADependencySharedByTwoAssetsStaysLoadedUntilBothAreReleased) {
  content.Write("Assets/GameData/Shared/font.txt", "shared");
  content.Write("Assets/GameData/X/x.txt", "x");
  content.Write("Assets/GameData/Y/y.txt", "y");
  content.Layout("AllGame", R"({"bundles":[
      {"name":"shared","assets":["Assets/GameData/Shared/"]},
      {"name":"x","assets":["Assets/GameData/X/"],"dependencies":["shared"]},
      {"name":"y","assets":["Assets/GameData/Y/"],"dependencies":["shared"]}]})");
  PackAndInstall();
  LoadConfig(BundleModuleEnum::AllGame);
  ASSERT_NE(RM().LoadResource<engine::TextAsset>("Assets/GameData/X/x.txt"), nullptr);
  ASSERT_NE(RM().LoadResource<engine::TextAsset>("Assets/GameData/Y/y.txt"), nullptr);
  ASSERT_NE(ABM().FindLoadedBundle("shared"), nullptr);
  // Bundles x and y each hold one reference to the bundle they depend on.
  EXPECT_EQ(ABM().FindLoadedBundle("shared")->RefCount, 2);

  // Freeing x.txt closes bundle x, which gives up its reference to "shared": 2 becomes 1. Only the
  // release of y.txt brings it to 0.
  RM().ReleaseResouce("Assets/GameData/X/x.txt", true);
  EXPECT_EQ(ABM().FindLoadedBundle("x"), nullptr);
  ASSERT_NE(ABM().FindLoadedBundle("shared"), nullptr);
  EXPECT_EQ(ABM().FindLoadedBundle("shared")->RefCount, 1);
  RM().ReleaseResouce("Assets/GameData/Y/y.txt", true);
  EXPECT_EQ(ABM().FindLoadedBundle("shared"), nullptr);
  EXPECT_EQ(ABM().FindLoadedBundle("y"), nullptr);
}

TEST_F(BundleCountTest, TheFiveHundredthUnreferencedAssetFreesTheOldestHalfWithTheirBundles) {
  // 520 text assets in ten bundles of 52: a[i] lies in bundle b(i / 52).
  auto path = [](int i) { return "Assets/GameData/Many/b" + std::to_string(i / 52) + "/a" + std::to_string(i) + ".txt"; };
  std::string layout = R"({"bundles":[)";
  // Builds one bundle entry for each of the ten folders, with a comma before every entry but the
  // first.
  for (int b = 0; b < 10; ++b)
    layout += std::string(b ? "," : "") + R"({"name":"b)" + std::to_string(b) + R"(","assets":["Assets/GameData/Many/b)" +
              std::to_string(b) + R"(/"]})";
  layout += "]}";
  for (int i = 0; i < 520; ++i) content.Write(path(i), "asset " + std::to_string(i));
  content.Layout("AllGame", layout);
  PackAndInstall();
  LoadConfig(BundleModuleEnum::AllGame);

  // Stops at a511 so that a519 is still uncached and can be the store that sets off the trim.
  for (int i = 0; i <= 511; ++i) ASSERT_NE(RM().LoadResource<engine::TextAsset>(path(i)), nullptr) << i;
  // a0 and a1 stay referenced; a2..a502 are released, oldest first: 501 entries.
  for (int i = 2; i <= 502; ++i) RM().ReleaseResouce(path(i), false);
  // a2 is referenced again and leaves the list, which holds 500 entries now.
  EXPECT_EQ(RM().IncreaseResouceRef(Key(path(2))), 1);
  // 501 releases minus the one taken back. Releasing alone did not trim, although the list had
  // passed 500; the check comes when an asset is stored.
  EXPECT_EQ(RM().NoRefrenceCount(), 500);
  // The next store trims the 250 entries released longest ago: a3..a252.
  ASSERT_NE(RM().LoadResource<engine::TextAsset>(path(519)), nullptr);
  EXPECT_EQ(RM().NoRefrenceCount(), 250);

  auto cached = [&](int i) { return RM().GetCacheResouceItem(Key(path(i)), 0) != nullptr; };
  // The edges of the trim: 0 and 1 were never released, 2 was taken back, 253 is the oldest
  // survivor, 502 the last released, 511 was never released and 519 has just been loaded.
  for (int i : {0, 1, 2, 253, 502, 511, 519}) EXPECT_TRUE(cached(i)) << i;
  for (int i : {3, 100, 252}) EXPECT_FALSE(cached(i)) << i;
  int freed = 0;
  for (int i = 3; i <= 252; ++i) freed += cached(i) ? 0 : 1;
  EXPECT_EQ(freed, 250);

  // b0 keeps a0..a2; b1..b3 (a52..a207) went; b4 keeps a253..a259.
  EXPECT_NE(ABM().FindLoadedBundle("b0"), nullptr);
  for (const char* gone : {"b1", "b2", "b3"}) EXPECT_EQ(ABM().FindLoadedBundle(gone), nullptr) << gone;
  ASSERT_NE(ABM().FindLoadedBundle("b4"), nullptr);
  // b4 holds a208 to a259. The trim took a208 to a252, so seven assets, a253 to a259, still count
  // on it.
  EXPECT_EQ(ABM().FindLoadedBundle("b4")->RefCount, 7);
}

TEST_F(BundleCountTest, AModuleLoadedLaterKeepsTheEarlierModulesItemForASharedKey) {
  content.Write("Assets/GameData/GameHall/Shared/x.txt", "from AllGame");
  content.Layout("AllGame", R"({"bundles":[{"name":"hall","assets":["Assets/GameData/GameHall/Shared/"]}]})");
  content.Write("Assets/GameData/GameHall/Shared2/y.txt", "only Skin");
  content.Layout("Skin", R"({"bundles":[{"name":"skinhall","assets":["Assets/GameData/GameHall/Shared/x.txt",
      "Assets/GameData/GameHall/Shared2/"]}]})");
  PackAndInstall();
  LoadConfig(BundleModuleEnum::AllGame);
  // The order matters: AllGame registers the key of x.txt first, and Skin's entry for the same key
  // must not replace it.
  LoadConfig(BundleModuleEnum::Skin);
  auto item = ABM().FindResourceItme(Key("Assets/GameData/GameHall/Shared/x.txt"));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->m_BundleModule, BundleModuleEnum::AllGame);
  // Both bundles are packed from the same x.txt, so its text can't tell them apart. The module and
  // bundle name of the item show which entry was kept.
  EXPECT_EQ(item->m_ABName, "hall");
  EXPECT_EQ(RM().LoadResource<engine::TextAsset>("Assets/GameData/GameHall/Shared/x.txt")->text(), "from AllGame");
  EXPECT_EQ(RM().LoadResource<engine::TextAsset>("Assets/GameData/GameHall/Shared2/y.txt")->text(), "only Skin");
  EXPECT_EQ(ABM().FindResourceItme(Key("Assets/GameData/GameHall/Shared2/y.txt"))->m_BundleModule,
            BundleModuleEnum::Skin);
}

TEST_F(BundleCountTest, EncipheredBundlesOpenWithTheKeyOfTheSettings) {
  content.Write("Assets/GameData/Secret/s.txt", "deciphered");
  content.Layout("AllGame", R"({"bundles":[{"name":"secret","assets":["Assets/GameData/Secret/"]}]})");
  PackAndInstall(std::string("0123456789abcdef0123456789abcdef"));
  LoadConfig(BundleModuleEnum::AllGame);
  auto text = RM().LoadResource<engine::TextAsset>("Assets/GameData/Secret/s.txt");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "deciphered");

  // A wrong key opens nothing and says why without naming the key.
  ABM().ResetState();
  // Both managers are cleared, so that neither a cached text nor an open bundle can answer in
  // place of the files.
  RM().ResetState();
  auto wrong = std::make_shared<AssetBundleSetting>();
  wrong->IsEncryption = true;
  wrong->EncryptionKey = "fedcba9876543210fedcba9876543210";
  // The settings change after packing, so the files on disk are still enciphered with the first
  // key.
  AssetBundleSetting::SetDefine(wrong);
  // The configuration lies in a bundle of its own, so the wrong key already shows here, before any
  // asset is asked for.
  EXPECT_FALSE(ABM().LoadAssetBundleConfig(BundleModuleEnum::AllGame));
  EXPECT_EQ(log.Count("configAB load fialed"), 1u);
  EXPECT_EQ(log.Count("fedcba9876543210"), 0u);
}

TEST_F(BundleCountTest, ConfigurationsAndBundleNamesThatDoNotFit) {
  content.Write("Assets/GameData/Common/a.txt", "a");
  content.Layout("AllGame", R"({"bundles":[{"name":"common","assets":["Assets/GameData/Common/"]}]})");
  PackAndInstall();
  // No files for that module.
  EXPECT_FALSE(ABM().LoadAssetBundleConfig(BundleModuleEnum::Pass));
  EXPECT_EQ(log.Count("configAB load fialed"), 1u);
  // A bundle name is a file name in its module's folder, nothing else.
  EXPECT_EQ(ABM().LoadAssetBundle(BundleModuleEnum::Skin, "../AllGame/common"), nullptr);
  // From Skin's folder this name would lead to AllGame's existing bundle. It is refused for its
  // form, not because a file is missing.
  EXPECT_EQ(log.Count("refused bundle name '../AllGame/common'"), 1u);
  // A missing bundle file is silent.
  log.Clear();
  EXPECT_EQ(ABM().LoadAssetBundle(BundleModuleEnum::AllGame, "missing"), nullptr);
  // The log was cleared just before, so any line at all would come from the missing file.
  EXPECT_TRUE(log.lines().empty());
  // The hot-patch manager may point at another folder.
  ABM().ComputeABPath = [&](BundleModuleEnum, const std::string& name) {
    // Points into the packer's own output, which holds the same bundles as the installed folder.
    return (content.out() / "StreamingAssets" / "Bundle" / "AllGame" / name).string();
  };
  EXPECT_TRUE(ABM().LoadAssetBundleConfig(BundleModuleEnum::AllGame));
  // The logged path shows that the configuration was read through the replaced function.
  EXPECT_EQ(log.Count("LoadAssetBundleConfig configPath:" +
                      (content.out() / "StreamingAssets" / "Bundle" / "AllGame" / "allgameassetbundleconfig").string()),
            1u);
}

}  // namespace
