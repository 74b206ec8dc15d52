// The Domino hands over the room on the loopback connection: the deal from the pile, the
// instant deal, the sort, masks, plays by other seats and the user's own play checked against
// its prediction, with the real tile objects, tweens and pool.
#include <gtest/gtest.h>

#include "core/log_to_engine.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "games/domino/domino_table_fixture.h"
#include "net/network_manager.h"
#include "support/log_capture.h"

namespace dominotest {
namespace {

using namespace Game::Domino;
using engine::Vector3;

class DominoHandTest : public DominoTableTest {
 protected:
  void SetUp() override {
    DominoTableTest::SetUp();
    if (HasFatalFailure()) return;
    coretest::LogToEngine();
  }
  static std::vector<int32_t> Ids(const DoCard& seat) {
    std::vector<int32_t> ids;
    for (CardItem* c : seat.m_cardList) ids.push_back(c->id);
    return ids;
  }
  testsupport::LogCapture logs;
};

TEST_F(DominoHandTest, TheDealGoesRoundFromTheDealersSeatTakingThePileFromTheTop) {
  SeatFour();
  Event(Info(2003, FullHands()));
  EXPECT_TRUE(mgr()->isSendCard);
  ASSERT_EQ(cards.startCardObj.size(), 28u);
  Settle();
  // Dealer 2003 sits at seat 2: seats 2, 3, 0, 1 in that order.
  EXPECT_EQ(Seat(2).dealOrder, 0);
  EXPECT_EQ(Seat(3).dealOrder, 1);
  EXPECT_EQ(Seat(0).dealOrder, 2);
  EXPECT_EQ(Seat(1).dealOrder, 3);
  // The user's tiles: sorted by tail then head, descending; tile i from pile index 28 - 4i - 3.
  const auto& own = Seat(0).m_cardList;
  ASSERT_EQ(own.size(), 7u);
  for (size_t i = 0; i < own.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(own[i]->pileIndex, 28 - 4 * static_cast<int32_t>(i) - 3);
    EXPECT_EQ(own[i]->headNum, 6 - static_cast<int32_t>(i));
    EXPECT_EQ(own[i]->transform()->localPosition(), Vector3(56 + 132.0f * i, 0, 0));
    EXPECT_EQ(own[i]->transform()->localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(own[i]->transform()->parent(), Seat(0).parent);
    EXPECT_FALSE(own[i]->CoverShown());
    EXPECT_TRUE(own[i]->ClickEnabled());
  }
  for (int s = 1; s < 4; ++s) {
    EXPECT_EQ(Seat(s).m_cardList.size(), 7u);
    EXPECT_FLOAT_EQ(Seat(s).m_cardList[0]->canvasAlpha->alpha, 0);
    EXPECT_EQ(Seat(s).m_cardList[0]->transform()->localScale(), Vector3(0.7f, 0.7f, 1));
    EXPECT_FALSE(Seat(s).parent->gameObject()->activeSelf()) << s;
  }
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "card_send"), 7);
  EXPECT_TRUE(cards.startCardObj.empty());
  EXPECT_FALSE(mgr()->isSendCard);
  EXPECT_EQ(startPlays.size(), 1u);
  EXPECT_EQ(cards.GetCardNumBySitId(3), 7);
}

TEST_F(DominoHandTest, TheDealIsInstantWithTilesDownWhilePausedOrForAViewer) {
  struct Case {
    const char* name;
    bool lineDown, paused, viewer;
  };
  for (const Case& c : {Case{"tiles on the line", true, false, false}, Case{"paused", false, true, false},
                        Case{"a viewer", false, false, true}}) {
    SCOPED_TRACE(c.name);
    startPlays.clear();
    sounds.clear();
    if (c.viewer)
      Enter(Room({{10, 2, 2001}, {11, 3, 2002}, {12, 1, 2003}, {13, 4, 2004}}));
    else
      SeatFour();
    net()->m_gamePause = c.paused;
    auto hs = SmallHands();
    if (c.viewer) hs[0].first = 2001;
    Event(Info(2003, hs, c.lineDown ? std::vector<D::Domino>{FirstLine()} : std::vector<D::Domino>{}));
    net()->m_gamePause = false;
    // Nothing ran a frame's tween: everything is in place as the event is handled.
    const auto& own = Seat(0).m_cardList;
    ASSERT_EQ(own.size(), 5u);
    for (size_t i = 0; i < own.size(); ++i) {
      // The watched player's tiles wait unseen at the row's point, as other players' do.
      const Vector3 at = c.viewer ? Seat(0).pointTransform->localPosition() : Vector3(56 + 132.0f * i, 0, 0);
      EXPECT_EQ(own[i]->transform()->localPosition(), at);
      EXPECT_FALSE(own[i]->CoverShown());
    }
    EXPECT_EQ(Seat(3).m_cardList[0]->transform()->localPosition(), Seat(3).pointTransform->localPosition());
    EXPECT_FLOAT_EQ(Seat(3).m_cardList[0]->canvasAlpha->alpha, 0);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "card_send"), 0);
    EXPECT_EQ(startPlays.size(), 1u);
    EXPECT_FALSE(mgr()->isSendCard);
    // A viewer's bottom row takes no clicks.
    EXPECT_EQ(own[0]->ClickEnabled(), !c.viewer);
    EXPECT_EQ(board.m_myCardList.size(), c.lineDown ? 1u : 0u);
  }
}

