#pragma once
// What the hall window reads from and asks of the features built beside it (activities and
// sign-in, operations, the season pass, bankruptcy and level-up, mail, private chat, music,
// analytics, the segment badge, ranks, friend rooms), and how it opens their windows: by class
// name through the window registry, handing over what the window needs through a hand-over its
// owner installs. A missing hook reads as "no data yet": lists not arrived, counts 0, nothing
// sent. Main thread only.
#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/util/hook_registry.h"
#include "hall/hall_data_mgr.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
namespace Trelm::UIFramwork {
class WindowBase;
}

namespace Game::Hall {

// Window class names of the features the hall window opens.
namespace HallWindowNames {
inline constexpr const char* UserInfo = "UserInfoWindow";
inline constexpr const char* Shop = "ShopWindow";
inline constexpr const char* AccountSecurity = "AccountSecurityWindow";
inline constexpr const char* GameSetting = "GameSettingWindow";
inline constexpr const char* GameRule = "GameRuleWindow";
inline constexpr const char* EventRoot = "EventRootWindow";
inline constexpr const char* Social = "TemanWindow";
inline constexpr const char* Rank = "RankWindow";
inline constexpr const char* Skin = "SkinWindow";
inline constexpr const char* ExchangeStore = "H5RPStoreWindow";
inline constexpr const char* OperationsWeb = "EventOperationsWindow";
inline constexpr const char* OperationsDiscount = "OperationsDiscountWindow";
inline constexpr const char* OperationsIntroduce = "OperationsIntroduceWindow";
inline constexpr const char* DiscountPackage = "DiscountPackageWindow";
inline constexpr const char* Pass = "PassWindow";
inline constexpr const char* Segment = "SegmentWindow";
inline constexpr const char* LudoSelect = "LudoSelectWindow";
inline constexpr const char* CreateRoom = "CreateRoomWindow";
inline constexpr const char* ItemsGet = "ItemsGetWindow";
inline constexpr const char* LevelUp = "LevelUpWindow";
inline constexpr const char* LoginFeedBack = "LoginFeedBackWindow";
}  // namespace HallWindowNames

// What the opened windows are handed (the std::any of a hand-over).
struct ShopOpen {
  int32_t goodsType = 1;  // Coin 1, Jewel 2
  int32_t entryType = 0;
};
// The activity root on a page (EventWindowName), the social window on a page, the rank window
// on a page, the operations windows on an entrance or address, the room creation window on a
// mode and preselection.
struct PageOpen {
  int32_t page = 0;
};
struct WebOpen {
  std::string url;
  // Loaded as the operations activity's page (status-bar height, friend id, close report).
  bool operationsPage = false;
  int64_t friendId = 0;
};
struct CreateRoomOpen {
  int32_t mode = 1;
  int32_t preselect = -1;
};
// The items-get window: the items, its title and subtitle keys and the title as shown (keys
// already replaced); `onClose` runs when it closes.
struct ItemsGetOpen {
  std::vector<RewardItem> items;
  std::string titleKey;
  std::string subTitleKey;
  std::string title;
  std::function<void()> onClose;
};

// The operations configuration the activity logic selects for an entrance and type.
struct OperationsInfo {
  std::string id;
  std::string activityId;
  std::string webUrl;
  std::string resourceId;
};

// The season pass's red point.
struct PassRedPoint {
  bool show = false;
  int32_t level = 0;
  bool hasPoint = false;
  int32_t count = 0;
};

// Opening the features' windows by class name.
struct HallWindowLinks {
  using HandOver = std::function<void(Trelm::UIFramwork::WindowBase* window, const std::any& arg)>;
  // The owner's hand-over for its window (replaces an earlier one).
  static void SetHandOver(const std::string& windowName, HandOver handOver);
  // Opens the window now and hands it `arg`; null, with a log line, when no class of that name
  // is registered.
  static Trelm::UIFramwork::WindowBase* Open(const std::string& windowName, const std::any& arg = {});
  // Queues the window on the pop-up stack and starts it; it gets `arg` when it shows, and
  // `shown` runs then (never, if it does not show). False, with a log line, when no class of
  // that name is registered.
  static bool Push(const std::string& windowName, const std::any& arg = {}, bool single = false,
                   std::function<void()> shown = nullptr);
  static bool IsOpen(const std::string& windowName);
  static void Reset();
};

struct HallWindowHooks {
  // ---- activities and sign-in ----
  // The activity list's type ids; none while it has not arrived.
  static std::function<std::optional<std::vector<int32_t>>()> activityList;
  KORVEL_HOOK(HallWindowHooks, activityList, "EventRootDataMgr");
  // The sign-in data's server date text; none while the sign-in list has not arrived.
  static std::function<std::optional<std::string>()> signInServerDate;
  KORVEL_HOOK(HallWindowHooks, signInServerDate, "EventDailySignDataMgr");
  // The same date whether the list has arrived or not (the sign-in answer gives it first; empty
  // before any date came): what the start-up sequence compares, which may run before the list.
  static std::function<std::string()> signInNetTime;
  KORVEL_HOOK(HallWindowHooks, signInNetTime, "EventDailySignDataMgr");
  // The red-point value of an activity type.
  static std::function<int32_t(int32_t typeId)> activityRedPoint;
  KORVEL_HOOK(HallWindowHooks, activityRedPoint, "EventRootDataMgr");
  // The activity data's remembered seven-day and daily counts.
  static std::function<int32_t()> sevenRewardCount;
  KORVEL_HOOK(HallWindowHooks, sevenRewardCount, "EventRootDataMgr");
  static std::function<void(int32_t)> setSevenRewardCount;
  KORVEL_HOOK(HallWindowHooks, setSevenRewardCount, "EventRootDataMgr");
  static std::function<int32_t()> dailyRewardCount;
  KORVEL_HOOK(HallWindowHooks, dailyRewardCount, "EventRootDataMgr");
  static std::function<void(int32_t)> setDailyRewardCount;
  KORVEL_HOOK(HallWindowHooks, setDailyRewardCount, "EventRootDataMgr");
  static std::function<void(int32_t arg)> sendActivityRedPoint;
  KORVEL_HOOK(HallWindowHooks, sendActivityRedPoint, "EventRootLogicCtrl (the activities feature)");
  static std::function<bool()> activityLoggedOut;
  KORVEL_HOOK(HallWindowHooks, activityLoggedOut, "EventRootDataMgr");
  static std::function<void()> clearActivityLoggedOut;
  KORVEL_HOOK(HallWindowHooks, clearActivityLoggedOut, "EventRootDataMgr");
  // ---- operations ----
  static std::function<std::optional<OperationsInfo>(int32_t entrance, int32_t type)> selectOperations;
  KORVEL_HOOK(HallWindowHooks, selectOperations, "EventRootLogicCtrl (the activities feature)");
  static std::function<void(engine::Button* button, int32_t entrance, int32_t type)> setupOperationsButton;
  KORVEL_HOOK(HallWindowHooks, setupOperationsButton, "EventRootLogicCtrl (the activities feature)");
  // Loads (and releases) the promotional package's discount form; false when it cannot load.
  static std::function<bool(const std::string& resourceId, const std::string& formName)> loadDiscountForm;
  KORVEL_HOOK_AWAITS(HallWindowHooks, loadDiscountForm, "the operations discount form");
  // ---- season pass ----
  static std::function<std::optional<PassRedPoint>()> passRedPoint;
  KORVEL_HOOK(HallWindowHooks, passRedPoint, "PassDataMgr");
  // ---- bankruptcy and level-up ----
  static std::function<bool(int64_t gold)> needBankruptHelp;
  KORVEL_HOOK(HallWindowHooks, needBankruptHelp, "Game::Hall::HallWindowHooks (its default asks UserDataMgr)");
  static std::function<void()> sendBankruptRequest;
  KORVEL_HOOK(HallWindowHooks, sendBankruptRequest, "BankruptFacade");
  // ---- segment badge and ranks ----
  static std::function<void(engine::GameObject* badge, const SegmentRankHallData& data, bool flag)> segmentInitShow;
  KORVEL_HOOK(HallWindowHooks, segmentInitShow, "HallSegment");
  static std::function<void(engine::GameObject* badge)> segmentChangeLan;
  KORVEL_HOOK(HallWindowHooks, segmentChangeLan, "HallSegment");
  static std::function<void()> resetRankData;
  KORVEL_HOOK(HallWindowHooks, resetRankData, "RankDataMgr");
  // Fills one of the rank button's top-place heads with a row of the summary's top three, or
  // resets it without one.
  static std::function<void(engine::GameObject* item, const nlohmann::json* row)> showTopRankItem;
  KORVEL_HOOK(HallWindowHooks, showTopRankItem, "HallRankItem");
  // ---- friend rooms: the configuration has its game-number information ----
  static std::function<bool()> friendRoomConfigReady;
  KORVEL_HOOK(HallWindowHooks, friendRoomConfigReady, "FriendRoomConfigDataMgr");
  // ---- mail, social, private chat ----
  static std::function<void()> checkMailRedDot;
  KORVEL_HOOK(HallWindowHooks, checkMailRedDot, "Game::Hall::MailDataMgr");
  static std::function<void()> requestSocialMessages;
  KORVEL_HOOK(HallWindowHooks, requestSocialMessages, "Game::Hall::TemanLogicCtrl");
  static std::function<void()> requestPrivateChatToken;
  KORVEL_HOOK(HallWindowHooks, requestPrivateChatToken, "Game::Hall::ChatMsgMgr");
  static std::function<void()> closePrivateChat;
  KORVEL_HOOK(HallWindowHooks, closePrivateChat, "Game::Hall::InstallSocial");
  // ---- music and analytics ----
  static std::function<void(const std::string& path, float seconds)> fadeInMusic;
  KORVEL_HOOK(HallWindowHooks, fadeInMusic, "MusicManager");
  // An attribution or analytics event by name.
  static std::function<void(const std::string& name)> trackEvent;
  KORVEL_HOOK(HallWindowHooks, trackEvent, "UmengGameManager");

  static void Reset();
};

}  // namespace Game::Hall
