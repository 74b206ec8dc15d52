// Binding one grid row of the skin window as scrolling does: a copy of the real "RowPrefab"
// row (from the packed SkinWindow template) whose three SkinItem cells are released (their tag
// objects go back to the asset pool) and bound to the next three head frames: plate and title
// sprites from the skin-shop atlas, the item icons (loaded before timing), and a discount tag
// "Tag/99/99" taken from the pool with its rate text. Logging is off. Target: at most 60 us
// per row.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/assets_manager.h"
#include "assets/config/config_conter.h"
#include "engine/application.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "loopback/temp_dir.h"
#include "shop/skin/skin_window.h"
#include "support/asset_framework_reset.h"
#include "support/bench_helpers.h"
#include "support/fake_clock.h"
#include "support/packed_content.h"
#include "ui/framework/window_templates.h"

namespace {

namespace fs = std::filesystem;
using Game::Hall::SkinData;
using Game::Hall::SkinDataPtr;
using Game::Hall::SkinItem;
using Game::Hall::SkinItemRow;
using Game::Hall::SkinWindow;

// Sets up one live grid row over packed content and times rebinding it between two sets of three
// skins. The constructor writes the assets, packs them, starts the asset framework, instantiates
// the window and copies its row, in that order because each stage uses the result of the one
// before. Bind then releases the cells and gives them new data, and the benchmark calls it with
// alternating offsets. The scene is shared through Scene(), so repeated runs of the benchmark
// continue with the same row, window and skins.
struct RowScene {
  testsupport::FakeClock clock;
  testsupport::PackedContent content;
  testsupport::TempDir data;
  // Declared after the clock it is given by pointer, so it is destroyed before that clock.
  std::unique_ptr<engine::Runtime> runtime;
  SkinWindow window;
  SkinItemRow* row = nullptr;
  std::vector<SkinDataPtr> skins;

  RowScene() {
    engine::Debug::SetPrintEnabled(false);
    testsupport::QuietClientLog();
    engine::Application::persistentDataPath = data.str();
    runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{&clock, &clock});
    const fs::path src(KORVEL_CONTENT_DIR);
    const std::string hall = "Assets/GameData/GameHall/";
    auto copy = [&](const fs::path& file) {
      auto bytes = testsupport::ReadFileBytes(file);
      // The path relative to the content root becomes the asset path, with forward slashes on
      // every platform, so the packed copy keeps the "Assets/GameData/..." form that the bundle
      // layout below lists.
      content.Write(fs::relative(file, src).generic_string(), std::string(bytes.begin(), bytes.end()));
    };
    copy(src / (hall + "Prefabs/Window/SkinWindow.prefab"));
    for (const char* dir : {"Texture/SkinShop", "SkinSystem/ItemIcon", "SkinSystem/Tag"})
      for (const auto& e : fs::recursive_directory_iterator(src / (hall + dir)))
        if (e.is_regular_file() && e.path().extension() != ".meta") copy(e.path());
    std::string table = "[";
    // Six rows carry five ids: i = 0 to 4 give 1003 to 1007 and i = 5 gives 1003 again. The skins
    // below use the same formula, so each goodsId has a row here.
    for (int i = 0; i < 6; ++i)
      table += (i ? "," : "") + std::string(R"({"id": )") + std::to_string(1003 + i % 5) +
               R"(, "englishName": "Ring", "quality": 2, "isAttire": true, "type": 1, "subType": 0})";
    content.Write(ConfigConter::kGlobalItemPath, table + "]");
    content.Layout("AllGame", R"({"module": "AllGame", "bundles": [
      {"name": "windows", "assets": ["Assets/GameData/GameHall/Prefabs/Window/"]},
      {"name": "textures", "assets": ["Assets/GameData/GameHall/Texture/"]},
      {"name": "skin", "assets": ["Assets/GameData/GameHall/SkinSystem/"]}]})");
    // Everything to be packed must be written before this call; a failed pack stops the benchmark
    // instead of timing an incomplete scene.
    if (!content.Pack()) throw std::runtime_error("the bench content does not pack");
    testsupport::StartAssetFramework(content);
    Trelm::UIFramwork::RegisterWindowTemplateReaders();
    Game::Hall::RegisterSkinWindows();
    ConfigConter::LoadGlobalItemConfig();

    auto* canvas = engine::GameObject::CreateUI("Canvas")->AddComponent<engine::Canvas>();
    engine::GameObject* w = AssetsManager::Instance().InstansObj(
        hall + "Prefabs/Window/SkinWindow", canvas->transform(), true, true, false);
    // A window that failed to instantiate also leaves t null, so the one check below covers both a
    // missing window and a missing row.
    engine::Transform* t = w ? w->transform()->Find("UIContent/Panel/SkinScrollView/Viewport/Content/RowPrefab") : nullptr;
    if (!t) throw std::runtime_error("the skin window template has no row");
    engine::GameObject* copy_ = engine::Object::Instantiate(t->gameObject(), t->parent());
    copy_->SetActive(true);
    row = copy_->GetComponent<SkinItemRow>();
    row->Bind();
    // Bind indexes cells 0 to 2 without a check of its own, so the count is settled here.
    if (row->mItemArr.size() != 3) throw std::runtime_error("the row has no three cells");
    for (int i = 0; i < 6; ++i) {
      auto s = std::make_shared<SkinData>();
      s->decorationId = 100 + i;
      s->goodsId = 1003 + i % 5;
      s->decorationCanPurchase = true;
      s->decorationSpentJsonConfig = {{1, 5000, 7000, 30}};
      s->tagType = -1;
      s->decorationSpentDiscountRate = "30";
      s->decorationSpentDiscountEffectiveTime = 1700000000000;
      s->decorationSpentDiscountExpireTime = 4102444800000;
      skins.push_back(s);
    }
    window.lastSkinType = Game::Hall::SkinTabelEnum::HeadFrame;
    // Both sets of skins are bound once before timing, so the loop does not pay for their first
    // use.
    Bind(0);
    Bind(3);
  }
  ~RowScene() { engine::Debug::SetPrintEnabled(true); }

  // The argument must lie between 0 and 3, as skins holds six entries and three are read from it:
  // Bind(3) takes entries 3, 4 and 5. The release comes first so that the old tags are back in the
  // pool when the new data asks for tags.
  void Bind(int first) {
    window.OnReleaseItems.Invoke();
    for (int c = 0; c < 3; ++c) row->mItemArr[static_cast<size_t>(c)].Get()->SetData(skins[static_cast<size_t>(first + c)], &window);
  }
};

RowScene& Scene() {
  // Allocated once and never deleted, so the costly setup runs a single time and no teardown
  // happens at exit.
  static RowScene* scene = new RowScene();
  return *scene;
}

void BM_SkinRowBindFromPool(benchmark::State& state) {
  RowScene& s = Scene();
  int n = 0;
  for (auto _ : state) {
    // The offsets run 0, 3, 0, 3, so consecutive passes never give a cell the skin it already
    // shows.
    s.Bind((n++ & 1) * 3);
    benchmark::DoNotOptimize(s.row->mItemArr[0].Get()->tagObj());
  }
  SkinItem* cell = s.row->mItemArr[0].Get();
  // Both counters should read 1; a 0 tells that the first cell ended without its tag or a visible
  // icon, and that the time does not cover the full bind.
  state.counters["tagged"] = cell->tagObj() ? 1 : 0;
  state.counters["icon"] = cell->icon.Get() && cell->icon.Get()->gameObject()->activeSelf() ? 1 : 0;
}
BENCHMARK(BM_SkinRowBindFromPool)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
