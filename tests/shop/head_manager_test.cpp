// Face pictures over the loopback HTTPS service: one download per address, a file named by the
// digest of the whole address that survives a restart, addresses that end alike kept apart,
// failures retried, and face values that are no web picture never requested.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "account/heads/head_ctrl.h"
#include "account/heads/head_manager.h"
#include "core/util/vant_helper.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/resources/outside_picture.h"
#include "engine/resources/sprite.h"
#include "engine/resources/texture2d.h"
#include "engine/ui/image.h"
#include "shop/skin_fixture.h"

namespace shoptest {
namespace {

namespace fs = std::filesystem;
using Game::Hall::HeadManager;

std::string SolidPng(uint8_t r, uint8_t g, uint8_t b) {
  engine::Texture2D t(8, 8, engine::TextureFormat::RGBA32, false);
  std::vector<engine::Color32> px(64, engine::Color32{r, g, b, 255});
  t.SetPixels32(px);
  const auto bytes = t.EncodeToPNG();
  return std::string(bytes.begin(), bytes.end());
}

class HeadManagerTest : public SkinTest {
 protected:
  void SetUp() override {
    for (const char* f : {"Assets/GameData/GameHall/Texture/Common/Common.spriteatlas",
                          "Assets/GameData/GameHall/Texture/Common/defaultPhoto_1.png",
                          "Assets/GameData/GameHall/Texture/Common/img_home_headframe.png"})
      CopyContent(f);
    SkinTest::SetUp();
    HeadManager::Instance().ResetState();
    fs::remove_all(HeadManager::Instance().cacheFolder());
    HeadManager::Instance().ResetState();
    Serve("/a/face.png", SolidPng(200, 10, 10));
    Serve("/b/face.png", SolidPng(10, 10, 200));
  }
  void Serve(const std::string& path, std::string png, int status = 200) {
    peer->service.OnHttp(path, [png, status](const loopback::HttpRequestRecord&) {
      loopback::HttpReply r;
      r.status = status;
      r.contentType = "image/png";
      r.body = png;
      return r;
    });
  }
  size_t Gets(const std::string& path) const {
    size_t n = 0;
    for (const auto& r : peer->service.HttpRequests()) n += r.path == path ? 1 : 0;
    return n;
  }
  // Resolves a face and waits for its one callback.
  std::shared_ptr<engine::Sprite> Resolve(const std::string& url) {
    bool done = false;
    std::shared_ptr<engine::Sprite> got;
    std::string echoed;
    HeadManager::Instance().LoadHeadAsync(url, [&](const std::string& u, std::shared_ptr<engine::Sprite> s) {
      EXPECT_FALSE(done) << "called back twice for " << url;
      done = true;
      echoed = u;
      got = std::move(s);
    });
    EXPECT_TRUE(Until([&] { return done; })) << url;
    EXPECT_EQ(echoed, url);
    return got;
  }
  static engine::Color32 Pixel(const std::shared_ptr<engine::Sprite>& s) {
    return s && s->texture() ? s->texture()->GetPixels32().front() : engine::Color32{};
  }
  // The cached file settles once the pool has written it.
  bool FileWritten(const std::string& url) {
    const std::string path = HeadManager::Instance().CacheFilePath(url);
    return Until([&] { return fs::is_regular_file(path) && fs::file_size(path) > 0; });
  }
};

TEST_F(HeadManagerTest, APictureIsFetchedOnceAndReadFromItsFileAfterARestart) {
  const std::string url = peer->service.HttpsUrl("/a/face.png");
  auto first = Resolve(url);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Pixel(first).r, 200);
  EXPECT_NE(first, HeadManager::Instance().GetDefaultHeadSprite());
  EXPECT_EQ(Resolve(url), first);  // memory
  EXPECT_EQ(Gets("/a/face.png"), 1u);

