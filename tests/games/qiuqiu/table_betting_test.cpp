// The betting controls of the QiuQiu table window: the labels and the requests of the action
// buttons over the stage's bet levels, the pre-selections, the raise panel with its slider and
// presets, the display of every player's action and the rolling pot counter. Taps are injected
// pointer events; the requests are the bytes the loopback server received.
#include <gtest/gtest.h>

#include "engine/tween/tween_manager.h"
#include "engine/ui/selectable.h"
#include "games/qiuqiu/table_hand_fixture.h"

namespace qiuqiutest {
namespace {

using Game::QiuQiu::CardBehaviour;
using Req = std::pair<std::int32_t, std::int64_t>;

class TableBettingTest : public TableHandTest {
 protected:
  // The own turn with these levels (base bet 100): the action buttons slide in.
  void OwnTurn(std::int32_t lastCode, std::int64_t highest, std::int64_t own, std::int64_t chips) {
    Levels(lastCode, highest, own, chips);
    Tip(kSelf);
    Run(0.4f);
  }
};

// One row of the decision table: the levels, what the buttons read, and what each tap sends.
struct TurnCase {
  const char* name;
  std::int32_t lastCode;
  std::int64_t highest, own, chips;
  const char* callLabel;  // empty: the call button is hidden
  int callFont;
  const char* raiseLabel;
  Req call;            // sent by the call button (when shown)
  Req raise;           // sent by the raise button; code 0: it opens the raise panel instead
};

TEST_F(TableBettingTest, TheActionButtonsFollowTheStageLevelsAndSendTheirRequest) {
  const std::vector<TurnCase> cases{
      {"nobody bet yet", 0, 0, 0, 5000, "Check", 52, "Raise", {1, 0}, {0, 0}},
      {"own total matches the highest", 2, 500, 500, 5000, "Check", 52, "Raise", {1, 0}, {0, 0}},
      {"a check stage with a higher total", 1, 300, 0, 5000, "Check", 52, "Raise", {1, 0}, {0, 0}},
      {"a raise to call", 2, 800, 200, 5000, "Call\n600", 36, "Raise", {3, 600}, {0, 0}},
      {"chips exactly the call", 3, 800, 200, 600, "Call\n600", 36, "All in", {5, 600}, {5, 600}},
      {"chips below the call", 2, 800, 200, 500, "", 36, "All in", {0, 0}, {5, 500}},
      {"chips below the lowest raise", 2, 800, 200, 700, "Call\n600", 36, "All in", {3, 600}, {5, 700}},
  };
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::string button : {"fold", "call", "raise"}) {
      SCOPED_TRACE(button);
      OwnTurn(c.lastCode, c.highest, c.own, c.chips);
      ASSERT_TRUE(Shown(ui()->OperateBtns));
      ASSERT_TRUE(Shown(ui()->Btns));
      EXPECT_FALSE(Shown(ui()->Togs));
      EXPECT_EQ(Shown(ui()->IkutButton), *c.callLabel != 0);
      if (*c.callLabel) {
        EXPECT_EQ(ui()->IkutCnt->text(), c.callLabel);
        EXPECT_EQ(ui()->IkutCnt->fontSize(), c.callFont);
      }
      EXPECT_EQ(ui()->NaikCnt->text(), c.raiseLabel);
      const size_t before = ActionRequests().size();
      if (button == "fold") {
        Tap(ui()->BalikButton);
        EXPECT_EQ(ActionRequests(before + 1).back(), Req(4, 0));
      } else if (button == "call") {
        if (!*c.callLabel) {
          table()->HideActionGroups();
          continue;
        }
        Tap(ui()->IkutButton);
        EXPECT_EQ(ActionRequests(before + 1).back(), c.call);
      } else if (c.raise.first == 0) {
        Tap(ui()->NaikButton);
        EXPECT_TRUE(Shown(ui()->AddBets)) << "the raise panel opens";
        EXPECT_EQ(ActionRequests().size(), before);
        EXPECT_EQ(sounds.back(), "click");
        Tap(ui()->AddBets);  // its background closes it
        EXPECT_FALSE(Shown(ui()->AddBets));
        table()->HideActionGroups();
        continue;
      } else {
        Tap(ui()->NaikButton);
        EXPECT_EQ(ActionRequests(before + 1).back(), c.raise);
        EXPECT_FALSE(Shown(ui()->AddBets)) << "no panel for an all-in";
      }
      EXPECT_FALSE(Shown(ui()->OperateBtns)) << "a send hides the controls";
    }
  }
  // The bytes of one request as the server read them.
  EXPECT_EQ(DecodeRaw(ClientBodies(pb::QQMsgId_OperateActionRequest).back()), "1: 5\n2: 700\n");
}

