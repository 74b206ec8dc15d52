// The task jump over the signed-in hall with the goto table of the real content: one row per
// form, the windows it hides first, the season pass's three cases, and ids the table lacks.
// The feature windows that are not part of this program are recording windows registered
// under their real class names; the hall, mode, shop and root windows are the real ones.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "events/root/event_root_fixture.h"
#include "events/root/event_root_window.h"
#include "events/tasks/refresh_task_tip_window.h"
#include "events/tasks/task_goto_manager.h"
#include "hall/hall_window.h"
#include "hall/hall_window_hooks.h"
#include "hall/mode_select_window.h"
#include "net/protocol/dictionary.pb.h"
#include "shop/goods/shop_window.h"
#include "shop/install_shop.h"
#include "shop/shop_window_content.h"
#include "assets/config/config_conter.h"
#include "core/world_manager.h"
#include "device/device_context.h"
#include "ui/framework/toast.h"
#include "ui/framework/window_registry.h"

namespace eventroottest {
namespace {

using Game::Hall::TaskGotoManager;
using Trelm::UIFramwork::UIManager;
using Trelm::UIFramwork::WindowBase;

std::vector<std::string>& Seen() {
  static std::vector<std::string> seen;
  return seen;
}

class RecordingWindow : public WindowBase {
 public:
  void OnShow() override {
    WindowBase::OnShow();
    Seen().push_back("show " + Name);
  }
  void SetVisible(bool visible) override {
    WindowBase::SetVisible(visible);
    if (!visible) Seen().push_back("invisible " + Name);
  }
};

const std::vector<std::string> kFakes = {"LudoSelectWindow", "TemanWindow", "SkinWindow", "EmojiSkinWindow",
                                         "PassWindow"};

class TaskGotoTest : public EventRootTest {
 protected:
  void SetUp() override {
    for (const auto& name : kFakes) extraWindows.push_back(uiframeworktest::TemplateSpec(name, 120));
    shoptest::CopyShopWindowContent(content);
    moreToasts = R"({"key": "UpdateLatestVersion", "value": "Please update", "toastEnum": 0, "showErrorCode": false},
      {"key": "PassActivityClose", "value": "Pass closed", "toastEnum": 0, "showErrorCode": false})";
    EventRootTest::SetUp();
    if (HasFatalFailure()) return;
    Game::Hall::InstallShop();
    for (const auto& name : kFakes)
      Trelm::UIFramwork::WindowRegistry::Register(name, [] { return std::make_shared<RecordingWindow>(); });
    Game::Hall::HallWindowLinks::SetHandOver("TemanWindow", [](WindowBase*, const std::any& arg) {
      if (const auto* open = std::any_cast<Game::Hall::PageOpen>(&arg)) Seen().push_back("page " + std::to_string(open->page));
    });
    Seen().clear();
  }
  static bool Shown(const std::string& name) {
    WindowBase* w = UIManager::Instance().GetWindw(name);
    return w && w->Visible;
  }
  // Everything closed but what the row opens before the jump.
  void CloseAll() {
    UIManager::Instance().CloseAllWindowExcept({});
    UIManager::Instance().ClearStackWindows();
    Frame();
    Seen().clear();
  }
  std::string ToastText() const {
    auto* t = Trelm::UIFramwork::ToastManager::Current();
    return t && t->IsShowing() ? t->CurrentText() : std::string();
  }
  TaskGotoManager& jump() { return *TaskGotoManager::Instance(); }
};

TEST_F(TaskGotoTest, EachFormOpensItsPlaceWithTheHallFirstWhereTheTableSaysSo) {
  using Check = std::function<void()>;
  struct Row {
    int32_t id;
    const char* form;
    bool hallFirst;
    Check check;
  };
  auto mode = [](::GameID game) {
    return [game] {
      auto* modes = UIManager::Instance().GetWindw<Game::Hall::ModeSelectWindow>();
      ASSERT_NE(modes, nullptr);
      EXPECT_EQ(modes->gameId(), game);
    };
  };
  auto shop = [](Game::Shop::GoodsType goods) {
    return [goods] {
      auto* w = UIManager::Instance().GetWindw<Game::Shop::ShopWindow>();
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->curGoodsType, goods);
    };
  };
  auto root = [this](int32_t page) {
    return [this, page] {
      ASSERT_TRUE(Until([] { return Shown("EventRootWindow"); }));
      EXPECT_EQ(data()->showWindow, page);
    };
  };
  const std::vector<Row> rows = {
      {1001, "HallWindowForm", true, [] {}},
      {1002, "DominoSelectForm", true, mode(::GameID::DOMINO)},
      {1003, "QiuQiuSelectForm", true, mode(::GameID::QiuQiu)},
      {1004, "LudoSelectForm", true, [] { EXPECT_EQ(Seen(), std::vector<std::string>{"show LudoSelectWindow"}); }},
      {1008, "TemanWindowForm", true,
       [] { EXPECT_EQ(Seen(), (std::vector<std::string>{"show TemanWindow", "page 1"})); }},
      {1009, "ShopGoldForm", true, shop(Game::Shop::GoodsType::Coin)},
      {1010, "ShopDiamondsForm", true, shop(Game::Shop::GoodsType::Jewel)},
      {1011, "ShellShopForm", true, [] { EXPECT_EQ(Seen(), std::vector<std::string>{"show SkinWindow"}); }},
      {1013, "DailyTaskWindowForm", true, root(2)},
      {1016, "error", false, [] { EXPECT_TRUE(Seen().empty()); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.form);
    CloseAll();
    ASSERT_EQ(ConfigConter::GetGoToTaskValue(row.id), row.form);
    jump().GotoTask(row.id, "");
    EXPECT_EQ(Shown("HallWindow"), row.hallFirst);
    row.check();
  }
  // The daily sign page without a list: the thirty-day page, with the error line.
  CloseAll();
  data()->activityListInfo.reset();
  log.Clear();
  jump().GotoTask(1014, "");
  root(13)();
  EXPECT_EQ(log.Count("活动列表数据为空"), 1u);
  // With the seven-day sign listed: its own page.
  CloseAll();
  data()->activityListInfo = std::vector<Game::Hall::ActivityListInfo>{{}};
  data()->activityListInfo->front().typeId = 1;
  jump().GotoTask(1014, "");
  root(1)();
  // The quick start re-enters the last game and never opens the hall first.
  CloseAll();
  const size_t asked = FramesOf(halltest::kHallMsg, KorvelDomino::Dictionary::MatchGetGameServer);
  jump().GotoTask(1015, "");
  EXPECT_FALSE(Shown("HallWindow"));
  EXPECT_TRUE(Until([&] { return FramesOf(halltest::kHallMsg, KorvelDomino::Dictionary::MatchGetGameServer) > asked; }));
}

TEST_F(TaskGotoTest, TheThreeFormsHideTheirWindowsFirstAndAnIdTheTableLacksHidesNothing) {
  auto openBoth = [this] {
    CloseAll();
    ASSERT_NE(UIManager::Instance().VisibleWindow("EventRootWindow"), nullptr);
    ASSERT_NE(UIManager::Instance().VisibleWindow("ReFreshTaskTipWindow"), nullptr);
  };
  openBoth();
  jump().GotoTask<Game::Hall::EventRootWindow>(1002);
  EXPECT_FALSE(Shown("EventRootWindow"));
  EXPECT_TRUE(Shown("ReFreshTaskTipWindow"));
  EXPECT_TRUE(Shown("ModeSelectWindow"));
  openBoth();
  jump().GotoTask<Game::Hall::EventRootWindow, Game::Hall::ReFreshTaskTipWindow>(1002);
  EXPECT_FALSE(Shown("EventRootWindow"));
  EXPECT_FALSE(Shown("ReFreshTaskTipWindow"));
  openBoth();
  jump().GotoTask(1002, "EventRootWindow", "ReFreshTaskTipWindow");
  EXPECT_FALSE(Shown("EventRootWindow"));
  EXPECT_FALSE(Shown("ReFreshTaskTipWindow"));
  // The web pages' jump through the device layer's hook does the same.
  openBoth();
  device::DeviceContext::gotoTask(1002, "EventRootWindow");
  EXPECT_FALSE(Shown("EventRootWindow"));
  EXPECT_TRUE(Shown("ModeSelectWindow"));
  // An id the table lacks: the update toast, and every window stays.
  openBoth();
  jump().GotoTask<Game::Hall::EventRootWindow, Game::Hall::ReFreshTaskTipWindow>(987654);
  EXPECT_TRUE(Shown("EventRootWindow"));
  EXPECT_TRUE(Shown("ReFreshTaskTipWindow"));
  EXPECT_FALSE(Shown("ModeSelectWindow"));
  EXPECT_EQ(ToastText(), "Please update");
  // A row without a form: the windows are hidden, one line, nothing opens.
  openBoth();
  log.Clear();
  jump().GotoTask<Game::Hall::EventRootWindow>(1017);
  EXPECT_FALSE(Shown("EventRootWindow"));
  EXPECT_FALSE(Shown("ModeSelectWindow"));
  EXPECT_EQ(log.Count("names no form"), 1u);
  // A form the client does not know ("HallWindow", an old row of the table): nothing opens.
  openBoth();
  jump().GotoTask<Game::Hall::EventRootWindow>(1);
  EXPECT_FALSE(Shown("EventRootWindow"));
  EXPECT_FALSE(Shown("HallWindow"));
}

TEST_F(TaskGotoTest, ThePassJumpNeedsTheRedPointRecordAndHidesTheOpenSkinWindows) {
  struct Row {
    const char* what;
    std::optional<Game::Hall::PassRedPoint> record;
    std::vector<std::string> seen;
    const char* toast;
  };
  const std::vector<Row> rows = {
      {"no record", std::nullopt, {}, ""},
      {"closed", Game::Hall::PassRedPoint{false, 3, true, 1}, {}, "Pass closed"},
      {"open", Game::Hall::PassRedPoint{true, 3, true, 1},
       {"show PassWindow", "invisible SkinWindow", "invisible EmojiSkinWindow"}, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    CloseAll();
    if (auto* t = Trelm::UIFramwork::ToastManager::Current()) t->HideToast();
    UIManager::Instance().VisibleWindow("SkinWindow");
    UIManager::Instance().VisibleWindow("EmojiSkinWindow");
    Seen().clear();
    const auto record = row.record;
    Game::Hall::EventRootHooks::passWindowFormRecord = [record] { return record; };
    jump().GotoTask(1012, "");
    EXPECT_EQ(Seen(), row.seen);
    EXPECT_EQ(ToastText(), row.toast);
  }
}

}  // namespace
}  // namespace eventroottest
