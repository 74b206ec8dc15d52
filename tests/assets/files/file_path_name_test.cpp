// Standard paths and names on the fake wall clock, whole-file writes on real files (a full
// disk made real with a file-size limit), pictures saved and read back pixel for pixel, and
// bytes loaded from the loopback service and from local files.
#include "assets/files/file_path_name.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <iostream>
#include <thread>

#include "assets/files/vant_files_utility.h"
#include "core/log_to_engine.h"
#include "engine/application.h"
#include "engine/main_thread.h"
#include "engine/net/web_request.h"
#include "engine/resources/sprite.h"
#include "engine/resources/texture2d.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "loopback/loopback_service.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"
#include "support/packed_content.h"
#include "support/protected_http_peer.h"
#include "support/solid_picture.h"

namespace {

namespace fs = std::filesystem;
using engine::Color32;
using Bytes = FilePathName::Bytes;

// 2023-11-14 22:13:20.123 UTC.
constexpr int64_t kWallMs = 1700000000123LL;

class FilePathNameTest : public testsupport::EngineTest {
 protected:
  // Fixes everything a generated name or path depends on: a time zone two hours east of UTC, the
  // wall clock, and a root for the system folders inside the test's data folder, so pictures do
  // not land in the user's own folders.
  FilePathNameTest() {
    coretest::LogToEngine();
    // fp is bound before this body runs, so the reset has to work on the same instance. It also
    // makes the first name of a test come out without a counter.
    FilePathName::ResetState();
    engine::WallClock::SetTimeZoneOffsetMinutes(120);
    clock.SetWallMilliseconds(kWallMs);
    platform::SpecialFolders::root = (dataDir.path() / "os").string();
  }
  ~FilePathNameTest() override {
    // A failed test prints the captured log, which would otherwise be lost with the fixture.
    if (HasFailure())
      for (const auto& l : log.lines()) std::cerr << "log: " << l.message << "\n";
    engine::WallClock::SetTimeZoneOffsetMinutes(savedZone_);
    platform::SpecialFolders::root.clear();
    // Pending tasks finish here, while the log member and the engine of the base class still
    // exist.
    engine::TaskPool::Shared().WaitIdle();
  }
  bool Until(const std::function<bool()>& c) { return testsupport::FramesUntil([this] { Frame(); }, c); }
  std::string Path(const std::string& name) const { return (dataDir.path() / name).string(); }
  static Bytes B(std::string_view s) { return Bytes(s.begin(), s.end()); }
  static std::string S(const Bytes& b) { return std::string(b.begin(), b.end()); }
  static std::vector<std::string> Names(const std::vector<std::string>& paths) {
    std::vector<std::string> out;
    for (const auto& p : paths) out.push_back(fs::path(p).filename().string());
    return out;
  }

  FilePathName& fp = FilePathName::Instance();
  testsupport::LogCapture log;

