// The profile card's segment strip as a player uses it: a two-page recycled list from the packed
// card template, turned by the page buttons and by swipes injected through the event system, the
// end of a swipe deciding by its speed whether the page turns.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/application.h"
#include "engine/resources/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/list_view.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "profile_fixture.h"
#include "shop/profile/profile_hooks.h"
#include "shop/profile/user_info_window.h"

namespace shoptest {
namespace {

using Game::Hall::PlayerInfoType;
using Game::Hall::UserInfoWindow;
using nlohmann::json;

class SegmentStripTest : public ProfileTest {
 protected:
  void SetUp() override {
    CopyUserInfoCard();
    moreTexts = R"({"Key": "Current", "value": "Current"}, {"Key": "Highest", "value": "Highest"},
      {"Key": "Segment_4", "value": "Platinum"}, {"Key": "Segment_6", "value": "Legend"})";
    ProfileTest::SetUp();
    savedIcon = Game::Hall::ProfileHooks::showSegmentIcon;
    Game::Hall::ProfileHooks::showSegmentIcon = [](engine::GameObject*, int32_t, float, float, bool) {};
  }
  void TearDown() override {
    Game::Hall::ProfileHooks::showSegmentIcon = savedIcon;
    ProfileTest::TearDown();
  }

  // Another player's card with segment 4 this season and 6 at best (3 stars).
  UserInfoWindow* OpenTwoPages() {
    json p = Details(2301, "Budi");
    p["currentSegmentId"] = 4;
    p["highestSegmentId"] = 6;
    p["startNum"] = 3;
    Serve(p);
    UserInfoWindow* w = UserInfoWindow::ShowUserInfo(2301, static_cast<int32_t>(PlayerInfoType::FriendInfo), -1);
    if (!w || !Answered(kDetailsPath, ++detailAnswers)) return nullptr;
    // The card has finished its opening when it stays put on screen.
    engine::RectInt last{};
    if (!Until([&] {
          engine::Canvas::ForceUpdateCanvases();
          const engine::RectInt now = testsupport::ScreenRectOf(w->dataComponent()->PageViewportImage.Get());
          const bool still = now.x == last.x && now.y == last.y && now.width == last.width && now.width > 0;
          last = now;
          return still;
        }))
      return nullptr;
    return w;
  }
  engine::RectTransform* Content(UserInfoWindow* w) const { return w->dataComponent()->PageLoopListView2.Get()->ContainerTrans(); }
  bool SnappedTo(UserInfoWindow* w, float x) {
    return Until([&] {
      engine::LoopListView2* l = w->dataComponent()->PageLoopListView2.Get();
      return std::fabs(Content(w)->localPosition().x - x) < 1e-3f && !l->IsDraging() &&
             std::fabs(l->scrollRect()->velocity().x) < 1e-3f;
    });
  }
  // Drags across the strip: past the drag threshold, then `dx` card units more within one
  // second, so that the list's speed at the release is dx per second. The camera's mapping of
  // pixels to card units is not exact to the last bit; `pinSpeed` sets the measured speed to dx
  // itself before the release, for speeds that lie on the page-turn limit.
  void Swipe(UserInfoWindow* w, float dx, bool pinSpeed = false) {
    engine::Canvas::ForceUpdateCanvases();
    engine::Image* port = w->dataComponent()->PageViewportImage.Get();
    const engine::RectInt r = testsupport::ScreenRectOf(port);
    // Screen pixels per card unit: the card is laid out for a screen 1080 high.
    const float pixels = static_cast<float>(engine::Screen::height) / 1080.0f;
    const engine::Vector2 from(r.x + r.width / 2.0f, r.y + r.height / 2.0f);
    const float lead = dx < 0 ? -12.0f : 12.0f;
    es->InjectPointerDown(from);
    es->InjectPointerMove(from + engine::Vector2(lead, 0));
    Frame(1.0f);
    es->InjectPointerMove(from + engine::Vector2(lead + dx * pixels, 0));
    Frame(1.0f);
    engine::ScrollRect* scroll = w->dataComponent()->PageLoopListView2.Get()->scrollRect();
    releaseSpeed = scroll->velocity().x;
    if (pinSpeed) scroll->SetVelocity(engine::Vector2(dx, 0));
    es->InjectPointerUp(from + engine::Vector2(lead + dx * pixels, 0));
  }
  static std::string SpriteOf(const engine::Image* i) {
    return i && i->sprite() ? i->sprite()->name() : std::string("<none>");
  }