TEST_F(TableBettingTest, AllInOrFoldedPlayersAndWatchersSeeNoControls) {
  OwnTurn(0, 0, 0, 5000);
  ASSERT_TRUE(Shown(ui()->Btns));
  data()->selfAllIn = true;
  Tip(kSelf);
  EXPECT_FALSE(Shown(ui()->OperateBtns));
  data()->selfAllIn = false;
  data()->selfFolded = true;
  Tip(kLeft);
  EXPECT_FALSE(Shown(ui()->OperateBtns));
  EXPECT_FALSE(Shown(ui()->Togs));
}

struct PreCase {
  const char* name;
  int mode;  // 1 check-or-fold, 2 check-or-call, 3 call-any
  std::int32_t lastCode;
  std::int64_t highest, own, chips;
  Req sent;
};

TEST_F(TableBettingTest, APreselectionAnswersTheOwnTurnWithoutShowingTheButtons) {
  const std::vector<PreCase> cases{
      {"check-or-fold before any bet", 1, 0, 0, 0, 5000, {1, 0}},
      {"check-or-fold after a bet", 1, 2, 800, 200, 5000, {4, 0}},
      // Matching the highest total allows a check, as for the buttons.
      {"check-or-fold with the total matched", 1, 2, 800, 800, 5000, {1, 0}},
      {"check-or-call checks", 2, 1, 0, 0, 5000, {1, 0}},
      {"check-or-call calls", 2, 2, 800, 200, 5000, {3, 600}},
      {"call-any calls", 3, 3, 900, 100, 5000, {3, 800}},
      {"call-any above the chips goes all-in", 3, 2, 9000, 0, 5000, {5, 5000}},
  };
  for (const PreCase& c : cases) {
    SCOPED_TRACE(c.name);
    // While the left player acts, the toggles show and take the choice.
    Levels(c.lastCode, c.highest, c.own, c.chips);
    Tip(kLeft);
    Run(0.4f);
    ASSERT_TRUE(Shown(ui()->Togs));
    EXPECT_FALSE(Shown(ui()->Btns));
    engine::Toggle* toggle = c.mode == 1 ? ui()->FollowTog.Get() : c.mode == 2 ? ui()->CekTog.Get() : ui()->IkutTog.Get();
    Tap(toggle);
    ASSERT_TRUE(toggle->isOn());
    EXPECT_EQ(table()->preselection, c.mode);
    EXPECT_EQ(sounds.back(), "click") << "the toggles click";
    const size_t before = ActionRequests().size();
    Tip(kSelf);
    EXPECT_EQ(ActionRequests(before + 1).back(), c.sent);
    EXPECT_FALSE(Shown(ui()->Btns));
    EXPECT_FALSE(Shown(ui()->OperateBtns));
    EXPECT_EQ(table()->preselection, 0);
    EXPECT_FALSE(toggle->isOn());
  }
  EXPECT_EQ(ui()->FollowCnt->text(), "Check/Fold");
}

TEST_F(TableBettingTest, ARaiseByAnotherPlayerClearsCheckOrCallButNotCallAny) {
  Levels(0, 0, 0, 5000);
  Tip(kLeft);
  Run(0.4f);
  Tap(ui()->CekTog);
  ASSERT_EQ(table()->preselection, 2);
  // The left player raises to 800: the amount to call changes, the choice does not carry over.
  Action(kLeft, 2, 800, 4200, 1100);
  EXPECT_EQ(ui()->CekTogCnt->text(), "Call\n800");
  EXPECT_EQ(ui()->CekTogCnt->fontSize(), 36);
  EXPECT_EQ(table()->preselection, 0);
  EXPECT_FALSE(ui()->CekTog->isOn());
  // Call-any stays through a raise; above the own chips the label reads all-in.
  Tip(kRight);
  Run(0.4f);
  Tap(ui()->IkutTog);
  ASSERT_EQ(table()->preselection, 3);
  Action(kRight, 2, 6000, 0, 7100);
  EXPECT_EQ(ui()->CekTogCnt->text(), "All in");
  EXPECT_EQ(ui()->CekTogCnt->fontSize(), 50);
  EXPECT_EQ(table()->preselection, 3);
  const size_t before = ActionRequests().size();
  Tip(kSelf);
  EXPECT_EQ(ActionRequests(before + 1).back(), Req(5, 5000));
  EXPECT_FALSE(Shown(ui()->Btns));
}

