// The seven-day page opened by the activity root over the loopback service: its day toggles,
// locked days, the day's task rows and their actions, the opened-day mark behind the badges,
// the time text, the help tip, the click sound, and a render checked by pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/player_prefs.h"
#include "engine/ui/ui_renderer.h"
#include "support/drawn_text.h"
#include "engine/ui/image.h"
#include "events/sevenday/event_seven_day_window.h"
#include "events/sevenday/seven_day_page_fixture.h"
#include "events/sevenday/seven_day_task_item.h"
#include "support/screenshot.h"
#include "ui/reddot/red_dot_item.h"
#include "ui/reddot/red_dot_keys.h"
#include "ui/reddot/red_dot_manager.h"

namespace sevendaytest {
namespace {

using Game::Hall::EventSevenDayWindow;
using Game::Hall::SevenDayTaskItem;
using Trelm::UIFramwork::UIManager;

class SevenDayWindowTest : public SevenDayPageTest {
 protected:
  // Two open days: day 1 holds three tasks (11 ready to collect), day 2 one task.
  EventSevenDayWindow* Open(int64_t expire = kNow + 3 * kDay) {
    Json d = SevenDays(2, {Task(11, 1, 1001), Task(12, 0, 1001), Task(13, 0, 1001)}, expire);
    return OpenPage<EventSevenDayWindow>(3, Game::Hall::EventRootMsgMgr::kSevenDayPath, Ok(d));
  }
  engine::Transform* DayChild(EventSevenDayWindow* w, int day) { return w->dataComponent()->TogParTrans->GetChild(day); }
  std::vector<int64_t> ShownTaskIds(EventSevenDayWindow* w) {
    std::vector<int64_t> ids;
    for (auto& row : w->taskItems)
      if (row.Get() && row->gameObject()->activeInHierarchy() && row->taskInfo) ids.push_back(row->taskInfo->id);
    return ids;
  }
  std::vector<int64_t> OpenedDays() {
    return RedDotKeys::ReadIdArray32(RedDotKeys::SevenTaskRedPoint(kUserId));
  }
  bool DayBadge(int day) {
    auto* go = engine::GameObject::Create("badge");
    auto* item = go->AddComponent<RedDotItem>();
    item->tag = std::to_string(day);
    const bool shown = RedDotManager::Instance().IsShowRedDot(RedDotType::SevenDayBase, {std::any(item)});
    engine::Object::Destroy(go);
    return shown;
  }
};

TEST_F(SevenDayWindowTest, DaysShowTheirLabelsLocksAndTasks) {
  EventSevenDayWindow* w = Open();
  ASSERT_NE(w, nullptr);
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    for (const char* path : {"Name", "On/Name", "Mask/Name"})
      EXPECT_EQ(TextOf(DayChild(w, i)->Find(path)), "Day " + std::to_string(i + 1)) << path;
    EXPECT_EQ(Active(DayChild(w, i)->Find("Mask")), i >= 2) << "only locked days carry the mask";
  }
  // Day 1 first; of its three tasks two rows show.
  EXPECT_EQ(w->selectDay, 0);
  EXPECT_EQ(ShownTaskIds(w), (std::vector<int64_t>{11, 12}));
  // A locked day's mask toasts and leaves the tasks.
  Click(DayChild(w, 4)->Find("Mask")->gameObject()->GetComponent<engine::Button>());
  EXPECT_EQ(ToastText(), "Not open yet");
  EXPECT_EQ(w->selectDay, 0);
  EXPECT_EQ(ShownTaskIds(w), (std::vector<int64_t>{11, 12}));
  // Day 2 has one task: the second row hides.
  Click(w->DayToggle(1));
  EXPECT_EQ(w->selectDay, 1);
  EXPECT_EQ(ShownTaskIds(w), (std::vector<int64_t>{101}));
  // Tapping the open day again only redraws its check graphic.
  Click(w->DayToggle(1));
  EXPECT_EQ(w->selectDay, 1);
  EXPECT_TRUE(w->DayToggle(1)->isOn());
  EXPECT_TRUE(Active(w->DayToggle(1)->graphic.Get()));
  EXPECT_FALSE(Active(w->DayToggle(0)->graphic.Get()));
  // A show while open keeps the day; closing and opening starts at day 1.
  UIManager::Instance().VisibleWindow("EventSevenDayWindow");
  Frame();
  EXPECT_EQ(w->selectDay, 1);
  UIManager::Instance().HideWindow(w);
  Frame();
  UIManager::Instance().VisibleWindow("EventSevenDayWindow");
  Frame();
  EXPECT_EQ(w->selectDay, 0);
  EXPECT_EQ(ShownTaskIds(w), (std::vector<int64_t>{11, 12}));
}

// Opening a day marks it once for the player; the mark survives a reload of the preferences,
// and the seven-day badges read it through the installed hooks.
TEST_F(SevenDayWindowTest, OpeningADayMarksItOnceAndTheBadgesFollow) {
  EventSevenDayWindow* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(OpenedDays(), (std::vector<int64_t>{0}));
  // Day 1 still has a task to collect; day 2 is open and not seen yet; day 3 is locked.
  EXPECT_TRUE(DayBadge(0));
  EXPECT_TRUE(DayBadge(1));
  EXPECT_FALSE(DayBadge(2));
  EXPECT_TRUE(LocalBadge(3)) << "an open day not seen yet";
  Click(w->DayToggle(1));
  Click(w->DayToggle(0));
  Click(w->DayToggle(1));
  EXPECT_EQ(OpenedDays(), (std::vector<int64_t>{0, 1}));
  EXPECT_FALSE(DayBadge(1));
  EXPECT_FALSE(LocalBadge(3));
  engine::PlayerPrefs::Unload(true);
  EXPECT_EQ(OpenedDays(), (std::vector<int64_t>{0, 1}));
  // A mark that is no array counts as empty (one warning) and the next one writes afresh.
  engine::PlayerPrefs::SetString(RedDotKeys::SevenTaskRedPoint(kUserId), "{not an array");
  log.Clear();
  Click(w->DayToggle(0));
  EXPECT_EQ(engine::PlayerPrefs::GetString(RedDotKeys::SevenTaskRedPoint(kUserId)), "[0]");
  EXPECT_GE(LogIndex(RedDotKeys::SevenTaskRedPoint(kUserId)), 0);
}

TEST_F(SevenDayWindowTest, TheTimeTextTurnsRedInTheLastMinuteAndStopsAtZero) {
  struct Row {
    int64_t left;
    std::string text;
  };
  const std::vector<Row> rows = {
      {2 * 60000 + 500, "<color=#FFEA00>0</color>d,<color=#FFEA00>0</color>h,<color=#FFEA00>2</color>m"},
      {30000, "<color=#FF0000>0</color>d,<color=#FF0000>0</color>h,<color=#FF0000>0</color>m"},
      {-5000, "<color=#FF0000>0</color>d,<color=#FF0000>0</color>h,<color=#FF0000>0</color>m"},
      {kDay + 3 * 3600000 + 4 * 60000, "<color=#FFEA00>1</color>d,<color=#FFEA00>3</color>h,<color=#FFEA00>4</color>m"},
  };
  EventSevenDayWindow* w = Open();
  ASSERT_NE(w, nullptr);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.left);
    Detail(Game::Hall::EventRootMsgMgr::kSevenDayPath, Ok(SevenDays(2, {Task(11, 1)}, kNow + row.left)));
    EXPECT_EQ(w->dataComponent()->TextTimeTextPro->text(), row.text);
  }
}

