// Game handles, the friend-room settlement window, its rows and the share card.
#include <gtest/gtest.h>

#include <filesystem>

#include "account/heads/head_ctrl.h"
#include "core/localization.h"
#include "core/util/time_helper.h"
#include "device/permission_window.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/resources/texture2d.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/list_view.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "hall/face_pictures.h"
#include "hall/friend_room_fixture.h"
#include "hall/friend_room_hooks.h"
#include "hall/handle_manager.h"
#include "hall/hall_world.h"
#include "hall/settle_share_window.h"
#include "net/protocol/domino.pb.h"
#include "platform/android_bridge.h"
#include "platform/media_gallery.h"
#include "support/drawn_text.h"
#include "support/log_capture.h"
#include "ui/framework/select_window.h"
#include "ui/framework/ui_event_control.h"

namespace friendroomtest {
namespace {

using namespace Game::Hall;
namespace fs = std::filesystem;

// Counts how many handles were ever built. The number is not lowered on destruction, and it is
// shared by all tests in the program, so a test sets it to 0 before use.
class CountingHandle : public SettleHandle {
 public:
  static inline int made = 0;
  CountingHandle() { ++made; }
};

using HandleManagerTest = FriendRoomTest;

TEST_F(HandleManagerTest, HandlesAreMadeOnceAndAMissingGameIsLogged) {
  // Starts from an empty manager, so that handles left by the fixture or another test do not spoil
  // the counts.
  HandleManager::ResetState();
  CountingHandle::made = 0;
  HandleManager::RegisterFactory(GameID::DOMINO, [] { return std::make_unique<CountingHandle>(); });
  HandleManager::RegisterFactory(GameID::LUDO, [] { return std::make_unique<CountingHandle>(); });
  // Registering a factory builds nothing; a handle exists only after RegisterHandles.
  EXPECT_EQ(HandleManager::GetHandle(GameID::DOMINO), nullptr);
  HandleManager::RegisterHandles();
  BaseHandle* domino = HandleManager::GetHandle(GameID::DOMINO);
  BaseHandle* ludo = HandleManager::GetHandle(GameID::LUDO);
  ASSERT_NE(domino, nullptr);
  ASSERT_NE(ludo, nullptr);
  EXPECT_NE(domino, ludo);
  // A repeated call must skip games that already have a handle. Pointers fetched earlier stay
  // valid, and the count stays at 2.
  HandleManager::RegisterHandles();
  EXPECT_EQ(HandleManager::GetHandle(GameID::DOMINO), domino);
  EXPECT_EQ(HandleManager::GetHandle(GameID::LUDO), ludo);
  EXPECT_EQ(CountingHandle::made, 2);

  // A game that registers late gets its handle on the next call; the others stay.
  HandleManager::RegisterFactory(GameID::QiuQiu, [] { return std::make_unique<CountingHandle>(); });
  HandleManager::RegisterHandles();
  EXPECT_NE(HandleManager::GetHandle(GameID::QiuQiu), nullptr);
  EXPECT_EQ(HandleManager::GetHandle(GameID::DOMINO), domino);
  EXPECT_EQ(CountingHandle::made, 3);

  HandleManager::ResetState();
  // The early lookup before RegisterHandles also failed, so the log is emptied to count the error
  // of this one lookup.
  log.Clear();
  EXPECT_EQ(HandleManager::GetHandle(GameID::QiuQiu), nullptr);
  EXPECT_EQ(log.Count(engine::LogType::Error, "没有找到指定的对象:QiuQiu"), 1u);
}

// Gives every settlement test an open but still empty window. A test then calls ShowSettle with an
// encoded result and runs a frame before it looks at the rows.
class GameSettleTest : public FriendRoomTest {
 protected:
  void SetUp() override {
    FriendRoomTest::SetUp();
    // A fatal failure in the base SetUp only leaves that function. Without this check the code
    // below would go on with a half-built room.
    if (HasFatalFailure()) return;
    // Sets the room clock and the stamp to the same value, in milliseconds. Close times are
    // written as an offset from the stamp: serverStamp + 25'000 is 25 s after this moment, not
    // after the call to ShowSettle.
    TimeHelper::SetRoomServerTime(1'000'000);
    serverStamp = 1'000'000;
    window = ui().PopUpWindow<GameSettleWindow>();
    ASSERT_NE(window, nullptr);
    d = window->dataComponent();
    ASSERT_NE(d, nullptr);
    Frame();
  }
  // False for a destroyed object, and also for one that is switched on itself but sits under a
  // hidden parent.
  static bool Active(const engine::Weak<engine::GameObject>& o) { return o.Get() && o->activeInHierarchy(); }
  // Collects the rows the list currently shows, in list order. Missing list items are skipped, but
  // an item without a FixtureSettleItem is added as null, so callers check before use.
  std::vector<FixtureSettleItem*> Rows() const {
    std::vector<FixtureSettleItem*> out;
    engine::LoopListView2* list = d->LoopLoopListView2.Get();
    for (int32_t i = 0; i < list->ShownItemCount(); ++i)
      if (auto* item = list->GetShownItemByIndex(i)) out.push_back(item->gameObject()->GetComponent<FixtureSettleItem>());
    return out;
  }
  std::string CloseText() const { return d->CloseTextPro->text(); }
  // Builds a result won by the test user. The others score 0, -100, -200 and so on, and the user's
  // own entry comes last, so WonBody(3, t) makes four rows.
  std::vector<uint8_t> WonBody(int players, int64_t closeTime) {
    std::vector<KorvelDomino::Domino::FriendRoomSettlementPlayerInfo> p;
    for (int i = 0; i < players; ++i) p.push_back(Player(2000 + i, "Player" + std::to_string(i), -100 * i));
    p.push_back(Player(kUserId, "Tester", 900, 3));
    return Body(p, kUserId, closeTime);
  }

