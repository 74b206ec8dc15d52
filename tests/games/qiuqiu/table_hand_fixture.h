#pragma once
// A hand at the QiuQiu table window: the local player entered at server seat 3 with players
// 2001 (seat 2, local 1) and 2002 (seat 4, local 6), the server's frames of a hand built from
// the generated classes, the stage's bet levels, and the action and compare requests the
// loopback server received.
#include <string>
#include <utility>
#include <vector>

#include "core/util/time_helper.h"
#include "core/util/vant_helper.h"
#include "games/qiuqiu/table_window_fixture.h"
#include "engine/resources/texture2d.h"
#include "engine/ui/image.h"
#include "support/drawn_text.h"
#include "support/screenshot.h"

namespace qiuqiutest {

class TableHandTest : public TableWindowTest {
 protected:
  static constexpr std::int32_t kLeft = 2001;   // local seat 1
  static constexpr std::int32_t kRight = 2002;  // local seat 6

  void SetUp() override {
    TableWindowTest::SetUp();
    Enter();
    ASSERT_NE(table(), nullptr);
    ASSERT_NE(ui(), nullptr);
    Frame();
  }

  static std::string Money(std::int64_t v) { return VantHelper::OptimizeMoney(v); }

  // A count-down value that has `seconds` left by the room's clock.
  std::int64_t In(double seconds) const {
    return data()->timeStamp + static_cast<std::int64_t>(seconds * 1000) +
           (TimeHelper::GetLocalTimestampMs() - TimeHelper::roomSyncLocalMs);
  }

  // ---- the server's frames ----
  // The result's parts: a revealed hand, a pool paid to one winner.
  static void AddResultHand(pb::CardResultNotify& r, std::int32_t user, const std::vector<pb::CardInfo>& cards) {
    auto* p = r.add_playercards();
    p->set_userid(user);
    p->set_cardtype(1);
    for (const auto& c : cards) *p->add_cards() = c;
  }
  static void AddResultPool(pb::CardResultNotify& r, std::int64_t amount, std::int32_t user, std::int64_t total) {
    auto* p = r.add_betpools();
    p->set_betnum(amount);
    auto* g = p->add_getplayers();
    g->set_userid(user);
    g->set_getbetsnum(amount);
    g->set_totalbets(total);
  }
  void Tip(std::int32_t userId, double seconds = 10) {
    pb::OperateTipNotify tip;
    tip.set_userid(userId);
    tip.set_countdown(In(seconds));
    tip.set_roomid(kRoom);
    Server(pb::QQMsgId_OperateTipNotify, tip);
  }
  void Prepare(double seconds) {
    pb::GamePrepareNotify p;
    p.set_countdown(In(seconds));
    p.set_roomstate(pb::WaitingReady);
    p.set_roomid(kRoom);
    Server(pb::QQMsgId_GamePrepareNotify, p);
  }
  // The hand starts with the banker at server seat 2 (local 1), an ante of 100 from each seat
  // and the given own tiles.
  void Start(const std::vector<pb::CardInfo>& cards) {
    pb::GameStartNotify start;
    *start.add_joinedplayer() = Player(kSelf, 3);
    *start.add_joinedplayer() = Player(kLeft, 2);
    *start.add_joinedplayer() = Player(kRight, 4);
    start.set_bankerid(2);
    for (const auto& c : cards) *start.add_cards() = c;
    auto* ante = start.add_betsinfo();
    ante->set_count(1);
    ante->set_betvalue(100);
    start.set_totalbets(300);
    start.set_roomstate(pb::Playing);
    start.set_roomid(kRoom);
    Server(pb::QQMsgId_GameStartNotify, start);
  }
  // The whole hand of four, the fourth dealt to the three seats.
  void LastCard(const std::vector<pb::CardInfo>& hand, std::int32_t cardType) {
    pb::SendLastCardNotify last;
    for (const auto& c : hand) *last.add_cards() = c;
    for (auto id : {kSelf, kLeft, kRight}) last.add_userid(id);
    last.set_cardtype(cardType);
    last.set_roomid(kRoom);
    Server(pb::QQMsgId_SendLastCardNotify, last);
  }
  void Action(std::int32_t userId, std::int32_t code, std::int64_t stageTotal, std::int64_t chipsLeft, std::int64_t pot) {
    pb::OperateActionNotify a;
    a.set_userid(userId);
    a.set_actioncode(code);
    a.set_addtotalbets(stageTotal);
    a.set_operatebets(chipsLeft);
    a.set_totalbets(pot);
    a.set_roomid(kRoom);
    Server(pb::QQMsgId_OperateActionNotify, a);
  }
  void CompareTip(double seconds, const std::vector<std::int32_t>& ids) {
    pb::OperateCompareTipNotify t;
    t.set_countdown(In(seconds));
    t.set_roomstate(pb::Comparing);
    t.set_roomid(kRoom);
    for (auto id : ids) t.add_userid(id);
    Server(pb::QQMsgId_OperateCompareTipNotify, t);
  }