TEST_F(TableBettingTest, TheRaiseSliderFromTheLowestRaiseToAllIn) {
  // Lowest raise 1,250 (highest 1,050 + two base bets); 10,000 chips.
  OwnTurn(2, 1050, 0, 10000);
  Tap(ui()->NaikButton);
  ASSERT_TRUE(Shown(ui()->AddBets));
  ASSERT_EQ(ui()->AddCoins.size(), 10u);
  EXPECT_EQ(table()->raiseMin, 1250);
  EXPECT_EQ(table()->raiseAmount, 1250);
  EXPECT_EQ(ui()->AddBetNum->text(), Money(1250));
  EXPECT_EQ(ui()->TotalNum->text(), Money(10000));
  EXPECT_FALSE(Shown(ui()->Allin));
  EXPECT_FLOAT_EQ(ui()->Slider->value(), 0.2f);
  auto lit = [&] {
    int n = 0;
    for (const auto& c : ui()->AddCoins) n += Shown(c);
    return n;
  };
  EXPECT_EQ(lit(), 2);
  // Half way: five pictures, 1,250 + ceil(8,750 / 8 x 3) = 4,532, down to thousands.
  ui()->Slider->SetValue(0.5f);
  EXPECT_EQ(lit(), 5);
  EXPECT_EQ(table()->raiseAmount, 4000);
  EXPECT_EQ(ui()->AddBetNum->text(), Money(4000));
  // Back below the lowest point: the slider is held there and the amount is the lowest raise
  // itself, not 1,000 (the rounding would go below what the server takes).
  ui()->Slider->SetValue(0.05f);
  EXPECT_FLOAT_EQ(ui()->Slider->value(), 0.2f);
  EXPECT_EQ(lit(), 2);
  EXPECT_EQ(table()->raiseAmount, 1250);
  // The top: every picture, all the chips, the all-in mark.
  ui()->Slider->SetValue(1.0f);
  EXPECT_FLOAT_EQ(ui()->Slider->value(), 1.0f);
  EXPECT_EQ(lit(), 10);
  EXPECT_EQ(table()->raiseAmount, 10000);
  EXPECT_TRUE(Shown(ui()->Allin));
  EXPECT_FALSE(Shown(ui()->AddBetNum));
  Tap(ui()->AddCoinBtn);
  EXPECT_EQ(ActionRequests(1).back(), Req(5, 10000));
  EXPECT_FALSE(Shown(ui()->AddBets));
  EXPECT_FALSE(Shown(ui()->OperateBtns));

  // A lowest raise under 1,000 would round to 0; it stays at the lowest raise.
  OwnTurn(0, 0, 0, 10000);
  Tap(ui()->NaikButton);
  ui()->Slider->SetValue(0.6f);
  ui()->Slider->SetValue(0.2f);
  EXPECT_EQ(table()->raiseAmount, 200);
  Tap(ui()->AddCoinBtn);
  EXPECT_EQ(ActionRequests(2).back(), Req(2, 200));
  EXPECT_EQ(DecodeRaw(ClientBodies(pb::QQMsgId_OperateActionRequest).back()), "1: 2\n2: 200\n");
}

TEST_F(TableBettingTest, PresetsTheChipsCannotCoverAreNotInteractable) {
  // Highest 1,000, own 0, 3,000 chips: the presets cost 1,500, 2,000, 3,000 and 6,000.
  OwnTurn(2, 1000, 0, 3000);
  Tap(ui()->NaikButton);
  ASSERT_EQ(ui()->AddBtn.size(), 4u);
  std::vector<bool> usable;
  for (const auto& b : ui()->AddBtn) usable.push_back(b->interactable());
  EXPECT_EQ(usable, (std::vector<bool>{true, true, true, false}));
  Tap(ui()->AddBtn[3]);
  EXPECT_TRUE(ActionRequests().empty()) << "a tap on a disabled preset sends nothing";
  Tap(ui()->AddBtn[2]);  // exactly the own chips: all-in
  EXPECT_EQ(ActionRequests(1).back(), Req(5, 3000));
  OwnTurn(2, 1000, 0, 3000);
  Tap(ui()->NaikButton);
  Tap(ui()->AddBtn[0]);
  EXPECT_EQ(ActionRequests(2).back(), Req(2, 1500));
  EXPECT_FALSE(Shown(ui()->AddBets));
}

TEST_F(TableBettingTest, APotRollCutShortSettlesAndAWideTotalShowsTheCountersHighest) {
  const size_t slots = ui()->BetsNum.size();
  auto digits = [&] {
    std::string s;
    for (size_t j = 0; j < slots; ++j) s += ui()->BetsNum[j]->text();
    return s;
  };
  auto settled = [&] {
    for (size_t j = 0; j < slots; ++j) {
      EXPECT_FLOAT_EQ(ui()->BetsNum[j]->transform()->localPosition().y, 2.0f) << j;
      EXPECT_FALSE(Shown(ui()->BetsText[j])) << j;
    }
  };
  // 100, 150 and 200 within 0.1 s: the tens digit rolls twice, each roll cut by the next.
  table()->NumScroll(100);
  Run(0.05f);
  table()->NumScroll(150);
  Run(0.05f);
  table()->NumScroll(200);
  Run(0.4f);
  EXPECT_EQ(digits().substr(0, 3), "002");
  settled();
  // More digits than the counter holds.
  table()->NumScroll(123456789012345LL);
  Run(0.4f);
  EXPECT_EQ(digits(), std::string(slots, '9'));
  settled();
}

