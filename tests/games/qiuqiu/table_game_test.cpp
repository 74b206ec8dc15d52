// A whole QiuQiu game on the table window, as the client boots: from the hall's join request to
// the window, the start, betting with a pre-selection and the raise slider, the fourth tile and
// the compare, the result and its payout, the clearing, and leaving back to the hall; and a
// reconnect in the compare phase that rebuilds the table. The server's frames are real bytes
// over the loopback service, on the fake clock; taps and drags are injected pointer events.
#include <gtest/gtest.h>

#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/anim/legacy_animation.h"
#include "games/qiuqiu/table_hand_fixture.h"
#include "hall/mode_select_window.h"

namespace qiuqiutest {
namespace {

using Game::QiuQiu::CardBehaviour;
using Game::QiuQiu::CoinBehaviour;
using Game::QiuQiu::QiuQiuConfig;

class TableGameTest : public TableHandTest {
 protected:
  static std::vector<pb::CardInfo> Three() { return {Card(1, 6, 6), Card(2, 1, 4), Card(3, 0, 3)}; }
  static std::vector<pb::CardInfo> Four() { return {Card(1, 6, 6), Card(2, 1, 4), Card(3, 0, 3), Card(4, 5, 2)}; }
  std::string DealerClip() const {
    auto* state = ui()->Person->animationState();
    auto entry = state ? state->GetCurrent(0) : nullptr;
    return entry ? entry->AnimationName() : std::string();
  }
  // Leaves from the settings menu; the server accepts the leave.
  void LeaveToHall() {
    const size_t before = FramesOf(kQQ, pb::QQMsgId_OperateExitRequest);
    Tap(ui()->SetButton);
    Tap(ui()->exitBtn);
    ASSERT_FALSE(Dialog() && Dialog()->Visible);
    const auto exits = Requests<pb::OperateExitRequest>(pb::QQMsgId_OperateExitRequest, before + 1);
    ASSERT_EQ(exits.size(), before + 1);
    EXPECT_EQ(exits.back().exitcode(), 1);
    EXPECT_FALSE(exits.back().isbefore());
    pb::OperateExitResponse ok;
    ok.set_exitcode(1);
    ok.set_roomid(kRoom);
    Server(pb::QQMsgId_OperateExitResponse, ok);
    Frame();
    EXPECT_FALSE(WorldManager::IsQiuQiuWorld());
    EXPECT_EQ(table(), nullptr);
    EXPECT_NE(QiuQiuTest::ui().GetWindw<Game::Hall::ModeSelectWindow>(), nullptr);
  }
  // A pointer drag across the slider from its left end to `fraction` of its width.
  void DragSlider(float fraction) {
    engine::Canvas::ForceUpdateCanvases();
    engine::Vector3 c[4];
    ui()->Slider->gameObject()->rectTransform()->GetWorldCorners(c);
    engine::Camera* cam = Trelm::UIFramwork::UIManager::Instance().UICamera();
    const engine::Vector2 a = engine::RectTransformUtility::WorldToScreenPoint(cam, c[0]);
    const engine::Vector2 b = engine::RectTransformUtility::WorldToScreenPoint(cam, c[2]);
    const float y = (a.y + b.y) / 2;
    es->InjectPointerDown({a.x + 1, y});
    for (int i = 1; i <= 8; ++i) es->InjectPointerMove({a.x + (b.x - a.x) * fraction * i / 8, y});
    es->InjectPointerUp({a.x + (b.x - a.x) * fraction, y});
    Frame();
  }
};

TEST_F(TableGameTest, AWholeGameFromTheHallBackToTheHall) {
  // The fixture sat down at a table; from the hall the player joins again.
  LeaveToHall();

  // 1. The hall's join request, the 1003 answer, the window and its count-downs.
  msg()->JoinRoomRequest(3, kRoom);
  ASSERT_EQ(ClientBodies(pb::QQMsgId_JoinRoomRequest, 1).size(), 1u);
  const auto join = Sent<pb::JoinRoomRequest>(kQQ, pb::QQMsgId_JoinRoomRequest);
  EXPECT_EQ(join[0].grade(), 3);
  EXPECT_EQ(join[0].roomid(), kRoom);
  pb::JoinRoomSelfNotify j = Join();
  Enter(j);
  ASSERT_NE(table(), nullptr);
  Frame();
  j.set_countdown(In(5));
  j.set_timestamp(data()->timeStamp);
  Enter(j);
  EXPECT_TRUE(Shown(SeatView(1).joinDown));  // the others are not ready yet
  Prepare(3);
  EXPECT_TRUE(Shown(ui()->CountDown));
  EXPECT_EQ(ui()->time->text(), "3");
  Run(1.1f);
  EXPECT_EQ(ui()->time->text(), "2");

  // 2. The start: the banker mark moves in 0.6 s, the antes fly, the dealer deals three tiles.
  Start(Three());
  EXPECT_TRUE(Shown(ui()->Banker));
  Run(0.3f);
  EXPECT_NE(ui()->Banker->localPosition(), QiuQiuConfig::BankerIconPos[1]);
  Run(0.35f);
  EXPECT_EQ(ui()->Banker->localPosition(), QiuQiuConfig::BankerIconPos[1]);
  EXPECT_EQ(CoinBehaviour::Existing()->deskCoins.size(), 3u);
  bool dealt = false;
  for (int i = 0; i < 64 * 6; ++i) {
    Frame();
    dealt = dealt || DealerClip() == "deal";
  }
  EXPECT_TRUE(dealt);
  EXPECT_FALSE(Shown(ui()->CountDown));
  for (int32_t s : {0, 1, 6}) EXPECT_EQ(CardBehaviour::Existing()->GetSeatCards(s).size(), 3u) << s;
  EXPECT_FALSE(data()->tweenRunning);
  ExpectOwnTilesShowPips("qiuqiu_hand_dealt", 3);

  // Asking to leave while holding tiles asks first; the player stays.
  const size_t exitsBefore = FramesOf(kQQ, pb::QQMsgId_OperateExitRequest);
  Tap(ui()->SetButton);
  Tap(ui()->exitBtn);
  EXPECT_EQ(DialogText(), "Leave now?");
  Dialog()->OnCancelClick();
  Frame();
  EXPECT_FALSE(Until([&] { return FramesOf(kQQ, pb::QQMsgId_OperateExitRequest) > exitsBefore; },
                     std::chrono::milliseconds(250), 0));

  // 3. Another player acts: the pre-selections slide in; call-any, then their raise, and the own
  // turn answers (3, to call) without showing the buttons.
  Tip(kLeft);
  Frame();
  EXPECT_TRUE(Shown(ui()->Togs));
  EXPECT_FALSE(Shown(ui()->Btns));
  Tap(ui()->IkutTog);
  EXPECT_EQ(table()->preselection, 3);
  Action(kLeft, 2, 400, 4500, 700);
  Tip(kSelf);
  auto actions = ActionRequests(1);
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0], std::make_pair(3, std::int64_t{400}));
  EXPECT_FALSE(Shown(ui()->Btns));

