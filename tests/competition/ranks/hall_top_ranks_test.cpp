// The hall's rank button carries the heads of the top three Global places: the real hall window
// from its packed template, the summary taken in through the hall's own answer path, the face
// pictures fetched from the loopback service and checked on the captured screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/heads/head_ctrl.h"
#include "account/heads/head_manager.h"
#include "competition/ranks/rank_window_fixture.h"
#include "engine/resources/texture2d.h"
#include "hall/hall_window.h"
#include "shop/screen_pixels.h"
#include "support/log_capture.h"
#include "support/screenshot.h"

namespace ranktest {
namespace {

using Game::Hall::HallWindow;
using Game::Hall::HeadCtrl;
using Game::Hall::HeadFrameCtrl;
using shoptest::PixelOf;

std::string SolidPng(uint8_t r, uint8_t g, uint8_t b) {
  engine::Texture2D t(8, 8, engine::TextureFormat::RGBA32, false);
  std::vector<engine::Color32> px(64, engine::Color32{r, g, b, 255});
  t.SetPixels32(px);
  const auto bytes = t.EncodeToPNG();
  return std::string(bytes.begin(), bytes.end());
}

class HallTopRanksTest : public RankWindowTest {
 protected:
  void SetUp() override {
    RankWindowTest::SetUp();
    if (HasFatalFailure()) return;
    Game::Hall::HeadManager::Instance().ResetState();
    for (const Face& f : faces) {
      const std::string png = SolidPng(f.colour.r, f.colour.g, f.colour.b);
      peer->service.OnHttp(f.path, [png](const loopback::HttpRequestRecord&) {
        loopback::HttpReply r;
        r.contentType = "image/png";
        r.body = png;
        return r;
      });
    }
  }
  HallWindow* hall() const { return UIManager::Instance().GetWindw<HallWindow>(); }
  HeadCtrl* HeadOf(size_t i) const {
    return HeadCtrl::Of(hall()->topRankItems().at(i).Get()->transform()->Find("Head")->gameObject());
  }
  HeadFrameCtrl* FrameOf(size_t i) const {
    return HeadFrameCtrl::Of(hall()->topRankItems().at(i).Get()->transform()->Find("Frame")->gameObject());
  }
  json Top(size_t face, int place, int frame) const {
    json row = Row(place, 8000 + place, "Top" + std::to_string(place));
    row["headImg"] = peer->service.HttpsUrl(faces[face].path);
    row["ornamentID"] = frame;
    return row;
  }
  // Each head's picture has arrived (the colour its sprite shows), and nothing is on its way.
  bool HeadsShow(const std::vector<int>& wanted) {
    return Until([&] {
      for (size_t i = 0; i < wanted.size(); ++i) {
        engine::Image* img = HeadOf(i)->headImage();
        if (!img || !img->sprite()) return false;
        if (wanted[i] >= 0 && !shoptest::NearColour(Pixel(img->sprite()), faces[wanted[i]].colour, 4)) return false;
      }
      return testsupport::NoRequestInFlight();
    });
  }
  static engine::Color32 Pixel(const std::shared_ptr<engine::Sprite>& s) {
    return s && s->texture() ? s->texture()->GetPixels32().front() : engine::Color32{};
  }

  struct Face {
    const char* path;
    engine::Color32 colour;
  };
  const Face faces[3] = {{"/top/gold.png", {230, 40, 30, 255}},
                         {"/top/silver.png", {40, 200, 60, 255}},
                         {"/top/bronze.png", {40, 60, 220, 255}}};
};

TEST_F(HallTopRanksTest, TheRankButtonShowsTheTopThreeHeadsAndResetsThoseWithoutARow) {
  ASSERT_NE(hall(), nullptr);
  ASSERT_EQ(hall()->topRankItems().size(), 3u);
  // The top three, in place order, each with its own face and frame.
  TakeSummary(json{{"globalTopThree", json::array({Top(0, 1, 2101), Top(1, 2, 2102), Top(2, 3, 2103)})}});
  ASSERT_TRUE(HeadsShow({0, 1, 2}));
  Frame();
  {
    auto shot = testsupport::Screenshot("hall_top_ranks");
    ASSERT_NE(shot, nullptr);
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_TRUE(shoptest::NearColour(PixelOf(*shot, HeadOf(i)->headImage(), 0.5f, 0.5f), faces[i].colour, 14)) << i;
      EXPECT_EQ(FrameOf(i)->frameId(), 2101 + static_cast<int>(i)) << i;
    }
  }
  // A later summary with one place left: the other two heads go back to the default picture.
  const engine::Color32 silver = faces[1].colour;
  TakeSummary(json{{"globalTopThree", json::array({Top(2, 1, 2103)})}});
  ASSERT_TRUE(HeadsShow({2, -1, -1}));
  Frame();
  auto shot = testsupport::Screenshot("hall_top_ranks_one");
  ASSERT_NE(shot, nullptr);
  EXPECT_TRUE(shoptest::NearColour(PixelOf(*shot, HeadOf(0)->headImage(), 0.5f, 0.5f), faces[2].colour, 14));
  for (size_t i = 1; i < 3; ++i) {
    EXPECT_EQ(HeadOf(i)->headUrl(), "") << i;
    EXPECT_EQ(FrameOf(i)->frameId(), -1) << i;
    EXPECT_FALSE(shoptest::NearColour(PixelOf(*shot, HeadOf(i)->headImage(), 0.5f, 0.5f), silver, 40)) << i;
    EXPECT_EQ(HeadOf(i)->headImage()->sprite(), Game::Hall::HeadManager::Instance().GetDefaultHeadSprite()) << i;
  }
}

// Rows that are no rows reset their head; a row with a member of the wrong kind is logged and
// shown with that member at its default.
TEST_F(HallTopRanksTest, BadTopRowsResetTheirHeadsAndAreLogged) {
  ASSERT_NE(hall(), nullptr);
  TakeSummary(json{{"globalTopThree", json::array({Top(0, 1, 2101), Top(1, 2, 2102), Top(2, 3, 2103)})}});
  ASSERT_TRUE(HeadsShow({0, 1, 2}));
  testsupport::LogCapture log;
  json odd = Top(0, 1, 2101);
  odd["ornamentID"] = "gold";
  TakeSummary(json{{"globalTopThree", json::array({odd, 5, nullptr})}});
  ASSERT_TRUE(HeadsShow({0, -1, -1}));
  EXPECT_NE(FrameOf(0)->frameId(), 2101);
  EXPECT_TRUE(log.Contains("HallRankItem: a top row has members of the wrong kind"));
  for (size_t i = 1; i < 3; ++i) EXPECT_EQ(HeadOf(i)->headUrl(), "") << i;
}

}  // namespace
}  // namespace ranktest
