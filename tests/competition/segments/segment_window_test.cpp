// The segment window on the player's path: opened from the hall's segment badge, filled from the
// summary and then from the first page the loopback service answers, rows copied by the list
// view, clicks injected through the event system, the screen checked by its pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "competition/segments/segment_screen_fixture.h"
#include "competition/segments/segment_data_mgr.h"
#include "competition/segments/segment_rec_window.h"
#include "competition/segments/segment_share_window.h"
#include "competition/segments/segment_web_window.h"
#include "core/app_config.h"
#include "core/localization.h"
#include "engine/player_prefs.h"
#include "engine/ui/canvas.h"
#include "device/web_view_tool.h"
#include "net/url_define.h"
#include "platform/web_view.h"
#include "ui/framework/ui_hooks.h"
#include "core/util/time_helper.h"
#include "competition/segments/segment_window.h"
#include "competition/segments/set_segment_icon.h"
#include "engine/ui/layout.h"
#include "hall/hall_msg_mgr.h"
#include "hall/hall_window.h"
#include "hall/rule_windows.h"
#include "shop/profile/game_player_info_window.h"
#include "shop/screen_pixels.h"
#include "support/player_card.h"
#include "support/screenshot.h"
#include "shop/install_shop.h"
#include "account/user_msg_mgr.h"
#include "core/util/vant_helper.h"
#include "core/world_manager.h"
#include "hall/record_last_game_info.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/domino.pb.h"
#include "net/protocol/hall.pb.h"
#include "net/protocol/qiuqiu.pb.h"
#include "ui/widgets/tab_menu.h"
#include <cmath>
#include <functional>

