// The picture cache over the loopback service with the real HTTP client's texture queue:
// one download per address and run, folder copies across restarts (one per address), torn
// copies fetched again, failures that call nothing, and a raw image on screen.
#include "assets/files/picture_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <mutex>

#include "assets/files/file_path_name.h"
#include "core/log_to_engine.h"
#include "core/util/vant_helper.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/main_thread.h"
#include "engine/render/frame_buffer.h"
#include "engine/resources/texture2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_renderer.h"
#include "loopback/loopback_service.h"
#include "net/http_manager.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"
#include "support/packed_content.h"
#include "support/protected_http_peer.h"
#include "support/solid_picture.h"
#include "support/ui_builders.h"

namespace {

namespace fs = std::filesystem;
using engine::Color32;
using loopback::HttpReply;
using loopback::HttpRequestRecord;
using Texture = PictureManager::Texture;

// Drives the one shared picture manager against a loopback HTTP service and checks where a picture
// came from: the network, the copy in the picture folder, or memory. A typical test starts a load,
// pumps engine frames until the callback has filled a Shown, then compares the texture, the cache
// flag and the number of requests the service saw. Because the manager outlives a test, the
// fixture resets it first, and a simulated restart resets it again over the same folders. Copies
// are written on the shared task pool, so tests wait for that pool before they look at the folder.
const Color32 kRed(220, 20, 30, 255), kBlue(20, 40, 230, 255);

// What the callbacks delivered. The count tells a missing callback (0) from a repeated one (2),
// which the texture alone could not show.
struct Shown {
  int calls = 0;
  Texture texture;
  bool fromCache = false;
};

class PictureManagerTest : public testsupport::EngineTest {
 protected:
  PictureManagerTest() {
    coretest::LogToEngine();
    HttpManager::Instance();  // installs the downloader, as the app's first request does
    // The manager is a singleton, so pictures an earlier test left in memory would otherwise
    // answer this test's loads.
    pictures.ResetState();
    // Both addresses end in the same file name but differ in colour, so a copy filed under the
    // name alone would show up as the wrong colour.
    Serve("/a/pic.png", kRed);
    Serve("/b/pic.png", kBlue);
  }
  ~PictureManagerTest() override {
    if (HasFailure())
      for (const auto& l : log.lines()) std::cerr << "log: " << l.message << "\n";
    // Runs before the members and the base fixture are destroyed, so queued copy writes finish
    // while the folders and the log capture still stand.
    engine::TaskPool::Shared().WaitIdle();
  }

