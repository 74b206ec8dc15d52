// The reconnect overlay with the real template and window manager on the fake clock: its
// countdown, the tips without one, restarts, the freeze on a failed cycle, and how it looks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/render/camera.h"
#include "engine/resources/texture2d.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_renderer.h"
#include "net/connection_fixture.h"
#include "net/reconnect_window.h"
#include "support/packed_content.h"
#include "support/screenshot.h"

namespace nettest {
namespace {

class ReconnectWindowTest : public ConnectionTest {
 public:
  ReconnectWindow* Overlay() { return dynamic_cast<ReconnectWindow*>(ui().GetWindw("ReconnectWindow")); }
  std::string Shown() {
    ReconnectWindow* w = Overlay();
    return w && w->dataComponent() && w->dataComponent()->ReconectText ? w->dataComponent()->ReconectText->text()
                                                                        : std::string("<none>");
  }
  void ShowForReconnect() { UIEventControl::Dispatch(UIEventEnum::ShowReconecting, true); }
};

TEST_F(ReconnectWindowTest, CountsDownFrom30AndGivesUpTheCycleOnceAt0) {
  ShowForReconnect();
  ASSERT_NE(Overlay(), nullptr);
  EXPECT_TRUE(Overlay()->Visible);
  EXPECT_EQ(Shown(), "Reconnecting(30)");
  Run(1.0f);
  EXPECT_EQ(Shown(), "Reconnecting(29)");
  Run(28.5f);
  EXPECT_EQ(Shown(), "Reconnecting(1)");
  EXPECT_EQ(net->cancels, 0);
  Run(0.6f);
  EXPECT_EQ(Shown(), "Reconnecting(0)");
  EXPECT_EQ(net->cancels, 1);
  // At the limit the cycle ends with ReConnectFialed, which stops the countdown.
  EXPECT_EQ(failedEvents, 1);
  Run(5.0f);
  EXPECT_EQ(Shown(), "Reconnecting(0)");
  EXPECT_EQ(net->cancels, 1);
}

TEST_F(ReconnectWindowTest, AnotherTipShowsNoCountdownAndNeverGivesUp) {
  auto* w = ui().PopUpWindow<ReconnectWindow>();
  ASSERT_NE(w, nullptr);
  w->SetTip("TextureUploading");
  EXPECT_EQ(Shown(), "Uploading");
  Run(31.0f);
  EXPECT_EQ(Shown(), "Uploading");
  EXPECT_EQ(net->cancels, 0);
  // An empty key (a sign-in provider answering) shows nothing at all.
  w->SetTip("");
  EXPECT_FALSE(w->isCounting());
}

TEST_F(ReconnectWindowTest, HidingAndShowingAgainRestartsAt30) {
  ShowForReconnect();
  Run(5.0f);
  EXPECT_EQ(Shown(), "Reconnecting(25)");
  UIEventControl::Dispatch(UIEventEnum::ShowReconecting, false);
  EXPECT_FALSE(Overlay()->Visible);
  Run(3.0f);
  EXPECT_EQ(Shown(), "Reconnecting(25)") << "the countdown stops while hidden";
  ShowForReconnect();
  EXPECT_EQ(Shown(), "Reconnecting(30)");
  Run(1.0f);
  EXPECT_EQ(Shown(), "Reconnecting(29)");
}

TEST_F(ReconnectWindowTest, AFailedCycleFreezesTheNumber) {
  ShowForReconnect();
  Run(3.0f);
  EXPECT_EQ(Shown(), "Reconnecting(27)");
  UIEventControl::Dispatch(UIEventEnum::ReConnectFialed);
  Run(10.0f);
  EXPECT_EQ(Shown(), "Reconnecting(27)");
  EXPECT_EQ(net->cancels, 0);
}

TEST_F(ReconnectWindowTest, LooksLikeALightLineOnADimmedScreen) {
  const int savedW = engine::Screen::width, savedH = engine::Screen::height;
  engine::Screen::width = 960;
  engine::Screen::height = 540;
  ShowForReconnect();
  Run(0.5f);
  auto png = testsupport::Screenshot("reconnect_window");
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->width(), 960);

  auto lum = [](const engine::Color32& c) { return (c.r * 3 + c.g * 6 + c.b) / 10; };
  auto count = [&](const engine::RectInt& r, auto pred) {
    const auto px = engine::ScreenCapture::ReadScreenPixels(r);
    return static_cast<int>(std::count_if(px.begin(), px.end(), pred));
  };
  // The white camera background shows through the mask dimmed; the bar in the middle is dark
  // with light letters on it.
  const int corner = count({10, 10, 60, 60}, [&](const engine::Color32& c) { return lum(c) > 60 && lum(c) < 160; });
  EXPECT_EQ(corner, 3600);
  const engine::RectInt bar{480 - 200, 270 - 20, 400, 40};
  EXPECT_GT(count(bar, [&](const engine::Color32& c) { return lum(c) > 200; }), 150);
  EXPECT_GT(count(bar, [&](const engine::Color32& c) { return lum(c) < 50; }), 4000);
  engine::Screen::width = savedW;
  engine::Screen::height = savedH;
}

}  // namespace
}  // namespace nettest
