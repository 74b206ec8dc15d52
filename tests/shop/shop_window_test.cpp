// The shop window against the signed-in hall: the catalogue answered by the loopback hall
// server, the window from its real packed template with the real goods items and the shop atlas,
// its toggles and buy buttons clicked through the event system, the statistics reports read by
// the loopback service, the click-sound delay on the fake clock.
#include <gtest/gtest.h>

#include <set>

#include "core/util/vant_helper.h"
#include "device/music_manager.h"
#include "engine/anim/audio.h"
#include "engine/player_prefs.h"
#include "engine/resources/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "hall/friend_room_hooks.h"
#include "hall/hall_hooks.h"
#include "hall/hall_msg_mgr.h"
#include "hall/hall_window.h"
#include "hall/hall_window_hooks.h"
#include "hall/record_last_game_info.h"
#include "ui/framework/select_window.h"
#include "shop/goods/shop_activitys.h"
#include "shop/goods/shop_window.h"
#include "shop_window_fixture.h"
#include "support/log_capture.h"
#include "ui/framework/net_gate.h"
#include "ui/framework/ui_hooks.h"
#include "ui/framework/ui_manager.h"
#include "ui/text/text_pro.h"

namespace shoptest {
namespace {

// One way into the shop: the tab, the entry number and extra values passed to Open, and the exact
// "ext" object the report must then carry.
struct EntryCase {
  GoodsType goods;
  int32_t entry;
  std::vector<std::string> extra;
  nlohmann::json ext;
};

TEST_F(ShopWindowTest, ShowGoodsTabReportsTheEntryAndSwitchesTheTabWithoutAClick) {
  // The entry number decides the key under which the extra value is reported: 11 and 13 use
  // "froomid", 7 uses "itemid" and 4 uses "jid". Entry 5 has no extra and gets no third key. The
  // last row passes two values, and only the first, "77", may be reported.
  const std::vector<EntryCase> cases = {
      {GoodsType::Coin, 11, {"12345"}, {{"tabType", "1"}, {"enterType", "11"}, {"froomid", "12345"}}},
      {GoodsType::Jewel, 5, {}, {{"tabType", "2"}, {"enterType", "5"}}},
      {GoodsType::Coin, 7, {"3301"}, {{"tabType", "1"}, {"enterType", "7"}, {"itemid", "3301"}}},
      {GoodsType::Jewel, 4, {"88"}, {{"tabType", "2"}, {"enterType", "4"}, {"jid", "88"}}},
      {GoodsType::Coin, 13, {"77", "other"}, {{"tabType", "1"}, {"enterType", "13"}, {"froomid", "77"}}},
  };
  for (const auto& c : cases) {
    const std::string label = "entry " + std::to_string(c.entry);
    // Reports accumulate across the rows, so the count is taken before Open and the wait is for
    // one more than that.
    const size_t before = EntryReports().size();
    // Clearing the recorded sounds makes the zero expected below refer to this row alone.
    sounds.clear();
    ShopWindow* w = ShopWindow::Open(c.goods, static_cast<EnterShopEventType>(c.entry), c.extra);
    ASSERT_NE(w, nullptr) << label;
    const auto report = WaitEntryReport(before);
    // Compares the whole object, so an additional key fails as well as a missing or wrong one.
    EXPECT_EQ(report["ext"], c.ext) << label;
    EXPECT_EQ(report["eventType"], 1) << label;
    auto* d = w->dataComponent();
    EXPECT_EQ(d->GoldToggle->isOn(), c.goods == GoodsType::Coin) << label;
    EXPECT_EQ(d->DiamonsToggle->isOn(), c.goods == GoodsType::Jewel) << label;
    EXPECT_EQ(w->curGoodsType, c.goods) << label;
    EXPECT_EQ(d->GoldsRootTrans->gameObject()->activeSelf(), c.goods == GoodsType::Coin) << label;
    EXPECT_EQ(d->DiamondRootTrans->gameObject()->activeSelf(), c.goods == GoodsType::Jewel) << label;
    EXPECT_EQ(ClickSounds(), 0u) << label << ": the program's switch makes no click";
    // Hiding the window lets the next row go through a fresh opening instead of finding it already
    // shown.
    w->Hide();
    Frame();
  }
}

// The switch itself works at any time; only its sound is held back. The first click comes 0.1 s
// after opening and is silent. The second comes at 0.1 + 0.25 = 0.35 s, past the 0.3 s limit, and
// is heard.
TEST_F(ShopWindowTest, APlayersTabChangeClicksOnlyOnceTheProgramsSwitchIsOver) {
  ShopWindow* w = ShopWindow::Open(GoodsType::Coin, EnterShopEventType::EnterType_11, {"12345"});
  ASSERT_NE(w, nullptr);
  Run(0.1f);
  Click(w->dataComponent()->DiamonsToggle.Get());
  EXPECT_EQ(w->curGoodsType, GoodsType::Jewel);
  EXPECT_EQ(ClickSounds(), 0u) << "within 0.3 s the toggles are still silent";
  Run(0.25f);
  Click(w->dataComponent()->GoldToggle.Get());
  EXPECT_EQ(w->curGoodsType, GoodsType::Coin);
  EXPECT_EQ(ClickSounds(), 1u);
  // Shown again by the program: silent again.
  w->ShowGoodsTab(GoodsType::Jewel, EnterShopEventType::EnterType_5, {});
  // The count is still the one from the player's click, so this change of tab added no sound.
  EXPECT_EQ(ClickSounds(), 1u);
  // A type without a tab switches both toggles off and leaves the grids as they were.
  w->ShowGoodsTab(GoodsType::GoodtypeNone, EnterShopEventType::EnterType_5, {});
  // curGoodsType keeps its last real tab here. Code that reads it therefore cannot conclude that a
  // toggle is on.
  auto* d = w->dataComponent();
  EXPECT_FALSE(d->GoldToggle->isOn());
  EXPECT_FALSE(d->DiamonsToggle->isOn());
  EXPECT_EQ(w->curGoodsType, GoodsType::Jewel);
  EXPECT_TRUE(d->DiamondRootTrans->gameObject()->activeSelf());
  EXPECT_FALSE(d->GoldsRootTrans->gameObject()->activeSelf());
}

TEST_F(ShopWindowTest, TheGridsShowTheCataloguesPacksInSortOrderWithTheirPictures) {
  // By sort key the coins come as 12, 13, 11, which gives 10000, 2500000, 500000. The amounts are
  // not in rising order, so sorting by amount would fail. The prop belongs to neither grid.
  Catalogue({Good(11, C::Coin, 500000, 10, 3), Good(12, C::Coin, 10000, 2, 1), Good(13, C::Coin, 2500000, 30, 2),
             Good(21, C::Jewel, 60, 1, 2), Good(22, C::Jewel, 1200, 9, 1), Good(31, C::Prop, 7, 1, 0)});
  ShopWindow* w = ShopWindow::Open(GoodsType::Coin, EnterShopEventType::EnterType_1);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->goldItems.size(), 3u);
  EXPECT_EQ(Amounts(w->goldItems), (std::vector<std::string>{VantHelper::OptimizeMoney(10000),
                                                             VantHelper::OptimizeMoney(2500000),
                                                             VantHelper::OptimizeMoney(500000)}));
  EXPECT_TRUE(w->diamondItems.empty()) << "the other tab is built when it is first shown";
  engine::Transform* grid = w->dataComponent()->GoldsRootTrans.Get();
  // The picture is numbered by position in the grid, starting at 1, and not by goods id or amount:
  // id 12 comes first and gets icn_shop_gold1.
  for (size_t i = 0; i < w->goldItems.size(); ++i) {
    GoldItem* item = w->goldItems[i].Get();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->transform()->parent(), grid);
    EXPECT_EQ(item->transform()->GetSiblingIndex(), static_cast<int32_t>(i)) << "items follow the goods order";
    engine::Image* icon = item->iconImage.Get();
    EXPECT_EQ(SpriteOf(icon), "icn_shop_gold" + std::to_string(i + 1));
    ASSERT_TRUE(icon->sprite());
    // The icon must take the size of its own sprite, since the pictures do not share one size.
    EXPECT_EQ(icon->rectTransform()->sizeDelta, icon->sprite()->rect().size()) << "native size of pack " << i + 1;
  }
  // Each item keeps the goods entry it was built from, so the data behind the first pack has to
  // match the amount shown on it.
  EXPECT_EQ(w->goldItems[0]->goods.id(), 12);
  Run(0.4f);
  Click(w->dataComponent()->DiamonsToggle.Get());
  ASSERT_EQ(w->diamondItems.size(), 2u);
  EXPECT_EQ(Amounts(w->diamondItems),
            (std::vector<std::string>{VantHelper::OptimizeMoney(1200), VantHelper::OptimizeMoney(60)}));
  EXPECT_EQ(SpriteOf(w->diamondItems[1]->iconImage.Get()), "icn_shop_diamond2");
  // Two different sizes show that neither icon was simply left at the size in the template.
  EXPECT_NE(w->diamondItems[0]->iconImage->rectTransform()->sizeDelta, w->diamondItems[1]->iconImage->rectTransform()->sizeDelta);
}

