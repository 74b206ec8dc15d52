// A whole Domino game on the real table window, over the loopback room as the client runs it:
// the start countdown and the animated deal, other seats' plays, the user's double tap and
// drag onto a drop box (injected pointer events, their request bytes echoed back), a pass with
// its penalty, trust and its cancel, a chat line with the badge, the result with the coins
// and the effect, the game's end and the exit from the menu; and a drop of the connection in
// the middle of a hand. The table is drawn to PNG at the deal, during the drag and at the
// settlement, and checked by its pixels.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/util/time_helper.h"
#include "core/util/vant_helper.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/game_object.h"
#include "engine/resources/texture2d.h"
#include "engine/transform.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "games/domino/card_item.h"
#include "games/domino/do_card.h"
#include "games/domino/domino_head.h"
#include "games/domino/domino_table_fixture.h"
#include "games/domino/promp_box.h"
#include "games/domino/table_window_fixture.h"
#include "games/domino/ui_domino_menu.h"
#include "support/drawn_text.h"
#include "support/screenshot.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_event_control.h"
#include "ui/input/d_button.h"

namespace dominotest {
namespace {

using namespace Game::Domino;
using engine::Vector2;
using Events = DominoTableTest;

engine::Vector2 CentreOf(const engine::Component* c) {
  const engine::RectInt r = testsupport::ScreenRectOf(c);
  return {r.x + r.width / 2.0f, r.y + r.height / 2.0f};
}

bool Near(engine::Color32 a, engine::Color32 b, int slack = 24) {
  auto d = [](int x, int y) { return x > y ? x - y : y - x; };
  return d(a.r, b.r) <= slack && d(a.g, b.g) <= slack && d(a.b, b.b) <= slack;
}

// Pixels of the colour inside a component's screen rectangle.
int CountNear(const engine::Texture2D& shot, const engine::Component* c, engine::Color32 colour, int slack = 24) {
  const engine::RectInt r = testsupport::ScreenRectOf(c);
  int n = 0;
  for (int x = std::max(0, r.x); x < std::min(shot.width(), r.x + r.width); ++x)
    for (int y = std::max(0, r.y); y < std::min(shot.height(), r.y + r.height); ++y) n += Near(shot.GetPixel32(x, y), colour, slack);
  return n;
}

class TableGameTest : public TableWindowTest {
 protected:
  void SetUp() override {
    TableWindowTest::SetUp();
    if (HasFatalFailure()) return;
    es = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  }
  void FourSeats(D::GameStatus status = D::Prepare) {
    Enter(Room({{10, 2, kUserId}, {11, 3, 2002}, {12, 1, 2003}, {13, 4, 2004}}, status));
    Frame();
  }
  void RoomStatus(D::RoomStatusPubType type, int64_t start = 0) {
    PushDomino(D::DominoCommand_RoomStatusPub, loopback::domino::RoomStatus(type, start));
  }
  DoCard& Hand(int seat) { return table()->ownHands.m_cardList[static_cast<size_t>(seat)]; }
  CardItem* Own(int32_t id) {
    for (CardItem* c : Hand(0).m_cardList)
      if (c->id == id) return c;
    return nullptr;
  }
  DominoHead* H(int seat) const { return table()->heads[seat].Get(); }
  std::string Toast() const {
    auto* t = Trelm::UIFramwork::ToastManager::Current();
    return t ? t->CurrentText() : std::string();
  }
  std::vector<D::GameOperateReq> Operates() const {
    return Sent<D::GameOperateReq>(kDominoMsg, D::DominoCommand_GameOperate);
  }
  void Tap(const engine::Component* c) {
    engine::Canvas::ForceUpdateCanvases();
    es->InjectClick(CentreOf(c));
  }
  engine::EventSystem* es = nullptr;
};

TEST_F(TableGameTest, AWholeGameFromTheCountdownToTheExit) {
  FourSeats();
  ASSERT_NE(table(), nullptr);
  // 1. The start countdown, then the animated deal.
  TimeHelper::SetRoomServerTime(kTs);
  RoomStatus(D::PubCountdownStart, kTs + 3000);
  Frame();
  EXPECT_TRUE(Shown("startTime"));
  EXPECT_EQ(table()->startCountdownText->text(), "3");
  Run(3.2f);
  EXPECT_FALSE(Shown("startTime"));
  Listen(UIEventEnum::DominoStartPlay);
  Event(Events::Info(2003, Events::SmallHands()));
  Run(8.0f);
  EXPECT_EQ(Heard(UIEventEnum::DominoStartPlay).size(), 1u);
  ASSERT_EQ(Hand(0).m_cardList.size(), 5u);
  EXPECT_EQ(Hand(1).m_cardList.size(), 2u);
  EXPECT_EQ(Hand(3).m_cardList.size(), 3u);
  EXPECT_TRUE(Shown("card_left_bar"));
  {
    auto shot = testsupport::Screenshot("domino_table_deal");
    ASSERT_NE(shot, nullptr);
    // The own tiles lie in the user's row, masked grey until the user's turn, with their pips;
    // the felt shows around them.
    const engine::RectInt tile = testsupport::ScreenRectOf(Own(1)->bg);
    EXPECT_GT(tile.width * tile.height, 1000);
    EXPECT_GT(CountNear(*shot, Own(1)->bg, {138, 138, 128, 255}, 30), tile.width * tile.height / 2);
    EXPECT_GT(CountNear(*shot, Own(1)->bg, {0, 0, 0, 255}, 40), 30);
    // Every own tile is face up after the animated deal: dark pips in proportion to its count.
    for (CardItem* own : Hand(0).m_cardList) {
      const int pips = own->headNum + own->tailNum;
      EXPECT_GE(CountNear(*shot, own->bg, {0, 0, 0, 255}, 40), 3 * pips) << own->id;
    }
    EXPECT_TRUE(Near(shot->GetPixel32(shot->width() / 2, shot->height() / 2 + 60), {23, 97, 61, 255}, 30));
  }

  // 2. Another seat lays the first tile, then the user's turn: a double tap plays 6-5.
  Event(Events::Play(2003, Events::FirstLine()));
  Event(Events::Turn(kUserId));
  Run(1.0f);
  ASSERT_NE(Own(1), nullptr);
  Tap(Own(1)->bg);
  Tap(Own(1)->bg);
  auto sent = Requests(kDominoMsg, D::DominoCommand_GameOperate, 1);
  EXPECT_EQ(sent.back(), Events::OperateBytes(1, 20, 3));
  ASSERT_NE(mgr()->localTempDomino, nullptr);
  Event(Events::Play(kUserId, *mgr()->localTempDomino));
  EXPECT_EQ(mgr()->localTempDomino, nullptr);
  EXPECT_TRUE(log.Contains("打出手牌验证成功：1"));
  // Others play on; the user's turn again: a drag of 2-0 onto its drop box.
  Event(Events::Play(2002, Events::At(Events::Tile(21, 6, 4), 3, 4, 0, 1)));
  Event(Events::Turn(kUserId));
  Run(1.0f);
  CardItem* drag = Own(4);
  ASSERT_NE(drag, nullptr);
  Tap(drag->bg);
  PrompBox* box = table()->promptBoxes[0];
  ASSERT_TRUE(box->gameObject()->activeSelf());
  const Vector2 from = CentreOf(drag->bg), to = CentreOf(box->areaRect);
  es->InjectPointerDown(from);
  for (int i = 1; i <= 5; ++i) es->InjectPointerMove(from + (to - from) * (i / 6.0f));
  Frame();
  {
    auto shot = testsupport::Screenshot("domino_table_drag");
    ASSERT_NE(shot, nullptr);
    // The drop box shows its yellow over the felt while the tile is carried towards it.
    EXPECT_GT(CountNear(*shot, box->areaRect, {139, 169, 98, 255}, 40), 20);
  }
  es->InjectPointerMove(to);
  es->InjectPointerUp(to);
  sent = Requests(kDominoMsg, D::DominoCommand_GameOperate, 2);
  EXPECT_EQ(sent.back(), Events::OperateBytes(4, 20, 4));
  ASSERT_NE(mgr()->localTempDomino, nullptr);
  Event(Events::Play(kUserId, *mgr()->localTempDomino));
  Run(1.0f);

  // 3. The user cannot play and pays the pass penalty to seat 1.
  D::GameEventPub pass;
  pass.set_roomid(kRoomId);
  pass.set_event(D::GamePlayerStatusChange);
  pass.set_status(D::Gaming);
  pass.set_idx(kUserId);
  pass.set_targetidx(2002);
  pass.set_ptstatus(D::DominoPassSelf);
  pass.set_paymoney(300);
  Event(pass);
  EXPECT_EQ(H(0)->flyingCoins.size(), 6u);
  EXPECT_EQ(Toast(), "No tile to play");
  Run(3.0f);
  EXPECT_TRUE(H(0)->flyingCoins.empty());
  EXPECT_EQ(H(1)->winNumText->text(), "+300");

  // 4. Trust shows its mask; a tap on it cancels trust.
  D::GameEventPub trust;
  trust.set_roomid(kRoomId);
  trust.set_event(D::SystemTrust);
  trust.set_status(D::Gaming);
  trust.set_idx(kUserId);
  Event(trust);
  ASSERT_TRUE(Shown("tuoguan_mask"));
  Tap(table()->trustMask.Get());
  EXPECT_FALSE(Shown("tuoguan_mask"));
  sent = Requests(kDominoMsg, D::DominoCommand_GameOperate, 3);
  D::GameOperateReq cancel;
  ASSERT_TRUE(cancel.ParseFromString(sent.back()));
  EXPECT_EQ(cancel.op(), D::SystemTrustCancel);

  // 5. A chat line from seat 2 shows its bubble and the badge.
  D::GameRoomPlayerChatToAllPub chat;
  chat.set_command(D::PlayerChatAllPub);
  chat.set_idx(2003);
  chat.set_msg("<b>good game</b>");
  PushDomino(D::PlayerChatAllPub, chat);
  Frame();
  EXPECT_TRUE(Shown("Bottom/talk/RedPoint"));
  EXPECT_EQ(table()->chatBadgeText->text(), "1");
  EXPECT_TRUE(H(2)->msgObj && H(2)->msgObj->activeInHierarchy());

  // 6. The result: hands face up, coins from every payer, the sum on the winner, "triple".
  D::GameEventPub result;
  result.set_roomid(kRoomId);
  result.set_event(D::GameShowResult);
  result.set_status(D::SettlementResult);
  auto* r = result.mutable_settlementresult();
  r->set_winneridx(kUserId);
  r->set_multiple(3);
  r->set_winnerawardexp(15);
  for (auto [payer, money] : std::vector<std::pair<int32_t, int64_t>>{{2002, 400}, {2003, 250}, {2004, 350}}) {
    auto* p = r->add_payinfos();
    p->set_payeridx(payer);
    p->set_paymoney(money);
  }
  const size_t idleTiles = table()->ownPool.m_objPool[CardItem::kTileName].size();
  ASSERT_EQ(table()->ownLine.m_allObj.size(), 4u);
  Event(result);
  EXPECT_EQ(H(1)->flyingCoins.size(), 6u);
  EXPECT_EQ(H(2)->flyingCoins.size(), 6u);
  EXPECT_EQ(H(3)->flyingCoins.size(), 6u);
  EXPECT_TRUE(Shown("jiesuan"));
  // The line's tiles went back to the pool.
  EXPECT_TRUE(table()->ownLine.m_allObj.empty());
  EXPECT_EQ(table()->ownPool.m_objPool[CardItem::kTileName].size(), idleTiles + 4);
  Run(2.3f);
  EXPECT_EQ(H(0)->winNumText->text(), "+" + VantHelper::OptimizeMoney(1000));
  {
    auto shot = testsupport::Screenshot("domino_table_settlement");
    ASSERT_NE(shot, nullptr);
    // Each payer's number floats on its head (the winner's sum lies under the arriving coins).
    for (auto [seat, text] : std::vector<std::pair<int, std::string>>{{1, "-400"}, {2, "-250"}, {3, "-350"}})
      EXPECT_TRUE(testsupport::DrawsText(H(seat)->loseNumText.Get(), text, testsupport::Ink::LighterThan(190), 2)) << seat;
    EXPECT_GT(CountNear(*shot, H(0)->winNumText.Get(), {255, 220, 60, 255}, 60), 20);
  }
  Run(0.4f);
  EXPECT_FALSE(Shown("jiesuan"));

  // 7. Game over clears the table; back in Prepare the menu's exit quits the room.
  RoomStatus(D::PubGameOver);
  Frame();
  RoomStatus(D::PubRoomPrepare);
  Frame();
  ASSERT_NE(table()->roomMenu, nullptr);
  table()->OnMenuClick();
  Frame();
  ASSERT_TRUE(Shown("UIDominoMenu"));
  Tap(table()->roomMenu->exitButton.Get());
  Requests(kDominoMsg, D::QuitRoom, 1);
  D::QuitRoomRsp quit;
  quit.set_command(D::QuitRoom);
  quit.set_result(Dic::Success);
  PushDomino(D::QuitRoom, quit);
  Frame();
  EXPECT_FALSE(InDomino());
  // A plain exit: back to the hall without the mode selection.
  EXPECT_EQ(returns, std::vector<std::string>{"- hall"});
}

}  // namespace
}  // namespace dominotest

