// The hot-update driver and its windows on the booted client: the base module without
// network, the background chain, re-checks of unreadable server information, the app-update
// prompts, NoHot, the speed line, the sound unpack, and the window as rendered.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "assets/asset_bundle_setting.h"
#include "assets/hotupdate/hot_fix_window.h"
#include "assets/hotupdate/hot_patch_manager.h"
#include "assets/hotupdate/hot_updater_manage.h"
#include "app_fixture.h"
#include "core/localization.h"
#include "core/world_manager.h"
#include "engine/application.h"
#include "engine/component.h"
#include "engine/time.h"
#include "engine/game_object.h"
#include "engine/resources/resources.h"
#include "engine/resources/texture2d.h"
#include "engine/scene.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_renderer.h"
#include "support/drawn_text.h"
#include "support/packed_content.h"

namespace apptest {
namespace {

using namespace Trelm::AssetFramework;
using loopback::HotUpdateFile;
using loopback::HotUpdateGameVersion;
using loopback::HotUpdatePatchSet;
using loopback::HotUpdateScript;
namespace fs = std::filesystem;

constexpr int kSkin = static_cast<int>(BundleModuleEnum::Skin);

std::vector<HotFixWindow*> Windows() {
  std::vector<HotFixWindow*> out;
  for (auto* w : engine::Object::FindObjectsOfType<HotFixWindow>(true)) out.push_back(w);
  return out;
}

HotFixWindow* WindowOf(BundleModuleEnum module) {
  for (auto* w : Windows())
    if (w->module() == module) return w;
  return nullptr;
}

HotFixPrompt* Prompt() { return engine::Object::FindObjectOfType<HotFixPrompt>(true); }

// Every module of the chain at "0.0.0" with nothing to fetch.
HotUpdateScript NothingToFetch() {
  HotUpdateScript s;
  for (int m : {1, 2, 3, 4}) s.modules[m] = {HotUpdateGameVersion{"0.0.0", false, false, {}}};
  return s;
}

class DriverTest : public AppTest {
 protected:
  // Boots and waits until the base module's start has run InitGame.
  void BootToGame() {
    Boot();
    ASSERT_TRUE(PumpUntil([&] { return WorldManager::Builder; }));
  }
  HotPatchManager& patcher = HotPatchManager::Instance();
};

TEST_F(DriverTest, TheBaseModuleStartsWithoutNetworkAndTheHallRestartsTheChain) {
  loopback::InstallHotUpdateServers(service, NothingToFetch());
  PreUnpackBaseModule();
  engine::Application::internetReachability = engine::NetworkReachability::NotReachable;
  BootToGame();
  EXPECT_FALSE(log.Contains("UnPack finish"));  // everything was in place
  // The chain stops at Skin without asking anyone.
  ASSERT_TRUE(PumpUntil([&] { return log.Contains("InitModuleAssets  Load All Module Assets"); }));
  Frames(30);
  EXPECT_TRUE(service.HttpRequests().empty());
  EXPECT_FALSE(patcher.AlreadDownLoading);
  EXPECT_FALSE(HotUpdaterManage::Instance().ModuleChainActive());
  EXPECT_EQ(WindowOf(BundleModuleEnum::GameRule), nullptr);

  // The hall's preload starts it again once the network is back.
  engine::Application::internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
  HotUpdaterManage::Instance().InitModuleAssets();
  ASSERT_TRUE(PumpUntil([&] { return log.Contains("init Activity hot Assets finish"); }));
  EXPECT_EQ(RequestsFor(loopback::kHotUpdateQueryPath), 1u);  // one answer serves all four
  EXPECT_TRUE(log.Contains("init Skin hot Assets finish"));
  EXPECT_TRUE(log.Contains("init Rule hot Assets finish"));
  EXPECT_TRUE(log.Contains("init Pass hot Assets finish"));
}

// The entry starts the chain half a second after InitGame and the hall's preload asks again
// when the hall opens: while the chain runs, and after it reached Activity, the second ask
// starts nothing, so each module is checked and announced once.
TEST_F(DriverTest, TheModuleChainRunsOnceWhenAskedAgainWhileRunningOrDone) {
  loopback::InstallHotUpdateServers(service, NothingToFetch());
  int ready = 0;
  HotUpdaterManage::Instance().ModuleAssetsReady.Add([&] { ++ready; });
  BootToGame();
  ASSERT_TRUE(PumpUntil([&] { return log.Contains("InitModuleAssets  Load All Module Assets"); }));
  EXPECT_TRUE(HotUpdaterManage::Instance().ModuleChainActive());
  HotUpdaterManage::Instance().InitModuleAssets();
  EXPECT_TRUE(log.Contains("InitModuleAssets: the module chain is running; not started again"));
  ASSERT_TRUE(PumpUntil([&] { return log.Contains("init Activity hot Assets finish"); }));
  EXPECT_TRUE(HotUpdaterManage::Instance().ModuleChainActive());
  HotUpdaterManage::Instance().InitModuleAssets();
  EXPECT_TRUE(log.Contains("InitModuleAssets: the module chain is done; not started again"));
  Frames(30);
  EXPECT_EQ(log.Count("InitModuleAssets  Load All Module Assets"), 1u);
  EXPECT_EQ(log.Count("init Skin hot Assets finish"), 1u);
  EXPECT_EQ(log.Count("init Activity hot Assets finish"), 1u);
  EXPECT_EQ(HotUpdaterManage::Instance().SkinReadyCount(), 1);
  // Skin's start routine and its finish, then GameRule, Pass and Activity.
  EXPECT_EQ(ready, 5);
  EXPECT_EQ(RequestsFor(loopback::kHotUpdateQueryPath), 1u);
  EXPECT_TRUE(Windows().empty());
}

TEST_F(DriverTest, UnreadableServerInformationIsCheckedSevenTimesAndLeavesOtherWindowsAlone) {
  HotUpdateScript s;
  s.rawXml[kSkin] = "<ServerInfo><GameVersion";
  loopback::InstallHotUpdateServers(service, s);
  BootToGame();
  // A Pass window that stopped for want of network before.
  engine::Application::internetReachability = engine::NetworkReachability::NotReachable;
  HotUpdaterManage::Instance().HotPassAssets(nullptr);
  engine::Application::internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
  engine::Weak<HotFixWindow> pass(WindowOf(BundleModuleEnum::Pass));
  ASSERT_TRUE(pass);

  std::vector<double> checks;
  size_t seen = 0;
  ASSERT_TRUE(PumpUntil(
      [&] {
        const size_t n = log.Count("ServerInof解析失败");
        for (; seen < n; ++seen) checks.push_back(engine::Time::time());
        return engine::Time::time() > 40;
      },
      std::chrono::seconds(60), 1.0f / 32));
  ASSERT_EQ(checks.size(), 7u);
  EXPECT_NEAR(checks.back() - checks.front(), 18.0, 0.5);
  ASSERT_TRUE(pass);
  EXPECT_EQ(pass->retryCount(), 0);
  EXPECT_EQ(RequestsFor(loopback::kHotUpdateQueryPath), 1u);  // later checks re-read the saved copy
}

// The update service has nothing listening: the module's re-checks go on as before, the player
// is told in words after the first failed re-check (once), and the log names the address and
// the cause once instead of at every re-check.
TEST_F(DriverTest, ADeadServiceIsToldOnceInWordsAndLoggedOnceWhileTheChecksGoOn) {
  std::string base = service.HttpsUrl("");
  while (!base.empty() && base.back() == '/') base.pop_back();
  service.Refuse();
  int failures = 0;
  patcher.OnDownLoadXmlError.Add([&](const std::string&) { ++failures; });
  BootToGame();
  ASSERT_TRUE(PumpUntil([&] { return failures == 1; }, std::chrono::seconds(30), 1.0f / 32));
  Frames(10);
  EXPECT_EQ(Prompt(), nullptr) << "one failure is not yet worth a word";
  ASSERT_TRUE(PumpUntil([&] { return Prompt() != nullptr; }, std::chrono::seconds(30), 1.0f / 32));
  EXPECT_EQ(failures, 2);
  engine::Weak<HotFixPrompt> prompt(Prompt());
  ASSERT_TRUE(prompt->m_Title && prompt->m_Des && prompt->m_ConfirmBtn);
  const std::string noNet = Trelm::UGUIPro::LocalizationManager::Instance().GetText("NoNet");
  EXPECT_EQ(noNet, "No network connection");
  EXPECT_EQ(std::string(prompt->m_Title->text()), noNet);
  EXPECT_EQ(std::string(prompt->m_Des->text()), HotUpdaterManage::kUnreachableText);
  EXPECT_TRUE(prompt->m_ConfirmBtn->gameObject()->activeSelf());

  ASSERT_TRUE(PumpUntil([&] { return engine::Time::time() > 40; }, std::chrono::seconds(60), 1.0f / 32));
  EXPECT_EQ(failures, 7) << "the re-checks stay";
  EXPECT_EQ(engine::Object::FindObjectsOfType<HotFixPrompt>(true).size(), 1u) << "said once";
  // (Other services of the booted client, such as its API base, are lines of their own.)
  EXPECT_EQ(log.Count("the service " + base + " cannot be reached ("), 1u);
  EXPECT_EQ(log.Count("Download Error"), 1u);
  EXPECT_EQ(log.Count("*** Request AssetBundle ServerInfo Url:"), 1u);
  prompt->m_ConfirmBtn->onClick.Invoke();
  Frames(5);
  EXPECT_FALSE(prompt) << "the prompt goes with its button";
}

TEST_F(DriverTest, AForcedAppUpdateStopsWithItsPromptUp) {
  HotUpdateScript s = NothingToFetch();
  s.modules[kSkin] = {HotUpdateGameVersion{"0.0.0", true, false, {}}};
  loopback::InstallHotUpdateServers(service, s);
  BootToGame();
  ASSERT_TRUE(PumpUntil([&] { return Prompt() != nullptr; }));
  engine::Weak<HotFixPrompt> prompt(Prompt());
  ASSERT_TRUE(prompt->m_Des && prompt->m_ConfirmBtn && prompt->m_CancleBtn);
  EXPECT_EQ(std::string(prompt->m_Des->text()), "应用市场发布的新的版本，请前往更新。");
  EXPECT_TRUE(prompt->m_ConfirmBtn->gameObject()->activeSelf());
  EXPECT_FALSE(prompt->m_CancleBtn->gameObject()->activeSelf());
  prompt->m_ConfirmBtn->onClick.Invoke();
  Frames(20);
  EXPECT_TRUE(log.Contains("跳转至商城！"));
  EXPECT_TRUE(prompt);  // stays up
  EXPECT_FALSE(log.Contains("StartModuleGame"));
  EXPECT_EQ(WindowOf(BundleModuleEnum::GameRule), nullptr);
}

// As with the UI layer's list items, a new listener on a prompt button replaces the old ones.
TEST_F(DriverTest, APromptShownAgainRunsOnlyItsNewActions) {
  Boot();
  std::vector<std::string> ran;
  HotFixPrompt* prompt = HotUpdaterManage::Instance().ShowPrompt(
      "", "first", [&] { ran.push_back("confirm 1"); }, [&] { ran.push_back("cancel 1"); }, true, true, false);
  ASSERT_NE(prompt, nullptr);
  engine::Weak<HotFixPrompt> alive(prompt);
  EXPECT_EQ(prompt->transform()->parent(), GameFramwork::Main::Instanse->UIRoot);
  prompt->Show("", "second", [&] { ran.push_back("confirm 2"); }, nullptr, true, true, true);
  prompt->m_ConfirmBtn->onClick.Invoke();
  EXPECT_EQ(ran, std::vector<std::string>{"confirm 2"});
  Frames(2);
  EXPECT_FALSE(alive);  // the second Show asked to be destroyed
}

class SelectiveUpdateTest : public DriverTest, public ::testing::WithParamInterface<bool> {};

// Optional app updates let the update go on whichever button is pressed.
TEST_P(SelectiveUpdateTest, AsksAndEitherAnswerGoesOn) {
  const bool confirm = GetParam();
  HotUpdateScript s = NothingToFetch();
  s.modules[kSkin] = {HotUpdateGameVersion{"0.0.0", false, true, {HotUpdatePatchSet{1, "new", {{"skinx", "x"}}}}}};
  loopback::InstallHotUpdateServers(service, s);
  BootToGame();
  ASSERT_TRUE(PumpUntil([&] { return Prompt() != nullptr; }));
  engine::Weak<HotFixPrompt> prompt(Prompt());
  ASSERT_TRUE(prompt->m_Des && prompt->m_ConfirmBtn && prompt->m_CancleBtn);
  EXPECT_EQ(std::string(prompt->m_Des->text()), "应用市场发布的新的版本，是否前往更新？。");
  EXPECT_TRUE(prompt->m_ConfirmBtn->gameObject()->activeSelf());
  EXPECT_TRUE(prompt->m_CancleBtn->gameObject()->activeSelf());
  (confirm ? prompt->m_ConfirmBtn : prompt->m_CancleBtn)->onClick.Invoke();
  ASSERT_TRUE(PumpUntil([&] { return log.Contains("init Skin hot Assets finish"); }));
  EXPECT_EQ(log.Contains("跳转至商城！"), confirm);
  EXPECT_FALSE(runtime->quitRequested());
  EXPECT_EQ(testsupport::ReadFileBytes(dataDir.path() / "DownLoad" / "Skin" / "skinx"), std::vector<uint8_t>{'x'});
  Frames(2);
  EXPECT_FALSE(prompt);
}

INSTANTIATE_TEST_SUITE_P(Answers, SelectiveUpdateTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Confirm" : "Cancel"; });

TEST_F(DriverTest, NoHotStartsEveryModuleWithoutAsking) {
  UseSettings(BundleHotEnum::NoHot);
  int ready = 0;
  HotUpdaterManage::Instance().ModuleAssetsReady.Add([&] { ++ready; });
  BootToGame();
  ASSERT_TRUE(PumpUntil([&] { return log.Contains("init Activity hot Assets finish"); }));
  EXPECT_TRUE(service.HttpRequests().empty());
  // Skin's start routine and its finish, then GameRule, Pass and Activity.
  EXPECT_EQ(ready, 5);
  Frames(5);
  EXPECT_TRUE(Windows().empty());
}

TEST_F(DriverTest, TheSpeedLineStartsAtZeroAndShowsTheRate) {
  Boot();
  engine::Weak<HotFixWindow> window(WindowOf(BundleModuleEnum::AllGame));
  ASSERT_TRUE(window);
  // While unpacking: megabytes per second with a blank before "M/S".
  std::vector<std::string> lines;
  lines.push_back(std::string(window->m_DownSpeedText->text()));
  ASSERT_TRUE(PumpUntil([&] {
    if (!window) return true;
    lines.push_back(std::string(window->m_DownSpeedText->text()));
    return false;
  }));
  const std::regex rate(R"(\d+\.\d\d M/S)");
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return std::regex_match(l, rate); }))
      << ::testing::PrintToString(lines);
  // A window just made reads 0.00M/S, without the blank.
  HotFixWindow* fresh = HotUpdaterManage::Instance().CreateWindow<HotFixWindow>();
  ASSERT_NE(fresh, nullptr);
  fresh->Init();
  EXPECT_EQ(std::string(fresh->m_DownSpeedText->text()), "0.00M/S");
  fresh->OnClose();
}

