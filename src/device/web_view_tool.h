#pragma once
// The one place of the protocol between the service's web pages and the game. A page sends
// a message address whose path names an action and whose query carries text arguments; the
// windows that host a web view pass those messages to HandleWebMessage. The game answers by
// calling one of the page's fixed functions with one JSON argument that the bridge writes
// itself, so no text from outside ever becomes script.
//
//   view->OnMessageReceived.Add(... WebViewTool::Instance().HandleWebMessage(view, message) ...);
//   view->OnShouldClose = [](platform::WebView* v) { return WebViewTool::Instance().OnWebViewShouldClose(v); };
//
// Only pages on the hosts of the setting "WebViewTool.PageHosts" (https, default port) are
// listened to, and a page's request relay reaches only the service's own API bases.
// Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/singleton.h"
#include "engine/resources/outside_picture.h"
#include "platform/web_view.h"

namespace engine {
class Texture2D;
}

// The page functions the game calls.
enum class PageFunction { GetUserInfo, RequestServeInfo, ShowToastTip, ReFreshPage, SavePhotoTip };

class WebViewTool : public Singleton<WebViewTool> {
 public:
  static constexpr const char* kPageHostsSetting = "WebViewTool.PageHosts";
  static constexpr const char* kEventRootWindow = "EventRootWindow";
  static constexpr const char* kStorePackage = "com.android.vending";
  static constexpr const char* kWritePermission = "android.permission.WRITE_EXTERNAL_STORAGE";
  static constexpr const char* kReadPermission = "android.permission.READ_EXTERNAL_STORAGE";
  static constexpr int32_t kFriendRequestFromPage = 3;
  // Limits of a page's picture.
  static constexpr int32_t kMaxPictureSide = engine::OutsidePicture::kMaxSide;
  static constexpr size_t kMaxPictureText = 16u * 1024u * 1024u;
  // Raw messages and arguments are logged up to this many characters.
  static constexpr size_t kLogCut = 256;

  // Keeps the web view's copy of the app region current (core::HelperContext::webViewRegion).
  static void Install();
  // The entry's start-up step: web views do not move for the soft keyboard.
  static void KeyboardAvoidanceOff();

  static const char* FunctionName(PageFunction function);
  // The script that calls `function` with `argument` (none: no argument). The JSON is the
  // bridge's own writing, with U+2028, U+2029 and "</" escaped as well.
  static std::string PageCall(PageFunction function, const nlohmann::json* argument);
  // Nothing when the web view is gone.
  void SendDataToHtml(platform::WebView* webView, PageFunction function, const nlohmann::json* argument = nullptr);
  void HandleWebMessage(platform::WebView* webView, const platform::WebViewMessage& message);
  // The notice window's should-close handler: its web views never close themselves.
  bool OnWebViewShouldClose(platform::WebView* webView);
  // A relayed page request was answered: the page gets {"serveInfo", "requestUrl", "onlyKey"};
  // nothing when the web view is gone or the answer is no JSON.
  // The page gets it only while it is shown: an answer for a page that is gone (the view
  // navigated or was destroyed) is dropped with a log line.
  void SendServeInfoToHtml(const std::string& answer, const std::string& requestUrl,
                           const platform::WebViewPage& page, const std::string& onlyKey);

  void ShareFuction(platform::WebView* webView, const std::string& picture, const std::string& shareType,
                    int32_t width, int32_t height);
  void SavePhoto(const std::string& picture, int32_t width, int32_t height, platform::WebView* webView);

  // Persistent data folder + "/" + the local time in ms + ".png".
  static std::string MakePhotoPath();
  // The Base64 body of a picture argument (data address, URL-safe alphabet, escapes).
  static std::string CleanBase64(std::string text);
  static bool IsStoreAppInstalled();

  // Whether a page at `url` may talk to the game: https on the default port, a host of the
  // setting that is also a page host of this build's version type.
  static bool IsAllowedPage(const std::string& url);
  // The page that sent `message`, judged by its own address (not the view's latest): true when
  // it is still shown and allowed; otherwise false, with a log line. Every window that takes
  // page messages asks this first.
  static bool FromServicePage(platform::WebView* webView, const platform::WebViewMessage& message);
  static platform::WebViewPage SenderOf(platform::WebView* webView, const platform::WebViewMessage& message);
  // A log-safe form of a page's text: engine::LogText cut at kLogCut bytes.
  static std::string Cut(std::string_view text);

 private:
  friend class Singleton<WebViewTool>;
  WebViewTool() = default;

  void ShowToastTip(platform::WebView* webView, const std::string& text);
  void ShowToastTip(const platform::WebViewPage& page, const std::string& text);
  // SendDataToHtml while the page is still shown; dropped with a log line otherwise.
  void SendDataToPage(const platform::WebViewPage& page, PageFunction function, const nlohmann::json* argument);
  // Decodes and checks a page's picture and writes it as PNG at MakePhotoPath(); the path,
  // or nothing (logged).
  std::optional<std::string> WritePicture(const std::string& picture, int32_t width, int32_t height);
};
