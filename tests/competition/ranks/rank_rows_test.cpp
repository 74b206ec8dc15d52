// Rank rows as the list view copies them from the real row template, the own row at the
// window's bottom, the player card of a head, and the hall's top-row head item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/heads/head_ctrl.h"
#include "competition/ranks/rank_window_fixture.h"
#include "engine/resources/sprite.h"
#include "engine/ui/image.h"
#include "shop/profile/game_player_info_window.h"
#include "account/user_msg_mgr.h"
#include "core/util/vant_helper.h"
#include "shop/install_shop.h"
#include "support/player_card.h"

namespace ranktest {
namespace {

using Game::Hall::GamePlayerInfoWindow;
using Game::Hall::HallRankItem;
using Game::Hall::HeadCtrl;
using Game::Hall::HeadFrameCtrl;

class RankRowsTest : public RankWindowTest {
 protected:
  // The card is reached through static functions rather than through the fixture, so it is hidden
  // here to keep one test's opening out of the next.
  void TearDown() override {
    GamePlayerInfoWindow::HideWindow();
    RankWindowTest::TearDown();
  }
  // The position is relative to the element's anchors, so values of a list row and of the own row
  // are not on a common scale.
  static engine::Vector2 PosOf(RankItem* row, const char* field) {
    return row->Object(field)->rectTransform()->anchoredPosition;
  }
  // The Global list shown with these rows and place count.
  RankWindow* ShowGlobal(json rows, int memberSize, json self = nullptr) {
    // Without the Exp rank in the summary the window opens on the Global tab, the one the queued
    // list is meant for.
    TakeSummary(json{{"exp", false}});
    // A test may call this several times, so rank data from the round before is reset before the
    // next list is queued.
    Game::Hall::HallWindowHooks::resetRankData();
    QueueList(RankServer::kGlobalPath, ListData(1, std::move(rows), std::move(self), json{{"rankMemberSize", memberSize}}));
    RankWindow* w = OpenRank();
    // The request count is taken after the window has opened, so it covers the request that
    // opening sent. In later rounds an earlier answer is then not enough.
    EXPECT_TRUE(Answered(RankServer::kGlobalPath, Requests(RankServer::kGlobalPath)));
    Frame();
    return w;
  }
};

TEST_F(RankRowsTest, PlacesShowAsMedalsNumbersOrPlusAgainstThePlaceCount) {
  struct Case {
    int ranking;
    int memberSize;
    const char* text;    // null: a medal
    const char* sprite;  // the medal's sprite
  };
  // The place count is the last place shown as a number: 1000 of 1000 reads "1000", while 1001
  // reads "1000+". A count of 0 sets no limit, so 1001 stays as it is, and a place of -1 reads as
  // the dash.
  const Case cases[] = {{1, 1000, nullptr, "Ranking1"}, {2, 1000, nullptr, "Ranking2"}, {3, 1000, nullptr, "Ranking3"},
                        {4, 1000, "4", nullptr},        {1000, 1000, "1000", nullptr},   {1001, 1000, "1000+", nullptr},
                        {1001, 0, "1001", nullptr},     {-1, 1000, RankItem::kDash, nullptr}};
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.ranking) + " of " + std::to_string(c.memberSize);
    RankWindow* w = ShowGlobal(json::array({Row(c.ranking, 7001, "Ann")}), c.memberSize);
    ASSERT_NE(w, nullptr) << what;
    const auto rows = ShownRows(w);
    ASSERT_EQ(rows.size(), 1u) << what;
    RankItem* row = rows[0];
    // Medal and number exclude each other, so each case also checks that the other element is
    // hidden.
    if (c.text) {
      EXPECT_TRUE(Active(row->Object("rankText"))) << what;
      EXPECT_EQ(TextOf(row->Element<engine::Text>("rankText")), c.text) << what;
      EXPECT_FALSE(Active(row->Object("rankImage"))) << what;
    } else {
      EXPECT_TRUE(Active(row->Object("rankImage"))) << what;
      EXPECT_EQ(SpriteOf(row->Element<engine::Image>("rankImage")), c.sprite) << what;
      EXPECT_FALSE(Active(row->Object("rankText"))) << what;
    }
    // Closes the window so that the next case opens it anew, then waits for the service to go
    // quiet. An answer still under way could otherwise land in the next case's list.
    Click(w->dataComponent()->CloseButton.Get());
    ASSERT_TRUE(Until([] { return testsupport::NoRequestInFlight(); }));
  }
}

