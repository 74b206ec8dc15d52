// The operations ticket entrance on the real QiuQiu table: the entrance bound again when the
// operations answer comes after the table opened, the first-time bubble, the taps and the
// server's ticket push (a real 21400 frame on the hall connection), on the fake clock.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "core/util/time_helper.h"
#include "engine/player_prefs.h"
#include "engine/ui/layout.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "events/install_events.h"
#include "events/operations/game_operation_handle.h"
#include "events/operations/operations_answer_fixture.h"
#include "events/operations/operations_introduce_window.h"
#include "events/root/event_root_data_mgr.h"
#include "events/root/event_root_logic_ctrl.h"
#include "games/qiuqiu/table_window_fixture.h"
#include "hall/hall_hooks.h"
#include "net/protocol/activity.pb.h"
#include "support/solid_picture.h"
#include "ui/framework/toast.h"

namespace qiuqiutest {
namespace {

using Game::Hall::GameOperationHandle;
using operationsanswer::Json;
using operationsanswer::Texts;

constexpr int32_t kTicketPush = 21400;

class TicketEntranceTest : public TableWindowTest {
 protected:
  void SetUp() override {
    CopyWindows({"OperationsIntroduceWindow"});
    moreTexts += std::string(moreTexts.empty() ? "" : ", ") + R"({"Key": "10023", "value": "QiuQiu"},
      {"Key": "10021", "value": "Domino"})";
    moreToasts += std::string(moreToasts.empty() ? "" : ", ") +
                  R"({"key": "DoorTicketGetTotalUpperLimit", "value": "All games full", "toastEnum": 0, "showErrorCode": false},
      {"key": "DoorTicketInGameGetUpperLimit", "value": "Full for {0}", "toastEnum": 0, "showErrorCode": false})";
    TableWindowTest::SetUp();
    if (HasFatalFailure()) return;
    Game::Hall::InstallEvents();
    Game::Hall::HallHooks::chatIsFriendMode = [] { return false; };
    operationsanswer::ServePicture(peer->service, "/ops/entrance.png", 37, 21, engine::Color32{30, 200, 90, 255});
    // The hall's refresh at sign-in asks for the operations too: awaited, so it cannot land later.
    Until([] { return Game::Hall::FindEventRootData()->operationsAllInfo.has_value(); });
  }
  // Asks for the operations and waits for the answer to be handled.
  void Ask(const Json& entries) {
    ASSERT_TRUE(operationsanswer::Ask(peer->service, entries, [this](const std::function<bool()>& c) { return Until(c); }));
  }
  Json Activity(int32_t id, const Json& extra = Json::object()) const {
    Json a = {{"id", id},
              {"activityType", 0},
              {"endTime", TimeHelper::GetServerTimeMs() + 3'600'000},
              {"activityGameIds", Json::array({10023, 10021})},
              {"entranceConfigs",
               Json::array({Json{{"entranceType", 3}, {"icon", Texts(peer->service.HttpsUrl("/ops/entrance.png"))}}})},
              {"entranceBubbleJsonConfig", Texts("Play to earn tickets")},
              {"remainTicketBubbleJsonConfig", Texts("You hold {0}, today {1}, in {2} {3}")},
              {"limitBubbleJsonConfig", Texts("Come back tomorrow")},
              {"propCount", 0}};
    for (auto it = extra.begin(); it != extra.end(); ++it) a[it.key()] = it.value();
    return a;
  }
  engine::GameObject* Entrance() const { return ui() ? ui()->m_EventOperations.Get()->gameObject() : nullptr; }
  GameOperationHandle* Handle() const { return Entrance() ? Entrance()->GetComponent<GameOperationHandle>() : nullptr; }
  engine::GameObject* Bubble() const { return Handle()->tipsButton->gameObject(); }
  std::string BubbleText() const { return Handle()->tipsText->text(); }
  std::string SeenKey() const { return "OperationGameOpen" + std::to_string(kUserId); }
  // Enters the table and lets its first frame pass.
  void Open() {
    Enter();
    ASSERT_NE(Handle(), nullptr);
    Frames(2);
  }
  void PushTickets(int64_t current, int64_t remainder, int32_t limit, const std::vector<std::pair<int32_t, int64_t>>& counts,
                   int32_t gameId = 10023) {
    KorvelDomino::Activity::TicketRewardPub pub;
    pub.set_gameid(gameId);
    pub.set_activityid(57);
    pub.set_currentcount(current);
    pub.set_remaindercount(remainder);
    pub.set_reachlimit(limit);
    for (const auto& [g, c] : counts) {
      auto* r = pub.add_receivecount();
      r->set_gameid(g);
      r->set_count(c);
    }
    Push(halltest::kHallMsg, kTicketPush, pub);
    Frame();
  }
  static std::string ToastText() {
    auto* t = Trelm::UIFramwork::ToastManager::Current();
    return t ? t->CurrentText() : std::string();
  }
};

