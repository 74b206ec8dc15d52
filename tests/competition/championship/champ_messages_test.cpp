// The championship requests as the loopback service records them, what their answers do in the
// data manager, the pushed game messages as real frames on the game connection, and the
// updater that a hall sign-in creates.
#include <gtest/gtest.h>

#include <any>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "competition/championship/champ_fixture.h"
#include "core/event_manager.h"
#include "net/protocol/championship_game.pb.h"
#include "support/world_reset.h"
#include "ui/framework/window_registry.h"

namespace champtest {
namespace {

namespace CG = KorvelDomino::ChampionshipGame;
namespace D = KorvelDomino::Dictionary;
using Game::Hall::ChampRefressType;

// Stands in for the match window of the championship table, under its real name.
class ChampionshipMatchWindow : public Trelm::UIFramwork::WindowBase {};

class ChampMessagesTest : public ChampTest {
 protected:
  void SetUp() override {
    extraWindows.emplace_back("ChampionshipMatchWindow");
    Trelm::UIFramwork::WindowRegistry::Register(
        "ChampionshipMatchWindow", [] { return std::shared_ptr<Trelm::UIFramwork::WindowBase>(std::make_shared<ChampionshipMatchWindow>()); });
    ChampTest::SetUp();
    EventManager::Instance().ChampDataRefreshed.AddListener(
        EventManager::Event01<ChampRefressType>::Handler([this](ChampRefressType t) { refreshes.push_back(t); }));
  }
  void TearDown() override {
    EventManager::Instance().ChampDataRefreshed.RemoveAllListeners();
    ChampTest::TearDown();
  }
  // Sends a request and waits for its answer to be handled.
  void Send(const std::string& path, const std::function<void(ChampionshipMsgMgr&)>& send) {
    const size_t before = RequestsOf(path);
    send(*msgMgr());
    ASSERT_TRUE(Answered(path, before + 1)) << path;
  }
  bool MatchWindowShown() const {
    auto* w = const_cast<ChampMessagesTest*>(this)->ui().GetWindw("ChampionshipMatchWindow");
    return w && w->Visible;
  }
  std::vector<ChampRefressType> refreshes;
};

// The nine requests: method, path and exact body; the target follows the open championship to
// its next window while the ranking keeps naming the open id.
TEST_F(ChampMessagesTest, EveryRequestAsTheServiceRecordsIt) {
  data()->OpenId = "c1";
  Game::Hall::ChampPlayerInfo who;
  who.name = "Ana";
  who.phone = "81234";
  who.areaCode = "62";
  who.mail = "ana@x.id";
  who.address = "Jl. Merdeka 1";
  struct Case {
    const char* path;
    const char* method;
    std::function<void(ChampionshipMsgMgr&)> send;
    const char* body;  // null: a GET without a body
  };
  const Case cases[] = {
      {ChampionshipMsgMgr::kListPath, "GET", [](ChampionshipMsgMgr& m) { m.ChampionshipList(); }, nullptr},
      {ChampionshipMsgMgr::kApplyPath, "POST", [](ChampionshipMsgMgr& m) { m.ChampionshipApply(); },
       R"({"championshipId":"c1","applyGoodsId":1})"},
      {ChampionshipMsgMgr::kCancelApplyPath, "POST", [](ChampionshipMsgMgr& m) { m.ChampionshipCancelApply(); },
       R"({"championshipId":"c1"})"},
      {ChampionshipMsgMgr::kRewardsPath, "POST", [](ChampionshipMsgMgr& m) { m.ChampionshipRewards(); },
       R"({"championshipId":"c1"})"},
      {ChampionshipMsgMgr::kGameHistoryPath, "POST", [](ChampionshipMsgMgr& m) { m.ChampionshipGameHistory(); },
       R"({"championshipId":"c1"})"},
      {ChampionshipMsgMgr::kCurrentRankListPath, "POST", [](ChampionshipMsgMgr& m) { m.ChampionshipCurrentRanList(); },
       R"({"championshipId":"c1"})"},
      {ChampionshipMsgMgr::kItemListPath, "GET", [](ChampionshipMsgMgr& m) { m.ChampionshipItemList(); }, nullptr},
      {ChampionshipMsgMgr::kItemHistoryPath, "GET", [](ChampionshipMsgMgr& m) { m.ChampionshipItemHistory(); }, nullptr},
      {ChampionshipMsgMgr::kItemExchangePath, "POST",
       [who](ChampionshipMsgMgr& m) { m.ChampionshipItemExchange(900, who); },
       R"({"goodsId":900,"email":"ana@x.id","mobile":"81234","areaCode":"62","address":"Jl. Merdeka 1","name":"Ana"})"},
  };
  for (const Case& c : cases) {
    Send(c.path, c.send);
    const auto requests = peer->service.HttpRequests();
    const loopback::HttpRequestRecord* last = nullptr;
    for (const auto& r : requests)
      if (r.path == c.path) last = &r;
    ASSERT_NE(last, nullptr) << c.path;
    EXPECT_EQ(last->method, c.method) << c.path;
    EXPECT_TRUE(last->tls) << c.path;
    if (c.body) {
      const auto texts = BodyTexts(c.path);
      ASSERT_FALSE(texts.empty()) << c.path;
      EXPECT_EQ(texts.back(), c.body) << c.path;
    }
  }
  // The delivery data is written down by path and code only.
  for (const char* secret : {"81234", "ana@x.id", "Jl. Merdeka", "\"62\""}) EXPECT_FALSE(log.Contains(secret)) << secret;

  // "c1" is over: the open championship's current window is now "c2" (not open for sign-up yet).
  SetServerTime(kNow + 3 * kHour);
  ASSERT_EQ(Info("c1")->ChampId(), "c2");
  Send(ChampionshipMsgMgr::kApplyPath, [](ChampionshipMsgMgr& m) { m.ChampionshipApply(); });
  EXPECT_EQ(BodyTexts(ChampionshipMsgMgr::kApplyPath).back(), R"({"championshipId":"c2","applyGoodsId":1})");
  Send(ChampionshipMsgMgr::kRewardsPath, [](ChampionshipMsgMgr& m) { m.ChampionshipRewards(); });
  EXPECT_EQ(BodyTexts(ChampionshipMsgMgr::kRewardsPath).back(), R"({"championshipId":"c2"})");
  Send(ChampionshipMsgMgr::kCurrentRankListPath, [](ChampionshipMsgMgr& m) { m.ChampionshipCurrentRanList(); });
  EXPECT_EQ(BodyTexts(ChampionshipMsgMgr::kCurrentRankListPath).back(), R"({"championshipId":"c1"})");
}

// An open id that is not listed, or whose championship is over, names no target: nothing is sent.
TEST_F(ChampMessagesTest, RequestsWithoutATargetAreNotSent) {
  List(ListData(json::array({Champ(1, "Over", json::array({Window("o1", kNow - 3 * kHour, kNow - 2 * kHour, kNow - kHour)})),
                             Champ(1, "On", json::array({Window("n1", kNow - kHour, kNow + kHour, kNow + 2 * kHour)}))})));
  const std::vector<const char*> paths = {ChampionshipMsgMgr::kApplyPath, ChampionshipMsgMgr::kCancelApplyPath,
                                          ChampionshipMsgMgr::kRewardsPath, ChampionshipMsgMgr::kGameHistoryPath};
  for (const char* open : {"gone", "o1"}) {
    data()->OpenId = open;
    EXPECT_FALSE(data()->TargetId().has_value()) << open;
    msgMgr()->ChampionshipApply();
    msgMgr()->ChampionshipCancelApply();
    msgMgr()->ChampionshipRewards();
    msgMgr()->ChampionshipGameHistory();
  }
  // A request that was sent would show behind this one.
  data()->OpenId = "n1";
  Send(ChampionshipMsgMgr::kRewardsPath, [](ChampionshipMsgMgr& m) { m.ChampionshipRewards(); });
  for (const char* p : paths) EXPECT_EQ(RequestsOf(p), std::string(p) == ChampionshipMsgMgr::kRewardsPath ? 1u : 0u) << p;
  EXPECT_TRUE(log.Contains("ChampionshipApply: no target window; not sent"));
}

// Answers with another code, not JSON, or with a code that is not a number change nothing and
// show nothing; a code written as text is read.
TEST_F(ChampMessagesTest, AnswersOtherThan200AreDroppedSilently) {
  data()->OpenId = "c1";
  const auto rewardsBefore = data()->RewardsCnt();
  const std::string rows = json::array({{{"rankingBegin", 1}, {"rankingEnd", 1}, {"rewards", nullptr}}}).dump();
  const std::string refused[] = {
      Envelope(json::array({{{"rankingBegin", 1}, {"rankingEnd", 1}, {"rewards", nullptr}}}), 500),
      "<html>busy</html>",
      R"({"resultCode":"abc","data":)" + rows + "}",
      R"({"data":)" + rows + "}",
  };
  for (const std::string& text : refused) {
    SetAnswer(ChampionshipMsgMgr::kRewardsPath, text);
    Send(ChampionshipMsgMgr::kRewardsPath, [](ChampionshipMsgMgr& m) { m.ChampionshipRewards(); });
    EXPECT_EQ(data()->RewardsCnt(), rewardsBefore) << text;
    EXPECT_TRUE(refreshes.empty()) << text;
    EXPECT_EQ(ToastText(), "") << text;
  }
  SetAnswer(ChampionshipMsgMgr::kRewardsPath, R"({"resultCode":"200","data":)" + rows + "}");
  Send(ChampionshipMsgMgr::kRewardsPath, [](ChampionshipMsgMgr& m) { m.ChampionshipRewards(); });
  EXPECT_EQ(data()->RewardsCnt(), 1);

  // An apply refused with 500 leaves the applied ids and the sign-up state.
  SetAnswer(ChampionshipMsgMgr::kApplyPath, Envelope({{"championshipId", "c1"}, {"weekTicketCount", 9}}, 500));
  const size_t flushes = FramesOf(halltest::kHallMsg, D::FlushCurrency);
  Send(ChampionshipMsgMgr::kApplyPath, [](ChampionshipMsgMgr& m) { m.ChampionshipApply(); });
  EXPECT_TRUE(data()->applyIds.empty());
  EXPECT_EQ(Info("c1")->signState, ChampSignState::Not);
  EXPECT_EQ(data()->ticketCnt, 3);
  EXPECT_EQ(ToastText(), "");
  Run(0.2f);
  EXPECT_EQ(FramesOf(halltest::kHallMsg, D::FlushCurrency), flushes);
}

// Apply and cancel: the first apply asks for fresh balances once; a second apply or a cancel of
// an id not applied only stores the ticket count; an id that is not listed recomputes nothing.
TEST_F(ChampMessagesTest, ApplyAndCancelAnswers) {
  data()->OpenId = "c1";
  const size_t flushes = FramesOf(halltest::kHallMsg, D::FlushCurrency);
  SetTickets(2);
  Send(ChampionshipMsgMgr::kApplyPath, [](ChampionshipMsgMgr& m) { m.ChampionshipApply(); });
  EXPECT_EQ(data()->applyIds, std::vector<std::string>{"c1"});
  EXPECT_EQ(Info("c1")->signState, ChampSignState::Yes);
  EXPECT_EQ(data()->ticketCnt, 2);
  ASSERT_TRUE(Until([&] { return FramesOf(halltest::kHallMsg, D::FlushCurrency) >= flushes + 1; }));

  SetTickets(1);
  Send(ChampionshipMsgMgr::kApplyPath, [](ChampionshipMsgMgr& m) { m.ChampionshipApply(); });
  EXPECT_EQ(data()->applyIds, std::vector<std::string>{"c1"});
  EXPECT_EQ(data()->ticketCnt, 1);

  // A cancel of "w1", never applied.
  data()->OpenId = "w1";
  SetServerTime(kNow + kHour);  // w1 opens for sign-up
  SetTickets(7);
  Send(ChampionshipMsgMgr::kCancelApplyPath, [](ChampionshipMsgMgr& m) { m.ChampionshipCancelApply(); });
  EXPECT_EQ(data()->ticketCnt, 7);
  EXPECT_EQ(data()->applyIds, std::vector<std::string>{"c1"});

  // The answer names a window nobody listed.
  SetAnswer(ChampionshipMsgMgr::kApplyPath, Envelope({{"championshipId", "zz"}, {"weekTicketCount", 5}}));
  Send(ChampionshipMsgMgr::kApplyPath, [](ChampionshipMsgMgr& m) { m.ChampionshipApply(); });
  EXPECT_EQ(data()->ticketCnt, 5);
  EXPECT_EQ(data()->applyIds, std::vector<std::string>{"c1"});
  ClearAnswer(ChampionshipMsgMgr::kApplyPath);

  // Cancel "c1": back to Not.
  data()->OpenId = "c1";
  Send(ChampionshipMsgMgr::kCancelApplyPath, [](ChampionshipMsgMgr& m) { m.ChampionshipCancelApply(); });
  EXPECT_TRUE(data()->applyIds.empty());
  EXPECT_EQ(Info("c1")->signState, ChampSignState::Not);
  // One refresh for the first apply, one for the cancel; none for the others (frames arrive in order).
  ASSERT_TRUE(Until([&] { return FramesOf(halltest::kHallMsg, D::FlushCurrency) >= flushes + 2; }));
  Run(0.2f);
  EXPECT_EQ(FramesOf(halltest::kHallMsg, D::FlushCurrency), flushes + 2);
}

// List, rewards, ranking and history answers: what they replace and which refresh they raise;
// elements that do not read are skipped, a "data" of the wrong kind drops the answer.
TEST_F(ChampMessagesTest, ListAndTabAnswersReplaceTheirDataAndRaiseTheirRefresh) {
  ASSERT_EQ(data()->InfosCnt(), 3);
  ASSERT_EQ(data()->TipsCnt(), 3);
  data()->OpenId = "c1";

  // An empty list still replaces the tips and the ticket count.
  List(ListData(json::array(), json::array(), json::array({Tip("Only tip")}), 9));
  EXPECT_EQ(data()->InfosCnt(), 0);
  EXPECT_TRUE(data()->dics.empty());
  EXPECT_EQ(data()->TipsCnt(), 1);
  EXPECT_EQ(data()->ticketCnt, 9);
  EXPECT_EQ(refreshes, std::vector<ChampRefressType>{ChampRefressType::Base});

  // Shape faults: a championship without a key, one with null windows, a window id listed twice.
  json noKey = Champ(1, "NoKey", json::array({Window("k1", kNow, kNow + kHour, kNow + 2 * kHour)}));
  noKey.erase("rewardIconImgUrl");
  List(ListData(json::array({noKey, Champ(1, "Null", nullptr),
                             Champ(1, "First", json::array({Window("d1", kNow, kNow + kHour, kNow + 2 * kHour)})),
                             Champ(2, "Second", json::array({Window("d1", kNow, kNow + kHour, kNow + 2 * kHour),
                                                             Window("d2", kNow + kDay, kNow + kDay + 1, kNow + kDay + 2)}))}),
                json::array({"d1"})));
  ASSERT_EQ(data()->InfosCnt(), 2);
  EXPECT_EQ(data()->infos[0]->Title(), "First");
  EXPECT_EQ(data()->Find("d1")->Title(), "First");
  EXPECT_EQ(data()->Find("d2")->Title(), "Second");
  EXPECT_EQ(data()->infos[0]->signState, ChampSignState::Yes);
  EXPECT_TRUE(log.Contains("window \"d1\" is listed twice"));

  // A "data" of the wrong kind: no event, the old list kept.
  refreshes.clear();
  SetAnswer(ChampionshipMsgMgr::kListPath, Envelope(json::array()));
  Send(ChampionshipMsgMgr::kListPath, [](ChampionshipMsgMgr& m) { m.ChampionshipList(); });
  EXPECT_EQ(data()->InfosCnt(), 2);
  EXPECT_TRUE(refreshes.empty());

  data()->OpenId = "d1";
  SetAnswer(ChampionshipMsgMgr::kRewardsPath,
            Envelope(json::array({{{"rankingBegin", 1}, {"rankingEnd", 1}, {"rewards", json::array()}},
                                  {{"rankingEnd", 3}, {"rewards", nullptr}},
                                  {{"rankingBegin", 4}, {"rankingEnd", 10}, {"rewards", nullptr}}})));
  Send(ChampionshipMsgMgr::kRewardsPath, [](ChampionshipMsgMgr& m) { m.ChampionshipRewards(); });
  ASSERT_EQ(data()->RewardsCnt(), 2);
  EXPECT_EQ(data()->rewards[1].Rank(), "4-10");

  SetAnswer(ChampionshipMsgMgr::kGameHistoryPath,
            Envelope(json::array({{{"championshipId", 5}, {"rank", 2}, {"beginTime", 1767225600}, {"rewards", nullptr},
                                   {"headImg", ""}, {"faceDynamicID", 0}, {"ornamentID", 0}}})));
  Send(ChampionshipMsgMgr::kGameHistoryPath, [](ChampionshipMsgMgr& m) { m.ChampionshipGameHistory(); });
  EXPECT_EQ(data()->HistorysCnt(), 1);

  const json row = {{"id", 9}, {"rank", "1"}, {"name", "Budi"}, {"headImg", ""}, {"faceDynamicID", 0},
                    {"ornamentID", 0}, {"score", 40}, {"rewards", nullptr}};
  SetAnswer(ChampionshipMsgMgr::kCurrentRankListPath, Envelope({{"rankList", json::array({row, row})}, {"selfRank", row}}));
  Send(ChampionshipMsgMgr::kCurrentRankListPath, [](ChampionshipMsgMgr& m) { m.ChampionshipCurrentRanList(); });
  EXPECT_EQ(data()->RankCnt(), 2);
  EXPECT_TRUE(data()->myRank.has_value());
  // Without "selfRank" the own row goes.
  SetAnswer(ChampionshipMsgMgr::kCurrentRankListPath, Envelope({{"rankList", json::array({row})}}));
  Send(ChampionshipMsgMgr::kCurrentRankListPath, [](ChampionshipMsgMgr& m) { m.ChampionshipCurrentRanList(); });
  EXPECT_EQ(data()->RankCnt(), 1);
  EXPECT_FALSE(data()->myRank.has_value());
  // Without "data" both are cleared and Rank is still raised.
  SetAnswer(ChampionshipMsgMgr::kCurrentRankListPath, R"({"resultCode":200})");
  Send(ChampionshipMsgMgr::kCurrentRankListPath, [](ChampionshipMsgMgr& m) { m.ChampionshipCurrentRanList(); });
  EXPECT_EQ(data()->RankCnt(), 0);
  EXPECT_FALSE(data()->myRank.has_value());

  EXPECT_EQ(refreshes, (std::vector<ChampRefressType>{ChampRefressType::Rewards, ChampRefressType::History,
                                                       ChampRefressType::Rank, ChampRefressType::Rank,
                                                       ChampRefressType::Rank}));
}

// Prize goods and records; the exchange answer; what Clear keeps.
TEST_F(ChampMessagesTest, GoodsRecordsExchangeAndClear) {
  const json item = {{"goodsIs", 900}, {"name", Lan("Phone")}, {"desc", Lan("A phone")}, {"itemUrl", ""}};
  json other = item;
  other["goodsIs"] = 901;
  SetAnswer(ChampionshipMsgMgr::kItemListPath,
            Envelope({{"exchangeableGoods", json::array({{{"goodsId", 900}, {"count", 2}}})},
                      {"items", json::array({item, other, {{"goodsIs", 1}}})}}));
  Send(ChampionshipMsgMgr::kItemListPath, [](ChampionshipMsgMgr& m) { m.ChampionshipItemList(); });
  ASSERT_EQ(data()->GoodsCnt(), 2);
  EXPECT_EQ(data()->goodsDic.at(900)->count, 2);
  EXPECT_TRUE(data()->goodsDic.at(900)->canExchange);
  EXPECT_EQ(data()->goodsDic.at(901)->count, 0);
  EXPECT_FALSE(data()->goodsDic.at(901)->canExchange);

  SetAnswer(ChampionshipMsgMgr::kItemExchangePath, Envelope({{"goodsId", 900}, {"count", 0}}));
  Send(ChampionshipMsgMgr::kItemExchangePath,
       [](ChampionshipMsgMgr& m) { m.ChampionshipItemExchange(900, Game::Hall::ChampPlayerInfo{}); });
  EXPECT_FALSE(data()->goodsDic.at(900)->canExchange);

  SetAnswer(ChampionshipMsgMgr::kItemHistoryPath,
            Envelope(json::array({{{"item", item}, {"name", "A"}, {"mobile", "1"}, {"areaCode", "62"}, {"email", "e"},
                                   {"address", "x"}, {"exchangeTime", 5}}})));
  Send(ChampionshipMsgMgr::kItemHistoryPath, [](ChampionshipMsgMgr& m) { m.ChampionshipItemHistory(); });
  EXPECT_EQ(data()->RecordsCnt(), 1);

  Push(halltest::kGameMsg, D::ChampionshipRankPub, CG::ChampionshipRankPub());
  data()->OpenId = "c1";
  data()->popTheme = Trelm::UIFramwork::SelectWindowTheme::CHAMPSHIP;
  data()->Clear();
  EXPECT_EQ(data()->InfosCnt(), 0);
  EXPECT_EQ(data()->TipsCnt(), 0);
  EXPECT_EQ(data()->GoodsCnt(), 0);
  EXPECT_EQ(data()->RecordsCnt(), 0);
  EXPECT_EQ(data()->ticketCnt, 0);
  EXPECT_EQ(data()->goodsDic.size(), 2u);
  EXPECT_NE(data()->champGameRankPub, nullptr);
  EXPECT_EQ(data()->OpenId, "c1");
  EXPECT_EQ(data()->popTheme, Trelm::UIFramwork::SelectWindowTheme::CHAMPSHIP);
}

// Real frames from the game connection: join failures, the match push, and the two pushes that
// are stored before their event.
TEST_F(ChampMessagesTest, PushedFramesFromTheGameConnection) {
  Listen(UIEventEnum::ChampMatchSucc);
  struct Failure {
    std::int32_t type;
    D::Command command;
  };
  for (const Failure f : {Failure{halltest::kHallMsg, D::JoinChampionshipGame}, Failure{halltest::kGameMsg, D::ChampionshipRoomEnter}}) {
    ui().VisibleWindow("ChampionshipMatchWindow");
    Frame();
    ASSERT_TRUE(MatchWindowShown());
    CG::JoinChampionshipGameRsp ok;
    ok.set_code(D::NoneErroe);
    Push(f.type, f.command, ok);
    Frame();
    EXPECT_TRUE(MatchWindowShown()) << f.command;
    EXPECT_EQ(ToastText(), "") << f.command;
    CG::JoinChampionshipGameRsp ended;
    ended.set_code(static_cast<D::ErrorCode>(10302));
    Push(f.type, f.command, ended);
    Frame();
    EXPECT_FALSE(MatchWindowShown()) << f.command;
    EXPECT_EQ(ToastText(), "The championship has ended") << f.command;
    Run(4.0f);
  }

  CG::MatchChampionshipGameCompletePub match;
  match.set_championshipid("c1");
  match.set_gameroomid(77);
  Push(halltest::kHallMsg, D::MatchChampionshipGameCompletePub, match);
  const auto heard = Heard(UIEventEnum::ChampMatchSucc);
  ASSERT_EQ(heard.size(), 1u);
  const auto* got = std::any_cast<std::shared_ptr<const CG::MatchChampionshipGameCompletePub>>(&heard[0]);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ((*got)->championshipid(), "c1");
  EXPECT_EQ((*got)->gameroomid(), 77);

  // Listeners read the new message.
  std::vector<std::string> seen;
  UIEventControl::EventHandler onStart([&](const std::any&) {
    seen.push_back("start " + (data()->champGameStartPub ? std::to_string(data()->champGameStartPub->currentrank()) : "none"));
  });
  UIEventControl::EventHandler onRank([&](const std::any&) {
    seen.push_back("rank " + (data()->champGameRankPub ? std::to_string(data()->champGameRankPub->currentrank()) : "none"));
  });
  UIEventControl::AddListener(UIEventEnum::ChampStartRankInfo, onStart);
  UIEventControl::AddListener(UIEventEnum::ChampRankUpdate, onRank);
  CG::ChampionshipGameStartPub start;
  start.set_currentrank(4);
  Push(halltest::kGameMsg, D::ChampionshipGameStartPub, start);
  CG::ChampionshipRankPub rank;
  rank.set_currentrank(2);
  Push(halltest::kGameMsg, D::ChampionshipRankPub, rank);
  start.set_currentrank(1);
  Push(halltest::kGameMsg, D::ChampionshipGameStartPub, start);
  // Bodies that do not decode: nothing stored, nothing raised.
  for (D::Command c : {D::ChampionshipGameStartPub, D::ChampionshipRankPub})
    Push(halltest::kGameMsg, c, std::string("\xff\xff\xff", 3));
  Push(halltest::kHallMsg, D::MatchChampionshipGameCompletePub, std::string("\xff\xff\xff", 3));
  UIEventControl::RemoveListener(UIEventEnum::ChampStartRankInfo, onStart);
  UIEventControl::RemoveListener(UIEventEnum::ChampRankUpdate, onRank);
  EXPECT_EQ(seen, (std::vector<std::string>{"start 4", "rank 2", "start 1"}));
  EXPECT_EQ(data()->champGameStartPub->currentrank(), 1);
  EXPECT_EQ(Heard(UIEventEnum::ChampMatchSucc).size(), 1u);
  EXPECT_TRUE(log.Contains("ChampionshipGameStartPub: the body does not decode"));
  EXPECT_TRUE(log.Contains("ChampionshipGameStartPub currentRank: 4"));
}

// The join request goes out as a hall frame of command 21500 that protoc reads as the id.
TEST_F(ChampMessagesTest, JoinRequestIsAHallFrameHoldingTheId) {
  msgMgr()->JoinChampionshipGameReq("c1");
  ASSERT_TRUE(Until([&] { return FramesOf(halltest::kHallMsg, 21500) == 1; }));
  std::string body;
  for (const auto& f : script->hall().Frames())
    if (f.frame.type == halltest::kHallMsg && f.frame.command == 21500) body.assign(f.frame.body.begin(), f.frame.body.end());
  const auto file = std::filesystem::temp_directory_path() / ("champ_join_" + std::to_string(::getpid()) + ".bin");
  std::ofstream(file, std::ios::binary) << body;
  std::string decoded;
  if (FILE* p = ::popen(("protoc --decode_raw < " + file.string()).c_str(), "r")) {
    char buf[256];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) decoded.append(buf, n);
    ::pclose(p);
  }
  std::filesystem::remove(file);
  EXPECT_EQ(decoded, "1: \"c1\"\n");
}

// A hall sign-in creates the updater, which asks for the list once and ticks every frame; a
// second sign-in asks again; once the managers are gone its ticks do nothing.
TEST_F(ChampMessagesTest, UpdaterFromHallSignIn) {
  EXPECT_TRUE(Game::Hall::ChampUpdater::Exists());
  EXPECT_EQ(RequestsOf(ChampionshipMsgMgr::kListPath), 1u);
  EXPECT_TRUE(log.Contains("ChampUpdater: created"));

  // No manual evaluation: the frame does it.
  TimeHelper::SetServerTime(kNow + kHour + 1);
  Frame();
  EXPECT_EQ(Info("c1")->state, ChampState::Afoot);

  // A reconnect login on the same link: the list is asked for again and replaces the applied ids.
  data()->applyIds = {"c1"};
  SetAnswer(ChampionshipMsgMgr::kListPath, Envelope(firstList));
  msg()->SendLoginHallServerRequest(kAccountId, kAccessToken, true);
  ASSERT_TRUE(Until([&] { return log.Count("登陆大厅服务器成功") >= 2; }));
  ASSERT_TRUE(Answered(ChampionshipMsgMgr::kListPath, 2));
  EXPECT_TRUE(data()->applyIds.empty());

  Game::Hall::ChampUpdater* updater = Game::Hall::ChampUpdater::I();
  ASSERT_NE(updater, nullptr);
  EXPECT_EQ(updater->data(), data());
  testsupport::ResetWorlds();
  EXPECT_EQ(updater->data(), nullptr);
  Frame();
  Frame();
}

}  // namespace
}  // namespace champtest
