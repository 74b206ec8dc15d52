// The QiuQiu jackpot entry on the fake clock: stages against the limit and the clips they play,
// the digit wheels, the reset bubble, the title and the buttons.
#include <gtest/gtest.h>

#include "core/localization.h"
#include "core/world_manager.h"
#include "engine/anim/animator.h"
#include "engine/ui/image.h"
#include "games/qiuqiu/qq_jackpot_item.h"
#include "games/qiuqiu/table_parts_fixture.h"
#include "hall/jackpot/jackpot_rule_window.h"
#include "ui/framework/ui_manager.h"
#include "ui/input/button_pro.h"
#include "ui/text/text_pro.h"

namespace qiuqiutest {
namespace {

using Game::QiuQiu::QQJackpotItem;
using Trelm::UGUIPro::ButtonPro;
using Trelm::UGUIPro::TextPro;
namespace jp = KorvelDomino::Jackpot;

// Records every state the stage animations enter.
struct EnterLog : engine::StateMachineBehaviour {
  // One list serves both animators and outlives a test, so it has to be cleared before each step
  // whose entries are compared.
  static inline std::vector<std::string> entered;
  void OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo& info, int) override {
    entered.push_back(info.name);
  }
};

// Builds the jackpot entry by hand instead of from a prefab. The fields InitSkin and UpdateData
// work on are wired in SetUp, so a field newly used by the component needs a matching object
// there.
class QQJackpotItemTest : public TablePartsTest {
 protected:
  void SetUp() override {
    // The real rules window, which the rules buttons open.
    CopyWindows({"JackpotRuleWindow"});
    TablePartsTest::SetUp();
    // The current world is static state that outlives the test, so it is saved here and put back
    // in TearDown.
    savedWorld_ = WorldManager::curWorldEnum;
    WorldManager::curWorldEnum = WorldEnum::QiuQiuWorld;
    EnterLog::entered.clear();
    item = engine::GameObject::CreateUI("Jackpot", table)->AddComponent<QQJackpotItem>();
    auto* root = item->transform();
    auto text = [&](const std::string& name, engine::Transform* parent) {
      return engine::GameObject::CreateUI(name, parent)->AddComponent<TextPro>();
    };
    auto button = [&](const std::string& name) { return engine::GameObject::CreateUI(name, root)->AddComponent<ButtonPro>(); };
    item->QQTitle = text("QQTitle", root);
    item->ShellIcon = engine::GameObject::CreateUI("ShellIcon", root);
    item->RpIcon = engine::GameObject::CreateUI("RpIcon", root);
    for (int i = 0; i < 4; ++i) {
      TextPro* digit = text("num" + std::to_string(i), root);
      // Wheel 0 is the units digit and stands rightmost. Higher places go left in steps of 30, so
      // the thousands wheel is at -90.
      digit->transform()->SetLocalPosition({-30.0f * i, 0, 0});
      item->BetsNum.push_back(digit);
      // The incoming digit is a child of its wheel and therefore moves along with it during a
      // roll.
      item->BetsText.push_back(text("in", digit->transform()));
    }
    item->TopExplain = engine::GameObject::CreateUI("TopExplain", root);
    item->TopExplainTxt = text("TopExplainTxt", item->TopExplain->transform());
    item->BotExplain = engine::GameObject::CreateUI("BotExplain", root);
    item->TopBtn = button("TopBtn");
    item->BotBtn = button("BotBtn");
    item->TopPaoBtn = button("TopPaoBtn");
    item->BotPaoBtn = button("BotPaoBtn");
    // Both animators share this controller, so the log tells which state was entered but not by
    // which animator.
    auto controller = std::make_shared<engine::AnimatorController>();
    for (const char* s : {"idle", "jackpotA2B", "jackpotB2C", "jackpotC2A"}) {
      controller->AddState(s);
      controller->AddBehaviour<EnterLog>(s);
    }
    for (auto** a : {&item->Ani, &item->RpAni}) {
      *a = engine::GameObject::CreateUI("Ani", root)->AddComponent<engine::Animator>();
      (*a)->SetRuntimeAnimatorController(controller);
    }
    for (int i = 0; i < 3; ++i) {
      item->ShellEffect[i] = engine::GameObject::CreateUI("shell", root)->AddComponent<engine::Image>();
      // Starts transparent with a tint of its own, so a test can see that showing the effect
      // raises the alpha and leaves the colour alone.
      item->ShellEffect[i]->SetColor(engine::Color(1, 0.5f, 0.5f, 0));
      item->RpEffect[i] = engine::GameObject::CreateUI("rp", root)->AddComponent<engine::Image>();
    }
    // Runs after the wiring, since it uses those fields. The frame lets the animators enter their
    // first state, and the log is cleared afterwards so that this entry does not count as a stage
    // clip.
    item->InitSkin(Pub(0, 100, 1004));
    Frame();
    EnterLog::entered.clear();
  }
  void TearDown() override {
    WorldManager::curWorldEnum = savedWorld_;
    TablePartsTest::TearDown();
  }

