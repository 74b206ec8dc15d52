// Costs of the window framework: one dispatch of the UI event bus to 50 handlers, and one
// frame of the window manager's update with 20 visible windows that each ask for it.
#include <benchmark/benchmark.h>

#include <any>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "assets/asset_bundle_manager.h"
#include "assets/asset_bundle_setting.h"
#include "assets/assets_manager.h"
#include "assets/object_manager.h"
#include "assets/resource_manager.h"
#include "engine/application.h"
#include "engine/engine.h"
#include "support/asset_framework_reset.h"
#include "support/fake_clock.h"
#include "support/packed_content.h"
#include "loopback/temp_dir.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_base.h"
#include "ui/framework/window_config.h"
#include "ui/framework/window_registry.h"

namespace {

namespace fs = std::filesystem;
using namespace Trelm::UIFramwork;

// Times two paths of the window framework: an event going out to fifty listeners, and the window
// manager's update over twenty open windows. The listeners and the windows do nothing but count,
// so the time is that of the framework around them. Both benchmarks work on global state, the
// event bus and the UIManager instance, and each one undoes its own registrations or windows at
// the end so that a repeated run starts from the same load.
struct Listener {
  int64_t hits = 0;
  void On(const std::any&) { ++hits; }
};

void BM_UIEventDispatch50(benchmark::State& state) {
  std::vector<Listener> listeners(50);
  for (auto& l : listeners) UIEventControl::AddListener(UIEventEnum::RefershFlushCurrency, &l, &Listener::On);
  // Made once outside the loop, so wrapping the argument is not part of the dispatch time.
  const std::any arg = 7;
  for (auto _ : state) UIEventControl::Dispatch(UIEventEnum::RefershFlushCurrency, arg);
  // The bus was given the addresses of vector elements, so they must be removed before the vector
  // dies. Handlers left behind would also add to the fifty of the next run.
  for (auto& l : listeners) UIEventControl::RemoveListener(UIEventEnum::RefershFlushCurrency, &l, &Listener::On);
  benchmark::DoNotOptimize(listeners[49].hits);
}
BENCHMARK(BM_UIEventDispatch50);

// Shared by all windows and never reset, so it adds up over repeated runs; it only gives OnUpdate
// a visible effect.
int64_t gUpdates = 0;

class BusyWindow : public WindowBase {
 public:
  void OnAwake() override {
    // Set before the base method runs, so WindowBase::OnAwake already finds it true.
    AllowUpdate = true;
    WindowBase::OnAwake();
  }
  void OnUpdate() override { ++gUpdates; }
};


// Twenty pop-up templates packed with the real packer and opened through the assets facade.
struct TwentyWindows {
  testsupport::FakeClock clock;
  testsupport::PackedContent content;
  testsupport::TempDir data;
  std::unique_ptr<engine::Runtime> runtime;

  TwentyWindows() {
    engine::Debug::SetPrintEnabled(false);
    engine::Application::persistentDataPath = data.str();
    runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{&clock, &clock});
    const std::string stretch = R"({"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]})";
    for (int i = 0; i < 20; ++i) {
      const std::string name = "Busy" + std::to_string(i);
      // The sorting orders run from 100 for Busy0 to 119 for Busy19, so no two windows share one.
      content.Write("Assets/GameData/GameHall/Prefabs/Window/" + name + ".prefab",
                    R"({"name": ")" + name + R"(", "components": [)" + stretch + R"(, {"type": "Canvas", "sortingOrder": )" +
                        std::to_string(100 + i) + R"(}, {"type": "CanvasGroup"}], "children": [
          {"name": "UIMask", "components": [)" + stretch + R"(, {"type": "CanvasGroup"}]},
          {"name": "UIContent", "components": [)" + stretch + R"(]}]})");
      // The registered name must equal the prefab name, as VisibleWindow is later given that one
      // string.
      WindowRegistry::Register(name, [] { return std::shared_ptr<WindowBase>(std::make_shared<BusyWindow>()); });
    }
    WindowCofnig cfg;
    // Runs after all the prefabs are written, since it works from the content folder; its result
    // is written back before Pack so that it can be packed too.
    cfg.GeneratorWindowData(content.content());
    content.Write(UIManager::mWindowConfigPath, cfg.ToJson());
    content.Layout("AllGame", R"({"module": "AllGame", "bundles": [
      {"name": "windows", "assets": ["Assets/GameData/GameHall/Prefabs/Window/", "Assets/GameData/GameHall/Data/"]}]})");
    if (!content.Pack()) throw std::runtime_error("the bench content does not pack");
    testsupport::StartAssetFramework(content);
    UIManager::Instance().AutoInit();
    for (int i = 0; i < 20; ++i) UIManager::Instance().VisibleWindow("Busy" + std::to_string(i));
    // With fewer windows open the update would look cheaper than it is, so a short count stops the
    // run.
    if (UIManager::Instance().VisibleWindowCount() != 20) throw std::runtime_error("the bench windows do not open");
  }
  ~TwentyWindows() {
    // Runs in the destructor body, while the runtime and the packed content still exist; the
    // members are destroyed only afterwards.
    UIManager::Instance().ResetState();
    engine::Debug::SetPrintEnabled(true);
  }
};

void BM_UIManagerOnUpdate20(benchmark::State& state) {
  TwentyWindows w;
  for (auto _ : state) UIManager::Instance().OnUpdate();
  benchmark::DoNotOptimize(gUpdates);
}
BENCHMARK(BM_UIManagerOnUpdate20);

}  // namespace

BENCHMARK_MAIN();
