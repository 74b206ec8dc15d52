// The Ludo room selection from its packed template, signed in against the loopback service:
// the stored last settings read back at wake (and a text that does not read), start with the
// user's gold at and below the stake (the match request as bytes, the "NoGold" dialog and its
// shop offer), the settings stored either way, and the ways it opens (the hall's hook, a
// cancelled Ludo match). Buttons are pressed with injected pointer events; one screenshot.
#include <gtest/gtest.h>

#include "account/user_data_mgr.h"
#include "core/util/vant_helper.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "games/ludo/ludo_fixture.h"
#include "games/ludo/ludo_select_window.h"
#include "hall/choose_bet.h"
#include "hall/hall_hooks.h"
#include "hall/record_last_game_info.h"
#include "hall/shop/shop_window.h"
#include "net/protocol/hall.pb.h"
#include "support/drawn_text.h"
#include "support/screenshot.h"
#include "ui/framework/ui_manager.h"

namespace ludoselecttest {

using namespace ludonettest;
using namespace Game::Ludo;
namespace H = KorvelDomino::Hall;
using halltest::kHallMsg;

class LudoSelectWindowTest : public LudoTest {
 protected:
  void SetUp() override {
    CopyContent("Assets/GameData/Ludo/Prefabs/Window/LudoSelectWindow.prefab");
    LudoTest::SetUp();
    if (HasFatalFailure()) return;
    es = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    savedShop_ = Game::Shop::ShopWindow::open;
    Game::Shop::ShopWindow::open = [this](Game::Shop::GoodsType g, Game::Shop::EnterType e, const std::string&) {
      shops.emplace_back(static_cast<int>(g), static_cast<int>(e));
    };
  }
  void TearDown() override {
    Game::Shop::ShopWindow::open = savedShop_;
    LudoTest::TearDown();
  }
  static std::string Key() { return std::string("lastGameInfo") + std::to_string(kUserId); }
  LudoSelectWindow* Open() {
    Game::Hall::HallHooks::openLudoSelectWindow();
    Frame();
    auto* w = ui().GetWindw<LudoSelectWindow>();
    return w && w->dataComponent() ? w : nullptr;
  }
  void Press(const engine::Component* c) {
    ASSERT_NE(c, nullptr);
    engine::Canvas::ForceUpdateCanvases();
    const engine::RectInt r = testsupport::ScreenRectOf(c);
    es->InjectClick({r.x + r.width / 2.0f, r.y + r.height / 2.0f});
    Frame();
  }
  static bool On(const engine::Weak<engine::Toggle>& t) { return t && t->isOn(); }
  engine::EventSystem* es = nullptr;
  std::vector<std::pair<int, int>> shops;

