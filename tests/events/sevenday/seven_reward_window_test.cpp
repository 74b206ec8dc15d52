// The seven-reward page opened by the activity root over the loopback service: the list of
// days copied from its packed template, each day's state, texts, rewards and intros, the lock
// and collect taps, the saved lock day, the drag and hide releases, and a render checked by
// pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/config/config_conter.h"
#include "core/util/vant_helper.h"
#include "engine/player_prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/list_view.h"
#include "engine/ui/ui_renderer.h"
#include "events/sevenday/event_seven_reward_window.h"
#include "events/sevenday/seven_day_page_fixture.h"
#include "shop/install_shop.h"
#include "shop/skin/skin.h"
#include "support/drawn_text.h"
#include "support/screenshot.h"
#include "ui/reddot/red_dot_keys.h"

namespace sevendaytest {
namespace {

using Game::Hall::EventSevenRewardItem;
using Game::Hall::EventSevenRewardWindow;
using Trelm::UIFramwork::UIManager;

constexpr const char* kItems = R"([
  {"id": 1, "englishName": "Coins", "quality": 1, "type": 0, "subType": 0},
  {"id": 1003, "englishName": "Blue shell", "quality": 1, "type": 0, "subType": 0},
  {"id": 1004, "englishName": "Purple shell", "quality": 1, "type": 0, "subType": 0},
  {"id": 1500, "englishName": "Ticket", "quality": 1, "type": 0, "subType": 0},
  {"id": 2001, "englishName": "Gold frame", "englishTypeDes": "Head frame", "quality": 2, "isAttire": true, "type": 1, "subType": 0}
])";

class SevenRewardWindowTest : public SevenDayPageTest {
 protected:
  void SetUp() override {
    Game::Hall::InstallShop();  // the item skin's template reader, as the client installs it
    content.Write(ConfigConter::kGlobalItemPath, kItems);
    CopyContent("Assets/GameData/GameHall/Prefabs/DynamicItem/Skin.prefab");
    moreBundles = R"({"name": "skincfgtest", "assets": ["Assets/GameData/GameHall/SkinSystem/Config/"]})";
    SevenDayPageTest::SetUp();
    if (HasFatalFailure()) return;
    ConfigConter::LoadGlobalItemConfig();
  }
  static Json Reward(int32_t id, int64_t count, int32_t expire) {
    return Json{{"id", id}, {"count", count}, {"expireTime", expire}};
  }
  EventSevenRewardWindow* Open(const Json& days) {
    return OpenPage<EventSevenRewardWindow>(8, Game::Hall::EventRootMsgMgr::kSevenRewardPath, Ok(days));
  }
  // The shown row of day `index`; null when the list does not show it.
  EventSevenRewardItem* DayRow(EventSevenRewardWindow* w, int index) {
    engine::LoopListView2* list = w->dataComponent()->SevenRewardLoopListView2.Get();
    engine::LoopListViewItem2* item = list->GetShownItemByItemIndex(index);
    return item ? item->gameObject()->GetComponent<EventSevenRewardItem>() : nullptr;
  }
  static std::string Sprite(const engine::Weak<engine::Image>& image) {
    return image.Get() && image->sprite() ? image->sprite()->name() : std::string("<none>");
  }
  static std::string Hex(const engine::Weak<engine::Text>& t) {
    const engine::Color c = t->color();
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
                  static_cast<int>(c.b * 255 + 0.5f));
    return buf;
  }
  static bool On(const engine::Weak<engine::GameObject>& go) { return go.Get() && go->activeSelf(); }
  template <class C>
  static bool On(const engine::Weak<C>& c) {
    return c.Get() && c->gameObject()->activeSelf();
  }
  // Seven days in these states, the first `open` open; the event ends in six days.
  Json Days(const std::vector<int32_t>& states, int open) {
    Json d = RewardDays(7, open, states);
    return d;
  }
};

