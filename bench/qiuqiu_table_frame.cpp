// One frame of the QiuQiu table window at the result, counted as the client runs a frame (the
// engine's frame step, whose canvases' LateUpdate runs the canvas update), without drawing
// pixels: 40 chips gathering into four pools, a pool's chips flying to three winners, the tiles
// of seven seats turning over and the pot digits rolling. Target: below 1 ms. The counter
// "tweens_us" is the tweens' share of that frame. The real table template, tiles and chips are
// packed with the real packer; the scene is rebuilt (untimed) whenever its animations have run
// for 20 frames.
//
// The resident memory benchmark plays one result to its end and reports the process's
// resident memory with the table open after it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/asset_bundle_manager.h"
#include "assets/asset_bundle_setting.h"
#include "assets/assets_manager.h"
#include "assets/object_manager.h"
#include "assets/resource_manager.h"
#include "core/log/debuger.h"
#include "engine/application.h"
#include "engine/engine.h"
#include "engine/resources/resources.h"
#include "engine/tween/tween_manager.h"
#include "engine/anim/animator.h"
#include "engine/ui/canvas.h"
#include "games/qiuqiu/card_behaviour.h"
#include "games/qiuqiu/coin_behaviour.h"
#include "games/qiuqiu/qiuqiu_data_mgr.h"
#include "games/qiuqiu/qiuqiu_world.h"
#include "games/qiuqiu/table_random.h"
#include "games/qiuqiu/ui_qiuqiu.h"
#include "games/qiuqiu/ui_qiuqiu_add_bet_view.h"
#include "hall/hall_world.h"
#include "loopback/temp_dir.h"
#include "support/asset_framework_reset.h"
#include "support/bench_helpers.h"
#include "support/fake_clock.h"
#include "support/log_capture.h"
#include "support/packed_content.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_config.h"

namespace {

namespace fs = std::filesystem;
namespace pb = KorvelDomino::QiuQiu;
using namespace Game::QiuQiu;


constexpr int kFramesPerScene = 20;
constexpr float kDt = 1.0f / 60.0f;

pb::CardInfo Tile(int32_t flag, int32_t top, int32_t bottom) {
  pb::CardInfo c;
  c.set_cardflag(flag);
  c.set_topnum(top);
  c.set_bottomnum(bottom);
  return c;
}

struct Table {
  testsupport::LogCapture quiet;
  testsupport::FakeClock clock;
  testsupport::PackedContent content;
  testsupport::TempDir dataDir;
  std::unique_ptr<engine::Runtime> runtime;
  QiuQiuDataMgr data;
  UIQiuQiu* window = nullptr;

  void Copy(const std::string& rel) {
    const auto bytes = testsupport::ReadFileBytes(fs::path(KORVEL_CONTENT_DIR) / rel);
    content.Write(rel, std::string(bytes.begin(), bytes.end()));
  }

