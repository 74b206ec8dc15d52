#pragma once
// The signed-in hall with the shop layer installed as the client installs it, its skin
// managers in the hall world, the item table of the test's decorations, and the stateful
// decoration service on the loopback HTTPS port.
#include <memory>
#include <string>

#include "account/user_data_mgr.h"
#include "assets/config/config_conter.h"
#include "assets/hotupdate/hot_update_context.h"
#include "hall/hall_fixture.h"
#include "hall/hall_hooks.h"
#include "loopback/game_servers_decoration.h"
#include "shop/install_shop.h"
#include "shop/skin/skin_data_mgr.h"
#include "shop/skin/skin_logic_ctrl.h"
#include "shop/skin/skin_msg_mgr.h"
#include "ui/framework/toast.h"

namespace shoptest {

// Item rows: a head frame, an animated head, the business-card parts, a bubble, quick emojis.
inline constexpr const char* kItemTable = R"([
  {"id": 1001, "englishName": "Gold frame", "quality": 2, "isAttire": true, "isDynamic": false, "type": 1, "subType": 0},
  {"id": 2100, "englishName": "Default frame", "quality": 1, "isAttire": true, "isDynamic": false, "type": 1, "subType": 0},
  {"id": 1101, "englishName": "Spin frame", "quality": 2, "isAttire": true, "isDynamic": true, "type": 1, "subType": 0},
  {"id": 1201, "englishName": "Dancing head", "quality": 2, "isAttire": true, "isDynamic": true, "type": 2, "subType": 0},
  {"id": 2301, "englishName": "Default theme", "quality": 1, "isAttire": true, "isDynamic": false, "type": 3, "subType": 4},
  {"id": 2302, "englishName": "Sea theme", "quality": 1, "isAttire": true, "isDynamic": false, "type": 3, "subType": 4},
  {"id": 2501, "englishName": "Star pendant", "quality": 1, "isAttire": true, "isDynamic": false, "type": 3, "subType": 5},
  {"id": 2502, "englishName": "Moon pendant", "quality": 1, "isAttire": true, "isDynamic": false, "type": 3, "subType": 5},
  {"id": 2601, "englishName": "Left sticker", "quality": 1, "isAttire": true, "isDynamic": false, "type": 3, "subType": 6},
  {"id": 2701, "englishName": "Right sticker", "quality": 1, "isAttire": true, "isDynamic": false, "type": 3, "subType": 7},
  {"id": 2801, "englishName": "Default bubble", "quality": 1, "isAttire": true, "isDynamic": false, "type": 15, "subType": 0},
  {"id": 2802, "englishName": "Wave bubble", "quality": 1, "isAttire": true, "isDynamic": false, "type": 15, "subType": 0},
  {"id": 30001, "englishName": "Wink emoji", "quality": 1, "isAttire": true, "isDynamic": true, "type": 16, "subType": 0},
  {"id": 30002, "englishName": "Laugh emoji", "quality": 1, "isAttire": true, "isDynamic": true, "type": 16, "subType": 0}
])";

class SkinTest : public halltest::HallTest {
 protected:
  void SetUp() override {
    Game::Hall::InstallShop();
    if (tablesInBase) {
      content.Write(ConfigConter::kGlobalItemPath, itemTable);
      CopyContent(Game::Hall::SkinConfigConter::kConfigPath);
      moreBundles = (moreBundles.empty() ? std::string() : moreBundles + ", ") +
                    R"({"name": "skincfgtest", "assets": ["Assets/GameData/GameHall/SkinSystem/Config/"]})";
    }
    HallTest::SetUp();
    // As the hot update does once the skin module is on the phone.
    if (tablesInBase) {
      ConfigConter::LoadGlobalItemConfig();
      Trelm::AssetFramework::HotUpdateContext::reloadSkinTable();
    }
    decoration = std::make_unique<loopback::DecorationServer>(peer->service);
    decoration->SetNewPlayer(StartingPlayer());
    decoration->AnswerCurrencyRefresh(script->hall());
    CreateHall();
    ASSERT_TRUE(ConnectAndLogin());
    ASSERT_NE(skinLogic(), nullptr);
    calls.clear();
  }
  void TearDown() override {
    if (decoration)
      for (const auto& p : decoration->Problems()) ADD_FAILURE() << "decoration service: " << p;
    HallTest::TearDown();
    decoration.reset();
  }