TEST_F(RankRowsTest, ElementsByTabSegmentAndRow) {
  // A segment-0 player with a name that looks like markup, and a tier-4 player.
  json rows = json::array({Row(1, 7001, "<b>Ann</b>", 5000, 0, 0), Row(2, 7002, "Bob", 4000, 4, 2)});
  // Ann has segment 0 and no stars, Bob segment 4 and 2 stars, so the two rows take different
  // paths through the emblem, name plate and star elements.
  RankWindow* w = ShowGlobal(rows, 1000, Row(1, kUserId, "Tester"));
  auto shown = ShownRows(w);
  ASSERT_EQ(shown.size(), 2u);
  RankItem* ann = shown[0];
  RankItem* bob = shown[1];
  // The name is shown as it came, markup off.
  auto* name = ann->Element<engine::Text>("nameText");
  EXPECT_EQ(name->text(), "<b>Ann</b>");
  EXPECT_FALSE(name->supportRichText());
  EXPECT_EQ(PosOf(ann, "nameText"), engine::Vector2(169.08f, 23.84f));
  // Segment 0: the name plate "SegmentName0" at its own place, the emblem hidden; no stars.
  EXPECT_FALSE(Active(ann->Object("segmentImage")));
  EXPECT_EQ(SpriteOf(ann->Element<engine::Image>("segmentNameImage")), "SegmentName0");
  EXPECT_EQ(PosOf(ann, "segmentNameImage"), engine::Vector2(-222.66f, -22.9f));
  EXPECT_FALSE(Active(ann->Object("startText")));
  EXPECT_EQ(TextOf(ann->Element<engine::Text>("goldText")), "5000");
  EXPECT_EQ(SpriteOf(bob->Element<engine::Image>("segmentImage")), "SegmentIcon4");
  EXPECT_EQ(SpriteOf(bob->Element<engine::Image>("segmentNameImage")), "SegmentName4");
  // With the emblem showing, the name plate sits 57.66 further right than in Ann's row, at -165
  // instead of -222.66.
  EXPECT_EQ(PosOf(bob, "segmentNameImage"), engine::Vector2(-165.0f, -22.9f));
  EXPECT_EQ(TextOf(bob->Element<engine::Text>("startText")), "2");
  // The own row of the Global tab: its gift bag, its name place.
  RankItem* own = w->dataComponent()->SlefInfoRankItem.Get();
  EXPECT_TRUE(Active(own->Object("globalgfitBagObj")));
  EXPECT_FALSE(Active(own->Object("expRankgiftBagObj")));
  // The own row has a layout of its own outside the list, so its name and plate have other places
  // than the same fields of a list row.
  EXPECT_EQ(PosOf(own, "nameText"), engine::Vector2(350.6f, -377.0f));
  EXPECT_EQ(PosOf(own, "segmentNameImage"), engine::Vector2(34.76f, -428.0f));

  // The Friend tab's own row has no gift bag.
  QueueList(RankServer::kFriendsPath, ListData(3, Rows(1, 2, 1), Row(1, kUserId, "Tester")));
  // The tabs count from 0, so 2 is the third one. The answer is queued before the click because
  // the click sends the request.
  Click(w->tabs().at(2)->button());
  ASSERT_TRUE(Answered(RankServer::kFriendsPath));
  Frame();
  // It is the same row object as on the Global tab, so the bag shown there has to be switched off
  // again when the tab changes.
  EXPECT_FALSE(Active(own->Object("globalgfitBagObj")));
  EXPECT_FALSE(Active(own->Object("expRankgiftBagObj")));
}