  // The goods id picks the skin: the default 1004 gives the shell look, while the last test passes
  // 3 for the other one.
  static jp::PurpleShellTaskPub Pub(int64_t amount, int64_t limit, int32_t goods = 1004) {
    jp::PurpleShellTaskPub p;
    p.set_jackpotamount(amount);
    p.set_jackpotlimit(limit);
    p.set_goodsid(goods);
    return p;
  }
  // Reads the wheels from last to first because wheel 0 holds the units, so an amount of 120 reads
  // "0120".
  std::string Digits() const {
    std::string s;
    for (auto it = item->BetsNum.rbegin(); it != item->BetsNum.rend(); ++it) s += (*it)->text();
    return s;
  }
  // Counts finished rolls in `rolled`, which lets the tests check that a callback is neither lost
  // nor repeated.
  void Update(int64_t amount, int64_t limit, bool immediate) {
    item->UpdateData(Pub(amount, limit), [this] { ++rolled; }, immediate);
  }

  QQJackpotItem* item = nullptr;
  // The rule types the open rules windows show.
  std::vector<int32_t> rules() {
    // Visible windows of other types are skipped by the cast, so an empty list means that no rules
    // window is open.
    std::vector<int32_t> out;
    for (const auto& w : ui().VisibleWindows())
      if (auto* r = dynamic_cast<Game::Jackpot::JackpotRuleWindow*>(w.get())) out.push_back(r->ruleType());
    return out;
  }
  int rolled = 0;

