// The spectators window as the player reaches it: the Ludo table's "Spectator" button opens it
// over the loopback room, watchers come and go with real Ludo frames (their show infos decoded
// from the bytes the room server sends), heads are tapped through the event system, and the
// mute switch of the card reaches the room and the saved mute file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/event_manager.h"
#include "engine/game_object.h"
#include "engine/resources/texture2d.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/list_view.h"
#include "games/ludo/table_window_fixture.h"
#include "hall/game_data.h"
#include "shop/profile/game_player_info_window.h"
#include "account/user_msg_mgr.h"
#include "core/util/vant_helper.h"
#include "shop/install_shop.h"
#include "support/player_card.h"
#include "social/friends/spectator_window.h"
#include "social/install_social.h"
#include "social/social_context.h"
#include "support/log_capture.h"
#include "support/drawn_text.h"
#include "support/screenshot.h"
#include "ui/text/text_pro.h"
#include "chat/emojipro/emoji_text_pro.h"
#include "ui/framework/ui_manager.h"

namespace ludotabletest {
namespace {

using Game::Hall::GamePlayerInfoWindow;
using Game::Hall::SpectatorItem;
using Game::Hall::SpectatorWindow;

std::string MuteFile() {
  std::ifstream in(GameData::MuteFilePath(), std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class SpectatorWindowTest : public LudoTableTest {
 protected:
  void SetUp() override {
    Game::Hall::InstallSocial();
    CopyWindows({"SpectatorWindow"});
    GamePlayerInfoWindow::HideWindow();
    std::error_code ec;
    std::filesystem::remove(GameData::MuteFilePath(), ec);
    LudoTableTest::SetUp();
    if (HasFatalFailure()) return;
    EnterByMatch();
    // Every mute the window asks of the room, passed on to the room's own handler.
    auto installed = social::SocialContext::setLudoMuted;
    social::SocialContext::setLudoMuted = [this, installed](int32_t id, bool mute) {
      roomMutes.emplace_back(id, mute);
      installed(id, mute);
    };
  }
  void TearDown() override {
    LudoTableTest::TearDown();
  }

  // The table's button, tapped; the window it opened.
  SpectatorWindow* OpenByButton() {
    Tap("Panel/Top/Spectator");
    Frame();
    auto* w = ui().GetWindw<SpectatorWindow>();
    return w && w->Visible ? w : nullptr;
  }
  // The room with the user, one seated player and these watchers, and the window the table's
  // button opened, its items laid out; null when any step failed.
  SpectatorWindow* SeatAndOpen(const std::vector<int32_t>& watchers) {
    Seat(L::Red, {{2002, L::Yellow}}, Dic::Normal, watchers);
    if (HasFatalFailure()) return nullptr;
    SpectatorWindow* w = OpenByButton();
    const int32_t last = static_cast<int32_t>(watchers.size()) - 1;
    if (w && last >= 0 && !Until([&] { return ShownItem(w, last) != nullptr; })) return nullptr;
    return w;
  }
  engine::Transform* Part(SpectatorWindow* w, const std::string& path) const {
    engine::GameObject* root = w ? w->WindowObject.Get() : nullptr;
    return root ? root->transform()->Find("UIContent/Panel/BgTrans" + (path.empty() ? "" : "/" + path)) : nullptr;
  }
  bool PartShown(SpectatorWindow* w, const std::string& path) const {
    engine::Transform* t = Part(w, path);
    return t && t->gameObject()->activeInHierarchy();
  }
  engine::LoopGridView* Grid(SpectatorWindow* w) const {
    engine::Transform* t = Part(w, "WatcherGrid");
    return t ? t->gameObject()->GetComponent<engine::LoopGridView>() : nullptr;
  }
  SpectatorItem* ShownItem(SpectatorWindow* w, int32_t index) const {
    engine::LoopGridView* g = Grid(w);
    engine::LoopGridViewItem* item = g ? g->GetShownItemByItemIndex(index) : nullptr;
    return item ? item->GetComponent<SpectatorItem>() : nullptr;
  }
  // Screen point of a rect's corner area, `inset` pixels in from its top-left corner, or its centre.
  engine::Vector2 ScreenIn(engine::Transform* t, bool centre, float inset = 6) const {
    engine::Canvas::ForceUpdateCanvases();
    engine::Vector3 c[4];
    t->gameObject()->rectTransform()->GetWorldCorners(c);
    const engine::Vector2 a = ScreenOfWorld(c[0]), b = ScreenOfWorld(c[2]);
    if (centre) return {(a.x + b.x) / 2, (a.y + b.y) / 2};
    return {std::min(a.x, b.x) + inset, std::max(a.y, b.y) - inset};
  }
  void TapHead(SpectatorWindow* w, int32_t index) {
    SpectatorItem* item = ShownItem(w, index);
    ASSERT_NE(item, nullptr) << index;
    TapAt(ScreenIn(item->transform()->Find("Head"), true));
  }
  void Enter(int32_t id) {
    L::GamePlayerEnterResponse rsp;
    rsp.set_command(L::LudoPlayerEnter);
    *rsp.mutable_player() = Player(id, -1, L::Red);
    rsp.mutable_player()->mutable_fplayerinfo()->set_nikename("Watcher<b>" + std::to_string(id));
    PushLudo(L::LudoPlayerEnter, rsp);
  }
  void Leave(int32_t id) {
    L::QuitRoomResponse quit;
    quit.set_command(L::LudoQuitRoom);
    quit.set_result(Dic::Success);
    quit.set_idx(id);
    quit.set_roomid(kRoom);
    PushLudo(L::LudoQuitRoom, quit);
  }

  // The card a tap opened: what it was asked for, copied while it is up.
  GamePlayerInfoWindow::Opening TappedCard(SpectatorWindow* w, int index) {
    GamePlayerInfoWindow::HideWindow();
    TapHead(w, index);
    const GamePlayerInfoWindow::Opening* shown = GamePlayerInfoWindow::ShownOpening();
    EXPECT_NE(shown, nullptr) << "no card for item " << index;
    return shown ? *shown : GamePlayerInfoWindow::Opening{};
  }
  std::vector<std::pair<int32_t, bool>> roomMutes;

 private:
};

// A room without watchers: the button opens the window on its empty mark and an empty grid;
// the seated players are not watchers.
TEST_F(SpectatorWindowTest, NoWatcherShowsOnlyTheEmptyMark) {
  SpectatorWindow* w = SeatAndOpen({});
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(PartShown(w, "NoneTrans"));
  EXPECT_TRUE(w->order().empty());
  ASSERT_NE(Grid(w), nullptr);
  EXPECT_EQ(Grid(w)->ItemTotalCount(), 0);
  EXPECT_EQ(Grid(w)->ShownItemCount(), 0);
  engine::Transform* label = Part(w, "NoneTrans/NoneLabel");
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(testsupport::DrawsText(label->gameObject()->GetComponent<Trelm::UGUIPro::TextPro>(), "No spectators",
                                     testsupport::Ink::LighterThan(110)));
  auto shot = testsupport::Screenshot("ludo_spectators_none");
  ASSERT_NE(shot, nullptr);
  // Where the first watcher would be: the grid's own colour, no tile.
  engine::Transform* grid = Part(w, "WatcherGrid");
  ASSERT_NE(grid, nullptr);
  const engine::Color32 first = PixelAt(*shot, ScreenIn(grid, false, 30));
  EXPECT_TRUE(Near(first, engine::Color32(31, 33, 46, 255))) << int(first.r) << " " << int(first.g) << " " << int(first.b);
}

// The room's watchers, taken by the button from the room state, listed in the room's order
// with their decoded names; opening the window again lists nobody twice.
TEST_F(SpectatorWindowTest, TheButtonListsTheRoomsWatchersOnce) {
  SpectatorWindow* w = SeatAndOpen({3001, 3002});
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->order(), (std::vector<int32_t>{3001, 3002}));
  EXPECT_FALSE(PartShown(w, "NoneTrans"));
  auto* name = ShownItem(w, 1)->proName.Get();
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->text(), "P3002");
  EXPECT_TRUE(name->playerText());
  ui().HideWindow("SpectatorWindow");
  Frame();
  w = OpenByButton();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->order(), (std::vector<int32_t>{3001, 3002}));
  EXPECT_EQ(Grid(w)->ItemTotalCount(), 2);
}

// A watcher entering while the window is open is reported twice (the event and the game
// manager's direct call) and listed once; a direct call again changes nothing.
TEST_F(SpectatorWindowTest, AnArrivalIsListedOnce) {
  SpectatorWindow* w = SeatAndOpen({});
  ASSERT_NE(w, nullptr);
  Enter(3003);
  ASSERT_TRUE(Until([&] { return !w->order().empty(); }));
  Frame();
  EXPECT_EQ(w->order(), (std::vector<int32_t>{3003}));
  ASSERT_NE(w->Watcher(3003), nullptr);
  EXPECT_EQ(w->Watcher(3003)->fplayerinfo().nikename(), "Watcher<b>3003");
  // The name cut for display; as player text its "<" is broken by an empty tag pair, so "<b>"
  // shows as typed instead of opening bold.
  ASSERT_TRUE(Until([&] { return ShownItem(w, 0) != nullptr; }));
  auto* name = ShownItem(w, 0)->proName.Get();
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->text(), "Watcher<<b></b>b>...");
  EXPECT_TRUE(name->playerText());
  L::PlayerShowInfo again = Player(3003, -1, L::Red);
  w->AddSpectator(true, 3003, &again);
  EventManager::Instance().LudoSpectatorSeatChanged.Invoke(true, 3003, &again);
  EXPECT_EQ(w->order(), (std::vector<int32_t>{3003}));
  EXPECT_EQ(Grid(w)->ItemTotalCount(), 1);
  EXPECT_FALSE(PartShown(w, "NoneTrans"));
}

