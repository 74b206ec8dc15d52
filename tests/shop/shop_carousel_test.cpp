// The shop window's banner carousel on the fake clock: the banners handed over by the
// activities' hook, the recycled endless list of the real template, pictures served by the
// loopback HTTPS service, drags and taps injected through the event system.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/resources/texture2d.h"
#include "engine/ui/list_view.h"
#include "engine/ui/scroll_rect.h"
#include "shop/goods/shop_activitys.h"
#include "shop_window_fixture.h"
#include "support/log_capture.h"
#include "support/solid_picture.h"

namespace shoptest {
namespace {

using Game::Shop::OperationsBanners;
using Game::Shop::ShopActivitys;
using Game::Shop::ShopBannerHooks;
using State = ShopActivitys::CarouselState;

// Each expected place lies in 0 to count - 1 and wraps upwards for negative indexes. C++'s own
// remainder would give -4 % 3 = -1, whereas place 2 is wanted, since -4 + 2 * 3 = 2. With one
// banner, every listed index maps to 0.
TEST(ShopCarouselPlaceTest, ListIndexesRepeatTheBannersBothWays) {
  struct Case {
    int32_t index, count, place;
  };
  const std::vector<Case> cases = {{0, 3, 0}, {2, 3, 2}, {3, 3, 0}, {7, 3, 1},  {-1, 3, 2}, {-2, 3, 1},
                                   {-3, 3, 0}, {-4, 3, 2}, {0, 1, 0}, {-1, 1, 0}, {5, 1, 0}, {-5, 2, 1}};
  for (const auto& c : cases)
    EXPECT_EQ(ShopActivitys::BannerPosition(c.index, c.count), c.place) << c.index << " of " << c.count;
}

// Replaces the two banner hooks with lambdas bound to this fixture: one hands out `banners`, the
// other records the requested addresses in `pages`. A test fills `banners` before it opens the
// window. To present a different set it hides the window, runs a frame and opens it again.
class ShopCarouselTest : public ShopWindowTest {
 protected:
  void SetUp() override {
    ShopWindowTest::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone, so its outcome has to
    // be checked before going on here.
    if (HasFatalFailure()) return;
    savedBanners_ = ShopBannerHooks::operationsBanners;
    savedPage_ = ShopBannerHooks::loadOperationsPage;
    // The list is copied out at the time of the call, so a later change to `banners` reaches the
    // carousel when the hook is next asked.
    ShopBannerHooks::operationsBanners = [this] { return banners; };
    ShopBannerHooks::loadOperationsPage = [this](const std::string& url) { pages.push_back(url); };
  }
  void TearDown() override {
    // Both replacement lambdas hold a pointer to this fixture, so they must be gone from the
    // static hooks before the fixture is destroyed.
    ShopBannerHooks::operationsBanners = savedBanners_;
    ShopBannerHooks::loadOperationsPage = savedPage_;
    ShopWindowTest::TearDown();
  }

  // A banner whose picture for each language is a one-colour PNG served on loopback HTTPS.
  OperationsBanners Banner(const std::string& name, std::vector<std::pair<int32_t, engine::Color32>> pictures,
                           std::string target = "") {
    OperationsBanners b;
    for (const auto& [language, colour] : pictures) {
      // Name and language together make the path: "b1" with language 1 is served at
      // /banner/b1_1.png. Banners with different pictures therefore need different names within a
      // test.
      const std::string path = "/banner/" + name + "_" + std::to_string(language) + ".png";
      const std::string png = testsupport::SolidPng(32, 8, colour);
      // The PNG bytes are captured by value because the request arrives after this function has
      // returned.
      peer->service.OnHttp(path, [png](const loopback::HttpRequestRecord&) {
        loopback::HttpReply r;
        r.contentType = "image/png";
        r.body = png;
        return r;
      });
      b.imageUrl.push_back({peer->service.HttpsUrl(path), language});
    }
    b.targetUrl = std::move(target);
    return b;
  }

