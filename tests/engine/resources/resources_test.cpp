// Packaged resources: by path and type, load all of a folder, settings assets, unload unused,
// async; and the packaged folder the build makes from content/.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/application.h"
#include "engine/resources/asset_bundle.h"
#include "engine/resources/audio_clip.h"
#include "engine/resources/bundle_format.h"
#include "engine/resources/resources.h"
#include "engine/resources/scriptable_object.h"
#include "engine/resources/sprite.h"
#include "engine/resources/text_asset.h"
#include "engine/resources/texture2d.h"
#include "resource_test_util.h"
#include "support/log_capture.h"
#include "support/packed_content.h"

namespace {

namespace fs = std::filesystem;
using engine::Resources;

struct PanelSettings : engine::ScriptableObject {
  // Has to equal the "$type" text in the JSON, which is how a file finds its type.
  static constexpr const char* kTypeName = "PanelSettings";
  int sortingOrder = 0;
  std::string title;
  void ReadFields(const nlohmann::json& j) override {
    // Required: at() throws when the key is missing and get<int>() when it is no number, as with
    // "high" in BadPanel.asset. The load then gives null.
    sortingOrder = j.at("sortingOrder").get<int>();
    // Optional: a file without a title gets an empty one.
    title = j.value("title", "");
  }
};

class ResourcesTest : public restest::ResourceTest {
 protected:
  void SetUp() override {
    // Binds the main-thread queue to this thread, which Pump relies on when it drains the queue.
    ResourceTest::SetUp();
    c.Write("Resources/Txts/a.txt", "A");
    c.Write("Resources/Txts/b.json", R"({"b":2})");
    c.Write("Resources/Txts/sub/c.txt", "C");
    c.Write("Resources/Txts/README.unknown", "not an asset");
    c.WritePng("Resources/Imgs/coin.png", 8, 4, {1, 2, 3, 255});
    c.Write("Resources/Imgs/coin.png.meta", R"({"border":[2,1,2,1]})");
    c.Write("Resources/Panel.asset", R"({"$type":"PanelSettings","sortingOrder":120,"title":"Shop"})");
    c.Write("Resources/BadPanel.asset", R"({"$type":"PanelSettings","sortingOrder":"high"})");
    c.Write("Resources/Other.asset", R"({"$type":"SomethingElse","x":1})");
    c.Write("Resources/NotJson.asset", "{");
    // 4000 frames at 8000 per second make the half second that the clip length is checked against.
    c.Write("Resources/Sounds/beep.wav", restest::Wav(1, 8000, 8, 4000));
    // A failed assertion here leaves SetUp before the root is changed, and the test body does not
    // run.
    ASSERT_TRUE(c.Pack());
    Resources::SetRoot(c.resources());
  }
  void TearDown() override { Resources::SetRoot(Resources::DefaultPackagedFolder() / "Resources"); }
  testsupport::PackedContent c;
};

TEST_F(ResourcesTest, LoadsByPathWithoutExtensionAndType) {
  auto a = Resources::Load<engine::TextAsset>("Txts/a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->text(), "A");
  // A second load hands out the same object while the first is still held.
  EXPECT_EQ(Resources::Load<engine::TextAsset>("Txts/a"), a);
  // The path goes without its extension; with it, nothing is found.
  EXPECT_EQ(Resources::Load<engine::TextAsset>("Txts/a.txt"), nullptr);
  EXPECT_EQ(Resources::Load<engine::Texture2D>("Txts/a"), nullptr);
  EXPECT_EQ(Resources::Load("Txts/missing"), nullptr);

  auto sprite = Resources::Load<engine::Sprite>("Imgs/coin");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->border(), (engine::Vector4{2, 1, 2, 1}));
  // A sprite covers its whole image, here 8 by 4.
  EXPECT_EQ(sprite->rect(), (engine::Rect{0, 0, 8, 4}));
  EXPECT_EQ(sprite->texture(), Resources::Load<engine::Texture2D>("Imgs/coin"));
  // The image can be had as a sprite or as a texture; without a type the texture is what comes
  // back.
  EXPECT_EQ(Resources::Load("Imgs/coin")->kind(), engine::AssetKind::Texture2D);

  auto clip = Resources::Load<engine::AudioClip>("Sounds/beep");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(clip->frequency(), 8000);
  EXPECT_FLOAT_EQ(clip->length(), 0.5f);
}

TEST_F(ResourcesTest, LoadAllTakesTheFolderAndItsSubFoldersInPathOrder) {
  auto texts = Resources::LoadAll<engine::TextAsset>("Txts");
  std::vector<std::string> names;
  for (auto& t : texts) names.push_back(t->name());
  // The order is that of the paths: a.txt, b.json, sub/c.txt. README.unknown is not among them.
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));
  // A slash at the end of the folder is accepted.
  EXPECT_EQ(Resources::LoadAll<engine::TextAsset>("Txts/sub/").size(), 1u);
  EXPECT_EQ(Resources::LoadAll<engine::Sprite>("Imgs").size(), 1u);
  EXPECT_TRUE(Resources::LoadAll("Nothing").empty());
}

