// The table jackpot at the real Domino table: the hall server of the loopback service pushes the
// four jackpot frames (hall frames, bodies from the generated classes) while it stands in as the
// Domino server, on the fake clock. The queue hands out one message at a time; the panel built
// from its packed template slides, shows the tasks and flies the shells to the user's counter.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <cstdint>
#include <string>
#include <vector>

#include "competition/jackpot/jackpot_ctrl.h"
#include "competition/jackpot/jackpot_mgrs.h"
#include "assets/config/config_conter.h"
#include "core/app_config.h"
#include "device/music_manager.h"
#include "core/localization.h"
#include "core/util/utils.h"
#include "core/util/vant_helper.h"
#include "engine/tween/ease.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "hall/jackpot/jackpot_rule_window.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/tween/tween_manager.h"
#include "games/domino/domino_jackpot_item.h"
#include "games/domino/table_window_fixture.h"
#include "hall/jackpot/jack_pot_base_item.h"
#include "support/log_capture.h"
#include "support/screenshot.h"
#include "support/drawn_text.h"
#include "ui/input/button_pro.h"
#include "ui/text/text_pro.h"

namespace dominotest {
namespace {

namespace jpb = KorvelDomino::Jackpot;
using Game::Hall::JackpotCtrl;
using Game::Hall::JackpotDataMgr;
using Game::Hall::JackpotMsgMgr;
using Game::Jackpot::JackPotBaseItem;
using Game::Jackpot::JackPotShell;

constexpr int32_t kDomino = 10021;
constexpr int32_t kQiuQiu = 10023;

// One task of a state: its id, its name per language and its rewards (goods id, count).
struct TaskSpec {
  int32_t id;
  std::string english;
  std::string indonesian;
  std::vector<std::pair<int32_t, int64_t>> rewards;
};

jpb::PurpleShellTaskPub State(jpb::JackpotStatus status, int32_t game = kDomino, const std::vector<TaskSpec>& tasks = {}) {
  jpb::PurpleShellTaskPub p;
  p.set_status(status);
  p.set_gameid(game);
  p.set_jackpotamount(52000);
  p.set_jackpotlimit(100000);
  p.set_goodsid(1004);
  for (const TaskSpec& t : tasks) {
    auto* info = p.add_taskinfos();
    info->set_id(t.id);
    auto* en = info->add_displayname();
    en->set_languageid(1);
    en->set_content(t.english);
    auto* in = info->add_displayname();
    in->set_languageid(2);
    in->set_content(t.indonesian);
    for (auto [goods, count] : t.rewards) {
      auto* r = info->add_reward();
      r->set_goodsid(goods);
      r->set_count(count);
    }
  }
  return p;
}

const std::vector<TaskSpec> kThreeTasks = {{501, "Win 3 games", "Menang 3 kali", {{1004, 1500}}},
                                          {502, "Play 10 games", "Main 10 kali", {{3, 20}}},
                                          {503, "Score 100", "Skor 100", {{3, 5}, {1004, 250000}}}};

jpb::PurpleShellTaskRewardPub TaskReward(int32_t task, int32_t goods = 1004, int32_t game = kDomino) {
  jpb::PurpleShellTaskRewardPub r;
  r.set_gameid(game);
  r.set_taskid(task);
  r.set_purpleshelldelta(1500);
  r.set_purpleshelltotal(4200);
  r.set_goodsid(goods);
  return r;
}

// The jackpot element of the table template.
nlohmann::json& JackpotElement(nlohmann::json& window) {
  for (auto& c : window["children"])
    if (c["name"] == "UIContent")
      for (auto& e : c["children"])
        if (e["name"] == "Jackpot") return e;
  throw std::runtime_error("the table template has no jackpot element");
}

class TableJackpotTest : public TableWindowTest {
 protected:
  void SetUp() override {
    CopyWindows({"JackpotRuleWindow"});
    TableWindowTest::SetUp();
    if (HasFatalFailure()) return;
    // As the rule module's update does once its bundles are in place.
    ConfigConter::ReloadRuleConfig();
    for (UIEventEnum id : {UIEventEnum::JackPotInitUpdate, UIEventEnum::JackPotTaskReward, UIEventEnum::JackpotReward,
                           UIEventEnum::ShellMoving, UIEventEnum::AddShellCount})
      Listen(id);
  }