  ShopActivitys* Carousel(ShopWindow* w) const { return w ? w->shopActivitys() : nullptr; }
  // Needs an open window that has its carousel: the null from Carousel() is not checked here.
  engine::LoopListView2* List(ShopWindow* w) const { return Carousel(w)->loopListView.Get(); }
  // The banner (1-based) of the item lying in the carousel's window, or 0 when no item lies
  // exactly there.
  int32_t ShownBanner(ShopWindow* w) const {
    // The nearest item's list index may lie outside the banner range, so the answer is taken from
    // the item's own Index. With three banners, list index 3 yields banner 1.
    engine::LoopListView2* list = List(w);
    engine::LoopListViewItem2* item = list->GetShownItemByItemIndex(list->CurSnapNearestItemIndex());
    if (!item) return 0;
    // More than one unit off the viewport's left edge counts as still moving. The 0 returned then
    // differs from every banner number, so a test comparing with a banner also notices a strip
    // caught between two items.
    if (std::fabs(list->GetItemCornerPosInViewPort(item, engine::ItemCornerEnum::LeftTop).x) > 1.0f) return 0;
    auto* activity = item->gameObject()->GetComponent<Game::Shop::ShopActivity>();
    return activity ? activity->Index : 0;
  }
  float ContentX(ShopWindow* w) const { return List(w)->ContainerTrans()->anchoredPosition.x; }
  // The served pictures have one colour throughout, so the first pixel stands for the whole.
  // Without a texture the result is fully transparent, unlike the opaque colours the tests use.
  static engine::Color32 PixelOf(const engine::RawImage* image) {
    return image && image->texture() ? image->texture()->GetPixels32().front() : engine::Color32(0, 0, 0, 0);
  }

  std::vector<OperationsBanners> banners;
  std::vector<std::string> pages;