TEST_F(ResourcesTest, SettingsAssetsReadIntoTheirRegisteredType) {
  testsupport::LogCapture log;
  auto panel = Resources::Load<PanelSettings>("Panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->sortingOrder, 120);
  EXPECT_EQ(panel->title, "Shop");
  EXPECT_EQ(panel->typeName(), "PanelSettings");
  // Loaded without naming the type, the registered type is still made.
  EXPECT_NE(engine::AssetCast<PanelSettings>(Resources::Load("Panel", engine::AssetKind::Settings)), nullptr);

  // The file names the right type but its sortingOrder is text, so ReadFields throws; the caller
  // sees null and a log line instead of the exception.
  EXPECT_EQ(Resources::Load<PanelSettings>("BadPanel"), nullptr);
  EXPECT_TRUE(log.Contains("does not read"));
  EXPECT_EQ(Resources::Load<engine::ScriptableObject>("NotJson"), nullptr);

  // A type nobody registered still loads as a plain ScriptableObject, with its fields left as JSON
  // in data().
  auto other = Resources::Load<engine::ScriptableObject>("Other");
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->typeName(), "SomethingElse");
  EXPECT_EQ(other->data().at("x"), 1);
  // Asking for a type the file does not name gives null, not a panel with default values.
  EXPECT_EQ(Resources::Load<PanelSettings>("Other"), nullptr);
}

TEST_F(ResourcesTest, UnloadUnusedForgetsWhatNobodyHolds) {
  auto held = Resources::Load<engine::TextAsset>("Txts/a");
  const int heldId = held->GetInstanceID();
  // Just the number is kept: the pointer returned by Load is gone at the end of the statement, so
  // nothing in the test holds b.
  const int droppedId = Resources::Load<engine::TextAsset>("Txts/b")->GetInstanceID();
  // A weak pointer watches the texture without keeping it alive; the sprite it was reached through
  // is dropped at once.
  std::weak_ptr<engine::Texture2D> texture = Resources::Load<engine::Sprite>("Imgs/coin")->texture();

  auto op = Resources::UnloadUnusedAssets();
  ASSERT_TRUE(restest::Pump(op));
  EXPECT_EQ(Resources::Load<engine::TextAsset>("Txts/a")->GetInstanceID(), heldId);
  // A new id shows that b was loaded again. Addresses would prove nothing, since a new object can
  // land where the old one was.
  EXPECT_NE(Resources::Load<engine::TextAsset>("Txts/b")->GetInstanceID(), droppedId);
  // The sprite went, and with it the last hold on its texture.
  EXPECT_TRUE(texture.expired());

  Resources::UnloadAsset(held);
  // UnloadAsset makes Resources forget the object even though it is held, so the next load makes
  // another, while the held one stays usable.
  EXPECT_NE(Resources::Load<engine::TextAsset>("Txts/a"), held);
  EXPECT_TRUE(engine::Alive(held));
}

