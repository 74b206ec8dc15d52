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

#include "engine/object.h"

namespace platform {
class WebView;
}

namespace device {

// Logs once per hook name that the hook was read before its owner installed it.
void LogMissingHook(std::string_view hook);

// Hook defaults: log once that the hook is missing, then do nothing or give `answer`.
template <class... A>
std::function<void(A...)> MissingCall(const char* hook) {
  return [hook](A...) { LogMissingHook(hook); };
}
template <class R>
std::function<R()> MissingValue(const char* hook, R answer) {
  return [hook, answer] {
    LogMissingHook(hook);
    return answer;
  };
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
  // The microphone switch of the Domino and of the Ludo table window (OpenMicro and
  // CloseMicro); the owner skips a table window that is not open.
  static inline std::function<void()> openDominoMicro = MissingCall("openDominoMicro");
  static inline std::function<void()> closeDominoMicro = MissingCall("closeDominoMicro");
  static inline std::function<void()> openLudoMicro = MissingCall("openLudoMicro");
  static inline std::function<void()> closeLudoMicro = MissingCall("closeLudoMicro");
  // Whether the player only watches the Ludo table.
  static inline std::function<bool()> ludoWatching = MissingValue("ludoWatching", false);
  // The hall message manager's report of the push token (HallMsgMgr::SavePushToken).
  static inline std::function<void(const std::string& token)> savePushToken =
      MissingCall<const std::string&>("savePushToken");

  // The web pages' calls into the features (the web-view bridge):
  // the chat's private share message to a player (ChatMsgMgr::SendMsg);
  static inline std::function<void(const SharePlayer& to, const ChatShare& body)> sendShareMessage =
      [](const SharePlayer&, const ChatShare&) { LogMissingHook("sendShareMessage"); };
  // a friend request (AddFriendLogicCtrl::SendAddFriendRequest; kind 3 is "from a page");
  static inline std::function<void(int32_t fromId, int32_t toId, int32_t kind)> sendFriendRequest =
      [](int32_t, int32_t, int32_t) { LogMissingHook("sendFriendRequest"); };
  // a statistics report with its extra JSON, null when none (HallMsgMgr::ReportEvent);
  static inline std::function<void(int32_t eventId, int32_t eventType, const nlohmann::json* ext)> reportEvent =
      [](int32_t, int32_t, const nlohmann::json*) { LogMissingHook("reportEvent"); };
  // the currency balances asked for again (the account record's currency refresh);
  static inline std::function<void()> refreshCurrency = [] { LogMissingHook("refreshCurrency"); };
  // the activity root's red points (EventRootLogicCtrl::EventRedPointInfoRequest);
  static inline std::function<void(bool onlyRedPoint)> eventRedPointInfoRequest = [](bool) {
    LogMissingHook("eventRedPointInfoRequest");
  };
  // the skin tab red dots (SkinMsgMgr::SendGetSkinTabelRedDotRequest);
  static inline std::function<void(int32_t tab, bool flag)> skinTabRedDotRequest = [](int32_t, bool) {
    LogMissingHook("skinTabRedDotRequest");
  };
  // the task go-to, closing the named window (TaskGotoManager::GotoTask);
  static inline std::function<void(int32_t taskId, const std::string& windowToClose)> gotoTask =
      [](int32_t, const std::string&) { LogMissingHook("gotoTask"); };
  // the page relay (EventNoticeMsgMgr::SendHtmlGetRequest / SendHtmlPostRequest), whose answer
  // comes back through WebViewTool::SendServeInfoToHtml.
  static inline std::function<void(const std::string& url, engine::Weak<platform::WebView> view, const std::string& key)>
      htmlGetRequest = [](const std::string&, engine::Weak<platform::WebView>, const std::string&) {
        LogMissingHook("htmlGetRequest");
      };
  static inline std::function<void(const std::string& url, engine::Weak<platform::WebView> view,
                                   const nlohmann::json& body, const std::string& key)>
      htmlPostRequest = [](const std::string&, engine::Weak<platform::WebView>, const nlohmann::json&,
                           const std::string&) { LogMissingHook("htmlPostRequest"); };

  // tableVoiceOff and the microphone, watching and push-token hooks back to their logging
  // defaults (tests).
  static void Reset();
};

}  // namespace device
