// Bundle files made by the packer: loads by name and type, at once and on the task pool, load
// all, unload keeping or destroying objects, and bad files.
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/application.h"
#include "engine/resources/asset_bundle.h"
#include "engine/runtime.h"
#include "engine/tween/tween_manager.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_update.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/resources/bundle_format.h"
#include "engine/resources/sprite.h"
#include "engine/resources/sprite_atlas.h"
#include "engine/resources/template.h"
#include "engine/resources/text_asset.h"
#include "engine/resources/texture2d.h"
#include "resource_test_util.h"
#include "support/log_capture.h"
#include "support/packed_content.h"

namespace {

namespace fs = std::filesystem;
using engine::AssetBundle;
using engine::AssetKind;

// Packs three bundles afresh for each test: "common" with text and JSON, "tex" with two images and
// an atlas over their folder, and "bad" with an image that cannot be decoded.
class BundleTest : public restest::ResourceTest {
 protected:
  void SetUp() override {
    ResourceTest::SetUp();
    c.Write("Assets/GameData/Common/a.txt", "alpha");
    c.Write("Assets/GameData/Common/b.json", R"({"b":1})");
    c.WritePng("Assets/GameData/Tex/coin.png", 4, 4, {255, 0, 0, 255});
    // The pivot is a fraction of the image size: 0.5 and 0 of a 4 x 4 image become the pixel pivot
    // (2, 0) expected later. The gem image gets no such sidecar.
    c.Write("Assets/GameData/Tex/coin.png.meta", R"({"pivot":[0.5,0],"border":[1,1,1,1],"pixelsPerUnit":50})");
    c.WritePng("Assets/GameData/Tex/gem.png", 3, 5, {0, 0, 255, 255});
    c.Write("Assets/GameData/Tex/_Tex.spriteatlas", R"({"packables":["Assets/GameData/Tex/"]})");
    // Packing succeeds with this file in place, so the fault shows up only when the asset is
    // loaded.
    c.Write("Assets/GameData/Bad/broken.png", "this is no image");
    // An entry that ends in a slash stands for a folder, so the files written above need not be
    // listed one by one.
    c.Layout("AllGame", R"({"bundles":[
        {"name":"common","assets":["Assets/GameData/Common/"]},
        {"name":"tex","assets":["Assets/GameData/Tex/"]},
        {"name":"bad","assets":["Assets/GameData/Bad/"]}]})");
    std::string error;
    ASSERT_TRUE(c.Pack(&error)) << error;
  }
  // The list of loaded bundles is static. A bundle left in it would make the next test's Open of
  // the same name return null.
  void TearDown() override { AssetBundle::UnloadAllAssetBundles(true); }

  // Gives null when the file is bad or a bundle of that name is still loaded, so callers check the
  // result before using it.
  std::shared_ptr<AssetBundle> Open(const char* name) {
    return AssetBundle::LoadFromFile(c.BundleFile("AllGame", name).string());
  }

  testsupport::PackedContent c;
};

