// The operations ticket entrance on the real Ludo table: the operations answer over loopback
// HTTPS, the table opened by the room's frames, the entrance's first bubble, injected taps on
// the entrance and its bubble, and a real ticket push (21400 on the hall connection).
#include <gtest/gtest.h>

#include "engine/player_prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "events/install_events.h"
#include "events/operations/game_operation_handle.h"
#include "events/operations/operations_answer_fixture.h"
#include "games/ludo/table_window_fixture.h"
#include "hall/hall_hooks.h"
#include "net/protocol/activity.pb.h"
#include "support/drawn_text.h"
#include "support/solid_picture.h"
#include "ui/framework/toast.h"

namespace ludotabletest {
namespace {

using Game::Hall::GameOperationHandle;
using operationsanswer::Json;
using operationsanswer::Texts;

constexpr int32_t kTicketPush = 21400;
constexpr const char* kEntrance = "Panel/Top/EventOperations";

class LudoOperationsEntranceTest : public LudoTableTest {
 protected:
  void SetUp() override {
    moreTexts += std::string(moreTexts.empty() ? "" : ", ") + R"({"Key": "10019", "value": "Ludo"})";
    moreToasts += std::string(moreToasts.empty() ? "" : ", ") +
                  R"({"key": "DoorTicketGetTotalUpperLimit", "value": "All games full", "toastEnum": 0, "showErrorCode": false},
      {"key": "DoorTicketInGameGetUpperLimit", "value": "Full for {0}", "toastEnum": 0, "showErrorCode": false})";
    LudoTableTest::SetUp();
    if (HasFatalFailure()) return;
    // As the client installs the layers before the table template loads.
    Game::Hall::InstallEvents();
    Game::Hall::HallHooks::chatIsFriendMode = [] { return false; };
    operationsanswer::ServePicture(peer->service, "/ops/ludo-entrance.png", 40, 24, engine::Color32{220, 60, 60, 255});
    // The sign-in's own operations query is awaited so it cannot land after the test's.
    Until([] { return Game::Hall::FindEventRootData()->operationsAllInfo.has_value(); });
    engine::PlayerPrefs::DeleteKey(SeenKey());
    EnterByMatch();
  }
  std::string SeenKey() const { return "OperationGameOpen" + std::to_string(kUserId); }
  Json Activity(const Json& games, const Json& extra) const {
    Json a = {{"id", 57},
              {"activityType", 0},
              {"endTime", TimeHelper::GetServerTimeMs() + 3'600'000},
              {"activityGameIds", games},
              {"entranceConfigs",
               Json::array({Json{{"entranceType", 3}, {"icon", Texts(peer->service.HttpsUrl("/ops/ludo-entrance.png"))}}})},
              {"entranceBubbleJsonConfig", Texts("Play to earn tickets")},
              {"remainTicketBubbleJsonConfig", Texts("You hold {0}, today {1}, in {2} {3}")},
              {"limitBubbleJsonConfig", Texts("Come back tomorrow")}};
    for (auto it = extra.begin(); it != extra.end(); ++it) a[it.key()] = it.value();
    return a;
  }
  void Ask(const Json& entries) {
    ASSERT_TRUE(operationsanswer::Ask(peer->service, entries, [this](const std::function<bool()>& c) { return Until(c); }));
  }
  GameOperationHandle* Handle() const {
    engine::GameObject* entrance = Node(kEntrance);
    return entrance ? entrance->GetComponent<GameOperationHandle>() : nullptr;
  }
  engine::GameObject* Bubble() const { return Handle()->tipsButton->gameObject(); }
  void TapComponent(const engine::Component* c) {
    engine::Canvas::ForceUpdateCanvases();
    const engine::RectInt r = testsupport::ScreenRectOf(c);
    TapAt(engine::Vector2(r.x + r.width / 2.0f, r.y + r.height / 2.0f));
  }
  static std::string ToastText() {
    auto* t = Trelm::UIFramwork::ToastManager::Current();
    return t ? t->CurrentText() : std::string();
  }
};

TEST_F(LudoOperationsEntranceTest, TheEntranceGreetsOnceTellsTheTicketsOnATapAndCountsThePush) {
  Ask(Json::array({Activity(Json::array({10023, 10019}),
                            {{"propCount", 6},
                             {"receiveCount", Json::array({{{"gameId", 0}, {"count", 5}}, {{"gameId", 10019}, {"count", 2}}})}})}));
  Seat(L::Red, {{2002, L::Yellow}});
  GameOperationHandle* handle = Handle();
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(handle->game, 10019);
  ASSERT_TRUE(Until([&] { return handle->gameObject()->activeInHierarchy(); }));
  EXPECT_TRUE(handle->isActivityGame);
  EXPECT_EQ(GameOperationHandle::remainTickets, 6);
  // The first table of this activity for this user greets once.
  EXPECT_TRUE(Bubble()->activeSelf());
  EXPECT_EQ(handle->tipsText->text(), "Play to earn tickets");
  EXPECT_EQ(engine::PlayerPrefs::GetString(SeenKey(), ""), "[57]");
  Wait(2.1f);
  EXPECT_FALSE(Bubble()->activeSelf());

  // A tap on the entrance tells the tickets held, with the table's game by name.
  Tap(kEntrance);
  EXPECT_TRUE(Bubble()->activeSelf());
  EXPECT_EQ(handle->tipsText->text(), "You hold 6, today 5, in Ludo 2");
  EXPECT_TRUE(testsupport::DrawsText(handle->tipsText.Get(), "You hold 6, today 5, in Ludo 2",
                                     testsupport::Ink::DarkerThan(110)));
  // A tap on the bubble puts it away.
  TapComponent(handle->tipsButton.Get());
  EXPECT_FALSE(Bubble()->activeSelf());

  // The service's ticket push for this game: the gain, the count held, the game's limit toast.
  KorvelDomino::Activity::TicketRewardPub pub;
  pub.set_gameid(10019);
  pub.set_activityid(57);
  pub.set_currentcount(3);
  pub.set_remaindercount(7);
  pub.set_reachlimit(2);
  auto* all = pub.add_receivecount();
  all->set_gameid(0);
  all->set_count(8);
  Push(halltest::kHallMsg, kTicketPush, pub);
  ASSERT_TRUE(Until([&] { return GameOperationHandle::remainTickets == 7; }));
  ASSERT_NE(handle->gainText.Get(), nullptr);
  EXPECT_TRUE(handle->gainText->gameObject()->activeSelf());
  EXPECT_EQ(handle->gainText->text(), "+3");
  EXPECT_EQ(ToastText(), "Full for Ludo");
  // The next tap reads the pushed counts.
  Wait(2.1f);
  Tap(kEntrance);
  EXPECT_EQ(handle->tipsText->text(), "You hold 7, today 8, in Ludo 0");
}

TEST_F(LudoOperationsEntranceTest, WithTheAllGamesLimitReachedATapSaysComeBackAndTheGreetingIsEmpty) {
  Ask(Json::array({Activity(Json::array({10019}), {{"propCount", 4},
                                                   {"limitCount", Json::array({{{"gameId", 0}, {"count", 10}}})},
                                                   {"receiveCount", Json::array({{{"gameId", 0}, {"count", 10}}})}})}));
  Seat(L::Red, {{2002, L::Yellow}});
  GameOperationHandle* handle = Handle();
  ASSERT_NE(handle, nullptr);
  ASSERT_TRUE(Until([&] { return handle->gameObject()->activeInHierarchy(); }));
  EXPECT_TRUE(Bubble()->activeSelf());
  EXPECT_EQ(handle->tipsText->text(), "");
  Wait(2.1f);
  Tap(kEntrance);
  EXPECT_TRUE(Bubble()->activeSelf());
  EXPECT_EQ(handle->tipsText->text(), "Come back tomorrow");
}

// The operations answer may come after the table opened: the entrance is bound again then.
TEST_F(LudoOperationsEntranceTest, AnOperationsAnswerAfterTheTableOpenedShowsTheEntrance) {
  Ask(Json::array());
  Seat(L::Red, {{2002, L::Yellow}});
  GameOperationHandle* handle = Handle();
  ASSERT_NE(handle, nullptr);
  Wait(0.5f);
  EXPECT_FALSE(handle->gameObject()->activeSelf());
  Ask(Json::array({Activity(Json::array({10019}), {{"propCount", 1}})}));
  ASSERT_TRUE(Until([&] { return handle->gameObject()->activeSelf(); }));
  EXPECT_TRUE(handle->isActivityGame);
  EXPECT_TRUE(Bubble()->activeSelf());
  EXPECT_EQ(handle->tipsText->text(), "Play to earn tickets");
}

}  // namespace
}  // namespace ludotabletest