  // Both pointers belong to the UI manager's window and are not freed here. The tests keep using
  // them after the window was hidden and popped up again.
  GameSettleWindow* window = nullptr;
  GameSettleWindowDataComponent* d = nullptr;
};

TEST_F(GameSettleTest, AWonGameShowsTheWinSkinTheShareButtonAndOneRowPerEntry) {
  const auto body = WonBody(3, serverStamp + 25'000);
  window->ShowSettle(body, GameID::DOMINO);
  Frame();
  EXPECT_TRUE(d->ShareButton->gameObject()->activeInHierarchy());
  EXPECT_TRUE(Active(d->WinSkinObj));
  EXPECT_TRUE(Active(d->DominoWinObj));
  EXPECT_FALSE(Active(d->LudoWinObj));
  EXPECT_FALSE(Active(d->QiuQiuWinObj));
  EXPECT_FALSE(Active(d->LoseSkinObj));
  EXPECT_TRUE(Active(d->btwinObj));

  auto rows = Rows();
  // Three other players and the user.
  ASSERT_EQ(rows.size(), 4u);
  for (size_t i = 0; i < rows.size(); ++i) {
    ASSERT_NE(rows[i], nullptr);
    // Each row holds the encoded entry of the same index in the prepared settlement, so list order
    // and record order agree.
    EXPECT_EQ(rows[i]->bytes, window->settle()->rows[i]) << i;
    // rfind with start 0 tests for a prefix only, so the name of a copied row may carry a suffix
    // after "Domino_Win".
    EXPECT_EQ(rows[i]->gameObject()->name().rfind("Domino_Win", 0), 0u) << rows[i]->gameObject()->name();
  }
  // The own entry was last in the body, so its place at the top comes from the settlement's
  // sorting.
  EXPECT_EQ(rows[0]->gameid, kUserId);
  // Four rows do not scroll; the test of the lost game has five, and there scrolling is on.
  EXPECT_FALSE(d->LoopLoopListView2->scrollRect()->vertical);

  // On screen: the gold win banner, the countdown label and the own row's name.
  auto shot = Screenshot("game_settle_won");
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->width(), 960);
  const engine::Color32 banner = PixelAt(d->WinSkinObj.Get());
  EXPECT_GT(banner.r, 180);
  EXPECT_LT(banner.b, 80);
  // The close time is 25 s away, yet the label starts at 10, the longest countdown shown.
  EXPECT_TRUE(testsupport::DrawsText(d->CloseTextPro.Get(), "OK (10)", testsupport::Ink::LighterThan(200)));
  EXPECT_TRUE(testsupport::DrawsText(rows[0]->Name.Get(), "Tester", testsupport::Ink::DarkerThan(120)));
}

TEST_F(GameSettleTest, ALostGameShowsItsGamesLoseSkinOnlyAndFiveRowsScroll) {
  std::vector<KorvelDomino::Domino::FriendRoomSettlementPlayerInfo> p{Player(kUserId, "Tester", -50)};
  for (int i = 0; i < 4; ++i) p.push_back(Player(3000 + i, "P" + std::to_string(i), 10 * i));
  // The winner is 3003, the last of the four others with ids 3000 to 3003, so the test user has
  // lost. Together with the own entry this makes five rows.
  window->ShowSettle(Body(p, 3003, serverStamp + 5'000), GameID::DOMINO);
  Frame();
  EXPECT_FALSE(d->ShareButton->gameObject()->activeInHierarchy());
  EXPECT_FALSE(Active(d->WinSkinObj));
  EXPECT_TRUE(Active(d->LoseSkinObj));
  EXPECT_TRUE(Active(d->DominoLoseObj));
  EXPECT_FALSE(Active(d->LudoLoseObj));
  EXPECT_FALSE(Active(d->QiuQiuLoseObj));
  EXPECT_TRUE(d->LoopLoopListView2->scrollRect()->vertical);
  for (auto* row : Rows()) {
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->gameObject()->name().rfind("Domino_Lose", 0), 0u);
  }
  const engine::Color32 banner = PixelAt(d->LoseSkinObj.Get());
  EXPECT_LT(banner.r, 120);
  Screenshot("game_settle_lost");
}

TEST_F(GameSettleTest, BadBodiesAndGamesWithoutHandleHideTheWindow) {
  struct Case {
    const char* what;
    GameID game;
    std::vector<uint8_t> body;
  };
  // Only Domino is registered again, so the lookup for Ludo finds no handle although its body is
  // well formed.
  HandleManager::ResetState();
  HandleManager::RegisterFactory(GameID::DOMINO, [] {
    auto h = std::make_unique<SettleHandle>();
    h->selfId = kUserId;
    return h;
  });
  HandleManager::RegisterHandles();
  const std::vector<Case> cases{{"no handle", GameID::LUDO, WonBody(1, 0)},
                                {"undecodable", GameID::DOMINO, {0xff, 0xff, 0xff, 0x07}}};
  for (const auto& c : cases) {
    // The case before has hidden the window, so it is popped up again; otherwise the check for a
    // hidden window would pass without ShowSettle doing anything.
    ui().PopUpWindow<GameSettleWindow>();
    log.Clear();
    window->ShowSettle(c.body, c.game);
    Frame();
    EXPECT_FALSE(window->Visible) << c.what;
    // Exactly one error for each case, so one failure is not logged a second time on its way up.
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u) << c.what;
  }
}

// Hands the window a record prepared by the test.
class PreparedHandle : public SettleHandle {
 public:
  // Ignores the body and returns the prepared record, which is why the test can pass an empty body
  // and still get rows. Whoever uses it sets next before each ShowSettle.
  std::shared_ptr<GameSettle> GetGameSettleInfo(const std::vector<uint8_t>&) override { return next; }
  std::shared_ptr<GameSettle> next;
};

TEST_F(GameSettleTest, EmptyRowsAndIndexesPastTheRowsMakeNoEntry) {
  auto bytes = [](const KorvelDomino::Domino::FriendRoomSettlementPlayerInfo& p) {
    const std::string s = p.SerializeAsString();
    return std::vector<uint8_t>(s.begin(), s.end());
  };
  struct Case {
    const char* what;
    std::vector<std::vector<uint8_t>> rows;
    int32_t listCount;            // the entries the list asks for afterwards
    std::vector<size_t> entries;  // the rows that got an entry
  };
  // In the first case two rows face a request for four, and indexes 2 and 3 give nothing. In the
  // second the empty row 1 gives nothing while index 2 still shows row 2, so a skipped row does
  // not shift the ones after it.
  const std::vector<Case> cases{
      {"list asks past the rows", {bytes(Player(kUserId, "Tester", 5)), bytes(Player(7, "Seven", 0))}, 4, {0, 1}},
      {"an empty row is left out", {bytes(Player(kUserId, "Tester", 5)), {}, bytes(Player(7, "Seven", 0))}, 3, {0, 2}},
  };
  HandleManager::ResetState();
  HandleManager::RegisterFactory(GameID::DOMINO, [] { return std::make_unique<PreparedHandle>(); });
  HandleManager::RegisterHandles();
  // The cast holds because the factory registered just above is the only one for Domino and makes
  // a PreparedHandle.
  auto* handle = static_cast<PreparedHandle*>(HandleManager::GetHandle(GameID::DOMINO));
  for (const auto& c : cases) {
    handle->next = std::make_shared<GameSettle>();
    handle->next->isWin = true;
    handle->next->rows = c.rows;
    window->ShowSettle({}, GameID::DOMINO);
    // Overrides the count that ShowSettle has set, so the list really asks for the indexes under
    // test.
    d->LoopLoopListView2->SetListItemCount(c.listCount, true);
    Frame();
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), c.entries.size()) << c.what;
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]->bytes, c.rows[c.entries[i]]) << c.what << " " << i;
  }
}