// A tapped head opens the player card beside the background; the watcher's leave closes it and
// brings the empty mark back. A leave for someone never listed changes nothing.
TEST_F(SpectatorWindowTest, ALeaveClosesTheOpenCardAndAnUnknownLeaveChangesNothing) {
  SpectatorWindow* w = SeatAndOpen({3001, 3002});
  ASSERT_NE(w, nullptr);
  const GamePlayerInfoWindow::Opening card = TappedCard(w, 0);
  ASSERT_FALSE(HasFailure());
  EXPECT_EQ(card.game, GameID::LUDO);
  EXPECT_EQ(card.userId, 3001);
  EXPECT_EQ(card.type, Game::Hall::PlayerInfoType::GamePlayer);
  EXPECT_FALSE(card.muted);
  ASSERT_NE(Part(w, ""), nullptr);
  const engine::Vector3 bg = Part(w, "")->localPosition();
  EXPECT_FLOAT_EQ(card.position.x, bg.x + 698.0f);
  EXPECT_FLOAT_EQ(card.position.y, bg.y - 50.0f);
  EXPECT_EQ(w->openCardId, 3001);

  // Someone who was never listed: nothing moves, the card stays.
  EventManager::Instance().LudoSpectatorSeatChanged.Invoke(false, 4444, nullptr);
  Leave(4445);
  Frame();
  EXPECT_EQ(w->order(), (std::vector<int32_t>{3001, 3002}));
  EXPECT_EQ(w->openCardId, 3001);
  EXPECT_NE(GamePlayerInfoWindow::ShownOpening(), nullptr);

  // The other watcher leaves: the card stays open.
  Leave(3002);
  ASSERT_TRUE(Until([&] { return w->order().size() == 1; }));
  EXPECT_NE(GamePlayerInfoWindow::ShownOpening(), nullptr);
  EXPECT_EQ(w->openCardId, 3001);

  Leave(3001);
  ASSERT_TRUE(Until([&] { return w->order().empty(); }));
  EXPECT_EQ(GamePlayerInfoWindow::ShownOpening(), nullptr);
  EXPECT_EQ(w->openCardId, -1);
  EXPECT_TRUE(PartShown(w, "NoneTrans"));
}