  // 5. Each action flies its chips; the pot digits roll to the new total.
  Action(kSelf, 3, 400, 4500, 1100);
  Run(1.5f);
  EXPECT_EQ(ui()->BetsNum[0]->text(), "0");
  EXPECT_EQ(ui()->BetsNum[2]->text(), "1");
  EXPECT_EQ(ui()->BetsNum[3]->text(), "1");
  EXPECT_EQ(TextIn(SeatView(0).goldNum), Money(4500));

  // 6. The fourth tile is dealt; then the own turn of the new stage.
  LastCard(Four(), 1);
  Run(3.0f);
  ASSERT_EQ(CardBehaviour::Existing()->GetSeatCards(0).size(), 4u);
  ExpectOwnTilesShowPips("qiuqiu_hand_fourth_tile", 4);
  // 4. Raise, a drag of the slider, confirm: code 2 with at least the lowest raise.
  Tip(kSelf);
  Frame();
  ASSERT_TRUE(Shown(ui()->Btns));
  Tap(ui()->NaikButton);
  ASSERT_TRUE(Shown(ui()->AddBets));
  EXPECT_EQ(table()->raiseMin, 200);
  DragSlider(0.5f);
  EXPECT_GT(table()->raiseAmount, table()->raiseMin);
  Tap(ui()->AddCoinBtn);
  actions = ActionRequests(2);
  ASSERT_EQ(actions.size(), 2u);
  EXPECT_EQ(actions[1].first, 2);
  EXPECT_GE(actions[1].second, 200);
  EXPECT_EQ(actions[1].second, table()->raiseAmount);
  EXPECT_FALSE(Shown(ui()->AddBets));
  const std::int64_t raised = actions[1].second;
  Action(kSelf, 2, raised, 4500 - raised, 1100 + raised);
  Action(kLeft, 3, raised, 4500 - raised, 1100 + 2 * raised);
  Run(1.5f);

  // 6. The compare: the switch icon moves to the next arrangement, the show button sends it.
  CompareTip(8, {kSelf, kLeft, kRight});
  Frame();
  ASSERT_TRUE(Shown(ui()->ShowBtnBg));
  ASSERT_TRUE(Shown(ui()->SwitchIcon));
  const auto before = CardBehaviour::Existing()->GetMyCardFlags();
  Tap(ui()->SwitchIcon);
  Run(1.0f);
  const auto after = CardBehaviour::Existing()->GetMyCardFlags();
  EXPECT_NE(after, before);
  Tap(ui()->ShowBtn);
  const auto compares = CompareRequests(1);
  ASSERT_EQ(compares.size(), 1u);
  EXPECT_EQ(compares[0], after);
  EXPECT_FALSE(Shown(ui()->ShowBtnBg));

