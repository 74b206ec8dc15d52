// The championship details window from its packed template: when its tabs ask the server, what
// their rows show (medals, rank texts, names, the own row, the empty history), the action area
// per sign-up state, an ended championship, and the rewards tab on screen. Also the prize
// exchange windows.
#include <gtest/gtest.h>

#include "support/protected_http_peer.h"
#include "competition/championship/champ_window_fixture.h"
#include "core/util/vant_helper.h"
#include "engine/resources/texture2d.h"
#include "engine/ui/input_field.h"
#include "support/screenshot.h"

namespace champtest {
namespace {

using Game::Hall::ChampBtnControl;
using Game::Hall::ChampDetailsWindow;
using Game::Hall::ChampExchangeWindow;
using Game::Hall::ChampHistoryComp;
using Game::Hall::ChampRankComp;
using Game::Hall::ChampRewardsComp;

json RewardRow(int32_t begin, int32_t end) {
  return {{"rankingBegin", begin}, {"rankingEnd", end},
          {"rewards", json::array({{{"id", 1}, {"count", 1000 * (11 - begin)}, {"realItem", false}}})}};
}
json RankRow(int32_t id, const std::string& rank, const std::string& name, int32_t score) {
  return {{"id", id}, {"rank", rank}, {"name", name}, {"headImg", ""}, {"faceDynamicID", 0}, {"ornamentID", 0},
          {"score", score}, {"rewards", nullptr}};
}

class ChampDetailsWindowTest : public ChampWindowTest {
 protected:
  void SetUp() override {
    ChampWindowTest::SetUp();
    if (HasFatalFailure()) return;
    SetAnswer(ChampionshipMsgMgr::kRewardsPath,
              Envelope(json::array({RewardRow(1, 1), RewardRow(2, 2), RewardRow(3, 3), RewardRow(4, 10)})));
  }
  ChampDetailsWindow* Open(const std::string& id) {
    auto* w = ui().PopUpWindow<ChampDetailsWindow>();
    if (w) w->SetData(Info(id));
    Frame();
    return w;
  }
  Game::Hall::ChampDetailsWindowDataComponent* D(ChampDetailsWindow* w) { return w->dataComponent(); }
  // The rows a tab's list shows, in order.
  template <class Cell>
  std::vector<Cell*> Rows(Game::Hall::ChampTabComp* tab) {
    std::vector<Cell*> out;
    engine::LoopListView2* l = tab->list();
    for (int32_t i = 0; i < l->ShownItemCount(); ++i)
      if (auto* c = l->GetShownItemByIndex(i)->gameObject()->GetComponent<Cell>()) out.push_back(c);
    return out;
  }
  static std::vector<bool> Medals(const Game::Hall::ChampMedals& m) {
    return {Active(m.medals[0].Get()), Active(m.medals[1].Get()), Active(m.medals[2].Get())};
  }
};

// Opened twice without closing, the rewards are asked for once; closed and another opened, again.
// The ranking and the history are asked for only when their tab is switched on.
TEST_F(ChampDetailsWindowTest, EachTabAsksOncePerOpening) {
  ChampDetailsWindow* w = Open("c1");
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(Answered(ChampionshipMsgMgr::kRewardsPath, 1));
  Open("c1");
  Run(0.3f);
  EXPECT_EQ(RequestsOf(ChampionshipMsgMgr::kRewardsPath), 1u);
  EXPECT_EQ(RequestsOf(ChampionshipMsgMgr::kCurrentRankListPath), 0u);
  EXPECT_EQ(RequestsOf(ChampionshipMsgMgr::kGameHistoryPath), 0u);

  Click(D(w)->RankToggle.Get());
  ASSERT_TRUE(Answered(ChampionshipMsgMgr::kCurrentRankListPath, 1));
  EXPECT_TRUE(Active(D(w)->RankChampRankComp.Get()));
  EXPECT_FALSE(Active(D(w)->GiftsChampRewardsComp.Get()));
  Click(D(w)->HistoryToggle.Get());
  ASSERT_TRUE(Answered(ChampionshipMsgMgr::kGameHistoryPath, 1));
  Click(D(w)->RankToggle.Get());
  Click(D(w)->HistoryToggle.Get());
  Run(0.3f);
  EXPECT_EQ(RequestsOf(ChampionshipMsgMgr::kCurrentRankListPath), 1u);
  EXPECT_EQ(RequestsOf(ChampionshipMsgMgr::kGameHistoryPath), 1u);

  // Closed with its button; another championship asks again.
  Click(D(w)->CloseButton.Get());
  EXPECT_FALSE(w->Visible);
  SetServerTime(kNow + kHour);  // "w1" opens for sign-up
  ASSERT_EQ(Open("w1"), w);
  ASSERT_TRUE(Answered(ChampionshipMsgMgr::kRewardsPath, 2));
  EXPECT_EQ(BodyTexts(ChampionshipMsgMgr::kRewardsPath).back(), R"({"championshipId":"w1"})");
  EXPECT_TRUE(Active(D(w)->GiftsChampRewardsComp.Get()));
  Click(D(w)->RankToggle.Get());
  ASSERT_TRUE(Answered(ChampionshipMsgMgr::kCurrentRankListPath, 2));
  EXPECT_EQ(BodyTexts(ChampionshipMsgMgr::kCurrentRankListPath).back(), R"({"championshipId":"w1"})");
}

// Rows as the list copies them: medals for single top places, the rank text otherwise; names cut
// at 13; the own row only with "selfRank"; an empty history shows "None".
TEST_F(ChampDetailsWindowTest, RowsOfTheThreeTabs) {
  ChampDetailsWindow* w = Open("c1");
  ASSERT_TRUE(Answered(ChampionshipMsgMgr::kRewardsPath, 1));
  Frame();
  auto rewards = Rows<ChampRewardsComp::RewardsCell>(D(w)->GiftsChampRewardsComp.Get());
  ASSERT_EQ(rewards.size(), 4u);
  EXPECT_EQ(Medals(rewards[0]->medals), (std::vector<bool>{true, false, false}));
  EXPECT_FALSE(Active(rewards[0]->medals.text.Get()));
  EXPECT_EQ(Medals(rewards[2]->medals), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(Medals(rewards[3]->medals), (std::vector<bool>{false, false, false}));
  EXPECT_TRUE(Active(rewards[3]->medals.text.Get()));
  EXPECT_EQ(TextOf(rewards[3]->medals.text.Get()), "4-10");
  ASSERT_NE(rewards[3]->rewards.Get(), nullptr);
  ASSERT_EQ(rewards[3]->rewards->rewards().size(), 1u);
  EXPECT_EQ(rewards[3]->rewards->rewards()[0].num, 7000);

  const std::string longName = "Abcdefghijklmnopqrstuvwxyz";
  SetAnswer(ChampionshipMsgMgr::kCurrentRankListPath,
            Envelope({{"rankList", json::array({RankRow(1, "1", "<b>Ana</b>", 90), RankRow(2, "5", longName, 40)})},
                      {"selfRank", RankRow(kUserId, "--", "Me", 0)}}));
  Click(D(w)->RankToggle.Get());
  ASSERT_TRUE(Answered(ChampionshipMsgMgr::kCurrentRankListPath, 1));
  Frame();
  ChampRankComp* rank = D(w)->RankChampRankComp.Get();
  auto ranks = Rows<ChampRankComp::RankCell>(rank);
  ASSERT_EQ(ranks.size(), 2u);
  EXPECT_EQ(Medals(ranks[0]->medals), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(TextOf(ranks[0]->name.Get()), "<b>Ana</b>");
  EXPECT_FALSE(ranks[0]->name->supportRichText());
  EXPECT_EQ(TextOf(ranks[0]->score.Get()), "90");
  EXPECT_EQ(TextOf(ranks[1]->medals.text.Get()), "5");
  EXPECT_EQ(TextOf(ranks[1]->name.Get()), VantHelper::OptimizeName(longName, 13));
  EXPECT_LT(TextOf(ranks[1]->name.Get()).size(), longName.size());
  EXPECT_TRUE(Active(rank->myRank()));
  EXPECT_EQ(TextOf(rank->myCell()->name.Get()), "Me");
  EXPECT_EQ(TextOf(rank->myCell()->medals.text.Get()), "--");

  // A later ranking without "selfRank" hides the own row (the Rank refresh redraws the tab).
  SetAnswer(ChampionshipMsgMgr::kCurrentRankListPath, Envelope({{"rankList", json::array({RankRow(1, "1", "Ana", 90)})}}));
  msgMgr()->ChampionshipCurrentRanList();
  ASSERT_TRUE(Answered(ChampionshipMsgMgr::kCurrentRankListPath, 2));
  Frame();
  EXPECT_FALSE(Active(rank->myRank()));
  EXPECT_EQ(Rows<ChampRankComp::RankCell>(rank).size(), 1u);

  // History: the fixture's service answers an empty list.
  Click(D(w)->HistoryToggle.Get());
  ASSERT_TRUE(Answered(ChampionshipMsgMgr::kGameHistoryPath, 1));
  Frame();
  ChampHistoryComp* history = D(w)->HistoryChampHistoryComp.Get();
  EXPECT_TRUE(Active(history->none()));
  EXPECT_FALSE(Active(history->bg()));
  EXPECT_FALSE(Active(history->list()));
  SetAnswer(ChampionshipMsgMgr::kGameHistoryPath,
            Envelope(json::array({{{"championshipId", 5}, {"rank", 2}, {"beginTime", 1767225600}, {"rewards", nullptr},
                                   {"headImg", ""}, {"faceDynamicID", 0}, {"ornamentID", 0}}})));
  msgMgr()->ChampionshipGameHistory();
  ASSERT_TRUE(Answered(ChampionshipMsgMgr::kGameHistoryPath, 2));
  Frame();
  EXPECT_FALSE(Active(history->none()));
  EXPECT_TRUE(Active(history->bg()));
  auto rows = Rows<ChampHistoryComp::HistroyCell>(history);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(TextOf(rows[0]->rank.Get()), "2");
  EXPECT_EQ(TextOf(rows[0]->time.Get()), TimeHelper::FormatTimestamp(1767225600, true, "yyyy-MM-dd HH:mm:ss"));
}

// The action area per sign-up state: one element shows; the fee text is the short fee.
TEST_F(ChampDetailsWindowTest, ActionAreaPerSignUpState) {
  struct Case {
    const char* id;
    int64_t now;
    bool applied;
    bool mask, start, apply, cancel;
  };
  const Case cases[] = {
      {"w1", kNow, false, true, false, false, false},               // Next
      {"c1", kNow, false, false, false, true, false},               // Soon, not applied
      {"c1", kNow, true, false, false, false, true},                // Soon, applied
      {"r1", kNow, false, false, false, true, false},               // Afoot, not applied
      {"r1", kNow, true, false, true, false, false},                // Afoot, applied
  };
  ChampDetailsWindow* w = nullptr;
  for (const Case& c : cases) {
    data()->applyIds.clear();
    if (c.applied) data()->applyIds.push_back(c.id);
    SetServerTime(c.now);
    Info(c.id)->CulApply();
    w = Open(c.id);
    ChampBtnControl* b = D(w)->CompChampBtnControl.Get();
    SCOPED_TRACE(std::string(c.id) + (c.applied ? " applied" : ""));
    EXPECT_EQ(Active(b->mask()), c.mask);
    EXPECT_EQ(Active(b->start()), c.start);
    EXPECT_EQ(Active(b->apply()), c.apply);
    EXPECT_EQ(Active(b->cancel()), c.cancel);
    EXPECT_EQ(TextOf(D(w)->TitleText.Get()), Info(c.id)->Title());
  }
  EXPECT_EQ(TextOf(D(w)->CompChampBtnControl->cost()), "1.5M");
  EXPECT_EQ(TextOf(D(w)->CompChampBtnControl->tip()), "Ends in");
}

// An ended championship opened after another: no target, so its tabs send nothing and show no
// rows of the other championship.
TEST_F(ChampDetailsWindowTest, AnEndedChampionshipShowsNoRowsOfAnother) {
  List(ListData(json::array({Champ(1, "Live", json::array({Window("l1", kNow - kHour, kNow + kHour, kNow + 2 * kHour)})),
                             Champ(1, "Over", json::array({Window("e1", kNow - 3 * kHour, kNow - 2 * kHour, kNow - kHour)}))})));
  ChampDetailsWindow* w = Open("l1");
  ASSERT_TRUE(Answered(ChampionshipMsgMgr::kRewardsPath, 1));
  Frame();
  ASSERT_EQ(Rows<ChampRewardsComp::RewardsCell>(D(w)->GiftsChampRewardsComp.Get()).size(), 4u);
  Click(D(w)->CloseButton.Get());

  ASSERT_EQ(Open("e1"), w);
  EXPECT_EQ(data()->OpenId, "l1");
  Click(D(w)->RankToggle.Get());
  Click(D(w)->HistoryToggle.Get());
  Click(D(w)->GiftsToggle.Get());
  Run(0.3f);
  EXPECT_EQ(RequestsOf(ChampionshipMsgMgr::kRewardsPath), 1u);
  EXPECT_EQ(RequestsOf(ChampionshipMsgMgr::kCurrentRankListPath), 0u);
  EXPECT_EQ(RequestsOf(ChampionshipMsgMgr::kGameHistoryPath), 0u);
  EXPECT_EQ(Rows<ChampRewardsComp::RewardsCell>(D(w)->GiftsChampRewardsComp.Get()).size(), 0u);
  EXPECT_TRUE(Active(D(w)->CompChampBtnControl->mask()));
  EXPECT_EQ(TextOf(D(w)->CompChampBtnControl->time()), "----");
}

// A row template without its cell component: the list shows empty items, with one line, and
// nothing breaks.
TEST_F(ChampDetailsWindowTest, ARowTemplateWithoutItsCell) {
  auto* w = ui().PopUpWindow<ChampDetailsWindow>();
  ASSERT_NE(w, nullptr);
  engine::Transform* tmpl = D(w)->GiftsChampRewardsComp->transform()->Find("Rect/Viewport/Content/Item");
  ASSERT_NE(tmpl, nullptr);
  ASSERT_TRUE(engine::Object::DestroyImmediate(tmpl->gameObject()->GetComponent<ChampRewardsComp::RewardsCell>()));
  w->SetData(Info("c1"));
  ASSERT_TRUE(Answered(ChampionshipMsgMgr::kRewardsPath, 1));
  Run(0.2f);
  EXPECT_TRUE(log.Contains("ChampRewardsComp: the row template has no cell component"));
  EXPECT_GT(D(w)->GiftsChampRewardsComp->list()->ShownItemCount(), 0);
  EXPECT_TRUE(Rows<ChampRewardsComp::RewardsCell>(D(w)->GiftsChampRewardsComp.Get()).empty());
}

// The rewards tab on screen: three medals in their colours and the text of the 4-10 row.
TEST_F(ChampDetailsWindowTest, ScreenshotOfTheRewardsTabWithMedals) {
  ChampDetailsWindow* w = Open("c1");
  ASSERT_TRUE(Answered(ChampionshipMsgMgr::kRewardsPath, 1));
  Run(0.3f);
  auto shot = testsupport::Screenshot("championship_details_rewards");
  ASSERT_NE(shot, nullptr);
  const auto pixels = shot->GetPixels32();
  auto rows = Rows<ChampRewardsComp::RewardsCell>(D(w)->GiftsChampRewardsComp.Get());
  ASSERT_EQ(rows.size(), 4u);
  const engine::Color32 colours[] = {engine::Color32(245, 199, 46, 255), engine::Color32(199, 204, 214, 255),
                                     engine::Color32(184, 115, 51, 255)};
  for (int i = 0; i < 3; ++i) {
    const engine::RectInt r = testsupport::ScreenRectOf(rows[static_cast<size_t>(i)]->medals.medals[i].Get()->transform());
    const engine::Color32 px = pixels[static_cast<size_t>((r.y + r.height / 2) * shot->width() + r.x + r.width / 2)];
    EXPECT_LT(std::abs(px.r - colours[i].r) + std::abs(px.g - colours[i].g) + std::abs(px.b - colours[i].b), 20)
        << "medal " << i + 1 << ": " << int(px.r) << "," << int(px.g) << "," << int(px.b);
  }
  EXPECT_TRUE(testsupport::ShowsText(*shot, testsupport::ScreenRectOf(rows[3]->medals.text.Get()), "4-10", 20,
                                     testsupport::Ink::LighterThan(150)));
  EXPECT_TRUE(testsupport::ShowsText(*shot, testsupport::ScreenRectOf(D(w)->TitleText.Get()), "Daily Cup", 26,
                                     testsupport::Ink::LighterThan(200)));
}

// The exchange window: its tabs, back to the goods on every show; a goods cell by its count; the
// prize window's send opens the winner form, whose handlers do nothing.
TEST_F(ChampDetailsWindowTest, ExchangeWindows) {
  auto* w = ui().PopUpWindow<ChampExchangeWindow>();
  ASSERT_NE(w, nullptr);
  Frame();
  auto* d = w->dataComponent();
  ASSERT_NE(d->RewardsChampRewardsComp.Get(), nullptr);
  EXPECT_TRUE(Active(d->RewardsChampRewardsComp.Get()));
  EXPECT_FALSE(Active(d->RecordChampRecordComp.Get()));
  Click(d->RecordToggle.Get());
  EXPECT_FALSE(Active(d->RewardsChampRewardsComp.Get()));
  EXPECT_TRUE(Active(d->RecordChampRecordComp.Get()));
  EXPECT_FALSE(d->RewardsToggle->isOn());
  Click(d->RewardsToggle.Get());
  EXPECT_TRUE(Active(d->RewardsChampRewardsComp.Get()));
  Click(d->RecordToggle.Get());
  Click(d->CloseButton.Get());
  EXPECT_FALSE(w->Visible);
  ASSERT_EQ(ui().PopUpWindow<ChampExchangeWindow>(), w);
  Frame();
  EXPECT_TRUE(Active(d->RewardsChampRewardsComp.Get()));
  EXPECT_FALSE(Active(d->RecordChampRecordComp.Get()));
  EXPECT_TRUE(d->RewardsToggle->isOn());
  // The grid provides no cells.
  EXPECT_EQ(d->RewardsChampRewardsComp->grid()->ShownItemCount(), 0);

  // A goods cell of the grid's template, driven directly.
  engine::Transform* tmpl = d->RewardsChampRewardsComp->transform()->Find("Rect/Viewport/Content/Item");
  ASSERT_NE(tmpl, nullptr);
  auto* cell = tmpl->gameObject()->GetComponent<Game::Hall::ChampGoodsComp::GoodsCell>();
  ASSERT_NE(cell, nullptr);
  tmpl->gameObject()->SetActive(true);
  cell->Init();
  auto goods = std::make_shared<Game::Hall::ChampGoods>(
      json{{"goodsIs", 900}, {"name", Lan("Phone")}, {"desc", Lan("A phone")}, {"itemUrl", ""}});
  cell->SetData(goods);
  EXPECT_TRUE(Active(cell->mask.Get()));
  EXPECT_FALSE(Active(cell->btn.Get()));
  EXPECT_EQ(TextOf(cell->cnt.Get()), "0");
  goods->SetExchange(json{{"goodsId", 900}, {"count", 2}});
  cell->SetData(goods);
  EXPECT_FALSE(Active(cell->mask.Get()));
  EXPECT_TRUE(Active(cell->btn.Get()));
  EXPECT_EQ(TextOf(cell->cnt.Get()), "2");
  EXPECT_EQ(TextOf(cell->title.Get()), "Phone");
  cell->OnClick();
  Frame();
  auto* prize = Shown<Game::Hall::ChampRewardWindow>();
  ASSERT_NE(prize, nullptr);
  EXPECT_EQ(prize->goods(), goods);
  Click(prize->dataComponent()->SendBtnButtonPro.Get());
  auto* form = Shown<Game::Hall::ChampWinnerInfoWindow>();
  ASSERT_NE(form, nullptr);
  // Earlier requests (the sign-in's refresh among them) reach the service before it is counted.
  ASSERT_TRUE(Until([] { return testsupport::NoRequestInFlight(); }, loopback::kAnswerCeiling, 0.0f));
  const size_t requests = peer->service.HttpRequests().size();
  Click(form->dataComponent()->SendBtnButtonPro.Get());
  Click(form->dataComponent()->CountryButton.Get());
  Run(0.3f);
  EXPECT_EQ(peer->service.HttpRequests().size(), requests);
  EXPECT_NE(Shown<Game::Hall::ChampWinnerInfoWindow>(), nullptr);
  Click(form->dataComponent()->CloseButton.Get());
  EXPECT_EQ(Shown<Game::Hall::ChampWinnerInfoWindow>(), nullptr);
}

}  // namespace
}  // namespace champtest
