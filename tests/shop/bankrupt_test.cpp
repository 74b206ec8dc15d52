// Bankrupt help against the signed-in hall: the service's push and answer on the loopback hall
// server, the pop-up on the window manager's stack, its buttons clicked through the event
// system, the countdown on the fake clock.
#include <gtest/gtest.h>

#include "account/account_context.h"
#include "core/util/vant_helper.h"
#include "engine/ui/selectable.h"
#include "hall/hall_window_hooks.h"
#include "shop/bankrupt/bankrupt_facade.h"
#include "screen_pixels.h"
#include "shop_fixture.h"
#include "net/protocol/protoc_runner.h"
#include "engine/resources/texture2d.h"
#include "engine/ui/image.h"
#include "support/drawn_text.h"
#include "support/log_capture.h"
#include "support/screenshot.h"
#include "ui/framework/ui_manager.h"
#include "ui/text/text_pro.h"

namespace shoptest {
namespace {

using Game::Hall::BankruptFacade;
using Game::Hall::BankruptWindow;
using Trelm::UIFramwork::UIManager;

// One row of the decision: the help already received, its maximum, the trigger and the player's
// gold, then the two expected answers. Both need gold strictly below the trigger. Counts still
// under the maximum then mean protection, and counts at or over it mean the gift: 2/3 with 999
// against 1000 protects, 3/3 with 999 gives the gift, and 1000 gives neither.
struct ProtectCase {
  int32_t recCnt, recMax;
  int64_t trigger, gold;
  bool protect, gift;
};

TEST(BankruptCacheTest, ProtectionAndGiftFollowTheCountsAndTheTrigger) {
  const std::vector<ProtectCase> cases = {
      {2, 3, 1000, 999, true, false},  {2, 3, 1000, 1000, false, false}, {3, 3, 1000, 999, false, true},
      {3, 3, 1000, 1000, false, false}, {0, 0, 1000, 0, false, true},    {4, 3, 1000, 5, false, true},
  };
  for (const auto& c : cases) {
    // The 50000 is the reward. It stays the same in every row, so the answers vary with the
    // counts, the trigger and the gold alone.
    BankruptCache cache{c.recCnt, c.recMax, 50000, c.trigger};
    EXPECT_EQ(cache.CanProtect(c.gold), c.protect) << c.recCnt << "/" << c.recMax << " gold " << c.gold;
    EXPECT_EQ(cache.CanGetGift(c.gold), c.gift) << c.recCnt << "/" << c.recMax << " gold " << c.gold;
  }
}

class BankruptTest : public ShopTest {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    // A fatal assertion in the base SetUp returns from that function only, so this one has to stop
    // by itself before it touches a session that was not set up.
    if (HasFatalFailure()) return;
    BankruptFacade::Reset();
  }
  void TearDown() override {
    // The facade is reset while the base fixture is still up, in the reverse order of SetUp.
    BankruptFacade::Reset();
    ShopTest::TearDown();
  }
  static H::BankruptProtectConfig Config(int32_t max, int64_t reward, int32_t trigger) {
    H::BankruptProtectConfig c;
    c.set_receivemaxcount(max);
    c.set_rewardgold(reward);
    c.set_protecttriggercoin(trigger);
    return c;
  }
  // Plays the service's unasked message. It fills the player's record, without which
  // TryBankruptProtect sends no request.
  void PushCounts(int32_t recCnt, int32_t max, int64_t reward, int32_t trigger) {
    H::BankruptProtectInfoPub pub;
    pub.set_command(D::BankruptProtectInfoPub);
    pub.set_idx(kUserId);
    pub.set_receivecount(recCnt);
    *pub.mutable_config() = Config(max, reward, trigger);
    Push(halltest::kHallMsg, D::BankruptProtectInfoPub, pub);
  }
  // Scripts the hall server's reply to the next request instead of sending anything now, so it has
  // to be called before the request goes out.
  void Answer(D::OperateResult result, int32_t recCnt, int32_t max, int64_t reward, int32_t trigger) {
    H::BankruptProtectResponse rsp;
    rsp.set_command(D::BankruptProtect);
    rsp.set_result(result);
    rsp.set_receivecount(recCnt);
    *rsp.mutable_config() = Config(max, reward, trigger);
    script->hall().ScriptAnswer(D::BankruptProtect, rsp.SerializeAsString());
  }
  // A window that the manager still holds but no longer shows counts as absent, so nullptr here
  // means "not on screen".
  BankruptWindow* Window() const {
    auto* w = UIManager::Instance().GetWindw<BankruptWindow>();
    return w && w->Visible ? w : nullptr;
  }
  // A lost text component reads as "?", which fails the comparison instead of dereferencing null.
  static std::string TextOf(const engine::Weak<Trelm::UGUIPro::TextPro>& t) { return t.Get() ? t.Get()->text() : "?"; }

