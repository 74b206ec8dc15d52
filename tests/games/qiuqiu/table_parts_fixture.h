/*
 * Puts the tile and chip behaviours on a bare table without the table window. SetUp stages the
 * content, bundles and texts, calls Start(), and then points the static QiuQiuWorld::DataMgr at
 * the fixture's own data member. From there a test drives the behaviours through table and
 * players, and reads back what they did from sounds, volumes and events. TearDown undoes the
 * process-wide changes before the base fixture goes down, so the next test starts from its own
 * state.
 */
#pragma once
// The QiuQiu table's tile and chip layers over the real asset framework: the tile, chip and
// pool-label templates and both atlases from the content folder, a data manager standing in
// for the world's, a seeded table random source, recorded sounds and the window events the
// layers raise, in order. Seven seat views each carry a tile holder.
#include <any>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "games/qiuqiu/card_behaviour.h"
#include "games/qiuqiu/coin_behaviour.h"
#include "games/qiuqiu/qiuqiu_data_mgr.h"
#include "games/qiuqiu/qiuqiu_world.h"
#include "games/qiuqiu/table_random.h"
#include "hall/hall_world.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_hooks.h"
#include "ui/window_fixture.h"

namespace qiuqiutest {

namespace pb = KorvelDomino::QiuQiu;

class TablePartsTest : public uiframeworktest::WindowTest {
 protected:
  void SetUp() override {
    for (const char* f : {"QQCard", "Coin", "Item"})
      CopyContent(std::string("Assets/GameData/QiuQiu/Prefabs/DynamicItem/") + f + ".prefab");
    CopyContent("Assets/GameData/Common/Texture/Battle/_BattleCommon.spriteatlas");
    for (int n = 1; n <= 6; ++n) CopyContent("Assets/GameData/Common/Texture/Battle/dianshu_" + std::to_string(n) + ".png");
    CopyContent("Assets/GameData/QiuQiu/Texture/Load/_load.spriteatlas");
    for (int n = 1; n <= 5; ++n) CopyContent("Assets/GameData/QiuQiu/Texture/Load/coin_" + std::to_string(n) + ".png");
    CopyContent("Assets/GameData/QiuQiu/Texture/Load/pool_bg.png");
    extraBundles = R"({"name": "qqitems", "assets": ["Assets/GameData/QiuQiu/Prefabs/"]},
      {"name": "qqtextures", "assets": ["Assets/GameData/QiuQiu/Texture/", "Assets/GameData/Common/Texture/"]})";
    extraTexts = R"({"Key": "JackPotRewardReSet", "value": "The jackpot was paid out"})";
    // The hall's template readers (the animator among them) are in place before any table.
    Game::Hall::RegisterHallWindows();
    Start();
    Game::QiuQiu::QiuQiuWorld::DataMgr = &data;
    // A fixed seed makes the table's random draws repeat from run to run.
    Game::QiuQiu::TableRandom::Seed(38);
    savedSound_ = Trelm::UIFramwork::UIHooks::playSound;
    Trelm::UIFramwork::UIHooks::playSound = [this](const std::string& path, int32_t, float volume) {
      // Keeps the file name only: "a/b/deal" is stored as "deal". A path without a slash is kept
      // whole, since npos + 1 wraps to 0.
      sounds.push_back(path.substr(path.rfind('/') + 1));
      volumes.push_back(volume);
    };
    for (UIEventEnum id : {UIEventEnum::QQChangeCardDot, UIEventEnum::QQShowCard, UIEventEnum::QQSendLastCards,
                           UIEventEnum::QQCreatePoolFinish}) {
      // The id is captured by value, so one shared list can tell the four events apart and still
      // hold them in the order they were raised.
      UIEventControl::EventHandler h = [this, id](const std::any& arg) { events.push_back({id, arg}); };
      UIEventControl::AddListener(id, h);
      // Kept with its id because TearDown hands both back to RemoveListener; the handler captures
      // this and must not outlive the fixture.
      handlers_.emplace_back(id, h);
    }
    table = engine::GameObject::CreateUI("Table", uiRoot->transform())->transform();
    // The index in players is the seat view's number, 0 to 6.
    for (int s = 0; s < 7; ++s) {
      Game::QiuQiu::BaseComp seat;
      seat.root = engine::GameObject::CreateUI("Seat" + std::to_string(s), table)->transform();
      seat.cardPar = engine::GameObject::CreateUI("CardPar", seat.root)->transform();
      players.push_back(seat);
    }
  }

  void TearDown() override {
    // The behaviours go first, while the data manager and the table objects still exist.
    Game::QiuQiu::CardBehaviour::Release();
    Game::QiuQiu::CoinBehaviour::Release();
    for (auto& [id, h] : handlers_) UIEventControl::RemoveListener(id, h);
    Trelm::UIFramwork::UIHooks::playSound = savedSound_;
    Game::QiuQiu::QiuQiuWorld::DataMgr = nullptr;
    uiframeworktest::WindowTest::TearDown();
  }

  static pb::CardInfo Tile(int32_t flag, int32_t top, int32_t bottom) {
    pb::CardInfo c;
    c.set_cardflag(flag);
    c.set_topnum(top);
    c.set_bottomnum(bottom);
    return c;
  }

  std::vector<UIEventEnum> EventIds() const {
    std::vector<UIEventEnum> ids;
    for (const auto& e : events) ids.push_back(e.id);
    return ids;
  }
  int Count(const std::string& sound) const {
    int n = 0;
    // Adds 1 for each exact match of the stored file name, so the path must be left out.
    for (const auto& s : sounds) n += s == sound;
    return n;
  }

  struct Raised {
    UIEventEnum id;
    std::any arg;
  };
  Game::QiuQiu::QiuQiuDataMgr data;
  engine::Transform* table = nullptr;
  std::vector<Game::QiuQiu::BaseComp> players;
  std::vector<std::string> sounds;
  // Filled in step with sounds: volumes[i] belongs to sounds[i].
  std::vector<float> volumes;
  std::vector<Raised> events;

 private:
  std::vector<std::pair<UIEventEnum, UIEventControl::EventHandler>> handlers_;
  std::function<void(const std::string&, int32_t, float)> savedSound_;
};

}  // namespace qiuqiutest