// The card's mute switch: the room member's flag, the room's mute list and the saved file; a
// watcher who left meanwhile has no member record, yet the list and the file still change.
TEST_F(SpectatorWindowTest, AMuteReachesTheRoomAndTheSavedFile) {
  SpectatorWindow* w = SeatAndOpen({3001, 3002});
  ASSERT_NE(w, nullptr);
  const GamePlayerInfoWindow::Opening first = TappedCard(w, 0);
  ASSERT_TRUE(first.onMuteChanged);
  first.onMuteChanged(true);
  EXPECT_EQ(roomMutes, (std::vector<std::pair<int32_t, bool>>{{3001, true}}));
  ASSERT_NE(gm()->FindPlayer(3001), nullptr);
  EXPECT_TRUE(gm()->FindPlayer(3001)->isMute);
  EXPECT_TRUE(std::count(gm()->m_mutePlayers.begin(), gm()->m_mutePlayers.end(), 3001));
  EXPECT_TRUE(GameData::Instance().IsMuted(3001));
  EXPECT_EQ(MuteFile(), "3001");

  // Opened again, the card starts muted.
  const GamePlayerInfoWindow::Opening again = TappedCard(w, 0);
  EXPECT_TRUE(again.muted);

  // The second watcher's card, then their leave, then the switch.
  auto onMute = TappedCard(w, 1).onMuteChanged;
  ASSERT_TRUE(onMute);
  Leave(3002);
  ASSERT_TRUE(Until([&] { return w->order().size() == 1; }));
  EXPECT_EQ(gm()->FindPlayer(3002), nullptr);
  testsupport::LogCapture log;
  onMute(true);
  EXPECT_TRUE(log.Contains("no member record"));
  EXPECT_TRUE(std::count(gm()->m_mutePlayers.begin(), gm()->m_mutePlayers.end(), 3002));
  EXPECT_EQ(MuteFile(), "3001|3002");

  // Unmuting takes the first one off again, in the room and in the file.
  ASSERT_TRUE(again.onMuteChanged);
  again.onMuteChanged(false);
  EXPECT_FALSE(gm()->FindPlayer(3001)->isMute);
  EXPECT_FALSE(std::count(gm()->m_mutePlayers.begin(), gm()->m_mutePlayers.end(), 3001));
  EXPECT_EQ(MuteFile(), "3002");
}