  std::vector<std::string> actions;
  // Builds a callback that appends its name to `actions`. Comparing the whole list shows which
  // callback ran and also that it ran once. The name is kept as a pointer, so pass a string
  // literal.
  std::function<void()> Record(const char* name) {
    return [this, name] { actions.push_back(name); };
  }
};

TEST_F(BankruptTest, WithoutARecordNothingIsAskedAndTheRefusalRuns) {
  EXPECT_FALSE(BankruptFacade::TryBankruptProtect(0, Record("collect"), Record("notNeeded")));
  EXPECT_EQ(actions, (std::vector<std::string>{"notNeeded"}));
  // A few frames give a request that was queued by mistake time to reach the server before the
  // count is taken.
  for (int i = 0; i < 8; ++i) Frame();
  EXPECT_EQ(FramesOf(halltest::kHallMsg, D::BankruptProtect), 0u);
}

TEST_F(BankruptTest, ThePushFillsTheRecordAndAGrantedAnswerShowsTheWindowWhoseButtonCollects) {
  {
    // The capture is opened before the push so that the line logged while the push is handled
    // falls inside it.
    testsupport::LogCapture log;
    PushCounts(2, 3, 50000, 1000);
    EXPECT_TRUE(log.Contains("低保次数：2/3"));
  }
  ASSERT_TRUE(user()->bankrupt().has_value());
  EXPECT_EQ(user()->bankrupt()->triggerNum, 1000);
  // At the trigger: not bankrupt.
  EXPECT_FALSE(BankruptFacade::TryBankruptProtect(1000, Record("collect"), Record("notNeeded")));
  EXPECT_EQ(actions, (std::vector<std::string>{"notNeeded"}));
  actions.clear();

  Answer(D::Success, 2, 3, 50000, 1000);
  // True means that the request went out, not that help was granted. Neither callback has run yet;
  // the outcome follows with the answer. With 999 against a trigger of 1000 the player is one coin
  // short.
  EXPECT_TRUE(BankruptFacade::TryBankruptProtect(999, Record("collect"), Record("notNeeded")));
  ASSERT_TRUE(Until([&] { return Window() != nullptr; }));
  const auto sent = Sent<H::BankruptProtectRequest>(halltest::kHallMsg, D::BankruptProtect);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].idx(), kUserId);
  EXPECT_EQ(sent[0].command(), D::BankruptProtect);
  BankruptWindow* w = Window();
  EXPECT_EQ(TextOf(w->dataComponent()->CountText), "(2/3)");
  EXPECT_EQ(TextOf(w->dataComponent()->numText), VantHelper::OptimizeMoney(50000));
  EXPECT_EQ(TextOf(w->dataComponent()->SureTextPro), "Collect");
  // Showing the window collects nothing; that waits for the click below.
  EXPECT_TRUE(actions.empty());
  Click(w->dataComponent()->SureButton.Get());
  EXPECT_EQ(actions, (std::vector<std::string>{"collect"}));
  EXPECT_EQ(Window(), nullptr);
}