 private:
  WorldEnum savedWorld_ = WorldEnum::HallWorld;
};

TEST_F(QQJackpotItemTest, StagesFollowTheAmountAgainstTheLimit) {
  struct Case {
    int64_t amount;
    int32_t stage;
  };
  // The cases sit on the borders: exactly half the limit is still stage 0, one more is stage 1,
  // the limit itself is stage 2, and an amount above it stays there.
  for (const Case& c : {Case{0, 0}, Case{50, 0}, Case{51, 1}, Case{100, 2}, Case{250, 2}}) {
    EXPECT_EQ(QQJackpotItem::StageOf(c.amount, 100), c.stage) << c.amount;
    Update(c.amount, 100, true);
    EXPECT_EQ(item->stage, c.stage);
    // The stage's own effect is active and the other two are off, so the effect of the previous
    // case must have been hidden.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(item->ShellEffect[i]->gameObject()->activeSelf(), i == c.stage);
    EXPECT_FLOAT_EQ(item->ShellEffect[c.stage]->color().a, 1);
    EXPECT_FLOAT_EQ(item->ShellEffect[c.stage]->color().g, 0.5f);
  }
}

TEST_F(QQJackpotItemTest, AnimatedStageChangesPlayOnlyTheClipOfTheNewStage) {
  // The amount jumps from 0 to the limit, from stage 0 straight to 2. The clip of the skipped
  // stage 1, jackpotA2B, must not play.
  Update(100, 100, false);
  Frame();
  EXPECT_EQ(EnterLog::entered, std::vector<std::string>{"jackpotB2C"});
  EnterLog::entered.clear();
  Update(100, 100, false);  // no change
  Frame();
  EXPECT_TRUE(EnterLog::entered.empty());
  // 40 is below half of 100, so the stage drops from 2 back to 0 and plays the clip that leads
  // there.
  Update(40, 100, false);
  Frame();
  EXPECT_EQ(EnterLog::entered, std::vector<std::string>{"jackpotC2A"});
  EXPECT_EQ(item->stage, 0);
}

TEST_F(QQJackpotItemTest, DigitsRollOnlyWhereTheyChangeAndTheCallbackRunsOnce) {
  Update(120, 1000, true);
  Run(0.3f);
  EXPECT_EQ(Digits(), "0120");
  EXPECT_EQ(rolled, 1);
  Update(125, 1000, true);
  Frame();
  // From 120 to 125 the units alone differ. One frame into the roll that wheel has left its
  // resting height of 2, while the tens wheel has not moved.
  EXPECT_GT(item->BetsNum[0]->transform()->localPosition().y, 2);
  EXPECT_FLOAT_EQ(item->BetsNum[1]->transform()->localPosition().y, 2);
  EXPECT_TRUE(item->BetsText[0]->gameObject()->activeSelf());
  EXPECT_FALSE(item->BetsText[1]->gameObject()->activeSelf());
  // The incoming text already shows the new digit while the wheel is still rolling.
  EXPECT_EQ(item->BetsText[0]->text(), "5");
  Run(0.3f);
  EXPECT_EQ(Digits(), "0125");
  EXPECT_EQ(rolled, 2);
  // After the roll the wheel is back at its resting place with the new digit, ready to start the
  // next roll from there.
  EXPECT_FLOAT_EQ(item->BetsNum[0]->transform()->localPosition().y, 2);
  EXPECT_FLOAT_EQ(item->BetsNum[0]->transform()->localPosition().x, 0);
  EXPECT_FALSE(item->BetsText[0]->gameObject()->activeSelf());
  // An unchanged amount calls back at once; four wheels for a one-digit amount too.
  Update(125, 1000, true);
  // No frame has run since the update, so the callback came from within UpdateData itself.
  EXPECT_EQ(rolled, 3);
  Update(7, 1000, true);
  Run(0.3f);
  EXPECT_EQ(Digits(), "0007");
  EXPECT_EQ(rolled, 4);
  // A roll cut short by the next still reports once.
  Update(9999, 100000, true);
  Frame();
  // The 9999 roll is one frame old when this one replaces it. Both callbacks are still due once
  // each, which takes the count from 4 to 6.
  Update(10, 100000, true);
  Run(0.3f);
  EXPECT_EQ(Digits(), "0010");
  EXPECT_EQ(rolled, 6);
}

TEST_F(QQJackpotItemTest, TheResetBubbleHidesAfterThreeSecondsUnlessClosedFirst) {
  auto pub = Pub(10, 100);
  pub.set_reset(true);
  // The callback may be null when nobody waits for the roll.
  item->UpdateData(pub, nullptr, false);
  EXPECT_TRUE(item->TopExplain->activeSelf());
  EXPECT_FALSE(item->BotExplain->activeSelf());
  EXPECT_EQ(item->TopExplainTxt->text(), "The jackpot was paid out");
  Run(2.9f);
  EXPECT_TRUE(item->TopExplain->activeSelf());
  // Brings the time to 3.1 seconds, just past the three-second limit.
  Run(0.2f);
  EXPECT_FALSE(item->TopExplain->activeSelf());

  // Closed early: the pending hide is cancelled, so a bubble shown again stays its full time.
  item->JackpotReward(20, 100);
  Run(1.0f);
  // Closing at 1.0 seconds has to cancel the hide that was due at 3.0.
  item->TopPaoBtn->m_ButtonClickEvent.Invoke();
  EXPECT_FALSE(item->TopExplain->activeSelf());
  item->TopExplain->SetActive(true);
  // Now 3.5 seconds after the reward. A hide left pending would have fired 2.0 seconds into this
  // run and closed the bubble that was shown again by hand.
  Run(2.5f);
  EXPECT_TRUE(item->TopExplain->activeSelf());
}

TEST_F(QQJackpotItemTest, TitleOnlyInTheUsersLanguageAndTheQiuQiuWorld) {
  const int32_t mine = static_cast<int32_t>(Trelm::UGUIPro::LocalizationManager::Instance().CurrentLanguage());
  auto pub = Pub(0, 100);
  auto* other = pub.add_jackpottitle();
  // The foreign title comes first in the list, so taking the first entry without comparing
  // languages would show "Other".
  other->set_languageid(mine + 1);
  other->set_content("Other");
  auto* own = pub.add_jackpottitle();
  own->set_languageid(mine);
  own->set_content("Jackpot");
  // A marker text that neither title contains, so an untouched label can be told from one that was
  // written.
  item->QQTitle->SetText("-");
  WorldManager::curWorldEnum = WorldEnum::HallWorld;
  item->UpdateData(pub, nullptr, true);
  EXPECT_EQ(item->QQTitle->text(), "-");
  WorldManager::curWorldEnum = WorldEnum::QiuQiuWorld;
  item->UpdateData(pub, nullptr, true);
  EXPECT_EQ(item->QQTitle->text(), "Jackpot");
}

TEST_F(QQJackpotItemTest, InitSkinTwiceKeepsOneListenerPerButtonAndPicksTheCurrency) {
  // SetUp has already called InitSkin once, so this is the second call. Listeners added without
  // removing the old ones would make the counts below 2.
  item->InitSkin(Pub(0, 100, 3));
  for (auto* b : {item->TopBtn, item->BotBtn, item->TopPaoBtn, item->BotPaoBtn})
    EXPECT_EQ(b->m_ButtonClickEvent.GetListenerCount(), 1u);
  item->TopBtn->m_ButtonClickEvent.Invoke();
  EXPECT_EQ(rules(), std::vector<int32_t>{40007});
  // The window is closed before the next click, so the second match can come from the bottom
  // button alone.
  ui().HideWindow("JackpotRuleWindow");
  ASSERT_TRUE(rules().empty());
  item->BotBtn->m_ButtonClickEvent.Invoke();
  EXPECT_EQ(rules(), std::vector<int32_t>{40007}) << "the bottom button opens the same rules";
  EXPECT_FALSE(item->Ani->gameObject()->activeSelf());
  EXPECT_TRUE(item->RpAni->gameObject()->activeSelf());
  EXPECT_FALSE(item->ShellIcon->activeSelf());
  EXPECT_TRUE(item->RpIcon->activeSelf());
  Update(100, 100, true);
  EXPECT_TRUE(item->RpEffect[2]->gameObject()->activeSelf());
  // With the other skin active an update leaves the shell effects alone: the first one is still on
  // from stage 0 in SetUp, although the stage is now 2.
  EXPECT_TRUE(item->ShellEffect[0]->gameObject()->activeSelf());
  EXPECT_TRUE(log.Contains("InitSkin"));
}

}  // namespace
}  // namespace qiuqiutest