// A grid is built when its tab is first shown after opening and then kept until the window is
// hidden. The test changes the catalogue in between to tell a kept grid from a rebuilt one.
TEST_F(ShopWindowTest, TabSwitchesKeepTheGridsAndAReopenedWindowBuildsThemFromTheNewCatalogue) {
  Catalogue({Good(11, C::Coin, 10000, 1, 1), Good(12, C::Coin, 20000, 2, 2), Good(21, C::Jewel, 60, 1, 1)});
  ShopWindow* w = ShopWindow::Open(GoodsType::Coin, EnterShopEventType::EnterType_1);
  ASSERT_NE(w, nullptr);
  Run(0.4f);
  Click(w->dataComponent()->DiamonsToggle.Get());
  // A new catalogue arrives while the window is open.
  Catalogue({Good(11, C::Coin, 30000, 1, 1), Good(21, C::Jewel, 90, 1, 1)});
  Click(w->dataComponent()->GoldToggle.Get());
  // The new catalogue has a single coin pack of 30000, so two packs with the old amounts can only
  // be the kept grid.
  EXPECT_EQ(Amounts(w->goldItems),
            (std::vector<std::string>{VantHelper::OptimizeMoney(10000), VantHelper::OptimizeMoney(20000)}))
      << "switching back shows the grid built before";
  Click(w->dataComponent()->CloseButton.Get());
  EXPECT_EQ(Shop(), nullptr) << "the close button hides the window";
  // Closing hides the window without destroying it, so w can still be read here. Its item lists
  // must be empty, or the next opening would show the old packs.
  EXPECT_TRUE(w->goldItems.empty());
  EXPECT_TRUE(w->diamondItems.empty());
  w = ShopWindow::Open(GoodsType::Coin, EnterShopEventType::EnterType_1);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Amounts(w->goldItems), (std::vector<std::string>{VantHelper::OptimizeMoney(30000)}));
  // Counts active children rather than childCount, so a released item parked inactive under the
  // grid does not fail the check. Two old packs still shown beside the new one would give 3.
  size_t active = 0;
  for (int i = 0; i < w->dataComponent()->GoldsRootTrans->childCount(); ++i)
    active += w->dataComponent()->GoldsRootTrans->GetChild(i)->gameObject()->activeSelf();
  EXPECT_EQ(active, 1u) << "the released packs left the grid";
  Run(0.4f);
  Click(w->dataComponent()->DiamonsToggle.Get());
  // The diamond grid had been built with 60 before the close, so 90 shows that both grids start
  // anew, not just the one opened first.
  EXPECT_EQ(Amounts(w->diamondItems), (std::vector<std::string>{VantHelper::OptimizeMoney(90)}));
}

