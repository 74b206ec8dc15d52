/*
 * Opens feature windows for the hall by class name and holds the replaceable functions through
 * which the hall asks those features for data or work. Open and Push both test the name first,
 * then deliver the argument through a table of hand-overs keyed by window name: Open at once, Push
 * from the callback it gives the window stack. The hooks are plain static functions that Reset
 * points at logged defaults, and kDefaults runs Reset during static initialisation so that they
 * can be called before a feature installs its own.
 */
#include "hall/hall_window_hooks.h"

#include <map>

#include "core/log/debuger.h"
#include "core/util/missing_service.h"
#include "hall/hall_world.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_base.h"
#include "ui/framework/window_registry.h"

namespace Game::Hall {

using Trelm::UIFramwork::UIManager;
using Trelm::UIFramwork::WindowBase;
using Trelm::UIFramwork::WindowRegistry;

namespace {

// The function-local static is built on first use, so an owner may install its hand-over even
// during static initialisation.
std::map<std::string, HallWindowLinks::HandOver>& HandOvers() {
  static std::map<std::string, HallWindowLinks::HandOver> table;
  return table;
}

// A name with no hand-over, or with an empty one, is passed over silently: the window still opens
// but does not get its argument.
void HandOverTo(const std::string& name, WindowBase* window, const std::any& arg) {
  if (!window) return;
  auto it = HandOvers().find(name);
  if (it != HandOvers().end() && it->second) it->second(window, arg);
}

bool Known(const std::string& name) {
  if (WindowRegistry::IsRegistered(name)) return true;
  Debuger::Warn("{0} is not available yet; nothing opened", name);
  return false;
}

}  // namespace

// The empty entry that operator[] makes for a new name is filled at once; for a known name the old
// function is overwritten.
void HallWindowLinks::SetHandOver(const std::string& windowName, HandOver handOver) {
  HandOvers()[windowName] = std::move(handOver);
}

WindowBase* HallWindowLinks::Open(const std::string& windowName, const std::any& arg) {
  if (!Known(windowName)) return nullptr;
  WindowBase* window = UIManager::Instance().VisibleWindow(windowName);
  // Runs before the return, so the caller receives a window that already has its argument. A null
  // window is ignored here and returned as null.
  HandOverTo(windowName, window, arg);
  return window;
}

bool HallWindowLinks::Push(const std::string& windowName, const std::any& arg, bool single,
                           std::function<void()> shown) {
  if (!Known(windowName)) return false;
  UIManager& ui = UIManager::Instance();
  // The callback may run after Push has returned, so it holds its own copies of the name and
  // argument. A pointer inside `arg` is copied only as a pointer, and what it points to must
  // outlive the wait.
  ui.PushWindowToStack(
      windowName,
      [windowName, arg, shown = std::move(shown)](WindowBase* window) {
        // The table is searched when the callback runs, so a hand-over installed or replaced after
        // Push still applies.
        HandOverTo(windowName, window, arg);
        // Comes after the hand-over, so `shown` can rely on the window having its argument; the
        // default is null, hence the test.
        if (shown) shown();
      },
      single);
  ui.StartPopFirstStackWindow();
  // True means queued, not shown.
  return true;
}

bool HallWindowLinks::IsOpen(const std::string& windowName) {
  WindowBase* w = UIManager::Instance().GetWindw(windowName);
  // A window that exists but is hidden counts as not open.
  return w && w->Visible;
}

// Drops the hand-overs only; the hooks keep what is installed in them.
void HallWindowLinks::Reset() { HandOvers().clear(); }

// Statics of one file are initialised in the order they are defined, so these must stay above
// kDefaults. Below it, their constructors could run after Reset and leave them empty.
std::function<std::optional<std::vector<int32_t>>()> HallWindowHooks::activityList;
std::function<std::optional<std::string>()> HallWindowHooks::signInServerDate;
std::function<std::string()> HallWindowHooks::signInNetTime;
std::function<int32_t(int32_t)> HallWindowHooks::activityRedPoint;
std::function<int32_t()> HallWindowHooks::sevenRewardCount;
std::function<void(int32_t)> HallWindowHooks::setSevenRewardCount;
std::function<int32_t()> HallWindowHooks::dailyRewardCount;
std::function<void(int32_t)> HallWindowHooks::setDailyRewardCount;
std::function<void(int32_t)> HallWindowHooks::sendActivityRedPoint;
std::function<bool()> HallWindowHooks::activityLoggedOut;
std::function<void()> HallWindowHooks::clearActivityLoggedOut;
std::function<std::optional<OperationsInfo>(int32_t, int32_t)> HallWindowHooks::selectOperations;
std::function<void(engine::Button*, int32_t, int32_t)> HallWindowHooks::setupOperationsButton;
std::function<bool(const std::string&, const std::string&)> HallWindowHooks::loadDiscountForm;
std::function<std::optional<PassRedPoint>()> HallWindowHooks::passRedPoint;
std::function<bool(int64_t)> HallWindowHooks::needBankruptHelp;
std::function<void()> HallWindowHooks::sendBankruptRequest;
std::function<void(engine::GameObject*, const SegmentRankHallData&, bool)> HallWindowHooks::segmentInitShow;
std::function<void(engine::GameObject*)> HallWindowHooks::segmentChangeLan;
std::function<void()> HallWindowHooks::resetRankData;
std::function<void(engine::GameObject*, const nlohmann::json*)> HallWindowHooks::showTopRankItem;
std::function<bool()> HallWindowHooks::friendRoomConfigReady;
std::function<void()> HallWindowHooks::checkMailRedDot;
std::function<void()> HallWindowHooks::requestSocialMessages;
std::function<void()> HallWindowHooks::requestPrivateChatToken;
std::function<void()> HallWindowHooks::closePrivateChat;
std::function<void(const std::string&, float)> HallWindowHooks::fadeInMusic;
std::function<void(const std::string&)> HallWindowHooks::trackEvent;

// Overwrites whatever the features installed, so they must install again afterwards. A new hook
// needs a line here too: calling an empty std::function throws.
void HallWindowHooks::Reset() {
  using core::MissingAction;
  using core::MissingService;
  // MissingService takes the return type first and then the parameter types; MissingAction, for
  // hooks returning void, takes parameter types only.
  activityList = MissingService<std::optional<std::vector<int32_t>>>("EventRootDataMgr::activityListInfo");
  signInServerDate = MissingService<std::optional<std::string>>("EventDailySignDataMgr::signListInfo");
  signInNetTime = MissingService<std::string>("EventDailySignDataMgr::netTime");
  activityRedPoint = MissingService<int32_t, int32_t>("EventRootDataMgr::HaveRedPointByTypeId");
  sevenRewardCount = MissingService<int32_t>("EventRootDataMgr::sevenRewardCount");
  setSevenRewardCount = MissingAction<int32_t>("EventRootDataMgr::sevenRewardCount (set)");
  dailyRewardCount = MissingService<int32_t>("EventRootDataMgr::dailyRewardCount");
  setDailyRewardCount = MissingAction<int32_t>("EventRootDataMgr::dailyRewardCount (set)");
  sendActivityRedPoint = MissingAction<int32_t>("EventRootLogicCtrl::EventRedPointInfoRequest");
  activityLoggedOut = MissingService<bool>("EventRootDataMgr::isLogOut");
  clearActivityLoggedOut = MissingAction<>("EventRootDataMgr::isLogOut (clear)");
  selectOperations = MissingService<std::optional<OperationsInfo>, int32_t, int32_t>("EventRootLogicCtrl::SelectOperationsConfig");
  setupOperationsButton = MissingAction<engine::Button*, int32_t, int32_t>("EventRootLogicCtrl::InitOperationsEnter");
  loadDiscountForm = MissingService<bool, const std::string&, const std::string&>("the operations discount form");
  passRedPoint = MissingService<std::optional<PassRedPoint>>("PassDataMgr::RedPoint");
  // The account record knows whether its balance needs help until the bankruptcy feature says.
  needBankruptHelp = [](int64_t gold) { return HallWorld::UserData && HallWorld::UserData->IsNeedBankruptProtect(gold); };
  sendBankruptRequest = MissingAction<>("BankruptFacade (request)");
  segmentInitShow = MissingAction<engine::GameObject*, const SegmentRankHallData&, bool>("HallSegment::InitShow");
  segmentChangeLan = MissingAction<engine::GameObject*>("HallSegment::ChangeLan");
  resetRankData = MissingAction<>("RankDataMgr (reset)");
  showTopRankItem = MissingAction<engine::GameObject*, const nlohmann::json*>("HallRankItem::SetItemData");
  friendRoomConfigReady = MissingService<bool>("FriendRoomConfigDataMgr (game numbers)");
  checkMailRedDot = MissingAction<>("MailDataMgr (red dot)");
  requestSocialMessages = MissingAction<>("TemanLogicCtrl (message list)");
  requestPrivateChatToken = MissingAction<>("PriChatMsgMgr (token)");
  closePrivateChat = MissingAction<>("PriChatFacade (close)");
  fadeInMusic = MissingAction<const std::string&, float>("MusicManager (fade in)");
  trackEvent = MissingAction<const std::string&>("the attribution and analytics events");
}

namespace {
// The comma expression runs Reset for its effect and yields true merely to have a value to store.
[[maybe_unused]] const bool kDefaults = (HallWindowHooks::Reset(), true);
}  // namespace

}  // namespace Game::Hall