TEST_F(RankRowsTest, ExpRowsShowUpToTwoRewardsOrADash) {
  TakeSummary(json{{"exp", true}});
  auto reward = [](int id, int count) { return json{{"goodsId", id}, {"count", count}, {"hours", 0}}; };
  json three = Row(1, 7001, "Ann");
  // One reward more than a row shows: the template has three slots, and the third must stay hidden
  // although there is a reward for it.
  three["rewards"] = json::array({reward(1, 12000), reward(2, 30), reward(1001, 1)});
  json none = Row(2, 7002, "Bob");
  json self = Row(1, kUserId, "Tester");
  // The band is sent as an extra member of the own row and ends up in topNumText.
  self["top"] = "1-3";
  QueueList(RankServer::kExpPath, ListData(4, json::array({three, none}), self, json{{"seasonDate", "2026-12"}}));
  RankWindow* w = OpenRank();
  ASSERT_NE(w, nullptr);
  // Checked before waiting, since on another tab the window would ask for another list and the
  // wait for the Exp answer would fail without saying why.
  ASSERT_EQ(w->GetCurTabRankType(), RankType::Exp);
  ASSERT_TRUE(Answered(RankServer::kExpPath));
  Frame();
  const auto rows = ShownRows(w);
  ASSERT_EQ(rows.size(), 2u);
  engine::Transform* slots = rows[0]->BoundTransform("rewardTransArr");
  ASSERT_EQ(slots->childCount(), 3);
  EXPECT_TRUE(slots->GetChild(0)->gameObject()->activeSelf());
  EXPECT_TRUE(slots->GetChild(1)->gameObject()->activeSelf());
  EXPECT_FALSE(slots->GetChild(2)->gameObject()->activeSelf());
  // The icon's sprite is named after the goods id, so the reward with id 2 shows sprite "2".
  EXPECT_EQ(SpriteOf(slots->GetChild(1)->Find("Icon")->gameObject()->GetComponent<engine::Image>()), "2");
  // List rows shorten large counts, 12000 to 12K, whereas the reward table writes 1200 in full.
  EXPECT_EQ(TextOf(slots->GetChild(0)->Find("Count")->gameObject()->GetComponent<engine::Text>()), "12K");
  EXPECT_TRUE(Active(rows[0]->Object("rewardRoot")));
  EXPECT_FALSE(Active(rows[0]->Object("goldRoot")));
  EXPECT_FALSE(Active(rows[0]->Object("segmentNameImage")));
  // Exp rows have no name plate under the name, so the name sits at height 0 instead of 23.84.
  EXPECT_EQ(PosOf(rows[0], "nameText"), engine::Vector2(169.08f, 0.0f));
  // No rewards: the amount box reads a dash.
  EXPECT_TRUE(Active(rows[1]->Object("goldRoot")));
  // The row still carries Row's default amount of 1000, but on the Exp tab that is not shown and
  // the dash takes its place.
  EXPECT_EQ(TextOf(rows[1]->Element<engine::Text>("goldText")), RankItem::kDash);
  EXPECT_FALSE(Active(rows[1]->Object("goldBoxRoot")));
  // The own row: its band and gift bag.
  RankItem* own = w->dataComponent()->SlefInfoRankItem.Get();
  EXPECT_TRUE(Active(own->Object("expRankgiftBagObj")));
  EXPECT_EQ(TextOf(own->Element<engine::Text>("topNumText")), "1-3");
  EXPECT_EQ(PosOf(own, "nameText"), engine::Vector2(350.6f, -407.37f));
  EXPECT_EQ(TextOf(w->dataComponent()->NewStartIDTextPro.Get()), "N0.2026-12");
}

TEST_F(RankRowsTest, AHeadOpensThePlayerCardExceptForAPlaceholder) {
  // Makes sure that the opening read below comes from the click on Ann's head.
  GamePlayerInfoWindow::HideWindow();
  RankWindow* w = ShowGlobal(json::array({Row(1, 7001, "Ann"), Row(2, 7002, "Bob")}), 1000);
  const auto rows = ShownRows(w);
  ASSERT_EQ(rows.size(), 2u);
  Click(rows[0]->Element<engine::Button>("headButton"));
  ASSERT_NE(GamePlayerInfoWindow::ShownOpening(), nullptr);
  // Taken as a copy, so the checks do not depend on the window keeping its opening.
  const GamePlayerInfoWindow::Opening a = *GamePlayerInfoWindow::ShownOpening();
  EXPECT_EQ(a.game, GameID::LUDO);
  EXPECT_EQ(a.userId, 7001);
  EXPECT_FALSE(a.muted);
  EXPECT_FALSE(a.onMuteChanged);
  EXPECT_TRUE(a.showActions);
  EXPECT_EQ(a.gold, -1);
  EXPECT_EQ(a.type, Game::Hall::PlayerInfoType::Rank);
  const engine::Vector3 head = rows[0]->BoundTransform("headButton")->position();
  // The card is placed 3.4 to the right of the head and one unit towards the middle: up when the
  // head is below 271.5, otherwise down. A head at 200 gives 201, one at 300 gives 299.
  const float dy = head.y < 271.5f ? 1.0f : -1.0f;
  EXPECT_NEAR(a.position.x, head.x + 3.4f, 1e-3);
  EXPECT_NEAR(a.position.y, head.y + dy, 1e-3);
  // The own row without a last season holds a placeholder, which opens nothing.
  RankDataHttpModel m;
  // A Global list that reports no previous season. It goes straight into the cache, so the last
  // period button finds it there.
  m.type = RankType::Global;
  m.preSeason = false;
  rankData()->CacheRankData(m);
  Click(w->dataComponent()->LastPeriodButton.Get());
  RankItem* own = w->dataComponent()->SlefInfoRankItem.Get();
  // Without this check, a null opening at the end could also mean that the own row held a real
  // player.
  ASSERT_EQ(own->row().accountId, -1);
  // Ann's card is still open from the first click. It is hidden so that the last check sees just
  // what the placeholder's click did.
  GamePlayerInfoWindow::HideWindow();
  Click(own->Element<engine::Button>("headButton"));
  EXPECT_EQ(GamePlayerInfoWindow::ShownOpening(), nullptr);
}