 private:
  // As a member initialiser this runs before the constructor body, so it holds the zone from
  // before the change to 120 minutes.
  int32_t savedZone_ = engine::WallClock::timeZoneOffsetMinutes();
};

// ---- names ----

TEST_F(FilePathNameTest, TimeStampNamesAreLocalAndMadeUniqueWithinOneStamp) {
  // Two hours east of UTC: 22:13 on the 14th is 00:13 on the 15th.
  EXPECT_EQ(fp.GetTimeStampFileName(false), "2023-11-15-00-13-20");
  EXPECT_EQ(fp.GetTimeStampFileName(false), "2023-11-15-00-13-20 2");
  EXPECT_EQ(fp.GetTimeStampFileName(false), "2023-11-15-00-13-20 3");
  // The two kinds count apart.
  EXPECT_EQ(fp.GetTimeStampFileName(true), "2023-11-15-00-13-20-123");
  // The millisecond stamp was used once just above, so the photo gets 2. The GIF takes the stamp
  // without milliseconds, used three times already, and gets 4.
  EXPECT_EQ(fp.GetPhotoFileName(), "Photo_2023-11-15-00-13-20-123 2");
  EXPECT_EQ(fp.GetGifFileName(), "GIF_2023-11-15-00-13-20 4");
  // A new second starts again without a counter, and a repeat of it counts from 2.
  clock.SetWallMilliseconds(kWallMs + 1000);
  EXPECT_EQ(fp.GetGifFileName(), "GIF_2023-11-15-00-13-21");
  EXPECT_EQ(fp.GetGifFileName(), "GIF_2023-11-15-00-13-21 2");
  // With true the folder is created along with the path, as the next line checks.
  EXPECT_EQ(fp.GetPhotoPngPath("shots", true), dataDir.str() + "/shots/Photo_2023-11-15-00-13-21-123.png");
  EXPECT_TRUE(fs::is_directory(dataDir.path() / "shots"));
  // An empty folder name means the data folder itself, with a single slash before the file. It is
  // the second use of this millisecond, hence the 2.
  EXPECT_EQ(fp.GetPhotoJpgPath("", false), dataDir.str() + "/Photo_2023-11-15-00-13-21-123 2.jpg");
}

TEST_F(FilePathNameTest, FormatTimeStampClampsEachField) {
  struct Row {
    int y, mo, d, h, mi, s, ms;
    const char* want;
  };
  // Fields are clamped one by one: month 13 becomes 12, hour 24 becomes 23, year 0 becomes 0001.
  // Milliseconds of -1 leave that part out, while 1000 becomes 999. The day is not checked against
  // the month, so 29 February stays in 987, which is no leap year.
  const Row rows[] = {
      {2023, 13, 5, 1, 2, 3, -1, "2023-12-05-01-02-03"},
      {0, 0, 0, -1, -1, -1, 5, "0001-01-01-00-00-00-005"},
      {10000, 1, 32, 24, 60, 60, 1000, "9999-01-31-23-59-59-999"},
      {987, 2, 29, 9, 8, 7, 0, "0987-02-29-09-08-07-000"},
  };
  for (const auto& r : rows) EXPECT_EQ(fp.FormatTimeStamp(r.y, r.mo, r.d, r.h, r.mi, r.s, r.ms), r.want) << r.want;
}

TEST_F(FilePathNameTest, CompareTimeStampNameReadsTheFieldsAsTheyStand) {
  const core::DateTime at = core::MakeDateTime(2023, 11, 15, 0, 13, 20, 678);
  struct Row {
    const char* name;
    int want;
  };
  // The result says where the name lies relative to the given time: -1 earlier, 0 equal, 1 later.
  // The part before the underscore, the extension and a counter such as " 2" do not take part in
  // the comparison.
  const Row rows[] = {
      {"Photo_2023-11-15-00-13-20-678.png", 0},  // "-678" is 678 ms
      {"Photo_2023-11-15-00-13-20-677.png", -1},
      {"Photo_2023-11-15-00-13-20-679 2.png", 1},
      {"Photo_2023-11-15-00-13-20", -1},       // no milliseconds: 0 ms
      {"GIF_2023-13-01-00-00-00", 1},          // month 13 still compares, as later
      {"GIF_2023-11-00-23-59-59", -1},         // so does day 0, as earlier
      {"GIF_2023-xx-15-00-13-20-678", -1},     // a field that does not parse counts as 0
      {"2023-11-15-00-13-20-678", 0},          // no prefix: the whole name is the stamp
      {"", -1},
  };
  for (const auto& r : rows) EXPECT_EQ(fp.CompareTimeStampName(r.name, at), r.want) << r.name;

  // Both ends belong to the range: midnight of the 16th is inside, one millisecond later is
  // outside.
  const core::DateTime from = core::MakeDateTime(2023, 11, 15), to = core::MakeDateTime(2023, 11, 16);
  EXPECT_TRUE(fp.IsTimeStampNameBetween("Photo_2023-11-15-00-13-20-678", from, to));
  EXPECT_TRUE(fp.IsTimeStampNameBetween("Photo_2023-11-16-00-00-00-000", from, to));
  EXPECT_FALSE(fp.IsTimeStampNameBetween("Photo_2023-11-16-00-00-00-001", from, to));
  EXPECT_FALSE(fp.IsTimeStampNameBetween("Photo_2023-11-14-23-59-59-999", from, to));
}

// ---- paths ----

TEST_F(FilePathNameTest, FullPathsAndFileAddresses) {
  struct Row {
    const char* path;
    const char* want;
  };
  const Row rows[] = {
      {"HTTPS://cdn.example.org/a.png", "HTTPS://cdn.example.org/a.png"},
      {"http://127.0.0.1/b", "http://127.0.0.1/b"},
      {"/idbfs/save/c.dat", "/idbfs/save/c.dat"},
      {"/IDBFS/d", "/IDBFS/d"},
      {"/sdcard/a.png", "file:///sdcard/a.png"},
      {"///sdcard/a.png", "file:///sdcard/a.png"},
      {"rel/x.png", "file:///rel/x.png"},
      {"file:///data/x", "file:///data/x"},
      {"FILE:///data/y", "FILE:///data/y"},
      {"jar:file:///app.apk!/assets/z", "jar:file:///app.apk!/assets/z"},
  };
  for (const auto& r : rows) EXPECT_EQ(fp.GetFullPath(r.path), r.want) << r.path;

  EXPECT_EQ(fp.GetAppPath(AppPath::PersistentDataPath), engine::Application::persistentDataPath);
  EXPECT_EQ(fp.GetAppPath(AppPath::TemporaryCachePath), engine::Application::temporaryCachePath);
  EXPECT_EQ(fp.GetAppPath(AppPath::StreamingAssetsPath), engine::Application::streamingAssetsPath);
  EXPECT_EQ(fp.GetAppPath(AppPath::DataPath), engine::Application::dataPath);
  // A value outside the enum gives an empty path and does not throw.
  EXPECT_EQ(fp.GetAppPath(static_cast<AppPath>(9)), "");
  // Without a subfolder the base path comes back with no slash added at its end.
  EXPECT_EQ(fp.GetAppFolder(true, "", false), engine::Application::temporaryCachePath);
  // The last argument creates the folder with its missing parents, which the check below relies
  // on.
  EXPECT_EQ(fp.GetAppFolder(false, "a/b", true), dataDir.str() + "/a/b");
  EXPECT_TRUE(fp.IsDirectory(dataDir.str() + "/a/b"));
  EXPECT_FALSE(fp.IsDirectory(dataDir.str() + "/missing"));
}

// ---- files ----

TEST_F(FilePathNameTest, WholeFilesListsAndCopies) {
  EXPECT_FALSE(fp.ReadBytes(Path("none.bin")).has_value());
  // Neither deep nor er exists yet; the write has to create them.
  fp.WriteBytes(Path("deep/er/one.bin"), B("abc"));
  EXPECT_EQ(S(*fp.ReadBytes(Path("deep/er/one.bin"))), "abc");
  EXPECT_TRUE(fp.WriteBytesSafe(Path("deep/er/one.bin"), B("replaced")));
  EXPECT_EQ(S(*fp.ReadBytes(Path("deep/er/one.bin"))), "replaced");

  // A folder in the way: false and the line, nothing thrown.
  fs::create_directories(Path("taken"));
  EXPECT_FALSE(fp.WriteBytesSafe(Path("taken"), B("x")));
  EXPECT_TRUE(log.Contains("Exception caught in process: "));

  // Each byte is written as a decimal number followed by the separator, also after the last one.
  // With false, as below, the bytes are written as characters.
  fp.WriteBytesAsText(Bytes{1, 20, 255}, Path("n.txt"), ",", true);
  EXPECT_EQ(S(*fp.ReadBytes(Path("n.txt"))), "1,20,255,");
  fp.WriteBytesAsText(B("hi"), Path("c.txt"), "", false);
  EXPECT_EQ(S(*fp.ReadBytes(Path("c.txt"))), "hi");

  // Copies: a kept target without overwrite, a replaced one with it, nothing from a missing source.
  fp.WriteBytes(Path("src.bin"), B("new"));
  fp.WriteBytes(Path("dst.bin"), B("old"));
  fp.CopyFile(Path("src.bin"), Path("dst.bin"), false);
  EXPECT_EQ(S(*fp.ReadBytes(Path("dst.bin"))), "old");
  fp.CopyFile(Path("src.bin"), Path("dst.bin"), true);
  EXPECT_EQ(S(*fp.ReadBytes(Path("dst.bin"))), "new");
  fp.CopyFile(Path("gone.bin"), Path("made/x.bin"), true);
  // A missing source must not leave an empty target folder behind.
  EXPECT_FALSE(fs::exists(Path("made")));
  fp.CopyFile(Path("src.bin"), Path("made/x.bin"), false);
  EXPECT_EQ(S(*fp.ReadBytes(Path("made/x.bin"))), "new");
  fp.CopyToSameFolder(Path("made/x.bin"), "y.bin");
  EXPECT_EQ(S(*fp.ReadBytes(Path("made/y.bin"))), "new");
  fp.DeleteFile(Path("made/y.bin"));
  // Deleting a file that does not exist is no error.
  fp.DeleteFile(Path("made/never.bin"));
  EXPECT_FALSE(fs::exists(Path("made/y.bin")));

  // Lists: only files directly in the folder, extensions compared in lower case.
  for (const char* n : {"a.PNG", "b.png", "c.jpg", "d.txt"}) fp.WriteBytes(Path("list/") + n, B(n));
  // A folder whose name looks like a picture, which the lists below must leave out.
  fs::create_directories(Path("list/sub.png"));
  EXPECT_FALSE(fp.ListFiles(Path("nolist")).has_value());
  // Names are compared in order, so the list has to come back sorted and not as the file system
  // happens to give it.
  EXPECT_EQ(Names(*fp.ListFiles(Path("list"))), (std::vector<std::string>{"a.PNG", "b.png", "c.jpg", "d.txt"}));
  // The wanted extension is lowered as well as the file's, so ".PNG" finds both a.PNG and b.png.
  EXPECT_EQ(Names(*fp.ListFiles(Path("list"), {".PNG"})), (std::vector<std::string>{"a.PNG", "b.png"}));
  const auto all = fp.ReadAllFiles(Path("list"), {".jpg", ".txt"});
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(S(*all[0]), "c.jpg");
  EXPECT_EQ(S(*all[1]), "d.txt");
  // No temporary file is left behind by any of these writes.
  for (const auto& e : fs::recursive_directory_iterator(dataDir.path()))
    EXPECT_NE(e.path().extension(), ".tmp") << e.path();
}

// The process may write at most a few bytes per file while alive: a real short write, as
// a full disk gives one.
class FileSizeLimit {
 public:
  // The signal is ignored before the limit drops, because by default SIGXFSZ ends the process;
  // once ignored, the write fails with an error instead. Only the soft limit is lowered, so the
  // process may raise it again without special rights.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = signal(SIGXFSZ, SIG_IGN);
    rlimit lower = saved_;
    lower.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lower);
  }
  ~FileSizeLimit() {
    // The limit goes back up before the old signal handler returns, so no write can meet the low
    // limit with the default action in place.
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  sighandler_t previous_{};
};