  JackpotMsgMgr* jmsg() const { return World::GetExitsMsg<JackpotMsgMgr>(); }
  JackpotDataMgr* jdata() const { return World::GetExitsDataCtrl<JackpotDataMgr>(); }
  engine::GameObject* container() const { return Node("Jackpot"); }
  JackpotCtrl* ctrl() const {
    engine::GameObject* go = container();
    return go ? go->GetComponent<JackpotCtrl>() : nullptr;
  }
  Game::Domino::DominoJackpotItem* item() const {
    JackpotCtrl* c = ctrl();
    return c ? dynamic_cast<Game::Domino::DominoJackpotItem*>(c->item()) : nullptr;
  }
  template <class M>
  void Jackpot(Dic::Command command, const M& m) {
    Push(kHallMsg, command, m);
  }
  // The table with its jackpot element still asleep: its panel is created when it is first shown.
  void EnterWithSleepingPanel() {
    editTemplate = nullptr;
    EnterTable();
    ASSERT_NE(container(), nullptr);
  }
  // The first open state shown and slid in, the queue released.
  void OpenPanel(const std::vector<TaskSpec>& tasks = kThreeTasks) {
    Jackpot(Dic::GameRpInitPub, State(jpb::AllOpen, kDomino, tasks));
    ASSERT_NE(item(), nullptr);
    Run(1.05f);
    ASSERT_FALSE(jmsg()->isWait) << "the slide's end released the queue";
  }
  // The server lets the user leave; the table and its world are gone.
  void Leave() {
    D::QuitRoomRsp quit;
    quit.set_result(Dic::Success);
    PushDomino(D::QuitRoom, quit);
    Frame();
    ASSERT_FALSE(InDomino());
  }
  float PanelY() const { return ctrl()->panel()->GetComponent<engine::RectTransform>()->anchoredPosition.y; }
  size_t ShownShells() const {
    size_t n = 0;
    for (const auto& s : item()->flyingShells)
      if (s->shell && s->shell->activeSelf()) ++n;
    return n;
  }
  // The shells under the panel's shell parent that are still out of the pool.
  size_t ShellsOut() const {
    engine::Transform* par = item()->ShellPar->transform();
    size_t n = 0;
    for (int i = 0; i < par->childCount(); ++i)
      if (par->GetChild(i)->gameObject()->activeSelf()) ++n;
    return n;
  }
};

// A table template whose jackpot element starts hidden and wakes when a test shows it.
class SleepingPanelTest : public TableJackpotTest {
 protected:
  SleepingPanelTest() {
    editTemplate = [](nlohmann::json& w) { JackpotElement(w)["active"] = false; };
  }
  void Wake() {
    container()->SetActive(true);
    Frame();
  }
};

TEST_F(SleepingPanelTest, MessagesWaitForThePanelAndPlayInArrivalOrderSkippingAnotherGamesState) {
  testsupport::LogCapture log;
  // In the hall nothing is taken, and nothing of it is shown later.
  Jackpot(Dic::GameRpInitPub, State(jpb::AllOpen, kDomino, kThreeTasks));
  EXPECT_EQ(log.Count(JackpotMsgMgr::kNotAtTable), 1u);
  ASSERT_NE(jmsg(), nullptr);
  EXPECT_TRUE(jmsg()->MsgAry.empty());

  EnterTable();
  ASSERT_NE(container(), nullptr);
  ASSERT_NE(ctrl(), nullptr);
  EXPECT_EQ(ctrl()->msgMgr, nullptr) << "the jackpot element has not woken";
  EXPECT_TRUE(jmsg()->isWait);
  Jackpot(Dic::GameRpUpdatePub, State(jpb::AllOpen, kQiuQiu, {{9, "QiuQiu task", "-", {{3, 1}}}}));
  Jackpot(Dic::GameRpInitPub, State(jpb::AllOpen, kDomino, kThreeTasks));
  Jackpot(Dic::GameRpTaskRewardPub, TaskReward(502, 3));
  EXPECT_EQ(jmsg()->MsgAry.size(), 3u) << "the queue stays closed until the panel exists";
  EXPECT_TRUE(Heard(UIEventEnum::JackPotInitUpdate).empty());

  Wake();
  // The QiuQiu state is skipped at once, the Domino one shown; the reward waits for its release.
  ASSERT_EQ(Heard(UIEventEnum::JackPotInitUpdate).size(), 1u);
  EXPECT_FALSE(std::any_cast<bool>(Heard(UIEventEnum::JackPotInitUpdate)[0]));
  EXPECT_EQ(jdata()->BaseInfo->gameid(), kDomino);
  ASSERT_NE(item(), nullptr);
  EXPECT_EQ(item()->taskIds, (std::vector<int32_t>{501, 502, 503}));
  EXPECT_EQ(jmsg()->MsgAry.size(), 1u);
  EXPECT_TRUE(Heard(UIEventEnum::JackPotTaskReward).empty());
  Run(1.1f);
  ASSERT_EQ(Heard(UIEventEnum::JackPotTaskReward).size(), 1u) << "the slide's end handed out the reward";
  EXPECT_EQ(item()->flyingShells.size(), 6u);
  EXPECT_EQ(log.Count(JackpotMsgMgr::kNotAtTable), 1u) << "the hall's message was never shown";
}

TEST_F(SleepingPanelTest, AThousandSkippedMessagesDrainOnAFlatStack) {
  // The stack depth at which the first accepted message is shown, after `skipped` skipped ones.
  auto depthAfter = [&](int skipped) {
    uintptr_t depth = 0;
    UIEventControl::EventHandler probe = [&depth](const std::any&) {
      volatile char marker = 0;
      depth = reinterpret_cast<uintptr_t>(&marker);
    };
    UIEventControl::AddListener(UIEventEnum::JackPotInitUpdate, probe);
    EnterTable();
    for (int i = 0; i < skipped; ++i) jmsg()->AddMsgList(Dic::GameRpUpdatePub, Utils::Serialize(State(jpb::AllOpen, kQiuQiu)));
    jmsg()->AddMsgList(Dic::GameRpInitPub, Utils::Serialize(State(jpb::AllClosed)));
    EXPECT_EQ(jmsg()->MsgAry.size(), static_cast<size_t>(skipped) + 1);
    Wake();
    UIEventControl::RemoveListener(UIEventEnum::JackPotInitUpdate, probe);
    EXPECT_NE(depth, 0u);
    EXPECT_TRUE(jmsg()->MsgAry.empty());
    EXPECT_FALSE(jmsg()->isWait) << "the closed state released at once";
    Leave();
    return depth;
  };
  const uintptr_t alone = depthAfter(0);
  const uintptr_t after = depthAfter(1000);
  const auto gap = alone > after ? alone - after : after - alone;
  EXPECT_LT(gap, 1024u) << "the skipped messages deepened the stack by " << gap << " bytes";
}

TEST_F(TableJackpotTest, TheQueueRunsAnIdleMessageAtOnceAndHoldsTheNextUntilTheRelease) {
  EnterTable();
  ASSERT_NE(ctrl(), nullptr);
  EXPECT_FALSE(jmsg()->isWait) << "the new panel opened the queue";
  testsupport::LogCapture log;
  // An unknown command is logged and passed over.
  jmsg()->AddMsgList(static_cast<Dic::Command>(21199), {});
  EXPECT_EQ(log.Count("错误命令:21199"), 1u);
  EXPECT_FALSE(jmsg()->isWait);
  // A body that does not parse is logged and skipped; the last state stays.
  ASSERT_NO_FATAL_FAILURE(OpenPanel());
  Push(kHallMsg, Dic::GameRpUpdatePub, std::string("\xff\xff\xff", 3));
  EXPECT_EQ(log.Count("jackpot message 21151 skipped"), 1u);
  EXPECT_FALSE(jmsg()->isWait);
  EXPECT_EQ(jdata()->BaseInfo->taskinfos_size(), 3);

  // A reward runs at once; a state behind it waits for the flight's end.
  Jackpot(Dic::GameRpTaskRewardPub, TaskReward(501));
  EXPECT_EQ(Heard(UIEventEnum::JackPotTaskReward).size(), 1u);
  Jackpot(Dic::GameRpUpdatePub, State(jpb::AllOpen, kDomino, {{601, "Next", "Lagi", {{1004, 9}}}}));
  EXPECT_EQ(jmsg()->MsgAry.size(), 1u);
  EXPECT_EQ(Heard(UIEventEnum::JackPotInitUpdate).size(), 1u);
  Run(2.5f);
  EXPECT_EQ(Heard(UIEventEnum::AddShellCount).size(), 1u);
  ASSERT_EQ(Heard(UIEventEnum::JackPotInitUpdate).size(), 2u) << "the flight's end handed out the update";
  EXPECT_TRUE(std::any_cast<bool>(Heard(UIEventEnum::JackPotInitUpdate)[1]));
  EXPECT_EQ(item()->taskIds.front(), 601);
  EXPECT_FALSE(jmsg()->isWait) << "the update's display released the queue";
}

// Each step of the panel: what it shows and when the queue is released.
TEST_F(TableJackpotTest, ThePanelSlidesInAndOutAndReleasesOnceAtTheRightMoment) {
  EnterTable();
  testsupport::LogCapture log;
  // A first closed state builds nothing and releases at once.
  Jackpot(Dic::GameRpInitPub, State(jpb::AllClosed));
  EXPECT_EQ(ctrl()->panel(), nullptr);
  EXPECT_FALSE(jmsg()->isWait);
  // A changed state before any panel is released at once too.
  Jackpot(Dic::GameRpUpdatePub, State(jpb::AllOpen, kDomino, kThreeTasks));
  EXPECT_EQ(ctrl()->panel(), nullptr);
  EXPECT_FALSE(jmsg()->isWait);

  // The first open state builds the Domino panel, skins it once and slides it down from one
  // container height above.
  Jackpot(Dic::GameRpInitPub, State(jpb::AllOpen, kDomino, kThreeTasks));
  ASSERT_NE(item(), nullptr);
  EXPECT_EQ(log.Count("InitSkin"), 1u);
  EXPECT_TRUE(jmsg()->isWait);
  const float height = container()->GetComponent<engine::RectTransform>()->rect().height;
  ASSERT_FLOAT_EQ(height, 200);
  // Where an out-back move of one height stands after `e` of its 0.5 s.
  auto slideY = [height](float e) { return height * (1 - engine::EaseCurve::Evaluate(engine::Ease::OutBack, e / 0.5f)); };
  const float frame = 1.0f / 64;
  Run(0.5f);
  EXPECT_NEAR(ctrl()->slide().Elapsed(), 0, 2 * frame) << "the move starts after half a second";
  EXPECT_NEAR(PanelY(), slideY(ctrl()->slide().Elapsed()), 0.05);
  EXPECT_GT(PanelY(), height * 0.8f);
  Run(0.25f);
  EXPECT_NEAR(ctrl()->slide().Elapsed(), 0.25, 2 * frame);
  EXPECT_NEAR(PanelY(), slideY(ctrl()->slide().Elapsed()), 0.05);
  EXPECT_LT(PanelY(), 0) << "out-back overshoots its place half-way";
  EXPECT_TRUE(jmsg()->isWait);
  Run(0.3f);
  EXPECT_FLOAT_EQ(PanelY(), 0);
  EXPECT_FALSE(jmsg()->isWait) << "the slide's end released the queue";
  EXPECT_EQ(log.Count("InitSkin"), 1u);

  // Open while shown: only an update (the Domino panel reports at once).
  Jackpot(Dic::GameRpUpdatePub, State(jpb::AllOpen, kDomino, {{701, "One more", "Satu lagi", {{1004, 7}}}}));
  EXPECT_EQ(item()->taskIds.front(), 701);
  EXPECT_FALSE(engine::Tweens::IsTweening(ctrl()->panel()->transform()));
  EXPECT_FALSE(jmsg()->isWait);

  // Closed while shown: the explanation closes and the panel slides up; the container hides at
  // the end, which releases.
  item()->Explain->SetActive(true);
  Jackpot(Dic::GameRpUpdatePub, State(jpb::AllClosed));
  Run(0.55f);
  EXPECT_FALSE(item()->Explain->activeSelf());
  EXPECT_TRUE(container()->activeSelf());
  EXPECT_TRUE(jmsg()->isWait);
  Run(0.5f);
  EXPECT_FALSE(container()->activeSelf());
  EXPECT_NEAR(PanelY(), height, 0.01);
  EXPECT_FALSE(jmsg()->isWait);

  // Closed while hidden, and a closed task list: released at once.
  Jackpot(Dic::GameRpUpdatePub, State(jpb::AllClosed));
  EXPECT_FALSE(jmsg()->isWait);
  Jackpot(Dic::GameRpUpdatePub, State(jpb::TaskClosed));
  EXPECT_FALSE(jmsg()->isWait);
  // A reward or a jackpot win while hidden shows nothing and releases.
  Jackpot(Dic::GameRpTaskRewardPub, TaskReward(501));
  EXPECT_TRUE(item()->flyingShells.empty());
  EXPECT_FALSE(jmsg()->isWait);
  jpb::PurpleShellJackpotPub win;
  win.set_gameid(kDomino);
  win.set_goodsid(1004);
  Jackpot(Dic::GameRpJackpotRewardPub, win);
  EXPECT_TRUE(item()->flyingShells.empty());
  EXPECT_EQ(log.Count("Domino has no jackpot reward"), 0u);
  EXPECT_FALSE(jmsg()->isWait);

  // Open while hidden: it slides in again and updates with the flag set; the slide's end
  // releases, not the update.
  Jackpot(Dic::GameRpUpdatePub, State(jpb::AllOpen, kDomino, {{801, "Back", "Kembali", {{3, 2}}}}));
  EXPECT_EQ(item()->taskIds.front(), 801);
  EXPECT_TRUE(jmsg()->isWait);
  Run(0.55f);
  EXPECT_TRUE(container()->activeSelf()) << "shown when the move starts";
  EXPECT_TRUE(jmsg()->isWait);
  Run(0.5f);
  EXPECT_NEAR(PanelY(), 0, 0.01);
  EXPECT_FALSE(jmsg()->isWait);
  EXPECT_EQ(log.Count("InitSkin"), 1u) << "skinned once";
}

TEST_F(TableJackpotTest, TasksShowTheirNameInTheLanguageTheirRewardAndTheLastRewardsIcon) {
  EnterTable();
  ASSERT_NO_FATAL_FAILURE(OpenPanel());
  Game::Domino::DominoJackpotItem* it = item();
  ASSERT_EQ(it->Name.size(), 3u);
  struct Slot {
    std::string name, num;
    bool shell, rp;
  };
  const std::vector<Slot> slots = {{"Win 3 games", "1500", true, false},
                                   {"Play 10 games", "20", false, true},
                                   {"Score 100", VantHelper::OptimizeMoney(250000), true, false}};
  for (size_t i = 0; i < slots.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(it->Name[i]->text(), slots[i].name);
    EXPECT_FALSE(it->Name[i]->supportRichText());
    EXPECT_EQ(it->Num[i]->text(), slots[i].num);
    EXPECT_EQ(it->TaskIcon[i]->activeSelf(), slots[i].shell);
    EXPECT_EQ(it->TRpIcon[i]->activeSelf(), slots[i].rp);
  }
  // One task: the other slots keep what they showed. Markup in a name is shown as written.
  Jackpot(Dic::GameRpUpdatePub, State(jpb::AllOpen, kDomino, {{900, "<color=red>Big</color>", "Besar", {{3, 4}}}}));
  EXPECT_EQ(it->Name[0]->text(), "<color=red>Big</color>");
  EXPECT_EQ(it->Name[1]->text(), "Play 10 games");
  EXPECT_EQ(it->Num[2]->text(), slots[2].num);
  EXPECT_TRUE(it->TRpIcon[0]->activeSelf());
  // More tasks than slots: cut.
  std::vector<TaskSpec> four = kThreeTasks;
  four.push_back({504, "Fourth", "Keempat", {{1004, 1}}});
  Jackpot(Dic::GameRpUpdatePub, State(jpb::AllOpen, kDomino, four));
  EXPECT_EQ(it->taskIds, (std::vector<int32_t>{501, 502, 503}));
  // In Indonesian the Indonesian names (the India build speaks English whatever is chosen).
  AppConfig::Instance().AppRegion = AppRegion::Indonesia;
  Trelm::UGUIPro::LocalizationManager::Instance().SetLanguage(LanguageType::Indonesia);
  Jackpot(Dic::GameRpUpdatePub, State(jpb::AllOpen, kDomino, kThreeTasks));
  EXPECT_EQ(it->Name[1]->text(), "Main 10 kali");
  Trelm::UGUIPro::LocalizationManager::Instance().SetLanguage(LanguageType::English);
  // Bad input: no tasks, and a task without rewards, are logged and released.
  testsupport::LogCapture log;
  Jackpot(Dic::GameRpUpdatePub, State(jpb::AllOpen, kDomino, {}));
  Jackpot(Dic::GameRpUpdatePub, State(jpb::AllOpen, kDomino, {{505, "Empty", "Kosong", {}}}));
  EXPECT_EQ(log.Count("has no tasks"), 1u);
  EXPECT_EQ(log.Count("a task without rewards"), 1u);
  EXPECT_FALSE(jmsg()->isWait);
}

TEST_F(TableJackpotTest, ATaskRewardFliesSixShellsAlongTheCurveToTheCounterThenRaisesTheTotal) {
  EnterTable();
  ASSERT_NO_FATAL_FAILURE(OpenPanel());
  Game::Domino::DominoJackpotItem* it = item();
  engine::Transform* target = ctrl()->TargetPos.Get();
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->name(), "shell");
  Jackpot(Dic::GameRpTaskRewardPub, TaskReward(503));
  EXPECT_TRUE(jdata()->IsShellMovePlayed);
  ASSERT_EQ(it->flyingShells.size(), 6u);
  EXPECT_EQ(it->flyingShells[0]->shell->name(), "Shell(Clone)");
  // The path: the closed-form curve at t = 0.1 .. 1.0 from the task's shell icon, none the start.
  const engine::Vector3 start = it->TaskIcon[2]->transform()->position();
  const engine::Vector3 end = target->position();
  const engine::Vector3 control((start.x + end.x) / 2 + 1, (start.y + end.y) / 2 + 1, (start.z + end.z) / 2);
  ASSERT_EQ(it->lastPath.size(), 10u);
  for (int k = 1; k <= 10; ++k) {
    const float t = k / 10.0f, u = 1 - t;
    const engine::Vector3 want = u * u * start + 2 * t * u * control + t * t * end;
    EXPECT_NEAR(it->lastPath[k - 1].x, want.x, 1e-3) << k;
    EXPECT_NEAR(it->lastPath[k - 1].y, want.y, 1e-3) << k;
    EXPECT_GT((it->lastPath[k - 1] - start).magnitude(), 1e-3) << k;
  }
  EXPECT_NEAR(it->lastPath.back().x, end.x, 1e-4);

