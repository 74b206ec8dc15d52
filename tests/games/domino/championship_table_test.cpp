// A championship at the Domino table over loopback: the match window joins and enters the
// matched room, the table's championship node loads the display, the settlement opens the
// result window (rows from real bytes, continue, the next room), and the final game leads to
// the award or back to the hall. Frames and HTTPS answers are real, on the fake clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include <nlohmann/json.hpp>

#include "competition/championship/champ_award_window.h"
#include "competition/championship/champ_game_windows.h"
#include "competition/championship/champ_rule_windows.h"
#include "competition/championship/champ_settle_rows.h"
#include "competition/championship/championship_data_mgr.h"
#include "competition/championship/championship_game.h"
#include "core/util/time_helper.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/list_view.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "games/domino/domino_handle.h"
#include "games/domino/game_base.h"
#include "games/domino/table_window_fixture.h"
#include "hall/handle_manager.h"
#include "loopback/game_servers_championship.h"
#include "net/protocol/championship_domino_game.pb.h"
#include "net/protocol/championship_game.pb.h"
#include "net/protocol/config.pb.h"
#include "support/drawn_text.h"
#include "support/packed_content.h"
#include "support/protected_http_peer.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_manager.h"

namespace dominotest {
namespace {

namespace CG = KorvelDomino::ChampionshipGame;
namespace CD = KorvelDomino::ChampionshipDominoGame;
using Game::Domino::ChampionshipGameExtensions;
using Game::Hall::ChampGameAwardWindow;
using Game::Hall::ChampionshipDataMgr;
using Game::Hall::ChampionshipGameCtrl;
using Game::Hall::ChampionshipGameItem;
using Game::Hall::ChampionshipMatchWindow;
using Game::Hall::ChampionshipResultWindow;
using Game::Hall::SelectChampWindow;
using Trelm::UIFramwork::SelectWindowTheme;
using Trelm::UIFramwork::UIManager;

constexpr const char* kTexts =
    R"({"Key": "cg_settle_matching", "value": "Matching"}, {"Key": "cg_matchi_suc", "value": "Matched"},
    {"Key": "cg_settle_playAgain", "value": "Again"}, {"Key": "cg_round", "value": "Round {0}"},
    {"Key": "confirm", "value": "OK"}, {"Key": "cancel", "value": "No"}, {"Key": "Chat_Attention", "value": "Attention"},
    {"Key": "cg_eliminated", "value": "Eliminated"}, {"Key": "cg_end_title", "value": "The end"},
    {"Key": "cg_end_content", "value": "Over"}, {"Key": "cg_end_rank", "value": "Ranking"},
    {"Key": "cg_end_exit", "value": "Leave"})";

class ChampionshipTableTest : public TableWindowTest {
 protected:
  // The time stamp of the room entry's answer, which becomes the server's clock.
  static constexpr int64_t kRoomTs = kTs;
  // The sign-in's activity refresh asks one path a frame and its answers set the server clock:
  // let it finish, then put the clock at the room's time, so the display counts from one clock.
  void SettleClock() {
    for (int i = 0; i < 10; ++i) Frame();
    ASSERT_TRUE(Until([] { return testsupport::NoRequestInFlight(); }));
    TimeHelper::SetServerTime(kRoomTs);
  }
  void SetUp() override {
    moreTexts = kTexts;
    moreSocketErrors += std::string(moreSocketErrors.empty() ? "" : ", ") +
                        R"({"Key": 10302, "value": "The championship has ended", "toastEnum": 0, "showErrorCode": false},
                           {"Key": 500, "value": "Server busy", "toastEnum": 0, "showErrorCode": false})";
    TableWindowTest::SetUp();
    if (HasFatalFailure()) return;
    Game::Domino::RegisterDominoHandle();
    Game::Hall::HandleManager::RegisterHandles();
    es = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    TimeHelper::SetServerTime(kTs);
  }

  ChampionshipDataMgr* hallData() const { return World::GetExitsDataCtrl<ChampionshipDataMgr>(); }
  template <class W>
  W* Shown() const {
    auto* w = UIManager::Instance().GetWindw<W>();
    return w && w->Visible ? w : nullptr;
  }
  void Click(const engine::Component* c) {
    ASSERT_NE(c, nullptr);
    engine::Canvas::ForceUpdateCanvases();
    const engine::RectInt r = testsupport::ScreenRectOf(c);
    es->InjectClick({r.x + r.width / 2.0f, r.y + r.height / 2.0f});
    Frame();
  }
  static std::string TextOf(const engine::Text* t) { return t ? t->text() : std::string("<none>"); }
  static bool Active(const engine::GameObject* go) { return go && go->activeInHierarchy(); }

  void PushStart(int32_t index, int64_t score, int32_t rank, int64_t end) {
    CG::ChampionshipGameStartPub start;
    start.set_championshipid("c1");
    start.set_currentgameindex(index);
    start.set_currentscore(score);
    start.set_currentrank(rank);
    start.set_endtime(end);
    Push(halltest::kGameMsg, Dic::ChampionshipGameStartPub, start);
  }
  ChampionshipGameCtrl* Ctrl() const { return ChampionshipGameExtensions::CurrentCtrl(); }
  ChampionshipGameItem* Item() const { return Ctrl() ? Ctrl()->gameItem.Get() : nullptr; }