// Tries the three ways to write under the limit. WriteBytesSafe returns false, WriteAllBytes
// throws, and the asynchronous one logs a line and never calls its callback. In each case the old
// content must survive whole and no temporary file may stay.
TEST_F(FilePathNameTest, AWriteThatCannotFinishKeepsTheOldFile) {
  fp.WriteBytes(Path("keep.bin"), B("the old one"));
  VantFilesUtility::WriteAllBytes(Path("keep2.bin"), B("the old two"));
  bool asyncFinished = false;
  {
    // Four bytes are allowed per file and each write wants 4096, so none of them can finish.
    FileSizeLimit limit(4);
    EXPECT_FALSE(fp.WriteBytesSafe(Path("keep.bin"), Bytes(4096, 7)));
    EXPECT_THROW(VantFilesUtility::WriteAllBytes(Path("keep2.bin"), Bytes(4096, 7)), std::exception);
    VantFilesUtility::WriteAllBytesAsync(Path("keep2.bin"), Bytes(4096, 7), [&] { asyncFinished = true; });
    // The limit holds for the whole process, pool threads included. Waiting inside the block makes
    // sure the asynchronous write meets it; after the block it could succeed.
    engine::TaskPool::Shared().WaitIdle();
  }
  EXPECT_EQ(S(*fp.ReadBytes(Path("keep.bin"))), "the old one");
  EXPECT_EQ(S(*fp.ReadBytes(Path("keep2.bin"))), "the old two");
  EXPECT_FALSE(asyncFinished);
  EXPECT_TRUE(log.Contains("文件写入出错 ："));
  for (const auto& e : fs::directory_iterator(dataDir.path())) EXPECT_NE(e.path().extension(), ".tmp") << e.path();
}

