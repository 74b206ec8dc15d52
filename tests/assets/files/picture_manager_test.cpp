// What the picture manager does without the network layer: copies out of the streaming
// assets (a frame-by-frame file request on the phone, a direct copy elsewhere) and a
// download asked for before any downloader is installed.
#include "assets/files/picture_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <optional>

#include "core/log_to_engine.h"
#include "engine/application.h"
#include "engine/time.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"
#include "support/packed_content.h"
#include "support/protected_http_peer.h"

namespace {

namespace fs = std::filesystem;

// Runs each test against its own streaming folder by redirecting the engine's static application
// state. Copies go from that streaming folder to the persistent data path, so the Streaming and
// Persistent helpers name the two ends of one copy.
class PictureManagerAssetsTest : public testsupport::EngineTest {
 protected:
  // The member initialisers have already run when this body starts, so savedStreaming_ holds the
  // path from before it is redirected here.
  PictureManagerAssetsTest() {
    coretest::LogToEngine();
    engine::Application::streamingAssetsPath = (dataDir.path() / "streaming").string();
    fs::create_directories(engine::Application::streamingAssetsPath);
    pictures.ResetState();
  }
  // These settings are static and outlive the fixture, so a test that changed them would otherwise
  // affect the next one. The platform is set to Android rather than to a saved value, which is the
  // starting state the phone test asserts. The captured log is printed only for a failed test, and
  // is still alive here because members are destroyed after this body.
  ~PictureManagerAssetsTest() override {
    if (HasFailure())
      for (const auto& l : log.lines()) std::cerr << "log: " << l.message << "\n";
    engine::Application::streamingAssetsPath = savedStreaming_;
    engine::Application::platform = engine::RuntimePlatform::Android;
    PictureManager::downloader = savedDownloader_;
  }
  // Each step of the wait runs one engine frame. Callers assert the result before they read what
  // they waited for, since false means the condition was not met.
  bool Until(const std::function<bool()>& c) { return testsupport::FramesUntil([this] { Frame(); }, c); }
  std::string Streaming(const std::string& name) { return engine::Application::streamingAssetsPath + "/" + name; }
  std::string Persistent(const std::string& name) { return engine::Application::persistentDataPath + "/" + name; }
  static std::string Read(const std::string& path) {
    const auto b = testsupport::ReadFileBytes(path);
    return std::string(b.begin(), b.end());
  }

  testsupport::LogCapture log;
  PictureManager& pictures = PictureManager::Instance();
  // The default, before any test replaces it.
  PictureManager::Downloader savedDownloader_ = PictureManager::downloader;

