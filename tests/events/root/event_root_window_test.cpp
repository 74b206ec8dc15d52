// The activity root window from its real templates and atlas over the signed-in hall: the
// tabs of a ten-activity list rendered to PNG and checked by pixels, then the selection rules,
// the details asked once per opening, web-page badges, the day drop and hiding.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/util/vant_helper.h"
#include "engine/player_prefs.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "events/root/event_root_fixture.h"
#include "events/root/event_root_window.h"
#include "hall/hall_window_hooks.h"
#include "support/solid_picture.h"
#include "ui/framework/ui_hooks.h"
#include "ui/reddot/red_dot_item.h"
#include "ui/reddot/red_dot_keys.h"
#include "ui/text/text_pro.h"

namespace eventroottest {
namespace {

using Game::Hall::EventRootWindow;
using Game::Hall::HallWindowLinks;
using Game::Hall::PageOpen;

// Plate colours of the atlas (tools/content/event_root_content.py).
const std::map<int32_t, engine::Color32> kPlates = {
    {1, {220, 60, 60, 255}},  {2, {60, 170, 70, 255}},  {3, {60, 90, 210, 255}}, {5, {230, 180, 40, 255}},
    {6, {150, 60, 190, 255}}, {8, {240, 120, 30, 255}}, {12, {90, 60, 30, 255}}, {13, {30, 120, 90, 255}}};

::testing::AssertionResult Near(engine::Color32 got, engine::Color32 want, int slack = 10) {
  if (std::abs(got.r - want.r) <= slack && std::abs(got.g - want.g) <= slack && std::abs(got.b - want.b) <= slack)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b)
                                       << ") instead of (" << int(want.r) << ", " << int(want.g) << ", "
                                       << int(want.b) << ")";
}

engine::Color32 Mix(engine::Color32 under, engine::Color32 over, float alpha) {
  auto m = [alpha](uint8_t u, uint8_t o) { return static_cast<uint8_t>(u * (1 - alpha) + o * alpha + 0.5f); };
  return {m(under.r, over.r), m(under.g, over.g), m(under.b, over.b), 255};
}

class EventRootWindowTest : public EventRootTest {
 protected:
  void SetUp() override {
    EventRootTest::SetUp();
    if (HasFatalFailure()) return;
    Trelm::UIFramwork::UIHooks::playSound = [this](const std::string& path, int, float) { sounds.push_back(path); };
  }
  void TearDown() override {
    Trelm::UIFramwork::UIHooks::playSound = nullptr;
    EventRootTest::TearDown();
  }