TEST_F(BundleTest, LoadsByNameAndTypeAndGivesTheSameObjectAgain) {
  auto common = Open("common");
  auto tex = Open("tex");
  ASSERT_TRUE(common && tex);
  EXPECT_EQ(common->name(), "common");

  struct Case {
    const char* name;
    AssetKind kind;
    bool found;
  };
  // A name may be the full path in any letter case, the file name, or the file name without
  // extension. The kind must match as well: "a" is found as Any but not as Texture2D.
  const std::vector<Case> cases{
      {"Assets/GameData/Common/a.txt", AssetKind::TextAsset, true},
      {"assets/gamedata/common/A.TXT", AssetKind::TextAsset, true},
      {"a.txt", AssetKind::TextAsset, true},
      {"a", AssetKind::Any, true},
      {"a", AssetKind::Texture2D, false},
      {"Assets/GameData/Common/missing.txt", AssetKind::Any, false},
  };
  for (const auto& cs : cases) EXPECT_EQ(common->LoadAsset(cs.name, cs.kind) != nullptr, cs.found) << cs.name;

  auto text = common->LoadAsset<engine::TextAsset>("Assets/GameData/Common/a.txt");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "alpha");
  EXPECT_EQ(text->name(), "a");
  // The short name and the full path lead to one cached object, so the pointers are equal.
  EXPECT_EQ(common->LoadAsset<engine::TextAsset>("a"), text);

  // One image serves a texture and a sprite over that same texture, with its import settings.
  auto texture = tex->LoadAsset<engine::Texture2D>("Assets/GameData/Tex/coin.png");
  auto sprite = tex->LoadAsset<engine::Sprite>("Assets/GameData/Tex/coin.png");
  ASSERT_TRUE(texture && sprite);
  EXPECT_EQ(sprite->texture(), texture);
  EXPECT_EQ(texture->GetPixel32(0, 0), (engine::Color32{255, 0, 0, 255}));
  EXPECT_EQ(sprite->pivot(), (engine::Vector2{2, 0}));
  EXPECT_EQ(sprite->border(), (engine::Vector4{1, 1, 1, 1}));
  EXPECT_EQ(sprite->pixelsPerUnit(), 50.0f);
  EXPECT_FALSE(sprite->packed());

  auto atlas = tex->LoadAsset<engine::SpriteAtlas>("Assets/GameData/Tex/_Tex.spriteatlas");
  ASSERT_NE(atlas, nullptr);
  // The atlas file lies in the folder it packs, but only the two images count as sprites.
  EXPECT_EQ(atlas->spriteCount(), 2);
  auto packed = atlas->GetSprite("coin");
  ASSERT_NE(packed, nullptr);
  EXPECT_TRUE(packed->packed());
  // rect keeps the place in the source image, here the whole 4 x 4, while textureRect tells where
  // those pixels landed in the atlas texture. The pixel check below therefore starts from
  // textureRect.
  EXPECT_EQ(packed->rect(), (engine::Rect{0, 0, 4, 4}));
  EXPECT_EQ(packed->border(), (engine::Vector4{1, 1, 1, 1}));
  EXPECT_EQ(packed->texture()->GetPixel32(static_cast<int>(packed->textureRect().x),
                                          static_cast<int>(packed->textureRect().y)),
            (engine::Color32{255, 0, 0, 255}));
  // The extension is optional, and both spellings give the same sprite object.
  EXPECT_EQ(atlas->GetSprite("gem.png"), atlas->GetSprite("gem"));
  EXPECT_EQ(atlas->GetSprite("nothing"), nullptr);
}

TEST_F(BundleTest, LoadAllGivesEveryAssetOfTheKindInBundleOrder) {
  auto tex = Open("tex");
  ASSERT_NE(tex, nullptr);
  auto sprites = tex->LoadAllAssets<engine::Sprite>();
  ASSERT_EQ(sprites.size(), 2u);
  EXPECT_EQ(sprites[0]->name(), "coin");
  EXPECT_EQ(sprites[1]->name(), "gem");
  // With no kind given, each name yields one object. An image that could be both texture and
  // sprite is not listed twice, so three names give three assets.
  auto all = tex->LoadAllAssets();
  ASSERT_EQ(all.size(), 3u);
  // The atlas comes first because the underscore sorts before the small letters, the same order
  // GetAllAssetNames reports.
  EXPECT_EQ(all[0]->kind(), AssetKind::SpriteAtlas);
  EXPECT_EQ(tex->GetAllAssetNames(),
            (std::vector<std::string>{"Assets/GameData/Tex/_Tex.spriteatlas", "Assets/GameData/Tex/coin.png",
                                      "Assets/GameData/Tex/gem.png"}));
}