TEST_F(TableBettingTest, ThePotCounterRollsOnlyTheDigitsThatChange) {
  table()->NumScroll(1250);
  Run(0.3f);
  auto digits = [&] {
    std::string s;
    for (size_t j = 0; j < 4; ++j) s += ui()->BetsNum[j]->text();
    return s;
  };
  EXPECT_EQ(digits(), "0521");  // units first
  table()->NumScroll(1500);
  Run(0.1f);
  std::vector<bool> rolling;
  for (size_t j = 0; j < 5; ++j) rolling.push_back(ui()->BetsNum[j]->transform()->localPosition().y > 2.5f);
  EXPECT_EQ(rolling, (std::vector<bool>{false, true, true, false, false}));
  EXPECT_TRUE(Shown(ui()->BetsText[1]));
  EXPECT_EQ(ui()->BetsText[2]->text(), "5");
  EXPECT_FALSE(Shown(ui()->BetsText[0]));
  Run(0.3f);
  EXPECT_EQ(digits(), "0051");
  for (size_t j = 0; j < 4; ++j) {
    EXPECT_FLOAT_EQ(ui()->BetsNum[j]->transform()->localPosition().y, 2.0f);
    EXPECT_FALSE(Shown(ui()->BetsText[j]));
  }
}

TEST_F(TableBettingTest, EachActionShowsItsBubbleSoundAndMarks) {
  data()->GetPlayer(kLeft)->gender = 2;
  struct Row {
    std::int32_t user, code;
    const char* tip;   // empty: the bubble stays hidden
    const char* sound;  // empty: none
  };
  const std::vector<Row> rows{
      {kLeft, 1, "Check", "qiuqiu_check"},
      {kLeft, 2, "Raise:", ""},
      {kRight, 3, "Call:", ""},
      {kLeft, 5, "", "qiuqiu_all_in_female"},
      {kRight, 5, "", "qiuqiu_all_in_male"},
      {kRight, 4, "", "qiuqiu_fold"},
      {kSelf, 4, "", "qiuqiu_fold"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.user) + " code " + std::to_string(r.code));
    const int local = data()->GetLocalSeat(r.user);
    sounds.clear();
    Action(r.user, r.code, 700, 3000, 2100);
    EXPECT_EQ(TextIn(SeatView(local).goldNum), Money(3000));
    EXPECT_EQ(Shown(SeatView(local).operateTip), r.code != 4);
    if (*r.tip) {
      const std::string tip = TextIn(SeatView(local).tipCnt);
      EXPECT_EQ(tip, r.code == 1 ? std::string("Check") : r.tip + Money(700));
    }
    if (r.code == 5) {
      EXPECT_EQ(TextIn(SeatView(local).tipCnt), Money(700));
      EXPECT_TRUE(Shown(SeatView(local).allIn));
    }
    if (*r.sound) {
      EXPECT_EQ(Count(r.sound), 1) << r.sound;
    }
    if (r.code == 4) {
      EXPECT_EQ(Shown(SeatView(local).bailk), r.user != kSelf) << "Bailk marks other players only";
      EXPECT_TRUE(Shown(SeatView(local).bailkMask));
    }
  }
  // The bubble leaves half a second after the next deal asks the tips out.
  table()->HideAllActionTips();
  Run(0.6f);
  EXPECT_FALSE(Shown(SeatView(1).operateTip));
}

TEST_F(TableBettingTest, TheTurnCountdownRunsOnTheActingSeatAndStopsAtTheAction) {
  Levels(0, 0, 0, 5000);
  Tip(kLeft, 30);  // at most 10 s
  EXPECT_EQ(table()->turnCountdownSeat, 1);
  Run(0.2f);
  EXPECT_TRUE(Shown(SeatView(1).countDown));
  EXPECT_EQ(TextIn(SeatView(1).countDownTime), "10");
  Run(3.0f);
  EXPECT_EQ(TextIn(SeatView(1).countDownTime), "7");
  Action(kLeft, 1, 0, 5000, 300);
  EXPECT_EQ(table()->turnCountdownSeat, -1);
  EXPECT_FALSE(Shown(SeatView(1).countDown));
  // A count-down with no time left starts nothing.
  Tip(kRight, 0.2);
  Run(0.2f);
  EXPECT_FALSE(Shown(SeatView(6).countDown));
  EXPECT_TRUE(ActionRequests().empty()) << "the end of a turn count-down sends nothing";
}

}  // namespace
}  // namespace qiuqiutest