TEST_F(DominoHandTest, OnTheUsersTurnOnlyTilesMatchingAnEndAreUnmasked) {
  SeatFour();
  Running(SmallHands(), {FirstLine()});
  // Ends 6 and 2: 6-5 and 2-0 fit.
  EXPECT_TRUE(cards.isMyturn);
  for (CardItem* c : Seat(0).m_cardList) EXPECT_EQ(c->MaskOn(), c->id != 1 && c->id != 4) << c->id;
  EXPECT_TRUE(logs.Contains("Docard show sitid:0"));
  // The counter's look-ups of the own hand: a double counts once.
  EXPECT_EQ(cards.GetNumByCardPoint(5), 2);
  EXPECT_EQ(cards.GetNumByCardPoint(6), 1);
  EXPECT_EQ(cards.GetMyCard(6, 5), Own(1));
  EXPECT_EQ(cards.GetMyCard(5, 6), nullptr);
  EXPECT_EQ(cards.GetMyCardByID(4), std::make_optional(std::make_pair(2, 0)));
  Event(Turn(2002));
  EXPECT_FALSE(cards.isMyturn);
  for (CardItem* c : Seat(0).m_cardList) EXPECT_TRUE(c->MaskOn()) << c->id;
}

TEST_F(DominoHandTest, PlaysByOtherSeatsComeFromThePoolAndReachTheCounter) {
  SeatFour();
  Running(SmallHands(), {FirstLine()});
  sounds.clear();
  // 2002 (seat 1) plays 6-4 on the left end, 4 outward (head right).
  Event(Play(2002, At(Tile(21, 6, 4), 3, 4, 0, 20)));
  EXPECT_EQ(Ids(Seat(1)), std::vector<int32_t>{22});
  ASSERT_NE(board.GetCardItemByID(21), nullptr);
  CardItem* laid = board.GetCardItemByID(21)->item;
  ASSERT_NE(laid, nullptr);
  EXPECT_EQ(laid->transform()->parent(), scaleArea);
  EXPECT_EQ(window.boardPoints, (std::vector<std::pair<int32_t, int32_t>>{{6, 4}}));
  EXPECT_EQ(sounds, std::vector<std::string>{"card_play"});
  EXPECT_EQ(board.GetLastPoint(1), 4);
  // Seat 3 lays its row leftward once a tile left it.
  Event(Play(2004, At(Tile(26, 4, 0), 3, 4, 0, 21)));
  ASSERT_EQ(Seat(3).m_cardList.size(), 2u);
  for (size_t i = 0; i < 2; ++i)
    EXPECT_EQ(Seat(3).m_cardList[i]->transform()->localPosition(), Vector3(39 - 80.0f * i, 0, 0));
  // A tile the seat does not hold: logged, and still laid from the pool.
  Event(Play(2003, At(Tile(9, 2, 1), 4, 3, 20, 0)));
  EXPECT_TRUE(logs.Contains("不包含"));
  ASSERT_NE(board.GetCardItemByID(9), nullptr);
  EXPECT_NE(board.GetCardItemByID(9)->item, nullptr);
  Settle();
  EXPECT_EQ(laid->transform()->localPosition(), laid->targetPos);
}