  // Gold, diamonds and shells, frames and heads for sale, business-card parts, emojis, and an
  // open exchange shop.
  static loopback::DecorationPlayer StartingPlayer() {
    loopback::DecorationPlayer p;
    p.gold = 1000000;
    p.diamond = 500;
    p.shells = 300;
    p.items = {
        {11, 1001, 1, 0, {{1, 5000}, {2, 20}}, true, false, false, false, 0, true},
        {12, 2100, 1, 0, {}, false, true, true, true, 0, false},
        {13, 1101, 1, 0, {{2, 800}}, true, false, false, false, 0, false},
        {21, 1201, 2, 0, {{1, 9000}, {2, 90}}, true, false, false, false, 0, true},
        {31, 2301, 3, 4, {}, false, true, true, true, 0, false},
        {32, 2302, 3, 4, {{2, 40}}, true, true, false, true, 0, false},
        {35, 2501, 3, 5, {}, false, true, true, true, 0, false},
        {36, 2502, 3, 5, {}, false, true, false, true, 0, true},
        {41, 2802, 15, 0, {}, false, true, false, true, 0, false},
        {51, 30001, 16, 0, {}, false, true, false, true, 0, false},
        {52, 30002, 16, 0, {}, false, true, false, true, 0, false},
    };
    p.exchange = {{1, 501, 2, 100, 50, 2}, {2, 502, 1, 10000000, 100, 1}, {3, 503, 900002, 1, 120, 1}};
    p.period = {1767000000000, 1900000000000, 7, true};
    return p;
  }

  // Faults of a path's next answers.
  static loopback::DecorationFault Refuse(std::int32_t code) {
    loopback::DecorationFault f;
    f.code = code;
    return f;
  }
  static loopback::DecorationFault Raw(std::string text) {
    loopback::DecorationFault f;
    f.raw = std::move(text);
    return f;
  }
  static loopback::DecorationFault Drop() {
    loopback::DecorationFault f;
    f.refuseConnection = true;
    return f;
  }
  static loopback::DecorationFault ApplyThenDrop(int delayMs = 0) {
    loopback::DecorationFault f;
    f.applyThenDrop = true;
    f.delayMs = delayMs;
    return f;
  }
  static loopback::DecorationFault Late(int delayMs) {
    loopback::DecorationFault f;
    f.delayMs = delayMs;
    return f;
  }

  // The text of the toast on screen; empty when none shows.
  std::string ToastText() const {
    auto* t = Trelm::UIFramwork::ToastManager::Current();
    return t && t->IsShowing() ? t->CurrentText() : std::string();
  }

  Game::Hall::SkinDataMgr* skinData() const { return World::GetExitsDataCtrl<Game::Hall::SkinDataMgr>(); }
  Game::Hall::SkinMsgMgr* skinMsg() const { return World::GetExitsMsg<Game::Hall::SkinMsgMgr>(); }
  Game::Hall::SkinLogicCtrl* skinLogic() const { return World::GetExitsLogicCtrl<Game::Hall::SkinLogicCtrl>(); }
  loopback::DecorationPlayer Player() const { return decoration->Player(kAccessToken); }
  size_t RequestsOf(const std::string& path) const { return Bodies(path).size(); }

  std::unique_ptr<loopback::DecorationServer> decoration;
  // Off: the item and skin tables are not in the base bundles; they come with the skin module.
  bool tablesInBase = true;
  // The item table written when the tables are in the base bundles (set before SetUp).
  std::string itemTable = kItemTable;
};

}  // namespace shoptest