namespace segmenttest {
namespace {

using Game::Hall::GamePlayerInfoWindow;
using Game::Hall::HallMsgMgr;
using Game::Hall::HallWindow;
using Game::Hall::SegmentItem;
using Game::Hall::SegmentWindow;

class SegmentWindowTest : public SegmentScreenTest {
 protected:
  void SetUp() override {
    segmentWindows.insert(segmentWindows.end(), {"SegmentWindow", "GamePlayerInfoWindow", "SegmentShareWindow"});
    SegmentScreenTest::SetUp();
  }
  void TearDown() override {
    GamePlayerInfoWindow::HideWindow();
    SegmentScreenTest::TearDown();
  }
  // Shows row `last` and drags the list up past it by 300 screen pixels, then lets go.
  void PullPastTheEnd(engine::LoopListView2* list, int last) {
    list->MovePanelToItemIndex(last);
    Frames(3);
    engine::Canvas::ForceUpdateCanvases();
    const engine::RectInt r = testsupport::ScreenRectOf(list);
    const engine::Vector2 at(r.x + r.width / 2.0f, r.y + r.height / 2.0f);
    es->InjectPointerDown(at);
    Frame();
    for (int i = 1; i <= 12; ++i) {
      es->InjectPointerMove(at + engine::Vector2(0, 300.0f * i / 12));
      Frame();
    }
    es->InjectPointerUp(at + engine::Vector2(0, 300.0f));
    Frame();
  }
  SegmentWindow* window() const {
    auto* w = UIManager::Instance().GetWindw<SegmentWindow>();
    return w && w->Visible ? w : nullptr;
  }
  static json Page(json rows, json self) {
    return json{{"hasNext", false}, {"sysTime", kNowMs}, {"settlementTime", kNowMs + 2 * kDayMs},
                {"nextSegmentBeginTime", kNowMs + 3 * kDayMs}, {"rankList", std::move(rows)}, {"userRank", std::move(self)}};
  }
  // Opens the window with the hall's segment button and waits for the first page.
  SegmentWindow* OpenFromHall() {
    const size_t before = Requests(RankServer::kSegmentListPath);
    Click(hall()->dataComponent()->SegmentButton.Get());
    if (!Answered(RankServer::kSegmentListPath, before + 1)) return nullptr;
    Frame();
    return window();
  }
  std::vector<SegmentItem*> Rows(SegmentWindow* w) const {
    std::vector<SegmentItem*> out;
    engine::LoopListView2* list = w->List();
    for (int i = 0; i < list->ShownItemCount(); ++i)
      if (auto* row = list->GetShownItemByIndex(i)->gameObject()->GetComponent<SegmentItem>()) out.push_back(row);
    return out;
  }
  // Closes the window as the player does and waits for the summary the close asks for, so that
  // a later summary of the test is not overwritten by it.
  void CloseToHall(SegmentWindow* w) {
    const size_t asked = Requests(HallMsgMgr::kSegmentHomePath);
    Click(w->dataComponent()->CloseButton.Get());
    EXPECT_EQ(window(), nullptr);
    EXPECT_TRUE(Answered(HallMsgMgr::kSegmentHomePath, asked + 1));
  }
  static json Own() {
    json r = Row(12, kUserId, "Tester", 4200, 6, 3);
    r["seasonId"] = 7;
    return r;
  }
};

TEST_F(SegmentWindowTest, TheWindowShowsTheSummaryThenThePageWithMedalsAndTheOwnRow) {
  ASSERT_NE(hall(), nullptr);
  Summary();
  ranks->Queue(RankServer::kSegmentListPath, RankServer::Envelope(Page(ranktest::RankTest::Rows(1, 6), Own())));
  // Before the page arrives the window reads the summary (tier 4). The page is held back, so
  // a slow click frame cannot take it in already.
  peer->service.SetDelay(std::chrono::milliseconds(1500));
  Click(hall()->dataComponent()->SegmentButton.Get());
  SegmentWindow* w = window();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(TextOf(w->dataComponent()->LevelNameTextPro.Get()), "PLATINUM");
  EXPECT_FALSE(Active(w->dataComponent()->StartBgObj.Get()));
  ASSERT_TRUE(Answered(RankServer::kSegmentListPath));
  peer->service.SetDelay(std::chrono::milliseconds(0));
  Frame();
  auto* d = w->dataComponent();
  // The page's own entry: a legend with 3 stars.
  EXPECT_EQ(TextOf(d->LevelNameTextPro.Get()), "LEGEND");
  EXPECT_TRUE(Active(d->StartBgObj.Get()));
  EXPECT_EQ(TextOf(d->StartNumTextPro.Get()), "3");
  Game::Hall::SetSegmentIcon* icon = d->RootSetSegmentIcon.Get();
  ASSERT_NE(icon->iconObject.Get(), nullptr);
  EXPECT_EQ(icon->iconObject.Get()->name(), "Segment_6(Clone)");
  EXPECT_NEAR(icon->transform()->localScale().x, 1.0f, 1e-6);
  EXPECT_EQ(TextOf(d->TimeTextPro.Get()), "Season ends2d 0h");
  EXPECT_FLOAT_EQ(d->Title.Get()->spacing(), -65.0f);  // language 1
  EXPECT_TRUE(Active(d->DominoObj.Get()));  // no last game recorded: Domino
  const auto rows = Rows(w);
  ASSERT_GE(rows.size(), 5u);
  auto shot = testsupport::Screenshot("segment_window");
  ASSERT_NE(shot, nullptr);
  const engine::Color32 medals[] = {{250, 199, 41, 255}, {199, 204, 214, 255}, {204, 128, 51, 255}};
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* medal = rows[static_cast<size_t>(i)]->BoundObject("Rank_" + std::to_string(i + 1));
    ASSERT_TRUE(Active(medal)) << i;
    EXPECT_TRUE(shoptest::NearColour(shoptest::PixelOf(*shot, medal->GetComponent<engine::Image>(), 0.5f, 0.5f),
                                     medals[i], 14))
        << i;
  }
  EXPECT_TRUE(testsupport::DrawsText(rows[3]->Bound<engine::Text>("Rank"), "4", testsupport::Ink::LighterThan(160)));
  EXPECT_TRUE(testsupport::DrawsText(rows[0]->Bound<engine::Text>("Name"), "P1", testsupport::Ink::LighterThan(160)));
  SegmentItem* own = d->SelfSegmentItem.Get();
  EXPECT_TRUE(testsupport::DrawsText(own->Bound<engine::Text>("Name"), "Tester", testsupport::Ink::LighterThan(160)));
  EXPECT_TRUE(testsupport::DrawsText(own->Bound<engine::Text>("Rank"), "12", testsupport::Ink::LighterThan(160)));
  // The hall hid itself while the window is up, and is back once it closes.
  Click(d->CloseButton.Get());
  EXPECT_EQ(window(), nullptr);
  EXPECT_TRUE(Answered(HallMsgMgr::kSegmentHomePath));
}

TEST_F(SegmentWindowTest, RowsShowPlacesEmptyPlacesAndOpenThePlayerCard) {
  Summary();
  json rows = ranktest::RankTest::Rows(1, 5);
  rows[1]["accountId"] = -1;
  ranks->Queue(RankServer::kSegmentListPath, RankServer::Envelope(Page(rows, Own())));
  SegmentWindow* w = OpenFromHall();
  ASSERT_NE(w, nullptr);
  const auto shown = Rows(w);
  ASSERT_GE(shown.size(), 4u);
  struct Case {
    size_t row;
    int medal;  // 0: none
    const char* rank;  // null: hidden
    const char* name;
  };
  const Case cases[] = {{0, 1, nullptr, "P1"}, {1, 0, "-", "---"}, {2, 3, nullptr, "P3"}, {3, 0, "4", "P4"}};
  for (const Case& c : cases) {
    SegmentItem* r = shown[c.row];
    for (int m = 1; m <= 3; ++m) EXPECT_EQ(Active(r->BoundObject("Rank_" + std::to_string(m))), m == c.medal) << c.row;
    engine::Text* rank = r->Bound<engine::Text>("Rank");
    EXPECT_EQ(Active(rank->gameObject()), c.rank != nullptr) << c.row;
    EXPECT_EQ(rank->text(), c.rank ? c.rank : "") << c.row;
    EXPECT_EQ(TextOf(r->Bound<engine::Text>("Name")), c.name) << c.row;
  }
  EXPECT_EQ(TextOf(shown[1]->Bound<engine::Text>("CoinNum")), "---");
  // The empty place ignores clicks; another player's row opens the card for segments.
  Click(shown[1]->Bound<engine::Button>("item"));
  EXPECT_EQ(GamePlayerInfoWindow::ShownOpening(), nullptr);
  Click(shown[3]->Bound<engine::Button>("item"));
  ASSERT_NE(GamePlayerInfoWindow::ShownOpening(), nullptr);
  EXPECT_EQ(GamePlayerInfoWindow::ShownOpening()->userId, shown[3]->row().accountId);
  EXPECT_EQ(GamePlayerInfoWindow::ShownOpening()->type, Game::Hall::PlayerInfoType::Segment);
  EXPECT_EQ(static_cast<int>(GamePlayerInfoWindow::ShownOpening()->game), 10019);
}

TEST_F(SegmentWindowTest, TheButtonsOpenTheirPagesAndReport) {
  Summary();
  SegmentWindow* w = OpenFromHall();
  ASSERT_NE(w, nullptr);
  auto* d = w->dataComponent();
  struct Case {
    engine::Button* button;
    int report;
    bool rules;  // opens the rules window
    bool card;   // opens the share card
  };
  const Case cases[] = {{d->ExplainButton.Get(), SegmentWindow::kReportExplain, true, false},
                        {d->RewardButton.Get(), SegmentWindow::kReportReward, true, false},
                        {d->ShareButton.Get(), SegmentWindow::kReportShare, false, true},
                        {d->RecordButton.Get(), SegmentWindow::kReportRecord, false, false}};
  for (const Case& c : cases) {
    Click(c.button);
    EXPECT_TRUE(Until([&] { return !Report(c.report).is_null(); })) << c.report;
    auto* rules = UIManager::Instance().GetWindw<Game::Hall::RuleWindow>();
    EXPECT_EQ(rules && rules->Visible, c.rules) << c.report;
    if (rules && rules->Visible) rules->Hide();
    auto* card = UIManager::Instance().GetWindw<Game::Hall::SegmentShareWindow>();
    EXPECT_EQ(card && card->Visible, c.card) << c.report;
    if (card && card->Visible) card->Hide();
    Frame();
  }
}

}  // namespace
}  // namespace segmenttest