TEST_F(DriverTest, SkinConfigurationReloadsOnlyAfterItsCheck) {
  HotUpdateScript s = NothingToFetch();
  HotUpdateFile bad{"skinassetbundleconfig", "not the bundle"};
  bad.md5 = std::string(32, '0');
  s.modules[kSkin] = {HotUpdateGameVersion{"0.0.0", false, false, {HotUpdatePatchSet{1, "", {bad}}}}};
  loopback::InstallHotUpdateServers(service, s);
  BootToGame();
  ASSERT_TRUE(PumpUntil([&] { return log.Contains("init Skin hot Assets finish"); }));
  EXPECT_EQ(RequestsFor("/hotupdate/Skin/skinassetbundleconfig"), 5u);
  EXPECT_FALSE(log.Contains(" Load assetBundleConfig ,..."));
}

TEST_F(DriverTest, TheWindowMidUnpackAsRendered) {
  engine::Screen::width = 960;
  engine::Screen::height = 540;
  Boot();
  engine::Weak<HotFixWindow> window(WindowOf(BundleModuleEnum::AllGame));
  ASSERT_TRUE(window);
  // Mid-unpack as the player sees it.
  window->m_ImageSlider->SetValueWithoutNotify(0.45f);
  window->m_DownSpeedText->SetText("3.20 M/S");
  fs::create_directories("ui_screenshots");
  const std::string file = "ui_screenshots/hotfix_window.png";
  ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot(file));
  EXPECT_TRUE(testsupport::DrawsText(window->m_DownSpeedText, "3.20 M/S", testsupport::Ink::LighterThan(150)));
  EXPECT_TRUE(testsupport::DrawsText(window->m_SliderTipsText, "解压中...", testsupport::Ink::LighterThan(150)));
  engine::Screen::width = 1920;
  engine::Screen::height = 1080;
  auto bytes = testsupport::ReadFileBytes(file);
  auto png = engine::Texture2D::Decode("shot", bytes);
  ASSERT_NE(png, nullptr);
  ASSERT_EQ(png->width(), 960);
  // The background fills the screen; the bar's filled part is green left of its middle and
  // the track grey right of it.
  auto at = [&](float x, float y) { return png->GetPixel32(static_cast<int>(x * 960), static_cast<int>(y * 540)); };
  const auto bg = at(0.05f, 0.9f);
  EXPECT_LT(bg.r, 60);
  EXPECT_GT(bg.b, bg.r);
  const float barY = (540.0f / 2 - 260.0f / 2) / 540.0f;  // 260 px below the middle at 1080
  const auto fill = at(0.3f, barY), track = at(0.7f, barY);
  EXPECT_GT(fill.g, 150);
  EXPECT_GT(fill.g, fill.r + 60);
  EXPECT_LT(track.g, 120);
}

