// What the rank window does with content and timing it cannot use: a row template without its
// row component, and a finished load whose tip item has scrolled away. Each is one log line;
// nothing is lost and nothing breaks.
#include <gtest/gtest.h>

#include <string>

#include "competition/ranks/rank_window_fixture.h"
#include "support/packed_content.h"

namespace ranktest {
namespace {

using RankWindowBadInputTest = RankWindowTest;

TEST_F(RankWindowBadInputTest, AFinishedLoadWhoseTipScrolledAwayEndsTheTip) {
  TakeSummary(json{{"exp", false}});
  QueueList(RankServer::kGlobalPath, ListData(1, Rows(2001, 40), Row(2010, kUserId, "Tester")));
  RankWindow* w = OpenRank();
  ASSERT_TRUE(Answered(RankServer::kGlobalPath));
  Frame();
  QueueList(RankServer::kGlobalPath, ListData(1, Rows(1001, 40), Row(1010, kUserId, "Tester")));
  Drag(w, -300, false);
  ASSERT_EQ(w->loadingTipStatus(), LoadingTipStatus::WaitRelease);
  Release();
  ASSERT_EQ(w->loadingTipStatus(), LoadingTipStatus::WaitLoad);
  engine::LoopListView2* list = w->dataComponent()->LoopListView.Get();
  list->MovePanelToItemIndex(41);
  Frame();
  ASSERT_EQ(list->GetShownItemByItemIndex(0), nullptr);
  log.Clear();
  Run(0.35f, 0.05f);
  ASSERT_TRUE(Answered(RankServer::kGlobalPath, 2));
  Frame();
  EXPECT_EQ(log.Count("the top loading item is not shown at the end of a load"), 1u);
  EXPECT_EQ(w->loadingTipStatus(), LoadingTipStatus::None);
  // The answer is cached all the same, and the next pull works again.
  EXPECT_EQ(rankData()->GetRankDataList(RankType::Global).front().ranking, 1001);
}

class RankRowTemplateTest : public RankWindowTest {
 protected:
  void SetUp() override {
    // The window's list row without its row component.
    adjustContent = [this] {
      const std::string path = "Assets/GameData/GameHall/Prefabs/Window/RankWindow.prefab";
      json doc = json::parse(testsupport::ReadFileBytes(std::filesystem::path(KORVEL_CONTENT_DIR) / path));
      std::function<void(json&)> strip = [&](json& n) {
        if (n.value("name", "") == "ItemPrefab") {
          auto& comps = n["components"];
          for (auto it = comps.begin(); it != comps.end();)
            it = (*it)["type"] == "RankItem" ? comps.erase(it) : it + 1;
        }
        if (n.contains("children"))
          for (auto& c : n["children"]) strip(c);
      };
      strip(doc);
      content.Write(path, doc.dump());
    };
    RankWindowTest::SetUp();
  }
};

TEST_F(RankRowTemplateTest, ARowTemplateWithoutItsRowIsLoggedOnceAndTheListStillShows) {
  TakeSummary(json{{"exp", false}});
  QueueList(RankServer::kGlobalPath, ListData(1, Rows(1, 5), Row(3, kUserId, "Tester")));
  log.Clear();
  RankWindow* w = OpenRank();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(Answered(RankServer::kGlobalPath));
  Frame();
  EXPECT_EQ(log.Count("has no RankItem"), 1u);
  EXPECT_EQ(w->rankList().size(), 5u);
  EXPECT_EQ(w->dataComponent()->LoopListView->ItemTotalCount(), 7);
  // The own row, a RankItem of its own, still shows the player.
  EXPECT_EQ(w->dataComponent()->SlefInfoRankItem->row().ranking, 3);
}

}  // namespace
}  // namespace ranktest