namespace segmenttest {
namespace {

// Paging through the real tip: a pull past the last row with a next page asks for page 2, which
// extends the list in place; without one the tip says so and finishes a second later.
TEST_F(SegmentWindowTest, PullingPastTheEndLoadsTheNextPageInPlace) {
  Summary();
  ranks->Queue(RankServer::kSegmentListPath, RankServer::Envelope([] {
                 json p = Page(ranktest::RankTest::Rows(1, 30), Own());
                 p["hasNext"] = true;
                 return p;
               }()));
  SegmentWindow* w = OpenFromHall();
  ASSERT_NE(w, nullptr);
  auto* data = World::GetExitsDataCtrl<Game::Hall::SegmentDataMgr>();
  EXPECT_EQ(Bodies(RankServer::kSegmentListPath).back(), json({{"page", 1}, {"size", 30}}));
  ASSERT_EQ(data->Page(), 2);
  engine::LoopListView2* list = w->List();
  EXPECT_EQ(list->ItemTotalCount(), 31);
  auto pull = [&] { PullPastTheEnd(list, 30); };
  ranks->Queue(RankServer::kSegmentListPath, RankServer::Envelope(Page(ranktest::RankTest::Rows(31, 4), Own())));
  pull();
  ASSERT_TRUE(Answered(RankServer::kSegmentListPath, 2));
  Frame();
  EXPECT_EQ(Bodies(RankServer::kSegmentListPath).back(), json({{"page", 2}, {"size", 30}}));
  EXPECT_EQ(list->ItemTotalCount(), 35);
  EXPECT_EQ(data->rankList.size(), 34u);
  EXPECT_EQ(data->Page(), 2);
  EXPECT_EQ(w->dataComponent()->LoopListUpdateTip.Get()->mLoadingTipStatus, LoadingStatus::None);
  // No next page: the tip shows its end and finishes a second later, asking nothing.
  const size_t asked = Requests(RankServer::kSegmentListPath);
  pull();
  EXPECT_EQ(w->dataComponent()->LoopListUpdateTip.Get()->mLoadingTipStatus, LoadingStatus::Loaded);
  Run(1.1f);
  EXPECT_EQ(w->dataComponent()->LoopListUpdateTip.Get()->mLoadingTipStatus, LoadingStatus::None);
  EXPECT_EQ(Requests(RankServer::kSegmentListPath), asked);
}

}  // namespace
}  // namespace segmenttest

