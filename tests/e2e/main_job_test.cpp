// The README's main job, end to end: scripts/main-job runs the built loopback service and the
// client as scripts/run does. The first start (fresh data folder, guest sign-in) must stand in
// the hall, write its picture and sign in to private chat on the service's chat server; the
// guest's return must be brought into the Domino hand the service runs, see it played by the
// server's trust to the settlement, write the table's pictures, come back to the hall and stop
// cleanly with status 0. The whole run is made once and read by every test here.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/resources/texture2d.h"
#include "support/drawn_text.h"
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

bool Near(engine::Color32 c, int r, int g, int b, int slack = 12) {
  return std::abs(c.r - r) <= slack && std::abs(c.g - g) <= slack && std::abs(c.b - b) <= slack;
}

// Pixels near a colour inside a rectangle given as fractions of the picture (bottom-left origin).
int CountNear(const engine::Texture2D& t, double fx, double fy, double fw, double fh, int r, int g, int b,
              int slack) {
  const int x0 = static_cast<int>(fx * t.width()), y0 = static_cast<int>(fy * t.height());
  const int x1 = static_cast<int>((fx + fw) * t.width()), y1 = static_cast<int>((fy + fh) * t.height());
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += Near(t.GetPixel32(x, y), r, g, b, slack) ? 1 : 0;
  return n;
}

// A picture region as fractions of the picture (bottom-left origin).
engine::RectInt Region(const engine::Texture2D& t, double fx, double fy, double fw, double fh) {
  return {static_cast<int>(fx * t.width()), static_cast<int>(fy * t.height()), static_cast<int>(fw * t.width()),
          static_cast<int>(fh * t.height())};
}

// The font size a label of a window template in the content is drawn at.
int FontSize(const std::string& prefab, const std::string& node) {
  const nlohmann::json j = nlohmann::json::parse(Read(fs::path(KORVEL_SOURCE_DIR) / "content/Assets/GameData" / prefab));
  std::vector<const nlohmann::json*> todo{&j};
  while (!todo.empty()) {
    const nlohmann::json& n = *todo.back();
    todo.pop_back();
    if (n.value("name", std::string()) == node)
      if (auto cs = n.find("components"); cs != n.end())
        for (const auto& c : *cs)
          if (const std::string type = c.value("type", std::string()); type == "TextPro" || type == "Trelm_EmojiTextPro")
            return c.value("fontSize", 0);
    if (auto children = n.find("children"); children != n.end())
      for (const auto& child : *children) todo.push_back(&child);
  }
  ADD_FAILURE() << prefab << " has no label " << node;
  return 0;
}
int HallFontSize(const std::string& node) { return FontSize("GameHall/Prefabs/Window/HallWindow.prefab", node); }

// The error and warning lines of a client log, each without its level, time and thread.
std::vector<std::string> ErrorsAndWarnings(const std::string& log) {
  static const std::regex head(R"(^\[(Error|Warning)\] (?:\s*\d\d:\d\d:\d\d-\d\d\d  ThreadID:\d+  )?)");
  std::vector<std::string> out;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (std::regex_search(line, m, head)) out.push_back(line.substr(static_cast<size_t>(m.length(0))));
  }
  return out;
}

class MainJob : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    run_ = fs::path(KORVEL_BUILD_DIR) / "e2e-run";
    const std::string command = std::string(KORVEL_SOURCE_DIR) + "/scripts/main-job " + KORVEL_BUILD_DIR + " " +
                                run_.string() + " > " + (run_.parent_path() / "e2e-run.out").string() + " 2>&1";
    fs::create_directories(run_);
    const auto began = std::chrono::steady_clock::now();
    status_ = std::system(command.c_str());
    seconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    log_ = Read(run_ / "client.log");
    service_ = Read(run_ / "service.log");
    const size_t back = log_.find("main-job: the guest comes back");
    first_ = log_.substr(0, back);
    second_ = back == std::string::npos ? std::string() : log_.substr(back);
  }
  static std::shared_ptr<engine::Texture2D> Picture(const std::string& name) {
    auto png = engine::Texture2D::Decode(name, testsupport::ReadFileBytes(run_ / name));
    EXPECT_NE(png, nullptr) << name;
    if (png) {
      EXPECT_EQ(png->width(), 1920) << name;
      EXPECT_EQ(png->height(), 1080) << name;
    }
    return png;
  }
  static void InOrder(const std::string& log, const std::vector<std::string>& lines) {
    size_t at = 0;
    for (const auto& line : lines) {
      const size_t next = log.find(line, at);
      ASSERT_NE(next, std::string::npos) << "missing after offset " << at << ": " << line;
      at = next;
    }
  }

  static inline fs::path run_;
  static inline int status_ = -1;
  static inline double seconds_ = 0;
  static inline std::string log_, first_, second_, service_;
};

