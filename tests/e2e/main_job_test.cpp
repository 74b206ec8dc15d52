// The README's main job, end to end: scripts/main-job runs the built loopback service and the
// client as scripts/run does (fresh data folder, first-start guest sign-in) and the client must
// stand in the hall, write its screenshot and stop cleanly with status 0.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/resources/texture2d.h"
#include "support/packed_content.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Mean colour of a screen rectangle (bottom row first, as the texture keeps it).
engine::Color32 Mean(const engine::Texture2D& t, int x0, int y0, int w, int h) {
  long r = 0, g = 0, b = 0, n = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      const engine::Color32 c = t.GetPixel32(x, y);
      r += c.r;
      g += c.g;
      b += c.b;
      ++n;
    }
  return engine::Color32(static_cast<uint8_t>(r / n), static_cast<uint8_t>(g / n), static_cast<uint8_t>(b / n), 255);
}

bool Near(engine::Color32 c, int r, int g, int b) {
  return std::abs(c.r - r) <= 12 && std::abs(c.g - g) <= 12 && std::abs(c.b - b) <= 12;
}

TEST(MainJob, SignsInAsAGuestAndStandsInTheHall) {
  const fs::path run = fs::path(KORVEL_BUILD_DIR) / "e2e-run";
  const std::string command = std::string(KORVEL_SOURCE_DIR) + "/scripts/main-job " + KORVEL_BUILD_DIR + " " +
                              run.string() + " > " + (run.parent_path() / "e2e-run.out").string() + " 2>&1";
  fs::create_directories(run);
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  const std::string log = Read(run / "client.log");
  EXPECT_EQ(WEXITSTATUS(status), 0) << log.substr(log.size() > 6000 ? log.size() - 6000 : 0);

  // The boot: InitGame, then the module query (half a second later, in the background).
  const size_t init = log.find("资源热更完成 初始化游戏");
  ASSERT_NE(init, std::string::npos);
  EXPECT_NE(log.find("*** Request AssetBundle ServerInfo Url:", init), std::string::npos);
  // The sign-in in its order.
  size_t at = init;
  for (const char* line : {"第一次登陆", "/account/login/visitorLogin", "Start Connect HallServer:",
                           "发送登录大厅服务器请求...", "登陆大厅服务器成功...", "client: standing in the hall",
                           "client: stopped cleanly"}) {
    const size_t next = log.find(line, at);
    ASSERT_NE(next, std::string::npos) << "missing after offset " << at << ": " << line;
    at = next;
  }
  EXPECT_EQ(log.find("never stood in the hall"), std::string::npos);

  // The screenshot is the hall window: its background, top bar, the two game entries and quick start.
  auto png = engine::Texture2D::Decode("hall", testsupport::ReadFileBytes(run / "hall.png"));
  ASSERT_NE(png, nullptr);
  const int w = png->width(), h = png->height();
  ASSERT_GT(w, 100);
  ASSERT_GT(h, 100);
  const auto at01 = [&](double fx, double fy, double fw, double fh) {
    return Mean(*png, static_cast<int>(fx * w), static_cast<int>(fy * h), std::max(1, static_cast<int>(fw * w)),
                std::max(1, static_cast<int>(fh * h)));
  };
  EXPECT_TRUE(Near(at01(0.03, 0.50, 0.03, 0.03), 28, 36, 61)) << "hall background";
  EXPECT_TRUE(Near(at01(0.45, 0.95, 0.02, 0.02), 19, 24, 43)) << "top bar";
  EXPECT_TRUE(Near(at01(0.25, 0.45, 0.03, 0.03), 41, 115, 102)) << "Domino entry";
  EXPECT_TRUE(Near(at01(0.73, 0.45, 0.03, 0.03), 77, 77, 158)) << "Ludo entry";
  EXPECT_TRUE(Near(at01(0.665, 0.22, 0.01, 0.01), 51, 158, 92)) << "quick start";
}

}  // namespace