// The operations answer may come after the table opened: the entrance is bound again then.
TEST_F(TicketEntranceTest, AnOperationsAnswerAfterTheTableOpenedShowsTheEntrance) {
  Ask(Json::array());
  Open();
  ASSERT_NE(Entrance(), nullptr);
  EXPECT_FALSE(Entrance()->activeSelf());
  Ask(Json::array({Activity(57)}));
  EXPECT_TRUE(Until([&] { return Entrance()->activeSelf(); }));
}

TEST_F(TicketEntranceTest, TheFirstBubbleShowsOncePerActivityAndUser) {
  engine::PlayerPrefs::DeleteKey(SeenKey());
  Ask(Json::array({Activity(57)}));
  Open();
  EXPECT_TRUE(Handle()->isActivityGame);
  EXPECT_TRUE(Bubble()->activeSelf());
  EXPECT_EQ(BubbleText(), "Play to earn tickets");
  EXPECT_EQ(engine::PlayerPrefs::GetString(SeenKey(), ""), "[57]");
  // Its height follows the text; it hides after 2 s.
  const float textHeight = Handle()->tipsText->rectTransform()->rect().height;
  EXPECT_GT(textHeight, 0.0f);
  EXPECT_FLOAT_EQ(Bubble()->rectTransform()->rect().height, textHeight + 57.0f);
  Run(2.1f);
  EXPECT_FALSE(Bubble()->activeSelf());
  // A second table for the same activity and user: no bubble.
  Trelm::UIFramwork::UIManager::Instance().DestroyWindow("UIQiuQiu");
  Frame();
  Open();
  EXPECT_FALSE(Bubble()->activeSelf());
  EXPECT_EQ(engine::PlayerPrefs::GetString(SeenKey(), ""), "[57]");
  // A saved text that is no list of ids counts as empty: the bubble again, one warning.
  engine::PlayerPrefs::SetString(SeenKey(), R"({"57":true})");
  Trelm::UIFramwork::UIManager::Instance().DestroyWindow("UIQiuQiu");
  Frame();
  log.Clear();
  Open();
  EXPECT_TRUE(Bubble()->activeSelf());
  EXPECT_EQ(log.Count("is no list of ids"), 1u);
  EXPECT_EQ(engine::PlayerPrefs::GetString(SeenKey(), ""), "[57]");
}

