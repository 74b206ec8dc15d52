// One frame of the four Domino seat heads at a settlement: three payers' coins in flight to
// the winner (18 coins), the paid and won amounts floating up on all four heads and the four
// turn countdown rings running, counted as the engine's frame step (updates, tweens, delayed
// calls) plus the canvas update, without drawing pixels. The heads are made from the real head
// template, packed with the real packer. "Tweens only" steps just the tween manager over the
// same scene, which gives the tweens' share of the frame. Logging is off. Target for the
// table's whole frame: below 1 ms.
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "assets/asset_bundle_manager.h"
#include "assets/asset_bundle_setting.h"
#include "assets/assets_manager.h"
#include "assets/object_manager.h"
#include "assets/resource_manager.h"
#include "core/util/time_helper.h"
#include "engine/application.h"
#include "engine/engine.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "games/domino/domino_head.h"
#include "hall/hall_world.h"
#include "loopback/temp_dir.h"
#include "net/protocol/domino.pb.h"
#include "support/fake_clock.h"
#include "support/packed_content.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_templates.h"

namespace {

namespace fs = std::filesystem;
using Game::Domino::DominoHead;
using namespace Trelm::AssetFramework;

// Builds a live scene of four heads and measures it in two ways: whole frames, or the tween
// manager alone. The SettlementHeads constructor packs and loads the content, creates the heads,
// starts a settlement and runs one frame before any timing. Each benchmark then repeats one cycle:
// if the coins have landed, restart the settlement with the clock paused, then advance by one
// sixtieth of a second. The fake clock and the step length must move together in both. This empty
// behaviour only gives ResourceManager a component to be initialised with.
class AssetsHost : public engine::MonoBehaviour {};

// Member order matters: the runtime holds pointers to the clock, so the clock is declared first
// and destroyed after it. The data folder also outlives the runtime.
struct SettlementHeads {
  static constexpr float kDt = 1.0f / 60.0f;
  testsupport::FakeClock clock;
  testsupport::PackedContent content;
  testsupport::TempDir data;
  std::unique_ptr<engine::Runtime> runtime;
  std::array<DominoHead*, 4> heads{};
  std::array<std::shared_ptr<KorvelDomino::Domino::PlayerShowInfo>, 4> players;