  // 7. The result: hands revealed with their points, the pools paid in order, then experience.
  pb::CardResultNotify r;
  r.set_roomid(kRoom);
  r.set_iswin(true);
  AddResultHand(r, kSelf, Four());
  AddResultHand(r, kLeft, {Card(11, 2, 2), Card(12, 3, 3), Card(13, 1, 0), Card(14, 4, 4)});
  AddResultPool(r, 1100 + raised, kSelf, 5600);
  AddResultPool(r, raised, kLeft, 4500);
  auto* e = r.add_expplayers();
  e->set_userid(kSelf);
  e->set_getexp(20);
  Server(pb::QQMsgId_CardResultNotify, r);
  Run(0.6f);
  EXPECT_TRUE(Shown(SeatView(1).cardDot));
  ExpectOwnTilesShowPips("qiuqiu_hand_showdown", 4);
  std::vector<std::string> order;
  bool a0 = false, a1 = false, x0 = false;
  for (int i = 0; i < 64 * 14 && !x0; ++i) {
    Frame();
    if (Shown(SeatView(0).addScore) && !a0) order.push_back("score own"), a0 = true;
    if (Shown(SeatView(1).addScore) && !a1) order.push_back("score left"), a1 = true;
    if (Shown(SeatView(0).addExp) && !x0) order.push_back("exp own"), x0 = true;
  }
  EXPECT_EQ(order, (std::vector<std::string>{"score own", "score left", "exp own"}));
  Run(1.5f);
  EXPECT_EQ(TextIn(SeatView(0).goldNum), Money(5600));

  // 8. The table clears.
  pb::GameEndClearCardNotify end;
  end.set_roomid(kRoom);
  end.set_roomstate(pb::End);
  Server(pb::QQMsgId_GameEndClearCardNotify, end);
  EXPECT_TRUE(CardBehaviour::Existing()->GetSeatCards(0).empty());
  EXPECT_EQ(ui()->BetsNum[2]->text(), "0");
  EXPECT_FALSE(data()->showingResult);

  // 9. Leaving from the settings asks nothing once the hand is cleared, and returns to the hall.
  LeaveToHall();
}

TEST_F(TableGameTest, AReconnectInTheComparePhaseRebuildsTheTable) {
  // The link drops while the table compares; the client logs into the hall again and rejoins.
  ASSERT_GT(DropTheLink(), 0u);
  const auto rejoin = Sent<pb::JoinRoomRequest>(kQQ, pb::QQMsgId_JoinRoomRequest);
  ASSERT_EQ(rejoin.size(), 1u);
  EXPECT_EQ(rejoin[0].grade(), 0);
  EXPECT_EQ(rejoin[0].roomid(), kRoom);

  // The answer carries the running hand: four tiles, the pot's chips, and who already confirmed.
  pb::JoinRoomSelfNotify j = Join();
  j.set_roomstate(pb::Comparing);
  auto* rec = j.mutable_recdata();
  rec->set_totalbets(1500);
  for (int i = 0; i < 3; ++i) {
    auto* chips = rec->add_totalbetsinfo();
    chips->set_count(2);
    chips->set_betvalue(100 << i);
  }
  for (const auto& c : Four()) *rec->add_cards() = c;
  for (auto [id, code] : {std::pair{kSelf, 3}, {kLeft, 2}, {kRight, 3}}) {
    auto* p = rec->add_playerdata();
    p->set_userid(id);
    p->set_actioncode(code);
    p->set_addtotalbets(500);
  }
  rec->set_bankerid(2);
  j.set_timestamp(data() ? data()->timeStamp : j.timestamp());
  Enter(j);
  ASSERT_NE(table(), nullptr);
  // The compare count-down and who confirmed come with the room's clock.
  j.mutable_recdata()->set_countdown(In(6));
  for (int id : {kSelf, kLeft}) j.mutable_recdata()->add_userid(id);
  Enter(j);
  Frame();
  EXPECT_TRUE(Shown(ui()->ShowTime));
  EXPECT_EQ(ui()->ComperTime->text(), "6");
  EXPECT_TRUE(Shown(ui()->ShowBtnBg));
  // Players who had confirmed show the tick; the one still deciding shows the dots.
  for (auto [s, clip] : {std::pair{0, "zt_gou"}, {1, "zt_gou"}, {6, "zt_dian"}}) {
    auto* mark = SeatView(s).cardReady->GetComponent<engine::Animation>();
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(Shown(SeatView(s).cardReady)) << s;
    EXPECT_TRUE(mark->IsPlaying(clip)) << s;  // the tick plays once, the dots loop
  }
  // The chips lie in the pot and the pot reads its total.
  EXPECT_EQ(CoinBehaviour::Existing()->deskCoins.size(), 6u);
  Run(0.5f);
  EXPECT_EQ(ui()->BetsNum[2]->text(), "5");
  EXPECT_EQ(ui()->BetsNum[3]->text(), "1");
  // The tiles are back, face up for the own seat.
  Run(1.0f);
  ASSERT_EQ(CardBehaviour::Existing()->GetSeatCards(0).size(), 4u);
  for (const auto& v : CardBehaviour::Existing()->GetSeatCards(0)) EXPECT_TRUE(v.faceShown);
  EXPECT_EQ(CardBehaviour::Existing()->GetSeatCards(1).size(), 4u);
  EXPECT_FALSE(data()->reconnectSnapshot);
}

}  // namespace
}  // namespace qiuqiutest