TEST_F(ShopWindowTest, TheTabCaptionsFollowTheSavedLanguageNumber) {
  // In each name the word before "On" is the caption and the word after it is the open tab:
  // diamondOnGold is the diamond caption while gold is open.
  struct Case {
    int32_t saved;  // -1: no preference
    const char* goldOnGold;
    const char* diamondOnGold;
    const char* goldOnDiamond;
    const char* diamondOnDiamond;
  };
  // A missing preference acts like the saved value 0 and gives sprites ending in 2, while 1 gives
  // those ending in 1. The open tab's caption has "sel" in its name and the other one "nol".
  const std::vector<Case> cases = {
      {-1, "tab_shop_koin_sel2", "tab_shop_berlian_nol2", "tab_shop_koin_nol2", "tab_shop_berlian_sel2"},
      {0, "tab_shop_koin_sel2", "tab_shop_berlian_nol2", "tab_shop_koin_nol2", "tab_shop_berlian_sel2"},
      {1, "tab_shop_koin_sel1", "tab_shop_berlian_nol1", "tab_shop_koin_nol1", "tab_shop_berlian_sel1"},
  };
  for (const auto& c : cases) {
    const std::string label = "saved " + std::to_string(c.saved);
    // The key is removed instead of being set to -1, so the first row runs the path without any
    // stored value. The preference has to be in place before Open, which picks the sprites.
    if (c.saved < 0) engine::PlayerPrefs::DeleteKey("lastlanguageType");
    else engine::PlayerPrefs::SetInt("lastlanguageType", c.saved);
    ShopWindow* w = ShopWindow::Open(GoodsType::Coin, EnterShopEventType::EnterType_1);
    ASSERT_NE(w, nullptr);
    auto* d = w->dataComponent();
    EXPECT_EQ(SpriteOf(d->GoldISwitchImage.Get()), c.goldOnGold) << label;
    EXPECT_EQ(SpriteOf(d->DiamonSwitchTextImage.Get()), c.diamondOnGold) << label;
    // The captions must also change when the program switches the tab, not only after a click on a
    // toggle.
    w->ShowGoodsTab(GoodsType::Jewel, EnterShopEventType::EnterType_1, {});
    EXPECT_EQ(SpriteOf(d->GoldISwitchImage.Get()), c.goldOnDiamond) << label;
    EXPECT_EQ(SpriteOf(d->DiamonSwitchTextImage.Get()), c.diamondOnDiamond) << label;
    w->Hide();
    Frame();
  }
}