  // The file: lower-case digest of the whole address, PNG bytes, no temporary left behind.
  ASSERT_TRUE(FileWritten(url));
  const fs::path file = HeadManager::Instance().CacheFilePath(url);
  EXPECT_EQ(file.filename().string(), VantHelper::ToLowerMd5(url) + ".png");
  EXPECT_EQ(file.parent_path(), fs::path(engine::Application::persistentDataPath) / "Heads");
  std::ifstream in(file, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(engine::OutsidePicture::Check(bytes).empty());
  EXPECT_EQ(std::system(("pngcheck -q '" + file.string() + "' >/dev/null").c_str()), 0);
  for (const auto& e : fs::directory_iterator(file.parent_path())) EXPECT_EQ(e.path().extension(), ".png") << e.path();

  // A restart: memory gone, the file is read and nothing is fetched.
  HeadManager::Instance().ResetState();
  auto again = Resolve(url);
  EXPECT_EQ(Pixel(again).r, 200);
  EXPECT_EQ(Gets("/a/face.png"), 1u);
}

// Two addresses whose last segments are the same keep their own files and pictures.
TEST_F(HeadManagerTest, AddressesEndingAlikeKeepTheirOwnPictures) {
  const std::string a = peer->service.HttpsUrl("/a/face.png");
  const std::string b = peer->service.HttpsUrl("/b/face.png");
  EXPECT_EQ(Pixel(Resolve(a)).r, 200);
  ASSERT_TRUE(FileWritten(a));
  EXPECT_EQ(Pixel(Resolve(b)).b, 200);
  ASSERT_TRUE(FileWritten(b));
  EXPECT_NE(HeadManager::Instance().CacheFilePath(a), HeadManager::Instance().CacheFilePath(b));
  HeadManager::Instance().ResetState();
  EXPECT_EQ(Pixel(Resolve(b)).b, 200);
  EXPECT_EQ(Pixel(Resolve(a)).r, 200);
  EXPECT_EQ(Gets("/b/face.png"), 1u);
  EXPECT_EQ(Gets("/a/face.png"), 1u);
}

// A failed download shows the default head with its log line and is tried again next time.
TEST_F(HeadManagerTest, AFailedDownloadShowsTheDefaultAndIsRetried) {
  Serve("/broken/face.png", "not a picture");
  Serve("/gone/face.png", "", 404);
  auto fallback = HeadManager::Instance().GetDefaultHeadSprite();
  ASSERT_NE(fallback, nullptr);
  for (const char* path : {"/broken/face.png", "/gone/face.png"}) {
    const std::string url = peer->service.HttpsUrl(path);
    EXPECT_EQ(Resolve(url), fallback) << path;
    EXPECT_TRUE(log.Contains("DownLoad head Sprite failed..URL:" + url)) << path;
    EXPECT_EQ(Resolve(url), fallback) << path;
    EXPECT_EQ(Gets(path), 2u) << path;
    EXPECT_FALSE(fs::exists(HeadManager::Instance().CacheFilePath(url))) << path;
  }
}

// Face values that name no web picture show the default head and ask nobody.
TEST_F(HeadManagerTest, FacesThatAreNoWebPictureShowTheDefault) {
  auto fallback = HeadManager::Instance().GetDefaultHeadSprite();
  ASSERT_NE(fallback, nullptr);
  const std::string port = std::to_string(peer->service.httpsPort());
  // A picture on the device named by another player's face value is not read either.
  const fs::path local = fs::path(engine::Application::persistentDataPath) / "someone.png";
  {
    const std::string png = SolidPng(1, 2, 3);
    std::ofstream(local, std::ios::binary).write(png.data(), static_cast<std::streamsize>(png.size()));
  }
  const std::string faces[] = {"", "unkown", peer->service.HttpsUrl("/a/face.gif"), "file://" + local.string(),
                               "FILE://" + local.string(),
                               "ftp://127.0.0.1:" + port + "/a/face.png", "/a/face.png", "../../face.png"};
  // The sign-in's requests reach the service first; only what follows is recorded.
  ASSERT_TRUE(Until([] { return testsupport::NoRequestInFlight(); }));
  peer->service.ClearRecord();
  for (const auto& f : faces) EXPECT_EQ(Resolve(f), fallback) << f;
  Run(0.2f);
  EXPECT_TRUE(peer->service.HttpRequests().empty());
  EXPECT_TRUE(fs::is_empty(HeadManager::Instance().cacheFolder()));
}

// Face values the head table lists are its preset pictures, from the head atlas or (the
// default photo) the common one, never requested and never cached; a face asked for twice while
// its picture is on its way is fetched once.
class PresetHeadTest : public HeadManagerTest {
 protected:
  void SetUp() override {
    CopyContent(ConfigConter::kAvatarPath);
    for (const char* f : {"Head.spriteatlas", "head_2.png", "head_robot.png"})
      CopyContent(std::string("Assets/GameData/GameHall/Texture/Head/") + f);
    HeadManagerTest::SetUp();
  }
};

TEST_F(PresetHeadTest, PresetFacesComeFromTheirAtlasesAndAPendingFaceIsFetchedOnce) {
  ASSERT_TRUE(Until([] { return testsupport::NoRequestInFlight(); }));
  peer->service.ClearRecord();
  const struct {
    const char* face;
    const char* sprite;
  } presets[] = {{"preset/2.png", "head_2"}, {"preset/robot.png", "head_robot"}, {"preset/default.png", "defaultPhoto_1"}};
  for (const auto& p : presets) {
    auto s = Resolve(p.face);
    ASSERT_NE(s, nullptr) << p.face;
    EXPECT_EQ(s->name(), p.sprite) << p.face;
    EXPECT_EQ(HeadManager::Instance().headCache().count(p.face), 0u) << p.face;
  }
  Run(0.2f);
  EXPECT_TRUE(peer->service.HttpRequests().empty());

  // The same face twice while its picture is still on its way: one request, the picture shown.
  auto* go = engine::GameObject::CreateUI("Head", uiRoot->transform());
  auto* head = go->AddComponent<Game::Hall::HeadCtrl>();
  const std::string a = peer->service.HttpsUrl("/a/face.png");
  head->LoadHead(a, 0);
  head->LoadHead(a, 0);
  ASSERT_TRUE(Until([&] { return Pixel(head->headImage()->sprite()).r == 200 && testsupport::NoRequestInFlight(); }));
  EXPECT_EQ(Gets("/a/face.png"), 1u);
  engine::Object::DestroyImmediate(go);
}

// A head control shows the latest face only, even when an earlier one answers last.
TEST_F(HeadManagerTest, AHeadShowsOnlyTheLatestFace) {
  auto* go = engine::GameObject::CreateUI("Head", uiRoot->transform());
  auto* head = go->AddComponent<Game::Hall::HeadCtrl>();
  const std::string a = peer->service.HttpsUrl("/a/face.png");
  const std::string b = peer->service.HttpsUrl("/b/face.png");
  head->LoadHead(a, 0);
  head->LoadHead(b, 0);
  const auto& cache = HeadManager::Instance().headCache();
  ASSERT_TRUE(Until([&] { return cache.count(a) == 1 && cache.count(b) == 1 && testsupport::NoRequestInFlight(); }));
  Run(0.1f);
  EXPECT_EQ(Gets("/a/face.png"), 1u);
  EXPECT_EQ(Gets("/b/face.png"), 1u);
  ASSERT_NE(head->headImage(), nullptr);
  EXPECT_EQ(Pixel(head->headImage()->sprite()).b, 200);
  // The same face again changes nothing; after Release it is loaded again (from memory).
  head->LoadHead(b, 0);
  EXPECT_EQ(head->headUrl(), b);
  head->Release(false);
  EXPECT_TRUE(head->headUrl().empty());
  head->LoadHead(a, 0);
  EXPECT_EQ(Pixel(head->headImage()->sprite()).r, 200);
  // Grey, then a face picture: shown in its own colours.
  head->SetGray();
  EXPECT_TRUE(head->isGray());
  head->LoadHead(b, 0);
  EXPECT_EQ(head->headImage()->color().r, 1.0f);
  engine::Object::DestroyImmediate(go);
}

}  // namespace
}  // namespace shoptest