// The sound unpack, against a packaged list of its own.
class SoundUnpackTest : public AppTest {};

class SoundHost : public engine::MonoBehaviour {};

TEST_F(SoundUnpackTest, SoundsAlreadyInPlaceAreSkipped) {
  testsupport::TempDir packaged;
  fs::copy(engine::Resources::Root(), packaged.path() / "Resources", fs::copy_options::recursive);
  testsupport::WriteFileBytes(packaged.path() / "Resources" / "GameSoundConfig.asset", R"({"$type": "GameSoundConfig",
    "m_SoundPathDic": [
      {"relativePath": "Sounds/hall/click.wav", "fileName": "click.wav", "fileNameWithoutExtension": "click"},
      {"relativePath": "Sounds/hall/win.wav", "fileName": "win.wav", "fileNameWithoutExtension": "win"},
      {"relativePath": "../escape.wav", "fileName": "escape.wav", "fileNameWithoutExtension": "escape"}],
    "m_SoundFloderRootArr": ["Sounds"]})");
  engine::Resources::SetRoot(packaged.path() / "Resources");
  engine::Application::streamingAssetsPath = (packaged.path() / "Stream").string();
  fs::create_directories(packaged.path() / "Stream" / "Sounds" / "hall");
  testsupport::WriteFileBytes(packaged.path() / "Stream" / "Sounds" / "hall" / "click.wav", "packaged click");
  testsupport::WriteFileBytes(packaged.path() / "Stream" / "Sounds" / "hall" / "win.wav", "packaged win");
  fs::create_directories(dataDir.path() / "Sounds" / "hall");
  testsupport::WriteFileBytes(dataDir.path() / "Sounds" / "hall" / "click.wav", "kept");

  auto* host = engine::GameObject::Create("SoundHost")->AddComponent<SoundHost>();
  bool done = false;
  host->StartCoroutine(HotUpdaterManage::Instance().UnPackSound([&] { done = true; }));
  ASSERT_TRUE(PumpUntil([&] { return done; }));
  EXPECT_EQ(testsupport::ReadFileBytes(dataDir.path() / "Sounds" / "hall" / "click.wav"),
            (std::vector<uint8_t>{'k', 'e', 'p', 't'}));
  auto win = testsupport::ReadFileBytes(dataDir.path() / "Sounds" / "hall" / "win.wav");
  EXPECT_EQ(std::string(win.begin(), win.end()), "packaged win");
  EXPECT_EQ(log.Count("Start UnPack Sound"), 1u);
  EXPECT_TRUE(log.Contains("skipped the sound path '../escape.wav'"));
  EXPECT_FALSE(fs::exists(dataDir.path().parent_path() / "escape.wav"));
}

}  // namespace
}  // namespace apptest