TEST_F(ShopWindowTest, WithoutTheConnectionATabStaysAndABuyTapOnlyToastsOrWaits) {
  Catalogue({Good(11, C::Coin, 10000, 1, 1), Good(12, C::Coin, 20000, 2, 2)});
  ShopWindow* w = ShopWindow::Open(GoodsType::Coin, EnterShopEventType::EnterType_1);
  ASSERT_NE(w, nullptr);
  Run(0.4f);
  auto* d = w->dataComponent();

  // The game connection drops, or the internet: the diamond tab does not open.
  struct Down {
    const char* what;
    std::function<void()> cut, mend;
  };
  const std::vector<Down> downs = {
      {"connection", [] { Trelm::UIFramwork::GameConnectionState::SetProbe([] { return false; }); },
       [] {
         Trelm::UIFramwork::GameConnectionState::SetProbe(nullptr);
         Trelm::UIFramwork::GameConnectionState::SetConnected(true);
       }},
      {"internet", [] { engine::Application::internetReachability = engine::NetworkReachability::NotReachable; },
       [] { engine::Application::internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork; }},
  };
  for (const auto& down : downs) {
    // Only EXPECT checks stand between cut and mend, so a failed one still lets the loop restore
    // the network.
    down.cut();
    Click(d->DiamonsToggle.Get());
    EXPECT_EQ(ToastText(), "No network") << down.what;
    EXPECT_EQ(w->curGoodsType, GoodsType::Coin) << down.what;
    // The click would normally turn the toggle on. It has to be back off, or the toggles would
    // disagree with the gold grid still on show.
    EXPECT_FALSE(d->DiamonsToggle->isOn()) << down.what;
    EXPECT_TRUE(d->GoldsRootTrans->gameObject()->activeSelf()) << down.what;
    EXPECT_TRUE(w->diamondItems.empty()) << down.what;
    down.mend();
    // The old toast must be gone before the next row, which expects the same words and could
    // otherwise pass on the leftover.
    Run(2.5f);  // the toast goes
    EXPECT_EQ(ToastText(), "") << down.what;
  }

  // Both totals are taken before the first tap and compared at the end, so any frame or request
  // caused by a tap would show.
  const size_t frames = script->hall().Frames().size();
  const size_t requests = peer->service.HttpRequests().size();
  GoldItem* pack = w->goldItems[1].Get();
  ASSERT_NE(pack, nullptr);
  // No internet: a tap only toasts.
  engine::Application::internetReachability = engine::NetworkReachability::NotReachable;
  Click(pack);
  EXPECT_EQ(ToastText(), "No network");
  // A tap refused for lack of internet does not start the rest period, so the player can tap again
  // at once.
  EXPECT_TRUE(pack->button->IsInteractable());
  engine::Application::internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
  // Waits out the toast, so that the empty text expected after the next tap means that this tap
  // showed none.
  Run(2.5f);
  // With the network: the button rests half a second; nothing is bought by the client.
  Click(pack);
  EXPECT_EQ(ToastText(), "");
  EXPECT_FALSE(pack->button->IsInteractable());
  // The second tap falls at 0.3 s of the 0.5 s rest, and the check at 0.6 s. Had that tap started
  // a new rest, it would last until 0.8 s and the button would still be off.
  Run(0.3f);
  Click(pack);  // still resting: no second tap
  Run(0.3f);
  EXPECT_TRUE(pack->button->IsInteractable());
  // Ten more frames give a stray message time to reach the servers before the totals are compared.
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(script->hall().Frames().size(), frames);
  EXPECT_EQ(peer->service.HttpRequests().size(), requests);
}

