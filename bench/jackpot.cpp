// The table jackpot's two hot paths.
//
// BM_ShellFlightFrame: one frame of a six-shell flight as the tween manager steps it: six path
// moves (Catmull-Rom through ten points), six spins and the time-scale ramps, on the Domino
// panel built from its real packed template. Each flight is timed over the frames in which all
// six shells are in the air; a new flight is started (untimed) when one is over.
// Target: below 30 µs.
//
// BM_QueuedMessageToEvent: one jackpot state from the hall handler table to the panel's event:
// the body parsed, the game checked, the state kept and `JackPotInitUpdate` raised (its one
// listener releases the queue, as the panel does). Target: below 10 µs. The bare decode of the
// same body is given beside it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "assets/assets_manager.h"
#include "competition/install_competition.h"
#include "competition/jackpot/jackpot_mgrs.h"
#include "core/util/utils.h"
#include "core/world_manager.h"
#include "engine/application.h"
#include "engine/engine.h"
#include "engine/transform.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "games/domino/domino_jackpot_item.h"
#include "hall/hall_world.h"
#include "loopback/temp_dir.h"
#include "net/net_event_ctrl.h"
#include "support/asset_framework_reset.h"
#include "support/bench_helpers.h"
#include "support/fake_clock.h"
#include "support/packed_content.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/window_templates.h"

namespace {

namespace fs = std::filesystem;
namespace jpb = KorvelDomino::Jackpot;
namespace Dic = KorvelDomino::Dictionary;

struct JackpotScene {
  static constexpr float kDt = 1.0f / 60.0f;
  testsupport::FakeClock clock;
  testsupport::PackedContent content;
  testsupport::TempDir data;
  std::unique_ptr<engine::Runtime> runtime;
  Game::Domino::DominoJackpotItem* item = nullptr;
  engine::Vector3 target;

  JackpotScene() {
    engine::Debug::SetPrintEnabled(false);
    testsupport::QuietClientLog();
    engine::Application::persistentDataPath = data.str();
    runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{&clock, &clock});
    const fs::path src(KORVEL_CONTENT_DIR);
    for (const auto& e : fs::recursive_directory_iterator(src / "Assets/GameData/GameHall/Prefabs/Jackpot"))
      if (e.is_regular_file()) {
        auto bytes = testsupport::ReadFileBytes(e.path());
        content.Write(fs::relative(e.path(), src).generic_string(), std::string(bytes.begin(), bytes.end()));
      }
    content.Layout("AllGame", R"({"module": "AllGame", "bundles": [
      {"name": "halljackpot", "assets": ["Assets/GameData/GameHall/Prefabs/Jackpot/"]}]})");
    if (!content.Pack()) throw std::runtime_error("the bench content does not pack");
    testsupport::StartAssetFramework(content);
    Trelm::UIFramwork::RegisterWindowTemplateReaders();
    Game::Domino::RegisterDominoJackpotItemReader();
    auto* canvas = engine::GameObject::CreateUI("TableCanvas")->AddComponent<engine::Canvas>();
    engine::GameObject* panel = AssetsManager::Instance().InstansObj(
        "Assets/GameData/GameHall/Prefabs/Jackpot/Jackpot_DominoWorld", canvas->transform(), true, true, false);
    item = panel ? panel->GetComponent<Game::Domino::DominoJackpotItem>() : nullptr;
    if (!item || item->TaskIcon.empty()) throw std::runtime_error("no jackpot panel");
    panel->transform()->SetLocalPosition({600, 350, 0});
    target = engine::Vector3(-640, -360, 0);
    runtime->Step(kDt);
  }
  ~JackpotScene() {
    item->StopShellMove();
    engine::Debug::SetPrintEnabled(true);
  }

  // A new flight, moved on until every shell is in the air.
  void StartFlight() {
    item->KillShellMove(nullptr);
    item->ShellMove(6, 0, target, 1004, nullptr, nullptr);
    for (float t = 0; t < 1.55f; t += kDt) engine::Tweens::Step(kDt, kDt);
  }
  bool AllFlying() const {
    if (item->flyingShells.size() != 6) return false;
    for (const auto& s : item->flyingShells)
      if (!s->shell->activeSelf()) return false;
    return true;
  }
};