TEST_F(BundleTest, UnloadKeepsOrDestroysLoadedObjects) {
  testsupport::LogCapture log;
  auto common = Open("common");
  auto kept = common->LoadAsset<engine::TextAsset>("a");
  // Unloading with false closes the bundle for further loads but leaves objects already handed out
  // alive and readable.
  common->Unload(false);
  EXPECT_FALSE(common->isLoaded());
  EXPECT_TRUE(engine::Alive(kept));
  EXPECT_EQ(kept->text(), "alpha");
  EXPECT_EQ(common->LoadAsset("a"), nullptr);
  EXPECT_TRUE(log.Contains("is unloaded"));
  common->Unload(false);  // twice is harmless

  auto again = Open("common");
  ASSERT_NE(again, nullptr);
  auto fresh = again->LoadAsset<engine::TextAsset>("a");
  // The cache went with the old bundle, so the reopened one builds a new object. As kept is still
  // held, the two cannot share an address by chance.
  EXPECT_NE(fresh, kept);

  auto tex = Open("tex");
  auto texture = tex->LoadAsset<engine::Texture2D>("coin");
  auto sprite = tex->LoadAsset<engine::Sprite>("coin");
  // Unloading with true destroys the objects as well. The shared pointers stay valid to call
  // through, but the texture reports width 0 and AssetCast treats it as null.
  tex->Unload(true);
  EXPECT_FALSE(engine::Alive(texture));
  EXPECT_FALSE(engine::Alive(sprite));
  EXPECT_EQ(texture->width(), 0);
  EXPECT_EQ(engine::AssetCast<engine::Texture2D>(texture), nullptr);
}

TEST_F(BundleTest, ABundleOfTheSameNameIsNotLoadedTwice) {
  testsupport::LogCapture log;
  auto first = Open("common");
  ASSERT_NE(first, nullptr);
  // The second open is refused instead of sharing the first bundle, even though it reads the same
  // file.
  EXPECT_EQ(Open("common"), nullptr);
  EXPECT_TRUE(log.Contains("already loaded"));
  EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), 1u);
  // Unloading frees the name at once, although first still holds a pointer to the old bundle.
  first->Unload(false);
  EXPECT_NE(Open("common"), nullptr);
}

// What one runtime set up in process-wide places ends with it; the next starts clean.
TEST_F(BundleTest, BundlesAndRunSettingsOfARuntimeEndWithIt) {
  // Declared outside the block so that it outlives the first runtime. The bundle must then leave
  // the loaded list because the runtime ends, not because its last reference goes.
  std::shared_ptr<AssetBundle> held;
  {
    engine::Runtime first;
    held = Open("common");
    ASSERT_NE(held, nullptr);
    // From here on the block moves process-wide values off their defaults, so that the checks
    // after it can tell a reset from a value that was never touched.
    engine::Screen::width = 640;
    engine::Screen::SetSafeArea(engine::Rect(0, 40, 640, 400));
    engine::TweenManager::Main().timeScale = 3.0f;
    engine::TweenManager::Main().defaultEase = engine::Ease::Linear;
    // Ten seconds is long enough for the call to be still waiting when the active tweens are
    // counted.
    engine::Tweens::DelayedCall(10.0f, [] {});
    ASSERT_EQ(engine::TweenManager::Main().TotalActive(), 1);
    // A drawn canvas with a raycaster, and an event system.
    auto* root = engine::GameObject::CreateUI("Canvas");
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::GraphicRaycaster>();
    // The canvas needs something to draw, or the draw order could stay empty.
    engine::GameObject::CreateUI("Image", root->transform())->AddComponent<engine::Image>();
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    // Fills the draw order now, since the test runs no frame that would do it.
    engine::Canvas::ForceUpdateCanvases();
    // These checks prove that the lists were filled. Without them, finding the lists empty after
    // the block would prove nothing.
    ASSERT_FALSE(engine::CanvasUpdateRegistry::drawOrder().empty());
    ASSERT_FALSE(engine::BaseRaycaster::all().empty());
    ASSERT_NE(engine::EventSystem::current(), nullptr);
  }
  EXPECT_TRUE(engine::CanvasUpdateRegistry::drawOrder().empty());
  EXPECT_TRUE(engine::BaseRaycaster::all().empty());
  EXPECT_EQ(engine::EventSystem::current(), nullptr);
  EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
  EXPECT_EQ(engine::Screen::width, engine::Screen::kDefaultWidth);
  EXPECT_EQ(engine::Screen::safeArea().height, static_cast<float>(engine::Screen::kDefaultHeight));
  EXPECT_EQ(engine::TweenManager::Main().timeScale, 1.0f);
  EXPECT_EQ(engine::TweenManager::Main().defaultEase, engine::Ease::OutQuad);
  EXPECT_EQ(engine::TweenManager::Main().TotalActive(), 0);
  // A second runtime opens the same bundle while held still points at the first one's copy, so a
  // stale entry in the loaded list would show up as a null result.
  engine::Runtime second;
  testsupport::LogCapture log;
  auto again = Open("common");
  ASSERT_NE(again, nullptr) << "not taken for loaded already";
  EXPECT_FALSE(log.Contains("already loaded"));
}