TEST_F(GameSettleTest, TheCountdownRunsOnTheServerClockAndClosesAtZero) {
  // Lets the clock move away from the stamp, so a countdown that measured from the stamp rather
  // than the running clock would not go unnoticed in general use.
  Run(2.0f);
  // Two seconds since the clock sync: 25 s ahead of the stamp leaves 23, capped at 10.
  window->ShowSettle(WonBody(1, serverStamp + 25'000), GameID::DOMINO);
  Frame();
  // Drops the calls made while the result was being shown; what follows must come from the
  // countdown alone.
  roomCalls.clear();
  EXPECT_TRUE(log.Contains("时间:10"));
  EXPECT_EQ(CloseText(), "OK (10)");
  Run(1.0f);
  EXPECT_EQ(CloseText(), "OK (9)");
  // 9.5 s of the 10 have passed. The label still reads 1 and nothing has closed, so the last
  // second is given in full.
  Run(8.5f);
  EXPECT_EQ(CloseText(), "OK (1)");
  EXPECT_TRUE(window->Visible);
  EXPECT_TRUE(roomCalls.empty());
  Run(1.0f);
  EXPECT_FALSE(window->Visible);
  // The room is told of the closing first, and its buttons come back after that, when the window
  // hides.
  EXPECT_EQ(roomCalls, (std::vector<std::string>{"closeGameSettle", "controlBtnsShow 1"}));

  // A close time already past shows the plain label.
  ui().PopUpWindow<GameSettleWindow>();
  window->ShowSettle(WonBody(1, serverStamp - 1'000), GameID::DOMINO);
  // Read without running a frame: the label is already set when ShowSettle returns.
  EXPECT_EQ(CloseText(), "OK");
  EXPECT_FALSE(window->CountdownRunning());
  // Longer than the 10 s cap, so a countdown started by mistake would have closed the window by
  // now.
  Run(12);
  EXPECT_TRUE(window->Visible);
}

// The first result would close at 4 s. The second arrives at 1 s with 8 s left, and after 4 more
// seconds the clock stands at 5 s: past the first end, with 4 s left of the second. A surviving
// first countdown would show up as a closed window or a room call.
TEST_F(GameSettleTest, ASecondSettlementStopsTheFirstCountdown) {
  window->ShowSettle(WonBody(1, serverStamp + 4'000), GameID::DOMINO);
  Run(1.0f);
  window->ShowSettle(WonBody(2, serverStamp + 9'000), GameID::DOMINO);
  Frame();
  EXPECT_EQ(CloseText(), "OK (8)");
  roomCalls.clear();
  Run(4.0f);
  EXPECT_TRUE(window->Visible);
  EXPECT_EQ(CloseText(), "OK (4)");
  EXPECT_TRUE(roomCalls.empty());
}

TEST_F(GameSettleTest, TheCloseEventHidesAndHidingShowsTheRoomButtons) {
  window->ShowSettle(WonBody(1, serverStamp + 20'000), GameID::DOMINO);
  Frame();
  roomCalls.clear();
  UIEventControl::Dispatch(UIEventEnum::CloseGameSettleWin);
  EXPECT_FALSE(window->Visible);
  EXPECT_FALSE(window->CountdownRunning());
  EXPECT_FALSE(Active(d->btwinObj));
  // Closing by the event only hides the window. There is no "closeGameSettle" here, in contrast to
  // the countdown and the close button.
  EXPECT_EQ(roomCalls, std::vector<std::string>{"controlBtnsShow 1"});
  // Hidden, the window no longer listens.
  roomCalls.clear();
  UIEventControl::Dispatch(UIEventEnum::CloseGameSettleWin);
  EXPECT_TRUE(roomCalls.empty());

  // The close button confirms first.
  ui().PopUpWindow<GameSettleWindow>();
  // A click takes the confirming path, which adds "closeGameSettle" before the buttons return.
  ClickOn(d->CloseButton.Get());
  EXPECT_FALSE(window->Visible);
  EXPECT_EQ(roomCalls, (std::vector<std::string>{"closeGameSettle", "controlBtnsShow 1"}));
}

// The rows copied by the list show each player's real picture from the result.
TEST_F(GameSettleTest, RowsShowThePlayersPictures) {
  // Forgets pictures loaded by other tests, so that both have to come from the addresses served
  // here. The same call at the end keeps these two from reaching later tests.
  Game::Hall::HeadManager::Instance().ResetState();
  const engine::Color32 colours[] = {{230, 120, 20, 255}, {20, 120, 230, 255}};
  std::vector<KorvelDomino::Domino::FriendRoomSettlementPlayerInfo> players;
  for (int i = 0; i < 2; ++i) {
    auto p = Player(2000 + i, "Player" + std::to_string(i), -100 * i);
    p.set_faceurl(halltest::ServeFace(peer->service, "/faces/p" + std::to_string(i) + ".png", colours[i]));
    p.set_facedynamicid(0);
    players.push_back(p);
  }
  // A close time of 0 is already past, so no countdown can close the window while the pictures are
  // still loading.
  window->ShowSettle(Body(players, 2000, 0), GameID::DOMINO);
  Frame();
  ASSERT_EQ(Rows().size(), 2u);
  // The pictures arrive some frames later, so the rows are looked up afresh on each try. The
  // colour is picked by the row's id, 2000 or 2001, and not by its position.
  ASSERT_TRUE(Until([&] {
    const auto rows = Rows();
    for (auto* row : rows)
      if (!halltest::ShowsFace(halltest::HeadImageOf(row->Head.Get()), colours[row->gameid - 2000])) return false;
    // Guards against success on an empty list, where the loop above would find nothing wrong.
    return rows.size() == 2;
  }));
  Game::Hall::HeadManager::Instance().ResetState();
}

TEST_F(GameSettleTest, TheCommonPartOfARow) {
  struct Case {
    const char* what;
    int32_t id;
    std::string name;
    int32_t segment;
    bool host, winner;
    std::string shownName;
    bool selfBg;
    int32_t inset;
  };
  const std::vector<Case> cases{
      {"own row, no segment", kUserId, "Tester", 0, false, false, "Tester", true, 0},
      {"host and winner, segment 3", 42, "AVeryLongNickname", 3, true, true, "AVeryLong...", false, -10},
  };
  // The close time of 0 again means no countdown, which leaves time for the runs inside the loop.
  window->ShowSettle(WonBody(1, 0), GameID::DOMINO);
  Frame();
  // One row serves both cases in turn, so InitBaseInfo has to set every part afresh. The order of
  // the cases matters: the checks after the loop read what the segment 3 case has left.
  FixtureSettleItem* row = Rows().at(0);
  for (const auto& c : cases) {
    roomCalls.clear();
    row->gameid = c.id;
    row->nickName = c.name;
    row->faceUrl = "u" + std::to_string(c.id);
    row->faceDynamicID = 4;
    row->ornamentID = 9;
    row->segmentId = c.segment;
    row->InitBaseInfo(c.host, c.winner);
    EXPECT_EQ(row->SelfBg->activeSelf(), c.selfBg) << c.what;
    // The long name keeps its first nine characters and gets three dots: "AVeryLongNickname"
    // becomes "AVeryLong...". The six letters of "Tester" stay as they are.
    EXPECT_EQ(row->Name->text(), c.shownName) << c.what;
    EXPECT_EQ(row->Host->activeSelf(), c.host) << c.what;
    // Segment 0 stands for no segment, so the icon is hidden instead of being looked up in the
    // atlas.
    EXPECT_EQ(row->SegmentIcon->gameObject()->activeSelf(), c.segment > 0) << c.what;
    EXPECT_EQ(row->group->padding().left, c.inset) << c.what;
    // The row's head and frame controls show the record's face, animated head and frame.
    const auto* head = row->Head->GetComponent<Game::Hall::HeadCtrl>();
    const auto* frame = row->HeadFrame->GetComponent<Game::Hall::HeadFrameCtrl>();
    ASSERT_NE(head, nullptr) << c.what;
    ASSERT_NE(frame, nullptr) << c.what;
    EXPECT_EQ(head->headUrl(), "u" + std::to_string(c.id)) << c.what;
    EXPECT_EQ(head->dynamicId(), 4) << c.what;
    EXPECT_EQ(frame->frameId(), 9) << c.what;
    // The winner's icon comes in late: hidden at once and after 0.25 s, shown by 0.35 s. For a row
    // that did not win it stays hidden throughout.
    EXPECT_FALSE(row->WinIcon->activeSelf()) << c.what;
    Run(0.25f);
    EXPECT_FALSE(row->WinIcon->activeSelf()) << c.what;
    Run(0.1f);
    EXPECT_EQ(row->WinIcon->activeSelf(), c.winner) << c.what;
  }
  // Segment 3 took its icon and name from the segment atlas at their own sizes.
  ASSERT_NE(row->SegmentIcon->sprite(), nullptr);
  EXPECT_EQ(row->SegmentIcon->sprite()->name(), "SegmentIcon3");
  EXPECT_EQ(row->SegmentIcon->rectTransform()->sizeDelta, engine::Vector2(64, 64));
  ASSERT_NE(row->SegmentName->sprite(), nullptr);
  EXPECT_EQ(row->SegmentName->sprite()->name(), "SegmentName3");
  EXPECT_EQ(row->SegmentName->rectTransform()->sizeDelta, engine::Vector2(120, 36));
}

TEST_F(GameSettleTest, AResultRowFindsItsParts) {
  auto* root = engine::GameObject::CreateUI("ResultRow", uiRoot->transform());
  // The parts are created before the component is added, because it looks them up by name at that
  // moment; ready is already true on the line after AddComponent.
  for (const char* n : {"head", "HeadFrame", "cards"}) engine::GameObject::CreateUI(n, root->transform());
  for (const char* n : {"nick", "point", "multiple", "bet", "profit"})
    engine::GameObject::CreateUI(n, root->transform())->AddComponent<engine::Text>();
  auto* item = root->AddComponent<ResultRankItem>();
  EXPECT_TRUE(item->ready);
  EXPECT_EQ(item->head->name(), "head");
  EXPECT_EQ(item->HeadFrame->name(), "HeadFrame");
  EXPECT_EQ(item->cards->name(), "cards");
  // These five must carry a Text, unlike head, HeadFrame and cards, which are held as plain
  // objects.
  for (engine::Text* t : {item->nick.Get(), item->point.Get(), item->multiple.Get(), item->bet.Get(), item->profit.Get()})
    EXPECT_NE(t, nullptr);
  EXPECT_EQ(item->profit->gameObject()->name(), "profit");
  EXPECT_EQ(ResultRankItem::kColors[4], engine::Color32(19, 216, 140, 255));
}

// Starts each test with a won game on screen, since only a win shows the share button. The
// countdown is running and capped at 10 s, so a test that needs the settlement window must be done
// with it before then.
class ShareTest : public GameSettleTest {
 protected:
  void SetUp() override {
    GameSettleTest::SetUp();
    if (HasFatalFailure()) return;
    Listen(UIEventEnum::CloseMarquee);
    window->ShowSettle(WonBody(2, serverStamp + 30'000), GameID::DOMINO);
    Frame();
  }
  // Clicks the share button and gives the capture its one frame. The result is null when the
  // capture failed and no share window opened.
  SettleShareWindow* Share() {
    ClickOn(d->ShareButton.Get());
    Frame();
    return ui().GetWindw<SettleShareWindow>();
  }
  // Lists the events in the order they came: true hides the marquee and false brings it back, so a
  // finished capture adds the pair true, false.
  std::vector<bool> Marquee() const {
    std::vector<bool> out;
    for (const auto& a : Heard(UIEventEnum::CloseMarquee)) out.push_back(std::any_cast<bool>(a));
    return out;
  }
};

TEST_F(ShareTest, TheResultIsCapturedIntoTheCard) {
  Run(1.0f);
  ClickOn(d->ShareButton.Get());
  EXPECT_EQ(Marquee(), std::vector<bool>{true});
  // The click only hides the marquee; the picture is taken in the next frame, so that the marquee
  // is no longer in it.
  EXPECT_EQ(ui().GetWindw<SettleShareWindow>(), nullptr);
  Frame();
  EXPECT_EQ(Marquee(), (std::vector<bool>{true, false}));
  auto* share = ui().GetWindw<SettleShareWindow>();
  ASSERT_NE(share, nullptr);
  const std::string path = share->picturePath();
  EXPECT_EQ(fs::path(path).parent_path(), fs::path(engine::Application::persistentDataPath));
  auto file = engine::Texture2D::Decode("card", testsupport::ReadFileBytes(path));
  ASSERT_NE(file, nullptr);
  // The area is 1300 x 560 of a 1920 x 1080 layout on a 960 x 540 screen.
  EXPECT_NEAR(file->width(), 650, 1);
  // The screen has half the size of the layout: 1300 x 960 / 1920 = 650 and 560 x 540 / 1080 =
  // 280. Only the width is given a pixel of leeway.
  EXPECT_EQ(file->height(), 280);
  SettleShareWindowDataComponent* s = share->dataComponent();
  ASSERT_NE(s->BaseMapImage->sprite(), nullptr);
  EXPECT_EQ(s->BaseMapImage->sprite()->texture()->width(), file->width());
  EXPECT_EQ(s->NameTextPro->text(), "Tester\nID:201001");
  Frame();
  Screenshot("settle_share");
  EXPECT_TRUE(testsupport::DrawsText(s->NameTextPro.Get(), "Tester\nID:201001", testsupport::Ink::DarkerThan(120)));

  // The card stays when every window is destroyed.
  ui().DestroyAllWindow();
  Frame();
  // The same pointer is still returned, so the card is neither destroyed nor rebuilt by the
  // general clean-up.
  EXPECT_EQ(ui().GetWindw<SettleShareWindow>(), share);
}

// The marquee hides for the capture and comes back however the capture ends: with a picture
// element off the screen (nothing is captured, the share window stays shut) or with none at
// all (the capture is refused at once).
TEST_F(ShareTest, TheMarqueeComesBackWhenTheCaptureFails) {
  Run(1.0f);
  auto* area = dynamic_cast<engine::RectTransform*>(d->AreaImage->transform());
  ASSERT_NE(area, nullptr);
  // Kept so that the second half can put the area back on the screen and fail for the missing
  // element alone.
  const engine::Vector2 home = area->anchoredPosition;
  area->SetAnchoredPosition(engine::Vector2(100000.0f, 100000.0f));
  ClickOn(d->ShareButton.Get());
  Frame();
  Frame();
  EXPECT_EQ(Marquee(), (std::vector<bool>{true, false}));
  EXPECT_EQ(ui().GetWindw<SettleShareWindow>(), nullptr);
  EXPECT_TRUE(log.Contains("lies outside the screen"));

  area->SetAnchoredPosition(home);
  // Destroyed at once rather than at the end of the frame, so that the click on the next line
  // already finds the picture element gone.
  engine::Object::DestroyImmediate(d->AreaImage.Get());
  ClickOn(d->ShareButton.Get());
  // The second pair is complete before a frame has run: a refused capture gives the marquee back
  // within the click itself.
  EXPECT_EQ(Marquee(), (std::vector<bool>{true, false, true, false}));
  Frame();
  EXPECT_EQ(Marquee().size(), 4u);
  EXPECT_TRUE(log.Contains("no picture element to capture"));
  EXPECT_EQ(ui().GetWindw<SettleShareWindow>(), nullptr);
}

TEST_F(ShareTest, TheQrCodeFollowsTheLanguage) {
  struct Case {
    LanguageType language;
    bool local, english;
  };
  // Popped up directly, without a capture, since the codes do not depend on the picture.
  auto* share = ui().PopUpWindow<SettleShareWindow>();
  ASSERT_NE(share, nullptr);
  // Made in English.
  EXPECT_TRUE(share->dataComponent()->QRCodeEngObj->activeSelf());
  EXPECT_FALSE(share->dataComponent()->QRCodeObj->activeSelf());
  // Exactly one code shows for each language. English has its own, and None falls back to the
  // local code just like Indonesia.
  for (const Case c : {Case{LanguageType::None, true, false}, Case{LanguageType::English, false, true},
                       Case{LanguageType::Indonesia, true, false}}) {
    share->ShowQRCode(c.language);
    EXPECT_EQ(share->dataComponent()->QRCodeObj->activeSelf(), c.local) << static_cast<int>(c.language);
    EXPECT_EQ(share->dataComponent()->QRCodeEngObj->activeSelf(), c.english) << static_cast<int>(c.language);
  }
}

TEST_F(ShareTest, SavingAsksForThePermissionFirst) {
  SettleShareWindow* share = Share();
  ASSERT_NE(share, nullptr);
  // Empties the log first, so that each check sees only the messages of its own click, then runs
  // two frames for the save to finish.
  auto clickSave = [&] {
    log.Clear();
    ClickOn(share->dataComponent()->DownButton.Get());
    Frame();
    Frame();
  };
  clickSave();
  EXPECT_TRUE(log.Contains("state:0"));
  EXPECT_TRUE(log.Contains("Tost key:SaveImageSuccess"));
  // Two events come from opening the share window and two from saving, because saving captures the
  // card with the marquee hidden again.
  EXPECT_EQ(Marquee().size(), 4u);

  platform::MediaGallery::script.saveError = "disk full";
  clickSave();
  EXPECT_TRUE(log.Contains("Tost key:SaveImageFail"));
  EXPECT_EQ(log.Count(engine::LogType::Error, "disk full"), 1u);
  platform::MediaGallery::script.saveError.clear();

  // Refused before: the dialog that leads to the settings.
  platform::AndroidBridge::script.checkPermissionAnswer = -1;
  engine::PlayerPrefs::SetInt("UserPhotoForbid", 1);
  clickSave();
  // The shortened key matches both the success and the failure toast, so neither may appear.
  EXPECT_FALSE(log.Contains("Tost key:SaveImage"));
  auto* select = ui().GetWindw<Trelm::UIFramwork::SelectWindow>();
  ASSERT_NE(select, nullptr);
  // Hidden so that the loop below can tell whether the settings dialog was opened again.
  ui().HideWindow(select);

  // Never asked, or a saved value that is not a number: the permission window.
  for (bool text : {false, true}) {
    if (text)
      engine::PlayerPrefs::SetString("UserPhotoForbid", "1");
    else
      engine::PlayerPrefs::DeleteKey("UserPhotoForbid");
    clickSave();
    auto* permission = ui().GetWindw<PermissionWindow>();
    ASSERT_NE(permission, nullptr) << text;
    EXPECT_EQ(ui().GetWindw<Trelm::UIFramwork::SelectWindow>(), nullptr);
    // Both storage permissions are listed, under the photo title.
    EXPECT_TRUE(permission->dataComponent()->WriteObj->activeSelf()) << text;
    EXPECT_TRUE(permission->dataComponent()->ReadObj->activeSelf()) << text;
    EXPECT_FALSE(permission->dataComponent()->VideoObj->activeSelf()) << text;
    EXPECT_EQ(permission->dataComponent()->nameTextPro->text(), "Photos") << text;
    // Drops the bridge calls made by the permission checks so far; a request found below can only
    // come from accepting.
    platform::AndroidBridge::ClearCalls();
    permission->OnAcceptButtonClick();
    bool asked = false;
    // Gathers over all calls, since the request need not be the first or the last one made.
    for (const auto& call : platform::AndroidBridge::CallTexts()) asked |= call.find("RequestPermission") != std::string::npos;
    EXPECT_TRUE(asked) << text;
    ui().HideWindow(permission);
  }
}

TEST_F(ShareTest, SharingToAnAppThatIsMissingSaysSo) {
  SettleShareWindow* share = Share();
  ASSERT_NE(share, nullptr);
  struct Case {
    engine::Button* button;
    const char* toast;
  };
  // The bridge reports neither app as installed, so each button ends in the toast with its own key
  // and a swapped pair would be caught.
  for (const Case& c : {Case{share->dataComponent()->FaceBookButton.Get(), "InstallFacebook"},
                        Case{share->dataComponent()->WhatsappButton.Get(), "InstallWhatsApp"}}) {
    log.Clear();
    ClickOn(c.button);
    Frame();
    EXPECT_TRUE(log.Contains(std::string("Tost key:") + c.toast)) << c.toast;
  }
  log.Clear();
  // The general share button needs no particular app, so there is no toast of any kind and the
  // outcome is only logged.
  ClickOn(share->dataComponent()->ShareButton.Get());
  Frame();
  EXPECT_FALSE(log.Contains("Tost key:"));
  EXPECT_TRUE(log.Contains("share result"));
}

}  // namespace
}  // namespace friendroomtest