TEST_F(ResourcesTest, AsyncLoadFinishesOnTheMainThread) {
  auto req = Resources::LoadAsync<engine::Sprite>("Imgs/coin");
  // Finishes the pool work without draining the main-thread queue, so the check below shows that
  // the request is completed by the drain and not by the worker.
  engine::TaskPool::Shared().WaitIdle();
  EXPECT_FALSE(req->isDone());
  ASSERT_TRUE(restest::Pump(req));
  EXPECT_EQ(req->Get<engine::Sprite>(), Resources::Load<engine::Sprite>("Imgs/coin"));

  // A missing asset still completes the request, with a null asset, so whoever waits is not left
  // hanging.
  auto missing = Resources::LoadAsync<engine::TextAsset>("Txts/none");
  ASSERT_TRUE(restest::Pump(missing));
  EXPECT_EQ(missing->asset, nullptr);
}

// What the build packed from content/: the packaged resources and every configured asset of
// every module, loaded out of its bundle together with the bundles it depends on.
TEST(PackagedBuild, EveryConfiguredAssetLoadsFromItsBundle) {
  // ResourceTest does this for the other tests; a plain TEST has to do it itself.
  engine::MainThreadQueue::Instance().BindToCurrentThread();
  namespace bf = engine::bundle_format;
  const fs::path packaged = Resources::DefaultPackagedFolder();
  // Building this test binary alone packs the content too, and packs it again after an edit.
  const fs::path stamp = packaged / ".packed";
  // Has to stop the test, because last_write_time throws for a file that does not exist.
  ASSERT_TRUE(fs::exists(stamp)) << "the packaged folder was not built with the tests";
  for (const auto& e : fs::recursive_directory_iterator(KORVEL_CONTENT_DIR)) {
    if (!e.is_regular_file()) continue;
    // An equal time passes; a content file newer than the stamp means that the packed folder is
    // out of date.
    EXPECT_LE(e.last_write_time(), fs::last_write_time(stamp)) << e.path() << " changed after the last packing";
  }
  Resources::SetRoot(packaged / bf::kResourcesFolder);
  auto setting = Resources::Load<engine::ScriptableObject>("AssetBundleSetting");
  ASSERT_NE(setting, nullptr);
  EXPECT_EQ(setting->typeName(), "AssetBundleSetting");
  ASSERT_NE(Resources::Load<engine::TextAsset>("Version"), nullptr);

  for (const std::string module : {"AllGame", "Skin"}) {
    auto md5 = Resources::Load<engine::TextAsset>(bf::Md5ListName(module));
    ASSERT_NE(md5, nullptr) << module;
    std::string error;
    ASSERT_TRUE(bf::ReadMd5List(md5->text(), &error)) << error;

    const fs::path dir = packaged / bf::kStreamingAssetsFolder / bf::kBundleFolder / module;
    // The engine's streaming-assets folder is where the packer put the module's bundles.
    EXPECT_TRUE(fs::exists(fs::path(engine::Application::streamingAssetsPath) / bf::kBundleFolder / module /
                           bf::ConfigBundleName(module)));
    auto config = engine::AssetBundle::LoadFromFile((dir / bf::ConfigBundleName(module)).string());
    ASSERT_NE(config, nullptr) << module;
    auto list = bf::ReadConfigList(config->LoadAsset<engine::TextAsset>(bf::ConfigBundleName(module))->text(), &error);
    config->Unload(false);
    ASSERT_TRUE(list) << error;
    ASSERT_FALSE(list->empty());
    for (const auto& r : *list) {
      EXPECT_EQ(r.Crc, bf::Crc32(r.Path));
      std::vector<std::shared_ptr<engine::AssetBundle>> opened;
      // Dependencies are opened before the bundle of the asset, because a template looks its
      // references up while it is being read. Holding them in opened keeps them until the load is
      // over.
      for (const auto& name : r.ABDependce) opened.push_back(engine::AssetBundle::LoadFromFile((dir / name).string()));
      auto bundle = engine::AssetBundle::LoadFromFile((dir / r.ABName).string());
      ASSERT_NE(bundle, nullptr) << r.ABName;
      EXPECT_NE(bundle->LoadAsset(r.AssetName), nullptr) << r.Path;
      // Closes everything after each record, so the next one starts with no bundle open and can
      // open the same files again.
      engine::AssetBundle::UnloadAllAssetBundles(true);
    }
  }
}

}  // namespace
