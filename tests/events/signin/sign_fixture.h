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
#include "ui/framework/toast.h"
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
    CopyWindows({"EventRewardWindow", "EventDailySignWindow", "EventDailyTaskWindow", "EventThirtySignWindow"});
    CopyContent("Assets/GameData/GameHall/Prefabs/DynamicItem/ToastReward.prefab");
    for (const char* folder : {"EventDailySign", "EventThirtySign", "EventDailyTask"})
      for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(KORVEL_CONTENT_DIR) /
                                                                   "Assets/GameData/GameHall/Texture" / folder))
        CopyContent(std::filesystem::relative(entry.path(), KORVEL_CONTENT_DIR).generic_string());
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
    for (const char* path : kActionPaths) {
      const std::string p = path;
      peer->service.OnHttp(p, [this, p](const loopback::HttpRequestRecord&) {
        std::lock_guard lock(actionMu_);
        auto it = actionAnswers_.find(p);
        return loopback::HttpReply::Json(it != actionAnswers_.end() ? it->second : R"({"resultCode":200,"data":{}})");
      });
    }
    savedSound_ = Trelm::UIFramwork::UIHooks::playSound;
    Trelm::UIFramwork::UIHooks::playSound = [this](const std::string& path, int, float) { sounds.push_back(path); };
  }
  void TearDown() override {
    Trelm::UIFramwork::UIHooks::playSound = savedSound_;
    FixtureSkin::hold = false;
    FixtureSkin::held.clear();
    eventroottest::EventRootTest::TearDown();
  }
  // The action paths of the sign-ins and the daily tasks, answered as the test scripts them.
  static constexpr const char* kActionPaths[] = {
      "/activity/sign-activity/sign", "/activity/month-activity/signIn", "/activity/month-activity/signMakeUp",
      "/task/daily/receiveAllTaskReward", "/task/daily/receiveExpReward", "/task/daily/receiveTaskReward",
      "/task/daily/refreshTask"};
  void Script(const std::string& path, const Json& body) {
    std::lock_guard lock(actionMu_);
    actionAnswers_[path] = body.dump();
  }
  void Script(const std::string& path, const char* body) {
    std::lock_guard lock(actionMu_);
    actionAnswers_[path] = body;
  }
  // The list or detail request of the root answered with `body`, handled.
  void RootAnswer(const std::string& path, const Json& body, void (Game::Hall::EventRootLogicCtrl::*send)()) {
    Answer(path, body);
    TimeHelper::ClearCooldowns();
    const size_t before = CountOf(path);
    (events()->*send)();
    ASSERT_TRUE(Answered(path, before + 1));
  }
  std::string ToastText() const {
    auto* t = Trelm::UIFramwork::ToastManager::Current();
    return t && t->IsShowing() ? t->CurrentText() : std::string();
  }
  std::vector<std::int32_t> Kinds(UIEventEnum id) const {
    std::vector<std::int32_t> out;
    for (const std::any& a : Heard(id))
      if (const auto* v = std::any_cast<std::int32_t>(&a)) out.push_back(*v);
    return out;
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
  std::mutex actionMu_;
  std::map<std::string, std::string> actionAnswers_;
  decltype(Trelm::UIFramwork::UIHooks::playSound) savedSound_;
};

}  // namespace signtest
