// Championship costs per frame: the data manager's Update over 50 listed championships of 5 time
// windows each (target below 5 µs, with no heap allocation: counted by the replaced operator new
// below and reported as allocs/frame), and the list window's refresh of six shown cells (state
// text, countdown and sign-up mark; target below 20 µs).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "competition/championship/championship_data_mgr.h"
#include "competition/championship/championship_window.h"
#include "core/localization.h"
#include "core/util/time_helper.h"
#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/bench_helpers.h"
#include "support/fake_clock.h"
#include "support/ui_builders.h"

namespace {
std::atomic<long long> gAllocations{0};
}  // namespace

// GCC pairs the malloc in the replaced operator new with the free in the replaced delete only
// when it sees both; inlined into the standard allocators it warns although they match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using nlohmann::json;
using namespace Game::Hall;

constexpr int64_t kNow = 1'800'000'000'000;
constexpr int64_t kHour = 3'600'000;

// 50 championships, 5 windows each, spread so that every state occurs: some over, some running,
// some open for sign-up, some not yet open.
json ListOf50() {
  json champs = json::array();
  for (int c = 0; c < 50; ++c) {
    json windows = json::array();
    for (int w = 0; w < 5; ++w) {
      const int64_t begin = kNow + (c - 25) * kHour + w * 4 * kHour;
      windows.push_back({{"championshipId", "c" + std::to_string(c) + "w" + std::to_string(w)},
                         {"applyTime", begin - kHour},
                         {"beginTime", begin},
                         {"endTime", begin + 2 * kHour}});
    }
    champs.push_back({{"categoryId", c % 3 + 1},
                      {"displayName", json::array({{{"content", "Cup " + std::to_string(c)}, {"languageId", 1}}})},
                      {"admissionPrice", json::array({{{"goodsId", 1}, {"count", 5000}}})},
                      {"rewardIconImgUrl", ""},
                      {"noticeTime", "30|5|10"},
                      {"championshipTime", windows}});
  }
  json applied = json::array();
  for (int c = 0; c < 50; c += 2) applied.push_back("c" + std::to_string(c) + "w0");
  return {{"hasApplyChampionshipIds", applied}, {"championships", champs}, {"tips", json::array()}, {"weekTicketCount", 3}};
}

struct Scene {
  testsupport::FakeClock clock;
  std::unique_ptr<engine::Runtime> runtime;
  ChampionshipDataMgr data;

  Scene() {
    testsupport::QuietClientLog();
    engine::RuntimeOptions o;
    o.clock = &clock;
    o.wallClock = &clock;
    runtime = std::make_unique<engine::Runtime>(o);
    // The state texts and time units the cells show, as the language table holds them.
    LocalizationDataConfig::textLoader = [](const std::string&) -> std::optional<std::string> {
      return R"([{"Key": "NotStart", "value": "Not started"}, {"Key": "CanRegister", "value": "Sign-up open"},
        {"Key": "RemainTime", "value": "Ends in"}, {"Key": "MatchEnd", "value": "Finished"},
        {"Key": "seven_day", "value": "d"}, {"Key": "seven_hour", "value": "h"}, {"Key": "seven_minute", "value": "m"}])";
    };
    Trelm::UGUIPro::LocalizationManager::Instance().LoadLanguage();
    TimeHelper::SetServerTime(kNow);
    data.SetChampList(ListOf50());
  }
};

void BM_ChampionshipDataMgrUpdate(benchmark::State& state) {
  Scene s;
  if (s.data.InfosCnt() != 50) state.SkipWithError("the list did not read");
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = gAllocations.load(std::memory_order_relaxed);
    s.data.Update();
    allocations += gAllocations.load(std::memory_order_relaxed) - before;
    benchmark::ClobberMemory();
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ChampionshipDataMgrUpdate);

// One cell as the list template builds it: the texts, the prize picture and the mark.
ChampCell* MakeCell(engine::Transform* parent, int i) {
  using testsupport::PlaceUI;
  auto* go = PlaceUI("Item" + std::to_string(i), parent, {i * 220.0f, 0}, {220, 300});
  go->AddComponent<engine::Image>();
  for (const char* name : {"Title", "Tip", "Time"}) PlaceUI(name, go->transform(), {0, 0}, {200, 30})->AddComponent<engine::Text>();
  auto* win = PlaceUI("Win", go->transform(), {0, 0}, {200, 30});
  PlaceUI("Num", win->transform(), {0, 0}, {100, 30})->AddComponent<engine::Text>();
  PlaceUI("Img", win->transform(), {0, 0}, {30, 30})->AddComponent<engine::Image>();
  PlaceUI("Gift", go->transform(), {0, 0}, {80, 80})->AddComponent<engine::RawImage>();
  PlaceUI("Reg", go->transform(), {0, 0}, {60, 30})->AddComponent<engine::Image>();
  auto* cell = go->AddComponent<ChampCell>();
  cell->Init();
  return cell;
}

void BM_ChampionshipListSixCellsRefresh(benchmark::State& state) {
  Scene s;
  auto* root = engine::GameObject::CreateUI("Canvas");
  root->AddComponent<engine::Canvas>();
  std::vector<ChampCell*> cells;
  for (int i = 0; i < 6; ++i) {
    cells.push_back(MakeCell(root->transform(), i));
    cells.back()->SetData(s.data.infos[static_cast<size_t>(i * 8)]);
  }
  for (auto _ : state) {
    for (ChampCell* c : cells) c->Refresh();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ChampionshipListSixCellsRefresh);

}  // namespace

BENCHMARK_MAIN();