TEST_F(MainJob, SignsInAsAGuestAndStandsInTheHall) {
  ASSERT_TRUE(WIFEXITED(status_));
  EXPECT_EQ(WEXITSTATUS(status_), 0) << log_.substr(log_.size() > 6000 ? log_.size() - 6000 : 0);

  // The boot: InitGame, then the module query (half a second later, in the background).
  const size_t init = first_.find("资源热更完成 初始化游戏");
  ASSERT_NE(init, std::string::npos);
  EXPECT_NE(first_.find("*** Request AssetBundle ServerInfo Url:", init), std::string::npos);
  // The sign-in in its order.
  InOrder(first_.substr(init), {"第一次登陆", "/account/login/visitorLogin", "Start Connect HallServer:",
                                "发送登录大厅服务器请求...", "登陆大厅服务器成功...", "client: standing in the hall",
                                "client: stopped cleanly"});
  EXPECT_EQ(log_.find("never stood in the hall"), std::string::npos);
  EXPECT_EQ(log_.find("never came"), std::string::npos);
  // The closing line counts the time in the hall, not the whole run.
  std::smatch m;
  ASSERT_TRUE(std::regex_search(first_, m, std::regex(R"(in ([0-9.]+) s, ([0-9.]+) s of them in the hall \(the time in the hall\))")));
  EXPECT_GE(std::stod(m[2]), 2.0);
  EXPECT_LT(std::stod(m[2]), std::stod(m[1]));

  // The picture is the hall window: its background, top bar, the two game entries and quick start.
  auto png = Picture("hall.png");
  ASSERT_NE(png, nullptr);
  const int w = png->width(), h = png->height();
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

TEST_F(MainJob, TheHallPictureShowsThePlayerTheBalancesAndTheGamesInText) {
  auto png = Picture("hall.png");
  ASSERT_NE(png, nullptr);
  using testsupport::Ink;
  using testsupport::ShowsText;
  const Ink light = Ink::LighterThan(150);
  // The top bar: the guest's name at the left, the gold (12000 shown short) and the diamonds
  // at the right.
  EXPECT_TRUE(ShowsText(*png, Region(*png, 0.06, 0.88, 0.25, 0.12), "Guest1001", HallFontSize("NameZM_EmojiTextPro"), light));
  EXPECT_TRUE(ShowsText(*png, Region(*png, 0.63, 0.88, 0.15, 0.12), "12K", HallFontSize("GoldText"), light));
  EXPECT_TRUE(ShowsText(*png, Region(*png, 0.84, 0.88, 0.12, 0.12), "20", HallFontSize("DiamondText"), light));
  // The game entries and the quick start.
  EXPECT_TRUE(ShowsText(*png, Region(*png, 0.20, 0.30, 0.30, 0.45), "Domino", HallFontSize("DominoButtonText"), light));
  EXPECT_TRUE(ShowsText(*png, Region(*png, 0.52, 0.30, 0.28, 0.45), "Ludo", HallFontSize("LudoButtonText"), light));
  EXPECT_TRUE(ShowsText(*png, Region(*png, 0.64, 0.17, 0.18, 0.16), "Quick start", HallFontSize("MuiaiButtonText"), light));
  // The quick-start tip above it names the game quick start plays (the content's sprite carries
  // its label, written by tools/sprite_label at 22 pixels).
  EXPECT_TRUE(ShowsText(*png, Region(*png, 0.66, 0.27, 0.14, 0.12), "Domino Classic", 22, light));
  // A wrong text in the same place is told apart.
  EXPECT_FALSE(ShowsText(*png, Region(*png, 0.06, 0.88, 0.25, 0.12), "Guest1007", HallFontSize("NameZM_EmojiTextPro"), light));
  EXPECT_FALSE(ShowsText(*png, Region(*png, 0.63, 0.88, 0.15, 0.12), "13K", HallFontSize("GoldText"), light));
}

TEST_F(MainJob, TheGuestComesBackIntoADominoHandThatTrustPlaysToTheSettlementAndBackToTheHall) {
  ASSERT_FALSE(second_.empty()) << "no second start";
  // The saved sign-in, the hall login naming the running room, the entry asked for it (grade
  // 0, the room), the hand, the dismissal and the hall again.
  InOrder(second_, {"本地有登陆缓存，刷新Token，自动登陆", "/account/login/accountTokenRefresh", "登陆大厅服务器成功...",
                    "SendMsg:  dominoMsg  cmd: 13", "进入domino成功...", "DefaultWorld:DominoWorld",
                    "client: wrote " + (run_ / "domino_deal.png").string(), "打出手牌20:6-2",
                    "client: wrote " + (run_ / "domino_mid.png").string(), "打出手牌2:3-6",
                    "client: wrote " + (run_ / "domino_settlement.png").string(), "client: standing in the hall",
                    "client: stopped cleanly"});
  EXPECT_NE(second_.find("main-job: client statuses 0 0"), std::string::npos);
  // Short turns keep the two starts, the hand and the stays in the hall under half a minute
  // of the clients' own time.
  double clients = 0;
  const std::regex ran(R"(client: stopping after \d+ frames in ([0-9.]+) s)");
  for (std::sregex_iterator it(log_.begin(), log_.end(), ran), end; it != end; ++it) clients += std::stod((*it)[1]);
  EXPECT_GT(clients, 10.0);
  EXPECT_LT(clients, 30.0) << "the whole main job took " << seconds_ << " s";

  // After the deal: the own three tiles lie face up in the user's row (grey until the user's
  // turn, with black pips), the line is still empty (felt).
  auto deal = Picture("domino_deal.png");
  ASSERT_NE(deal, nullptr);
  EXPECT_GT(CountNear(*deal, 0.26, 0.03, 0.21, 0.20, 138, 138, 128, 30), 30000) << "own tiles";
  EXPECT_GT(CountNear(*deal, 0.26, 0.03, 0.21, 0.20, 0, 0, 0, 40), 1500) << "their pips";
  EXPECT_GT(CountNear(*deal, 0.35, 0.52, 0.25, 0.07, 23, 97, 61, 30), 0.25 * 0.07 * 1920 * 1080 * 0.95) << "empty line";

  // Mid-hand: four tiles on the line (cream with black pips), two left in the own row, and the
  // trust mask over the own row.
  auto mid = Picture("domino_mid.png");
  ASSERT_NE(mid, nullptr);
  EXPECT_GT(CountNear(*mid, 0.35, 0.55, 0.25, 0.05, 245, 240, 225, 25), 12000) << "tiles on the line";
  EXPECT_GT(CountNear(*mid, 0.35, 0.55, 0.25, 0.05, 0, 0, 0, 40), 150) << "their pips";
  EXPECT_TRUE(Near(Mean(*mid, 350, 20, 100, 40), 10, 44, 28)) << "trust mask";
  EXPECT_TRUE(testsupport::ShowsText(*mid, {600, 20, 900, 110}, "Auto play - tap to cancel",
                                     FontSize("Domino/Prefabs/Window/UIDomino.prefab", "tuoguanText"),
                                     testsupport::Ink::LighterThan(150)));

  // The settlement: the payers' numbers on their heads, the winner's sum on the guest's. The
  // numbers are caught early in their rise, up to a fifth of their height below where they end.
  auto end = Picture("domino_settlement.png");
  ASSERT_NE(end, nullptr);
  using testsupport::Ink;
  const int number = FontSize("Domino/Prefabs/Window/DominoHead.prefab", "lose_num");
  EXPECT_TRUE(testsupport::ShowsText(*end, Region(*end, 0.56, 0.77, 0.12, 0.13), "-500", number, Ink::LighterThan(190)));
  EXPECT_TRUE(testsupport::ShowsText(*end, Region(*end, 0.84, 0.51, 0.12, 0.13), "-800", number, Ink::LighterThan(190)));
  EXPECT_TRUE(testsupport::ShowsText(*end, Region(*end, 0.05, 0.51, 0.12, 0.13), "-200", number, Ink::LighterThan(190)));
  EXPECT_FALSE(testsupport::ShowsText(*end, Region(*end, 0.84, 0.51, 0.12, 0.13), "-300", number, Ink::LighterThan(190)));
  EXPECT_GT(CountNear(*end, 0.13, 0.15, 0.09, 0.08, 255, 220, 60, 60), 400) << "the winner's +1500";
  // The line was cleared for the settlement.
  EXPECT_LT(CountNear(*end, 0.35, 0.55, 0.25, 0.05, 245, 240, 225, 25), 200) << "line cleared";
}

// Standing in the hall, the client asks the hall for private chat's token, opens the chat
// connection the answer names and signs in; the service's chat server read every packet (so
// both sides ciphered with the run's one key and IV) and took the token the hall gave out.
TEST_F(MainJob, OpensPrivateChatAndSignsInOnTheServicesChatServer) {
  InOrder(first_, {"登陆大厅服务器成功...", "ChatSend: Auth Len: ", "ChatReceive:Auth Len:", "client: stopped cleanly"});
  EXPECT_NE(service_.find("loopback_service: chat sign-in on connection 1: user 1001, the hall's chat token\n"),
            std::string::npos)
      << service_;
  EXPECT_EQ(service_.find("a token the hall did not give"), std::string::npos) << service_;
  EXPECT_EQ(service_.find("loopback_service: chat problem:"), std::string::npos) << service_;
  // The run's own pair: never the packaged one, never in a log.
  const nlohmann::json settings = nlohmann::json::parse(Read(run_ / "settings.json"));
  const nlohmann::json packaged = nlohmann::json::parse(Read(fs::path(KORVEL_BUILD_DIR) / "packaged/settings.json"));
  for (const char* name : {"PChatPublicKey", "PChatPublicIV"}) {
    const std::string value = settings["AppConfig"].value(name, std::string());
    ASSERT_EQ(value.size(), 16u) << name;
    EXPECT_NE(value, packaged["AppConfig"].value(name, std::string())) << name;
    EXPECT_EQ(log_.find(value), std::string::npos) << name << " is in the client's log";
    EXPECT_EQ(service_.find(value), std::string::npos) << name << " is in the service's log";
  }
}

// What the system itself logs at error or warning level in a healthy run: the lines its own
// code writes at those levels on the way (the hot update's network note and download start,
// the notification permission request, the start parameters, the voice adapter's and the
// connections' close at quit (the hall's and private chat's), the Domino hand's mask pass, the
// friend-room panel's note of a room event at a table that is no friend room), and the notes of
// features that are not built yet. Any other line says the service or the content is incomplete.
TEST_F(MainJob, LogsOnlyTheSystemsOwnErrorsAndWarnings) {
  const std::vector<std::regex> own = {
      std::regex(R"( HotFix 有网络！)"),
      std::regex(R"(开始下载热更资源 (Skin|Pass|Activity|GameRule)/.*/DownLoad/(Skin|Pass|Activity|GameRule))"),
      std::regex(R"(开始请求通知权限=================)"),
      std::regex(R"(启动参数:)"),
      std::regex(R"(\[AmgCtrl\] OnDestroy)"),
      std::regex(R"(DisConnect)"),
      std::regex(R"(Socket DisConnect\.\.\.)"),
      std::regex(R"(Docard show sitid:\d)"),
      std::regex(R"(.* is not available yet; (going on without it|nothing opened))"),
      std::regex(R"(.* is not installed yet; the call is dropped)"),
      std::regex(R"(FriendRoomCtrl: .* before the panel exists; ignored)"),
      std::regex(R"(.*: nobody takes the answer yet \(\d+ bytes\); dropped)"),
  };
  const auto lines = ErrorsAndWarnings(log_);
  ASSERT_FALSE(lines.empty()) << "the log holds none of the system's own lines: is it the client's log?";
  for (const auto& line : lines) {
    bool known = false;
    for (const auto& re : own) known = known || std::regex_match(line, re);
    EXPECT_TRUE(known) << "not a line of a healthy run: " << line;
  }
}

// The hall boot finds the decoration and head services installed: no "not available" line of
// the client names a skin, emoji or head service.
TEST_F(MainJob, TheHallBootMissesNoSkinOrHeadService) {
  const std::regex missing(R"(.*?(\S+(?: \S+)*) is not (available|installed) yet;.*)");
  const std::regex decoration(R"(Skin|skin|Head|head|Emoji|emoji|Decoration|decoration)");
  std::istringstream in(log_);
  for (std::string line; std::getline(in, line);) {
    if (!std::regex_match(line, missing)) continue;
    EXPECT_FALSE(std::regex_search(line, decoration)) << line;
  }
  // The log is the client's: it reached the hall.
  EXPECT_NE(log_.find("LoginSuccess gold:"), std::string::npos);
}

TEST(MainJobLog, TheFilterTellsTheSystemsOwnLinesFromOthers) {
  const std::string log =
      "[Log] fine\n"
      "[Error]  23:42:54-240  ThreadID:1  开始请求通知权限=================\n"
      "StackTrace:\n"
      "[Warning] WebRequest GET https://127.0.0.1:1/account/feedback/hasNewReplay: ProtocolError: HTTP/1.1 404 Not Found\n"
      "[Error] configAB load fialed/x/DownLoad/Pass/passassetbundleconfig\n";
  EXPECT_EQ(ErrorsAndWarnings(log),
            (std::vector<std::string>{"开始请求通知权限=================",
                                      "WebRequest GET https://127.0.0.1:1/account/feedback/hasNewReplay: ProtocolError: "
                                      "HTTP/1.1 404 Not Found",
                                      "configAB load fialed/x/DownLoad/Pass/passassetbundleconfig"}));
}

}  // namespace