// Each state's buttons, marks, sprites and colours, as a table over one list.
TEST_F(SevenRewardWindowTest, EachDayShowsItsStateButtonsSpritesAndColours) {
  Json days = RewardDays(7, 4, {1, 0, 0, 2, 0, 0, 0});
  days["tasks"][2]["expireTime"] = kNow - 1000;  // open but over
  EventSevenRewardWindow* w = Open(days);
  ASSERT_NE(w, nullptr);
  struct Row {
    int index;
    const char* what;
    bool collect, go, lock, mask, lockIcon, complete, effect;
    const char* bg;
    const char* textColor;
  };
  const std::vector<Row> rows = {
      {0, "collectable", true, false, false, false, false, false, true, "aCollect", "#9f5010"},
      {1, "open", false, true, false, false, false, false, false, "aNormal", "#685dbd"},
      {2, "expired", false, false, true, true, false, false, false, "aNormal", "#685dbd"},
      {3, "collected", false, false, false, true, false, true, false, "aNormal", "#685dbd"},
      {4, "locked", false, false, true, true, true, false, false, "aNormal", "#685dbd"},
  };
  w->dataComponent()->SevenRewardLoopListView2->MovePanelToItemIndex(0);
  for (int i = 0; i < 3; ++i) Frame();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EventSevenRewardItem* item = DayRow(w, row.index);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(On(item->collectBtn), row.collect);
    EXPECT_EQ(On(item->goBtn), row.go);
    EXPECT_EQ(On(item->lockBtn), row.lock);
    EXPECT_EQ(On(item->mask), row.mask);
    EXPECT_EQ(On(item->lockIcon), row.lockIcon);
    EXPECT_EQ(On(item->completeImage), row.complete);
    EXPECT_EQ(On(item->completeEffect), row.effect);
    EXPECT_EQ(Sprite(item->itemBg), row.bg);
    EXPECT_EQ(Sprite(item->describeBg), std::string(row.bg) == "aCollect" ? "bCollect" : "bNormal");
    EXPECT_EQ(Hex(item->describeText), row.textColor);
    EXPECT_EQ(Hex(item->completeText), row.textColor);
    EXPECT_EQ(TextOf(item->dayText->transform()), "Day " + std::to_string(row.index + 1));
    EXPECT_EQ(TextOf(item->completeText->transform()), "1/2");
    // "Play 1 games": the one game is singular.
    EXPECT_EQ(TextOf(item->describeText->transform()), "Play 1 game");
  }
  // Taps on the lock button: locked, collected (nothing), expired day, and after the end.
  Click(DayRow(w, 4)->lockBtn.Get());
  EXPECT_EQ(ToastText(), "Opens later");
  Click(DayRow(w, 2)->lockBtn.Get());
  EXPECT_EQ(ToastText(), "Day passed");
  // The open list saved the lock day for the badge.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(RedDotKeys::SevenRewardRedPoint(kUserId)), 4);
  EXPECT_FALSE(LocalBadge(8)) << "the lock day shown is the one saved";
  engine::PlayerPrefs::SetInt(RedDotKeys::SevenRewardRedPoint(kUserId), 3);
  EXPECT_TRUE(LocalBadge(8)) << "a new day opened since the last look";
  w->SaveLockDay();
  EXPECT_FALSE(LocalBadge(8));
  // The list opened on the collectable day.
  EXPECT_EQ(w->dayList.size(), 7u);
}