// The greeting is kept in the saved preferences file: after the store is dropped and read
// back from disk, the same activity does not greet again, a new one does.
TEST_F(TicketEntranceTest, TheFirstBubbleIsRememberedAcrossAReloadOfThePreferences) {
  engine::PlayerPrefs::DeleteKey(SeenKey());
  // Whatever the fixture holds is on disk before the table opens.
  ASSERT_TRUE(engine::PlayerPrefs::Save());
  Ask(Json::array({Activity(57)}));
  Open();
  EXPECT_TRUE(Bubble()->activeSelf());
  Trelm::UIFramwork::UIManager::Instance().DestroyWindow("UIQiuQiu");
  Frame();
  // Dropped without saving: only what the entrance wrote to disk itself comes back.
  engine::PlayerPrefs::Unload(false);
  {
    std::ifstream file(engine::PlayerPrefs::FilePath());
    const std::string saved((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(saved.find(SeenKey()), std::string::npos) << saved;
  }
  EXPECT_EQ(engine::PlayerPrefs::GetString(SeenKey(), ""), "[57]");
  Open();
  EXPECT_FALSE(Bubble()->activeSelf());
  // Another activity greets, and both are kept.
  Trelm::UIFramwork::UIManager::Instance().DestroyWindow("UIQiuQiu");
  Frame();
  Ask(Json::array({Activity(58)}));
  Open();
  EXPECT_TRUE(Bubble()->activeSelf());
  engine::PlayerPrefs::Unload(false);
  EXPECT_EQ(engine::PlayerPrefs::GetString(SeenKey(), ""), "[57,58]");
}

TEST_F(TicketEntranceTest, TapsTellTheTicketSituation) {
  struct Row {
    const char* what;
    Json extra;
    std::string firstBubble, tap;
  };
  const std::vector<Row> rows = {
      {"all-games limit reached",
       {{"limitCount", Json::array({{{"gameId", 0}, {"count", 10}}})},
        {"receiveCount", Json::array({{{"gameId", 0}, {"count", 10}}})},
        {"propCount", 4}},
       "", "Come back tomorrow"},
      {"no tickets, no limit", {{"propCount", 0}}, "Play to earn tickets", "Play to earn tickets"},
      {"tickets held",
       {{"propCount", 6}, {"receiveCount", Json::array({{{"gameId", 0}, {"count", 5}}, {{"gameId", 10023}, {"count", 2}}})}},
       "Play to earn tickets", "You hold 6, today 5, in QiuQiu 2"},
      {"a placeholder beyond the arguments", {{"propCount", 6}, {"remainTicketBubbleJsonConfig", Texts("odd {5}")}},
       "Play to earn tickets", "odd {5}"},
      {"an open brace", {{"propCount", 6}, {"remainTicketBubbleJsonConfig", Texts("odd {")}}, "Play to earn tickets",
       "odd {"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    engine::PlayerPrefs::DeleteKey(SeenKey());
    Ask(Json::array({Activity(57, row.extra)}));
    Trelm::UIFramwork::UIManager::Instance().DestroyWindow("UIQiuQiu");
    Frame();
    Open();
    ASSERT_TRUE(Entrance()->activeSelf());
    EXPECT_EQ(BubbleText(), row.firstBubble);
    Run(2.1f);
    Tap(Entrance());
    EXPECT_TRUE(Bubble()->activeSelf());
    EXPECT_EQ(BubbleText(), row.tap);
  }
  // Two taps within 2 s: the bubble hides 2 s after the second.
  Tap(Entrance());
  Run(1.5f);
  Tap(Entrance());
  Run(1.5f);
  EXPECT_TRUE(Bubble()->activeSelf());
  Run(0.6f);
  EXPECT_FALSE(Bubble()->activeSelf());
  // A tap on the bubble hides it.
  Tap(Entrance());
  Tap(Bubble());
  EXPECT_FALSE(Bubble()->activeSelf());
}

TEST_F(TicketEntranceTest, TheTicketPushShowsTheGainAndTheLimits) {
  engine::PlayerPrefs::SetString(SeenKey(), "[57]");
  Ask(Json::array({Activity(57, {{"propCount", 1}})}));
  Open();
  engine::Text* gain = Handle()->gainText.Get();
  ASSERT_NE(gain, nullptr);
  EXPECT_FALSE(gain->gameObject()->activeSelf());
  PushTickets(3, 7, 2, {{0, 8}, {10023, 3}, {10021, 5}});
  EXPECT_TRUE(gain->gameObject()->activeSelf());
  EXPECT_EQ(gain->text(), "+3");
  EXPECT_EQ(GameOperationHandle::remainTickets, 7);
  const auto* info = Game::Hall::FindEventRootData()->GetOperationsInfo(Game::Hall::OperationsType::Operations);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->propCount, 7);
  ASSERT_TRUE(info->receiveCount.has_value());
  EXPECT_EQ(info->receiveCount->size(), 3u);
  EXPECT_EQ(ToastText(), "Full for QiuQiu");
  PushTickets(1, 8, 1, {{0, 9}});
  EXPECT_EQ(ToastText(), "All games full");
  EXPECT_EQ(gain->text(), "+1");
  // Counts of a game this client does not know: kept, one line.
  log.Clear();
  PushTickets(2, 10, 0, {{0, 11}, {99999, 2}});
  EXPECT_EQ(log.Count("does not know"), 1u);
  EXPECT_EQ(Game::Hall::FindEventRootData()->GetOperationsInfo(Game::Hall::OperationsType::Operations)->receiveCount->size(),
            2u);
  // A push whose body does not decode: one line, nothing changes.
  log.Clear();
  Push(halltest::kHallMsg, kTicketPush, std::string("\xff\xff\xff", 3));
  Frame();
  EXPECT_EQ(GameOperationHandle::remainTickets, 10);
  EXPECT_EQ(gain->text(), "+2");
}

TEST_F(TicketEntranceTest, WithoutTheActivityTheEntranceHidesAndATapOpensTheIntroduction) {
  Ask(Json::array());
  Enter();
  ASSERT_NE(Handle(), nullptr);
  engine::GameObject* entrance = Entrance();
  EXPECT_FALSE(Handle()->isActivityGame);
  // A tap while it is still shown opens the introduction at the table's entrance.
  Handle()->entranceButton->onClick.Invoke();
  auto* intro = dynamic_cast<Game::Hall::OperationsIntroduceWindow*>(
      Trelm::UIFramwork::UIManager::Instance().GetWindw("OperationsIntroduceWindow"));
  ASSERT_NE(intro, nullptr);
  EXPECT_TRUE(intro->Visible);
  // No activity for the entrance: it keeps its loading state.
  EXPECT_TRUE(intro->dataComponent()->loadingObj->activeSelf());
  EXPECT_FALSE(intro->dataComponent()->eventContentRawImage->gameObject()->activeSelf());
  intro->Hide();
  // Its first frame hides it; a push is ignored.
  Frame();
  EXPECT_FALSE(entrance->activeSelf());
}

}  // namespace
}  // namespace qiuqiutest