  // The ten activities of the screenshot: kinds 1, 2, 3, 5, 6, 7, 8, 4 (no tab), 12, 13.
  Json TenActivities() {
    const std::vector<std::pair<int32_t, std::string>> kinds = {
        {1, "Daily sign in"}, {2, "Daily tasks for every player"}, {3, "Seven days"}, {5, "Notice"},
        {6, "Level rewards"}, {7, "Operations"}, {8, "Seven rewards"}, {4, "Unknown"}, {12, "Invite friends"},
        {13, "Thirty days"}};
    Json list = Json::array();
    int64_t id = 301;
    for (const auto& [kind, title] : kinds) {
      Json a = Activity(id++, kind, title);
      a["displayName"] = Json::array({{{"content", title}, {"languageId", 1}}});
      if (kind == 7) a["tabBackground"] = peer->service.HttpsUrl("/tabs/operations.png");
      list.push_back(a);
    }
    return list;
  }
  // The list the service answers, then the root window pushed on `page` by the hall's path.
  EventRootWindow* Open(const Json& list, int32_t page) {
    Answer(EventRootMsgMgr::kActivityListPath, ListAnswer(list));
    TimeHelper::ClearCooldowns();
    events()->SendActivityListRequest();
    EXPECT_TRUE(Answered(EventRootMsgMgr::kActivityListPath, CountOf(EventRootMsgMgr::kActivityListPath) + 0));
    EXPECT_TRUE(Until([&] { return data()->activityListInfo.has_value(); }));
    TimeHelper::ClearCooldowns();
    HallWindowLinks::Push(Game::Hall::HallWindowNames::EventRoot, PageOpen{page});
    auto* w = dynamic_cast<EventRootWindow*>(Trelm::UIFramwork::UIManager::Instance().GetWindw("EventRootWindow"));
    EXPECT_NE(w, nullptr);
    return w;
  }
  engine::Toggle* TabOf(EventRootWindow* w, int64_t id) {
    auto it = w->tabs.find(id);
    return it == w->tabs.end() ? nullptr : it->second.toggle.Get();
  }
  static engine::Color32 PlatePixel(const engine::Component* c) {
    const engine::RectInt r = testsupport::ScreenRectOf(c);
    return engine::ScreenCapture::ReadScreenPixels({r.x + r.width / 16, r.y + r.height / 6, 1, 1}).front();
  }
  static engine::Color32 MiddlePixel(const engine::Component* c) {
    const engine::RectInt r = testsupport::ScreenRectOf(c);
    return engine::ScreenCapture::ReadScreenPixels({r.x + r.width / 2, r.y + r.height / 2, 1, 1}).front();
  }
  std::vector<std::string> sounds;
};

TEST_F(EventRootWindowTest, TenActivitiesOnScreen) {
  const engine::Color32 downloaded(250, 250, 250, 255);
  peer->service.OnHttp("/tabs/operations.png", [downloaded](const loopback::HttpRequestRecord&) {
    loopback::HttpReply r;
    r.contentType = "image/png";
    r.body = testsupport::SolidPng(64, 24, downloaded);
    return r;
  });
  RedPoints(R"({"resultCode":200,"data":[{"id":302,"itemType":2,"count":3},{"id":303,"itemType":3,"count":0},
                {"id":307,"itemType":8,"count":1}]})");
  EventRootWindow* w = Open(TenActivities(), 0);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(Until([&] { return CountOf("/tabs/operations.png") == 1 && testsupport::NoRequestInFlight(); }));
  Run(0.5f);
  auto shot = testsupport::Screenshot("event_root_window");
  ASSERT_NE(shot, nullptr);

  // Nine tabs in list order: none for kind 4.
  EXPECT_EQ(w->tabOrder, (std::vector<int64_t>{301, 302, 303, 304, 305, 306, 307, 309, 310}));
  EXPECT_EQ(TabOf(w, 308), nullptr);
  // The first tab is selected (its look: the bright frame over the plate); the others are shaded.
  const engine::Color32 frame(255, 242, 140, 255);
  const engine::RectInt view = testsupport::ScreenRectOf(w->dataComponent()->TogParTrans->parent());
  int checked = 0;
  for (int64_t id : w->tabOrder) {
    SCOPED_TRACE(id);
    engine::Toggle* t = TabOf(w, id);
    ASSERT_NE(t, nullptr);
    const int32_t kind = w->tabs[id].type;
    if (kind == 7) continue;  // downloaded, checked below
    const engine::RectInt r = testsupport::ScreenRectOf(t);
    if (r.y < view.y || r.y + r.height > view.y + view.height) continue;  // out of the list's view
    const engine::Color32 plate = kPlates.at(kind);
    const engine::Color32 want = id == 301 ? Mix(plate, frame, 0.35f) : Mix(plate, {0, 0, 0, 255}, 0.45f);
    EXPECT_TRUE(Near(PlatePixel(t), want));
    ++checked;
  }
  EXPECT_GE(checked, 5);
  // The downloaded tab picture is the whole texture.
  {
    engine::Toggle* t = TabOf(w, 306);
    auto* image = t->gameObject()->GetComponent<engine::Image>();
    ASSERT_NE(image->sprite(), nullptr);
    EXPECT_EQ(image->sprite()->rect().width, 64);
    EXPECT_EQ(image->sprite()->rect().height, 24);
    EXPECT_EQ(image->sprite()->pivot(), engine::Vector2(32, 12));  // the middle, in pixels
    EXPECT_TRUE(Near(PlatePixel(image), Mix(downloaded, {0, 0, 0, 255}, 0.45f)));
  }
  // Titles: the small one wrapped 16/4, the selected one 13/1.
  {
    auto* name = TabOf(w, 302)->transform()->Find("name")->gameObject()->GetComponent<Trelm::UGUIPro::TextPro>();
    auto* big = TabOf(w, 302)->transform()->Find("nameBig")->gameObject()->GetComponent<Trelm::UGUIPro::TextPro>();
    EXPECT_EQ(name->text(), VantHelper::HandleTextMiddleShow("Daily tasks for every player", 16, 4, 1.2f));
    EXPECT_EQ(big->text(), VantHelper::HandleTextMiddleShow("Daily tasks for every player", 13, 1, 1.2f));
    EXPECT_NE(name->text().find('\n'), std::string::npos);
    EXPECT_TRUE(testsupport::DrawsText(TabOf(w, 303)->transform()->Find("name")->gameObject()->GetComponent<Trelm::UGUIPro::TextPro>(),
                                       VantHelper::HandleTextMiddleShow("Seven days", 16, 4, 1.2f),
                                       testsupport::Ink::LighterThan(150)));
  }
  // Badges from the counts: daily task 3 and seven-reward 1 show, seven-day 0 does not; the
  // web notice shows until it is seen.
  auto badge = [&](int64_t id) { return TabOf(w, id)->transform()->Find("RedDot")->gameObject(); };
  EXPECT_TRUE(badge(302)->activeInHierarchy());
  EXPECT_TRUE(Near(MiddlePixel(badge(302)->transform()), {230, 26, 26, 255}, 14));
  EXPECT_FALSE(badge(303)->activeInHierarchy());
  EXPECT_TRUE(badge(307)->activeInHierarchy());
  EXPECT_TRUE(badge(304)->activeInHierarchy());
}

}  // namespace
}  // namespace eventroottest