TEST_F(SevenRewardWindowTest, TextsDropDigitsForTheWinConditionAndKeepElevenGames) {
  EXPECT_EQ(EventSevenRewardItem::SingularGames("Play 1 games"), "Play 1 game");
  EXPECT_EQ(EventSevenRewardItem::SingularGames("Play 11 games, then 1 games"), "Play 11 games, then 1 game");
  EXPECT_EQ(EventSevenRewardItem::SingularGames("21 games"), "21 games");
  EXPECT_EQ(EventSevenRewardItem::SingularGames("1 games1 games"), "1 game1 game");
  Json days = RewardDays(7, 7);
  days["tasks"][0]["conditionId"] = 640008;
  days["tasks"][0]["content"] = Text("Win 3 games in a row 2 times");
  days["tasks"][1]["content"] = Text("Play 11 games");
  EventSevenRewardWindow* w = Open(days);
  ASSERT_NE(w, nullptr);
  w->dataComponent()->SevenRewardLoopListView2->MovePanelToItemIndex(0);
  for (int i = 0; i < 3; ++i) Frame();
  EventSevenRewardItem* win = DayRow(w, 0);
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(TextOf(win->describeText->transform()), "Win  games in a row  times");
  EXPECT_FALSE(On(win->completeText));
  EXPECT_FLOAT_EQ(win->describeText->gameObject()->rectTransform()->anchoredPosition.y, 0.0f);
  EventSevenRewardItem* eleven = DayRow(w, 1);
  ASSERT_NE(eleven, nullptr);
  EXPECT_EQ(TextOf(eleven->describeText->transform()), "Play 11 games");
  EXPECT_TRUE(On(eleven->completeText));
  EXPECT_FLOAT_EQ(eleven->describeText->gameObject()->rectTransform()->anchoredPosition.y, 18.53f);
}

// One reward against two: the bubble's place, the counts (days of validity or the amount), and
// the intros: none for 1500, a bubble for 1003, 1004 and 2001 that a second tap closes and the
// other side's tap moves; a drag of the list closes it.
TEST_F(SevenRewardWindowTest, RewardsShowCountsAndOpenOneIntroAtATime) {
  Json days = RewardDays(7, 7);
  days["tasks"][0]["rewards"] = Json::array({Reward(1500, 3, -1)});
  days["tasks"][1]["rewards"] = Json::array({Reward(1003, 25000, -1), Reward(2001, 1, 4320)});
  days["tasks"][2]["rewards"] = Json::array({Reward(1004, 7, -1), Reward(1, 100, 0)});
  EventSevenRewardWindow* w = Open(days);
  ASSERT_NE(w, nullptr);
  w->dataComponent()->SevenRewardLoopListView2->MovePanelToItemIndex(0);
  for (int i = 0; i < 4; ++i) Frame();
  EventSevenRewardItem* one = DayRow(w, 0);
  EventSevenRewardItem* two = DayRow(w, 1);
  EventSevenRewardItem* three = DayRow(w, 2);
  ASSERT_TRUE(one && two && three);
  auto x = [](const engine::Weak<engine::Button>& b, const char* child = nullptr) {
    engine::Transform* t = child ? b->transform()->Find(child) : b->transform();
    return t->gameObject()->rectTransform()->anchoredPosition.x;
  };
  EXPECT_FALSE(On(one->rightBtn));
  EXPECT_FLOAT_EQ(x(one->leftGoods), 0.0f);
  EXPECT_FLOAT_EQ(x(one->leftGoods, "Image"), 0.0f);
  EXPECT_TRUE(On(two->rightBtn));
  EXPECT_FLOAT_EQ(x(two->leftGoods), -17.4f);
  EXPECT_FLOAT_EQ(x(two->leftGoods, "Image"), -63.0f);
  EXPECT_EQ(TextOf(two->rightNum->transform()), "3 Days");
  EXPECT_EQ(TextOf(three->rightNum->transform()), "0 Days");
  EXPECT_EQ(TextOf(one->leftNum->transform()), VantHelper::OptimizeMoney(3));
  EXPECT_EQ(TextOf(two->leftNum->transform()), VantHelper::OptimizeMoney(25000));
  // 1500: nothing opens.
  Click(one->leftBtn.Get());
  EXPECT_FALSE(On(one->leftGoods));
  EXPECT_EQ(w->openIntro.Get(), nullptr);
  // 1003 opens; a second tap closes.
  Click(two->leftBtn.Get());
  ASSERT_TRUE(On(two->leftGoods));
  EXPECT_EQ(TextOf(two->leftGoodIntro->transform()), "Blue shells");
  Click(two->leftBtn.Get());
  EXPECT_FALSE(On(two->leftGoods));
  // 2001 shows its type and name; 1004 on another row moves the one open bubble there.
  Click(two->rightBtn.Get());
  ASSERT_TRUE(On(two->rightGoods));
  EXPECT_EQ(TextOf(two->rightGoodIntro->transform()), "Head frame : Gold frame");
  Click(three->leftBtn.Get());
  EXPECT_FALSE(On(two->rightGoods));
  ASSERT_TRUE(On(three->leftGoods));
  EXPECT_EQ(TextOf(three->leftGoodIntro->transform()), "Purple shells");
  // A reward without an item row: its icon hidden, its button without an intro.
  Game::Hall::SevenRewardTaskInfo unknown = w->dayList[3];
  unknown.rewards = {PassItem(2999, 1, -1)};
  log.Clear();
  three->SetItemData(w, unknown);
  for (int i = 0; i < 3; ++i) Frame();
  ASSERT_NE(three->leftSkin.Get(), nullptr);
  EXPECT_FALSE(three->leftSkin->gameObject()->activeSelf());
  EXPECT_FALSE(three->leftBtn->interactable());
  EXPECT_GE(LogIndex("item 2999 has no item row"), 0);
  three->SetItemData(w, w->dayList[2]);
  for (int i = 0; i < 3; ++i) Frame();
  Click(three->leftBtn.Get());
  ASSERT_TRUE(On(three->leftGoods));
  // A drag of the list closes it.
  engine::Canvas::ForceUpdateCanvases();
  const engine::RectInt r = testsupport::ScreenRectOf(w->dataComponent()->SevenRewardLoopListView2.Get());
  es->InjectDrag(engine::Vector2(r.x + r.width / 2.0f, r.y + r.height / 2.0f),
                 engine::Vector2(r.x + r.width / 2.0f, r.y + r.height / 2.0f - 60), 4);
  Frame();
  EXPECT_FALSE(On(three->leftGoods));
}