TEST_F(BankruptTest, ARefusedOrIncompleteAnswerRunsTheRefusalAndShowsNoWindow) {
  PushCounts(0, 3, 50000, 1000);
  Answer(D::Failed, 0, 3, 50000, 1000);
  // The call still returns true, because the refusal is known only once the answer arrives.
  EXPECT_TRUE(BankruptFacade::TryBankruptProtect(10, Record("collect"), Record("notNeeded")));
  ASSERT_TRUE(Until([&] { return !actions.empty(); }));
  EXPECT_EQ(actions, (std::vector<std::string>{"notNeeded"}));
  EXPECT_EQ(Window(), nullptr);

  // Granted without its config: the record stays as the push left it.
  actions.clear();
  // Built by hand because Answer() always sets a config. The count of 9 differs from the recorded
  // 0, so a partial update would show.
  H::BankruptProtectResponse bare;
  bare.set_command(D::BankruptProtect);
  bare.set_result(D::Success);
  bare.set_receivecount(9);
  script->hall().ScriptAnswer(D::BankruptProtect, bare.SerializeAsString());
  testsupport::LogCapture log;
  EXPECT_TRUE(BankruptFacade::TryBankruptProtect(10, Record("collect"), Record("notNeeded")));
  ASSERT_TRUE(Until([&] { return !actions.empty(); }));
  EXPECT_TRUE(log.Contains("without its config"));
  EXPECT_EQ(user()->bankrupt()->recCnt, 0);
  EXPECT_EQ(user()->bankrupt()->recMax, 3);
  EXPECT_EQ(Window(), nullptr);

  // A push without its config keeps the record too.
  H::BankruptProtectInfoPub pub;
  pub.set_receivecount(7);
  Push(halltest::kHallMsg, D::BankruptProtectInfoPub, pub);
  EXPECT_EQ(user()->bankrupt()->recCnt, 0);
}

TEST_F(BankruptTest, ACountdownCountsEachSecondAndCollectsByItselfAndClosingEarlierStopsIt) {
  // The arguments are the received count, the maximum, the reward, the trigger, the collect
  // callback and the countdown in seconds. No push comes first: the call creates the record
  // itself.
  BankruptFacade::PopUpBankruptWindow(1, 3, 20000, 5000, Record("collect"), 3);
  ASSERT_TRUE(Until([&] { return Window() != nullptr; }));
  // The friend room's values overwrite the record.
  EXPECT_EQ(user()->bankrupt()->recCnt, 1);
  EXPECT_EQ(user()->bankrupt()->gold, 20000);
  BankruptWindow* w = Window();
  // The first label is read before any time passes, so the three labels belong to 0, 1 and 2
  // seconds.
  std::vector<std::string> labels{TextOf(w->dataComponent()->SureTextPro)};
  for (int s = 0; s < 2; ++s) {
    Run(1.0f);
    labels.push_back(TextOf(w->dataComponent()->SureTextPro));
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"Collect (3)", "Collect (2)", "Collect (1)"}));
  EXPECT_TRUE(actions.empty());
  // Brings the clock to 3.1 seconds, just past the end of the countdown, so the collect does not
  // hang on an exact 3.0.
  Run(1.1f);
  EXPECT_EQ(actions, (std::vector<std::string>{"collect"}));
  EXPECT_EQ(Window(), nullptr);

  // Closed after one second: one collect, and the countdown never fires again.
  actions.clear();
  BankruptFacade::PopUpBankruptWindow(1, 3, 20000, 5000, Record("collect"), 3);
  ASSERT_TRUE(Until([&] { return Window() != nullptr; }));
  Run(1.0f);
  // The close button collects too, so leaving early does not cost the player the reward.
  Click(Window()->dataComponent()->CloseButton.Get());
  EXPECT_EQ(actions, (std::vector<std::string>{"collect"}));
  EXPECT_FALSE(w->CountingDown());
  // Two seconds were left on the countdown. Running four would add a second "collect" if it were
  // still alive.
  Run(4.0f);
  EXPECT_EQ(actions, (std::vector<std::string>{"collect"}));
}