namespace segmenttest {
namespace {

using Game::Hall::SegmentRecItem;
using Game::Hall::SegmentRecWindow;

class SegmentRecordsTest : public SegmentWindowTest {
 protected:
  void SetUp() override {
    segmentWindows.push_back("SegmentRecWindow");
    SegmentWindowTest::SetUp();
    if (HasFatalFailure()) return;
    // Dates are read in a fixed zone.
    saved = TimeHelper::CurrentClock();
    TimeHelper::Clock utc = saved;
    utc.utcOffsetSeconds = [](std::int64_t) -> std::int64_t { return 0; };
    utc.isDaylightSaving = [](std::int64_t) { return false; };
    TimeHelper::SetClock(utc);
  }
  void TearDown() override {
    TimeHelper::SetClock(saved);
    SegmentWindowTest::TearDown();
  }
  TimeHelper::Clock saved;
};

TEST_F(SegmentRecordsTest, SeasonsShowPlaceDatesAndLegendStarsAndReleaseTheirEmblemsOnHide) {
  Summary();
  SegmentWindow* w = OpenFromHall();
  ASSERT_NE(w, nullptr);
  ranks->Queue(RankServer::kSegmentHistoryPath,
               RankServer::Envelope(json{{"segments", json::array({json{{"rankId", 6}, {"ranking", 3}, {"seasonBegin", 0},
                                                                        {"seasonEnd", 86400000}, {"stars", 4}},
                                                                   json{{"rankId", 2}, {"ranking", 15},
                                                                        {"seasonBegin", 86400000}, {"seasonEnd", 2 * 86400000},
                                                                        {"stars", 2}}})}}));
  Click(w->dataComponent()->RecordButton.Get());
  auto* rec = UIManager::Instance().GetWindw<SegmentRecWindow>();
  ASSERT_NE(rec, nullptr);
  ASSERT_TRUE(rec->Visible);
  ASSERT_TRUE(Answered(RankServer::kSegmentHistoryPath));
  Frame();
  EXPECT_FALSE(Active(rec->dataComponent()->NoMsgObj.Get()));
  std::vector<SegmentRecItem*> rows;
  engine::LoopListView2* list = rec->dataComponent()->RecordLoopListView2.Get();
  for (int i = 0; i < list->ShownItemCount(); ++i)
    if (auto* r = list->GetShownItemByIndex(i)->gameObject()->GetComponent<SegmentRecItem>()) rows.push_back(r);
  ASSERT_EQ(rows.size(), 2u);
  struct Case {
    const char* rank;
    const char* time;
    bool star;
    const char* emblem;
  };
  const Case cases[] = {{"NO.3", "01/01/1970-02/01/1970", true, "Segment_6(Clone)"},
                        {"NO.15", "02/01/1970-03/01/1970", false, "Segment_2(Clone)"}};
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(TextOf(rows[i]->Bound<engine::Text>("Rank")), cases[i].rank) << i;
    EXPECT_EQ(TextOf(rows[i]->Bound<engine::Text>("Time")), cases[i].time) << i;
    EXPECT_EQ(Active(rows[i]->BoundObject("Star")), cases[i].star) << i;
    auto* icon = rows[i]->Bound<Game::Hall::SetSegmentIcon>("Root");
    ASSERT_NE(icon->iconObject.Get(), nullptr) << i;
    EXPECT_EQ(icon->iconObject.Get()->name(), cases[i].emblem) << i;
  }
  EXPECT_EQ(rec->releaseCount(), 2u);
  // Hiding releases each row's emblem.
  Click(rec->dataComponent()->CloseButton.Get());
  EXPECT_FALSE(rec->Visible);
  EXPECT_EQ(rec->releaseCount(), 0u);
  for (auto* r : rows) EXPECT_EQ(r->Bound<Game::Hall::SetSegmentIcon>("Root")->iconObject.Get(), nullptr);
  // No seasons: the empty notice.
  ranks->Queue(RankServer::kSegmentHistoryPath, RankServer::Envelope(json{{"segments", json::array()}}));
  Click(w->dataComponent()->RecordButton.Get());
  ASSERT_TRUE(Answered(RankServer::kSegmentHistoryPath, 2));
  Frame();
  EXPECT_TRUE(Active(rec->dataComponent()->NoMsgObj.Get()));
}

}  // namespace
}  // namespace segmenttest

namespace segmenttest {
namespace {

using Game::Hall::SegmentWebWindow;

class SegmentWebTest : public SegmentWindowTest {
 protected:
  void SetUp() override {
    segmentWindows.push_back("SegmentWebWindow");
    SegmentWindowTest::SetUp();
  }
};

// The page address carries one query with the page and the language (2 for none); the page
// stays transparent until it has finished, then shows at full alpha.
TEST_F(SegmentWebTest, ThePageAskedForCarriesOneQueryAndShowsWhenFinished) {
  struct Case {
    int page, language;
    const char* query;
  };
  const Case cases[] = {{3, 0, "?page=3&lang=2"}, {1, 1, "?page=1&lang=1"}, {12, 2, "?page=12&lang=2"}};
  for (const Case& c : cases)
    EXPECT_EQ(SegmentWebWindow::PageAddress(c.page, c.language), URLDefine::ListPageUrl() + c.query) << c.page;
  std::vector<std::string> sounds;
  Trelm::UIFramwork::UIHooks::playSound = [&](const std::string& path, int32_t, float) { sounds.push_back(path); };
  auto* w = UIManager::Instance().PopUpWindow<SegmentWebWindow>();
  ASSERT_NE(w, nullptr);
  Run(0.3f);
  platform::WebView* view = w->View();
  ASSERT_NE(view, nullptr);
  w->OpenPage(3);
  const int language = static_cast<int>(Trelm::UGUIPro::LocalizationManager::Instance().CurrentLanguage());
  // (The web view adds the region to whatever it loads.)
  EXPECT_EQ(view->url().rfind(SegmentWebWindow::PageAddress(3, language), 0), 0u) << view->url();
  EXPECT_EQ(view->url().find('?'), view->url().rfind('?'));
  EXPECT_EQ(view->Alpha(), 0.0f);
  view->FinishPage(200, view->url());
  EXPECT_TRUE(view->Visible());
  EXPECT_EQ(view->Alpha(), 1.0f);
  // The page's sound message plays the click (the list page lives on the service's own host).
  if (WebViewTool::IsAllowedPage(view->url())) {
    ASSERT_TRUE(view->InjectMessage("korvel://PlaySound"));
    EXPECT_EQ(sounds, std::vector<std::string>{"Assets/GameData/Sounds/click"});
  }
  Trelm::UIFramwork::UIHooks::playSound = nullptr;
}

}  // namespace
}  // namespace segmenttest

