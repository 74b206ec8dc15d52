// One frame of the Domino table at a settlement: three payers' coins in flight to the winner
// (18 coins), the paid and won amounts floating up on all four heads, the four turn countdown
// rings running and a tile moving on the line, counted as the client runs a frame: the
// engine's frame step (updates, tweens, delayed calls, and the canvas update from the canvases'
// LateUpdate), without drawing pixels. The table is the real table template (its heads, menu
// and counter nested), packed with the real packer. The counter "tweens_us" is the tweens'
// share of that frame. Logging is off. Target for the table's whole frame: below 1 ms.
//
// The resident memory benchmark plays one settlement to its end and reports the process's
// resident memory with the table open after it.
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
#include "engine/tween/shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "games/domino/domino_head.h"
#include "hall/hall_world.h"
#include "loopback/temp_dir.h"
#include "net/protocol/domino.pb.h"
#include "support/asset_framework_reset.h"
#include "support/bench_helpers.h"
#include "support/fake_clock.h"
#include "support/packed_content.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_templates.h"

namespace {

namespace fs = std::filesystem;
using Game::Domino::DominoHead;
using namespace Trelm::AssetFramework;


struct SettlementTable {
  static constexpr float kDt = 1.0f / 60.0f;
  testsupport::FakeClock clock;
  testsupport::PackedContent content;
  testsupport::TempDir data;
  std::unique_ptr<engine::Runtime> runtime;
  std::array<DominoHead*, 4> heads{};
  std::array<std::shared_ptr<KorvelDomino::Domino::PlayerShowInfo>, 4> players;

  engine::Transform* tile = nullptr;

  SettlementTable() {
    engine::Debug::SetPrintEnabled(false);
    testsupport::QuietClientLog();
    engine::Application::persistentDataPath = data.str();
    runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{&clock, &clock});
    const fs::path src(KORVEL_CONTENT_DIR);
    for (const char* dir : {"Assets/GameData/Domino/Prefabs", "Assets/GameData/Domino/Texture",
                            "Assets/GameData/Common/Texture/Battle", "Assets/GameData/GameHall/Texture/Common"})
      for (const auto& e : fs::recursive_directory_iterator(src / dir))
        if (e.is_regular_file()) {
          auto bytes = testsupport::ReadFileBytes(e.path());
          content.Write(fs::relative(e.path(), src).generic_string(), std::string(bytes.begin(), bytes.end()));
        }
    content.Layout("AllGame", R"({"module": "AllGame", "bundles": [
      {"name": "dominoitems", "assets": ["Assets/GameData/Domino/Prefabs/"]},
      {"name": "textures", "assets": ["Assets/GameData/Domino/Texture/", "Assets/GameData/Common/Texture/"]}]})");
    if (!content.Pack()) throw std::runtime_error("the bench content does not pack");
    testsupport::StartAssetFramework(content);
    Trelm::UIFramwork::RegisterWindowTemplateReaders();
    Game::Hall::RegisterHallWindows();
    Game::Domino::RegisterDominoHeadTemplateReaders();

    auto* canvas = engine::GameObject::CreateUI("TableCanvas")->AddComponent<engine::Canvas>();
    engine::GameObject* table = AssetsManager::Instance().InstansObj("Assets/GameData/Domino/Prefabs/Window/UIDomino",
                                                                     canvas->transform(), true, true, false);
    if (!table) throw std::runtime_error("no table template");
    for (int i = 0; i < 4; ++i) {
      engine::Transform* t = table->transform()->Find("UIContent/" + std::to_string(i));
      heads[i] = t ? t->gameObject()->GetComponent<DominoHead>() : nullptr;
      if (!heads[i]) throw std::runtime_error("the table template has no head " + std::to_string(i));
      heads[i]->numberDelay = 0;
    }
    engine::Transform* line = table->transform()->Find("UIContent/FillCardArea/ScaleArea");
    engine::GameObject* item = line ? AssetsManager::Instance().InstansObj("Assets/GameData/Domino/Prefabs/DominoItem1",
                                                                           line, true, true, false)
                                    : nullptr;
    if (!item) throw std::runtime_error("no tile on the line");
    tile = item->transform();
    engine::TweenLocalMove(tile, {400, 120, 0}, 0.35f).SetLoops(-1, engine::LoopType::Yoyo);
    for (int i = 0; i < 4; ++i) {
      players[i] = std::make_shared<KorvelDomino::Domino::PlayerShowInfo>();
      players[i]->mutable_fplayerinfo()->set_idx(2001 + i);
      players[i]->mutable_fplayerinfo()->set_nikename("player " + std::to_string(i));
      players[i]->set_money(100000);
      heads[i]->SetBasicInfo(players[i], false);
    }
    Start();
    Step();
  }
  ~SettlementTable() {
    for (auto* h : heads) h->StopAllAnimation();
    engine::Debug::SetPrintEnabled(true);
  }

  // The settlement: three payers to head 0, every head's number up, every ring running.
  void Start() {
    const int64_t end = TimeHelper::GetLocalTimestampMs() - TimeHelper::roomSyncLocalMs + 10000;
    for (auto* h : heads) {
      h->StopAllAnimation();
      h->StartCount(end, false);
    }
    for (int p = 1; p < 4; ++p) {
      heads[p]->PlayCoinFly(heads[0], 0);
      heads[p]->LoseMoney(1000 * p, 0, true);
    }
    heads[0]->WinMoney(6000, true, 0);
  }
  bool Flying() const { return !heads[1]->flyingCoins.empty(); }
  // One client frame: the canvas update runs inside it, from the canvases' LateUpdate.
  void Step() {
    clock.Advance(kDt);
    runtime->Step(kDt);
  }
};

// One table for both benchmarks: the asset framework is a process-wide singleton, so a second
// engine in the same process would not find the templates the first one loaded.
SettlementTable& Table() {
  static SettlementTable* table = new SettlementTable();
  return *table;
}

void BM_DominoTableSettlementFrame(benchmark::State& state) {
  SettlementTable& s = Table();
  double tweenSeconds = 0;
  for (auto _ : state) {
    if (!s.Flying()) {
      state.PauseTiming();
      s.Start();
      state.ResumeTiming();
    }
    const double before = engine::TweenManager::Main().stepSeconds();
    s.Step();
    tweenSeconds += engine::TweenManager::Main().stepSeconds() - before;
  }
  if (state.iterations() > 0)
    state.counters["tweens_us"] = tweenSeconds * 1e6 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DominoTableSettlementFrame)->Unit(benchmark::kMicrosecond);

void BM_DominoTableResidentMemoryAfterHand(benchmark::State& state) {
  SettlementTable& s = Table();
  int frames = 0;
  for (auto _ : state) {
    s.Start();
    for (frames = 0; s.Flying() && frames < 600; ++frames) s.Step();
    for (int i = 0; i < 120; ++i) s.Step();  // the amounts float away, the rings run on
  }
  if (frames >= 600) state.SkipWithError("the settlement did not end");
  state.counters["rss_MiB"] = testsupport::ResidentMiB();
}
BENCHMARK(BM_DominoTableResidentMemoryAfterHand)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
