// What a screenshot and a picture from the Android side cost on the main thread:
// "FullScreenCapture" renders a 1920 x 1080 screen of one window-sized image, reads it into a
// texture, makes the readable copy and writes the PNG file; "StoreBase64Picture" is
// GetBase64 of a 3000 x 1500 PNG: decoding Base64 and PNG, resampling to 1000 x 500, encoding
// and writing the file.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/crypto/primitives.h"
#include "core/log/debuger.h"
#include "device/android_call_receive.h"
#include "device/screen_shot_mgr.h"
#include "engine/engine.h"
#include "engine/resources/texture2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "loopback/temp_dir.h"
#include "support/fake_clock.h"

namespace {

struct Scene {
  testsupport::FakeClock clock;
  testsupport::TempDir data;
  std::string savedData = engine::Application::persistentDataPath;
  std::unique_ptr<engine::Runtime> runtime;
  Scene() {
    auto quiet = std::make_shared<LogConfig>();
    quiet->enableSave = false;
    quiet->enableLog = false;
    Debuger::InitSettings(quiet);
    engine::Application::persistentDataPath = data.str();
    runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{&clock, &clock});
  }
  ~Scene() {
    runtime.reset();
    engine::Application::persistentDataPath = savedData;
  }
};

void BM_FullScreenCapture(benchmark::State& state) {
  Scene scene;
  auto* canvasObject = engine::GameObject::CreateUI("Canvas");
  canvasObject->AddComponent<engine::Canvas>();
  auto* image = engine::GameObject::CreateUI("Image", canvasObject->transform())->AddComponent<engine::Image>();
  image->rectTransform()->SetSizeDelta(engine::Vector2(1600, 900));
  image->SetColor(engine::Color(0.2f, 0.5f, 0.8f, 1));
  const std::string path = (scene.data.path() / "shot.png").string();
  for (auto _ : state) {
    auto picture = ScreenShotMgr::CaptureNow(engine::Rect(0, 0, 1920, 1080), path);
    benchmark::DoNotOptimize(picture);
  }
}
BENCHMARK(BM_FullScreenCapture)->Unit(benchmark::kMillisecond);

void BM_StoreBase64Picture(benchmark::State& state) {
  Scene scene;
  auto* receiver = engine::GameObject::Create("AndroidCallReceive")->AddComponent<AndroidCallReceive>();
  engine::Texture2D source(3000, 1500);
  std::vector<engine::Color32> px(3000u * 1500u);
  for (int y = 0; y < 1500; ++y)
    for (int x = 0; x < 3000; ++x)
      px[static_cast<size_t>(y) * 3000 + x] = engine::Color32(static_cast<uint8_t>(x), static_cast<uint8_t>(y),
                                                            static_cast<uint8_t>(x ^ y), 255);
  source.SetPixels32(px);
  source.Apply();
  const auto png = source.EncodeToPNG();
  const std::string text = core::crypto::Base64Encode(png.data(), png.size());
  for (auto _ : state) {
    receiver->GetBase64(text);
    scene.clock.Advance(0.001);  // a new file name each time
  }
}
BENCHMARK(BM_StoreBase64Picture)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