TEST_F(BankruptTest, TheInstalledHooksCarryTheAnswerAndTheHallsCheck) {
  // The hook used below takes no amount, so the trigger is set to 5,000,000 for the signed-in
  // player's own gold to lie under it.
  PushCounts(0, 3, 50000, 5000000);
  Answer(D::Success, 0, 3, 50000, 5000000);
  // Balance requests may have been sent before this point, so the test compares with this count
  // instead of expecting exactly one.
  const size_t refreshes = FramesOf(halltest::kHallMsg, D::FlushCurrency);
  Game::Hall::HallWindowHooks::sendBankruptRequest();
  ASSERT_TRUE(Until([&] { return Window() != nullptr; }));
  Click(Window()->dataComponent()->SureButton.Get());
  // The hall's collect asks the service for the balances.
  ASSERT_TRUE(Until([&] { return FramesOf(halltest::kHallMsg, D::FlushCurrency) > refreshes; }));
}

// The request as a tool nobody here wrote reads it: the command and the player's id.
TEST_F(BankruptTest, TheRequestFrameReadsAsCommandAndPlayerId) {
  PushCounts(0, 3, 50000, 1000);
  Answer(D::Failed, 0, 3, 50000, 1000);
  EXPECT_TRUE(BankruptFacade::TryBankruptProtect(10, Record("collect"), Record("notNeeded")));
  ASSERT_TRUE(Until([&] { return FramesOf(halltest::kHallMsg, D::BankruptProtect) == 1; }));
  for (const auto& f : script->hall().Frames()) {
    // The server's list also holds other frames, so both the message type and the command have to
    // match.
    if (f.frame.type != halltest::kHallMsg || f.frame.command != D::BankruptProtect) continue;
    const auto r = RunProtoc("--decode_raw", std::string(f.frame.body.begin(), f.frame.body.end()));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // --decode_raw needs no schema and prints the fields it finds by number. The exact comparison
    // therefore also shows that the request carries nothing beyond fields 1 and 2.
    EXPECT_EQ(r.output, "1: 31\n2: " + std::to_string(kUserId) + "\n");
  }
}

// The friend room's gift with its three-second countdown, one second in, on screen.
TEST_F(BankruptTest, ThePopUpWithItsCountdownOnScreen) {
  BankruptFacade::PopUpBankruptWindow(2, 3, 50000, 1000, Record("collect"), 3);
  ASSERT_TRUE(Until([&] { return Window() != nullptr; }));
  Run(1.0f);
  BankruptWindow* w = Window();
  ASSERT_NE(w, nullptr);
  auto* d = w->dataComponent();
  ASSERT_EQ(TextOf(d->SureTextPro), "Collect (2)");
  // Brings the canvases up to date with the label that changed in the last second, before the
  // drawn text is examined.
  engine::Canvas::ForceUpdateCanvases();
  // The counts are dark text on a light panel and the button label is light text on green, so each
  // needs its own threshold.
  const testsupport::Ink dark = testsupport::Ink::DarkerThan(120), light = testsupport::Ink::LighterThan(200);
  EXPECT_TRUE(testsupport::DrawsText(d->CountText.Get(), "(2/3)", dark));
  EXPECT_TRUE(testsupport::DrawsText(d->numText.Get(), VantHelper::OptimizeMoney(50000), dark));
  EXPECT_TRUE(testsupport::DrawsText(d->SureTextPro.Get(), "Collect (2)", light));

  auto shot = testsupport::Screenshot("shop_bankrupt_countdown");
  ASSERT_NE(shot, nullptr);
  // The green collect button, the grey close button, the light panel behind the counts.
  EXPECT_TRUE(NearColour(PixelOf(*shot, d->SureButton.Get(), 0.03f, 0.5f), engine::Color32(51, 158, 92, 255)));
  EXPECT_TRUE(NearColour(PixelOf(*shot, d->CloseButton.Get(), 0.1f, 0.1f), engine::Color32(140, 143, 158, 255)));
  const auto* panel = w->FindPanel()->gameObject()->GetComponent<engine::Image>();
  EXPECT_TRUE(NearColour(PixelOf(*shot, panel, 0.02f, 0.5f), engine::Color32(247, 242, 230, 255)));
  // The countdown goes on to collect by itself.
  Run(2.1f);
  // 1.0 and 2.1 seconds make 3.1, past the three-second countdown, and the list holds a single
  // collect although nothing was clicked.
  EXPECT_EQ(actions, (std::vector<std::string>{"collect"}));
}

}  // namespace
}  // namespace shoptest