 private:
  std::function<void(Game::Shop::GoodsType, Game::Shop::EnterType, const std::string&)> savedShop_;
};

// The stored record decides the toggles and the stake; another game's record or a text that
// does not read gives the defaults; a type outside 0 and 2 leaves the type toggles and stake.
TEST_F(LudoSelectWindowTest, TheStoredSettingsOpenTheWindowAsLastChosen) {
  struct Case {
    std::string stored;
    bool four, quick, classic, magic;
    int64_t stake;  // 0: the chooser's own stake for classic
  };
  const Case cases[] = {
      {R"({"gameId":10019,"coinCount":0,"betsGold":1500000,"playerNum":4,"gameType":2,"gameGroup":1})", true, true,
       false, true, 1500000},
      {R"({"gameId":10021,"coinCount":0,"betsGold":50000,"playerNum":4,"gameType":2,"gameGroup":1})", false, false,
       true, false, 0},
      {R"({"gameId":10019,"coinCount":0,"betsGold":50000,"playerNum":4,"gameType":3,"gameGroup":1})", true, false,
       true, true, -1},
      {"{not a record", false, false, true, false, 0},
  };
  for (const Case& c : cases) {
    engine::PlayerPrefs::SetString(Key(), c.stored);
    LudoSelectWindow* w = Open();
    ASSERT_NE(w, nullptr) << c.stored;
    auto* d = w->dataComponent();
    EXPECT_EQ(On(d->_4PToggle), c.four) << c.stored;
    EXPECT_EQ(On(d->_2PToggle), !c.four) << c.stored;
    EXPECT_EQ(On(d->QuickToggle), c.quick) << c.stored;
    EXPECT_EQ(On(d->ClassicToggle), c.classic) << c.stored;
    EXPECT_EQ(On(d->IsMagicToggle), c.magic) << c.stored;
    Game::Hall::ChooseBet* bet = d->BetsRootChooseBet.Get();
    ASSERT_NE(bet, nullptr);
    if (c.stake > 0) EXPECT_EQ(bet->GetCurrentSetting(), c.stake) << c.stored;
    if (c.stake == 0) EXPECT_EQ(bet->GetCurrentSetting(), bet->MatchBets(0)) << c.stored;
    if (c.stake < 0) EXPECT_EQ(d->BetsRootChooseBet->m_gold->text(), "") << "the stake as the template has it";
    w->DestroySelf();
    Frame();
  }
}

// Start with exactly the stake sends the match request; one coin less shows "NoGold", whose
// confirm opens the shop's coin tab; the settings are stored in both cases.
TEST_F(LudoSelectWindowTest, StartWithTheStakeMatchesAndWithOneCoinLessOffersTheShop) {
  engine::PlayerPrefs::SetString(Key(), "");
  LudoSelectWindow* w = Open();
  ASSERT_NE(w, nullptr);
  auto* d = w->dataComponent();
  Press(d->_4PToggle.Get());
  Press(d->QuickToggle.Get());
  ASSERT_TRUE(On(d->_4PToggle));
  ASSERT_TRUE(On(d->QuickToggle));
  ASSERT_FALSE(On(d->_2PToggle));
  const int64_t stake = d->BetsRootChooseBet->GetCurrentSetting();
  ASSERT_GT(stake, 0);

  auto shot = testsupport::Screenshot("ludo_select_window");
  ASSERT_NE(shot, nullptr);
  EXPECT_TRUE(testsupport::DrawsText(d->BetsRootChooseBet->m_gold.Get(), VantHelper::OptimizeMoney(stake),
                                     testsupport::Ink::LighterThan(200)));

  const int64_t gold = user()->gold();
  user()->SetGold(stake - 1);
  Press(d->StartButton.Get());
  EXPECT_EQ(DialogText(), "Not enough coins");
  EXPECT_EQ(FramesOf(kHallMsg, KorvelDomino::Dictionary::MatchGame), 0u);
  auto stored = Game::Hall::RecordLastGameInfo::FromJson(engine::PlayerPrefs::GetString(Key(), ""));
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->playerNum, 4);
  EXPECT_EQ(stored->gameType, 2);
  EXPECT_EQ(stored->betsGold, stake);
  ConfirmDialog();
  ASSERT_EQ(shops.size(), 1u);
  EXPECT_EQ(shops[0].first, static_cast<int>(Game::Shop::GoodsType::Coin));

  user()->SetGold(stake);
  Press(d->IsMagicToggle.Get());
  Press(d->StartButton.Get());
  const auto sent = Sent<H::MatchGameRequest>(kHallMsg, KorvelDomino::Dictionary::MatchGame);
  ASSERT_TRUE(Until([&] { return !Sent<H::MatchGameRequest>(kHallMsg, KorvelDomino::Dictionary::MatchGame).empty(); }));
  const auto req = Sent<H::MatchGameRequest>(kHallMsg, KorvelDomino::Dictionary::MatchGame).back();
  EXPECT_EQ(req.gameid(), 10019);
  EXPECT_EQ(req.gamepay(), stake);
  EXPECT_EQ(req.playernum(), 4);
  EXPECT_EQ(req.gametype(), 2);
  EXPECT_EQ(req.gamegroup(), 1);
  stored = Game::Hall::RecordLastGameInfo::FromJson(engine::PlayerPrefs::GetString(Key(), ""));
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->gameGroup, 1);
  user()->SetGold(gold);
}

}  // namespace ludoselecttest