  SettlementHeads() {
    engine::Debug::SetPrintEnabled(false);
    engine::Application::persistentDataPath = data.str();
    runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{&clock, &clock});
    const fs::path src(KORVEL_CONTENT_DIR);
    for (const char* dir : {"Assets/GameData/Domino/Prefabs", "Assets/GameData/Domino/Texture",
                            "Assets/GameData/Common/Texture/Battle"})
      for (const auto& e : fs::recursive_directory_iterator(src / dir))
        if (e.is_regular_file()) {
          auto bytes = testsupport::ReadFileBytes(e.path());
          // Paths are stored relative to the content root with forward slashes, so they begin with
          // "Assets/GameData/" and match the folder prefixes in the layout below.
          content.Write(fs::relative(e.path(), src).generic_string(), std::string(bytes.begin(), bytes.end()));
        }
    content.Layout("AllGame", R"({"module": "AllGame", "bundles": [
      {"name": "dominoitems", "assets": ["Assets/GameData/Domino/Prefabs/"]},
      {"name": "textures", "assets": ["Assets/GameData/Domino/Texture/", "Assets/GameData/Common/Texture/"]}]})");
    if (!content.Pack()) throw std::runtime_error("the bench content does not pack");
    // The packed bundles must be in the data folder before the bundle configuration is loaded.
    fs::copy(content.out() / "StreamingAssets" / "Bundle", fs::path(engine::Application::persistentDataPath) / "Origin",
             fs::copy_options::recursive);
    AssetBundleSetting::SetDefine(std::make_shared<AssetBundleSetting>());
    AssetsManager::Instance().SetResourceInterface(std::make_shared<AssetsLoader>());
    ResourceManager::Instance().Init(engine::GameObject::Create("Main")->AddComponent<AssetsHost>());
    AssetBundleManager::Instance().LoadAssetBundleConfig(BundleModuleEnum::AllGame);
    auto* recycle = engine::GameObject::Create("RecyclePool");
    recycle->SetActive(false);
    auto* main = engine::GameObject::Create("GameMain");
    auto* uiRoot = engine::GameObject::CreateUI("UIRoot", main->transform());
    ObjectManager::Instance().Init(recycle->transform(), nullptr, uiRoot->transform());
    // The readers are registered before the head prefab is instantiated, so they are in place when
    // its template is read.
    Trelm::UIFramwork::RegisterWindowTemplateReaders();
    Game::Hall::RegisterHallWindows();
    Game::Domino::RegisterDominoHeadTemplateReaders();

    auto* canvas = engine::GameObject::CreateUI("HeadsCanvas")->AddComponent<engine::Canvas>();
    auto* table = engine::GameObject::CreateUI("Table", canvas->transform());
    // Kept inactive while the heads are created, placed and given their delay; all four then
    // become active together, already configured.
    table->SetActive(false);
    const engine::Vector3 seats[4] = {{-640, -360, 0}, {760, 60, 0}, {240, 300, 0}, {-760, 60, 0}};
    for (int i = 0; i < 4; ++i) {
      engine::GameObject* go = AssetsManager::Instance().InstansObj("Assets/GameData/Domino/Prefabs/Window/DominoHead",
                                                                    table->transform(), true, true, false);
      if (!go) throw std::runtime_error("no head template");
      go->SetName(std::to_string(i));
      go->transform()->SetLocalPosition(seats[i]);
      heads[i] = go->GetComponent<DominoHead>();
      heads[i]->numberDelay = 0;
    }
    table->SetActive(true);
    for (int i = 0; i < 4; ++i) {
      players[i] = std::make_shared<KorvelDomino::Domino::PlayerShowInfo>();
      players[i]->mutable_fplayerinfo()->set_idx(2001 + i);
      players[i]->mutable_fplayerinfo()->set_nikename("player " + std::to_string(i));
      players[i]->set_money(100000);
      heads[i]->SetBasicInfo(players[i], false);
    }
    Start();
    // Runs the first frame here, so its one-time work stays out of the measurements.
    Step();
  }
  ~SettlementHeads() {
    // Runs while the runtime is still alive, since members are destroyed only after this body; the
    // head pointers are therefore still usable.
    for (auto* h : heads) h->StopAllAnimation();
    engine::Debug::SetPrintEnabled(true);
  }

  // The settlement: three payers to head 0, every head's number up, every ring running.
  void Start() {
    // The deadline lies ten seconds past the local time shifted by roomSyncLocalMs. With a local
    // time of 50,000 and an offset of 2,000, it is 58,000.
    const int64_t end = TimeHelper::GetLocalTimestampMs() - TimeHelper::roomSyncLocalMs + 10000;
    for (auto* h : heads) {
      // Clears what the previous settlement left before the new count begins, so restarts do not
      // pile animations up.
      h->StopAllAnimation();
      h->StartCount(end, false);
    }
    for (int p = 1; p < 4; ++p) {
      heads[p]->PlayCoinFly(heads[0], 0);
      // The payers lose 1,000, 2,000 and 3,000, which add up to the 6,000 that head 0 wins.
      heads[p]->LoseMoney(1000 * p, 0, true);
    }
    heads[0]->WinMoney(6000, true, 0);
  }
  // Head 1 stands for all three payers, whose coins are launched in the same Start call.
  bool Flying() const { return !heads[1]->flyingCoins.empty(); }
  void Step() {
    // The clock moves before the runtime, so code reading the time and code using the step length
    // see the same frame.
    clock.Advance(kDt);
    runtime->Step(kDt);
    engine::Canvas::ForceUpdateCanvases();
  }
};

void BM_DominoHeadsSettlementFrame(benchmark::State& state) {
  SettlementHeads s;
  for (auto _ : state) {
    // Without a restart, later iterations would measure a scene with no coins in flight and lower
    // the average. The pause keeps the cost of Start out of it.
    if (!s.Flying()) {
      state.PauseTiming();
      s.Start();
      state.ResumeTiming();
    }
    s.Step();
  }
}
BENCHMARK(BM_DominoHeadsSettlementFrame)->Unit(benchmark::kMicrosecond);

void BM_DominoHeadsSettlementTweensOnly(benchmark::State& state) {
  SettlementHeads s;
  for (auto _ : state) {
    if (!s.Flying()) {
      state.PauseTiming();
      s.Start();
      state.ResumeTiming();
    }
    // Step is bypassed here, so the clock has to be advanced by hand; the runtime's frame and the
    // canvas update are left out.
    s.clock.Advance(SettlementHeads::kDt);
    engine::TweenManager::Main().Step(SettlementHeads::kDt, SettlementHeads::kDt);
  }
}
BENCHMARK(BM_DominoHeadsSettlementTweensOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