namespace segmenttest {
namespace {

// The season settles while the list is open: the next pull says so, starts again from page 1
// and the list holds that page alone.
TEST_F(SegmentWindowTest, ASeasonTurnWhileOpenReloadsFromTheFirstPage) {
  Summary();
  ranks->Queue(RankServer::kSegmentListPath, RankServer::Envelope(Page(ranktest::RankTest::Rows(1, 30), Own())));
  SegmentWindow* w = OpenFromHall();
  ASSERT_NE(w, nullptr);
  engine::LoopListView2* list = w->List();
  ASSERT_EQ(list->ItemTotalCount(), 31);
  // The page's settlement comes (2 days on), the next season has not begun.
  TimeHelper::SetServerTime(kNowMs + 2 * kDayMs + 1000);
  ranks->Queue(RankServer::kSegmentListPath, RankServer::Envelope(Page(ranktest::RankTest::Rows(1, 3), Own())));
  PullPastTheEnd(list, 30);
  ASSERT_NE(Trelm::UIFramwork::ToastManager::Current(), nullptr);
  EXPECT_EQ(Trelm::UIFramwork::ToastManager::Current()->CurrentText(), "A new season has begun");
  ASSERT_TRUE(Answered(RankServer::kSegmentListPath, 2));
  Frame();
  EXPECT_EQ(Bodies(RankServer::kSegmentListPath).back(), json({{"page", 1}, {"size", 30}}));
  auto* data = World::GetExitsDataCtrl<Game::Hall::SegmentDataMgr>();
  EXPECT_EQ(data->rankList.size(), 3u);
  EXPECT_EQ(list->ItemTotalCount(), 4);
  EXPECT_FALSE(data->isResetPage());
}

// Quick start: the last game decides the mark and whether the window steps aside; the hall
// comes back into sight when the window hides.
TEST_F(SegmentWindowTest, QuickStartFollowsTheLastGameAndHidingRestoresTheHall) {
  struct Case {
    const char* record;  // the "lastGameInfo" text; null: none
    const char* mark;
  };
  const Case cases[] = {{nullptr, "DominoObj"},
                        {R"({"gameId": 10019})", "LudoObj"},
                        {R"({"gameId": 10023})", "QiuQiuObj"},
                        {"not json", "DominoObj"}};
  const std::string key = std::string("lastGameInfo") + std::to_string(kUserId);
  engine::CanvasGroup* hallGroup = hall()->WindowObject->GetComponent<engine::CanvasGroup>();
  ASSERT_NE(hallGroup, nullptr);
  for (const Case& c : cases) {
    if (c.record)
      engine::PlayerPrefs::SetString(key, c.record);
    else
      engine::PlayerPrefs::DeleteKey(key);
    Summary();
    SegmentWindow* w = OpenFromHall();
    ASSERT_NE(w, nullptr) << c.mark;
    EXPECT_EQ(hallGroup->alpha, 0.0f) << c.mark;  // the hall stepped aside for the window
    for (const char* m : {"DominoObj", "QiuQiuObj", "LudoObj"})
      EXPECT_EQ(Active(w->dataComponent()->BoundObject(m)), std::string(m) == c.mark) << c.mark << " " << m;
    Click(w->dataComponent()->CloseButton.Get());
    EXPECT_EQ(window(), nullptr) << c.mark;
    EXPECT_EQ(hallGroup->alpha, 1.0f) << c.mark;
  }
  // After Ludo the quick start steps the window aside; it is reported.
  engine::PlayerPrefs::SetString(key, R"({"gameId": 10019})");
  Summary();
  SegmentWindow* w = OpenFromHall();
  ASSERT_NE(w, nullptr);
  Click(w->dataComponent()->QuickButton.Get());
  EXPECT_TRUE(Until([&] { return !Report(SegmentWindow::kReportQuick).is_null(); }));
  EXPECT_EQ(window(), nullptr);
}


// The rows on the real card: the shop layer installed as the client installs it, the details
// fetched over the loopback service. Another player's gold is hidden, the own row shows its amount.
class SegmentRowCardTest : public testsupport::WithPlayerCard<SegmentWindowTest> {};

TEST_F(SegmentRowCardTest, ARowsTapOpensTheRealCardWithAnotherPlayersGoldHidden) {
  Summary();
  ranks->Queue(RankServer::kSegmentListPath, RankServer::Envelope(Page(ranktest::RankTest::Rows(1, 5), Own())));
  SegmentWindow* w = OpenFromHall();
  ASSERT_NE(w, nullptr);
  Run(0.5f);  // the window's own opening settles
  const auto shown = Rows(w);
  ASSERT_GE(shown.size(), 4u);
  struct Case {
    const char* what;
    SegmentItem* row;
    bool own;
  };
  const Case cases[] = {{"another player's row", shown[3], false},
                        {"the own row", w->dataComponent()->SelfSegmentItem.Get(), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(c.row, nullptr);
    GamePlayerInfoWindow::HideWindow();
    Frame();
    const int32_t id = static_cast<int32_t>(c.row->row().accountId);
    const std::string name = c.own ? "Tester" : "Rowan";
    testsupport::ServeCard(script->account(), id, name);
    const engine::Vector3 head = c.row->BoundTransform("Head")->position();
    Click(c.row->Bound<engine::Button>("item"));
    ASSERT_TRUE(Until([&] { return testsupport::CardShowsRecordOf(id); }));
    EXPECT_EQ(testsupport::LastAskedId(Bodies(Game::Hall::UserMsgMgr::kProfileInfoPath)), id);
    testsupport::CardLook look = testsupport::CardLook::Of(Game::Hall::PlayerInfoType::Segment, id, name);
    if (c.own)
      look.Own();
    else
      look.gold = "******";
    EXPECT_TRUE(testsupport::CardMatches(look));
    // Beside the row's head, in the world.
    EXPECT_NEAR(testsupport::CardWorld().x, head.x + 3.4f, 1e-3f);
    EXPECT_NEAR(std::fabs(testsupport::CardWorld().y - head.y), 1.0f, 1e-3f);
    // The own row lies below the list: its card goes up.
    if (c.own) EXPECT_NEAR(testsupport::CardWorld().y, head.y + 1.0f, 1e-3f);
    EXPECT_TRUE(testsupport::CardOnScreen());
  }
}

}  // namespace
}  // namespace segmenttest

namespace segmenttest {
namespace {

// The list came in while the season settled. Until the next season begins a pull only finds
// the end of the list; once it has begun the pull says so and starts again from page 1.
TEST_F(SegmentWindowTest, TheNextSeasonBeginningUnderASettledListReloadsFromTheFirstPage) {
  Summary();
  json settled = Page(ranktest::RankTest::Rows(1, 30), Own());
  settled["settlementTime"] = kNowMs - kDayMs;
  settled["nextSegmentBeginTime"] = kNowMs + kDayMs;
  ranks->Queue(RankServer::kSegmentListPath, RankServer::Envelope(settled));
  SegmentWindow* w = OpenFromHall();
  ASSERT_NE(w, nullptr);
  auto* data = World::GetExitsDataCtrl<Game::Hall::SegmentDataMgr>();
  ASSERT_TRUE(data->isSettle());
  engine::LoopListView2* list = w->List();
  ASSERT_EQ(list->ItemTotalCount(), 31);
  ::LoopListUpdateTip* tip = w->dataComponent()->LoopListUpdateTip.Get();
  auto freshToast = [] {
    auto* t = Trelm::UIFramwork::ToastManager::Current();
    return t && t->CurrentText() == "A new season has begun";
  };
  // An hour before the next season: the end of the list, nothing asked.
  TimeHelper::SetServerTime(kNowMs + kDayMs - 3'600'000);
  const size_t asked = Requests(RankServer::kSegmentListPath);
  PullPastTheEnd(list, 30);
  EXPECT_EQ(tip->mLoadingTipStatus, LoadingStatus::Loaded);
  EXPECT_FALSE(freshToast());
  Run(1.1f);
  EXPECT_EQ(tip->mLoadingTipStatus, LoadingStatus::None);
  EXPECT_EQ(Requests(RankServer::kSegmentListPath), asked);
  EXPECT_EQ(data->Page(), 1);
  // The next season has begun: its first page replaces the settled list.
  TimeHelper::SetServerTime(kNowMs + kDayMs + 1000);
  json fresh = Page(ranktest::RankTest::Rows(101, 3), Own());
  fresh["sysTime"] = kNowMs + kDayMs + 1000;
  fresh["settlementTime"] = kNowMs + 8 * kDayMs;
  fresh["nextSegmentBeginTime"] = kNowMs + 9 * kDayMs;
  ranks->Queue(RankServer::kSegmentListPath, RankServer::Envelope(fresh));
  PullPastTheEnd(list, 30);
  EXPECT_TRUE(freshToast());
  ASSERT_TRUE(Answered(RankServer::kSegmentListPath, asked + 1));
  Frame();
  EXPECT_EQ(Bodies(RankServer::kSegmentListPath).back(), json({{"page", 1}, {"size", 30}}));
  ASSERT_EQ(data->rankList.size(), 3u);
  EXPECT_EQ(data->rankList.front().ranking, 101);
  EXPECT_EQ(list->ItemTotalCount(), 4);
  EXPECT_FALSE(data->isResetPage());
  EXPECT_FALSE(data->isSettle());
  EXPECT_EQ(tip->mLoadingTipStatus, LoadingStatus::None);
  // The rows on screen are the new season's.
  const auto shown = Rows(w);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(TextOf(shown[0]->Bound<engine::Text>("Name")), "P101");
}

// Reopening while the first page that arrives equals the rows held: the list stays where the
// player has scrolled it (no rebuild, no jump). A first page that differs rebuilds it from the top.
TEST_F(SegmentWindowTest, AFirstPageEqualToTheHeldRowsLeavesTheListWhereThePlayerScrolledIt) {
  Summary();
  const json rows = ranktest::RankTest::Rows(1, 30);
  ranks->Queue(RankServer::kSegmentListPath, RankServer::Envelope(Page(rows, Own())));
  SegmentWindow* w = OpenFromHall();
  ASSERT_NE(w, nullptr);
  CloseToHall(w);
  auto* data = World::GetExitsDataCtrl<Game::Hall::SegmentDataMgr>();
  int pages = 0;
  UIEventControl::EventHandler counted([&](const std::any&) { ++pages; });
  UIEventControl::AddListener(UIEventEnum::SegmentLists, counted);
  json changed = rows;
  changed[12]["amount"] = 7;
  struct Case {
    const char* what;
    json rows;
    bool same;
  };
  const Case cases[] = {{"the same rows", rows, true}, {"one amount changed", changed, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ranks->Queue(RankServer::kSegmentListPath, RankServer::Envelope(Page(c.rows, Own())));
    const size_t asked = Requests(RankServer::kSegmentListPath);
    const int before = pages;
    Summary();
    // The page is held back long enough for the player's scroll to come first, however slowly
    // this machine runs the click's frame.
    peer->service.SetDelay(std::chrono::milliseconds(1500));
    Click(hall()->dataComponent()->SegmentButton.Get());
    ASSERT_NE(window(), nullptr);
    // While the page is on its way the player has scrolled down.
    ASSERT_EQ(pages, before) << "the page came in with the click";
    engine::LoopListView2* list = w->List();
    list->MovePanelToItemIndex(10);
    auto top = [&] { return list->ShownItemCount() > 0 ? list->GetShownItemByIndex(0)->ItemIndex() : -1; };
    const int32_t scrolled = top();
    ASSERT_GT(scrolled, 0);
    ASSERT_TRUE(Answered(RankServer::kSegmentListPath, asked + 1));
    peer->service.SetDelay(std::chrono::milliseconds(0));
    Frame();
    EXPECT_EQ(data->isSame, c.same);
    EXPECT_EQ(top(), c.same ? scrolled : 0);
    if (c.same) {
      EXPECT_NE(list->GetShownItemByItemIndex(10), nullptr);
    }
    // Either way the rows show the page that came.
    list->MovePanelToItemIndex(12);
    Frame();
    engine::LoopListViewItem2* item = list->GetShownItemByItemIndex(12);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(TextOf(item->gameObject()->GetComponent<SegmentItem>()->Bound<engine::Text>("CoinNum")),
              VantHelper::OptimizeMoney(c.rows[12]["amount"].get<int64_t>()));
    CloseToHall(w);
  }
  UIEventControl::RemoveListener(UIEventEnum::SegmentLists, counted);
}

// The title's spacing follows the language on every show: -65 for English (1), -80 otherwise.
TEST_F(SegmentWindowTest, TheTitleSpacingFollowsTheLanguageOnEveryShow) {
  using Trelm::UGUIPro::LocalizationManager;
  struct Case {
    LanguageType language;
    float spacing;
  };
  const Case cases[] = {{LanguageType::English, -65.0f},
                        {LanguageType::Indonesia, -80.0f},
                        {LanguageType::English, -65.0f},
                        {LanguageType::Chinese, -80.0f}};
  // The player's choice of language holds outside India.
  AppConfig::Instance().AppRegion = AppRegion::Indonesia;
  struct Restore {
    ~Restore() {
      LocalizationManager::Instance().SetLanguage(LanguageType::English);
      AppConfig::Instance().AppRegion = AppRegion::India;
    }
  } restore;
  for (const Case& c : cases) {
    LocalizationManager::Instance().SetLanguage(c.language);
    ASSERT_EQ(LocalizationManager::Instance().CurrentLanguage(), c.language);
    Summary();
    SegmentWindow* w = OpenFromHall();
    ASSERT_NE(w, nullptr) << static_cast<int>(c.language);
    EXPECT_FLOAT_EQ(w->dataComponent()->Title.Get()->spacing(), c.spacing) << static_cast<int>(c.language);
    CloseToHall(w);
  }
}

// The season's time, first from the hall's summary and then from the page: while settling the
// time to the next season, "Off season" once nothing is left, else the time to the settlement.
TEST_F(SegmentWindowTest, TheSeasonTimeReadsEndsNewSeasonOrOffSeason) {
  constexpr int64_t kHourMs = 3'600'000;
  struct Times {
    int64_t settle, next;
  };
  struct Case {
    const char* what;
    Times summary;
    const char* fromSummary;
    Times page;
    const char* fromPage;
  };
  const Case cases[] = {
      {"running, then settling", {3 * kDayMs, 4 * kDayMs}, "Season ends3d 0h", {-kHourMs, kDayMs + 5 * kHourMs},
       "New season1d 5h"},
      {"settling from its first moment, then past the next begin", {0, 2 * kHourMs}, "New season2h 0m",
       {-2 * kDayMs, -kDayMs}, "Off season"},
      {"nothing left, then running", {0, 0}, "Off season", {5 * kHourMs, kDayMs}, "Season ends5h 0m"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Summary(json{{"segmentSettlementTime", kNowMs + c.summary.settle}, {"nextSegmentBeginTime", kNowMs + c.summary.next}});
    json page = Page(ranktest::RankTest::Rows(1, 3), Own());
    page["settlementTime"] = kNowMs + c.page.settle;
    page["nextSegmentBeginTime"] = kNowMs + c.page.next;
    ranks->Queue(RankServer::kSegmentListPath, RankServer::Envelope(page));
    const size_t asked = Requests(RankServer::kSegmentListPath);
    // The page is held back while the summary's time is read.
    peer->service.SetDelay(std::chrono::milliseconds(1500));
    Click(hall()->dataComponent()->SegmentButton.Get());
    SegmentWindow* w = window();
    ASSERT_NE(w, nullptr);
    engine::Text* time = w->dataComponent()->TimeTextPro.Get();
    EXPECT_EQ(TextOf(time), c.fromSummary);
    ASSERT_TRUE(Answered(RankServer::kSegmentListPath, asked + 1));
    peer->service.SetDelay(std::chrono::milliseconds(0));
    Frame();
    EXPECT_EQ(TextOf(time), c.fromPage);
    EXPECT_TRUE(testsupport::DrawsText(time, c.fromPage, testsupport::Ink::LighterThan(160)));
    CloseToHall(w);
  }
}

// The rules window opened from the segment window shows the segment rules with the tab each
// button names: the explanation at tab 1, the rewards at tab 0.
TEST_F(SegmentWindowTest, TheRuleButtonsOpenTheSegmentRulesAtTheirTabs) {
  const auto table = ConfigConter::GetRuleDataList(SegmentWindow::kRuleSegment);
  ASSERT_EQ(table.size(), 2u);
  Summary();
  SegmentWindow* w = OpenFromHall();
  ASSERT_NE(w, nullptr);
  auto* d = w->dataComponent();
  struct Case {
    engine::Button* button;
    int32_t tab;
  };
  const Case cases[] = {{d->ExplainButton.Get(), 1}, {d->RewardButton.Get(), 0}, {d->ExplainButton.Get(), 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tab);
    Click(c.button);
    auto* rules = UIManager::Instance().GetWindw<Game::Hall::RuleWindow>();
    ASSERT_NE(rules, nullptr);
    ASSERT_TRUE(rules->Visible);
    ::TabMenu* menu = rules->dataComponent()->TabMenu_.Get();
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> titles;
    for (::TabItemBase* t : menu->ItemList()) titles.push_back(t->onText->text());
    EXPECT_EQ(titles, (std::vector<std::string>{table[0]->englishTabName, table[1]->englishTabName}));
    EXPECT_EQ(menu->TabIndex(), c.tab);
    engine::GameObject* shown = rules->content().shown();
    ASSERT_NE(shown, nullptr);
    auto* label = shown->GetComponentInChildren<engine::Text>(true);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), table[static_cast<size_t>(c.tab)]->englishContent);
    rules->Hide();
    Frame();
  }
}

// Quick start after Domino or QiuQiu: the segment window stays, that game's room is asked for
// and entered, and the click is reported.
TEST_F(SegmentWindowTest, QuickStartAfterDominoOrQiuQiuKeepsTheWindowAndEntersThatGame) {
  namespace D = KorvelDomino::Dictionary;
  ConfigConter::FreeModeIsOpen = [](int32_t) { return true; };
  struct Case {
    int32_t game;
    std::function<size_t()> entered;
  };
  const Case cases[] = {
      {10021, [&] { return FramesOf(halltest::kDominoMsg, KorvelDomino::Domino::EnterRoom); }},
      {10023, [&] { return FramesOf(halltest::kQiuQiuMsg, KorvelDomino::QiuQiu::QQMsgId_JoinRoomRequest); }}};
  auto reports = [&] {
    size_t n = 0;
    for (const auto& r : Bodies(HallMsgMgr::kBuryingPointPath)) n += r.value("eventId", 0) == SegmentWindow::kReportQuick;
    return n;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.game);
    Game::Hall::RecordLastGameInfo last;
    last.gameId = c.game;
    last.Save(Game::Hall::RecordLastGameInfo::kLastGameKey, kUserId);
    Summary();
    SegmentWindow* w = OpenFromHall();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->lastGameId(), c.game);
    const size_t asked = FramesOf(halltest::kHallMsg, D::MatchGetGameServer);
    const size_t entered = c.entered();
    const size_t reported = reports();
    Click(w->dataComponent()->QuickButton.Get());
    EXPECT_NE(window(), nullptr);
    ASSERT_TRUE(Until([&] { return FramesOf(halltest::kHallMsg, D::MatchGetGameServer) == asked + 1; }));
    const auto req = Sent<KorvelDomino::Hall::GetGameServerReq>(halltest::kHallMsg, D::MatchGetGameServer).back();
    EXPECT_EQ(req.gameid(), c.game);
    EXPECT_EQ(req.grade(), 1);
    EXPECT_TRUE(Until([&] { return c.entered() == entered + 1; }));
    EXPECT_TRUE(Until([&] { return reports() == reported + 1; }));
    WorldManager::RestSetWorld(WorldEnum::HallWorld);
    Run(1.1f);
    if (SegmentWindow* open = window()) CloseToHall(open);
  }
}

}  // namespace
}  // namespace segmenttest