  static CD::ChampionshipSettlementPlayerInfo Row(int32_t idx, int64_t score, int32_t wins, const std::string& name) {
    CD::ChampionshipSettlementPlayerInfo r;
    r.set_idx(idx);
    r.set_nickname(name);
    r.set_winscore(score);
    r.set_winepochcount(wins);
    r.set_passcardcount(idx % 7);
    r.set_passedcardcount(idx % 5);
    return r;
  }
  // The settlement of a game of "c1" that `winner` won; the close time `closeIn` ms ahead.
  CD::ChampionshipSettlementPanelPub Settlement(int32_t winner, int64_t closeIn, bool last = false,
                                                 bool completed = false, bool eliminated = false) const {
    CD::ChampionshipSettlementPanelPub pub;
    pub.set_command(D::ChampionshipSettlementPanelPub);
    pub.set_championshipid("c1");
    pub.set_winneridx(winner);
    pub.set_panelclosetime(TimeHelper::GetServerTimeMs() + closeIn);
    pub.set_islastepoch(last);
    pub.set_championshipcompleted(completed);
    pub.set_eliminated(eliminated);
    return pub;
  }
  // The room entries the server received.
  std::vector<KorvelDomino::Config::RoomEnterReq> Entries() const {
    return Sent<KorvelDomino::Config::RoomEnterReq>(halltest::kGameMsg, Dic::GameEnterRoom);
  }