  void Serve(const std::string& path, Color32 c) {
    // The PNG is encoded once and owned by the handler, so it stays valid after Serve returns and
    // repeated requests get identical bytes.
    service.OnHttp(path, [png = testsupport::SolidPng(8, 4, c)](const HttpRequestRecord&) {
      return HttpReply{200, "image/png", {}, png};
    });
  }
  // Counts over the whole life of the service. A client restart does not touch the service, so a
  // count that stays at 1 across a restart proves the second load made no request.
  size_t Gets(const std::string& path) {
    size_t n = 0;
    for (const auto& r : service.HttpRequests()) n += r.path == path;
    return n;
  }
  // The callback keeps a reference to the Shown, which must therefore outlive any callback that
  // may still arrive.
  PictureManager::PictureCallback Record(Shown& s) {
    return [&s](Texture t, bool fromCache) {
      ++s.calls;
      s.texture = std::move(t);
      s.fromCache = fromCache;
    };
  }
  bool Until(const std::function<bool()>& c) { return testsupport::FramesUntil([this] { Frame(); }, c); }
  // Frames for a while, to show that nothing more comes.
  void Settle(int frames = 40) {
    // The sleep gives network and pool threads real time between frames; the default 40 frames
    // take at least 80 ms.
    for (int i = 0; i < frames; ++i) {
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  std::string CopyOf(const std::string& url) { return pictures.PictureFolder() + PictureManager::CopyFileName(url); }
  // The client restarts: a new runtime on the same folders and a fresh picture manager.
  void RestartClient() {
    engine::TaskPool::Shared().WaitIdle();  // pending copies are written
    Restart();
    // Drops the pictures held in memory, so the next load has to go to the folder copy or the
    // network.
    pictures.ResetState();
  }
  // The middle pixel, (4, 2) for an 8 x 4 picture. A null texture gives a default colour, so a
  // failed load ends in a failed comparison and not in a crash.
  static Color32 Colour(const Texture& t) { return t ? t->GetPixel32(t->width() / 2, t->height() / 2) : Color32(); }

  loopback::LoopbackService service;
  testsupport::LogCapture log;
  PictureManager& pictures = PictureManager::Instance();
};

TEST_F(PictureManagerTest, AnAddressIsDownloadedOncePerRunAndAfterARestartReadFromItsCopy) {
  const std::string url = service.HttpUrl("/a/pic.png");
  Shown first, second, noFlag, twin;
  pictures.LoadPictureAsync(url, nullptr, Record(first));
  ASSERT_TRUE(Until([&] { return first.calls == 1; }));
  // The flag is true only for a picture handed over from memory; the load after the restart below
  // also expects false, although it makes no request.
  EXPECT_FALSE(first.fromCache);
  EXPECT_EQ(Colour(first.texture), kRed);
  EXPECT_TRUE(log.Contains("DownData"));

  // From memory, at once.
  pictures.LoadPictureAsync(url, nullptr, Record(second));
  // No frame runs between the load and this check, so the callback has to come from inside the
  // call itself.
  EXPECT_EQ(second.calls, 1);
  EXPECT_TRUE(second.fromCache);
  // Compares pointers: memory hands out the same texture object, not an equal one.
  EXPECT_EQ(second.texture, first.texture);
  // These two variants hand out the very same cached texture but report the flag as false.
  pictures.LoadPictureAsyncNoCacheFlag(url, nullptr, Record(noFlag));
  pictures.LoadPictureAsync3(url, nullptr, Record(twin));
  EXPECT_FALSE(noFlag.fromCache);
  EXPECT_EQ(noFlag.texture, first.texture);
  EXPECT_EQ(twin.calls, 1);
  EXPECT_FALSE(twin.fromCache);
  // A few frames, so that a request started by mistake would reach the service before the count is
  // taken.
  Settle(5);
  EXPECT_EQ(Gets("/a/pic.png"), 1u);

  // The copy: named by the digest of the whole address, PNG inside.
  engine::TaskPool::Shared().WaitIdle();
  EXPECT_EQ(CopyOf(url), engine::Application::persistentDataPath + "/Picture/" + VantHelper::ToLowerMd5(url) + ".png");
  auto copy = FilePathName::Instance().LoadTextureFromFile(CopyOf(url));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetPixels32(), first.texture->GetPixels32());

  RestartClient();
  Shown afterRestart;
  pictures.LoadPictureAsync(url, nullptr, Record(afterRestart));
  ASSERT_TRUE(Until([&] { return afterRestart.calls == 1; }));
  EXPECT_FALSE(afterRestart.fromCache);
  // Pixels are compared here, not pointers, because the restarted client decodes the copy into a
  // new texture. PNG is lossless, so they match exactly.
  EXPECT_EQ(afterRestart.texture->GetPixels32(), first.texture->GetPixels32());
  EXPECT_EQ(Gets("/a/pic.png"), 1u);
  // Kept in memory from the copy, and not written again.
  Shown again;
  pictures.LoadPictureAsync(url, nullptr, Record(again));
  EXPECT_TRUE(again.fromCache);
}

TEST_F(PictureManagerTest, TwoAddressesWithOneFileNameKeepTwoCopies) {
  const std::string red = service.HttpUrl("/a/pic.png"), blue = service.HttpUrl("/b/pic.png");
  Shown r, b;
  pictures.LoadPictureAsync(red, nullptr, Record(r));
  // Started while the first download is still under way, so the two must not get mixed up in
  // flight either.
  pictures.LoadPictureAsync(blue, nullptr, Record(b));
  ASSERT_TRUE(Until([&] { return r.calls && b.calls; }));
  EXPECT_EQ(Colour(r.texture), kRed);
  EXPECT_EQ(Colour(b.texture), kBlue);

  RestartClient();
  EXPECT_NE(CopyOf(red), CopyOf(blue));
  Shown r2, b2;
  // Asked for in the opposite order to the first run, so copies told apart merely by order would
  // come back swapped.
  pictures.LoadPictureAsync(blue, nullptr, Record(b2));
  pictures.LoadPictureAsync(red, nullptr, Record(r2));
  ASSERT_TRUE(Until([&] { return r2.calls && b2.calls; }));
  EXPECT_EQ(Colour(r2.texture), kRed);
  EXPECT_EQ(Colour(b2.texture), kBlue);
  EXPECT_EQ(Gets("/a/pic.png"), 1u);
  EXPECT_EQ(Gets("/b/pic.png"), 1u);
}

TEST_F(PictureManagerTest, ACopyThatDoesNotDecodeIsDownloadedAgain) {
  const std::string url = service.HttpUrl("/a/pic.png");
  // Forty bytes hold the 8-byte signature, the 25-byte header chunk and 7 bytes of the next chunk:
  // the size can be read but the pixels are missing. It is blue, so it cannot pass for the served
  // red.
  const std::string torn = testsupport::SolidPng(8, 4, kBlue).substr(0, 40);
  for (const std::string& bad : {std::string("not a picture"), torn}) {
    // Must come before each round: the first round leaves the picture in memory, and the second
    // would be answered from there without opening the bad copy.
    pictures.ResetState();
    testsupport::WriteFileBytes(CopyOf(url), bad);
    // The rounds add up on one service (0 to 1, then 1 to 2), so the check is on the increase.
    const size_t before = Gets("/a/pic.png");
    Shown s;
    pictures.LoadPictureAsync(url, nullptr, Record(s));
    ASSERT_TRUE(Until([&] { return s.calls == 1; }));
    EXPECT_FALSE(s.fromCache);
    EXPECT_EQ(Colour(s.texture), kRed);
    EXPECT_EQ(Gets("/a/pic.png"), before + 1);
    engine::TaskPool::Shared().WaitIdle();
    auto copy = FilePathName::Instance().LoadTextureFromFile(CopyOf(url));
    ASSERT_NE(copy, nullptr);
    // The good download has taken the place of the bad copy, so the next run can read it.
    EXPECT_EQ(Colour(copy), kRed);
  }
  EXPECT_TRUE(log.Contains("does not load; it is deleted"));
}

TEST_F(PictureManagerTest, FailedDownloadsCallNothing) {
  // Three kinds of failure: an error status, a good status with a body that is no picture, and a
  // picture cut off in the middle.
  service.OnHttp("/page", [](const HttpRequestRecord&) { return HttpReply{404, "text/html", {}, "<html>gone</html>"}; });
  service.OnHttp("/text", [](const HttpRequestRecord&) { return HttpReply{200, "text/html", {}, "<html>hi</html>"}; });
  service.OnHttp("/cut", [png = testsupport::SolidPng(64, 64, kRed)](const HttpRequestRecord&) {
    HttpReply reply{200, "image/png", {}, png};
    reply.closeMidBody = true;
    return reply;
  });
  Shown s;
  for (const char* path : {"/page", "/text", "/cut"}) pictures.LoadPictureAsync(service.HttpUrl(path), nullptr, Record(s));
  ASSERT_TRUE(Until([&] { return Gets("/page") && Gets("/text") && Gets("/cut"); }));
  // The wait above only proves that the requests arrived; the replies still have to come back and
  // be handled.
  Settle();
  EXPECT_EQ(s.calls, 0);
  EXPECT_TRUE(pictures.MemoryCache().empty());
  EXPECT_EQ(log.Count(engine::LogType::Error, "webRequest Error url : "), 3u);
  engine::TaskPool::Shared().WaitIdle();
  // Also needs the folder to exist, since is_empty throws on a missing path.
  EXPECT_TRUE(fs::is_empty(pictures.PictureFolder()));

  // No address: the line, no request.
  log.Clear();
  pictures.LoadPictureAsync("", nullptr, Record(s));
  // This exact spelling is treated like an empty address; both give the same log line.
  pictures.LoadPictureAsync("unkown", nullptr, Record(s));
  EXPECT_EQ(log.Count("Picture Url unkown,Url:"), 2u);
  Settle(5);
  EXPECT_EQ(s.calls, 0);
  // The three requests are those of the failed downloads above.
  EXPECT_EQ(service.HttpRequests().size(), 3u);
}

// A player's head address is outside input: a picture whose header is past 4096 a side is
// refused before it is decoded, with one error line naming the reason; the image keeps its
// placeholder and no copy is written.
TEST_F(PictureManagerTest, PicturesPastTheSideLimitAreRefusedByTheirHeaderAndKeepThePlaceholder) {
  std::string claimsHuge = testsupport::SolidPng(8, 4, kRed);
  // A PNG keeps its width at byte 16 and its height at byte 20, four big-endian bytes each; 00 00
  // 40 00 is 16384. The explicit length of 8 is needed because the text starts with a zero byte.
  claimsHuge.replace(16, 8, std::string("\x00\x00\x40\x00\x00\x00\x40\x00", 8));  // IHDR 16384 x 16384
  const auto jpg = testsupport::SolidTexture(4097, 8, kRed)->EncodeToJPG(80);
  struct Case {
    const char* path;
    std::string body;
    bool taken;
  };
  // The limit is inclusive: 4096 is taken, and 4097 is refused on either side.
  const Case cases[] = {
      {"/edge.png", testsupport::SolidPng(4096, 2, kRed), true},
      {"/wide.png", testsupport::SolidPng(4097, 2, kRed), false},
      {"/tall.png", testsupport::SolidPng(2, 4097, kRed), false},
      {"/wide.jpg", std::string(jpg.begin(), jpg.end()), false},
      {"/claims.png", claimsHuge, false},
  };
  auto* canvasObject = engine::GameObject::CreateUI("Window");
  canvasObject->AddComponent<engine::Canvas>();
  const Texture placeholder = testsupport::SolidTexture(2, 2, kBlue);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // The JPEG is sent as image/png too, so its refusal cannot depend on the declared type.
    service.OnHttp(c.path, [body = c.body](const HttpRequestRecord&) { return HttpReply{200, "image/png", {}, body}; });
    auto* raw = testsupport::PlaceUI("Head", canvasObject->transform(), {0, 0}, {10, 10})->AddComponent<engine::RawImage>();
    raw->SetTexture(placeholder);
    // Cleared for each case, since both the wait and the error count below look for this case's
    // line only.
    log.Clear();
    const std::string url = service.HttpUrl(c.path);
    Shown s;
    pictures.LoadPictureAsync(url, raw, Record(s));
    // Waits for either outcome; a refused picture never calls back, so waiting for the call alone
    // would not end.
    ASSERT_TRUE(Until([&] { return Gets(c.path) == 1 && (s.calls == 1 || log.Contains("picture refused")); }));
    // Frames let the copy be queued, the pool wait lets it be written, and the last frames run
    // whatever comes back to the main thread.
    Settle(5);
    engine::TaskPool::Shared().WaitIdle();
    Settle(2);
    EXPECT_EQ(s.calls, c.taken ? 1 : 0);
    EXPECT_EQ(raw->texture() == placeholder, !c.taken);
    EXPECT_EQ(fs::exists(CopyOf(url)), c.taken);
    EXPECT_EQ(log.Count(engine::LogType::Error, "picture refused: its header claims"), c.taken ? 0u : 1u);
  }
  // Relies on the 16384 case being last, because the log is cleared at the start of each case.
  EXPECT_TRUE(log.Contains("its header claims 16384 x 16384"));
}

TEST_F(PictureManagerTest, WithoutAPictureFolderThePictureStillComesAndTheCopyIsSkipped) {
  fs::remove_all(pictures.PictureFolder());
  // A plain file under the folder's name makes creating the folder fail whatever the access rights
  // are.
  testsupport::WriteFileBytes(engine::Application::persistentDataPath + "/Picture", "a file in the way");
  // The fixture's constructor has already reset the manager once; this second reset meets the
  // blocked path.
  pictures.ResetState();
  EXPECT_TRUE(log.Contains("cannot make the picture folder"));
  Shown s;
  pictures.LoadPictureAsync(service.HttpUrl("/a/pic.png"), nullptr, Record(s));
  ASSERT_TRUE(Until([&] { return s.calls == 1; }));
  EXPECT_EQ(Colour(s.texture), kRed);
  engine::TaskPool::Shared().WaitIdle();
  EXPECT_TRUE(log.Contains("文件写入出错 ："));
  EXPECT_TRUE(fs::is_regular_file(engine::Application::persistentDataPath + "/Picture"));
}

TEST_F(PictureManagerTest, ARawImageShowsThePictureOnScreen) {
  // The screen is as large as the banner, so the picture should cover every pixel.
  engine::Screen::width = 40;
  engine::Screen::height = 20;
  auto* canvasObject = engine::GameObject::CreateUI("Window");
  canvasObject->AddComponent<engine::Canvas>();
  auto* raw = testsupport::PlaceUI("Banner", canvasObject->transform(), {0, 0}, {40, 20})->AddComponent<engine::RawImage>();
  // Another image whose object goes before its picture arrives: it is left alone.
  auto* gone = testsupport::PlaceUI("Gone", canvasObject->transform(), {0, 0}, {10, 10})->AddComponent<engine::RawImage>();

  Shown s, g;
  pictures.LoadPictureAsync(service.HttpUrl("/b/pic.png"), raw, Record(s));
  pictures.LoadPictureAsync(service.HttpUrl("/a/pic.png"), gone, Record(g));
  // Destroyed after its load has started. The callback is still expected, as the wait below needs
  // both.
  engine::Object::Destroy(gone->gameObject());
  ASSERT_TRUE(Until([&] { return s.calls && g.calls; }));
  EXPECT_EQ(raw->texture(), s.texture);

  fs::create_directories("picture_screenshots");
  const std::string file = "picture_screenshots/raw_image.png";
  ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot(file));
  auto shot = engine::Texture2D::Decode("shot", testsupport::ReadFileBytes(file));
  ASSERT_NE(shot, nullptr);
  // The middle and two points near opposite corners, so a picture that is shifted or only partly
  // drawn is caught.
  for (auto [x, y] : {std::pair{2, 2}, {20, 10}, {37, 17}}) EXPECT_EQ(shot->GetPixel32(x, y), kBlue) << x << "," << y;
  engine::Screen::ResetToDefaults();
}