TEST_F(ShopWindowTest, TheHallsButtonsAndDialogsOpenTheShopOnTheirTab) {
  // A route into the shop with the tab and entry number it must lead to. enterType is text because
  // the report carries its numbers as strings.
  struct Case {
    const char* what;
    std::function<void()> open;
    GoodsType tab;
    const char* enterType;
  };
  const std::vector<Case> cases = {
      {"the no-gold dialogs", [] { Game::Hall::HallHooks::openShopCoins(14); }, GoodsType::Coin, "14"},
      {"the create page's diamond button", [] { Game::Hall::FriendRoomHooks::openShopDiamonds(9); }, GoodsType::Jewel, "9"},
      {"the hall's own opening by name",
       [] { Game::Hall::HallWindowLinks::Open(Game::Hall::HallWindowNames::Shop, Game::Hall::ShopOpen{2, 14}); },
       GoodsType::Jewel, "14"},
      {"the no-gold dialog of a Ludo re-entry",
       [this] {
         Game::Hall::RecordLastGameInfo ludo;
         ludo.gameId = 10019;
         // One coin more than the user owns, so the re-entry cannot be paid for and must lead to
         // the no-gold dialog. With enough gold no dialog would be there to click.
         ludo.betsGold = user()->gold() + 1;
         ludo.playerNum = 4;
         ludo.gameType = 2;
         ludo.gameGroup = 1;
         ludo.Save(Game::Hall::RecordLastGameInfo::kLastGameKey, kUserId);
         logic()->EnterGameByLastGameInfo(false);
         auto* dialog = dynamic_cast<Trelm::UIFramwork::SelectWindow*>(UIManager::Instance().GetWindw("SelectWindow"));
         // Inside the lambda a failed ASSERT leaves only the lambda; the check on Shop() after
         // c.open() then stops the test.
         ASSERT_NE(dialog, nullptr);
         Click(dialog->dataComponent()->SureButton.Get());
       },
       GoodsType::Coin, "14"},
      {"the hall's gold button",
       [this] {
         auto* hall = UIManager::Instance().PopUpWindow<Game::Hall::HallWindow>();
         ASSERT_NE(hall, nullptr);
         Click(hall->dataComponent()->GoldAddButton.Get());
       },
       GoodsType::Coin, "1"},
  };
  for (const auto& c : cases) {
    const size_t before = EntryReports().size();
    c.open();
    // Shop() returns the window only while it is visible, so one hidden by the row before does not
    // count as opened.
    ShopWindow* w = Shop();
    ASSERT_NE(w, nullptr) << c.what;
    EXPECT_EQ(w->curGoodsType, c.tab) << c.what;
    const auto report = WaitEntryReport(before);
    EXPECT_EQ(report["ext"]["enterType"], c.enterType) << c.what;
    // The reported tab is the enum's number as text, "1" for Coin and "2" for Jewel.
    EXPECT_EQ(report["ext"]["tabType"], std::to_string(static_cast<int>(c.tab))) << c.what;
    w->Hide();
    Frame();
  }
}