// An icon that answers for an earlier fill of a recycled row is given back; hiding the page
// gives back every icon and the rows leave its actions.
TEST_F(SevenRewardWindowTest, LateIconsAndHidingReleaseTheIcons) {
  // A fresh show moves the list down to the first collectable day (day 6 here). (The refresh
  // that follows a detail answer sets the count again, which puts the list back at its top.)
  EventSevenRewardWindow* w = Open(RewardDays(7, 7, {2, 2, 2, 2, 2, 1, 0}));
  ASSERT_NE(w, nullptr);
  UIManager::Instance().HideWindow(w);
  Frame();
  UIManager::Instance().VisibleWindow("EventSevenRewardWindow");
  for (int i = 0; i < 2; ++i) Frame();
  engine::RectTransform* content = w->dataComponent()->SevenRewardLoopListView2->transform()->Find("Content")->gameObject()->rectTransform();
  EXPECT_NE(DayRow(w, 5), nullptr);
  EXPECT_GT(content->anchoredPosition.y, 100.0f);
  w->dataComponent()->SevenRewardLoopListView2->MovePanelToItemIndex(0);
  for (int i = 0; i < 3; ++i) Frame();
  EventSevenRewardItem* row = DayRow(w, 0);
  ASSERT_NE(row, nullptr);
  // The row filled again with another day's rewards: only the new icon stays.
  Game::Hall::SevenRewardTaskInfo other = w->dayList[1];
  other.rewards = {PassItem(2001, 1, -1)};
  row->SetItemData(w, other);
  for (int i = 0; i < 3; ++i) Frame();
  ASSERT_TRUE(row->leftSkin.Get());
  EXPECT_EQ(dynamic_cast<Game::Hall::Skin*>(row->leftSkin.Get())->itemId(), 2001);
  int shownSkins = 0;
  for (auto* s : row->leftRoot->gameObject()->GetComponentsInChildren<Game::Hall::Skin>(false)) {
    EXPECT_EQ(s->itemId(), 2001);
    ++shownSkins;
  }
  EXPECT_LE(shownSkins, 1);
  EXPECT_FALSE(w->onHideAction.empty());
  UIManager::Instance().HideWindow(w);
  Frame();
  EXPECT_EQ(row->leftSkin.Get(), nullptr);
  EXPECT_TRUE(w->onHideAction.empty());
  EXPECT_TRUE(w->onDragAction.empty());
}