// ---- images ----

TEST_F(FilePathNameTest, FolderTexturesArePickedByExtensionAndMustDecode) {
  // The PNG is 3x2 and the JPEG 4x4, so the sizes alone show which files were loaded.
  const std::string png = testsupport::SolidPng(3, 2, Color32(200, 10, 10, 255));
  const auto jpgBytes = testsupport::SolidTexture(4, 4, Color32(10, 200, 10, 255))->EncodeToJPG(90);
  const std::string folder = Path("pics");
  fs::create_directories(folder);
  testsupport::WriteFileBytes(folder + "/a.png", png);
  testsupport::WriteFileBytes(folder + "/b.JPG", std::string(jpgBytes.begin(), jpgBytes.end()));
  testsupport::WriteFileBytes(folder + "/c.gif", png);        // decodes whatever its name says
  testsupport::WriteFileBytes(folder + "/d.bmp", png);        // not a listed extension
  testsupport::WriteFileBytes(folder + "/e.png", "not png");  // listed, does not decode
  testsupport::WriteFileBytes(folder + "/f.png", png.substr(0, png.size() / 2));  // torn

  auto sizes = [](const std::vector<std::shared_ptr<engine::Texture2D>>& ts) {
    std::vector<std::pair<int, int>> out;
    for (const auto& t : ts) out.emplace_back(t->width(), t->height());
    return out;
  };
  using Sizes = std::vector<std::pair<int, int>>;
  // These are a.png, b.JPG and c.gif, in name order. d.bmp is not asked for by default, and e.png
  // and f.png are skipped because they do not decode, without ending the load.
  EXPECT_EQ(sizes(fp.LoadTexturesFromFolder(folder)), (Sizes{{3, 2}, {4, 4}, {3, 2}}));
  // An extension list given by the caller replaces the default one, so d.bmp is now the only
  // match.
  EXPECT_EQ(sizes(fp.LoadTexturesFromFolder(folder, {".bmp"})), (Sizes{{3, 2}}));
  EXPECT_TRUE(fp.LoadTexturesFromFolder(Path("nopics")).empty());
  EXPECT_EQ(fp.LoadTextureFromFile(folder + "/missing.png"), nullptr);
  EXPECT_EQ(fp.LoadTextureFromFile(folder + "/e.png"), nullptr);

  auto sprite = fp.TextureToSprite(fp.LoadTextureFromFile(folder + "/a.png"));
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->rect().width, 3.0f);
  EXPECT_EQ(sprite->rect().height, 2.0f);
  EXPECT_EQ(sprite->normalizedPivot(), engine::Vector2(0.5f, 0.5f));
  EXPECT_EQ(sprite->pixelsPerUnit(), 100.0f);
  // A failed load can be passed straight on: no texture gives no sprite.
  EXPECT_EQ(fp.TextureToSprite(nullptr), nullptr);
}

