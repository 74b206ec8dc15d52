// The QiuQiu table window's seats and surroundings: who sees sit buttons and empty pictures,
// names, the own seat's two layouts, sitting down through the inverse seat map, the player
// card and its closing, chat bubbles, the settings menu's switches, and events it must ignore.
#include <gtest/gtest.h>

#include "chat/quick/emoji_bubbles.h"
#include "core/util/vant_helper.h"
#include "engine/ui/text_generator.h"
#include "engine/anim/legacy_animation.h"
#include "device/music_manager.h"
#include "games/qiuqiu/table_window_fixture.h"
#include "hall/game_data.h"
#include "account/heads/head_ctrl.h"
#include "shop/profile/game_player_info_window.h"

namespace qiuqiutest {
namespace {

using Game::Hall::GamePlayerInfoWindow;

class TableSeatsTest : public TableWindowTest {
 protected:
  void SetUp() override {
    TableWindowTest::SetUp();
    GamePlayerInfoWindow::HideWindow();
  }
  void TearDown() override {
    GameData::Instance().m_muteList.clear();
    TableWindowTest::TearDown();
  }
  // The local player watching (never seated) with others at the given server seats.
  static pb::JoinRoomSelfNotify Watching(const std::vector<int32_t>& others) { return Join(others, 0); }