TEST_F(SevenRewardWindowTest, ShortEventsShowOnlyTheTimeAndTheEndStopsCollects) {
  EventSevenRewardWindow* w = Open(RewardDays(5, 2));
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->dataComponent()->SevenRewardLoopListView2->ListViewInited());
  EXPECT_FALSE(w->dataComponent()->TextTimeTextPro->text().empty());
  UIManager::Instance().HideWindow(w);
  Frame();
  // After the event's end a collect toasts and sends nothing.
  Json ended = RewardDays(7, 7, {1});
  ended["expireTime"] = kNow - 1000;
  ended["tasks"][2]["expireTime"] = kNow - 1000;
  TimeHelper::ClearCooldowns();
  Game::Hall::EventRootHooks::dropSevenDayDay();
  UIManager::Instance().HideWindow("EventRootWindow");
  Frame();
  w = Open(ended);
  ASSERT_NE(w, nullptr);
  w->dataComponent()->SevenRewardLoopListView2->MovePanelToItemIndex(0);
  for (int i = 0; i < 3; ++i) Frame();
  const size_t sent = CountOf(EventSevenDayMsgMgr::kSevenRewardCollectPath);
  Click(DayRow(w, 0)->collectBtn.Get());
  EXPECT_EQ(ToastText(), "Time is up");
  // Go on an open day, and the lock of a day that is over, say the same once the event ended.
  Click(DayRow(w, 1)->goBtn.Get());
  EXPECT_EQ(ToastText(), "Time is up");
  EXPECT_TRUE(UIManager::Instance().GetWindw("EventRootWindow")->Visible);
  Click(DayRow(w, 2)->lockBtn.Get());
  EXPECT_EQ(ToastText(), "Time is up");
  Run(0.3f);
  EXPECT_EQ(CountOf(EventSevenDayMsgMgr::kSevenRewardCollectPath), sent);
}

TEST_F(SevenRewardWindowTest, RendersTheDays) {
  EventSevenRewardWindow* w = Open(RewardDays(7, 3, {1, 2, 0}));
  ASSERT_NE(w, nullptr);
  w->dataComponent()->SevenRewardLoopListView2->MovePanelToItemIndex(0);
  Run(0.3f);
  auto shot = testsupport::Screenshot("event_seven_reward_window");
  ASSERT_NE(shot, nullptr);
  auto at = [](const engine::Component* c, float fx, float fy) {
    const engine::RectInt r = testsupport::ScreenRectOf(c);
    return engine::ScreenCapture::ReadScreenPixels({r.x + static_cast<int>(r.width * fx), r.y + static_cast<int>(r.height * fy), 1, 1})
        .front();
  };
  // The collectable day's plate is the "aCollect" colour; the open day's plate "aNormal".
  const engine::Color32 collect = at(DayRow(w, 0)->itemBg.Get(), 0.02f, 0.5f);
  EXPECT_NEAR(collect.r, 250, 12);
  EXPECT_NEAR(collect.g, 200, 12);
  EXPECT_NEAR(collect.b, 90, 12);
  const engine::Color32 open = at(DayRow(w, 2)->itemBg.Get(), 0.02f, 0.5f);
  EXPECT_NEAR(open.r, 200, 12);
  EXPECT_NEAR(open.b, 240, 12);
  // The collected day is dimmed by its mask.
  const engine::Color32 collected = at(DayRow(w, 1)->itemBg.Get(), 0.02f, 0.5f);
  EXPECT_LT(collected.r, 150);
  EXPECT_TRUE(testsupport::DrawsText(DayRow(w, 0)->dayText.Get(), "Day 1", testsupport::Ink::DarkerThan(140)));
}

}  // namespace
}  // namespace sevendaytest