TEST_F(FilePathNameTest, SavedPicturesReadBackPixelForPixel) {
  // Four different pixels, so a flipped or shifted copy shows.
  auto tex = std::make_shared<engine::Texture2D>(2, 2, engine::TextureFormat::RGBA32, false);
  // The last pixel is half transparent, so a lost or changed alpha value would show too.
  const std::vector<Color32> px = {Color32(255, 0, 0, 255), Color32(0, 255, 0, 255), Color32(0, 0, 255, 255),
                                   Color32(250, 250, 0, 128)};
  tex->SetPixels32(px);
  tex->Apply(false);

  const std::string photo = fp.SaveTextureToPhotoFolder(*tex, SaveFormat::PNG);
  // The returned path is where the file was written, and it carries the first millisecond stamp of
  // this test.
  EXPECT_EQ(photo, dataDir.str() + "/Photo_2023-11-15-00-13-20-123.png");
  auto back = fp.LoadTextureFromFile(photo);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetPixels32(), px);

  const std::string special = fp.SaveTextureToSpecialFolder(*tex, "Korvel", "shot", SaveFormat::PNG,
                                                            platform::SpecialFolder::MyPictures, 90);
  EXPECT_EQ(special, dataDir.str() + "/os/Pictures/Korvel/shot.png");
  back = fp.LoadTextureFromFile(special);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetPixels32(), px);

  // JPEG: the size and roughly the colour of a plain picture; quality is lossy by nature.
  auto plain = testsupport::SolidTexture(16, 8, Color32(40, 120, 200, 255));
  const std::string jpg = fp.SaveTextureToPhotoFolder(*plain, SaveFormat::JPG);
  EXPECT_EQ(fs::path(jpg).extension(), ".jpg");
  back = fp.LoadTextureFromFile(jpg);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->width(), 16);
  // Compared near the middle of the picture with a tolerance of 6, since JPEG does not keep exact
  // values.
  EXPECT_NEAR(back->GetPixel32(8, 4).b, 200, 6);
  const std::string doc =
      fp.SaveTextureToSpecialFolder(*plain, "", "doc", SaveFormat::JPG, platform::SpecialFolder::MyDocuments, 50);
  EXPECT_EQ(doc, dataDir.str() + "/os/Documents/doc.jpg");
  EXPECT_NE(fp.LoadTextureFromFile(doc), nullptr);

  // Other formats: nothing from the photo folder, no bytes in the special folder.
  EXPECT_EQ(fp.SaveTextureToPhotoFolder(*tex, SaveFormat::GIF), "");
  const std::string gif = fp.SaveTextureToSpecialFolder(*tex, "", "g", SaveFormat::GIF, platform::SpecialFolder::Desktop, 90);
  EXPECT_EQ(gif, dataDir.str() + "/os/Desktop/g.gif");
  // The special folder still gets a file for a format that is not encoded, but an empty one, while
  // the photo folder call returns no path.
  EXPECT_EQ(fs::file_size(gif), 0u);

  const std::string cached = fp.SaveTexture(*tex, AppPath::TemporaryCachePath, "sub", false, "");
  // This is the third millisecond stamp: the PNG and JPG photos took the first two, and the
  // refused GIF used none up.
  EXPECT_EQ(cached, engine::Application::temporaryCachePath + "/sub/2023-11-15-00-13-20-123 3.png");
  EXPECT_EQ(fp.LoadTextureFromFile(cached)->GetPixels32(), px);
  // The flag selects JPG instead of PNG, and a given name replaces the time stamp.
  EXPECT_EQ(fp.SaveTexture(*tex, AppPath::PersistentDataPath, "", true, "named"), dataDir.str() + "/named.jpg");
}