  // The round ranking as the player opens it: a last game that did not complete the
  // championship, its end dialog, the ranking button.
  Game::Hall::ChampionshipGameRankWindow* OpenRanking() {
    auto last = Settlement(2002, 15'000, true);
    *last.add_settlementplayerinfo() = Row(kUserId, -100, 0, "Me");
    *last.add_settlementplayerinfo() = Row(2002, 100, 1, "Bima");
    PushDomino(D::ChampionshipSettlementPanelPub, last);
    auto* result = Shown<ChampionshipResultWindow>();
    if (!result) return nullptr;
    Run(0.5f);
    Click(result->dataComponent()->ContinueButton.Get());
    auto* dialog = Shown<SelectChampWindow>();
    if (!dialog) return nullptr;
    Click(dialog->dataComponent()->SureButton.Get());
    auto* ranking = Shown<Game::Hall::ChampionshipGameRankWindow>();
    if (ranking) Frame();
    return ranking;
  }
  static nlohmann::json RankRows(int n) {
    nlohmann::json rows = nlohmann::json::array();
    for (int i = 1; i <= n; ++i)
      rows.push_back({{"rank", std::to_string(i)}, {"id", 100 + i}, {"name", "P" + std::to_string(i)}, {"score", 500 - i},
                      {"headImg", ""}, {"faceDynamicID", 0}, {"ornamentID", 0}, {"rewards", nlohmann::json::array()}});
    return rows;
  }

  engine::EventSystem* es = nullptr;
};

// The names each row shows, in the list's order.
std::vector<std::string> RowNames(ChampionshipResultWindow* w) {
  std::vector<std::string> names;
  engine::LoopListView2* list = w->dataComponent()->LoopLoopListView2.Get();
  for (int32_t i = 0; i < static_cast<int32_t>(w->settle()->rows.size()); ++i) {
    engine::LoopListViewItem2* item = list->GetShownItemByItemIndex(i);
    auto* row = item ? item->gameObject()->GetComponent<Game::Hall::ChampionshipDominoSettleItem>() : nullptr;
    names.push_back(row ? row->nickName : std::string("<none>"));
  }
  return names;
}

TEST_F(ChampionshipTableTest, FromTheMatchThroughTwoGamesToTheAward) {
  // 1. Start: the match window joins "c1" with a hall frame.
  auto* opened = UIManager::Instance().VisibleWindow(Game::Hall::IChampionshipMatchWindow::kWindowName);
  auto* match = dynamic_cast<ChampionshipMatchWindow*>(opened);
  ASSERT_NE(match, nullptr);
  static_cast<Game::Hall::IChampionshipMatchWindow*>(match)->StartMatch("c1");
  EXPECT_EQ(TextOf(match->dataComponent()->textProTextPro.Get()), "Matching");
  auto joins = Requests(kHallMsg, Dic::JoinChampionshipGame, 1);
  ASSERT_EQ(joins.size(), 1u);
  EXPECT_EQ(Raw(joins[0]), "1: \"c1\"\n");

  // 2. The match: its text, and the room entry 2 s later (not before).
  CG::MatchChampionshipGameCompletePub matched;
  matched.set_championshipid("c1");
  matched.set_gameid(10021);
  matched.set_gameroomid(kRoomId);
  Push(kHallMsg, Dic::MatchChampionshipGameCompletePub, matched);
  EXPECT_EQ(TextOf(match->dataComponent()->textProTextPro.Get()), "Matched");
  Run(1.9f);
  EXPECT_TRUE(Entries().empty());
  Run(0.2f);
  auto entered = Requests(halltest::kGameMsg, Dic::GameEnterRoom, 1);
  ASSERT_EQ(Entries().size(), 1u);
  const auto first = Entries()[0];
  EXPECT_EQ(first.gameid(), Dic::Domino);
  EXPECT_EQ(first.roomtype(), Dic::RoomChampionship);
  EXPECT_EQ(first.logicroomid(), 0);
  EXPECT_EQ(first.chatfriendidx(), 0);
  EXPECT_EQ(first.gameroomid(), kRoomId);
  EXPECT_EQ(first.subjectid(), "c1");
  EXPECT_FALSE(first.version().empty());
  EXPECT_NE(Raw(entered[0]).find("\"c1\""), std::string::npos);

  // 3. The start message, then the championship room: the display on the node.
  EXPECT_FALSE(ChampionshipGameExtensions::IsChampionshipGame());
  SettleClock();
  PushStart(1, 300, 5, kRoomTs + 3'600'000);
  EnterTable(Dic::RoomChampionship);
  ASSERT_NE(Ctrl(), nullptr);
  EXPECT_TRUE(ChampionshipGameExtensions::IsChampionshipGame());
  EXPECT_TRUE(Ctrl()->IsChampionshipGame());
  ASSERT_NE(Item(), nullptr);
  EXPECT_EQ(Ctrl()->transform(), Node("ChampionshipNode")->transform());
  EXPECT_EQ(hallData()->popTheme, SelectWindowTheme::CHAMPSHIP);
  ChampionshipGameItem* item = Item();
  EXPECT_EQ(TextOf(item->startRank.Get()), "5");
  EXPECT_EQ(TextOf(item->roundTxt.Get()), "Round1");
  EXPECT_EQ(TextOf(item->scoreTxt.Get()), "300");
  const std::string clock = TextOf(item->endTime.Get());
  EXPECT_TRUE(clock == "01:00:00" || clock == "00:59:59") << clock;
  engine::Transform* bar = item->leftTopBar->transform();
  engine::CanvasGroup* banner = item->roundInfo.Get();
  // The entrance: bar and banner start 0.5 s after the display loaded.
  EXPECT_FALSE(Active(item->leftTopBar.Get()));
  EXPECT_FLOAT_EQ(bar->localPosition().y, 200.0f);
  EXPECT_FLOAT_EQ(banner->alpha, 0.0f);
  Run(0.45f);
  EXPECT_FLOAT_EQ(bar->localPosition().y, 200.0f);
  EXPECT_FLOAT_EQ(banner->alpha, 0.0f);
  Run(0.6f);
  EXPECT_TRUE(Active(item->leftTopBar.Get()));
  EXPECT_NEAR(bar->localPosition().y, 0.0f, 0.01f);
  EXPECT_FLOAT_EQ(banner->alpha, 1.0f);
  Run(1.8f);
  EXPECT_FLOAT_EQ(banner->alpha, 1.0f);
  item->endTime->SetText("stale");
  Run(1.05f);
  EXPECT_NE(TextOf(item->endTime.Get()), "stale") << "the countdown ticks each second";
  EXPECT_FLOAT_EQ(banner->alpha, 0.0f);
  EXPECT_FALSE(Active(banner->gameObject()));
  // A confirm dialog at the table is the championship's.
  UIManager::Instance().ShowUISpecifySelect(Trelm::UIFramwork::SelectType::NORMAL, "cg_end_content", nullptr, nullptr,
                                            "confirm", "cancel");
  auto* dialog = Shown<SelectChampWindow>();
  ASSERT_NE(dialog, nullptr);
  UIManager::Instance().HideWindow(dialog);

  // 4. A rank update changes only the top-left rank; the info button replays the banner; a
  // second start restarts it with one sequence.
  CG::ChampionshipRankPub rank;
  rank.set_championshipid("c1");
  rank.set_currentrank(3);
  Push(halltest::kGameMsg, Dic::ChampionshipRankPub, rank);
  EXPECT_EQ(TextOf(item->startRank.Get()), "3");
  EXPECT_EQ(TextOf(item->rankTxt.Get()), "5");
  Click(item->gameInfoBtn.Get());
  EXPECT_TRUE(Active(banner->gameObject()));
  EXPECT_EQ(TextOf(item->rankTxt.Get()), "5");
  Run(1.0f);
  EXPECT_FLOAT_EQ(banner->alpha, 1.0f);
  engine::Sequence replay = item->roundSequence;
  PushStart(2, 450, 2, TimeHelper::GetServerTimeMs() + 3'000'000);
  EXPECT_FALSE(replay.IsActive());
  EXPECT_TRUE(item->roundSequence.IsActive());
  EXPECT_EQ(TextOf(item->roundTxt.Get()), "Round2");
  EXPECT_FLOAT_EQ(banner->alpha, 0.0f);
  Run(3.6f);
  EXPECT_FALSE(Active(banner->gameObject()));

  // 5. The settlement opens the result window: own row first, then by score, wins and id.
  auto pub = Settlement(2003, 15'000);
  *pub.add_settlementplayerinfo() = Row(2002, 500, 1, "Bima");
  *pub.add_settlementplayerinfo() = Row(2004, 900, 2, "Citra");
  *pub.add_settlementplayerinfo() = Row(kUserId, -300, 0, "Me");
  *pub.add_settlementplayerinfo() = Row(2003, 900, 2, "Ayu");
  *pub.add_settlementplayerinfo() = Row(2005, 900, 3, "Dewi");
  PushDomino(D::ChampionshipSettlementPanelPub, pub);
  auto* result = Shown<ChampionshipResultWindow>();
  ASSERT_NE(result, nullptr);
  Frame();
  EXPECT_EQ(RowNames(result), (std::vector<std::string>{"Me", "Dewi", "Ayu", "Citra", "Bima"}));
  auto* d = result->dataComponent();
  EXPECT_TRUE(d->LoopLoopListView2->scrollRect()->vertical) << "5 rows scroll";
  EXPECT_TRUE(Active(d->LoseSkinObj.Get()));
  EXPECT_TRUE(Active(d->DominoLoseObj.Get()));
  EXPECT_FALSE(Active(d->LudoLoseObj.Get()));
  EXPECT_FALSE(Active(d->WinSkinObj.Get()));
  EXPECT_TRUE(Active(d->ExitButton->gameObject()));
  EXPECT_EQ(TextOf(d->CloseTextPro.Get()), "Again (15)");
  Run(0.5f);
  for (int32_t i = 0; i < 5; ++i) {
    auto* row = d->LoopLoopListView2->GetShownItemByItemIndex(i)->gameObject()->GetComponent<Game::Hall::SettleBaseItem>();
    EXPECT_EQ(Active(row->WinIcon.Get()), row->gameid == 2003) << row->gameid;
  }
  Run(5.0f);
  EXPECT_EQ(TextOf(d->CloseTextPro.Get()), "Again (10)");
  Run(9.0f);
  EXPECT_EQ(FramesOf(kHallMsg, Dic::ContinueMatchChampionshipGame), 0u);
  Run(0.6f);
  auto continues = Requests(kHallMsg, Dic::ContinueMatchChampionshipGame, 1);
  EXPECT_EQ(Raw(continues.at(0)), "1: \"c1\"\n");
  EXPECT_FALSE(Active(d->BtnsObj.Get()));
  EXPECT_TRUE(Active(d->MatchText->gameObject()));
  EXPECT_EQ(TextOf(d->MatchText.Get()), "Matching");
  // Nothing more goes out: not from the ended countdown, not from a later click.
  result->OnContinueClick();
  Run(2.0f);
  EXPECT_EQ(FramesOf(kHallMsg, Dic::ContinueMatchChampionshipGame), 1u);

  // 6. The continue broadcast: 2 s later the next room, game room 0.
  CG::ContinueMatchChampionshipGamePub next;
  next.set_championshipid("c1");
  Push(halltest::kGameMsg, Dic::ContinueMatchChampionshipGamePub, next);
  Run(1.9f);
  EXPECT_EQ(Entries().size(), 1u);
  Run(0.2f);
  ASSERT_EQ(Requests(halltest::kGameMsg, Dic::GameEnterRoom, 2).size(), 2u);
  EXPECT_EQ(Entries()[1].gameroomid(), 0);
  EXPECT_EQ(Entries()[1].subjectid(), "c1");
  EXPECT_EQ(Entries()[1].roomtype(), Dic::RoomChampionship);

  // 7. The final game: "confirm", then the award with the rank reward of "c1".
  script->championship().SetData(loopback::ChampionshipServer::kRankRewardPath,
                                 {{"rank", "2"}, {"categoryId", 1},
                                  {"rewards", nlohmann::json::array({{{"id", 1}, {"count", 5000}}})}});
  auto last = Settlement(kUserId, 15'000, true, true);
  *last.add_settlementplayerinfo() = Row(kUserId, 800, 3, "Me");
  *last.add_settlementplayerinfo() = Row(2002, -800, 1, "Bima");
  PushDomino(D::ChampionshipSettlementPanelPub, last);
  ASSERT_EQ(Shown<ChampionshipResultWindow>(), result);
  EXPECT_EQ(TextOf(d->CloseTextPro.Get()), "OK");
  EXPECT_FALSE(Active(d->ExitButton->gameObject()));
  EXPECT_TRUE(Active(d->WinSkinObj.Get()));
  EXPECT_FALSE(d->LoopLoopListView2->scrollRect()->vertical);
  Click(d->ContinueButton.Get());
  ASSERT_TRUE(Answered(Game::Hall::ChampionshipGameMsgMgr::kRankRewardPath, 1));
  Frame();
  EXPECT_EQ(BodyTexts(Game::Hall::ChampionshipGameMsgMgr::kRankRewardPath).back(), R"({"championshipId":"c1"})");
  auto* award = Shown<ChampGameAwardWindow>();
  ASSERT_NE(award, nullptr);
  EXPECT_EQ(TextOf(award->dataComponent()->RankTextPro.Get()), "2");
  EXPECT_TRUE(Active(award->dataComponent()->TopObj.Get()));
  EXPECT_TRUE(Active(award->dataComponent()->DesTextPro->gameObject()));
  ASSERT_EQ(award->rewards().size(), 1u);
}


// The choices after the last game that did not complete the championship.
TEST_F(ChampionshipTableTest, TheLastGameLeadsToTheRankingTheAwardOrTheHall) {
  PushStart(3, 900, 7, TimeHelper::GetServerTimeMs() + 3'600'000);
  EnterTable(Dic::RoomChampionship);
  ASSERT_NE(Item(), nullptr);
  auto push = [&](bool eliminated) {
    auto last = Settlement(2002, 15'000, true, false, eliminated);
    *last.add_settlementplayerinfo() = Row(kUserId, -100, 0, "Me");
    *last.add_settlementplayerinfo() = Row(2002, 100, 1, "Bima");
    PushDomino(D::ChampionshipSettlementPanelPub, last);
    // Past the window's show tween.
    Run(0.5f);
    return Shown<ChampionshipResultWindow>();
  };
  // Eliminated: the championship-styled dialog; cancel leaves the window with its buttons.
  ChampionshipResultWindow* result = push(true);
  ASSERT_NE(result, nullptr);
  auto* d = result->dataComponent();
  EXPECT_FALSE(Active(d->ExitButton->gameObject()));
  Click(d->ContinueButton.Get());
  auto* dialog = Shown<SelectChampWindow>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(TextOf(dialog->dataComponent()->ConentTextPro.Get()), "Eliminated");
  EXPECT_EQ(TextOf(dialog->dataComponent()->TitleTextPro.Get()), "Attention");
  EXPECT_EQ(TextOf(dialog->dataComponent()->SureTextPro.Get()), "OK");
  Click(dialog->dataComponent()->CancelButton.Get());
  EXPECT_EQ(Shown<SelectChampWindow>(), nullptr);
  EXPECT_EQ(Shown<ChampionshipResultWindow>(), result);
  EXPECT_TRUE(Active(d->BtnsObj.Get()));
  EXPECT_TRUE(InDomino());

  // Not eliminated: the end dialog; its ranking button opens the round ranking.
  ASSERT_EQ(push(false), result);
  Click(d->ContinueButton.Get());
  dialog = Shown<SelectChampWindow>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(TextOf(dialog->dataComponent()->TitleTextPro.Get()), "The end");
  EXPECT_EQ(TextOf(dialog->dataComponent()->SureTextPro.Get()), "Ranking");
  Click(dialog->dataComponent()->SureButton.Get());
  auto* ranking = Shown<Game::Hall::ChampionshipGameRankWindow>();
  ASSERT_NE(ranking, nullptr);
  UIManager::Instance().HideWindow(ranking);
  Run(0.5f);

  // The finish broadcast while the end dialog is open turns its exit into the award.
  Click(d->ContinueButton.Get());
  dialog = Shown<SelectChampWindow>();
  ASSERT_NE(dialog, nullptr);
  CG::ChampionshipGameFinishPub finish;
  finish.set_championshipid("c1");
  Push(halltest::kGameMsg, Dic::ChampionshipGameFinishPub, finish);
  EXPECT_TRUE(result->settle()->championshipCompleted);
  Click(dialog->dataComponent()->CancelButton.Get());
  ASSERT_TRUE(Answered(Game::Hall::ChampionshipGameMsgMgr::kRankRewardPath, 1));
  EXPECT_TRUE(InDomino());
  Frame();
  EXPECT_NE(Shown<ChampGameAwardWindow>(), nullptr);
  UIManager::Instance().HideWindow(Shown<ChampGameAwardWindow>());
  Run(0.5f);

  // Eliminated again, confirm: the Domino world goes, back to the hall.
  ASSERT_EQ(push(true), result);
  Click(d->ContinueButton.Get());
  dialog = Shown<SelectChampWindow>();
  ASSERT_NE(dialog, nullptr);
  returns.clear();
  Click(dialog->dataComponent()->SureButton.Get());
  Frame();
  EXPECT_FALSE(InDomino());
  // Back to the hall; the Domino manager's play-again flag is off outside ordinary gold rooms.
  EXPECT_EQ(returns, std::vector<std::string>{"- hall"});
  // Once the table went, the start message is gone and the control with it.
  EXPECT_EQ(hallData()->champGameStartPub, nullptr);
  EXPECT_EQ(Ctrl(), nullptr);
  EXPECT_EQ(hallData()->popTheme, SelectWindowTheme::NORMAL);
  EXPECT_FALSE(ChampionshipGameExtensions::IsChampionshipGame());
}

// What the table shows without a start message, and messages that do not read.
TEST_F(ChampionshipTableTest, NoDisplayWithoutAStartMessageAndBadInputChangesNothing) {
  EnterTable(Dic::RoomChampionship);
  ASSERT_NE(Ctrl(), nullptr);
  EXPECT_TRUE(ChampionshipGameExtensions::IsChampionshipGame()) << "the room type says so";
  EXPECT_FALSE(Ctrl()->IsChampionshipGame());
  EXPECT_EQ(Item(), nullptr);
  // A start message after the table was built loads no display.
  PushStart(1, 0, 9, TimeHelper::GetServerTimeMs() + 1000);
  EXPECT_EQ(Item(), nullptr);
  EXPECT_EQ(Ctrl()->transform()->childCount(), 0);
  EXPECT_EQ(hallData()->popTheme, SelectWindowTheme::NORMAL);
  UIManager::Instance().ShowUISpecifySelect(Trelm::UIFramwork::SelectType::NORMAL, "x", nullptr, nullptr, "confirm",
                                            "cancel");
  EXPECT_EQ(Shown<SelectChampWindow>(), nullptr);
  EXPECT_NE(Shown<Trelm::UIFramwork::SelectWindow>(), nullptr);
  UIManager::Instance().HideWindow(Shown<Trelm::UIFramwork::SelectWindow>());

  // Bodies that do not read: dropped with a line; the result window goes.
  log.Clear();
  auto pub = Settlement(kUserId, 10'000);
  *pub.add_settlementplayerinfo() = Row(kUserId, 5, 1, "Me");
  PushDomino(D::ChampionshipSettlementPanelPub, pub);
  ASSERT_NE(Shown<ChampionshipResultWindow>(), nullptr);
  Push(kDominoMsg, D::ChampionshipSettlementPanelPub, std::string("\xff\xff\xff", 3));
  EXPECT_EQ(Shown<ChampionshipResultWindow>(), nullptr);
  EXPECT_TRUE(log.Contains("does not decode"));
  for (Dic::Command c : {Dic::ContinueMatchChampionshipGamePub, Dic::ChampionshipGameFinishPub})
    Push(halltest::kGameMsg, c, std::string("\xff\xff\xff", 3));
  EXPECT_TRUE(log.Contains("ContinueMatchChampionshipGamePub: the body does not decode"));
  EXPECT_TRUE(log.Contains("ChampionshipGameFinishPub: the body does not decode"));
  // A game without a handle hides the window.
  auto* result = UIManager::Instance().PopUpWindow<ChampionshipResultWindow>();
  ASSERT_NE(result, nullptr);
  const std::string bytes = pub.SerializeAsString();
  result->InitShow(std::vector<uint8_t>(bytes.begin(), bytes.end()), GameID::QiuQiu);
  EXPECT_FALSE(result->Visible);
  EXPECT_EQ(result->settle(), nullptr);
  // A continue broadcast without a settlement enters nothing.
  UIManager::Instance().PopUpWindow<ChampionshipResultWindow>();
  CG::ContinueMatchChampionshipGamePub next;
  next.set_championshipid("c1");
  Push(halltest::kGameMsg, Dic::ContinueMatchChampionshipGamePub, next);
  Run(2.5f);
  EXPECT_TRUE(Entries().empty());
}

// A display template without its item: no display, the dialogs keep their normal style.
class ChampionshipDisplayWithoutItem : public ChampionshipTableTest {
 protected:
  ChampionshipDisplayWithoutItem() {
    editChampionshipDisplay = [](nlohmann::json& display) {
      auto& comps = display["components"];
      comps.erase(std::remove_if(comps.begin(), comps.end(),
                                 [](const nlohmann::json& c) { return c["type"] == "ChampionshipGameItem"; }),
                  comps.end());
    };
  }
};

TEST_F(ChampionshipDisplayWithoutItem, ShowsNothing) {
  PushStart(1, 0, 9, TimeHelper::GetServerTimeMs() + 1000);
  EnterTable(Dic::RoomChampionship);
  ASSERT_NE(Ctrl(), nullptr);
  EXPECT_FALSE(Ctrl()->IsChampionshipGame());
  EXPECT_EQ(Ctrl()->itemObject.Get(), nullptr);
  EXPECT_EQ(hallData()->popTheme, SelectWindowTheme::NORMAL);
  EXPECT_TRUE(log.Contains("has no ChampionshipGameItem"));
}

// The match window hides on a join error and stays on code 0; the countdown of the display
// reads "00:00:00" once the championship has ended and keeps ticking.
TEST_F(ChampionshipTableTest, JoinErrorsAndTheEndedCountdown) {
  auto* match = dynamic_cast<ChampionshipMatchWindow*>(
      UIManager::Instance().VisibleWindow(Game::Hall::IChampionshipMatchWindow::kWindowName));
  ASSERT_NE(match, nullptr);
  CG::JoinChampionshipGameRsp ok;
  Push(kHallMsg, Dic::JoinChampionshipGame, ok);
  EXPECT_TRUE(match->Visible);
  CG::JoinChampionshipGameRsp ended;
  ended.set_code(static_cast<Dic::ErrorCode>(10302));
  Push(kHallMsg, Dic::JoinChampionshipGame, ended);
  EXPECT_FALSE(match->Visible);

  SettleClock();
  PushStart(1, 0, 9, kRoomTs + 2500);
  EnterTable(Dic::RoomChampionship);
  ChampionshipGameItem* item = Item();
  ASSERT_NE(item, nullptr);
  Run(3.1f);
  EXPECT_EQ(TextOf(item->endTime.Get()), "00:00:00");
  item->endTime->SetText("stale");
  Run(1.05f);
  EXPECT_EQ(TextOf(item->endTime.Get()), "00:00:00") << "it keeps refreshing";
}

// Up to four rows fit the result list; from the fifth it scrolls, and a shorter result after
// a longer one turns the scrolling off again.
TEST_F(ChampionshipTableTest, TheResultListScrollsFromItsFifthRow) {
  PushStart(1, 0, 4, TimeHelper::GetServerTimeMs() + 3'600'000);
  EnterTable(Dic::RoomChampionship);
  ASSERT_NE(Item(), nullptr);
  struct Case {
    int rows;
    bool scrolls;
  };
  for (const Case c : {Case{5, true}, Case{4, false}, Case{2, false}}) {
    auto pub = Settlement(2002, 15'000);
    *pub.add_settlementplayerinfo() = Row(kUserId, 100, 1, "Me");
    for (int i = 1; i < c.rows; ++i) *pub.add_settlementplayerinfo() = Row(2000 + i, -10 * i, 0, "P" + std::to_string(i));
    PushDomino(D::ChampionshipSettlementPanelPub, pub);
    auto* result = Shown<ChampionshipResultWindow>();
    ASSERT_NE(result, nullptr) << c.rows;
    Frame();
    EXPECT_EQ(result->dataComponent()->LoopLoopListView2->scrollRect()->vertical, c.scrolls) << c.rows;
    std::vector<std::string> expected{"Me"};
    for (int i = 1; i < c.rows; ++i) expected.push_back("P" + std::to_string(i));
    EXPECT_EQ(RowNames(result), expected) << c.rows;
  }
}

// A close time that has already passed, or is just now: the continue label without a count,
// nothing goes out by itself, and the button still sends one continue request. A close time
// ahead counts down.
TEST_F(ChampionshipTableTest, APassedCloseTimeShowsTheContinueLabelWithoutACountdown) {
  PushStart(1, 0, 4, TimeHelper::GetServerTimeMs() + 3'600'000);
  EnterTable(Dic::RoomChampionship);
  ASSERT_NE(Item(), nullptr);
  struct Case {
    int64_t closeIn;
    bool counts;
  };
  size_t sent = 0;
  for (const Case c : {Case{-60'000, false}, Case{0, false}, Case{-1, false}, Case{2'500, true}}) {
    auto pub = Settlement(2002, c.closeIn);
    *pub.add_settlementplayerinfo() = Row(kUserId, 100, 1, "Me");
    *pub.add_settlementplayerinfo() = Row(2002, -100, 0, "Bima");
    PushDomino(D::ChampionshipSettlementPanelPub, pub);
    auto* result = Shown<ChampionshipResultWindow>();
    ASSERT_NE(result, nullptr) << c.closeIn;
    auto* d = result->dataComponent();
    EXPECT_EQ(result->CountdownRunning(), c.counts) << c.closeIn;
    if (c.counts) {
      EXPECT_EQ(TextOf(d->CloseTextPro.Get()).rfind("Again (", 0), 0u) << TextOf(d->CloseTextPro.Get());
      Run(3.0f);
      auto continues = Requests(kHallMsg, Dic::ContinueMatchChampionshipGame, sent + 1);
      EXPECT_EQ(continues.size(), sent + 1) << "the countdown's end continues";
      continue;
    }
    EXPECT_EQ(TextOf(d->CloseTextPro.Get()), "Again") << c.closeIn;
    Run(3.0f);
    EXPECT_EQ(TextOf(d->CloseTextPro.Get()), "Again") << c.closeIn;
    EXPECT_EQ(FramesOf(kHallMsg, Dic::ContinueMatchChampionshipGame), sent) << "nothing runs by itself";
    EXPECT_TRUE(Active(d->BtnsObj.Get()));
    Click(d->ContinueButton.Get());
    auto continues = Requests(kHallMsg, Dic::ContinueMatchChampionshipGame, ++sent);
    ASSERT_EQ(continues.size(), sent) << c.closeIn;
    EXPECT_EQ(Raw(continues.back()), "1: \"c1\"\n");
    EXPECT_EQ(TextOf(d->MatchText.Get()), "Matching");
    EXPECT_FALSE(Active(d->BtnsObj.Get()));
  }
}

// The exit button of a game's result before the last: for Domino it leaves the table for the
// hall and nothing more goes out; for another game it does nothing here.
TEST_F(ChampionshipTableTest, TheExitButtonLeavesOnlyADominoTable) {
  // Another game's result read by a handle of the same rows.
  Game::Hall::HandleManager::RegisterFactory(GameID::QiuQiu, [] { return std::make_unique<Game::Domino::DominoHandle>(); });
  Game::Hall::HandleManager::RegisterHandles();
  PushStart(1, 0, 4, TimeHelper::GetServerTimeMs() + 3'600'000);
  EnterTable(Dic::RoomChampionship);
  ASSERT_NE(Item(), nullptr);
  struct Case {
    GameID game;
    bool leaves;
  };
  for (const Case c : {Case{GameID::QiuQiu, false}, Case{GameID::DOMINO, true}}) {
    auto pub = Settlement(2002, 15'000);
    *pub.add_settlementplayerinfo() = Row(kUserId, -100, 0, "Me");
    *pub.add_settlementplayerinfo() = Row(2002, 100, 1, "Bima");
    if (c.game == GameID::DOMINO) {
      PushDomino(D::ChampionshipSettlementPanelPub, pub);
    } else {
      const std::string bytes = pub.SerializeAsString();
      UIManager::Instance().PopUpWindow<ChampionshipResultWindow>()->InitShow(std::vector<uint8_t>(bytes.begin(), bytes.end()),
                                                                             c.game);
    }
    auto* result = Shown<ChampionshipResultWindow>();
    ASSERT_NE(result, nullptr) << GameIDName(c.game);
    ASSERT_EQ(result->gameId(), c.game);
    auto* d = result->dataComponent();
    ASSERT_TRUE(Active(d->ExitButton->gameObject())) << "a game before the last can be left";
    Run(0.5f);
    returns.clear();
    Click(d->ExitButton.Get());
    Frame();
    EXPECT_EQ(InDomino(), !c.leaves) << GameIDName(c.game);
    EXPECT_EQ(returns, c.leaves ? std::vector<std::string>{"- hall"} : std::vector<std::string>{}) << GameIDName(c.game);
  }
  // Once left, the result's countdown sends no continue request.
  Run(16.0f);
  EXPECT_EQ(FramesOf(kHallMsg, Dic::ContinueMatchChampionshipGame), 0u);
}

// Messages the display hears without what they refer to: a rank update with no rank message
// held is ignored; once the table let the node go, the start message is gone and the clock
// reads "00:00:00" while it keeps ticking.
TEST_F(ChampionshipTableTest, TheDisplayWithoutItsMessagesKeepsWhatItShows) {
  SettleClock();
  PushStart(1, 300, 5, kRoomTs + 3'600'000);
  EnterTable(Dic::RoomChampionship);
  ChampionshipGameItem* item = Item();
  ASSERT_NE(item, nullptr);
  ASSERT_EQ(hallData()->champGameRankPub, nullptr);
  log.Clear();
  UIEventControl::Dispatch(UIEventEnum::ChampRankUpdate);
  EXPECT_EQ(TextOf(item->startRank.Get()), "5");
  EXPECT_TRUE(log.Contains("a rank update without a rank message"));
  Run(1.05f);
  const std::string clock = TextOf(item->endTime.Get());
  EXPECT_NE(clock, "00:00:00");

  ChampionshipGameExtensions::DetachChampionshipNode(table());
  EXPECT_EQ(hallData()->champGameStartPub, nullptr);
  EXPECT_EQ(Ctrl(), nullptr);
  ASSERT_NE(Node("ChampionshipNode")->GetComponentInChildren<ChampionshipGameItem>(), nullptr) << "the display stays";
  for (int tick = 0; tick < 2; ++tick) {
    item->endTime->SetText("stale");
    Run(1.05f);
    EXPECT_EQ(TextOf(item->endTime.Get()), "00:00:00") << tick;
  }
  // A rank message still moves the rank it shows.
  CG::ChampionshipRankPub rank;
  rank.set_championshipid("c1");
  rank.set_currentrank(2);
  Push(halltest::kGameMsg, Dic::ChampionshipRankPub, rank);
  EXPECT_EQ(TextOf(item->startRank.Get()), "2");
  item->endTime->SetText("stale");
  Run(1.05f);
  EXPECT_EQ(TextOf(item->endTime.Get()), "00:00:00");
}

// The round ranking opened from the last game's end dialog, for ranking answers without a
// readable own row: the own and top items keep the template's texts while the list shows
// every row. An answer with the own row fills them.
TEST_F(ChampionshipTableTest, TheRoundRankingWithoutTheOwnRowKeepsItsTemplateItems) {
  PushStart(3, 900, 7, TimeHelper::GetServerTimeMs() + 3'600'000);
  EnterTable(Dic::RoomChampionship);
  ASSERT_NE(Item(), nullptr);
  const nlohmann::json rows = RankRows(3);
  struct Case {
    const char* what;
    std::optional<nlohmann::json> self;
    std::string rank, score, name;
  };
  const std::vector<Case> cases{{"no own row", std::nullopt, "--", "0", ""},
                                {"a null own row", nlohmann::json(), "--", "0", ""},
                                {"an own row that is not a record", nlohmann::json("x"), "--", "0", ""},
                                {"an own row", rows[1], "2", "498", "P2"}};
  for (const Case& c : cases) {
    nlohmann::json answer = {{"rankList", rows}};
    if (c.self) answer["selfRank"] = *c.self;
    hallData()->SetChampRankList(&answer);
    ASSERT_EQ(hallData()->myRank.has_value(), c.rank != "--") << c.what;
    auto* ranking = OpenRanking();
    ASSERT_NE(ranking, nullptr) << c.what;
    auto* d = ranking->dataComponent();
    for (Game::Hall::ChampionshipGameRankItem* own :
         {d->MyRankItemChampionshipGameRankItem.Get(), d->Top1ChampionshipGameRankItem.Get(),
          d->Top2ChampionshipGameRankItem.Get(), d->Top3ChampionshipGameRankItem.Get()}) {
      ASSERT_NE(own, nullptr);
      EXPECT_EQ(TextOf(own->rankOrder.Get()), c.rank) << c.what;
      EXPECT_EQ(TextOf(own->Poin.Get()), c.score) << c.what;
      EXPECT_EQ(TextOf(own->nickName.Get()), c.name) << c.what;
    }
    ASSERT_EQ(ranking->rankList.size(), 3u) << c.what;
    for (int i = 0; i < 3; ++i) {
      engine::LoopListViewItem2* shown = d->LoopLoopListView2->GetShownItemByItemIndex(i);
      ASSERT_NE(shown, nullptr) << c.what << " " << i;
      EXPECT_EQ(TextOf(shown->gameObject()->GetComponent<Game::Hall::ChampionshipGameRankItem>()->rankOrder.Get()),
                std::to_string(i + 1));
    }
    UIManager::Instance().HideWindow(ranking);
    Run(0.5f);
  }
}

// A finish broadcast while the result window holds no settlement changes nothing: the last
// game's result that follows still leaves for the hall from its end dialog.
TEST_F(ChampionshipTableTest, AFinishBroadcastWithoutASettlementIsNotCarriedOver) {
  PushStart(3, 900, 7, TimeHelper::GetServerTimeMs() + 3'600'000);
  EnterTable(Dic::RoomChampionship);
  ASSERT_NE(Item(), nullptr);
  auto* result = UIManager::Instance().PopUpWindow<ChampionshipResultWindow>();
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(result->settle(), nullptr);
  CG::ChampionshipGameFinishPub finish;
  finish.set_championshipid("c1");
  Push(halltest::kGameMsg, Dic::ChampionshipGameFinishPub, finish);
  Run(0.5f);
  EXPECT_EQ(Shown<ChampGameAwardWindow>(), nullptr);
  EXPECT_TRUE(InDomino());

  auto last = Settlement(2002, 15'000, true);
  *last.add_settlementplayerinfo() = Row(kUserId, -100, 0, "Me");
  *last.add_settlementplayerinfo() = Row(2002, 100, 1, "Bima");
  PushDomino(D::ChampionshipSettlementPanelPub, last);
  ASSERT_EQ(Shown<ChampionshipResultWindow>(), result);
  EXPECT_FALSE(result->settle()->championshipCompleted);
  Run(0.5f);
  Click(result->dataComponent()->ContinueButton.Get());
  auto* dialog = Shown<SelectChampWindow>();
  ASSERT_NE(dialog, nullptr);
  returns.clear();
  Click(dialog->dataComponent()->CancelButton.Get());
  Frame();
  EXPECT_FALSE(InDomino());
  EXPECT_EQ(returns, std::vector<std::string>{"- hall"});
  EXPECT_EQ(Shown<ChampGameAwardWindow>(), nullptr);
}

// A null reward in the rank-reward answer of the last game: logged and left out, the other
// rewards still show.
TEST_F(ChampionshipTableTest, ANullRewardIsLoggedAndLeftOutOfTheAward) {
  PushStart(3, 900, 7, TimeHelper::GetServerTimeMs() + 3'600'000);
  EnterTable(Dic::RoomChampionship);
  ASSERT_NE(Item(), nullptr);
  script->championship().SetData(
      loopback::ChampionshipServer::kRankRewardPath,
      {{"rank", "3"}, {"categoryId", 2},
       {"rewards", nlohmann::json::array({{{"id", 1}, {"count", 2000}}, nullptr, {{"id", 1}, {"count", 3000}}})}});
  auto last = Settlement(kUserId, 15'000, true, true);
  *last.add_settlementplayerinfo() = Row(kUserId, 800, 3, "Me");
  *last.add_settlementplayerinfo() = Row(2002, -800, 1, "Bima");
  PushDomino(D::ChampionshipSettlementPanelPub, last);
  auto* result = Shown<ChampionshipResultWindow>();
  ASSERT_NE(result, nullptr);
  Run(0.5f);
  log.Clear();
  Click(result->dataComponent()->ContinueButton.Get());
  ASSERT_TRUE(Answered(Game::Hall::ChampionshipGameMsgMgr::kRankRewardPath, 1));
  Frame();
  auto* award = Shown<ChampGameAwardWindow>();
  ASSERT_NE(award, nullptr);
  EXPECT_EQ(TextOf(award->dataComponent()->RankTextPro.Get()), "3");
  EXPECT_EQ(award->rewards().size(), 3u);
  EXPECT_TRUE(log.Contains("itemData is Null!"));
  engine::LoopListView2* list = award->dataComponent()->RewardLoopListView2.Get();
  EXPECT_NE(list->GetShownItemByItemIndex(0), nullptr);
  EXPECT_EQ(list->GetShownItemByItemIndex(1), nullptr);
  EXPECT_NE(list->GetShownItemByItemIndex(2), nullptr);
}

// A round-ranking row template without its item: each row is logged as missing and left out,
// while the own and top items still show.
class ChampionshipRankRowWithoutItem : public ChampionshipTableTest {
 protected:
  ChampionshipRankRowWithoutItem() {
    editChampionshipWindow = [](const std::string& name, nlohmann::json& window) {
      if (name != "ChampionshipGameRankWindow") return;
      std::function<void(nlohmann::json&)> strip = [&](nlohmann::json& node) {
        if (node["name"] == "RankItem") {
          auto& comps = node["components"];
          comps.erase(std::remove_if(comps.begin(), comps.end(),
                                     [](const nlohmann::json& c) { return c["type"] == "ChampionshipGameRankItem"; }),
                      comps.end());
        }
        if (node.contains("children"))
          for (auto& child : node["children"]) strip(child);
      };
      strip(window);
    };
  }
};

TEST_F(ChampionshipRankRowWithoutItem, LogsEachMissingRowAndShowsNoneOfThem) {
  PushStart(3, 900, 7, TimeHelper::GetServerTimeMs() + 3'600'000);
  EnterTable(Dic::RoomChampionship);
  ASSERT_NE(Item(), nullptr);
  const nlohmann::json rows = RankRows(2);
  nlohmann::json answer = {{"rankList", rows}, {"selfRank", rows[0]}};
  hallData()->SetChampRankList(&answer);
  log.Clear();
  auto* ranking = OpenRanking();
  ASSERT_NE(ranking, nullptr);
  EXPECT_TRUE(log.Contains("itemData is Null!"));
  EXPECT_EQ(ranking->rankList.size(), 2u);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(ranking->dataComponent()->LoopLoopListView2->GetShownItemByItemIndex(i), nullptr) << i;
  EXPECT_EQ(TextOf(ranking->dataComponent()->MyRankItemChampionshipGameRankItem->rankOrder.Get()), "1");
}

}  // namespace
}  // namespace dominotest