  decltype(Game::Hall::ProfileHooks::showSegmentIcon) savedIcon;
  float releaseSpeed = 0;
  size_t detailAnswers = 0;
};

// Next snaps the strip to the highest segment's page, its content then exactly one page to the
// left, and the title, name, stars and buttons follow the page; Last brings the current back.
TEST_F(SegmentStripTest, ThePageButtonsSnapBetweenTheTwoSegments) {
  UserInfoWindow* w = OpenTwoPages();
  ASSERT_NE(w, nullptr);
  auto* d = w->dataComponent();
  engine::LoopListView2* strip = d->PageLoopListView2.Get();
  ASSERT_TRUE(Active(strip));
  ASSERT_EQ(strip->ItemTotalCount(), 2);
  EXPECT_TRUE(d->PageViewportImage.Get()->raycastTarget) << "two pages can be swiped";
  EXPECT_EQ(d->SegmentTypeText.Get()->text(), "Current");
  EXPECT_EQ(d->SeamentNameText.Get()->text(), "Platinum");
  EXPECT_TRUE(Active(d->NextSementButton.Get()));
  EXPECT_FALSE(Active(d->LastSementButton.Get()));

  Click(d->NextSementButton.Get());
  ASSERT_TRUE(SnappedTo(w, UserInfoWindow::kSecondPageX));
  const engine::Vector3 at = Content(w)->localPosition();
  EXPECT_FLOAT_EQ(at.x, -313.5846f);
  EXPECT_FLOAT_EQ(at.y, 0.0f);
  EXPECT_FLOAT_EQ(at.z, 0.0f);
  EXPECT_EQ(w->segmentPage(), 2);
  EXPECT_EQ(strip->CurSnapNearestItemIndex(), 1);
  EXPECT_EQ(d->SegmentTypeText.Get()->text(), "Highest");
  EXPECT_EQ(SpriteOf(d->SegmentTypeImage.Get()), "Highest");
  // Segment 6 with stars shows the stars instead of its name.
  EXPECT_TRUE(Active(d->SegmentStartsObj.Get()));
  EXPECT_FALSE(Active(d->SeamentNameText.Get()));
  EXPECT_TRUE(Active(d->LastSementButton.Get()));
  EXPECT_FALSE(Active(d->NextSementButton.Get()));

  Click(d->LastSementButton.Get());
  ASSERT_TRUE(SnappedTo(w, 0.0f));
  EXPECT_EQ(w->segmentPage(), 1);
  EXPECT_EQ(d->SegmentTypeText.Get()->text(), "Current");
  EXPECT_EQ(SpriteOf(d->SegmentTypeImage.Get()), "Current");
  EXPECT_TRUE(Active(d->SeamentNameText.Get()));
  EXPECT_EQ(d->SeamentNameText.Get()->text(), "Platinum");
  EXPECT_FALSE(Active(d->SegmentStartsObj.Get()));
  EXPECT_TRUE(Active(d->NextSementButton.Get()));

  // Hidden on the second page, the card opens again on the first.
  Click(d->NextSementButton.Get());
  ASSERT_TRUE(SnappedTo(w, UserInfoWindow::kSecondPageX));
  w->Hide();
  Frame();
  w = OpenTwoPages();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->segmentPage(), 1);
  EXPECT_FLOAT_EQ(Content(w)->localPosition().x, 0.0f);
  EXPECT_EQ(d->SegmentTypeText.Get()->text(), "Current");
}