namespace dominotest {
namespace {

TEST_F(TableGameTest, ADropMidHandEntersAgainAndRebuildsTheLineInPlace) {
  FourSeats(D::Gaming);
  // A hand running with three tiles on the line.
  const std::vector<D::Domino> lineTiles = {Events::FirstLine(), Events::At(Events::Tile(21, 6, 4), 3, 4, 0, 20),
                                            Events::At(Events::Tile(9, 2, 1), 4, 3, 20, 0)};
  Event(Events::Info(2003, Events::SmallHands(), lineTiles));
  Event(Events::Turn(2002));
  Run(2.0f);
  std::map<int32_t, engine::Vector3> before;
  for (const auto& t : lineTiles) {
    const LineTile* laid = table()->ownLine.GetCardItemByID(t.id());
    ASSERT_TRUE(laid && laid->item) << t.id();
    before[t.id()] = laid->item->transform()->localPosition();
  }
  UIDomino* window = table();

  auto options = script->hall().Options();
  options.runningMatchRoomId = kRoomId;
  options.runningMatchGameId = 10021;
  script->hall().SetOptions(options);
  const size_t logins = script->hall().Logins().size();
  const size_t enters = FramesOf(kDominoMsg, D::EnterRoom);
  peer->service.CloseAllWs();
  ASSERT_TRUE(Until([&] { return !net()->IsConnected(); }));
  RelinkUntil([&] { return FramesOf(kDominoMsg, D::EnterRoom) > enters; });
  ASSERT_GT(script->hall().Logins().size(), logins);
  const auto again = Requests(kDominoMsg, D::EnterRoom, enters + 1);
  EXPECT_EQ(Raw(again.back()), "1: 13\n3: " + std::to_string(kRoomId) + "\n4: \"1.0.0\"\n");
  EXPECT_TRUE(InDomino());
  EXPECT_EQ(table(), window);

  // The server's room and its game info rebuild the table at once, where it was.
  Enter(Room({{10, 2, kUserId}, {11, 3, 2002}, {12, 1, 2003}, {13, 4, 2004}}, D::Gaming));
  Event(Events::Info(2003, Events::SmallHands(), lineTiles));
  // Laid again from the pool, not left from before, and placed without a move.
  EXPECT_EQ(table()->ownLine.m_allObj.size(), 3u);
  for (const auto& t : lineTiles) {
    const LineTile* laid = table()->ownLine.GetCardItemByID(t.id());
    ASSERT_TRUE(laid && laid->item) << t.id();
    EXPECT_EQ(laid->item->transform()->localPosition(), before[t.id()]) << t.id();
  }
  EXPECT_EQ(Hand(0).m_cardList.size(), 5u);

  // Dropped again with no match left: the table is left for the hall.
  options.runningMatchRoomId = 0;
  script->hall().SetOptions(options);
  peer->service.CloseAllWs();
  ASSERT_TRUE(Until([&] { return !net()->IsConnected(); }));
  RelinkUntil([&] { return !InDomino(); });
  EXPECT_FALSE(InDomino());
  ASSERT_FALSE(returns.empty());
  EXPECT_EQ(returns.back(), "- hall");
}

}  // namespace
}  // namespace dominotest