  // Shell i leaves at 1 + 0.1 i s, spinning forward; its speed drops from 2 to 0.2 over
  // 0.3 + 0.02 i s and rises back from the middle of the path.
  float t = 0;
  std::vector<bool> sawFast(6, false), sawSlow(6, false);
  const float dt = 1.0f / 64;
  while (t < 1.0f - 3 * dt) {
    Frame(dt);
    t += dt;
  }
  EXPECT_EQ(ShownShells(), 0u) << "nothing leaves before a second";
  std::vector<float> firstScale(6, -1);
  for (int step = 0; step < 40 && it->flyingShells.size() == 6; ++step) {
    Frame(dt);
    t += dt;
    for (const auto& s : it->flyingShells) {
      const int i = s->index;
      // (Two frames of slack: the push's own frame may already have moved the clock.)
      if (t >= 1.0f + 0.1f * i + 2 * dt) {
        EXPECT_TRUE(s->shell->activeSelf()) << i << " at " << t;
      } else if (t < 1.0f + 0.1f * i - 2 * dt) {
        EXPECT_FALSE(s->shell->activeSelf()) << i << " at " << t;
      }
      if (!s->shell->activeSelf()) continue;
      const float scale = s->flight.timeScale();
      // At its start the move runs at twice the speed, easing down from there.
      if (firstScale[i] < 0) {
        firstScale[i] = scale;
        sawFast[i] = scale > 1.8f && scale <= 2.0f;
        EXPECT_EQ(s->waypoints, std::vector<int>{0}) << i;
      }
      const float ramped = s->ramp.Elapsed();
      if (s->waypoints.back() < 5 && !s->ramp.IsPlaying() && ramped >= 0.3f + 0.02f * i - 1e-4f) {
        EXPECT_NEAR(scale, 0.2f, 1e-3f) << i;
        EXPECT_NEAR(s->ramp.Duration(), 0.3f + 0.02f * i, 1e-4f) << i;
        sawSlow[i] = true;
      }
    }
  }
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(sawFast[i]) << i << " started at " << firstScale[i];
  EXPECT_TRUE(sawSlow[0]) << "the first shell slowed to 0.2 after 0.3 s";
  // From the middle point the speed rises back to 2 over the same time.
  bool rose = false;
  for (int step = 0; step < 200 && !rose && !it->flyingShells.empty(); ++step) {
    Frame(dt);
    const auto& s = it->flyingShells.front();
    if (!s->waypoints.empty() && s->waypoints.back() >= 5) {
      EXPECT_NEAR(s->ramp.Duration(), 0.3f + 0.02f * s->index, 1e-4f);
      while (s->ramp.IsPlaying() && it->flyingShells.front() == s) Frame(dt);
      if (it->flyingShells.front() == s) {
        EXPECT_NEAR(s->flight.timeScale(), 2.0f, 1e-3f);
      }
      rose = true;
    }
  }
  EXPECT_TRUE(rose);
  for (const auto& s : it->flyingShells) {
    ASSERT_FALSE(s->waypoints.empty());
    EXPECT_EQ(s->waypoints.front(), 0);
  }
  // All land: one ShellMoving each, then one AddShellCount with the delta and total.
  Run(6.0f);
  EXPECT_EQ(Heard(UIEventEnum::ShellMoving).size(), 6u);
  ASSERT_EQ(Heard(UIEventEnum::AddShellCount).size(), 1u);
  const auto shell = std::any_cast<JackPotShell>(Heard(UIEventEnum::AddShellCount)[0]);
  EXPECT_EQ(shell.AddNum, 1500);
  EXPECT_EQ(shell.TotalNum, 4200);
  const size_t moving = static_cast<size_t>(
      std::find(heardOrder.begin(), heardOrder.end(), UIEventEnum::AddShellCount) - heardOrder.begin());
  EXPECT_EQ(std::count(heardOrder.begin(), heardOrder.begin() + static_cast<std::ptrdiff_t>(moving), UIEventEnum::ShellMoving), 6);
  EXPECT_TRUE(it->flyingShells.empty());
  EXPECT_EQ(ShellsOut(), 0u) << "every shell went back to the pool";
  EXPECT_FALSE(jmsg()->isWait);
  EXPECT_FALSE(jdata()->IsShellMovePlayed) << "the table's counter took the total and cleared the flag";
  engine::GameObject* counter = Node("0/player/shell/gold");
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(counter->GetComponent<engine::Text>()->text(), VantHelper::OptimizeMoney(4200));
}

TEST_F(TableJackpotTest, AllSixShellsSpinForwardByTheirOwnTurn) {
  EnterTable();
  ASSERT_NO_FATAL_FAILURE(OpenPanel());
  Jackpot(Dic::GameRpTaskRewardPub, TaskReward(501));
  Game::Domino::DominoJackpotItem* it = item();
  ASSERT_EQ(it->flyingShells.size(), 6u);
  // Each spin ends on its own angle: 360 - 45 i degrees, turned forward from the template's 0.
  for (const auto& s : it->flyingShells) {
    const float from = s->shell->transform()->eulerAngles().z;
    EXPECT_NEAR(from, 0, 0.01) << s->index;
  }
  // Frame by frame each turns forward only; half-way through its second of spin (linear) it has
  // turned half of its own angle.
  std::vector<float> prev(6, 0), total(6, 0);
  std::vector<bool> halfSeen(6, false);
  const float dt = 1.0f / 64;
  float t = 0;
  for (int step = 0; step < 64 * 3 && !it->flyingShells.empty(); ++step) {
    Frame(dt);
    t += dt;
    for (const auto& s : it->flyingShells) {
      const int i = s->index;
      const float z = s->shell->transform()->eulerAngles().z;
      float d = z - prev[i];
      while (d < -180) d += 360;
      while (d > 180) d -= 360;
      EXPECT_GE(d, -0.01f) << "shell " << i << " turned back";
      total[i] += d;
      prev[i] = z;
      const float spun = s->spin.Elapsed();
      if (!halfSeen[i] && spun >= 0.5f && s->spin.IsPlaying()) {
        halfSeen[i] = true;
        EXPECT_NEAR(total[i], (360.0f - 45.0f * i) * spun, 1.0f) << i;
      }
    }
  }
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(halfSeen[i]) << i;
}

// Whether the table played its settlement (its sound is asked for when it shows).
bool SettlementPlayed() {
  return MusicManager::Instance()->clipCache.count(Game::Domino::DominoManager::kSettlementSound) != 0;
}

TEST_F(TableJackpotTest, AResultThatArrivesMidFlightWaitsForTheFlightsEnd) {
  EnterTable(Dic::RoomGold, D::Gaming);
  ASSERT_NO_FATAL_FAILURE(OpenPanel());
  Jackpot(Dic::GameRpTaskRewardPub, TaskReward(501));
  Run(1.2f);
  ASSERT_FALSE(item()->flyingShells.empty());
  testsupport::LogCapture log;
  D::GameEventPub result;
  result.mutable_settlementresult()->set_multiple(2);
  result.set_roomid(kRoomId);
  result.set_event(D::GameShowResult);
  result.set_status(D::SettlementResult);
  result.mutable_settlementresult()->set_winneridx(kUserId);
  mgr()->ChangeSelfPlayerStatus(D::PlayerGaming);
  MusicManager::Instance()->clipCache.erase(Game::Domino::DominoManager::kSettlementSound);
  Event(result);
  ASSERT_NE(mgr()->pendingResultEvent, nullptr);
  EXPECT_FALSE(SettlementPlayed()) << "the result waits for the shells";
  Run(3.0f);
  EXPECT_EQ(Heard(UIEventEnum::AddShellCount).size(), 1u);
  EXPECT_TRUE(SettlementPlayed()) << "the counter's update played the result";
}

TEST_F(TableJackpotTest, StoppingMidFlightPoolsTheShellsAndReleasesOnceWithoutATotal) {
  EnterTable();
  ASSERT_NO_FATAL_FAILURE(OpenPanel());
  // With nothing in flight a stop does nothing: the queue stays with the message being shown.
  Jackpot(Dic::GameRpUpdatePub, State(jpb::AllClosed));
  UIEventControl::Dispatch(UIEventEnum::KillJackPotTween);
  EXPECT_TRUE(jmsg()->isWait) << "the slide still owns the release";
  Run(1.1f);
  Jackpot(Dic::GameRpUpdatePub, State(jpb::AllOpen, kDomino, kThreeTasks));
  Run(1.1f);
  ASSERT_FALSE(jmsg()->isWait);

  Jackpot(Dic::GameRpTaskRewardPub, TaskReward(502, 3));
  EXPECT_EQ(item()->flyingShells.front()->shell->name(), "Rp(Clone)");
  Jackpot(Dic::GameRpUpdatePub, State(jpb::AllOpen, kDomino, {{990, "After", "Sesudah", {{3, 1}}}}));
  Run(1.25f);
  ASSERT_GT(ShownShells(), 0u);
  UIEventControl::Dispatch(UIEventEnum::KillJackPotTween);
  EXPECT_FALSE(jdata()->IsShellMovePlayed);
  EXPECT_TRUE(item()->flyingShells.empty());
  EXPECT_EQ(ShellsOut(), 0u);
  EXPECT_EQ(item()->taskIds.front(), 990) << "released once: the queued update ran";
  EXPECT_FALSE(jmsg()->isWait);
  Run(3.0f);
  EXPECT_TRUE(Heard(UIEventEnum::AddShellCount).empty());
  EXPECT_TRUE(Heard(UIEventEnum::ShellMoving).empty());
}

TEST_F(TableJackpotTest, LeavingMidFlightOrMidSlideReleasesNothingLaterAndTheNextTableWaitsForItsPanel) {
  for (const bool midSlide : {false, true}) {
    SCOPED_TRACE(midSlide ? "mid-slide" : "mid-flight");
    EnterTable();
    if (midSlide) {
      Jackpot(Dic::GameRpInitPub, State(jpb::AllOpen, kDomino, kThreeTasks));
      Run(0.7f);
    } else {
      ASSERT_NO_FATAL_FAILURE(OpenPanel());
      Jackpot(Dic::GameRpTaskRewardPub, TaskReward(501));
      Run(1.3f);
    }
    ASSERT_TRUE(jmsg()->isWait);
    ASSERT_NO_FATAL_FAILURE(Leave());
    Run(3.0f);
    EXPECT_TRUE(jmsg()->isWait) << "nothing opened the queue after the table was gone";
    EXPECT_TRUE(jmsg()->MsgAry.empty());
    EXPECT_FALSE(jdata()->IsShellMovePlayed);
    EXPECT_TRUE(Heard(UIEventEnum::AddShellCount).empty());
    // The next table's first state is shown on its own panel.
    EnterTable();
    Jackpot(Dic::GameRpInitPub, State(jpb::AllOpen, kDomino, {{111, "Fresh", "Baru", {{1004, 3}}}}));
    ASSERT_NE(item(), nullptr);
    EXPECT_EQ(item()->taskIds, std::vector<int32_t>{111});
    Run(1.1f);
    EXPECT_FALSE(jmsg()->isWait);
    ASSERT_NO_FATAL_FAILURE(Leave());
  }
}

TEST_F(TableJackpotTest, AJackpotWinFliesFromTheJackpotIconAndWithoutAPanelShowsNothing) {
  EnterTable();
  jpb::PurpleShellJackpotPub win;
  win.set_gameid(kDomino);
  win.set_jackpotamount(100000);
  win.set_jackpotlimit(100000);
  win.set_purpleshelldelta(900);
  win.set_purpleshelltotal(5100);
  win.set_goodsid(1004);
  testsupport::LogCapture log;
  Jackpot(Dic::GameRpJackpotRewardPub, win);
  EXPECT_FALSE(jmsg()->isWait) << "no panel: released";
  EXPECT_EQ(ctrl()->panel(), nullptr);
  ASSERT_NO_FATAL_FAILURE(OpenPanel());
  Jackpot(Dic::GameRpJackpotRewardPub, win);
  EXPECT_EQ(log.Count("Domino has no jackpot reward (100000 of 100000)"), 1u);
  ASSERT_EQ(item()->lastPath.size(), 10u);
  const engine::Vector3 from = item()->JackIcon->transform()->position();
  EXPECT_NEAR(item()->flyingShells.front()->shell->transform()->position().x, from.x, 1e-3);
  Run(3.5f);
  ASSERT_EQ(Heard(UIEventEnum::AddShellCount).size(), 1u);
  EXPECT_EQ(std::any_cast<JackPotShell>(Heard(UIEventEnum::AddShellCount)[0]).TotalNum, 5100);
  EXPECT_FALSE(jmsg()->isWait);
}

// A table template whose jackpot points at no counter.
class NoCounterTest : public TableJackpotTest {
 protected:
  NoCounterTest() {
    editTemplate = [](nlohmann::json& w) {
      for (auto& comp : JackpotElement(w)["components"])
        if (comp["type"] == "JackpotCtrl") comp["TargetPos"] = "UIContent/NoSuchCounter";
    };
  }
};

TEST_F(NoCounterTest, WithoutACounterNothingFliesTheTotalStillShowsAndTheQueueMovesOn) {
  testsupport::LogCapture log;
  EnterTable();
  EXPECT_EQ(log.Count("no shell counter 'UIContent/NoSuchCounter'"), 1u);
  ASSERT_NO_FATAL_FAILURE(OpenPanel());
  Jackpot(Dic::GameRpTaskRewardPub, TaskReward(501));
  EXPECT_TRUE(item()->flyingShells.empty());
  ASSERT_EQ(Heard(UIEventEnum::AddShellCount).size(), 1u);
  EXPECT_FALSE(jmsg()->isWait);
}

TEST_F(TableJackpotTest, AnUnknownGoodsIdFliesTokensAndAMissingPanelTemplateReleases) {
  EnterTable();
  ctrl()->panelPath = "Assets/GameData/GameHall/Prefabs/Jackpot/Jackpot_NoSuchWorld";
  testsupport::LogCapture log;
  Jackpot(Dic::GameRpInitPub, State(jpb::AllOpen, kDomino, kThreeTasks));
  EXPECT_EQ(log.Count("no jackpot panel 'Assets/GameData/GameHall/Prefabs/Jackpot/Jackpot_NoSuchWorld'"), 1u);
  EXPECT_FALSE(jmsg()->isWait);
  EXPECT_EQ(ctrl()->panel(), nullptr);
  ctrl()->panelPath = "Assets/GameData/GameHall/Prefabs/Jackpot/Jackpot_DominoWorld";
  ASSERT_NO_FATAL_FAILURE(OpenPanel());
  Jackpot(Dic::GameRpTaskRewardPub, TaskReward(502, 7));
  ASSERT_EQ(item()->flyingShells.size(), 6u);
  EXPECT_EQ(item()->flyingShells.front()->shell->name(), "Rp(Clone)");
  EXPECT_EQ(log.Count("goods 7"), 1u);
  Run(3.5f);
  EXPECT_EQ(Heard(UIEventEnum::AddShellCount).size(), 1u);
  EXPECT_FALSE(jmsg()->isWait);
  // A task that is not shown flies from slot 0.
  Jackpot(Dic::GameRpTaskRewardPub, TaskReward(999));
  ASSERT_EQ(item()->flyingShells.size(), 6u);
  EXPECT_NEAR(item()->flyingShells.front()->shell->transform()->position().y,
              item()->TaskIcon[0]->transform()->position().y, 1e-3);
  Run(3.5f);
  EXPECT_EQ(Heard(UIEventEnum::AddShellCount).size(), 2u);
  // A panel without its shell parent flies nothing, and the counter still gets the total.
  item()->ShellPar = nullptr;
  Jackpot(Dic::GameRpTaskRewardPub, TaskReward(501));
  EXPECT_EQ(log.Count("no shell parent or start icon"), 1u);
  EXPECT_TRUE(item()->flyingShells.empty());
  EXPECT_EQ(Heard(UIEventEnum::AddShellCount).size(), 3u);
  EXPECT_FALSE(jmsg()->isWait);
}

TEST_F(TableJackpotTest, TheRulesButtonOpensTheDominoJackpotRules) {
  EnterTable();
  ASSERT_NO_FATAL_FAILURE(OpenPanel());
  item()->Btn->m_ButtonClickEvent.Invoke();
  Game::Jackpot::JackpotRuleWindow* w = nullptr;
  for (const auto& v : ui().VisibleWindows())
    if (auto* r = dynamic_cast<Game::Jackpot::JackpotRuleWindow*>(v.get())) w = r;
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->ruleType(), 40006);
  ASSERT_EQ(w->rows().size(), 1u);
  engine::GameObject* text = w->content().shown();
  ASSERT_NE(text, nullptr);
  EXPECT_FLOAT_EQ(text->GetComponent<engine::RectTransform>()->rect().width, 806);
  EXPECT_EQ(w->dataComponent()->titleTextPro->text(), "Purple shell jackpot");
}

