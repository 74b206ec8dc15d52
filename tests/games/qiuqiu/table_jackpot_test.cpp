// The table jackpot at the real QiuQiu table: the hall server pushes the jackpot frames (bodies
// from the generated classes) while the QiuQiu room runs, on the fake clock. The QiuQiu panel is
// built from its packed template; its digits roll before the queue moves on, the shells fly to
// the table's shell counter, and its rules buttons open the jackpot rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/config/config_conter.h"
#include "competition/jackpot/jackpot_ctrl.h"
#include "competition/jackpot/jackpot_mgrs.h"
#include "core/app_config.h"
#include "core/localization.h"
#include "core/util/vant_helper.h"
#include "games/qiuqiu/qq_jackpot_item.h"
#include "games/qiuqiu/table_window_fixture.h"
#include "hall/jackpot/jackpot_rule_window.h"
#include "net/protocol/dictionary.pb.h"
#include "support/log_capture.h"
#include "ui/input/button_pro.h"
#include "ui/text/text_pro.h"

namespace qiuqiutest {
namespace {

namespace jpb = KorvelDomino::Jackpot;
namespace Dic = KorvelDomino::Dictionary;
using Game::Hall::JackpotCtrl;
using Game::Hall::JackpotMsgMgr;
using Game::Jackpot::JackPotShell;
using Game::Jackpot::JackpotRuleWindow;
using Game::QiuQiu::QQJackpotItem;

constexpr int32_t kDomino = 10021;
constexpr int32_t kQiuQiuGame = 10023;

// Only status, game, amount and title vary. The goods id 1004 and task id 71 are fixed here and
// repeated in the reward frames of the tests below, so change them together. Title and task name
// have a single entry each, under language id 1.
jpb::PurpleShellTaskPub State(jpb::JackpotStatus status, int32_t game, int64_t amount, const std::string& title = "Pot") {
  jpb::PurpleShellTaskPub p;
  p.set_status(status);
  p.set_gameid(game);
  p.set_jackpotamount(amount);
  p.set_jackpotlimit(100000);
  p.set_goodsid(1004);
  auto* t = p.add_jackpottitle();
  t->set_languageid(1);
  t->set_content(title);
  auto* task = p.add_taskinfos();
  task->set_id(71);
  auto* name = task->add_displayname();
  name->set_languageid(1);
  name->set_content("Win a pool");
  auto* r = task->add_reward();
  r->set_goodsid(1004);
  r->set_count(300);
  return p;
}

// Enters a table before each test. The tests push a frame with Jackpot(), check what changed at
// once, then let Run() move the clock and check what the animation left behind.
class QiuQiuJackpotTest : public TableWindowTest {
 protected:
  void SetUp() override {
    CopyWindows({"JackpotRuleWindow"});
    TableWindowTest::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so without this check
    // the code below would go on with a table that was never set up.
    if (HasFatalFailure()) return;
    ConfigConter::ReloadRuleConfig();
    Enter();
    ASSERT_NE(table(), nullptr);
    Frame();
    for (UIEventEnum id : {UIEventEnum::JackPotInitUpdate, UIEventEnum::ShellMoving})
      Listen(id);
  }