// A swipe released at a speed of 49 snaps back to the page it started on; at 50 it turns one
// page, to the left and to the right.
TEST_F(SegmentStripTest, ASwipeTurnsThePageFromASpeedOfFifty) {
  struct Case {
    int32_t startPage;
    float dx;
    bool pin;
    int32_t page;
  };
  const Case cases[] = {{1, -20.0f, false, 1}, {1, -80.0f, false, 2}, {2, 20.0f, false, 2}, {2, 80.0f, false, 1},
                        {1, -49.0f, true, 1},  {1, -50.0f, true, 2},  {2, 49.0f, true, 2},  {2, 50.0f, true, 1}};
  UserInfoWindow* w = OpenTwoPages();
  ASSERT_NE(w, nullptr);
  auto* d = w->dataComponent();
  for (const Case& c : cases) {
    SCOPED_TRACE("from page " + std::to_string(c.startPage) + " by " + std::to_string(c.dx));
    if (w->segmentPage() != c.startPage) Click(c.startPage == 1 ? d->LastSementButton.Get() : d->NextSementButton.Get());
    ASSERT_TRUE(SnappedTo(w, c.startPage == 1 ? 0.0f : UserInfoWindow::kSecondPageX));
    Swipe(w, c.dx, c.pin);
    EXPECT_NEAR(releaseSpeed, c.dx, 0.01f);
    ASSERT_TRUE(SnappedTo(w, c.page == 1 ? 0.0f : UserInfoWindow::kSecondPageX));
    EXPECT_EQ(w->segmentPage(), c.page);
    EXPECT_EQ(d->SegmentTypeText.Get()->text(), c.page == 1 ? "Current" : "Highest");
  }
}

// With only the current season's segment the strip has one page and the viewport takes no
// swipes: a drag leaves it where it is.
TEST_F(SegmentStripTest, OnePageCannotBeSwiped) {
  json p = Details(2302, "Sari");
  p["currentSegmentId"] = 4;
  Serve(p);
  UserInfoWindow* w = UserInfoWindow::ShowUserInfo(2302, static_cast<int32_t>(PlayerInfoType::StrangerInfo), -1);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(Answered(kDetailsPath, 1));
  Frames(64);
  auto* d = w->dataComponent();
  ASSERT_EQ(d->PageLoopListView2.Get()->ItemTotalCount(), 1);
  EXPECT_FALSE(d->PageViewportImage.Get()->raycastTarget);
  Swipe(w, -80.0f);
  EXPECT_FALSE(d->PageLoopListView2.Get()->IsDraging());
  Frames(10);
  EXPECT_FLOAT_EQ(Content(w)->localPosition().x, 0.0f);
  EXPECT_EQ(w->segmentPage(), 1);
}

// The strip's title pictures are the English ones only in English: "League -_", "Current" and
// "Highest"; in other languages "Rank -_", "Saat ini" and "Tertinggi".
TEST_F(SegmentStripTest, TheTitlePicturesFollowTheLanguage) {
  struct Case {
    LanguageType language;
    const char *none, *current, *highest;
  };
  for (const Case& c : {Case{LanguageType::English, "League -_", "Current", "Highest"},
                        Case{LanguageType::Indonesia, "Rank -_", "Saat ini", "Tertinggi"}}) {
    SCOPED_TRACE(static_cast<int>(c.language));
    LanguageScope language(c.language);
    json none = Details(2303, "Tono");
    Serve(none);
    UserInfoWindow* w = UserInfoWindow::ShowUserInfo(2303, static_cast<int32_t>(PlayerInfoType::FriendInfo), -1);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Answered(kDetailsPath, ++detailAnswers));
    auto* d = w->dataComponent();
    ASSERT_TRUE(Until([&] { return SpriteOf(d->SegmentNameImage.Get()) == c.none; })) << SpriteOf(d->SegmentNameImage.Get());
    EXPECT_EQ(SpriteOf(d->SegmentTypeImage.Get()), c.current);
    w->Hide();
    Frame();
    w = OpenTwoPages();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(SpriteOf(d->SegmentTypeImage.Get()), c.current);
    Click(d->NextSementButton.Get());
    ASSERT_TRUE(SnappedTo(w, UserInfoWindow::kSecondPageX));
    EXPECT_EQ(SpriteOf(d->SegmentTypeImage.Get()), c.highest);
    EXPECT_EQ(SpriteOf(d->SegmentNameImage.Get()), c.none);
    w->Hide();
    Frame();
  }
}

}  // namespace
}  // namespace shoptest