TEST_F(SevenDayWindowTest, TheHelpTipFitsItsTextAndTheClickSoundWaitsAfterTheShow) {
  EventSevenDayWindow* w = Open();
  ASSERT_NE(w, nullptr);
  // A tap right after the show selects silently; later taps sound.
  sounds.clear();
  Click(w->DayToggle(1));
  EXPECT_EQ(w->selectDay, 1);
  const size_t early = sounds.size();
  Run(0.35f);
  Click(w->DayToggle(0));
  EXPECT_GT(sounds.size(), early);
  // The tip: opened by its button, fitted 0.08 s later, closed by its cover.
  auto* d = w->dataComponent();
  Click(d->Btn_HelpButton.Get());
  ASSERT_TRUE(Active(d->HelpTipObj.Get()->transform()));
  engine::RectTransform* image = d->HelpTipObj->transform()->Find("Image")->gameObject()->rectTransform();
  engine::RectTransform* tip = d->HelpTipObj->transform()->Find("TextProTip")->gameObject()->rectTransform();
  const float before = image->sizeDelta.x;
  Run(0.1f);
  EXPECT_FLOAT_EQ(image->sizeDelta.x, tip->rect().height + 55.0f);
  EXPECT_NE(before, image->sizeDelta.x);
  Click(d->CloseTipButton.Get());
  EXPECT_FALSE(Active(d->HelpTipObj.Get()->transform()));
  // The exposure: twice for the fresh show (as the page reports it), once for a show while open.
  auto exposures = [this] {
    size_t n = 0;
    for (const auto& b : Bodies(Game::Hall::HallMsgMgr::kBuryingPointPath))
      n += b.value("eventId", 0) == EventSevenDayWindow::kExposureReport ? 1 : 0;
    return n;
  };
  ASSERT_TRUE(Until([&] { return exposures() >= 2; }));
  Run(0.5f);
  EXPECT_EQ(exposures(), 2u);
  UIManager::Instance().VisibleWindow("EventSevenDayWindow");
  ASSERT_TRUE(Until([&] { return exposures() >= 3; }));
  Run(0.5f);
  EXPECT_EQ(exposures(), 3u);
}