  std::function<std::vector<OperationsBanners>()> savedBanners_;
  std::function<void(const std::string&)> savedPage_;
};

TEST_F(ShopCarouselTest, WithoutBannersTheDefaultShows) {
  // The activities have not installed their hook: the stand-in answers none, once logged.
  ShopBannerHooks::operationsBanners = savedBanners_;
  // Capturing starts before the window opens, because opening it is what asks for the banners and
  // logs the message.
  testsupport::LogCapture log;
  ShopWindow* w = ShopWindow::Open(GoodsType::Coin, EnterShopEventType::EnterType_1);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(log.Contains("EventRootDataMgr (shop banners) is not available yet"));
  EXPECT_TRUE(Carousel(w)->defaultObj->activeSelf());
  EXPECT_EQ(Carousel(w)->state, State::Null);
  Run(1.0f);
  EXPECT_EQ(List(w)->ShownItemCount(), 0);

  // An empty list from the activities: the same, also after banners were shown before.
  ShopBannerHooks::operationsBanners = [this] { return banners; };
  // One banner is shown first, so that the empty list afterwards has to bring the default back and
  // clear items that were really there.
  banners = {Banner("a", {{1, engine::Color32(200, 0, 0, 255)}})};
  w->Hide();
  Frame();
  w = ShopWindow::Open(GoodsType::Coin, EnterShopEventType::EnterType_1);
  Run(0.5f);
  EXPECT_FALSE(Carousel(w)->defaultObj->activeSelf());
  EXPECT_GT(List(w)->ShownItemCount(), 0);
  banners.clear();
  w->Hide();
  Frame();
  w = ShopWindow::Open(GoodsType::Coin, EnterShopEventType::EnterType_1);
  Run(0.5f);
  EXPECT_TRUE(Carousel(w)->defaultObj->activeSelf());
  EXPECT_EQ(Carousel(w)->state, State::Null);
  EXPECT_EQ(List(w)->ShownItemCount(), 0);
}

TEST_F(ShopCarouselTest, OneBannerIsShownAndNeitherMovesNorDrags) {
  banners = {Banner("one", {{1, engine::Color32(30, 160, 60, 255)}})};
  ShopWindow* w = ShopWindow::Open(GoodsType::Coin, EnterShopEventType::EnterType_1);
  ASSERT_NE(w, nullptr);
  Run(0.5f);
  EXPECT_FALSE(Carousel(w)->defaultObj->activeSelf());
  EXPECT_EQ(ShownBanner(w), 1);
  EXPECT_FALSE(List(w)->scrollRect()->enabled());
  const float x = ContentX(w);
  // 25 seconds cover two full stays of ten seconds, so a strip that advanced by itself would have
  // moved by now.
  Run(25.0f, 0.25f);
  EXPECT_EQ(ContentX(w), x);
  EXPECT_EQ(ShownBanner(w), 1);
  // A player's drag across it leaves it where it is.
  engine::Canvas::ForceUpdateCanvases();
  const engine::RectInt r = testsupport::ScreenRectOf(List(w));
  // The drag runs leftwards over half the list's width, from 70% to 20%, far enough that a strip
  // open to dragging would visibly move.
  const engine::Vector2 from(r.x + r.width * 0.7f, r.y + r.height / 2.0f);
  es->InjectDrag(from, engine::Vector2(r.x + r.width * 0.2f, from.y), 8);
  Run(1.0f);
  EXPECT_EQ(ContentX(w), x);
  EXPECT_EQ(ShownBanner(w), 1);
}

TEST_F(ShopCarouselTest, ThreeBannersAdvanceOneStepEveryTenSecondsAfterTheFirstSnap) {
  banners = {Banner("b1", {{1, engine::Color32(220, 40, 40, 255)}}), Banner("b2", {{1, engine::Color32(40, 220, 40, 255)}}),
             Banner("b3", {{1, engine::Color32(40, 40, 220, 255)}})};
  ShopWindow* w = ShopWindow::Open(GoodsType::Coin, EnterShopEventType::EnterType_1);
  ASSERT_NE(w, nullptr);
  ShopActivitys* c = Carousel(w);
  EXPECT_TRUE(List(w)->scrollRect()->enabled());
  // The stay is timed from the first snap, so the steps below are measured from the moment this
  // state is reached.
  ASSERT_TRUE(Until([&] { return c->state == State::Stay; }, std::chrono::seconds(2)));
  EXPECT_EQ(ShownBanner(w), 1);
  // The item before the first repeats the last banner.
  engine::LoopListViewItem2* before = List(w)->GetShownItemByItemIndex(-1);
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(before->gameObject()->GetComponent<Game::Shop::ShopActivity>()->Index, 3);

  // Each banner stays 10 s from its snap, then the next one snaps in.
  const std::vector<int32_t> expected = {2, 3, 1, 2};
  for (size_t step = 0; step < expected.size(); ++step) {
    const int32_t shown = ShownBanner(w);
    float waited = 0;
    // Both conditions are needed: the expected banner must be in place and its own stay begun, so
    // that the next step is measured from there. The 15 second limit ends the loop if the strip is
    // stuck.
    while (waited < 15.0f && !(ShownBanner(w) == expected[step] && c->state == State::Stay)) {
      Run(0.25f, 0.25f);
      waited += 0.25f;
      // Checked from 0.25 up to 9.5 seconds. A strip already sliding reports 0 and fails here too.
      // Quarter seconds are exact in a float, so `waited` gathers no rounding error.
      if (waited < 9.75f) ASSERT_EQ(ShownBanner(w), shown) << "step " << step << " moved after " << waited << " s";
    }
    EXPECT_EQ(ShownBanner(w), expected[step]) << "step " << step;
    EXPECT_GE(waited, 10.0f) << "step " << step;
    EXPECT_LE(waited, 11.0f) << "step " << step;
  }
  // Four steps from index 0 give 4, not wrapped to the banner count; 4 of 3 is place 1, which is
  // the banner 2 seen last.
  EXPECT_EQ(c->curIndex, 4) << "the list runs on past the last banner";
}

TEST_F(ShopCarouselTest, EachBannerShowsThePictureOfTheCurrentLanguageOnly) {
  const engine::Color32 english(250, 120, 0, 255), indonesian(0, 120, 250, 255);
  // The English picture stands second in its list, so simply taking the first entry would show the
  // wrong colour. The three banners are later found at list indexes 0, 1 and -1, the last wrapping
  // round to the third.
  banners = {Banner("lang", {{2, indonesian}, {1, english}}), Banner("none", {{2, indonesian}})};
  OperationsBanners local;
  local.imageUrl = {{"file:///etc/hosts", 1}};
  banners.push_back(local);
  testsupport::LogCapture log;
  ShopWindow* w = ShopWindow::Open(GoodsType::Coin, EnterShopEventType::EnterType_1);
  ASSERT_NE(w, nullptr);
  auto imageOf = [&](int32_t itemIndex) -> engine::RawImage* {
    engine::LoopListViewItem2* item = List(w)->GetShownItemByItemIndex(itemIndex);
    return item ? item->gameObject()->GetComponent<Game::Shop::ShopActivity>()->bannerImage.Get() : nullptr;
  };
  ASSERT_TRUE(Until([&] { return imageOf(0) && imageOf(0)->texture(); }));
  EXPECT_EQ(PixelOf(imageOf(0)), english);
  ASSERT_NE(imageOf(1), nullptr);
  // A picture that must not come cannot be waited for, so twenty frames give a wrongly started
  // load time to show.
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(imageOf(1)->texture(), nullptr) << "no picture for the language: the image stays as it was";
  ASSERT_NE(imageOf(-1), nullptr);
  EXPECT_EQ(imageOf(-1)->texture(), nullptr) << "a picture address that is no web address is not loaded";
  EXPECT_TRUE(log.Contains("ShopActivity: banner 3 has a picture that is no web address"));
  // The second banner's Indonesian picture would be requested as /banner/none_2.png; no such
  // request means that it was not even fetched, rather than fetched and left undrawn.
  for (const auto& r : peer->service.HttpRequests()) EXPECT_EQ(r.path.find("none_"), std::string::npos);

  // A banner without any picture shows the empty item.
  w->Hide();
  Frame();
  // A banner without pictures still counts as a banner, so the default stays hidden. Index 0
  // carried a picture in the previous opening, so the missing texture also shows that nothing was
  // carried over.
  banners = {OperationsBanners{}};
  w = ShopWindow::Open(GoodsType::Coin, EnterShopEventType::EnterType_1);
  Run(0.5f);
  ASSERT_NE(imageOf(0), nullptr);
  EXPECT_EQ(imageOf(0)->texture(), nullptr);
  EXPECT_FALSE(Carousel(w)->defaultObj->activeSelf());
}

TEST_F(ShopCarouselTest, ATapOpensTheOperationsPageOfAWebAddressOnly) {
  struct Case {
    std::string target;
    bool opens;
  };
  // Both web schemes open the page. An empty target means a banner without a link and is passed
  // over silently, while the other schemes are refused with a log line.
  const std::vector<Case> cases = {{"https://act.example/page?id=7", true},
                                   {"http://act.example/p", true},
                                   {"", false},
                                   {"javascript:alert(1)", false},
                                   {"intent://pay#Intent;end", false}};
  for (const auto& c : cases) {
    banners = {Banner("tap", {{1, engine::Color32(90, 90, 90, 255)}}, c.target)};
    // The recorded pages and the log capture start afresh for each case, so an earlier case cannot
    // satisfy or spoil a later one.
    pages.clear();
    testsupport::LogCapture log;
    ShopWindow* w = ShopWindow::Open(GoodsType::Coin, EnterShopEventType::EnterType_1);
    ASSERT_NE(w, nullptr);
    Run(0.5f);
    engine::LoopListViewItem2* item = List(w)->GetShownItemByItemIndex(0);
    ASSERT_NE(item, nullptr) << c.target;
    Click(item);
    // Comparing the whole list also catches a tap that opens the page twice or alters the address.
    EXPECT_EQ(pages, c.opens ? std::vector<std::string>{c.target} : std::vector<std::string>{}) << c.target;
    EXPECT_EQ(log.Contains("links to no web address"), !c.opens && !c.target.empty()) << c.target;
    // The window is closed so that the next Open takes up the next case's banner.
    w->Hide();
    Frame();
  }
}

}  // namespace
}  // namespace shoptest
