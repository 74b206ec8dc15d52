#pragma once
// The signed-in hall with the activity root (eventroottest::EventRootTest) plus what the sign-in
// pages, the daily tasks and the reward pop-ups draw with: their window templates, atlases and
// the item atlas from the real content, an item skin that answers at once (a magenta square,
// recording loads and releases), texts in two languages and a recorder of played sounds.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "assets/assets_manager.h"
#include "engine/game_object.h"
#include "engine/resources/template.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_renderer.h"
#include "events/root/event_root_fixture.h"
#include "ui/framework/ui_hooks.h"
#include "ui/framework/ui_manager.h"

namespace signtest {

using Json = nlohmann::json;

// The item skin of the tests: a magenta square of the asked size, there at once.
class FixtureSkin : public SkinComponentBase {
 public:
  void LoadSkinObject(int32_t, Callback) override {}
  void LoadSkinIcon(int32_t skinId, Callback callback, float width, float height) override {
    id = skinId;
    loads.push_back(skinId);
    gameObject()->rectTransform()->SetSizeDelta({width, height});
    auto* image = GetComponent<engine::Image>();
    if (!image) image = gameObject()->AddComponent<engine::Image>();
    image->SetColor(engine::Color(1, 0, 1, 1));
    image->raycastTarget = false;
    if (hold) {
      held.push_back({this, callback});
      return;
    }
    callback(this);
  }
  void Release() override {
    released.push_back(id);
    SkinComponentBase::Release();
  }
  int32_t id = 0;
  static inline std::vector<int32_t> loads, released;
  // While set, answers wait in `held` until the test hands them over.
  static inline bool hold = false;
  static inline std::vector<std::pair<FixtureSkin*, Callback>> held;
};

class SignTest : public eventroottest::EventRootTest {
 protected:
  void SetUp() override {
    moreTexts += std::string(moreTexts.empty() ? "" : ", ") +
                 R"({"Key": "PassNDays", "value": "Days"}, {"Key": "GotoWear", "value": "Wear it"},
                    {"Key": "SignTip", "value": "Signed"}, {"Key": "RewardTip", "value": "Come back tomorrow"})";
    CopyWindows({"EventRewardWindow"});
    CopyContent("Assets/GameData/GameHall/Prefabs/Window/ItemsGetWindow.prefab");
    CopyContent("Assets/GameData/GameHall/Data/TxtData/Items.json");
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(KORVEL_CONTENT_DIR) /
                                                                 "Assets/GameData/GameHall/Texture/Items"))
      CopyContent(std::filesystem::relative(entry.path(), KORVEL_CONTENT_DIR).generic_string());
    content.Write(std::string(AssetsManager::kSkinTemplatePath) + ".prefab",
                  R"({"name": "Skin", "components": [{"type": "RectTransform"}, {"type": "FixtureSkin"}]})");
    engine::ComponentRegistry::RegisterIfAbsent("FixtureSkin", [](const engine::ComponentSettings&) -> engine::ComponentSetup {
      return [](engine::GameObject& go) { go.AddComponent<FixtureSkin>(); };
    });
    FixtureSkin::loads.clear();
    FixtureSkin::released.clear();
    FixtureSkin::hold = false;
    FixtureSkin::held.clear();
    eventroottest::EventRootTest::SetUp();
    if (HasFatalFailure()) return;
    savedSound_ = Trelm::UIFramwork::UIHooks::playSound;
    Trelm::UIFramwork::UIHooks::playSound = [this](const std::string& path, int, float) { sounds.push_back(path); };
  }
  void TearDown() override {
    Trelm::UIFramwork::UIHooks::playSound = savedSound_;
    FixtureSkin::hold = false;
    FixtureSkin::held.clear();
    eventroottest::EventRootTest::TearDown();
  }
  // Runs the fake clock for `seconds` in frames.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 64.0f) Frame();
  }
  static engine::Color32 MiddlePixel(const engine::Component* c) {
    const engine::RectInt r = testsupport::ScreenRectOf(c);
    return engine::ScreenCapture::ReadScreenPixels({r.x + r.width / 2, r.y + r.height / 2, 1, 1}).front();
  }
  static bool Near(engine::Color32 a, engine::Color32 b, int slack = 14) {
    return std::abs(a.r - b.r) <= slack && std::abs(a.g - b.g) <= slack && std::abs(a.b - b.b) <= slack;
  }
  std::vector<std::string> sounds;

 private:
  decltype(Trelm::UIFramwork::UIHooks::playSound) savedSound_;
};

}  // namespace signtest