// The window on the screen: the background, the grid's items with their heads where watchers
// are listed, and the grid's own colour past the last one.
TEST_F(SpectatorWindowTest, TheGridAsDrawn) {
  SpectatorWindow* w = SeatAndOpen({3001, 3002});
  ASSERT_NE(w, nullptr);
  Frame();
  engine::Canvas::ForceUpdateCanvases();
  auto shot = testsupport::Screenshot("ludo_spectators_two");
  ASSERT_NE(shot, nullptr);
  const engine::Color32 bgColour(41, 43, 61, 255), gridColour(31, 33, 46, 255), itemColour(56, 61, 82, 255);
  // The background just inside its top-left corner (above the grid).
  const engine::Color32 bg = PixelAt(*shot, ScreenIn(Part(w, ""), false, 4));
  EXPECT_TRUE(Near(bg, bgColour)) << int(bg.r) << " " << int(bg.g) << " " << int(bg.b);
  for (int32_t i : {0, 1}) {
    SpectatorItem* item = ShownItem(w, i);
    ASSERT_NE(item, nullptr);
    const engine::Color32 corner = PixelAt(*shot, ScreenIn(item->transform(), false, 4));
    EXPECT_TRUE(Near(corner, itemColour)) << i << ": " << int(corner.r) << " " << int(corner.g) << " " << int(corner.b);
  }
  // Right of the second item, where a third would be: the grid's colour.
  SpectatorItem* second = ShownItem(w, 1);
  engine::Vector2 past = ScreenIn(second->transform(), false, 4);
  const engine::Vector2 a = ScreenIn(ShownItem(w, 0)->transform(), false, 4);
  past.x += 1.5f * (past.x - a.x);
  const engine::Color32 empty = PixelAt(*shot, past);
  EXPECT_TRUE(Near(empty, gridColour)) << int(empty.r) << " " << int(empty.g) << " " << int(empty.b);
  EXPECT_FALSE(PartShown(w, "NoneTrans"));
  // The names as drawn, cut to the display length.
  EXPECT_TRUE(testsupport::DrawsText(ShownItem(w, 0)->proName.Get(), "P3001", testsupport::Ink::LighterThan(150)));
  EXPECT_TRUE(testsupport::DrawsText(ShownItem(w, 1)->proName.Get(), "P3002", testsupport::Ink::LighterThan(150)));
}


// A watcher's head on the real card: the shop layer installed as the client installs it, the
// card's template packed, the watcher's details fetched over the loopback service; the card's
// own mute button, tapped, reaches the room and the saved file.
class SpectatorCardTest : public testsupport::WithPlayerCard<SpectatorWindowTest> {};

TEST_F(SpectatorCardTest, AWatchersHeadOpensTheRealCardAndItsMuteButtonMutesTheWatcher) {
  SpectatorWindow* w = SeatAndOpen({3001, 3002});
  ASSERT_NE(w, nullptr);
  testsupport::ServeCard(script->account(), 3002, "Dewi");
  TapHead(w, 1);
  ASSERT_TRUE(Until([&] { return testsupport::CardShowsRecordOf(3002); }));
  EXPECT_EQ(testsupport::LastAskedId(Bodies(Game::Hall::UserMsgMgr::kProfileInfoPath)), 3002);
  testsupport::CardLook look = testsupport::CardLook::Of(Game::Hall::PlayerInfoType::GamePlayer, 3002, "Dewi");
  look.boardArt = true;
  EXPECT_TRUE(testsupport::CardMatches(look));
  const engine::Vector3 bg = Part(w, "")->localPosition();
  EXPECT_FLOAT_EQ(testsupport::CardAnchored().x, bg.x + GamePlayerInfoWindow::CardWidth + 50);
  EXPECT_FLOAT_EQ(testsupport::CardAnchored().y, bg.y - 50);
  EXPECT_TRUE(testsupport::CardOnScreen());

  auto* d = testsupport::ShownCard()->dataComponent();
  TapAt(ScreenIn(d->MuteButton.Get()->transform(), true));
  Frame();
  EXPECT_EQ(roomMutes, (std::vector<std::pair<int32_t, bool>>{{3002, true}}));
  EXPECT_TRUE(GameData::Instance().IsMuted(3002));
  EXPECT_EQ(MuteFile(), "3002");
  EXPECT_TRUE(d->UnMuteButton.Get()->gameObject()->activeInHierarchy());
  EXPECT_TRUE(d->MuteImageObj.Get()->activeInHierarchy());
}

}  // namespace
}  // namespace ludotabletest