TEST_F(PictureManagerTest, LocalFilesNamedDownloadsAndCopies) {
  // Any local image, blank in its name and all; a missing one gives null.
  const std::string photo = engine::Application::persistentDataPath + "/Photo_x 2.png";
  testsupport::WriteFileBytes(photo, testsupport::SolidPng(3, 3, kBlue));
  Texture local;
  bool missingCalled = false;
  // Starts as a real texture, so the null at the end must have come from the callback.
  Texture missing = testsupport::SolidTexture(1, 1, kRed);
  pictures.LoadNativeTextureAsync(photo, [&](Texture t) { local = t; });
  pictures.LoadNativeTextureAsync(photo + ".none", [&](Texture t) {
    missingCalled = true;
    missing = t;
  });
  ASSERT_TRUE(Until([&] { return local && missingCalled; }));
  EXPECT_EQ(Colour(local), kBlue);
  EXPECT_EQ(missing, nullptr);

  // A named download into the picture folder; done comes on the main thread once it is written.
  bool done = false, onMain = false;
  pictures.LoadNetTextureAsync(service.HttpUrl("/a/pic.png"), "award_7.png", [&] {
    done = true;
    onMain = engine::MainThreadQueue::Instance().IsMainThread();
  });
  ASSERT_TRUE(Until([&] { return done; }));
  EXPECT_TRUE(onMain);
  EXPECT_EQ(Colour(FilePathName::Instance().LoadTextureFromFile(pictures.PictureFolder() + "award_7.png")), kRed);

  // Names that would leave the folder, or are no names, are refused before anything happens.
  const size_t before = service.HttpRequests().size();
  // The explicit length 7 keeps the zero byte and what follows it; without it the name would be
  // just "x". The last entry is ".." in percent encoding.
  for (const std::string& bad : {std::string("../escape.png"), std::string("a/b.png"), std::string(".."),
                                 std::string(""), std::string("x\0y.png", 7), std::string("%2e%2e")}) {
    pictures.LoadNetTextureAsync(service.HttpUrl("/a/pic.png"), bad, [&] { ADD_FAILURE() << "done for a bad name"; });
    pictures.SavePictureFile(bad, local);
    pictures.SavePictureFileSync(bad, local);
  }
  // Six names times three calls. The count is taken before any frame runs, so each refusal is
  // logged inside its call.
  EXPECT_EQ(log.Count("refused the file name"), 18u);
  Settle(10);
  EXPECT_EQ(service.HttpRequests().size(), before);
  // Where "../escape.png" would land, one level above the picture folder.
  EXPECT_FALSE(fs::exists(engine::Application::persistentDataPath + "/escape.png"));

  // The folder copy of an address never shown: null.
  Texture none = local;
  bool noneCalled = false;
  pictures.LoadLocalPictureAsync(service.HttpUrl("/never.png"), [&](Texture t) {
    noneCalled = true;
    none = t;
  });
  // Checked without pumping a frame: a missing copy is reported from inside the call.
  EXPECT_TRUE(noneCalled);
  EXPECT_EQ(none, nullptr);

  pictures.SavePictureFileSync("sync.png", local);
  // Read back with no wait for the pool, since the synchronous save must have finished writing
  // when it returns.
  EXPECT_EQ(Colour(FilePathName::Instance().LoadTextureFromFile(pictures.PictureFolder() + "sync.png")), kBlue);
}

}  // namespace