TEST_F(BundleTest, AsyncLoadsFinishOnTheMainThreadWhenTheQueueDrains) {
  auto open = AssetBundle::LoadFromFileAsync(c.BundleFile("AllGame", "tex").string());
  // The open is not finished when the call returns, even for a small file; assetBundle is read
  // only after the pump has succeeded.
  EXPECT_FALSE(open->isDone());
  ASSERT_TRUE(restest::Pump(open));
  ASSERT_NE(open->assetBundle, nullptr);
  auto tex = open->assetBundle;

  const auto mainThread = std::this_thread::get_id();
  // A default thread id belongs to no thread, so the comparison below also fails if the callback
  // never runs.
  std::thread::id calledOn;
  auto req = tex->LoadAssetAsync<engine::Sprite>("Assets/GameData/Tex/coin.png");
  // Adding the listener after the request has started loses nothing, because completion waits for
  // the main thread. It captures a local by reference, so the request has to finish inside this
  // test.
  req->completed.Add([&](engine::AsyncOperation&) { calledOn = std::this_thread::get_id(); });
  // Lets the pool finish its share first. The request is then unfinished because the main thread
  // has not drained the queue, not because the work was slow.
  engine::TaskPool::Shared().WaitIdle();
  EXPECT_FALSE(req->isDone()) << "finishes only when the main thread drains";
  ASSERT_TRUE(restest::Pump(req));
  EXPECT_EQ(calledOn, mainThread);
  auto sprite = req->Get<engine::Sprite>();
  ASSERT_NE(sprite, nullptr);
  // Loads at once and loads on the pool share one cache, so the short name gives the very object
  // the request delivered.
  EXPECT_EQ(sprite, tex->LoadAsset<engine::Sprite>("coin"));
  EXPECT_EQ(sprite->texture(), tex->LoadAsset<engine::Texture2D>("coin"));

  // Asking for textures leaves the atlas out, and the two that remain keep bundle order: coin,
  // then gem.
  auto all = tex->LoadAllAssetsAsync(AssetKind::Texture2D);
  ASSERT_TRUE(restest::Pump(all));
  ASSERT_EQ(all->allAssets.size(), 2u);
  EXPECT_EQ(all->allAssets[0], tex->LoadAsset("coin", AssetKind::Texture2D));
  EXPECT_EQ(all->allAssets[1]->name(), "gem");
  EXPECT_EQ(all->progress(), 1.0f);

  auto cached = tex->LoadAssetAsync("coin", AssetKind::Texture2D);
  EXPECT_FALSE(cached->isDone()) << "a cached asset also completes at the next drain";
  ASSERT_TRUE(restest::Pump(cached));
  EXPECT_EQ(cached->asset, tex->LoadAsset("coin", AssetKind::Texture2D));
}