// The task row: go reaches the jump over the root window; after the end go and collect toast
// "SevenEnd" and send nothing (the clicks are still reported); a double tap on collect sends once.
TEST_F(SevenDayWindowTest, TaskRowsGoCollectOnceAndStopAfterTheEnd) {
  EventSevenDayWindow* w = Open();
  ASSERT_NE(w, nullptr);
  SevenDayTaskItem* first = w->taskItems.at(0).Get();
  ASSERT_TRUE(first && first->collectBtn.Get() && first->collectBtn->activeInHierarchy());
  const size_t before = Bodies(EventSevenDayMsgMgr::kSevenDayCollectPath).size();
  Click(first->collectBtn->GetComponent<engine::Button>());
  Click(first->collectBtn->GetComponent<engine::Button>());
  ASSERT_TRUE(Answered(EventSevenDayMsgMgr::kSevenDayCollectPath, before + 1));
  Run(0.5f);
  EXPECT_EQ(Bodies(EventSevenDayMsgMgr::kSevenDayCollectPath).size(), before + 1);
  EXPECT_EQ(Bodies(EventSevenDayMsgMgr::kSevenDayCollectPath).back(), (Json{{"taskId", 11}, {"date", 20261230}}));
  // Go: the row's place (the hall) over the root window, which hides.
  SevenDayTaskItem* second = w->taskItems.at(1).Get();
  ASSERT_TRUE(second->goBtn->activeInHierarchy());
  Click(second->goBtn->GetComponent<engine::Button>());
  for (int i = 0; i < 4; ++i) Frame();
  auto* root = UIManager::Instance().GetWindw("EventRootWindow");
  EXPECT_FALSE(root && root->Visible);
  ASSERT_TRUE(Until([this] { return !Report(SevenDayTaskItem::kGoReport).is_null(); }));

  // After the end.
  EventSevenDayWindow* ended = Open(kNow - 1000);
  ASSERT_NE(ended, nullptr);
  first = ended->taskItems.at(0).Get();
  const size_t sent = Bodies(EventSevenDayMsgMgr::kSevenDayCollectPath).size();
  Run(1.1f);
  Click(first->collectBtn->GetComponent<engine::Button>());
  EXPECT_EQ(ToastText(), "Event over");
  Click(ended->taskItems.at(1)->goBtn->GetComponent<engine::Button>());
  EXPECT_EQ(ToastText(), "Event over");
  EXPECT_TRUE(UIManager::Instance().GetWindw("EventRootWindow")->Visible);
  Run(0.5f);
  EXPECT_EQ(Bodies(EventSevenDayMsgMgr::kSevenDayCollectPath).size(), sent);
  ASSERT_TRUE(Until([this] { return !Report(SevenDayTaskItem::kCollectReport).is_null(); }));
}

// A record that is not seven days draws no day; the tasks stay as they were.
TEST_F(SevenDayWindowTest, ARecordOfSixDaysDrawsNoDays) {
  Json six = SevenDays(2, {Task(11, 1)});
  six["tasks"].erase(6);
  log.Clear();
  EventSevenDayWindow* w = OpenPage<EventSevenDayWindow>(3, Game::Hall::EventRootMsgMgr::kSevenDayPath, Ok(six));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(TextOf(DayChild(w, 0)->Find("Name")), "");
  EXPECT_GE(LogIndex("not 7"), 0);
}

TEST_F(SevenDayWindowTest, RendersDaysAndTasks) {
  EventSevenDayWindow* w = Open();
  ASSERT_NE(w, nullptr);
  Run(0.5f);
  auto shot = testsupport::Screenshot("event_seven_day_window");
  ASSERT_NE(shot, nullptr);
  // The chosen day's check graphic (orange) and a locked day's mask (grey) are drawn.
  auto pixel = [](const engine::Component* c) {
    const engine::RectInt r = testsupport::ScreenRectOf(c);
    return engine::ScreenCapture::ReadScreenPixels({r.x + r.width / 2, r.y + 4, 1, 1}).front();
  };
  const engine::Color32 on = pixel(w->DayToggle(0)->graphic.Get());
  EXPECT_GT(on.r, 200);
  EXPECT_GT(on.g, 150);
  EXPECT_LT(on.b, 120);
  const engine::Color32 locked = pixel(DayChild(w, 5)->Find("Mask")->gameObject()->GetComponent<engine::Image>());
  EXPECT_NEAR(locked.r, 77, 20);
  EXPECT_NEAR(locked.b, 89, 20);
  // The collect button of the ready task is drawn green.
  const engine::Color32 collect = pixel(w->taskItems[0]->collectBtn->GetComponent<engine::Image>());
  EXPECT_GT(collect.g, 150);
  EXPECT_LT(collect.r, 100);
}

}  // namespace
}  // namespace sevendaytest