TEST_F(DominoHandTest, TheUsersOwnPlayIsCheckedAgainstItsPrediction) {
  SeatFour();
  Running(SmallHands(), {FirstLine()});
  CardItem* tile = Own(1);  // 6-5 fits the left end only
  ASSERT_NE(tile, nullptr);
  const Vector3 slot = tile->transform()->localPosition();
  sounds.clear();
  es->InjectClick(ScreenOf(tile->bg->transform()));
  // First tap: selected, raised, its one drop box shown where the line would lay it.
  EXPECT_TRUE(tile->hasClicked);
  EXPECT_EQ(tile->transform()->localPosition(), Vector3(slot.x, 20, 0));
  EXPECT_EQ(sounds, std::vector<std::string>{"card_selected"});
  EXPECT_EQ(tile->boxCount, 1);
  EXPECT_TRUE(boxes[0]->gameObject()->activeSelf());
  const PromptPlace p = board.PromptFor(true, 6, 5);
  EXPECT_EQ(boxes[0]->transform()->localPosition(), Vector3(p.x, p.y, 0));
  EXPECT_EQ(FramesOf(kDominoMsg, D::DominoCommand_GameOperate), 0u);
  // Second tap: the play for that end, then the local prediction lays it at once.
  es->InjectClick(ScreenOf(tile->bg->transform()));
  auto sent = Requests(kDominoMsg, D::DominoCommand_GameOperate, 1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], OperateBytes(1, 20, 3));
  ASSERT_NE(mgr()->localTempDomino, nullptr);
  ASSERT_NE(board.GetCardItemByID(1), nullptr);
  EXPECT_EQ(board.GetCardItemByID(1)->item, tile);
  EXPECT_EQ(Own(1), nullptr);
  EXPECT_EQ(window.selectedCardId, -1);
  for (PrompBox* b : boxes) EXPECT_FALSE(b->gameObject()->activeSelf());
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "card_play"), 1);
  // The server's echo agrees: nothing is laid twice and the room is not asked for.
  const size_t lineSize = board.m_myCardList.size();
  Event(Play(kUserId, *mgr()->localTempDomino));
  EXPECT_EQ(mgr()->localTempDomino, nullptr);
  EXPECT_EQ(board.m_myCardList.size(), lineSize);
  EXPECT_TRUE(logs.Contains("打出手牌验证成功：1"));
  EXPECT_EQ(FramesOf(kDominoMsg, D::FetchRoomInfo), 0u);

  // The next play's echo lays it at the other turn: the line takes the echo's, the room is not
  // asked for, and the prediction goes.
  Event(Turn(kUserId));
  CardItem* second = Own(4);  // 2-0 on the right end
  ASSERT_NE(second, nullptr);
  es->InjectClick(ScreenOf(second->bg->transform()));
  es->InjectClick(ScreenOf(second->bg->transform()));
  sent = Requests(kDominoMsg, D::DominoCommand_GameOperate, 2);
  EXPECT_EQ(sent[1], OperateBytes(4, 20, 4));
  ASSERT_NE(mgr()->localTempDomino, nullptr);
  D::Domino other = *mgr()->localTempDomino;
  other.set_side(other.side() == 3 ? 4 : 3);
  Event(Play(kUserId, other));
  EXPECT_EQ(mgr()->localTempDomino, nullptr);
  EXPECT_TRUE(logs.Contains("打出手牌验证失败：4"));
  ASSERT_NE(board.GetCardItemByID(4), nullptr);
  EXPECT_EQ(board.GetCardItemByID(4)->side, other.side());
  EXPECT_EQ(Own(4), nullptr);
  EXPECT_EQ(FramesOf(kDominoMsg, D::FetchRoomInfo), 0u);
}

