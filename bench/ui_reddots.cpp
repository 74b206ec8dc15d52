// Cost of one red-dot refresh: live Number badges re-evaluated over fixture data hooks, under
// Mail and Activity (integer reads, 200 badges), and under Request against a saved list of seen
// requester ids (200 badges and 50 ids; 800 badges and 800 ids), with ten requests unseen.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/player_prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "loopback/temp_dir.h"
#include "support/fake_clock.h"
#include "support/ui_builders.h"
#include "ui/reddot/red_dot_data.h"
#include "ui/reddot/red_dot_item.h"
#include "ui/reddot/red_dot_keys.h"
#include "ui/reddot/red_dot_manager.h"

namespace {

using namespace engine;

struct Badges {
  testsupport::FakeClock clock;
  testsupport::TempDir data;
  std::string savedData = Application::persistentDataPath;
  std::unique_ptr<Runtime> runtime;
  std::vector<int32_t> requests;

  explicit Badges(const std::vector<RedDotType>& types, int badges = 200, int saved = 50) {
    Application::persistentDataPath = data.path().string();
    RuntimeOptions o;
    o.clock = &clock;
    o.wallClock = &clock;
    runtime = std::make_unique<Runtime>(o);
    for (int i = 0; i < saved + 10; ++i) requests.push_back(1000 + i);
    RedDotData::userId = [] { return std::optional<int32_t>(1001); };
    RedDotData::mailRedNum = [] { return 3; };
    RedDotData::mailRecount = [] {};
    RedDotData::eventRedPointCount = [] { return 4; };
    RedDotData::friendRequestIds = [this] { return std::optional<std::vector<int32_t>>(requests); };
    std::vector<int64_t> seen;
    for (int i = 0; i < saved; ++i) seen.push_back(1000 + i);
    RedDotKeys::WriteIdArray(RedDotKeys::FriendRequest(1001), seen);

    auto* root = GameObject::CreateUI("Canvas");
    root->AddComponent<Canvas>();
    for (int i = 0; i < badges; ++i) {
      auto* go = testsupport::PlaceUI("Badge" + std::to_string(i), root->transform(), {0, 0}, {40, 40});
      go->SetActive(false);
      auto* dot = testsupport::PlaceUI("Dot", go->transform(), {0, 0}, {30, 30});
      dot->AddComponent<Image>();
      testsupport::PlaceUI("Text", dot->transform(), {0, 0}, {30, 30})->AddComponent<Text>();
      auto* item = go->AddComponent<RedDotItem>();
      item->Go_RedDot = dot;
      item->redDotTypes = types;
      item->redDotStyle = RedDotStyle::Number;
      go->SetActive(true);
    }
    runtime->Step(1.0f / 60.0f);
  }
  ~Badges() {
    runtime.reset();
    RedDotData::Reset();
    PlayerPrefs::Unload(false);
    Application::persistentDataPath = savedData;
  }
};

void BM_RefreshMailActivity200(benchmark::State& state) {
  Badges b({RedDotType::Mail, RedDotType::Activity});
  for (auto _ : state) RedDotManager::Instance().RefreshRedDot(RedDotType::Mail);
}
BENCHMARK(BM_RefreshMailActivity200)->Unit(benchmark::kMicrosecond);

void BM_RefreshRequest200Saved50(benchmark::State& state) {
  Badges b({RedDotType::Request});
  for (auto _ : state) RedDotManager::Instance().RefreshRedDot(RedDotType::Request);
}
BENCHMARK(BM_RefreshRequest200Saved50)->Unit(benchmark::kMicrosecond);

void BM_RefreshRequest800Saved800(benchmark::State& state) {
  Badges b({RedDotType::Request}, 800, 800);
  auto* first = RedDotManager::Instance().ItemsOf(RedDotType::Request).front();
  for (auto _ : state) RedDotManager::Instance().RefreshRedDot(RedDotType::Request);
  if (!first->countText || first->countText->text() != "10") state.SkipWithError("the badges do not count 10 unseen");
}
BENCHMARK(BM_RefreshRequest800Saved800)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