TEST_F(BundleTest, AnAsyncLoadPendingAtUnloadFinishesEmpty) {
  testsupport::LogCapture log;
  auto common = Open("common");
  auto req = common->LoadAssetAsync("a");
  // The request is started but not pumped before the unload. It must still complete, so that a
  // caller waiting for it is not stuck, and it carries no asset.
  common->Unload(true);
  ASSERT_TRUE(restest::Pump(req));
  EXPECT_EQ(req->asset, nullptr);
}

TEST_F(BundleTest, AnImageThatDoesNotDecodeIsAFailedLoad) {
  testsupport::LogCapture log;
  auto bad = Open("bad");
  // Opening the bundle does not decode its images, so one bad picture does not stop the rest from
  // being used.
  ASSERT_NE(bad, nullptr);
  EXPECT_EQ(bad->LoadAsset<engine::Texture2D>("broken"), nullptr);
  // The sprite lies over the texture of the same image, so it fails along with it.
  EXPECT_EQ(bad->LoadAsset<engine::Sprite>("broken"), nullptr);
  auto req = bad->LoadAssetAsync<engine::Sprite>("broken");
  ASSERT_TRUE(restest::Pump(req));
  EXPECT_EQ(req->asset, nullptr);
  EXPECT_TRUE(log.Contains("does not decode"));
}

// Damages the byte `offset` bytes after every place the marker appears.
std::vector<uint8_t> FlipByteAfter(std::vector<uint8_t> bytes, std::string_view text, size_t offset) {
  const std::vector<uint8_t> marker(text.begin(), text.end());
  // Offsets count from the start of the marker, so a match at 100 with offset 10 changes byte 110.
  // A match too close to the end is left alone. The xor with a nonzero value makes sure that the
  // byte really changes, and the search resumes one byte later.
  for (auto it = bytes.begin(); (it = std::search(it, bytes.end(), marker.begin(), marker.end())) != bytes.end(); ++it)
    if (static_cast<size_t>(bytes.end() - it) > offset) it[static_cast<std::ptrdiff_t>(offset)] ^= 0x5A;
  // The bytes came in by value, so the caller's good copy stays whole for the next case.
  return bytes;
}

TEST_F(BundleTest, BadBundleFilesAreLoggedAndFail) {
  testsupport::LogCapture log;
  const auto good = testsupport::ReadFileBytes(c.BundleFile("AllGame", "tex"));
  // The first four bytes of a PNG file, used further down to find image data inside the bundle.
  const std::string png = "\x89PNG";
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  // A zip keeps its directory and end record at the tail. Half the file loses both, and cutting
  // ten bytes breaks the end record, which takes at least 22. The last case leaves the length
  // alone and changes the compression method in the directory entries.
  const std::vector<Case> cases{
      {"empty", {}},
      {"truncated", {good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)}},
      {"last bytes cut", {good.begin(), good.end() - 10}},
      {"garbage", std::vector<uint8_t>(512, 0xAB)},
      {"central directory damaged", FlipByteAfter(good, "PK\x01\x02", 10)},
  };
  // Each damaged copy goes through all three ways in: from a file, from memory and on the task
  // pool. The pool request must finish with a null bundle, not hang.
  for (const auto& cs : cases) {
    const fs::path file = c.out() / "broken.bundle";
    testsupport::WriteFileBytes(file, {reinterpret_cast<const char*>(cs.bytes.data()), cs.bytes.size()});
    EXPECT_EQ(AssetBundle::LoadFromFile(file.string()), nullptr) << cs.what;
    EXPECT_EQ(AssetBundle::LoadFromMemory(cs.bytes), nullptr) << cs.what;
    auto req = AssetBundle::LoadFromFileAsync(file.string());
    ASSERT_TRUE(restest::Pump(req));
    EXPECT_EQ(req->assetBundle, nullptr) << cs.what;
  }
  EXPECT_EQ(AssetBundle::LoadFromFile((c.out() / "no-such-file").string()), nullptr);
  // A failed open must leave nothing in the loaded list, or its name would stay taken.
  EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), 0u);
  EXPECT_FALSE(log.lines().empty());

  // Damaged entry data opens (the directory is sound) but that asset fails its check.
  auto damaged = AssetBundle::LoadFromMemory(FlipByteAfter(good, png, 40));
  // Offset 40 lies past the PNG signature and header chunk, which take 33 bytes, so the damage is
  // in the entry's data and the bundle itself still opens.
  ASSERT_NE(damaged, nullptr);
  EXPECT_EQ(damaged->LoadAsset<engine::Texture2D>("coin"), nullptr);
  EXPECT_EQ(damaged->LoadAsset<engine::SpriteAtlas>("_Tex"), nullptr);
  EXPECT_TRUE(log.Contains("corrupt"));
}

