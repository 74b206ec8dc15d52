#pragma once
// What the device layer reads from the features above it (the game tables). Each owner
// installs its function when its managers are created; until then the default answers
// as if the feature were absent and logs that once. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/util/hook_registry.h"
#include "engine/object.h"

namespace platform {
class WebView;
struct WebViewPage;
}

namespace device {

// Logs once per hook name that the hook was read before its owner installed it.
void LogMissingHook(std::string_view hook);

// Hook defaults: log once that the hook is missing, then do nothing or give `answer`.
template <class... A>
std::function<void(A...)> MissingCall(const char* hook) {
  return core::Standby([hook](A...) { LogMissingHook(hook); });
}
template <class R>
std::function<R()> MissingValue(const char* hook, R answer) {
  return core::Standby([hook, answer] {
    LogMissingHook(hook);
    return answer;
  });
}
// What a page's private share message carries, as the chat's player record and share body
// take them.
struct SharePlayer {
  int32_t Idx = 0;
  std::string nickName;
  std::string faceUrl;
  int32_t faceDynamicID = 0;
  int32_t ornamentID = 0;
};
struct ChatShare {
  std::string Msg;
  std::string ImgUrl;
  std::string Url;
};

struct DeviceContext {
  // The current table's voice-off map (player id -> flag): the Domino table's in the Domino
  // world, the Ludo table's in the Ludo world, empty elsewhere.
  static inline std::function<std::map<int32_t, bool>()> tableVoiceOff =
      MissingValue("tableVoiceOff", std::map<int32_t, bool>());
  KORVEL_HOOK(DeviceContext, tableVoiceOff, "Game::Domino::DominoManager");
  // The microphone switch of the Domino and of the Ludo table window (OpenMicro and
  // CloseMicro); the owner skips a table window that is not open.
  static inline std::function<void()> openDominoMicro = MissingCall("openDominoMicro");
  static inline std::function<void()> closeDominoMicro = MissingCall("closeDominoMicro");
  KORVEL_HOOK(DeviceContext, openDominoMicro, "Game::Domino::UIDomino");
  KORVEL_HOOK(DeviceContext, closeDominoMicro, "Game::Domino::UIDomino");
  static inline std::function<void()> openLudoMicro = MissingCall("openLudoMicro");
  static inline std::function<void()> closeLudoMicro = MissingCall("closeLudoMicro");
  KORVEL_HOOK(DeviceContext, openLudoMicro, "Game::Ludo::UILudo (InstallLudo)");
  KORVEL_HOOK(DeviceContext, closeLudoMicro, "Game::Ludo::UILudo (InstallLudo)");
  // Whether the player only watches the Ludo table.
  static inline std::function<bool()> ludoWatching = MissingValue("ludoWatching", false);
  KORVEL_HOOK(DeviceContext, ludoWatching, "Game::Ludo::LDGameManager (InstallLudo)");
  // The hall message manager's report of the push token (HallMsgMgr::SavePushToken).
  static inline std::function<void(const std::string& token)> savePushToken =
      MissingCall<const std::string&>("savePushToken");
  KORVEL_HOOK(DeviceContext, savePushToken, "Game::Hall::HallMsgMgr");

  // The web pages' calls into the features (the web-view bridge):
  // the chat's private share message to a player (ChatMsgMgr::SendMsg);
  static inline std::function<void(const SharePlayer& to, const ChatShare& body)> sendShareMessage =
      MissingCall<const SharePlayer&, const ChatShare&>("sendShareMessage");
  KORVEL_HOOK(DeviceContext, sendShareMessage, "Game::Hall::ChatMsgMgr");
  // a friend request (AddFriendLogicCtrl::SendAddFriendRequest; kind 3 is "from a page");
  static inline std::function<void(int32_t fromId, int32_t toId, int32_t kind)> sendFriendRequest =
      MissingCall<int32_t, int32_t, int32_t>("sendFriendRequest");
  KORVEL_HOOK(DeviceContext, sendFriendRequest, "Game::Hall::AddFriendLogicCtrl");
  // a statistics report with its extra JSON, null when none (HallMsgMgr::ReportEvent);
  static inline std::function<void(int32_t eventId, int32_t eventType, const nlohmann::json* ext)> reportEvent =
      MissingCall<int32_t, int32_t, const nlohmann::json*>("reportEvent");
  KORVEL_HOOK(DeviceContext, reportEvent, "Game::Hall::HallMsgMgr");
  // the currency balances asked for again (the account record's currency refresh);
  static inline std::function<void()> refreshCurrency = MissingCall("refreshCurrency");
  KORVEL_HOOK(DeviceContext, refreshCurrency, "Game::Hall::UserMsgMgr");
  // the activity root's red points (EventRootLogicCtrl::EventRedPointInfoRequest);
  static inline std::function<void(bool onlyRedPoint)> eventRedPointInfoRequest =
      MissingCall<bool>("eventRedPointInfoRequest");
  KORVEL_HOOK(DeviceContext, eventRedPointInfoRequest, "EventRootLogicCtrl");
  // the skin tab red dots (SkinMsgMgr::SendGetSkinTabelRedDotRequest);
  static inline std::function<void(int32_t tab, bool flag)> skinTabRedDotRequest =
      MissingCall<int32_t, bool>("skinTabRedDotRequest");
  KORVEL_HOOK(DeviceContext, skinTabRedDotRequest, "SkinMsgMgr");
  // the task go-to, closing the named window (TaskGotoManager::GotoTask);
  static inline std::function<void(int32_t taskId, const std::string& windowToClose)> gotoTask =
      MissingCall<int32_t, const std::string&>("gotoTask");
  KORVEL_HOOK(DeviceContext, gotoTask, "TaskGotoManager");
  // the page relay (EventNoticeMsgMgr::SendHtmlGetRequest / SendHtmlPostRequest), whose answer
  // comes back through WebViewTool::SendServeInfoToHtml to the page that asked.
  static inline std::function<void(const std::string& url, const platform::WebViewPage& page, const std::string& key)>
      htmlGetRequest = MissingCall<const std::string&, const platform::WebViewPage&, const std::string&>("htmlGetRequest");
  KORVEL_HOOK(DeviceContext, htmlGetRequest, "EventNoticeMsgMgr");
  static inline std::function<void(const std::string& url, const platform::WebViewPage& page,
                                   const nlohmann::json& body, const std::string& key)>
      htmlPostRequest = MissingCall<const std::string&, const platform::WebViewPage&, const nlohmann::json&,
                                    const std::string&>("htmlPostRequest");
  KORVEL_HOOK(DeviceContext, htmlPostRequest, "EventNoticeMsgMgr");

  // Every hook back to its logging default (tests).
  static void Reset();
};

}  // namespace device