void BM_ShellFlightFrame(benchmark::State& state) {
  JackpotScene scene;
  scene.StartFlight();
  if (!scene.AllFlying()) {
    state.SkipWithError("the six shells are not in the air together");
    return;
  }
  int64_t frames = 0, flights = 1;
  for (auto _ : state) {
    engine::Tweens::Step(JackpotScene::kDt, JackpotScene::kDt);
    ++frames;
    if (!scene.AllFlying()) {
      state.PauseTiming();
      scene.StartFlight();
      ++flights;
      state.ResumeTiming();
    }
  }
  state.counters["frames_per_flight"] = static_cast<double>(frames) / static_cast<double>(flights);
}
BENCHMARK(BM_ShellFlightFrame)->Unit(benchmark::kMicrosecond);

struct QueueScene {
  testsupport::FakeClock clock;
  testsupport::TempDir data;
  std::unique_ptr<engine::Runtime> runtime;
  Game::Hall::JackpotMsgMgr* msg = nullptr;
  int64_t raised = 0;
  UIEventControl::EventHandler release;

  QueueScene() {
    engine::Debug::SetPrintEnabled(false);
    testsupport::QuietClientLog();
    engine::Application::persistentDataPath = data.str();
    runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{&clock, &clock});
    Game::Hall::InstallCompetition();
    WorldManager::CreateWorld<Game::Hall::HallWorld>();
    msg = World::GetExitsMsg<Game::Hall::JackpotMsgMgr>();
    if (!msg) throw std::runtime_error("no jackpot queue in the hall world");
    // At a Domino table, with the panel's queue open.
    WorldManager::curWorldEnum = WorldEnum::DominoWorld;
    msg->StartMessage();
    release = [this](const std::any&) {
      ++raised;
      msg->StartMessage();
    };
    UIEventControl::AddListener(UIEventEnum::JackPotInitUpdate, release);
  }
  ~QueueScene() {
    UIEventControl::RemoveListener(UIEventEnum::JackPotInitUpdate, release);
    WorldManager::curWorldEnum = WorldEnum::HallWorld;
  }
};

std::string StateBody() {
  jpb::PurpleShellTaskPub p;
  p.set_status(jpb::AllOpen);
  p.set_gameid(10021);
  p.set_jackpotamount(52000);
  p.set_jackpotlimit(100000);
  p.set_goodsid(1004);
  for (int i = 0; i < 3; ++i) {
    auto* t = p.add_taskinfos();
    t->set_id(500 + i);
    for (int lang = 1; lang <= 2; ++lang) {
      auto* n = t->add_displayname();
      n->set_languageid(lang);
      n->set_content("Win three games in a row");
    }
    auto* r = t->add_reward();
    r->set_goodsid(1004);
    r->set_count(1500);
  }
  return p.SerializeAsString();
}

void BM_QueuedMessageToEvent(benchmark::State& state) {
  QueueScene scene;
  const std::string text = StateBody();
  const std::vector<uint8_t> body(text.begin(), text.end());
  for (auto _ : state) HallNetEvnentCtrl::Dispatch(Dic::GameRpUpdatePub, body);
  if (scene.raised != static_cast<int64_t>(state.iterations())) state.SkipWithError("a state did not reach the panel");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(body.size()));
}
BENCHMARK(BM_QueuedMessageToEvent)->Unit(benchmark::kMicrosecond);

void BM_StateDecodeAlone(benchmark::State& state) { testsupport::DecodeLoop<jpb::PurpleShellTaskPub>(state, StateBody()); }
BENCHMARK(BM_StateDecodeAlone)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