  // A betting stage with these levels and own chips, as the logic manager keeps them.
  void Levels(std::int32_t lastCode, std::int64_t highest, std::int64_t own, std::int64_t chips) {
    data()->roomState = pb::Playing;
    data()->lastActionCode = lastCode;
    data()->lastMaxBets = highest;
    data()->selfMaxBets = own;
    data()->GetPlayer(kSelf)->carryBets = chips;
  }

  // ---- the client's requests ----
  std::vector<std::pair<std::int32_t, std::int64_t>> ActionRequests(size_t atLeast = 0) {
    ClientBodies(pb::QQMsgId_OperateActionRequest, atLeast);
    std::vector<std::pair<std::int32_t, std::int64_t>> out;
    for (const auto& r : Sent<pb::OperateActionRequest>(kQQ, pb::QQMsgId_OperateActionRequest))
      out.emplace_back(r.actioncode(), r.betsvalue());
    return out;
  }
  std::vector<std::vector<std::int32_t>> CompareRequests(size_t atLeast = 0) {
    ClientBodies(pb::QQMsgId_OperateCompareRequest, atLeast);
    std::vector<std::vector<std::int32_t>> out;
    for (const auto& r : Sent<pb::OperateCompareRequest>(kQQ, pb::QQMsgId_OperateCompareRequest))
      out.emplace_back(r.cardflags().begin(), r.cardflags().end());
    return out;
  }

  using TableWindowTest::Tap;
  void Tap(const engine::Component* c) {
    ASSERT_NE(c, nullptr);
    Frame();
    Tap(c->gameObject());
  }

  // Captures the table and checks that every own tile is drawn face up: no blank turning picture
  // over it, and pip pixels (black or red, far darker than the face) inside each half that has
  // pips.
  void ExpectOwnTilesShowPips(const std::string& shotName, size_t tiles) {
    auto shot = testsupport::Screenshot(shotName);
    ASSERT_NE(shot, nullptr);
    auto* cards = Game::QiuQiu::CardBehaviour::Existing();
    ASSERT_NE(cards, nullptr);
    const auto& own = cards->GetSeatCards(0);
    ASSERT_EQ(own.size(), tiles) << shotName;
    for (size_t i = 0; i < own.size(); ++i) {
      const auto& v = own[i];
      EXPECT_TRUE(Shown(v.face)) << shotName << " tile " << i;
      EXPECT_FALSE(v.rollover && Shown(v.rollover->gameObject())) << shotName << " tile " << i;
      for (auto [half, pips] : {std::pair{v.topImage, v.topNum}, {v.bottomImage, v.bottomNum}}) {
        if (pips == 0) continue;
        ASSERT_NE(half, nullptr);
        const engine::RectInt r = testsupport::ScreenRectOf(half->GetComponent<engine::Image>());
        int ink = 0;
        for (int x = r.x; x < r.x + r.width; ++x)
          for (int y = r.y; y < r.y + r.height; ++y)
            if (x >= 0 && y >= 0 && x < shot->width() && y < shot->height()) {
              const engine::Color32 c = shot->GetPixel32(x, y);
              ink += (3 * c.r + 6 * c.g + c.b) / 10 < 150;
            }
        EXPECT_GE(ink, pips * 3) << shotName << " tile " << i << ": " << pips << " pips not drawn";
      }
    }
  }

  int Count(const std::string& sound) const {
    int n = 0;
    for (const auto& s : sounds) n += s == sound;
    return n;
  }
};

}  // namespace qiuqiutest