 private:
  std::string savedStreaming_ = engine::Application::streamingAssetsPath;
};

TEST_F(PictureManagerAssetsTest, OnThePhoneACopyWaitsFrameByFrameAndReplacesTheOldOneWhenComplete) {
  ASSERT_EQ(engine::Application::platform, engine::RuntimePlatform::Android);
  // The two files differ in length and content, so a target that was emptied or partly written
  // early would not read as "old" in the progress callback.
  testsupport::WriteFileBytes(Streaming("sound.bank"), std::string(300000, 'n'));
  testsupport::WriteFileBytes(Persistent("sound.bank"), "old");

  std::vector<int> progressFrames;
  std::optional<bool> done;
  // Both callbacks hold references to locals of this test, so the wait for done below must finish
  // before the test returns.
  pictures.CopyStreamingAsset(
      "sound.bank",
      [&](const std::string& target) {
        EXPECT_EQ(target, Persistent("sound.bank"));
        // Until the new copy is whole, the old one is what readers find.
        EXPECT_EQ(Read(target), "old");
        progressFrames.push_back(engine::Time::frameCount());
      },
      [&](bool ok) { done = ok; });
  // The request cannot finish inside the call: it ends in a later frame's drain.
  EXPECT_FALSE(done.has_value());
  ASSERT_TRUE(Until([&] { return done.has_value(); }));
  EXPECT_TRUE(*done);
  EXPECT_EQ(Read(Persistent("sound.bank")), std::string(300000, 'n'));
  ASSERT_FALSE(progressFrames.empty());
  // One progress call per frame, with no frame skipped or repeated: 7, 8, 9 passes, while 7, 7 or
  // 7, 9 fails. The check that the list is not empty is needed because this loop would pass with
  // nothing in it.
  for (size_t i = 1; i < progressFrames.size(); ++i) EXPECT_EQ(progressFrames[i], progressFrames[i - 1] + 1);

  // A missing source fails and keeps what was there.
  testsupport::WriteFileBytes(Persistent("keep.txt"), "kept");
  // Without the reset, done would still hold the first copy's result and the wait below would end
  // at once.
  done.reset();
  // The empty function means that no progress is wanted; the failure must still reach the second
  // callback.
  pictures.CopyStreamingAsset("keep.txt", {}, [&](bool ok) { done = ok; });
  ASSERT_TRUE(Until([&] { return done.has_value(); }));
  EXPECT_FALSE(*done);
  EXPECT_EQ(Read(Persistent("keep.txt")), "kept");
  EXPECT_TRUE(log.Contains("CopyStreamingAsset failed: "));
}

TEST_F(PictureManagerAssetsTest, ElsewhereACopyIsDirectAndOverwrites) {
  // Has to be set before the copy is asked for, as the platform decides which way the copy is
  // made.
  engine::Application::platform = engine::RuntimePlatform::LinuxPlayer;
  testsupport::WriteFileBytes(Streaming("cfg.json"), "{\"new\":1}");
  testsupport::WriteFileBytes(Persistent("cfg.json"), "old");
  std::optional<bool> done;
  int progress = 0;
  pictures.CopyStreamingAsset("cfg.json", [&](const std::string&) { ++progress; }, [&](bool ok) { done = ok; });
  // No frame has run since the call, so the result must have been delivered inside it. The
  // assertion also guards the dereference that follows.
  ASSERT_TRUE(done.has_value());
  EXPECT_TRUE(*done);
  EXPECT_EQ(Read(Persistent("cfg.json")), "{\"new\":1}");
  // Progress belongs to the waiting copy on the phone; the direct one goes straight to its result.
  EXPECT_EQ(progress, 0);

  done.reset();
  pictures.CopyStreamingAsset("absent.json", {}, [&](bool ok) { done = ok; });
  EXPECT_FALSE(*done);
  EXPECT_FALSE(fs::exists(Persistent("absent.json")));

  // A name that would leave the folders is refused.
  for (const char* bad : {"../cfg.json", "sub/cfg.json", ".."}) {
    // Clears the previous name's result, so that each refusal is reported by its own call.
    done.reset();
    pictures.CopyStreamingAsset(bad, {}, [&](bool ok) { done = ok; });
    EXPECT_FALSE(*done) << bad;
  }
  // One log line for each of the three names; the absent file above fails without adding one.
  EXPECT_EQ(log.Count("refused the file name"), 3u);
}

TEST_F(PictureManagerAssetsTest, WithoutADownloaderAPictureIsLoggedAndCallsNothing) {
  int calls = 0;
  // Two ways of having no downloader: the default value that was there at the start, and an empty
  // function. Each round makes two requests, which gives the 2 * 2 = 4 log lines expected at the
  // end.
  for (const PictureManager::Downloader& d : {savedDownloader_, PictureManager::Downloader()}) {
    PictureManager::downloader = d;
    pictures.LoadPictureAsync("https://cdn.example.org/none.png", nullptr, [&](PictureManager::Texture, bool) { ++calls; });
    pictures.LoadNetTextureAsync("https://cdn.example.org/none.png", "none.png", [&] { ++calls; });
  }
  // Gives a callback that was put off to a later frame the chance to show itself before the count
  // is checked.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(log.Count("no downloader is installed"), 4u);
}

}  // namespace