// ---- bytes from an address or a path ----

TEST_F(FilePathNameTest, LoadUrlBytesOverHttpAndFromFiles) {
  loopback::LoopbackService service;
  // The body begins with a zero byte, so its length is given explicitly: 2 bytes and the 7 of
  // "payload" make 9. Built without the length, the string would be empty.
  service.OnHttp("/data.bin", [](const loopback::HttpRequestRecord&) {
    return loopback::HttpReply{200, "application/octet-stream", {}, std::string("\x00\x01payload", 9)};
  });
  fp.WriteBytes(Path("local/Photo_x 2.png"), B("on disk"));

  // The defaults mean that nothing has arrived: no callback, no bytes, and a status of -1 that no
  // reply has.
  struct Got {
    bool called = false;
    std::optional<std::string> bytes;
    long status = -1;
    bool request = false;
  };
  auto load = [&](const std::string& url) {
    // Shared with both callbacks, so it is still there if one comes after load has given up
    // waiting and returned.
    auto got = std::make_shared<Got>();
    fp.LoadUrlBytes(
        url,
        [got](const Bytes* b) {
          got->called = true;
          // The bytes are copied inside the callback, and a null pointer, which stands for a
          // failed load, leaves the optional empty.
          if (b) got->bytes = S(*b);
        },
        [got](engine::WebRequest* r) {
          got->request = r != nullptr;
          if (r) got->status = r->responseCode();
        });
    EXPECT_TRUE(Until([&] { return got->called; })) << url;
    return *got;
  };

  Got ok = load(service.HttpUrl("/data.bin"));
  EXPECT_EQ(ok.bytes, std::string("\x00\x01payload", 9));
  EXPECT_TRUE(ok.request);
  EXPECT_EQ(ok.status, 200);

  // A plain path loads as a file address, blank and all.
  Got file = load(Path("local/Photo_x 2.png"));
  EXPECT_EQ(file.bytes, "on disk");
  EXPECT_TRUE(file.request);

  // Cleared before each failing load, so its error line cannot be one left by an earlier load.
  log.Clear();
  Got missing = load(service.HttpUrl("/nothing"));
  // A missing address still calls back, but with no bytes, and no request is handed over.
  EXPECT_FALSE(missing.bytes.has_value());
  EXPECT_FALSE(missing.request);
  EXPECT_TRUE(log.Contains("File load error.\n"));

  log.Clear();
  Got gone = load(Path("local/none.png"));
  EXPECT_FALSE(gone.bytes.has_value());
  EXPECT_TRUE(log.Contains("File load error.\n"));

  // A load under way survives a scene load: its routine's host is kept.
  service.SetDelay(std::chrono::milliseconds(150));
  auto late = std::make_shared<Got>();
  // The request callback is left empty, so the loader has to cope without one.
  fp.LoadUrlBytes(service.HttpUrl("/data.bin"), [late](const Bytes* b) {
    late->called = true;
    if (b) late->bytes = S(*b);
  }, {});
  engine::SceneManager::RegisterScene("Next", [](engine::Scene) {});
  engine::SceneManager::LoadScene("Next");
  // The frame lets the scene change take place while the delayed reply is still on its way.
  Frame();
  // Shows that the load was really under way during the change; had it finished before, the test
  // would prove nothing.
  EXPECT_FALSE(late->called);
  ASSERT_TRUE(Until([&] { return late->called; }));
  EXPECT_EQ(late->bytes, std::string("\x00\x01payload", 9));
}

}  // namespace
