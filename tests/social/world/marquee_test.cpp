// The marquee on the fake clock, fed by hall frames 200 and 201 pushed from the loopback hall
// server through the hall's own handler, built from the packed marquee template.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <iostream>

#include <nlohmann/json.hpp>

#include "account/start_window.h"
#include "chat/emojipro/emoji_text_pro.h"
#include "core/event_manager.h"
#include "core/util/time_helper.h"
#include "core/world_manager.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "net/protocol/hall.pb.h"
#include "social/chat/world/marquee.h"
#include "social/world/world_chat_fixture.h"
#include "support/drawn_text.h"
#include "support/screenshot.h"

namespace worldchattest {
namespace {

namespace H = KorvelDomino::Hall;
using Game::Hall::Marquee;
using Game::Hall::MarqueeCtl;
using Game::Hall::MarqueeFacade;
using State = MarqueeCtl::State;

// The defaults give a notice that is due at once, never ends and has no level limits, so a test
// names only the fields it is about. Tests fill it with designated initializers, which C++
// requires in declaration order, so moving a member breaks them.
struct Notice {
  std::int64_t id = 1;
  std::string text = "Notice one";
  std::int32_t interval = 0;
  std::int32_t minLevel = 0;
  std::int32_t maxLevel = 0;
  std::int64_t startIn = 0;  // ms after the server stamp
  std::int64_t endIn = 0;    // ms after the server stamp; 0: no end
  // 1 adds the notice or updates the one with the same id; the removal test sends 2 to take one
  // out of the rotation.
  std::int32_t operType = 1;
  std::string display;       // raw display content when set
};

class MarqueeTest : public WorldChatTest {
 protected:
  // The prefab is copied before the base set-up runs. The marquee itself does not exist yet at
  // that point; the first pushed notice creates it.
  void SetUp() override {
    CopyContent(std::string(MarqueeFacade::kTemplatePath) + ".prefab");
    WorldChatTest::SetUp();
  }
  // The band goes before the hall under it, the reverse of the set-up. A test may end with no band
  // left, as after the start window, and the call is made all the same.
  void TearDown() override {
    MarqueeFacade::DestroyMarquee();
    WorldChatTest::TearDown();
  }