// An empty catalogue must not block the tabs: both still open and become the current type, just
// without packs.
TEST_F(ShopWindowTest, AnEmptyCatalogueGivesEmptyGrids) {
  Catalogue({});
  ShopWindow* w = ShopWindow::Open(GoodsType::Coin, EnterShopEventType::EnterType_1);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->goldItems.empty());
  EXPECT_EQ(w->curGoodsType, GoodsType::Coin);
  Run(0.4f);
  Click(w->dataComponent()->DiamonsToggle.Get());
  EXPECT_TRUE(w->diamondItems.empty());
  EXPECT_EQ(w->curGoodsType, GoodsType::Jewel);
}

}  // namespace
}  // namespace shoptest

namespace shoptest {
namespace {

// With the shop's tap sound packed and the music manager playing effects.
class ShopWindowSoundTest : public ShopWindowTest {
 protected:
  // The sound file and its bundle entry are registered before the base SetUp, the same order in
  // which the base class adds its window content before going on to ShopTest.
  void SetUp() override {
    CopyContent(std::string(ShopWindow::kClickShopSound) + ".mp3");
    moreBundles = R"({"name": "sounds", "assets": ["Assets/GameData/GameHall/Sounds/"]})";
    ShopWindowTest::SetUp();
  }
  // Finds a pool entry that is playing the shop's clip, or returns null. The test on clip matters
  // because, if the clip were not loaded, a source without a clip would compare equal to it. The
  // result points into the pool, so it is checked at once and not kept.
  const AudioSourceInfo* PlayingShopSound(MusicManager* m) const {
    auto clip = m->GetAudioClip(ShopWindow::kClickShopSound);
    for (const auto& info : m->sourcePool)
      if (clip && info.source && info.source->clip() == clip && info.source->isPlaying()) return &info;
    return nullptr;
  }
};

TEST_F(ShopWindowSoundTest, HidingTheWindowStopsTheShopsTapSound) {
  MusicManager* music = MusicManager::Instance();
  ASSERT_NE(music, nullptr);
  ShopWindow* w = ShopWindow::Open(GoodsType::Coin, EnterShopEventType::EnterType_1);
  ASSERT_NE(w, nullptr);
  // Played through the music manager directly, because the base fixture has replaced the window's
  // playSound hook with one that only records paths.
  music->PlaySoundByPath(ShopWindow::kClickShopSound, 5, 1.0f);
  // Without this check the null expected after Hide would also be met by a sound that had not
  // started at all.
  ASSERT_NE(PlayingShopSound(music), nullptr) << "the packed sound plays";
  w->Hide();
  Frame();
  EXPECT_EQ(PlayingShopSound(music), nullptr);
}

}  // namespace
}  // namespace shoptest

