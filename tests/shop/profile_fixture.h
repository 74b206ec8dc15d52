#pragma once
// The signed-in hall with the shop layer installed, the profile windows' real templates and
// atlases (the common and segment atlases, the three games' board art, a business-card theme
// with stickers and a pendant) packed into the fixture's bundles, and the player-details API on
// the loopback HTTPS service: a test sets the details the service answers with Serve().
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "account/user_msg_mgr.h"
#include "core/app_config.h"
#include "core/localization.h"
#include "core/world_manager.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "hall/hall_fixture.h"
#include "shop/install_shop.h"
#include "shop/skin/skin_data_mgr.h"
#include "shop_window_content.h"
#include "support/drawn_text.h"
#include "ui/framework/toast.h"

namespace shoptest {

// The client in a language until the scope ends. The Indian client speaks English only, so the
// region is the Indonesian one (which offers both) for as long.
class LanguageScope {
 public:
  explicit LanguageScope(LanguageType language) {
    AppConfig::Instance().AppRegion = AppRegion::Indonesia;
    Trelm::UGUIPro::LocalizationManager::Instance().SetLanguage(language);
  }
  ~LanguageScope() {
    AppConfig::Instance().AppRegion = region_;
    Trelm::UGUIPro::LocalizationManager::Instance().SetLanguage(language_);
  }
  LanguageScope(const LanguageScope&) = delete;
  LanguageScope& operator=(const LanguageScope&) = delete;

 private:
  LanguageType language_ = Trelm::UGUIPro::LocalizationManager::Instance().CurrentLanguage();
  AppRegion region_ = AppConfig::Instance().AppRegion;
};

class ProfileTest : public halltest::HallTest {
 protected:
  static constexpr const char* kDetailsPath = Game::Hall::UserMsgMgr::kProfileInfoPath;

  void SetUp() override {
    namespace fs = std::filesystem;
    const fs::path root(KORVEL_CONTENT_DIR);
    CopyWindows({"GamePlayerInfoWindow"});
    CopyShopWindowContent(content);
    for (const char* dir : {"Assets/GameData/GameHall/Texture/Common", "Assets/GameData/GameHall/Texture/SegmentIcon",
                            "Assets/GameData/GameHall/Texture/Head", "Assets/GameData/QiuQiu/Texture/Load",
                            "Assets/GameData/Domino/Texture/plov", "Assets/GameData/Ludo/Texture/Ludo",
                            "Assets/GameData/GameHall/SkinSystem/Theme", "Assets/GameData/GameHall/SkinSystem/StickerLeft",
                            "Assets/GameData/GameHall/SkinSystem/StickerRight",
                            "Assets/GameData/GameHall/SkinSystem/Pendant", "Assets/GameData/GameHall/SkinSystem/Config"})
      for (const auto& e : fs::recursive_directory_iterator(root / dir))
        if (e.is_regular_file() && e.path().extension() != ".meta")
          CopyContent(fs::relative(e.path(), root).generic_string());
    moreBundles = R"({"name": "profilegames", "assets": ["Assets/GameData/QiuQiu/Texture/", "Assets/GameData/Domino/Texture/",
        "Assets/GameData/Ludo/Texture/"]},
      {"name": "profileskins", "assets": ["Assets/GameData/GameHall/SkinSystem/"]})" +
                  (moreBundles.empty() ? std::string() : ", " + moreBundles);
    moreTexts = R"({"Key": "BioisNull", "value": "No bio yet"}, {"Key": "NoSignature", "value": "Say something"},
      {"Key": "CopySuccess", "value": "Copied"}, {"Key": "NoNet", "value": "No network"})" +
                (moreTexts.empty() ? std::string() : ", " + moreTexts);
    moreToasts = R"({"key": "NoNet", "value": "No network", "toastEnum": 0, "showErrorCode": false},
      {"key": "CopySuccess", "value": "Copied", "toastEnum": 0, "showErrorCode": false},
      {"key": "SaveSuccess", "value": "Saved", "toastEnum": 0, "showErrorCode": false})" +
                 (moreToasts.empty() ? std::string() : ", " + moreToasts);
    Game::Hall::InstallShop();
    HallTest::SetUp();
    Game::Hall::InstallShop();
    es = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    CreateHall();
    ASSERT_TRUE(ConnectAndLogin());
    Game::Hall::SkinConfigConter::Reload();
    calls.clear();
  }

  void TearDown() override {
    WorldManager::curWorldEnum = WorldEnum::HallWorld;
    HallTest::TearDown();
  }

  // The profile card's template and its "UserInfo" atlas pictures, for a SetUp before this one's.
  void CopyUserInfoCard() {
    CopyWindows({"UserInfoWindow"});
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(KORVEL_CONTENT_DIR) /
                                                              "Assets/GameData/GameHall/Texture/UserInfo"))
      CopyContent(std::filesystem::relative(e.path(), KORVEL_CONTENT_DIR).generic_string());
  }

  // The details record of a player as the service writes it.
  static nlohmann::json Details(int64_t id, const std::string& name) {
    return {{"id", id},           {"name", name},       {"avatar", ""},       {"levelId", 12},
            {"goldNum", 1234567}, {"diamondNum", 4321}, {"gender", 2},        {"signature", "Hello there"},
            {"friend", false},    {"showNumId", 880000 + id}, {"currentSegmentId", 0}, {"highestSegmentId", 0}};
  }
  // The service answers the next details requests with this record.
  void Serve(const nlohmann::json& data) {
    script->account().SetPathReply(kDetailsPath,
                                loopback::HttpReply::Json(nlohmann::json{{"resultCode", 200}, {"data", data}}.dump()));
  }
  void ServeText(const std::string& answer) {
    script->account().SetPathReply(kDetailsPath, loopback::HttpReply::Json(answer));
  }
  size_t DetailRequests() const { return Bodies(kDetailsPath).size(); }

  // A click through the event system at the middle of the component's rectangle on screen.
  void Click(const engine::Component* c) {
    ASSERT_NE(c, nullptr);
    engine::Canvas::ForceUpdateCanvases();
    const engine::RectInt r = testsupport::ScreenRectOf(c);
    es->InjectClick(engine::Vector2(r.x + r.width / 2.0f, r.y + r.height / 2.0f));
    Frame();
  }
  std::string ToastText() const {
    auto* t = Trelm::UIFramwork::ToastManager::Current();
    return t && t->IsShowing() ? t->CurrentText() : std::string();
  }
  static bool Active(const engine::GameObject* go) { return go && go->activeInHierarchy(); }
  template <class C>
  static bool Active(const C* c) {
    return c && c->gameObject()->activeInHierarchy();
  }

  engine::EventSystem* es = nullptr;
};

}  // namespace shoptest