namespace shoptest {
namespace {

class HeadFrameTest : public HeadManagerTest {
 protected:
  void SetUp() override {
    for (const char* f : {"Assets/GameData/Common/Texture/Battle/_BattleCommon.spriteatlas",
                          "Assets/GameData/Common/Texture/Battle/img_game_headframe.png"})
      CopyContent(f);
    moreBundles = R"({"name": "battletest", "assets": ["Assets/GameData/Common/Texture/Battle/"]})";
    HeadManagerTest::SetUp();
  }
  Game::Hall::HeadFrameCtrl* Frame(float width) {
    auto* go = engine::GameObject::CreateUI("Frame", uiRoot->transform());
    go->rectTransform()->SetSizeDelta(engine::Vector2(width, width));
    return go->AddComponent<Game::Hall::HeadFrameCtrl>();
  }
};

// The default frames by type, the scale by width, and a frame the item table does not know
// yet: the default shown while it waits for its bundle, the id it was asked for kept.
TEST_F(HeadFrameTest, DefaultFramesAndAFrameStillOnItsWay) {
  struct Case {
    int32_t id;
    Game::Hall::DefaultHeadFrameType type;
    const char* sprite;
    bool waits;
  };
  const Case cases[] = {
      {0, Game::Hall::DefaultHeadFrameType::Common, "img_home_headframe", false},
      {2100, Game::Hall::DefaultHeadFrameType::QiuQiuAndDomino, "img_game_headframe", false},
      {4321, Game::Hall::DefaultHeadFrameType::QiuQiuAndDomino, "img_game_headframe", true},
      {-3, Game::Hall::DefaultHeadFrameType::Common, "img_home_headframe", false},
  };
  for (const auto& c : cases) {
    auto* f = Frame(118);
    f->PlaySpine(c.id, c.type, true, false);
    ASSERT_NE(f->headFrameImage(), nullptr) << c.id;
    ASSERT_NE(f->headFrameImage()->sprite(), nullptr) << c.id;
    EXPECT_EQ(f->headFrameImage()->sprite()->name(), c.sprite) << c.id;
    EXPECT_TRUE(f->headFrameImage()->enabled()) << c.id;
    EXPECT_FALSE(f->headFrameImage()->raycastTarget) << c.id;
    EXPECT_FLOAT_EQ(f->scale(), 0.5f) << c.id;
    EXPECT_EQ(f->frameId(), c.id > 0 ? c.id : 2100) << c.id;
    EXPECT_EQ(f->listening(), c.waits) << c.id;
    f->Release(false);
    EXPECT_FALSE(f->listening()) << c.id;
  }
  EXPECT_TRUE(log.Contains("head frame -3 is no frame"));
}

}  // namespace
}  // namespace shoptest