TEST_F(DominoHandTest, AWrongPredictionIsRepairedFromTheEcho) {
  struct Case {
    const char* name;
    D::Domino echo;  // what the server played for the user instead of 6-5 on the left
    bool laid;       // else the line cannot take it and the room is asked for
  };
  const Case cases[] = {
      {"another tile at the other end", At(Tile(4, 2, 0), 4, 3, 20, 0), true},
      {"a neighbour the line does not hold", At(Tile(4, 2, 0), 4, 3, 77, 0), false},
  };
  size_t fetches = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SeatFour();
    Running(SmallHands(), {FirstLine()});
    CardItem* predicted = Own(1);  // 6-5 fits the left end only
    ASSERT_NE(predicted, nullptr);
    es->InjectClick(ScreenOf(predicted->bg->transform()));
    es->InjectClick(ScreenOf(predicted->bg->transform()));
    ASSERT_NE(mgr()->localTempDomino, nullptr);
    ASSERT_NE(board.GetCardItemByID(1), nullptr);
    Settle(0.2f);  // the predicted tile is on its way
    Event(Play(kUserId, c.echo));
    Settle();
    EXPECT_EQ(mgr()->localTempDomino, nullptr);
    // 6-5 is back in the hand, at a slot, upright and usable.
    EXPECT_EQ(board.GetCardItemByID(1), nullptr);
    ASSERT_EQ(Own(1), predicted);
    EXPECT_EQ(predicted->transform()->parent(), Seat(0).parent);
    EXPECT_EQ(predicted->transform()->localEulerAngles(), Vector3::zero());
    std::vector<int32_t> hand;
    for (CardItem* t : Seat(0).m_cardList) hand.push_back(t->id);
    std::sort(hand.begin(), hand.end());
    if (!c.laid) {
      EXPECT_EQ(Requests(kDominoMsg, D::FetchRoomInfo, ++fetches).size(), fetches);
      EXPECT_EQ(board.m_myCardList.size(), 1u);
      continue;
    }
    EXPECT_EQ(hand, (std::vector<int32_t>{1, 2, 3, 5}));
    EXPECT_EQ(FramesOf(kDominoMsg, D::FetchRoomInfo), fetches);
    // The line is the one the server holds: the same tiles at the same places and ends as a
    // line laid from the server's plays alone.
    FillCardArea server;
    server.AddObj(FirstLine(), false);
    server.AddObj(c.echo, false);
    ASSERT_EQ(board.m_myCardList.size(), server.m_myCardList.size());
    for (size_t i = 0; i < server.m_myCardList.size(); ++i) {
      const LineTile& a = board.m_myCardList[i];
      const LineTile& b = server.m_myCardList[i];
      EXPECT_EQ(a.id, b.id) << i;
      EXPECT_EQ(a.side, b.side) << i;
      EXPECT_FLOAT_EQ(a.x, b.x) << i;
      EXPECT_FLOAT_EQ(a.y, b.y) << i;
      EXPECT_FLOAT_EQ(a.rotation, b.rotation) << i;
      ASSERT_NE(a.item, nullptr);
      EXPECT_EQ(a.item->id, a.id);
      EXPECT_EQ(a.item->transform()->localPosition(), Vector3(a.x, a.y, 0)) << i;
    }
    EXPECT_EQ(board.connectData, server.connectData);
    EXPECT_EQ(board.GetLastPoint(0), 0);
    EXPECT_EQ(board.GetLastPoint(1), 6);
    // The next play is laid against the repaired line: 6-5 on the left end.
    Event(Turn(kUserId));
    es->InjectClick(ScreenOf(predicted->bg->transform()));
    es->InjectClick(ScreenOf(predicted->bg->transform()));
    ASSERT_NE(mgr()->localTempDomino, nullptr);
    const D::Domino next = *mgr()->localTempDomino;
    EXPECT_EQ(next.rightdominoid(), 20);
    ASSERT_NE(board.GetCardItemByID(1), nullptr);
    Event(Play(kUserId, next));
    EXPECT_TRUE(logs.Contains("打出手牌验证成功：1"));
  }
}