namespace shoptest {
namespace {

TEST_F(ShopWindowTest, APackWithoutItsPictureKeepsTheTemplatesAndStillShowsItsAmount) {
  std::vector<C::Goods> goods;
  // Amounts run from 1000 to 7000 with sort keys 0 to 6, so the seventh item is the pack of 7000.
  for (int32_t i = 0; i < 7; ++i) goods.push_back(Good(100 + i, C::Coin, 1000 * (i + 1), 1, i));
  Catalogue(goods);
  // Capturing starts before Open, because the grid is built and the missing sprite looked up
  // during the opening.
  testsupport::LogCapture log;
  ShopWindow* w = ShopWindow::Open(GoodsType::Coin, EnterShopEventType::EnterType_1);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->goldItems.size(), 7u);
  // The sixth pack still finds its picture, which sets the limit: position 7 is the first one
  // without a sprite.
  EXPECT_EQ(SpriteOf(w->goldItems[5]->iconImage.Get()), "icn_shop_gold6");
  GoldItem* last = w->goldItems[6].Get();
  EXPECT_EQ(SpriteOf(last->iconImage.Get()), "<none>");
  EXPECT_EQ(last->iconImage->rectTransform()->sizeDelta, engine::Vector2(100, 100)) << "the template's size";
  EXPECT_EQ(TextOf(last->numText), VantHelper::OptimizeMoney(7000));
  // Exactly one line: the six packs with pictures stay quiet and the seventh is not reported
  // twice.
  EXPECT_EQ(log.Count("no sprite icn_shop_gold7"), 1u);
}

// The window's template without the goods item templates.
class ShopWindowWithoutItemsTest : public ShopTest {
 protected:
  // Derives from ShopTest and not from ShopWindowTest, whose SetUp would copy the item templates
  // as well. Only the window prefab is packed here.
  void SetUp() override {
    CopyContent("Assets/GameData/GameHall/Prefabs/Window/ShopWindow.prefab");
    ShopTest::SetUp();
  }
};
// No shop window template at all.
using ShopWithoutWindowTest = ShopTest;

TEST_F(ShopWindowWithoutItemsTest, WithoutTheItemTemplatesTheGridsStayEmptyWithALogLine) {
  H::GoodsListResponse answer;
  *answer.add_goods() = Good(11, C::Coin, 10000, 1, 1);
  ServeGoods(answer);
  shopMsg()->SendGetGoodsList();
  // Waiting for the list matters: with no goods received, the grid would be empty for a different
  // reason than the missing templates.
  ASSERT_TRUE(Until([&] { return !shopData()->GoldList().empty(); }));
  testsupport::LogCapture log;
  ShopWindow* w = ShopWindow::Open(GoodsType::Coin, EnterShopEventType::EnterType_1);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->goldItems.empty());
  // The window still opens and selects its tab; only the packs are lacking.
  EXPECT_EQ(w->curGoodsType, GoodsType::Coin);
  EXPECT_TRUE(log.Contains("did not make an item"));
}

TEST_F(ShopWithoutWindowTest, WithoutTheWindowTemplateTheHallsButtonsOpenNothing) {
  // Both hooks are called with no window content packed. They must return normally, and the lookup
  // afterwards must find no window object, not even a hidden one.
  Game::Hall::HallHooks::openShopCoins(14);
  Game::Hall::FriendRoomHooks::openShopDiamonds(9);
  Frame();
  EXPECT_EQ(UIManager::Instance().GetWindw<ShopWindow>(), nullptr);
}

}  // namespace
}  // namespace shoptest