  // Turns the offsets of a Notice into absolute server times. With a stamp of 1000000, startIn
  // 60000 gives a start of 1060000, and endIn -1 gives an end of 999999, already over when the
  // frame arrives.
  H::MarqueeMessageInfo Info(const Notice& n, std::int64_t stamp) const {
    H::MarqueeMessageInfo i;
    i.set_id(n.id);
    // The entry with languageId 2 stands first, so a test that reads the plain text back also
    // shows that the entry is picked by language and not by position. An empty `display` means
    // this default list, so an empty string cannot be sent as content through here.
    i.set_displaycontent(!n.display.empty() ? n.display
                                            : nlohmann::json::array({{{"content", "Bahasa " + n.text}, {"languageId", 2}, {"languageName", "id"}},
                                                                      {{"content", n.text}, {"languageId", 1}, {"languageName", "en"}}})
                                                  .dump());
    i.set_interval(n.interval);
    i.set_minlevel(n.minLevel);
    i.set_maxlevel(n.maxLevel);
    i.set_starttime(stamp + n.startIn);
    // Zero is passed on as the mark for no end. Added to the stamp it would instead make a notice
    // that ends at the moment it is sent.
    i.set_endtime(n.endIn == 0 ? 0 : stamp + n.endIn);
    i.set_opertype(n.operType);
    return i;
  }
  // Pushes notices on 201 (or 200 with `change`) stamped with the server time now.
  void Send(const std::vector<Notice>& notices, bool change = false) {
    // Read once, so that the frame's server time and the start and end of each notice in it share
    // one base.
    const std::int64_t stamp = TimeHelper::GetServerTimeMs();
    if (change) {
      H::MarqueeMessageChangePub pub;
      pub.set_serverts(stamp);
      for (const auto& n : notices) *pub.add_changedmarqueemessages() = Info(n, stamp);
      Push(halltest::kHallMsg, 200, pub);
    } else {
      H::MarqueeMessagePub pub;
      pub.set_serverts(stamp);
      for (const auto& n : notices) *pub.add_marqueemessages() = Info(n, stamp);
      Push(halltest::kHallMsg, 201, pub);
    }
  }
  // Null before the first notice and after the band is destroyed. Order() and BandShown() turn
  // that into an empty list and false; code that goes through ctl() directly needs a band first.
  MarqueeCtl* ctl() const {
    Marquee* m = MarqueeFacade::Current();
    return m ? m->control() : nullptr;
  }
  std::vector<std::int64_t> Order() const { return ctl() ? ctl()->order() : std::vector<std::int64_t>{}; }
  bool BandShown() const { return ctl() && ctl()->bg() && ctl()->bg()->activeSelf(); }
  // Runs the clock in steps of dt, calling `each` after every frame.
  void Run(float seconds, const std::function<void()>& each = {}, float dt = 0.05f) {
    // The tolerance absorbs the rounding error of adding dt up, which could otherwise cost an
    // extra frame: Run(1) makes 20 frames of 0.05 s.
    for (float t = 0; t < seconds - 1e-4f; t += dt) {
      RunLive(dt, dt);
      if (each) each();
    }
  }
  // Real-time moments at which a text of `id` started to run.
  std::vector<float> Starts(std::int64_t id, float seconds) {
    std::vector<float> out;
    float last = -1;
    Run(seconds, [&] {
      auto it = ctl()->messages().find(id);
      if (it == ctl()->messages().end()) return;
      if (it->second.lastRun != last && it->second.lastRun > 0) out.push_back(it->second.lastRun);
      last = it->second.lastRun;
    });
    return out;
  }
  // Corner 0 is the bottom left one, so its x is the left edge. The cast is unchecked and `t` must
  // be a RectTransform. The result is in world units; callers divide by lossyScale to compare it
  // with layout values such as the spacing.
  engine::Vector3 WorldLeft(const engine::Transform* t) const {
    engine::Vector3 c[4];
    static_cast<const engine::RectTransform*>(t)->GetWorldCorners(c);
    return c[0];
  }
};

TEST_F(MarqueeTest, ANoticeRunsAtMostOncePerIntervalAndTheBandHidesBetweenRuns) {
  EXPECT_EQ(MarqueeFacade::Current(), nullptr);
  Send({{.id = 5, .interval = 60}});
  ASSERT_NE(ctl(), nullptr);
  bool hiddenBetween = false;
  std::vector<float> starts;
  float last = -1;
  // 135 s hold turns near 0, 60 and 120 s and stop well short of a fourth near 180.
  Run(135, [&] {
    const float run = ctl()->messages().at(5).lastRun;
    // Only a positive lastRun that differs from the previous frame's counts, so a start is
    // recorded once however many frames show it.
    if (run > 0 && run != last) starts.push_back(run);
    last = run;
    // Well after the text left and well before the next turn, the band is hidden and waits.
    const float since = starts.empty() ? 0 : engine::Time::realtimeSinceStartup() - starts.back();
    if (starts.size() == 1 && since > 20 && since < 55) {
      // Notes that the waiting window was really sampled. Without it the expectations below would
      // also pass if no frame ever got here.
      hiddenBetween |= !BandShown();
      EXPECT_EQ(ctl()->state(), State::Hide);
      EXPECT_FALSE(BandShown());
    }
  });
  ASSERT_EQ(starts.size(), 3u);
  EXPECT_GE(starts[1] - starts[0], 60.0f);
  // The lower bound is the rule itself; the upper one allows 2.5 s of lateness, so a missed turn
  // still fails.
  EXPECT_LT(starts[1] - starts[0], 62.5f);
  EXPECT_GE(starts[2] - starts[1], 60.0f);
  EXPECT_TRUE(hiddenBetween);
}

// What the band does with a notice on arrival and at its turns, by its fields (the player is
// level 7).
TEST_F(MarqueeTest, ArrivalAndTurnRulesByTheNoticesFields) {
  // `queued` says whether the notice enters the order on arrival, `runs` whether its text reaches
  // the band within three seconds. They differ where the start time or the minimum level is not
  // reached yet: such a notice is kept and waits.
  struct Case {
    const char* what;
    Notice notice;
    bool queued;
    bool runs;
  };
  // The top level is inclusive: a limit of 6 refuses the level 7 player and a limit of 7 admits
  // him. Being over the maximum refuses a notice, while being under the minimum only holds it
  // back.
  const Case cases[] = {
      {"no end", {.endIn = 0}, true, true},
      {"ended before it came", {.endIn = -1}, false, false},
      {"ends later", {.endIn = 600000}, true, true},
      {"for players up to level 6", {.maxLevel = 6}, false, false},
      {"for players up to level 7", {.maxLevel = 7}, true, true},
      {"from level 8", {.minLevel = 8}, true, false},
      {"starts in a minute", {.startIn = 60000}, true, false},
      {"display text is no list", {.display = R"({"content": "x"})"}, false, false},
      {"display list is empty", {.display = "[]"}, false, false},
      {"display text is no JSON", {.display = "Notice"}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share id 1, so the band of the previous case must go first or its order would leak
    // into the next one.
    MarqueeFacade::DestroyMarquee();
    Frame();
    Send({c.notice});
    ASSERT_NE(ctl(), nullptr);
    EXPECT_EQ(Order(), c.queued ? std::vector<std::int64_t>{1} : std::vector<std::int64_t>{});
    bool ran = false;
    Run(3, [&] { ran |= !ctl()->moving().empty(); });
    EXPECT_EQ(ran, c.runs);
    // Neither running nor waiting takes a notice out of the order.
    if (c.queued) EXPECT_EQ(Order(), std::vector<std::int64_t>{1});
  }
  EXPECT_TRUE(log.Contains("marquee notice refused: its display content is not a list of language entries"));
}

// The level is checked again at the turn, not only on arrival: notice 1 gets in at level 7 and is
// dropped at level 8, while notice 2, which has no limit, stays.
TEST_F(MarqueeTest, APlayerPassingTheTopLevelLosesTheNoticeAtItsNextTurn) {
  Send({{.id = 1, .interval = 5, .maxLevel = 7}, {.id = 2, .text = "Second", .interval = 5}});
  EXPECT_EQ(Order(), (std::vector<std::int64_t>{1, 2}));
  user()->SetLevel(8);
  Run(4);
  EXPECT_EQ(Order(), (std::vector<std::int64_t>{2}));
}

TEST_F(MarqueeTest, RemovalAndUpdatesKeepTheRotation) {
  // The long interval keeps a second run out of the test, so lastRun can only change if the update
  // touches it.
  Send({{.id = 1, .interval = 300}, {.id = 2, .text = "Two", .interval = 300}, {.id = 3, .text = "Three", .interval = 300}});
  Run(3);
  const float firstRun = ctl()->messages().at(1).lastRun;
  ASSERT_GT(firstRun, 0);
  // An update on 200 keeps its place and its last run; a removal leaves the rotation; an
  // unknown id removed changes nothing.
  Send({{.id = 1, .text = "One again", .interval = 300}, {.id = 2, .operType = 2}, {.id = 99, .operType = 2}}, true);
  EXPECT_EQ(Order(), (std::vector<std::int64_t>{1, 3}));
  // The interval counts from the last run; resetting it would let an edited notice come round
  // early.
  EXPECT_EQ(ctl()->messages().at(1).lastRun, firstRun);
  EXPECT_EQ(ctl()->messages().at(1).Text(), "One again");
}

TEST_F(MarqueeTest, ShortNoticesFollowAtTheLayoutSpacingAndBlankSpaceKeepsTheTiming) {
  // The second notice falls due 6 s in, when the first is already well on its way, so it cannot
  // follow directly at the spacing.
  Send({{.id = 1, .text = "First", .interval = 600}, {.id = 2, .text = "Second", .interval = 600, .startIn = 6000}});
  MarqueeCtl* c = ctl();
  ASSERT_NE(c, nullptr);
  EXPECT_FLOAT_EQ(c->spacing(), 100);
  EXPECT_GT(c->bandWidth(), 1000);
  // Kept for the checks after the run. With intervals of 600 s neither notice runs twice in 12 s,
  // so the text components still hold what they were given.
  const Trelm_EmojiFramework::Trelm_EmojiTextPro* first = nullptr;
  const Trelm_EmojiFramework::Trelm_EmojiTextPro* second = nullptr;
  Run(12, [&] {
    if (!first && !c->moving().empty()) first = c->moving()[0].text;
    if (!second && c->moving().size() == 2) {
      second = c->moving()[1].text;
      // The follower comes in at the band's right edge, behind blank space.
      const engine::Transform* band = c->transform();
      engine::Vector3 corners[4];
      static_cast<const engine::RectTransform*>(band)->GetWorldCorners(corners);
      const float scale = static_cast<const engine::RectTransform*>(band)->lossyScale().x;
      const float left = WorldLeft(second->transform()).x;
      // The position is read after the frame in which the text came in, so it may already have
      // moved by one step of 0.05 s; one unit more is left for rounding.
      EXPECT_NEAR((left - corners[2].x) / scale, 0, c->speed * 0.05f + 1) << "second text left of the band's edge";
      // The blank space is held as the gap of the entry in front.
      EXPECT_GT(c->moving()[0].gap, 1.0f);
    }
  });
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->text(), "First");
  EXPECT_EQ(second->text(), "Second");
}

TEST_F(MarqueeTest, TwoReadyNoticesFollowOneAnotherAtTheSpacing) {
  // With interval 0 both notices are due again straight away, so they keep taking turns and
  // several texts share the band.
  Send({{.id = 1, .text = "Alpha"}, {.id = 2, .text = "Beta"}});
  MarqueeCtl* c = ctl();
  bool checked = false;
  // Tracked over both runs below, because madeTexts() also counts the texts made during the first.
  size_t most = 0;
  Run(8, [&] {
    most = std::max(most, c->moving().size());
    if (checked || c->moving().size() != 2) return;
    checked = true;
    const auto& a = c->moving()[0];
    const auto& b = c->moving()[1];
    const float scale = static_cast<const engine::RectTransform*>(c->transform())->lossyScale().x;
    // The right edge is the left edge plus the text's width, in layout units. A text at 300 that
    // is 80 wide ends at 380, and with a spacing of 100 the next one begins at 480.
    const float aRight = WorldLeft(a.text->transform()).x / scale + a.text->preferredWidth();
    EXPECT_NEAR(WorldLeft(b.text->transform()).x / scale - aRight, c->spacing(), 1.0f);
  });
  EXPECT_TRUE(checked);
  // Texts are made only when none is free: after several rounds there are as many as were on
  // the band at once.
  Run(40, [&] { most = std::max(most, c->moving().size()); });
  EXPECT_GE(most, 3u);
  EXPECT_EQ(c->madeTexts(), most);
}

TEST_F(MarqueeTest, TheShareCaptureHidesTheBandWithoutStoppingIt) {
  Send({{.id = 1}});
  Run(2.5f);
  MarqueeCtl* c = ctl();
  ASSERT_FALSE(c->moving().empty());
  // Hiding goes through this group's alpha, so the texts move on while nothing is seen.
  engine::CanvasGroup* group = MarqueeFacade::Current()->canvasGroup();
  ASSERT_NE(group, nullptr);
  const float before = c->moveTag()->anchoredPosition.x;
  UIEventControl::Dispatch(UIEventEnum::CloseMarquee, true);
  EXPECT_EQ(group->alpha, 0.0f);
  Run(1);
  UIEventControl::Dispatch(UIEventEnum::CloseMarquee, false);
  EXPECT_EQ(group->alpha, 1.0f);
  // The texts move left, so x falls. One second at full speed is expected, give or take 0.06 s of
  // travel, just over one frame.
  EXPECT_NEAR(before - c->moveTag()->anchoredPosition.x, c->speed * 1.0f, c->speed * 0.06f);
}

TEST_F(MarqueeTest, TheBandSitsHigherInGamesAndWhileMatchingAndTheStartWindowDestroysIt) {
  Send({{.id = 1}});
  MarqueeCtl* c = ctl();
  auto* rect = static_cast<engine::RectTransform*>(c->transform());
  const float hallY = rect->anchoredPosition.y;
  EventManager::Instance().MatchingWindowShown.Invoke(true);
  // The lift is taken from the hall position and undone exactly, so repeated switching does not
  // add up.
  EXPECT_FLOAT_EQ(rect->anchoredPosition.y, hallY + 120);
  EventManager::Instance().MatchingWindowShown.Invoke(false);
  EXPECT_FLOAT_EQ(rect->anchoredPosition.y, hallY);
  // The world is set before the event is raised, so a listener that looks up the current world
  // finds the new one.
  WorldManager::RestSetWorld(WorldEnum::QiuQiuWorld);
  WorldManager::OnCreateWorldSuccessListener().Invoke(WorldEnum::QiuQiuWorld);
  EXPECT_FLOAT_EQ(rect->anchoredPosition.y, hallY + 120);
  WorldManager::RestSetWorld(WorldEnum::HallWorld);
  WorldManager::OnCreateWorldSuccessListener().Invoke(WorldEnum::HallWorld);
  EXPECT_FLOAT_EQ(rect->anchoredPosition.y, hallY);

  ASSERT_NE(ui().PopUpWindow<StartWindow>(), nullptr);
  Frame();
  EXPECT_EQ(MarqueeFacade::Current(), nullptr);
}

TEST_F(MarqueeTest, ScreenshotOfTheBandMidRun) {
  Send({{.id = 1, .text = "Weekend bonus: double coins", .interval = 600}});
  MarqueeCtl* c = ctl();
  Run(6);
  // One notice with a long interval leaves a single text on the band, so moving()[0] is the one in
  // the picture.
  ASSERT_EQ(c->moving().size(), 1u);
  Frame(0);
  auto shot = testsupport::Screenshot("marquee_mid_run");
  ASSERT_NE(shot, nullptr);
  EXPECT_TRUE(testsupport::DrawsText(c->moving()[0].text, "Weekend bonus: double coins", testsupport::Ink::LighterThan(150)));
}

}  // namespace
}  // namespace worldchattest