TEST_F(BundleTest, AZipWithoutAManifestOrWithAFalseOneIsNoBundle) {
  testsupport::LogCapture log;
  const fs::path dir = c.out() / "zips";
  // Goes into plain.zip, a proper archive that lacks the manifest.
  testsupport::WriteFileBytes(dir / "a.txt", "x");
  // This manifest names gone.txt, but the archive built from it holds the manifest alone, so the
  // list and the contents disagree.
  testsupport::WriteFileBytes(dir / "listed" / "__bundle__.json",
                              R"({"format":"korvel-bundle","version":1,"name":"x","assets":[{"name":"gone.txt","kind":"TextAsset"}]})");
  // Everything here is well formed except the version number, so that is what the refusal has to
  // be about.
  testsupport::WriteFileBytes(dir / "future" / "__bundle__.json",
                              R"({"format":"korvel-bundle","version":99,"name":"x","assets":[]})");
  ASSERT_EQ(std::system(("cd '" + dir.string() + "' && zip -q plain.zip a.txt && cd listed && zip -q ../listed.zip __bundle__.json && "
                         "cd ../future && zip -q ../future.zip __bundle__.json").c_str()),
            0);
  for (const char* f : {"plain.zip", "listed.zip", "future.zip"})
    EXPECT_EQ(AssetBundle::LoadFromFile((dir / f).string()), nullptr) << f;
  // One message per archive, in the order plain, listed, future, so no case can fail for another's
  // reason unnoticed.
  EXPECT_TRUE(log.Contains("is not a bundle"));
  EXPECT_TRUE(log.Contains("does not hold"));
  EXPECT_TRUE(log.Contains("version 99"));
}

TEST(BundleFormatReading, ListsThatDoNotParseAreReportedNotThrown) {
  struct Case {
    const char* text;
  };
  // The texts go from no JSON at all to one wrong field. The last is complete but for a Crc of -1,
  // which an unsigned checksum cannot hold.
  for (const char* text : {"", "{not json", "[]", R"({"ABList":{}})", R"({"ABList":[{"Path":1}]})",
                           R"({"ABList":[{"Path":"a","Crc":-1,"ABName":"b","AssetName":"a","ABDependce":[]}]})"}) {
    // Made anew for each text, so a message left by an earlier one cannot pass for this one's.
    std::string error;
    EXPECT_EQ(engine::bundle_format::ReadConfigList(text, &error), std::nullopt) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
  // The second text parses as JSON, but its entry has only a name, and an entry with fields
  // missing is refused as well.
  for (const char* text : {"", R"({"ABMD5List":[{"Name":"a"}]})"}) {
    std::string error;
    EXPECT_EQ(engine::bundle_format::ReadMd5List(text, &error), std::nullopt) << text;
  }
  std::string error;
  // 4294967295 is the largest unsigned 32-bit value; reading the checksum through a signed int
  // would lose it.
  auto ok = engine::bundle_format::ReadConfigList(
      R"({"ABList":[{"Path":"a","Crc":4294967295,"ABName":"b","AssetName":"a","ABDependce":["c"]}]})", &error);
  ASSERT_TRUE(ok) << error;
  EXPECT_EQ((*ok)[0].Crc, 4294967295u);
}

}  // namespace
