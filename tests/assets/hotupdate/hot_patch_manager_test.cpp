// The hot patch manager against the scripted service on loopback HTTPS, with bundles made by
// the real packer: version matching, the query, the selection of the game version, which
// files are fetched and in which order, the repeats, and that bad answers never replace a
// verified file.
#include "assets/hotupdate/hot_patch_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <filesystem>

#include "assets/asset_bundle_manager.h"
#include "assets/hotupdate/hot_updater_manage.h"
#include "engine/application.h"
#include "engine/net/web_request.h"
#include "engine/resources/bundle_format.h"
#include "engine/resources/resources.h"
#include "hot_update_fixture.h"
#include "support/packed_content.h"

namespace hotupdatetest {
namespace {

using namespace Trelm::AssetFramework;
using loopback::HotUpdateFile;
using loopback::HotUpdateGameVersion;
using loopback::HotUpdatePatchSet;
using loopback::HotUpdateScript;
using loopback::HttpReply;
using loopback::HttpRequestRecord;
namespace fs = std::filesystem;

// Reads the file as raw bytes into a string, so it can be compared directly with the bundle bodies
// that the service is scripted with.
std::string ReadText(const std::string& path) {
  auto b = testsupport::ReadFileBytes(path);
  return std::string(b.begin(), b.end());
}

// One module with a single game version holding one patch set, and neither a forced nor a
// selective update. The default version "0.0.0" is also accepted by a manager that was started
// with another app version, so most tests need not name one.
HotUpdateScript OneModule(int module, std::vector<HotUpdateFile> files, std::string version = "0.0.0") {
  HotUpdateScript s;
  s.modules[module] = {HotUpdateGameVersion{version, false, false, {HotUpdatePatchSet{1, "new things", files}}}};
  return s;
}

// Incompressible bytes of a given length, the same at every run.
std::string NoiseBytes(size_t size) {
  std::string out(size, '\0');
  // The generator's state must not be zero, because shifts and exclusive-ors would then give zeros
  // for ever. The fixed seed is what makes the bytes repeatable, and so their MD5 as well.
  uint64_t x = 0x9e3779b97f4a7c15ull;
  for (size_t i = 0; i < size; i += 8) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    // The last step copies only what is left: for 20 bytes the blocks start at 0, 8 and 16, and
    // the third takes 4 bytes instead of 8.
    std::memcpy(out.data() + i, &x, std::min<size_t>(8, size - i));
  }
  return out;
}

// Past the web request's usual 64 MiB limit.
constexpr size_t kLargeBundle = 65u * 1024 * 1024;

// Most tests follow one order: script the service, call Init, add event handlers, then Check and,
// where files are wanted, Download. Check decides what has to be fetched and fills the download
// list that Download works through. Tests that loop over cases call ResetState first, so that one
// case does not build on the manager state of another; files on disk have to be removed
// separately.
class HotPatchManagerTest : public HotUpdateTest {
 protected:
  void SetUp() override { PackModules(); }
  // The packed bytes of a Skin bundle, as the service would serve them.
  std::string SkinBundle(const std::string& name) {
    auto b = testsupport::ReadFileBytes(content.BundleFile("Skin", name));
    return std::string(b.begin(), b.end());
  }
  void Init(const std::string& version = "1.2.3", bool preRelease = false) {
    patcher.Init(host, static_cast<int32_t>(VersionType::TEST), preRelease, version);
  }
};

TEST_F(HotPatchManagerTest, AppVersionIsMatchedByItsFirstThreeParts) {
  const std::pair<const char*, const char*> cases[] = {{"1.2.3.4", "1.2.3"}, {"1.2.3", "1.2.3"}, {"1.2", "1.2"}};
  for (auto [given, matched] : cases) {
    // The same manager is used for each case, so it is reset before it is given another version.
    patcher.ResetState();
    Init(given);
    EXPECT_EQ(patcher.CurVersion(), matched) << given;
  }
}

TEST_F(HotPatchManagerTest, QueryAddressesAndThePreReleaseHeader) {
  HotUpdateScript s = OneModule(kSkin, {});
  loopback::InstallHotUpdateServers(service, s);
  Init("1.2.3.9", /*preRelease=*/true);
  Check(BundleModuleEnum::Skin);
  auto seen = service.HttpRequests();
  // Stops the test here if there is no request, as the next lines index the first one.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].target, "/account/common/hotUpdateResources?d=ANDROID&v=1.2.3");
  EXPECT_EQ(seen[0].Header("Canary"), "7.8.9");
  // Skin keeps its information per app version; a first check makes it the local copy.
  EXPECT_TRUE(fs::exists(dataDir.path() / "SkinLocalInfo1.2.3.xml"));

  patcher.ResetState();
  // Forgets the Skin query, so that the single request expected below can only be the GameRule
  // one.
  service.ClearRecord();
  Init("1.2.3", /*preRelease=*/false);
  loopback::InstallHotUpdateServers(service, OneModule(kGameRule, {}));
  Check(BundleModuleEnum::GameRule);
  seen = service.HttpRequests();
  ASSERT_EQ(seen.size(), 1u);
  // GameRule asks with 0.0.0 although Init was given 1.2.3, and its local information file has no
  // version in its name.
  EXPECT_EQ(seen[0].target, "/account/common/hotUpdateResources?d=ANDROID&v=0.0.0");
  EXPECT_FALSE(seen[0].Header("Canary").has_value());
  EXPECT_TRUE(fs::exists(dataDir.path() / "GameRuleLocalInfo.xml"));
}

TEST_F(HotPatchManagerTest, TwoModulesInOneAnswerMakeOneRequest) {
  HotUpdateScript s = OneModule(kSkin, {});
  // The scripted answer now carries both modules, so the first check already brings in what the
  // second one needs.
  s.modules[kPass] = s.modules[kSkin];
  loopback::InstallHotUpdateServers(service, s);
  Init();
  EXPECT_TRUE(Check(BundleModuleEnum::Skin).called);
  EXPECT_TRUE(Check(BundleModuleEnum::Pass).called);
  // The second check is served from the first one's answer. A count of 2 would mean that each
  // module sends its own query.
  EXPECT_EQ(RequestsFor(loopback::kHotUpdateQueryPath), 1u);
}

TEST_F(HotPatchManagerTest, SelectsTheFirstMatchingGameVersionInDocumentOrder) {
  const std::string a = SkinBundle("skincfg"), b = SkinBundle("skinicons");
  HotUpdateScript s;
  // "0.0.0" first: it wins over the exact version that follows.
  s.modules[kSkin] = {HotUpdateGameVersion{"0.0.0", false, false, {HotUpdatePatchSet{1, "", {{"skincfg", a}}}}},
                      HotUpdateGameVersion{"1.2.3", true, false, {HotUpdatePatchSet{1, "", {{"skinicons", b}}}}}};
  loopback::InstallHotUpdateServers(service, s);
  Init();
  auto r = Check(BundleModuleEnum::Skin);
  ASSERT_TRUE(r.called);
  EXPECT_TRUE(r.hot);
  // Only the second entry forces an update, so false shows that its flag was not taken over; the
  // one-item download list shows the same for its files.
  EXPECT_FALSE(r.force);
  ASSERT_EQ(patcher.DownLoadList().size(), 1u);
  EXPECT_EQ(patcher.DownLoadList()[0].Name, "skincfg");
}

TEST_F(HotPatchManagerTest, NoEntryForTheVersionReportsNothingToDo) {
  HotUpdateScript s;
  // Both update flags are set and a file is listed, so the three false results below can only come
  // from the entry being passed over.
  s.modules[kSkin] = {HotUpdateGameVersion{"9.9.9", true, true, {HotUpdatePatchSet{1, "", {{"skincfg", "x"}}}}}};
  loopback::InstallHotUpdateServers(service, s);
  Init();
  auto r = Check(BundleModuleEnum::Skin);
  // Having no matching entry is an ordinary outcome: the callback still comes, and only the log
  // tells the reason.
  ASSERT_TRUE(r.called);
  EXPECT_FALSE(r.hot);
  EXPECT_FALSE(r.force);
  EXPECT_FALSE(r.select);
  EXPECT_TRUE(log.Contains("服务器上没有与该安装包版本1.2.3对应的热更资源 下载出错！"));
}

TEST_F(HotPatchManagerTest, DownloadedBundlesAreVerifiedPutInPlaceAndLoadable) {
  const std::string cfg = SkinBundle("skinassetbundleconfig"), icons = SkinBundle("skinicons"),
                    skincfg = SkinBundle("skincfg");
  // The icons are listed first on purpose: if files were fetched simply in list order, skinicons
  // would finish first and the order check below would fail.
  loopback::InstallHotUpdateServers(
      service, OneModule(kSkin, {{"skinicons", icons}, {"skincfg", skincfg}, {"skinassetbundleconfig", cfg}}));
  Init();
  HotUpdaterManage::Install();
  std::vector<std::string> finished;
  // The handler writes to a local of this test, which is still alive because Download is waited
  // for before the test goes on.
  patcher.DownLoadAssetBundleFinish.Add([&](DownLoadAssetBundle* d) { finished.push_back(d->m_FileName); });
  auto r = Check(BundleModuleEnum::Skin);
  ASSERT_TRUE(r.hot);
  EXPECT_EQ(patcher.LoadFileCount(), 3);
  ASSERT_TRUE(Download(BundleModuleEnum::Skin));
  // Configuration files come first, in their listed order; the rest follow.
  EXPECT_EQ(finished, (std::vector<std::string>{"skincfg", "skinassetbundleconfig", "skinicons"}));
  EXPECT_EQ(ReadText(DownloadPath(BundleModuleEnum::Skin, "skinicons")), icons);
  // The body is written under the ".download" name and only takes the final name once it is
  // verified, so a finished download leaves no such file behind.
  EXPECT_FALSE(fs::exists(DownloadPath(BundleModuleEnum::Skin, "skinicons") + ".download"));
  EXPECT_FLOAT_EQ(patcher.GetProgress(), 1.0f);
  // The bundle manager finds the module in its download folder.
  EXPECT_EQ(patcher.ComputeABPath(BundleModuleEnum::Skin, "skincfg"), DownloadPath(BundleModuleEnum::Skin, "skincfg"));
  EXPECT_TRUE(AssetBundleManager::Instance().LoadAssetBundleConfig(BundleModuleEnum::Skin));

  // A second check finds the local copies right and fetches nothing.
  service.ClearRecord();
  // Resets the manager but leaves the downloaded files on disk, so the second check has to judge
  // them by their content against the list.
  patcher.ResetState();
  Init();
  loopback::InstallHotUpdateServers(
      service, OneModule(kSkin, {{"skinicons", icons}, {"skincfg", skincfg}, {"skinassetbundleconfig", cfg}}));
  r = Check(BundleModuleEnum::Skin);
  EXPECT_FALSE(r.hot);
  // No file needs fetching, so the total size to download is zero as well.
  EXPECT_FLOAT_EQ(patcher.LoadSumSize(), 0.0f);
  EXPECT_EQ(RequestsFor("/hotupdate/Skin/skinicons"), 0u);
}

TEST_F(HotPatchManagerTest, ComputeABPathOfSkinAndOfTheBaseModule) {
  Init();
  // Skin names lead to the download folder without any check: "never" was neither listed nor
  // fetched.
  EXPECT_EQ(patcher.ComputeABPath(BundleModuleEnum::Skin, "never"), DownloadPath(BundleModuleEnum::Skin, "never"));
  EXPECT_EQ(patcher.ComputeABPath(BundleModuleEnum::AllGame, "base"), "");
  // A base bundle named in the last checked patch set is read from the download folder.
  HotUpdateScript s;
  // The file is listed under Skin, yet it changes the answer for AllGame, because the lookup goes
  // by the file name in the patch set.
  s.modules[kSkin] = {HotUpdateGameVersion{"0.0.0", false, false, {HotUpdatePatchSet{1, "", {{"base", "b"}}}}}};
  loopback::InstallHotUpdateServers(service, s);
  // The check alone is enough. Nothing has been downloaded when the path is computed again.
  Check(BundleModuleEnum::Skin);
  EXPECT_EQ(patcher.ComputeABPath(BundleModuleEnum::AllGame, "base"), DownloadPath(BundleModuleEnum::AllGame, "base"));
}

TEST_F(HotPatchManagerTest, UpperCaseMd5NeverMatchesAndIsFetchedFiveTimes) {
  HotUpdateFile a{"a", "bytes of a"}, b{"b", "bytes of b"};
  // The hashes are computed from the real bodies and differ from the right ones only in letter
  // case, so the transfers themselves are good and the comparison alone turns them down.
  a.md5 = loopback::HotUpdateMd5(a.bytes);
  b.md5 = loopback::HotUpdateMd5(b.bytes);
  // std::toupper is undefined for negative values, which a plain char can hold, hence the cast to
  // unsigned char first.
  for (auto& c : a.md5) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (auto& c : b.md5) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  loopback::InstallHotUpdateServers(service, OneModule(kSkin, {a, b}));
  Init();
  std::vector<std::string> errors;
  patcher.ItemError.Add([&](const std::string& names) { errors.push_back(names); });
  int loadOver = 0;
  patcher.LoadOver.Add([&] { ++loadOver; });
  ASSERT_TRUE(Check(BundleModuleEnum::Skin).hot);
  // Download completes even though both files fail. Failure is told through ItemError, not through
  // this result.
  ASSERT_TRUE(Download(BundleModuleEnum::Skin));
  // Each file is tried five times in all, so the two files make ten requests before the manager
  // gives up.
  EXPECT_EQ(RequestsFor("/hotupdate/Skin/a"), 5u);
  EXPECT_EQ(RequestsFor("/hotupdate/Skin/b"), 5u);
  // One report after the last round, with the failed names joined and each followed by a
  // semicolon, rather than one report per file or per round.
  EXPECT_EQ(errors, std::vector<std::string>{"a;b;"});
  // The end of the download is announced once, also when files have failed.
  EXPECT_EQ(loadOver, 1);
  EXPECT_FALSE(patcher.StartDownload);
  // Nothing unverified is left in the folder.
  EXPECT_FALSE(fs::exists(DownloadPath(BundleModuleEnum::Skin, "a")));
}

// The mended downloads: an error page, an empty body, a cut body or a body that cannot be
// written never replaces a verified bundle; the old bytes stay, byte for byte.
TEST_F(HotPatchManagerTest, BadBodiesNeverReplaceABundle) {
  const std::string old = SkinBundle("skincfg");
  const std::string fresh = SkinBundle("skinicons");  // what the server says the file now is
  struct Case {
    const char* what;
    std::function<HttpReply()> reply;
    bool unwritable = false;  // a folder stands where the body is written (the tests run as root)
  };
  // Captures the body by value, since the lambda is copied into the case table and later into the
  // service's handler.
  const auto whole = [fresh] {
    HttpReply r;
    r.body = fresh;
    return r;
  };
  const Case cases[] = {
      {"404 page", [] { return HttpReply::Text("<html>not found</html>", 404); }},
      {"empty body", [] { return HttpReply::Text(""); }},
      {"cut body",
       [fresh] {
         HttpReply r;
         r.body = fresh;
         r.closeMidBody = true;
         return r;
       }},
      {"unwritable", whole, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    patcher.ResetState();
    service.ClearRecord();
    fs::create_directories(dataDir.path() / "DownLoad" / "Skin");
    // Puts the old bundle where a verified one would be. Its MD5 differs from the one listed for
    // the fresh body, so the check wants the file and the download is really tried.
    testsupport::WriteFileBytes(DownloadPath(BundleModuleEnum::Skin, "skincfg"), old);
    const std::string temp = DownloadPath(BundleModuleEnum::Skin, "skincfg") + ".download";
    fs::remove_all(temp);
    // The nested folder makes the temporary path a folder that is not empty. No file can be
    // created there, and a plain remove cannot clear it out of the way.
    if (c.unwritable) fs::create_directories(fs::path(temp) / "in-use");
    loopback::InstallHotUpdateServers(service, OneModule(kSkin, {{"skincfg", fresh}}));
    auto reply = c.reply;
    // Set after the servers are installed, so that this reply takes the place of the good body
    // they would serve for the same path. The list still announces the fresh MD5.
    service.OnHttp("/hotupdate/Skin/skincfg", [reply](const HttpRequestRecord&) { return reply(); });
    Init();
    std::string itemError;
    patcher.ItemError.Add([&](const std::string& names) { itemError = names; });
    ASSERT_TRUE(Check(BundleModuleEnum::Skin).hot);
    ASSERT_TRUE(Download(BundleModuleEnum::Skin));
    EXPECT_EQ(itemError, "skincfg;");
    EXPECT_EQ(ReadText(DownloadPath(BundleModuleEnum::Skin, "skincfg")), old);
    // The blocking folder must still stand in the unwritable case, and in the others nothing may
    // be left at the temporary path. Comparing with the flag covers both.
    EXPECT_EQ(fs::is_directory(temp), c.unwritable);
    EXPECT_FALSE(fs::is_regular_file(temp));
    if (c.unwritable) {
      EXPECT_TRUE(log.Contains("cannot create " + temp));
    }
    // Also clears the blocking folder, which would otherwise stay in the way of any later download
    // of this file.
    fs::remove_all(temp);
  }
}

// A bundle past the usual answer limit comes through because the list announces its size, and
// it is streamed to its temporary file rather than held in memory.
TEST_F(HotPatchManagerTest, ABundleAboveSixtyFourMebibytesIsFetchedOnceStreamedAndPutInPlace) {
  // 65 MiB, just one above the usual 64 MiB limit, so the transfer fails unless the limit is
  // raised from the listed size.
  const std::string big = NoiseBytes(kLargeBundle);
  loopback::InstallHotUpdateServers(service, OneModule(kSkin, {{"bigbundle", big}}));
  Init();
  std::string itemError;
  patcher.ItemError.Add([&](const std::string& names) { itemError = names; });
  // Starts at 1 so that the 0 expected below proves that the handler ran; with 0 at the start, a
  // handler that was never called would pass.
  size_t heldBytes = 1, receivedBytes = 0;
  // The figures are read inside the handler, while the finished item still gives access to its
  // request.
  patcher.DownLoadAssetBundleFinish.Add([&](DownLoadAssetBundle* d) {
    heldBytes = d->m_WebRequest->data().size();
    receivedBytes = d->m_WebRequest->downloadedBytes();
  });
  ASSERT_TRUE(Check(BundleModuleEnum::Skin).hot);
  ASSERT_TRUE(Download(BundleModuleEnum::Skin));
  EXPECT_EQ(itemError, "");
  // One request means that the first transfer was accepted. A body cut off at the limit would be
  // fetched again, as other failed files are.
  EXPECT_EQ(RequestsFor("/hotupdate/Skin/bigbundle"), 1u);
  const std::string path = DownloadPath(BundleModuleEnum::Skin, "bigbundle");
  ASSERT_TRUE(fs::is_regular_file(path));
  EXPECT_EQ(fs::file_size(path), big.size());
  EXPECT_EQ(MD5Manager::Instance().BuildFileMd5(path), loopback::HotUpdateMd5(big));
  EXPECT_FALSE(fs::exists(path + ".download"));
  EXPECT_EQ(heldBytes, 0u) << "the body went to the file, not to memory";
  EXPECT_EQ(receivedBytes, big.size());
  // Frees the disk space of the large file without waiting for the end of the test.
  fs::remove(path);
}

// The limit follows the list's size, with room for its rounding, and stops at the ceiling.
TEST_F(HotPatchManagerTest, TheTransferLimitFollowsTheListedSize) {
  // The usual limit is also the lower bound: a listed size may raise the limit but not bring it
  // below this value.
  const uint64_t usual = engine::WebRequest::kDefaultMaxResponseBytes;
  struct Case {
    double sizeKb;
    uint64_t atLeast, atMost;
  };
  // Sizes are in KiB: 65.0 * 1024 is 65 MiB and may give up to 68 MiB, while 1024.0 * 1024 is
  // exactly 1 GiB and meets the ceiling. Zero, negative, NaN and infinite sizes say nothing usable
  // and leave the usual limit. Infinity therefore differs from 1e12, which is finite and is cut to
  // the ceiling.
  const Case cases[] = {
      {0, usual, usual},
      {-5, usual, usual},
      {std::nan(""), usual, usual},
      {10, usual, usual},
      {65.0 * 1024, 65ull << 20, 68ull << 20},
      {1000.0 * 1024, 1000ull << 20, 1020ull << 20},
      {1024.0 * 1024, HotPatchManager::kMaxTransferBytes, HotPatchManager::kMaxTransferBytes},
      {1e12, HotPatchManager::kMaxTransferBytes, HotPatchManager::kMaxTransferBytes},
      {std::numeric_limits<double>::infinity(), usual, usual},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sizeKb);
    // TransferLimit needs no Init or server here, as it works from the size alone.
    const uint64_t limit = HotPatchManager::TransferLimit(c.sizeKb);
    EXPECT_GE(limit, c.atLeast);
    EXPECT_LE(limit, c.atMost);
  }
  EXPECT_EQ(HotPatchManager::kMaxTransferBytes, 1ull << 30);
}

TEST_F(HotPatchManagerTest, UnsafeServerFileNamesWriteNothing) {
  struct Case {
    std::string name;
    bool asUrlSegment;  // also as the address's last segment
  };
  // The percent forms matter because they decode to path parts: "%2e%2e" is ".." and "%2fx" is
  // "/x". The first two names are tried only as the listed name, the others also as the end of an
  // address.
  const Case cases[] = {{"../x", false}, {"a/b", false}, {"%2e%2e", true}, {"", true}, {"%2fx", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    patcher.ResetState();
    service.ClearRecord();
    // The count below covers everything logged since this point, so lines from earlier cases must
    // go.
    log.Clear();
    HotUpdateFile byName{c.name, "evil"};
    // Gives the address a harmless last segment, so the listed name is the only reason to refuse
    // this entry. The second entry below turns this round: a harmless name with a bad address.
    byName.urlName = "fine";
    std::vector<HotUpdateFile> files{byName};
    if (c.asUrlSegment) {
      HotUpdateFile byUrl{"fine2", "evil"};
      byUrl.url = service.HttpsUrl("/hotupdate/Skin/" + c.name);
      files.push_back(byUrl);
    }
    loopback::InstallHotUpdateServers(service, OneModule(kSkin, files));
    Init();
    auto r = Check(BundleModuleEnum::Skin);
    EXPECT_TRUE(r.called);
    // Skipped entries leave nothing to fetch, but they do not fail the check: the callback still
    // comes.
    EXPECT_FALSE(r.hot);
    EXPECT_EQ(log.Count("skipped a file with an unsafe name"), files.size());
    EXPECT_EQ(service.HttpRequests().size(), 1u);  // the query only
    // These are the places a name could reach: from DownLoad/Skin, "../x" would land in DownLoad,
    // and one level further up in the data folder. "a/b" would need a folder "a" inside Skin.
    EXPECT_FALSE(fs::exists(dataDir.path() / "x"));
    EXPECT_FALSE(fs::exists(dataDir.path() / "DownLoad" / "x"));
    EXPECT_FALSE(fs::exists(dataDir.path() / "DownLoad" / "Skin" / "a"));
  }
  EXPECT_TRUE(HotPatchManager::IsPlainFileName("skin_cfg-2.bundle"));
  // A single dot is made of allowed characters but names the folder itself, so it is refused as a
  // whole name.
  EXPECT_FALSE(HotPatchManager::IsPlainFileName("."));
  EXPECT_FALSE(HotPatchManager::IsPlainFileName("a%00b"));
}

TEST_F(HotPatchManagerTest, PatchEntriesWithoutHttpsOrAProperMd5AreSkipped) {
  HotUpdateFile plain{"plain", "p"};
  plain.url = service.HttpUrl("/hotupdate/Skin/plain");
  HotUpdateFile empty{"empty", "e"};
  empty.url = "";
  HotUpdateFile shortMd5{"short", "s"};
  // Three hexadecimal digits: the characters are fine and only the length is wrong.
  shortMd5.md5 = "abc";
  HotUpdateFile good{"good", "g"};
  // The good entry comes last, which shows that a skipped entry does not end the reading of the
  // list.
  loopback::InstallHotUpdateServers(service, OneModule(kSkin, {plain, empty, shortMd5, good}));
  Init();
  ASSERT_TRUE(Check(BundleModuleEnum::Skin).hot);
  ASSERT_EQ(patcher.DownLoadList().size(), 1u);
  EXPECT_EQ(patcher.DownLoadList()[0].Name, "good");
  // The two lines come from the http address and from the missing one; the short MD5 is logged
  // with its own message.
  EXPECT_EQ(log.Count("is not https"), 2u);
  EXPECT_TRUE(log.Contains("skipped a file whose Md5 is not 32 hexadecimal digits: 'short'"));
}

// The mended shared version: each check uses its own version, so Skin after GameRule still
// matches the app version.
TEST_F(HotPatchManagerTest, SkinAfterGameRuleMatchesTheAppVersion) {
  HotUpdateScript s;
  s.modules[kGameRule] = {HotUpdateGameVersion{"0.0.0", false, false, {}}};
  // Skin has an entry for 1.2.3 only. If the version left by the GameRule check were still in use,
  // the search would be for 0.0.0 and find nothing.
  s.modules[kSkin] = {HotUpdateGameVersion{"1.2.3", true, false, {}}};
  loopback::InstallHotUpdateServers(service, s);
  Init();
  // The order matters: this check has to run first to set the current version to 0.0.0.
  EXPECT_TRUE(Check(BundleModuleEnum::GameRule).called);
  EXPECT_EQ(patcher.CurVersion(), "0.0.0");
  auto r = Check(BundleModuleEnum::Skin);
  ASSERT_TRUE(r.called);
  EXPECT_TRUE(r.force);  // the 1.2.3 entry, not "no entry"
  EXPECT_EQ(patcher.CurVersion(), "1.2.3");
  EXPECT_TRUE(fs::exists(dataDir.path() / "SkinLocalInfo1.2.3.xml"));
}

TEST_F(HotPatchManagerTest, BadQueryAnswersRaiseTheErrorsAndNeverCrash) {
  // Each answer arrives as a normal JSON reply and fails at a later stage: parsing, the expected
  // structure, the module number or the nesting depth. All of them must end in the same error
  // events.
  const std::pair<const char*, std::string> answers[] = {
      {"not json", "this is not json"},
      {"data not an array", R"({"data":{"moduleType":1}})"},
      {"moduleType missing", R"({"data":[{"content":"<ServerInfo/>"}]})"},
      {"content missing", R"({"data":[{"moduleType":1}]})"},
      {"unknown module", R"({"data":[{"moduleType":42,"content":"<ServerInfo/>"}]})"},
      // 2^32 + 1 is not Skin (1), whatever its lower 32 bits say.
      {"moduleType beyond 32 bits", R"({"data":[{"moduleType":4294967297,"content":"<ServerInfo/>"}]})"},
      {"moduleType 1e39", R"({"data":[{"moduleType":1e39,"content":"<ServerInfo/>"}]})"},
      {"nested past the limit", R"({"data":[{"moduleType":1,"content":"<ServerInfo/>","x":)" + std::string(100, '[') +
                                    std::string(100, ']') + "}]}"},
  };
  for (auto [what, body] : answers) {
    SCOPED_TRACE(what);
    patcher.ResetState();
    log.Clear();
    // With an error code, remove does not throw, so a file that cannot be removed does not end the
    // test.
    std::error_code ec;
    // Server information left on disk by an earlier case must not stand in for the answer under
    // test.
    fs::remove(dataDir.path() / "SkinServerInfo1.2.3.xml", ec);
    HotUpdateScript s;
    s.queryReply = HttpReply::Json(body);
    loopback::InstallHotUpdateServers(service, s);
    Init();
    std::vector<std::string> xmlErrors;
    patcher.OnDownLoadXmlError.Add([&](const std::string& e) { xmlErrors.push_back(e); });
    auto r = Check(BundleModuleEnum::Skin);
    // A bad answer ends in the error event and not in the result callback, so a caller has to
    // listen for both.
    EXPECT_TRUE(r.serverInfoError);
    EXPECT_FALSE(r.called);
    // Exactly one event for each failed check, so a handler that shows a message or tries again
    // acts once.
    EXPECT_EQ(xmlErrors.size(), 1u);
    EXPECT_TRUE(log.Contains("DownLoad ServerXml Error:"));
  }
}

TEST_F(HotPatchManagerTest, MalformedServerInformationIsRefused) {
  // A valid element apart from its missing Size, which doc adds. The cases built with doc
  // therefore differ only in the patch version or the size, and a refusal can be traced to that
  // value.
  const std::string file = R"(<Files Name="f" Url="https://h/f" Platform="Android" Md5="0123456789abcdef0123456789abcdef" )";
  auto doc = [&](const std::string& version, const std::string& size) {
    return "<ServerInfo><GameVersion Version=\"0.0.0\" ForcedUpdateAPP=\"false\" SelectiveUpdateAPP=\"false\">"
           "<Pathces Version=\"" + version + "\">" + file + "Size=\"" + size +
           "\"/></Pathces></GameVersion></ServerInfo>";
  };
  const std::pair<const char*, std::string> cases[] = {
      {"missing attribute", "<ServerInfo><GameVersion Version=\"0.0.0\"/></ServerInfo>"},
      {"version not a number", doc("one", "1")},
      {"version negative", doc("-1", "1")},
      {"size not a number", doc("1", "big")},
      {"size negative", doc("1", "-3")},
      {"size not finite", doc("1", "inf")},
      {"size with a comma", doc("1", "1,5")},
      // Beyond a float (a cast would be undefined) and beyond any bundle taken.
      {"size beyond a float", doc("1", "1e39")},
      {"size beyond a gibibyte", doc("1", "1048577")},
      {"wrong root", "<Server><GameVersion Version=\"0.0.0\" ForcedUpdateAPP=\"false\" SelectiveUpdateAPP=\"false\"/></Server>"},
      {"not xml", "<ServerInfo"},
  };
  for (const auto& [what, xml] : cases) {
    SCOPED_TRACE(what);
    patcher.ResetState();
    log.Clear();
    HotUpdateScript s;
    // Sends the text as it stands instead of building it from a scripted module, which could not
    // express these broken documents.
    s.rawXml[kSkin] = xml;
    loopback::InstallHotUpdateServers(service, s);
    Init();
    auto r = Check(BundleModuleEnum::Skin);
    EXPECT_TRUE(r.serverInfoError);
    EXPECT_TRUE(log.Contains("ServerInof解析失败："));
  }
  // The same document with good numbers parses, in the C locale's notation.
  patcher.ResetState();
  HotUpdateScript s;
  // A decimal point is accepted where the comma in "1,5" was refused, so the refusals above come
  // from the values and not from the rest of the document.
  s.rawXml[kSkin] = doc("2", "1.5");
  loopback::InstallHotUpdateServers(service, s);
  Init();
  EXPECT_TRUE(Check(BundleModuleEnum::Skin).called);
}

TEST_F(HotPatchManagerTest, UnpacksPackagedBundlesOnceAndReportsReadErrors) {
  Init();
  // This call compares the packaged list with the unpacked copies and notes what is missing;
  // StartUnackFile then works on that result, so it has to come first.
  ASSERT_TRUE(patcher.ComputeUnPackFile(BundleModuleEnum::AllGame));
  bool done = false;
  patcher.StartUnackFile(BundleModuleEnum::AllGame, [&] { done = true; });
  // Set inside the call, before any frame has run, so a caller can rely on it at once.
  EXPECT_TRUE(patcher.StartUnPack);
  // Waits for the flag as well as for the callback, as the test does not assume that both change
  // in the same step.
  ASSERT_TRUE(PumpUntil([&] { return done && !patcher.StartUnPack; }));
  EXPECT_FLOAT_EQ(patcher.GetUnpackProgress(), 1.0f);
  const auto origin = dataDir.path() / "Origin" / "AllGame";
  EXPECT_EQ(testsupport::ReadFileBytes(origin / "base"), testsupport::ReadFileBytes(content.BundleFile("AllGame", "base")));
  // Now in place: nothing more to unpack.
  EXPECT_FALSE(patcher.ComputeUnPackFile(BundleModuleEnum::AllGame));

  // A packaged file that cannot be read is logged, counted, and leaves the copy as it was.
  fs::remove(origin / "more");
  fs::remove(content.BundleFile("AllGame", "more"));
  ASSERT_TRUE(patcher.ComputeUnPackFile(BundleModuleEnum::AllGame));
  done = false;
  patcher.StartUnackFile(BundleModuleEnum::AllGame, [&] { done = true; });
  // The callback comes after a failed read too, so a caller waiting for the end of the unpacking
  // is not left hanging.
  ASSERT_TRUE(PumpUntil([&] { return done; }));
  EXPECT_TRUE(log.Contains("UnPack Error"));
  EXPECT_FALSE(fs::exists(origin / "more"));
}

// A packaged bundle past the usual answer limit is unpacked whole, as its list announces it.
TEST_F(HotPatchManagerTest, APackagedBundleAboveSixtyFourMebibytesIsUnpackedWhole) {
  const std::string big = NoiseBytes(kLargeBundle);
  const auto packaged = content.BundleFile("AllGame", "more");
  testsupport::WriteFileBytes(packaged, big);
  const auto listFile = content.resources() / "AllGameABMD5.json";
  // The packer's list still describes the small bundle that was replaced above. Its MD5 and size
  // must be rewritten, or the large one would not match its entry.
  const auto listText = testsupport::ReadFileBytes(listFile);
  std::string error;
  auto list = engine::bundle_format::ReadMd5List(std::string(listText.begin(), listText.end()), &error);
  ASSERT_TRUE(list) << error;
  bool listed = false;
  for (auto& r : *list) {
    if (r.Name != "more") continue;
    r.Md5 = loopback::HotUpdateMd5(big);
    // The list holds KiB: 65 MiB becomes 66560.0, from which the limit for reading the file is
    // worked out.
    r.Size = static_cast<double>(big.size()) / 1024.0;
    listed = true;
  }
  // Makes sure that an entry was really changed; without it, a renamed bundle would leave the test
  // checking an old list.
  ASSERT_TRUE(listed);
  testsupport::WriteFileBytes(listFile, engine::bundle_format::WriteMd5List(*list));
  // Sets the root again after the list is rewritten and before Init, so that the manager starts
  // from the new text.
  engine::Resources::SetRoot(content.resources());
  Init();
  ASSERT_TRUE(patcher.ComputeUnPackFile(BundleModuleEnum::AllGame));
  bool done = false;
  patcher.StartUnackFile(BundleModuleEnum::AllGame, [&] { done = true; });
  // Allows up to 60 seconds, as reading, writing and hashing 65 MiB takes longer than the small
  // bundles do.
  ASSERT_TRUE(PumpUntil([&] { return done && !patcher.StartUnPack; }, std::chrono::seconds(60)));
  EXPECT_FALSE(log.Contains("UnPack Error"));
  const auto copy = dataDir.path() / "Origin" / "AllGame" / "more";
  ASSERT_TRUE(fs::is_regular_file(copy));
  EXPECT_EQ(fs::file_size(copy), big.size());
  EXPECT_EQ(MD5Manager::Instance().BuildFileMd5(copy.string()), loopback::HotUpdateMd5(big));
  EXPECT_FALSE(fs::exists(copy.string() + ".download"));
  // Now in place and matching its list: nothing more to unpack.
  EXPECT_FALSE(patcher.ComputeUnPackFile(BundleModuleEnum::AllGame));
  // Removes both large files, the unpacked copy and the packaged source, as soon as they are no
  // longer needed.
  fs::remove(copy);
  fs::remove(packaged);
}

TEST_F(HotPatchManagerTest, MissingPackagedListsAreLogged) {
  // Both packaged files are removed before Init, which is where the missing MD5 list is logged.
  fs::remove(content.resources() / "AllGameABMD5.json");
  fs::remove(content.resources() / "Version.txt");
  engine::Resources::SetRoot(content.resources());
  Init();
  EXPECT_TRUE(log.Contains("未读取到本地MD5"));
  // Without a list nothing is known to be packaged, so the answer is that there is nothing to
  // unpack, not an error.
  EXPECT_FALSE(patcher.ComputeUnPackFile(BundleModuleEnum::AllGame));
  loopback::InstallHotUpdateServers(service, OneModule(kSkin, {}));
  // A missing version file does not stop the check: the service is still asked and the result
  // callback still comes.
  EXPECT_TRUE(Check(BundleModuleEnum::Skin).called);
  EXPECT_TRUE(log.Contains("未读到本地版本！"));
}

}  // namespace
}  // namespace hotupdatetest