  JackpotMsgMgr* jmsg() const { return World::GetExitsMsg<JackpotMsgMgr>(); }
  // Looked up afresh on each call, so no pointer is kept across a rebuilt window. It gives null
  // when the node is absent, but table() itself must not be null.
  JackpotCtrl* ctrl() const {
    engine::Transform* t = table()->WindowTransform->Find("UIContent/Jackpot");
    return t ? t->gameObject()->GetComponent<JackpotCtrl>() : nullptr;
  }
  // Null both when there is no panel yet and when the panel is of another type, so a non-null
  // check in a test also proves that the QiuQiu panel was built.
  QQJackpotItem* item() const { return ctrl() ? dynamic_cast<QQJackpotItem*>(ctrl()->item()) : nullptr; }
  template <class M>
  void Jackpot(Dic::Command command, const M& m) {
    Push(halltest::kHallMsg, command, m);
  }
  // BetsNum holds the lowest digit first, so it is read backwards. An amount of 4200 on six labels
  // gives "004200", with the leading zeros kept. item() must not be null.
  std::string Digits() const {
    std::string s;
    for (auto it = item()->BetsNum.rbegin(); it != item()->BetsNum.rend(); ++it) s += (*it)->text();
    return s;
  }
  // One entry for each visible rules window, so comparing with a one-element vector also proves
  // that no second window is open.
  std::vector<int32_t> RuleTypes() {
    std::vector<int32_t> out;
    for (const auto& w : Trelm::UIFramwork::UIManager::Instance().VisibleWindows())
      if (auto* r = dynamic_cast<JackpotRuleWindow*>(w.get())) out.push_back(r->ruleType());
    return out;
  }
  // The UI manager keeps ownership of the window. Fetch the pointer again after a window has been
  // hidden or shown.
  JackpotRuleWindow* RuleWindow() {
    for (const auto& w : Trelm::UIFramwork::UIManager::Instance().VisibleWindows())
      if (auto* r = dynamic_cast<JackpotRuleWindow*>(w.get())) return r;
    return nullptr;
  }
};

TEST_F(QiuQiuJackpotTest, TheQiuQiuPanelTakesOnlyQiuQiuStatesAndAnUpdateWaitsForTheDigitsToRoll) {
  ASSERT_NE(ctrl(), nullptr);
  EXPECT_EQ(ctrl()->panelPath, "Assets/GameData/GameHall/Prefabs/Jackpot/Jackpot_QiuQiuWorld");
  // A Domino state at the QiuQiu table is skipped and the queue moves on.
  Jackpot(Dic::GameRpInitPub, State(jpb::AllOpen, kDomino, 5));
  EXPECT_TRUE(Heard(UIEventEnum::JackPotInitUpdate).empty());
  EXPECT_EQ(ctrl()->panel(), nullptr);
  EXPECT_FALSE(jmsg()->isWait);

  // Markup in the title is shown as written.
  Jackpot(Dic::GameRpInitPub, State(jpb::AllOpen, kQiuQiuGame, 4200, "<b>Pot</b>"));
  ASSERT_NE(item(), nullptr);
  EXPECT_EQ(item()->QQTitle->text(), "<b>Pot</b>");
  EXPECT_FALSE(item()->QQTitle->supportRichText());
  EXPECT_EQ(item()->Name[0]->text(), "Win a pool");
  // Long enough for the first roll to finish; the update below needs a queue that is no longer
  // waiting.
  Run(1.1f);
  EXPECT_EQ(Digits(), "004200");
  EXPECT_FALSE(jmsg()->isWait);

  // Shown: an update only, and the queue waits for the roll.
  Jackpot(Dic::GameRpUpdatePub, State(jpb::AllOpen, kQiuQiuGame, 4321));
  EXPECT_TRUE(jmsg()->isWait) << "the digits are rolling";
  // Arrives in the middle of the roll, so it stays in MsgAry instead of being handled.
  Jackpot(Dic::GameRpUpdatePub, State(jpb::TaskClosed, kQiuQiuGame, 0));
  EXPECT_EQ(jmsg()->MsgAry.size(), 1u);
  Run(QQJackpotItem::kRollSeconds + 0.05f);
  // The closed frame carried an amount of 0, yet the digits stay at 4321: it left the queue
  // without touching them.
  EXPECT_EQ(Digits(), "004321");
  EXPECT_TRUE(jmsg()->MsgAry.empty()) << "the roll's end released the queue and the closed tasks went by";
  EXPECT_FALSE(jmsg()->isWait);
}

TEST_F(QiuQiuJackpotTest, ATaskRewardFliesToTheTablesShellCounterWhichShowsTheTotal) {
  Jackpot(Dic::GameRpInitPub, State(jpb::AllOpen, kQiuQiuGame, 100));
  ASSERT_NE(item(), nullptr);
  Run(1.1f);
  jpb::PurpleShellTaskRewardPub r;
  r.set_gameid(kQiuQiuGame);
  r.set_taskid(71);
  r.set_purpleshelldelta(300);
  r.set_purpleshelltotal(1300);
  r.set_goodsid(1004);
  Jackpot(Dic::GameRpTaskRewardPub, r);
  // Checked before Run() moves the clock, while the shells are still in flight.
  ASSERT_EQ(item()->flyingShells.size(), 6u);
  EXPECT_EQ(ctrl()->TargetPos->name(), "ShellBg");
  Run(4.0f);
  // One event for each of the six shells.
  EXPECT_EQ(Heard(UIEventEnum::ShellMoving).size(), 6u);
  // The counter ends on the total from the frame, 1300, and not on the delta of 300.
  EXPECT_EQ(data()->rpCount, 1300);
  EXPECT_EQ(ui()->shellNum->text(), VantHelper::OptimizeMoney(1300));
  EXPECT_FALSE(jmsg()->isWait);
}

TEST_F(QiuQiuJackpotTest, AJackpotWinShowsTheResetBubbleThenFliesFromTheJackpotIcon) {
  Jackpot(Dic::GameRpInitPub, State(jpb::AllOpen, kQiuQiuGame, 99000));
  Run(1.1f);
  jpb::PurpleShellJackpotPub win;
  win.set_gameid(kQiuQiuGame);
  // This is the pot after the win: the digits go from 99000 to 1000, while the player's own gain
  // and total travel in the two shell fields.
  win.set_jackpotamount(1000);
  win.set_jackpotlimit(100000);
  win.set_purpleshelldelta(5000);
  win.set_purpleshelltotal(8000);
  win.set_goodsid(1004);
  Jackpot(Dic::GameRpJackpotRewardPub, win);
  EXPECT_TRUE(item()->TopExplain->activeSelf()) << "the reset bubble before the flight";
  ASSERT_EQ(item()->flyingShells.size(), 6u);
  // Holds only at the start of the flight, so it must come before the Run() below.
  EXPECT_NEAR(item()->flyingShells.front()->shell->transform()->position().x,
              item()->JackIcon->transform()->position().x, 1e-3);
  Run(4.0f);
  EXPECT_EQ(data()->rpCount, 8000);
  EXPECT_EQ(Digits(), "001000");
  EXPECT_FALSE(jmsg()->isWait);
}

TEST_F(QiuQiuJackpotTest, TheRulesButtonsShowTheQiuQiuPageInTheUsersLanguage) {
  Jackpot(Dic::GameRpInitPub, State(jpb::AllOpen, kQiuQiuGame, 100));
  Run(1.1f);
  struct Case {
    AppRegion region;
    LanguageType language;
    const char* title;
    const char* page;
  };
  for (const Case& c : {Case{AppRegion::India, LanguageType::English, "QiuQiu jackpot", "400071_EN"},
                        Case{AppRegion::Indonesia, LanguageType::Indonesia, "Jackpot QiuQiu", "400071_IN"}}) {
    SCOPED_TRACE(c.page);
    AppConfig::Instance().AppRegion = c.region;
    Trelm::UGUIPro::LocalizationManager::Instance().SetLanguage(c.language);
    // Raises the click event directly, without a pointer tap, so this does not test whether the
    // button can be reached on screen.
    item()->TopBtn->m_ButtonClickEvent.Invoke();
    EXPECT_EQ(RuleTypes(), std::vector<int32_t>{40007});
    JackpotRuleWindow* w = RuleWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->dataComponent()->titleTextPro->text(), c.title);
    ASSERT_NE(w->content().shown(), nullptr);
    // The name only has to contain the page's key, as it may carry more text around it.
    EXPECT_NE(w->content().shown()->name().find(c.page), std::string::npos) << w->content().shown()->name();
    // Hidden before the next case, otherwise RuleTypes() could count this window again.
    Trelm::UIFramwork::UIManager::Instance().HideWindow("JackpotRuleWindow");
  }
  // The localization manager is a singleton, so the language of the last case would otherwise stay
  // in force.
  Trelm::UGUIPro::LocalizationManager::Instance().SetLanguage(LanguageType::English);
  // A type without rows leaves the window empty.
  JackpotRuleWindow::ShowRules(40099);
  JackpotRuleWindow* w = RuleWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->rows().empty());
  EXPECT_EQ(w->content().shown(), nullptr);
  EXPECT_EQ(w->dataComponent()->titleTextPro->text(), "");
}

}  // namespace
}  // namespace qiuqiutest
