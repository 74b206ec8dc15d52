// The friend-room rules window: the first rule of the type in the player's language (the tab
// title and the text chosen separately), a picture page by language, the content released on
// hide, and the create page's rules button opening it.
#include <gtest/gtest.h>

#include "assets/config/config_conter.h"
#include "core/app_config.h"
#include "core/localization.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "hall/create_room_window.h"
#include "hall/friend_room_hooks.h"
#include "hall/hall_fixture.h"
#include "hall/hall_window_hooks.h"
#include "social/friendroom/friend_room_windows.h"
#include "social/install_social.h"
#include "ui/framework/ui_manager.h"

namespace friendroomtest {
namespace {

using Game::Hall::FriendRoomRuleWindow;

using Trelm::UGUIPro::LocalizationManager;

class FriendRoomRuleWindowTest : public halltest::SignedInHallTest {
 protected:
  void SetUp() override {
    CopyWindows({"FriendRoomRuleWindow", "CreateRoomWindow"});
    Game::Hall::InstallSocial();
    SignedInHallTest::SetUp();
    if (HasFatalFailure()) return;
    // The hall's set-up puts the friend-room hooks back; the feature fills them again.
    Game::Hall::InstallSocial();
    // India keeps English; the language cases need the other region.
    AppConfig::Instance().AppRegion = AppRegion::Indonesia;
    // The rule table as the hot update loads it, with the rule module's bundle in place.
    ConfigConter::ReloadRuleConfig();
    es = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  }
  void TearDown() override {
    LocalizationManager::Instance().SetLanguage(LanguageType::English);
    AppConfig::Instance().AppRegion = AppRegion::India;
    SignedInHallTest::TearDown();
  }
  void Tap(engine::Component* c) {
    ASSERT_NE(c, nullptr);
    engine::Canvas::ForceUpdateCanvases();
    engine::Vector3 corners[4];
    c->gameObject()->rectTransform()->GetWorldCorners(corners);
    engine::Camera* cam = ui().UICamera();
    const engine::Vector2 a = engine::RectTransformUtility::WorldToScreenPoint(cam, corners[0]);
    const engine::Vector2 b = engine::RectTransformUtility::WorldToScreenPoint(cam, corners[2]);
    es->InjectClick({(a.x + b.x) / 2, (a.y + b.y) / 2});
  }
  static std::string ContentText(const FriendRoomRuleWindow* w) {
    engine::GameObject* c = w->content();
    engine::Text* t = c ? c->GetComponentInChildren<engine::Text>(true) : nullptr;
    return t ? t->text() : "<none>";
  }
  engine::EventSystem* es = nullptr;
};

TEST_F(FriendRoomRuleWindowTest, TheRulesFollowTheLanguageAndTheContentGoesOnHide) {
  // The create page's rules button opens the friend-room rules (type 40004).
  auto* create = dynamic_cast<Game::Hall::CreateRoomWindow*>(Game::Hall::HallWindowLinks::Open(
      Game::Hall::HallWindowNames::CreateRoom, Game::Hall::CreateRoomOpen{0, 0}));
  ASSERT_NE(create, nullptr);
  Frame();
  Tap(create->dataComponent()->RuleButtonPro.Get());
  auto* window = ui().GetWindw<FriendRoomRuleWindow>();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->Visible);
  ASSERT_NE(window->content(), nullptr);

  struct Case {
    LanguageType language;
    const char* title;
    const char* text;
  };
  const Case cases[] = {
      {LanguageType::English, "Friend room", "Create a room, share its number and play with your friends."},
      {LanguageType::Indonesia, "Kamar teman", "Buat kamar, bagikan nomornya dan main bersama teman."},
      // Chinese: the English tab title over the Indonesian text.
      {LanguageType::Chinese, "Friend room", "Buat kamar, bagikan nomornya dan main bersama teman."},
  };
  for (const Case& c : cases) {
    LocalizationManager::Instance().SetLanguage(c.language);
    Game::Hall::FriendRoomHooks::showRules(40004);
    EXPECT_EQ(LocalizationManager::Instance().CurrentLanguage(), c.language);
    // A change of language may build the windows anew.
    window = ui().GetWindw<FriendRoomRuleWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->dataComponent()->titleTextPro->text(), c.title) << static_cast<int>(c.language);
    EXPECT_EQ(ContentText(window), c.text) << static_cast<int>(c.language);
  }
  // A picture page: "_IN" for Chinese, "_EN" for English.
  RuleData page;
  page.ruleid = 40004;
  page.tabid = 400042;
  window->ShowRuleContent(page);
  ASSERT_NE(window->content(), nullptr);
  EXPECT_EQ(ContentText(window), "Biaya kamar");
  LocalizationManager::Instance().SetLanguage(LanguageType::English);
  window->ShowRuleContent(page);
  EXPECT_EQ(ContentText(window), "Room costs");

  // Hidden: the content goes back; a rule type without rows and a page that does not exist show nothing.
  window->Hide();
  EXPECT_EQ(window->content(), nullptr);
  window->ShowRules(49999);
  EXPECT_EQ(window->content(), nullptr);
  EXPECT_TRUE(log.Contains("no rules of type 49999"));
  page.tabid = 499999;
  window->ShowRuleContent(page);
  EXPECT_EQ(window->content(), nullptr);
  EXPECT_TRUE(log.Contains("RuleModule/40004/499999_EN could not be loaded"));
}

}  // namespace
}  // namespace friendroomtest