  Table() {
    engine::Debug::SetPrintEnabled(false);
    auto off = std::make_shared<LogConfig>();
    off->enableLog = false;
    off->enableSave = false;
    Debuger::InitSettings(off);
    engine::Application::persistentDataPath = dataDir.str();
    runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{&clock, &clock});
    engine::Resources::SetRoot(engine::Resources::DefaultPackagedFolder() / "Resources");
    // The table's template goes with the windows; its tiles, chips and pictures in their bundles.
    const auto tpl = testsupport::ReadFileBytes(fs::path(KORVEL_CONTENT_DIR) /
                                                "Assets/GameData/QiuQiu/Prefabs/Window/UIQiuQiu.prefab");
    content.Write("Assets/GameData/GameHall/Prefabs/Window/UIQiuQiu.prefab", std::string(tpl.begin(), tpl.end()));
    for (const char* f : {"QQCard", "Coin", "Item"})
      Copy(std::string("Assets/GameData/QiuQiu/Prefabs/DynamicItem/") + f + ".prefab");
    for (const char* dir : {"Assets/GameData/QiuQiu/Texture/Load/", "Assets/GameData/Common/Texture/Battle/"})
      for (const auto& e : fs::directory_iterator(fs::path(KORVEL_CONTENT_DIR) / dir))
        Copy(std::string(dir) + e.path().filename().string());
    Trelm::UIFramwork::WindowCofnig cfg;
    cfg.GeneratorWindowData(content.content());
    content.Write(Trelm::UIFramwork::UIManager::mWindowConfigPath, cfg.ToJson());
    content.Layout("AllGame", R"({"module": "AllGame", "bundles": [
      {"name": "windows", "assets": ["Assets/GameData/GameHall/Prefabs/Window/", "Assets/GameData/GameHall/Data/"]},
      {"name": "qqitems", "assets": ["Assets/GameData/QiuQiu/Prefabs/"]},
      {"name": "qqtextures", "assets": ["Assets/GameData/QiuQiu/Texture/", "Assets/GameData/Common/Texture/"]}]})");
    if (!content.Pack()) throw std::runtime_error("the bench content does not pack");
    testsupport::StartAssetFramework(content);
    Trelm::UIFramwork::UIManager::Instance().AutoInit();
    Game::Hall::RegisterHallWindows();
    RegisterQiuQiuWindows();

    // Seven players, the local one at server seat 4 (local 0).
    QiuQiuRoomInfo room;
    room.roomId = 777;
    room.baseBet = 100;
    room.defaultBets = 5000;
    data.roomInfo = room;
    data.mySeat = 4;
    data.roomState = pb::Comparing;
    for (int32_t local = 0; local < 7; ++local) {
      QiuQiuPlayer p;
      p.userId = local == 0 ? 0 : 3000 + local;
      p.nickName = "player " + std::to_string(local);
      p.carryBets = 50000;
      p.localSeat = local;
      const int32_t server = (data.mySeat - local + 6) % 7 + 1;
      data.seatPlayers[server] = p;
    }
    QiuQiuWorld::DataMgr = &data;
    TableRandom::Seed(39);
    window = dynamic_cast<UIQiuQiu*>(Trelm::UIFramwork::UIManager::Instance().VisibleWindow("UIQiuQiu"));
    if (!window || !window->dataComponent()) throw std::runtime_error("the table window does not open");
    Step();
  }
  ~Table() {
    CardBehaviour::Release();
    CoinBehaviour::Release();
    Trelm::UIFramwork::UIManager::Instance().ResetState();
    QiuQiuWorld::DataMgr = nullptr;
    auto on = std::make_shared<LogConfig>();
    on->enableSave = false;
    Debuger::InitSettings(on);
    engine::Debug::SetPrintEnabled(true);
  }

  // One client frame: the canvas update runs inside it, from the canvases' LateUpdate.
  void Step() {
    clock.Advance(kDt);
    runtime->Step(kDt);
  }

  // Every animation of the result starts afresh.
  void Build() {
    CardBehaviour& cards = *CardBehaviour::Instance();
    CoinBehaviour& coins = *CoinBehaviour::Instance();
    cards.ClearAll();
    coins.ClearCoins();
    UIQiuQiuDataComponent* ui = window->dataComponent();
    // Tiles face down on all seven seats, dealt at once.
    const std::vector<pb::CardInfo> hand{Tile(1, 6, 6), Tile(2, 1, 4), Tile(3, 0, 3), Tile(4, 5, 2)};
    cards.CreateCardDeck(28, ui->CardDeckPar.Get(), {}, true);
    cards.SendCard({0, 1, 2, 3, 4, 5, 6}, ui->Players, hand, false, {}, {}, true);
    // 40 chips in the pot and a first set of pools whose chips fly to three winners.
    std::vector<pb::BetsInfo> bets(4);
    for (int i = 0; i < 4; ++i) {
      bets[i].set_count(10);
      bets[i].set_betvalue(100 << i);
    }
    std::vector<QiuQiuPool> pools;
    std::vector<pb::BetPools> betPools(4);
    for (int i = 0; i < 4; ++i) {
      pools.push_back({i, 4000 - 500 * i});
      betPools[i].set_betnum(4000 - 500 * i);
      for (int w = 0; w < 3; ++w) betPools[i].add_getplayers()->set_userid(3001 + w);
    }
    coins.CoinsToDeskAtOnce(bets, ui->CoinsMove.Get());
    coins.CoinsToSlidePools(pools, betPools, ui->SidePool.Get(), ui->CoinsMove.Get());
    for (int i = 0; i < 120 && coins.poolCoins.size() < 4; ++i) Step();
    std::vector<std::optional<engine::Vector3>> winners;
    for (int32_t s : {1, 3, 5}) winners.emplace_back(ui->Players[s].root->localPosition());
    coins.CoinsDiffuse(0, winners, [](int32_t) {}, [](int32_t) {}, [](int32_t) {});
    // And 40 more gathering into four pools, in the same frames.
    coins.CoinsToDeskAtOnce(bets, ui->CoinsMove.Get());
    coins.CoinsToSlidePools(pools, betPools, ui->SidePool.Get(), ui->CoinsMove.Get());
    // The pot digits roll from 1,250 to 98,765.
    window->NumScroll(1250);
    for (int i = 0; i < 30; ++i) Step();
    window->NumScroll(98765);
    // Every seat's tiles turn over; the flip ends by itself, so it starts last.
    for (int32_t s = 0; s < 7; ++s) cards.ShowSeatCards(s, hand, false);
  }
};

// Reports the tweens playing when a scene starts, the turning tiles' animators and the
// tweens' share of the timed frames.
void BM_TableResultFrame(benchmark::State& state) {
  Table t;
  int frame = kFramesPerScene;
  int playing = 0, turning = 0;
  double tweenSeconds = 0;
  for (auto _ : state) {
    if (frame == kFramesPerScene) {
      state.PauseTiming();
      t.Build();
      playing = engine::TweenManager::Main().TotalPlaying();
      turning = 0;
      for (const auto& [seat, views] : CardBehaviour::Instance()->seatCards)
        for (const auto& v : views) turning += v.rollover && v.rollover->gameObject()->activeInHierarchy();
      frame = 0;
      state.ResumeTiming();
    }
    const double before = engine::TweenManager::Main().stepSeconds();
    t.Step();
    tweenSeconds += engine::TweenManager::Main().stepSeconds() - before;
    ++frame;
  }
  state.counters["tweens"] = playing;
  state.counters["turning"] = turning;
  if (state.iterations() > 0)
    state.counters["tweens_us"] = tweenSeconds * 1e6 / static_cast<double>(state.iterations());
  if (playing < 40 || turning < 28) state.SkipWithError("the result scene did not start its animations");
}
BENCHMARK(BM_TableResultFrame)->Unit(benchmark::kMicrosecond);

void BM_TableResidentMemoryAfterHand(benchmark::State& state) {
  Table t;
  for (auto _ : state) {
    t.Build();
    // The result's animations run out (tiles turned, chips home, digits stopped).
    for (int i = 0; i < 300; ++i) t.Step();
  }
  state.counters["rss_MiB"] = testsupport::ResidentMiB();
}
BENCHMARK(BM_TableResidentMemoryAfterHand)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