TEST_F(TableJackpotTest, ScreenshotsOfThePanelWithThreeTasksAndOfShellsInFlight) {
  EnterTable(Dic::RoomGold, D::Gaming);
  ASSERT_NO_FATAL_FAILURE(OpenPanel());
  Frame();
  auto shot = testsupport::Screenshot("domino_jackpot_panel");
  ASSERT_NE(shot, nullptr);
  Game::Domino::DominoJackpotItem* it = item();
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(testsupport::DrawsText(it->Name[i], it->Name[i]->text(), testsupport::Ink::LighterThan(150), 2));
    engine::GameObject* icon = (i == 1 ? it->TRpIcon : it->TaskIcon)[i];
    const engine::RectInt r = testsupport::ScreenRectOf(icon->GetComponent<engine::Image>());
    const engine::Color32 c = shot->GetPixel32(r.x + r.width / 2, r.y + r.height / 2);
    if (i == 1)
      EXPECT_GT(c.r, 200) << "an RP token";
    else
      EXPECT_GT(c.b, 200) << "a purple shell";
  }

  Jackpot(Dic::GameRpTaskRewardPub, TaskReward(501));
  Run(1.45f);
  auto mid = testsupport::Screenshot("domino_jackpot_flight");
  ASSERT_NE(mid, nullptr);
  const engine::RectInt from = testsupport::ScreenRectOf(it->TaskIcon[0]->GetComponent<engine::Image>());
  const engine::RectInt to = testsupport::ScreenRectOf(ctrl()->TargetPos.Get());
  int between = 0;
  for (const auto& s : it->flyingShells) {
    if (!s->shell->activeSelf()) continue;
    const engine::RectInt r = testsupport::ScreenRectOf(s->shell->GetComponent<engine::Image>());
    const int cx = r.x + r.width / 2, cy = r.y + r.height / 2;
    EXPECT_LT(cx, from.x + from.width) << s->index;
    EXPECT_GT(cx, to.x) << s->index;
    const engine::Color32 c = mid->GetPixel32(cx + r.width / 3, cy);
    EXPECT_GT(c.b, 180) << "a purple shell is drawn where shell " << s->index << " flies";
    ++between;
  }
  EXPECT_GE(between, 3);
}

}  // namespace
}  // namespace dominotest
