#pragma once
// The seven-day fixture with the activity root's real pages: the seven-day, seven-reward,
// level-reward and game-task windows from the packed content, with their atlas and pictures,
// opened by the root window as a player opens them (the activity listed, its tab chosen, the
// detail answered).
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "events/root/event_root_window.h"
#include "events/sevenday/seven_day_fixture.h"
#include "hall/hall_window_hooks.h"
#include "ui/framework/ui_hooks.h"
#include "ui/reddot/red_dot_item.h"
#include "ui/reddot/red_dot_manager.h"

namespace sevendaytest {

class SevenDayPageTest : public SevenDayTest {
 protected:
  void SetUp() override {
    CopyWindows({"EventSevenDayWindow", "EventSevenRewardWindow", "EventLevelRewardWindow", "EventGameTaskWindow"});
    for (const char* f : {"EventSevenDay.spriteatlas", "aCollect.png", "aNormal.png", "bCollect.png", "bNormal.png"})
      CopyContent(std::string("Assets/GameData/GameHall/Texture/EventSevenDay/") + f);
    for (const char* f : {"RPeng.jpg", "RPind.jpg"}) CopyContent(std::string("Assets/GameData/GameHall/Texture/BG/") + f);
    moreTexts = std::string(R"({"Key": "DayNumberTip", "value": "Day X"}, {"Key": "SevenRewardDay", "value": "Day N"},
      {"Key": "seven_day", "value": "d"}, {"Key": "seven_hour", "value": "h"}, {"Key": "seven_minute", "value": "m"},
      {"Key": "PassNDays", "value": "Days"}, {"Key": "SevenRewardPurpleTip", "value": "Purple shells"},
      {"Key": "SevenRewardBlueTip", "value": "Blue shells"}, {"Key": "ReachLevelKey", "value": "Reach level N, N or more"})") +
                (moreTexts.empty() ? std::string() : ", " + moreTexts);
    moreToasts = std::string(R"({"key": "SevenLock", "value": "Not open yet", "toastEnum": 0, "showErrorCode": false},
      {"key": "SevenEnd", "value": "Event over", "toastEnum": 0, "showErrorCode": false},
      {"key": "SevenTimeOut", "value": "Time is up", "toastEnum": 0, "showErrorCode": false},
      {"key": "SevenRewardLock", "value": "Opens later", "toastEnum": 0, "showErrorCode": false},
      {"key": "SevenRewardTimeOut", "value": "Day passed", "toastEnum": 0, "showErrorCode": false})") +
                 (moreToasts.empty() ? std::string() : ", " + moreToasts);
    SevenDayTest::SetUp();
    if (HasFatalFailure()) return;
    Trelm::UIFramwork::UIHooks::playSound = [this](const std::string& path, int, float) { sounds.push_back(path); };
  }
  void TearDown() override {
    Trelm::UIFramwork::UIHooks::playSound = nullptr;
    SevenDayTest::TearDown();
  }

  // The root window open on the activity of `kind`, whose detail answers `detail`; the page
  // shows once the answer is handled. Null when it did not.
  template <class Page>
  Page* OpenPage(int32_t kind, const std::string& detailPath, const Json& detail) {
    Answer(detailPath, detail);
    List(ListAnswer(Json::array({Activity(700 + kind, kind, "Event")}), kNow));
    TimeHelper::ClearCooldowns();
    const size_t before = CountOf(detailPath);
    Game::Hall::HallWindowLinks::Push(Game::Hall::HallWindowNames::EventRoot, Game::Hall::PageOpen{kind});
    if (!Answered(detailPath, before + 1)) return nullptr;
    for (int i = 0; i < 4; ++i) Frame();
    auto* page = dynamic_cast<Page*>(Trelm::UIFramwork::UIManager::Instance().GetWindw(core::ShortName<Page>()));
    return page && page->Visible ? page : nullptr;
  }
  static engine::Transform* Child(const engine::Component* c, const char* path) {
    return c ? c->transform()->Find(path) : nullptr;
  }
  static std::string TextOf(engine::Transform* t) {
    auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : std::string("<none>");
  }
  static bool Active(engine::Transform* t) { return t && t->gameObject()->activeInHierarchy(); }
  static bool Active(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
  // Whether the event page badge of that kind (the EventLocalBase source) shows.
  static bool LocalBadge(int32_t kind) {
    auto* go = engine::GameObject::Create("badge");
    auto* item = go->AddComponent<RedDotItem>();
    item->tag = std::to_string(kind);
    const bool shown = RedDotManager::Instance().IsShowRedDot(RedDotType::EventLocalBase, {std::any(item)});
    engine::Object::Destroy(go);
    return shown;
  }
  std::vector<std::string> sounds;
};

}  // namespace sevendaytest