  // Taps a seat's head and keeps what the card it opened was asked for (false: no card).
  bool TapForCard(engine::GameObject* head) {
    GamePlayerInfoWindow::HideWindow();
    Tap(head);
    const GamePlayerInfoWindow::Opening* shown = GamePlayerInfoWindow::ShownOpening();
    if (shown) cards.push_back(*shown);
    return shown != nullptr;
  }
  std::vector<GamePlayerInfoWindow::Opening> cards;
};

TEST_F(TableSeatsTest, AWatcherSeesSitButtonsWhereASeatedPlayerSeesEmptyPictures) {
  struct Case {
    const char* name;
    pb::JoinRoomSelfNotify join;
    std::vector<int32_t> occupied;  // local seats
    bool watching;
  };
  const Case cases[] = {
      {"seated at 3 with players at 2 and 4", Join({2, 4}, 3), {0, 1, 6}, false},
      {"watching with players at 2 and 7", Watching({2, 7}), {5, 0}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Enter(c.join);
    ASSERT_NE(table(), nullptr);
    for (int32_t s = 0; s < 7; ++s) {
      const bool taken = std::find(c.occupied.begin(), c.occupied.end(), s) != c.occupied.end();
      SCOPED_TRACE("seat " + std::to_string(s));
      EXPECT_EQ(Shown(SeatView(s).head), taken);
      EXPECT_EQ(Shown(SeatView(s).sitButton), !taken && c.watching);
      EXPECT_EQ(Shown(SeatView(s).defulHead), !taken && !c.watching);
      EXPECT_EQ(Shown(SeatView(s).goldBg), taken);
    }
  }
}

TEST_F(TableSeatsTest, NamesAreShortPlainTextAndTheOwnNameNeverShows) {
  pb::JoinRoomSelfNotify j = Join({2}, 3);
  j.mutable_roomplayers(0)->set_nickname("Myself");
  j.mutable_roomplayers(1)->set_nickname("<color=red>Bo</color>");
  j.mutable_roomplayers(1)->set_headframe(2100);
  j.mutable_roomplayers(1)->set_iconurl("https://faces.example/2001.png");
  j.mutable_roomplayers(1)->set_carrybets(12500);
  Enter(j);
  EXPECT_FALSE(Shown(SeatView(0).name));
  EXPECT_TRUE(Shown(SeatView(1).name));
  // Every character of the shortened name is drawn: none is taken as markup.
  const auto* name = SeatView(1).name->GetComponent<engine::Text>();
  const std::string shortName = VantHelper::OptimizeName("<color=red>Bo</color>", 8, 1, true);
  EXPECT_EQ(engine::TextGenerator::GlyphSources(name->text(), name->supportRichText()).size(), shortName.size());
  EXPECT_EQ(TextIn(SeatView(1).goldNum), VantHelper::OptimizeMoney(12500));
  EXPECT_TRUE(SeatView(1).allInRing->activeSelf());  // head frame 2100
  EXPECT_FALSE(SeatView(0).allInRing->activeSelf());
  auto* head = SeatView(1).head->GetComponent<Game::Hall::HeadCtrl>();
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->headUrl(), "https://faces.example/2001.png");
  EXPECT_EQ(SeatView(1).headFrame->GetComponent<Game::Hall::HeadFrameCtrl>()->frameId(), 2100);
}

TEST_F(TableSeatsTest, TheOwnSeatSitsLeftWhileSeatedAndInTheMiddleWhileWatching) {
  struct Case {
    pb::JoinRoomSelfNotify join;
    engine::Vector3 root, cardPar, cardDot, cardReady;
    float goldX, goldY;
    bool shell;
  };
  const Case cases[] = {
      {Join({2}, 3), {-233, -229, 0}, {351, -40, 0}, {344, 114, 0}, {77, 0, 0}, -95, -116, true},
      {Watching({2}), {0, -229, 0}, {0, 2, 0}, {0, 114, 0}, {224, -18, 0}, 9, -145, false},
  };
  for (const auto& c : cases) {
    Enter(c.join);
    const auto& s = SeatView(0);
    EXPECT_EQ(s.root->localPosition(), c.root);
    EXPECT_EQ(s.cardPar->localPosition(), c.cardPar);
    EXPECT_EQ(s.cardDot->transform()->localPosition(), c.cardDot);
    EXPECT_EQ(s.specialType->transform()->localPosition(), c.cardDot);
    EXPECT_EQ(s.cardReady->transform()->localPosition(), c.cardReady);
    EXPECT_EQ(s.goldBg->transform()->localPosition().x, c.goldX);
    EXPECT_EQ(s.goldBg->transform()->localPosition().y, c.goldY);
    EXPECT_EQ(Shown(ui()->ShellBg), c.shell);
  }
}

TEST_F(TableSeatsTest, SittingDownAsksForTheServerSeatOfTheTappedSeat) {
  // Never seated: own server seat 0, local 2 is server seat 5.
  Enter(Watching({2}));
  Tap(SeatView(2).sitButton);
  auto sits = Requests<pb::SitDownRequest>(pb::QQMsgId_SitDownRequest);
  ASSERT_EQ(sits.size(), 1u);
  EXPECT_EQ(sits[0].sitseat(), 5);
  EXPECT_EQ(sits[0].roomid(), kRoom);
  EXPECT_TRUE(data()->requestPending);
  // A second tap while the first is under way is ignored.
  Tap(SeatView(3).sitButton);
  EXPECT_TRUE(log.Contains("SitDownClick:True"));

  // Seated at server seat 1, then standing up: the seats keep their places about the table.
  Enter(Join({4}, 1));
  pb::OperateExitResponse up;
  up.set_exitcode(3);
  Server(pb::QQMsgId_OperateExitResponse, up);
  ASSERT_FALSE(data()->IsSelfSeated());
  EXPECT_TRUE(Shown(ui()->SwitchBets));
  EXPECT_TRUE(Shown(SeatView(2).sitButton));
  EXPECT_EQ(SeatView(0).root->localPosition(), engine::Vector3(0, -229, 0));
  Tap(SeatView(2).sitButton);
  sits = Requests<pb::SitDownRequest>(pb::QQMsgId_SitDownRequest, 2);
  ASSERT_EQ(sits.size(), 2u);
  EXPECT_EQ(sits[1].sitseat(), 6);
}

TEST_F(TableSeatsTest, ThePlayerCardOpensAtTheSeatsPlaceAndClosesWhenItsPlayerLeaves) {
  // Watching, a player at server seat 7 sits at local 0; another at 2 sits at local 5.
  Enter(Watching({7, 2}));
  GameData::Instance().m_muteList = {2002};
  ASSERT_TRUE(TapForCard(SeatView(0).head));
  ASSERT_TRUE(TapForCard(SeatView(5).head));
  EXPECT_EQ(cards[0].userId, 2001);
  EXPECT_EQ(cards[0].position, engine::Vector3(412, -236, 0));
  EXPECT_FALSE(cards[0].muted);
  EXPECT_EQ(cards[1].userId, 2002);
  EXPECT_EQ(cards[1].position, engine::Vector3(-390, 80, 0));
  EXPECT_TRUE(cards[1].muted);
  EXPECT_EQ(cards[1].game, GameID::QiuQiu);
  EXPECT_EQ(cards[1].type, Game::Hall::PlayerInfoType::GamePlayer);
  EXPECT_EQ(cards[1].gold, -1);
  EXPECT_TRUE(cards[1].showActions);
  EXPECT_EQ(table()->infoSeat, 5);
  ASSERT_TRUE(Until([&] { return !Report(10119).is_null(); }));
  // Its mute action keeps the mute list.
  ASSERT_TRUE(cards[1].onMuteChanged);
  cards[1].onMuteChanged(false);
  EXPECT_FALSE(GameData::Instance().IsMuted(2002));
  // An empty seat opens nothing.
  ASSERT_NE(GamePlayerInfoWindow::ShownOpening(), nullptr);
  const int32_t shownId = GamePlayerInfoWindow::ShownOpening()->userId;
  Tap(SeatView(3).sitButton);
  ASSERT_NE(GamePlayerInfoWindow::ShownOpening(), nullptr);
  EXPECT_EQ(GamePlayerInfoWindow::ShownOpening()->userId, shownId);

  // Another player leaving changes nothing for the open card; its own player leaving closes it.
  pb::ExitRoomNotify gone;
  gone.set_roomid(kRoom);
  gone.add_userid(2001);
  Server(pb::QQMsgId_ExitRoomNotify, gone);
  EXPECT_NE(GamePlayerInfoWindow::ShownOpening(), nullptr);
  EXPECT_EQ(table()->infoSeat, 5);
  gone.set_userid(0, 2002);
  Server(pb::QQMsgId_ExitRoomNotify, gone);
  EXPECT_EQ(GamePlayerInfoWindow::ShownOpening(), nullptr);
  EXPECT_EQ(table()->infoSeat, -1);
  EXPECT_TRUE(Shown(SeatView(5).sitButton));
}

TEST_F(TableSeatsTest, ChatShowsOnTheSendersSeatForItsTimeAndMutedOrUnseatedSendersAreIgnored) {
  Enter(Join({2, 4}, 3));
  GameData::Instance().m_muteList = {2002};
  auto chat = [&](int32_t user, int32_t type, const std::string& key) {
    pb::ChatEmojiNotify n;
    n.set_roomid(kRoom);
    n.set_userid(user);
    n.set_type(type);
    n.set_key(key);
    Server(pb::QQMsgId_ChatEmojiNotify, n);
  };
  chat(2002, 1, "hello");  // muted
  chat(4242, 1, "hello");  // no seat
  for (int32_t s = 0; s < 7; ++s) EXPECT_FALSE(Shown(SeatView(s).chat)) << s;

  // A phrase: plain text, shown for 3 s, then its hide clip plays out.
  chat(2001, 1, "<b>hi</b>");
  const auto& seat = SeatView(1);
  EXPECT_TRUE(Shown(seat.chatMsg));
  const auto* text = seat.chatCnt->GetComponent<engine::Text>();
  EXPECT_EQ(text->text(), "<b>hi</b>");
  EXPECT_FALSE(text->supportRichText());
  auto* clips = seat.chatMsg->GetComponent<engine::Animation>();
  ASSERT_NE(clips, nullptr);
  EXPECT_TRUE(clips->IsPlaying("qipao"));
  auto hidesAfter = [&](float seconds) {
    Run(seconds - 0.1f);
    EXPECT_TRUE(Shown(seat.chatMsg));
    EXPECT_FALSE(clips->IsPlaying("qipao_out"));
    Run(0.2f);
    EXPECT_TRUE(clips->IsPlaying("qipao_out"));
    Run(1.0f);
    EXPECT_FALSE(Shown(seat.chatMsg));
  };
  hidesAfter(3.0f);

  // While the showdown is on display a bubble lasts 1 s.
  data()->showCardRunning = true;
  chat(2001, 1, "again");
  hidesAfter(1.0f);

  // An emoji: the bubble, not the phrase.
  data()->showCardRunning = false;
  chat(0 + kSelf, 2, "smile");
  EXPECT_TRUE(Shown(SeatView(0).chat));
  EXPECT_TRUE(Shown(SeatView(0).chatEmoji));
  EXPECT_FALSE(Shown(SeatView(0).chatMsg));
}

TEST_F(TableSeatsTest, TheSettingsMenuSwitchesSoundAndMusicAndReportsEachChoice) {
  Enter(Join({2}, 3));
  MusicManager* music = MusicManager::Instance();
  ASSERT_NE(music, nullptr);
  music->OnSoundChanged(true);
  music->OnMusicChanged(true);
  Enter(Join({2}, 3));  // shown again: the pictures follow the saved switches
  Tap(ui()->SetButton);
  EXPECT_TRUE(Shown(ui()->SetBtnsPar));
  EXPECT_TRUE(Shown(ui()->turnOnBtnSpr));
  EXPECT_FALSE(Shown(ui()->turnOffBtnSpr));
  EXPECT_TRUE(Shown(ui()->MusicOnBtnSpr));
  ASSERT_TRUE(Until([&] { return !Report(10105).is_null(); }));
  Tap(ui()->turnOnBtnSpr);  // sound on -> off
  EXPECT_FALSE(music->Soundstate());
  EXPECT_TRUE(Shown(ui()->turnOffBtnSpr));
  EXPECT_FALSE(Shown(ui()->turnOnBtnSpr));
  ASSERT_TRUE(Until([&] { return !Report(10110).is_null(); }));
  EXPECT_NE(Report(10110).dump().find("False"), std::string::npos);
  Tap(ui()->MusicOnBtnSpr);  // music on -> off
  EXPECT_FALSE(music->MusicState());
  ASSERT_TRUE(Until([&] { return !Report(10111).is_null(); }));
  Tap(ui()->turnOffBtnSpr);  // and back on
  EXPECT_TRUE(music->Soundstate());
  // A tap on the background closes the menu.
  Tap(ui()->SetBtnsPar);
  EXPECT_FALSE(Shown(ui()->SetBtnsPar));
  music->OnMusicChanged(true);
}

TEST_F(TableSeatsTest, EventsWithAMissingArgumentOrSeatsOutsideTheTableAreIgnored) {
  Enter(Join({2, 4}, 3));
  // Missing or mistyped arguments.
  for (UIEventEnum id : {UIEventEnum::QQJoinRoom, UIEventEnum::QQSelfStandUp, UIEventEnum::QQChatEmoji,
                         UIEventEnum::QQTotalCoinsErr, UIEventEnum::QQExitResonseErr, UIEventEnum::QQCancelBeforeExit}) {
    UIEventControl::Dispatch(id, std::any());
    UIEventControl::Dispatch(id, std::any(std::string("wrong")));
  }
  EXPECT_TRUE(Shown(SeatView(1).head));
  EXPECT_FALSE(Shown(ui()->SwitchBets));
  // Seats outside 0-6: every seat operation leaves the table as it is.
  Game::QiuQiu::QiuQiuPlayer stray;
  stray.userId = 5555;
  stray.localSeat = 9;
  table()->ShowSeatPlayer(stray);
  table()->ResetSeat(-1, true);
  table()->ResetSeat(7, true);
  table()->OnSeatSitClick(7);
  table()->HeadBtnClick(-2);
  data()->exitedSeats = {8, -1, 1};
  table()->OnPlayersLeft();
  EXPECT_TRUE(data()->exitedSeats.empty());
  EXPECT_TRUE(Shown(SeatView(1).head));  // still taken: not reset
  EXPECT_EQ(GamePlayerInfoWindow::ShownOpening(), nullptr);
  EXPECT_TRUE(NoneSent(pb::QQMsgId_SitDownRequest));
  // The deal order takes each valid seat once, the banker's first, and ends.
  data()->bankerSeat = 1;
  table()->HandleSendCard({Card(1, 2, 3)}, {6, 9, -3, 6, 1, 0}, true, true, {});
  EXPECT_EQ(table()->dealOrder, (std::vector<int32_t>{1, 0, 6}));
}

}  // namespace
}  // namespace qiuqiutest