TEST_F(DominoHandTest, APlayArrivingMidDealFinishesTheDealOnce) {
  SeatFour();
  Event(Info(2003, SmallHands()));
  ASSERT_TRUE(mgr()->isSendCard);
  // 2003 opens with 3-3 before any tile has reached a hand.
  D::Domino open = Tile(23, 3, 3);
  open.set_desksort(3);
  open.set_side(1);
  Event(Play(2003, open));
  EXPECT_FALSE(mgr()->isSendCard);
  EXPECT_EQ(startPlays.size(), 1u);
  EXPECT_TRUE(cards.startCardObj.empty());
  const auto& own = Seat(0).m_cardList;
  ASSERT_EQ(own.size(), 5u);
  for (size_t i = 0; i < own.size(); ++i) {
    EXPECT_EQ(own[i]->transform()->parent(), Seat(0).parent);
    EXPECT_EQ(own[i]->transform()->localPosition(), Vector3(56 + 132.0f * i, 0, 0));
    EXPECT_TRUE(own[i]->ClickEnabled());
  }
  ASSERT_NE(board.GetCardItemByID(23), nullptr);
  Settle();
  EXPECT_EQ(startPlays.size(), 1u);
}

TEST_F(DominoHandTest, BadGameInfoKeepsTheFirstOfTwinIdsAndAnUnseatedDealerStartsAtSeatZero) {
  SeatFour();
  auto hs = SmallHands();
  hs[0].second.push_back(Tile(3, 6, 6));  // a second tile 3
  Event(Info(9999, hs, {FirstLine()}));
  EXPECT_EQ(Seat(0).m_cardList.size(), 5u);
  ASSERT_NE(Own(3), nullptr);
  EXPECT_EQ(Own(3)->headNum, 3);
  EXPECT_TRUE(logs.Contains("the deal starts at seat 0"));
  for (int s = 0; s < 4; ++s) EXPECT_EQ(Seat(s).dealOrder, s);
  // A line tile with pips past 6 is refused: its object goes back to the pool and the room is
  // asked for again.
  const size_t idle = pool.IdleCount(CardItem::kTileName);
  const size_t onLine = board.m_allObj.size();
  D::Domino bad = At(Tile(30, 7, 2), 4, 3, 20, 0);
  board.AddObj(bad, true);
  EXPECT_EQ(board.GetCardItemByID(30), nullptr);
  EXPECT_EQ(board.m_allObj.size(), onLine);
  EXPECT_EQ(pool.IdleCount(CardItem::kTileName), idle);
  EXPECT_EQ(Requests(kDominoMsg, D::FetchRoomInfo, 1).size(), 1u);
}

TEST_F(DominoHandTest, TheResultRevealsTheHandsAndTheTableGoesBackToThePool) {
  SeatFour();
  Running(SmallHands(), {FirstLine()});
  D::GameEventPub result;
  auto* h = result.add_playerdominoes();
  h->set_playerid(2002);
  *h->add_dominoes() = Tile(22, 1, 1);
  *h->add_dominoes() = Tile(21, 6, 4);
  cards.UpdateAllHandCardPoint(result);
  EXPECT_EQ(Seat(1).m_cardList[1]->transform()->localPosition(), Vector3(39, 0, 0));
  EXPECT_TRUE(logs.Contains("结算更新点数：22|1|1"));
  cards.ShowAllDoCard(true);
  EXPECT_TRUE(Seat(1).parent->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(Seat(1).m_cardList[0]->canvasAlpha->alpha, 1);
  EXPECT_FALSE(Seat(0).m_cardList[0]->ClickEnabled());
  board.ClearTableCard();
  EXPECT_TRUE(board.m_allObj.empty());
  cards.ClearListAndDicData(false);
  // The pile's 28 objects (dealt, left over, laid) are all idle again.
  EXPECT_EQ(pool.IdleCount(CardItem::kTileName), 28u);
  EXPECT_EQ(cards.GetCardNumBySitId(0), 0);
  cards.ClearListAndDicData(true);
  EXPECT_EQ(pool.IdleCount(CardItem::kTileName), 0u);
}

}  // namespace
}  // namespace dominotest