// The hall's head item of a top Global row: head and frame of a row, the defaults without one.
TEST_F(RankRowsTest, TheHallsTopRowItemLoadsAndResetsHeadAndFrame) {
  auto* root = engine::GameObject::CreateUI("TopRow", uiRoot->transform());
  auto* headObj = engine::GameObject::CreateUI("Head", root->transform());
  headObj->AddComponent<engine::Image>();
  auto* head = headObj->AddComponent<HeadCtrl>();
  auto* frameObj = engine::GameObject::CreateUI("Frame", root->transform());
  frameObj->AddComponent<engine::Image>();
  auto* frame = frameObj->AddComponent<HeadFrameCtrl>();
  auto* item = root->AddComponent<HallRankItem>();
  // The item finds its controls by child name, so these paths must match the names given to the
  // two objects above.
  item->fieldPaths = {{"headCtrl", "Head"}, {"headFrameCtrl", "Frame"}};
  RankData row;
  row.headImg = "https://cdn.korvel-test.example/face/1.png";
  row.faceDynamicID = 0;
  row.ornamentID = 2100;
  item->SetItemData(&row);
  EXPECT_EQ(head->headUrl(), row.headImg);
  EXPECT_EQ(frame->frameId(), 2100);
  // A null row must also undo what the row before it set: the head address becomes empty and the
  // frame id goes from 2100 to -1.
  item->SetItemData(nullptr);
  EXPECT_EQ(head->headUrl(), "");
  EXPECT_EQ(frame->frameId(), -1);
}


// A row's head on the real card: the shop layer installed as the client installs it, the
// card's template packed, the details fetched over the loopback service.
class RankRowCardTest : public testsupport::WithPlayerCard<RankRowsTest> {};

TEST_F(RankRowCardTest, ARowsHeadOpensTheRealCardWithThatPlayersRecord) {
  RankWindow* w = ShowGlobal(json::array({Row(1, 7001, "Ann"), Row(2, 7002, "Bob")}), 1000);
  ASSERT_NE(w, nullptr);
  const auto rows = ShownRows(w);
  ASSERT_EQ(rows.size(), 2u);
  // Both heads are clicked in turn, so the second card has to replace the first player's record
  // with its own.
  for (size_t i = 0; i < rows.size(); ++i) {
    const int32_t id = static_cast<int32_t>(rows[i]->row().accountId);
    // The served names differ from those in the list, Annika against Ann. A card that merely
    // repeated the row's name would fail the match.
    const std::string name = i == 0 ? "Annika" : "Bobby";
    SCOPED_TRACE(name);
    GamePlayerInfoWindow::HideWindow();
    Frame();
    // The record has to be ready before the click, because opening the card is what fetches it.
    testsupport::ServeCard(script->account(), id, name);
    Click(rows[i]->Element<engine::Button>("headButton"));
    ASSERT_TRUE(Until([&] { return testsupport::CardShowsRecordOf(id); }));
    // The id in the last request shows that the card asked for the clicked player and did not
    // reuse an earlier record.
    EXPECT_EQ(testsupport::LastAskedId(Bodies(Game::Hall::UserMsgMgr::kProfileInfoPath)), id);
    EXPECT_TRUE(testsupport::CardMatches(testsupport::CardLook::Of(Game::Hall::PlayerInfoType::Rank, id, name)));
    const engine::Vector3 head = rows[i]->BoundTransform("headButton")->position();
    // The same placing rule as in the opening's test, measured here on the real card in world
    // coordinates.
    EXPECT_NEAR(testsupport::CardWorld().x, head.x + 3.4f, 1e-3f);
    EXPECT_NEAR(testsupport::CardWorld().y, head.y + (head.y < 271.5f ? 1.0f : -1.0f), 1e-3f);
    EXPECT_TRUE(testsupport::CardOnScreen());
  }
}

}  // namespace
}  // namespace ranktest
