/*
 * Answers messages that a web page sends to the game and calls script functions back in that page.
 * HandleWebMessage first checks the sender through FromServicePage, then picks a branch by the
 * message path, and each branch checks its own arguments before it acts. Replies are built by
 * PageCall and sent either straight to the view or, when the answer comes later, to the remembered
 * page, so that a page opened meanwhile does not receive them. Pictures from a page pass through
 * WritePicture into a file before they are shared or saved.
 */
#include "device/web_view_tool.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>

#include <nlohmann/json.hpp>

#include "assets/config/config_conter.h"
#include "core/app_config.h"
#include "core/crypto/primitives.h"
#include "core/log/debuger.h"
#include "core/settings/settings.h"
#include "core/util/helper_context.h"
#include "core/util/numeric.h"
#include "core/util/time_helper.h"
#include "core/util/utf16.h"
#include "device/device_context.h"
#include "device/mobile_native_api.h"
#include "device/music_manager.h"
#include "device/os_utils.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/net/url.h"
#include "engine/outside_text.h"
#include "engine/resources/outside_picture.h"
#include "engine/resources/texture2d.h"
#include "net/net_context.h"
#include "net/url_define.h"
#include "platform/android_bridge.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_manager.h"

namespace {

using Json = nlohmann::json;
using Args = std::map<std::string, std::string>;

// Null means the argument is absent, which callers treat differently from an empty text. The
// pointer looks into the map and is valid only while that map lives unchanged.
const std::string* Arg(const Args& args, const char* key) {
  auto it = args.find(key);
  return it == args.end() ? nullptr : &it->second;
}

// An integer argument as the runtime parses it; none when it is no int32 number.
std::optional<int32_t> IntOf(const std::string& text) {
  // Parsing in 64 bits first lets the range check see the overflow: "2147483648" gives none
  // instead of wrapping to a negative number.
  const auto v = core::TryParseInt64(text);
  if (!v || *v < std::numeric_limits<int32_t>::min() || *v > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(*v);
}

// A present argument that must be an integer: none when absent or not one.
std::optional<int32_t> RequiredInt(const Args& args, const char* key) {
  const std::string* v = Arg(args, key);
  return v ? IntOf(*v) : std::nullopt;
}

// Broken bytes do not survive the trip to UTF-16 and back unchanged, so a difference marks the
// text as invalid.
bool ValidUtf8(const std::string& s) { return core::Utf16ToUtf8(core::Utf8ToUtf16(s)) == s; }

// An unknown key is shown as it stands, so the toast is never left without a text.
std::string ToastText(const std::string& key) {
  auto data = ConfigConter::GetToastData(key);
  return data ? data->value : key;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::vector<std::string> PageHosts() {
  std::vector<std::string> hosts;
  const std::string text = core::Settings::Shared()->Get(WebViewTool::kPageHostsSetting).value_or("");
  // Splits at commas, trims blanks and tabs, and skips empty entries: " A.com, ,b.com" gives
  // "a.com" and "b.com". The setting is read again on each call, and an absent one gives an empty
  // list, with which IsAllowedPage refuses every page.
  size_t start = 0;
  while (start <= text.size()) {
    const size_t comma = text.find(',', start);
    std::string host = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    host.erase(0, host.find_first_not_of(" \t"));
    host.erase(host.find_last_not_of(" \t") + 1);
    if (!host.empty()) hosts.push_back(Lower(host));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return hosts;
}

}  // namespace

void WebViewTool::Install() {
  core::HelperContext::webViewRegion = [](AppRegion region) { platform::WebView::appRegion = static_cast<int>(region); };
}

void WebViewTool::KeyboardAvoidanceOff() { platform::WebView::SetAllowKeyboardAvoidance(false); }

const char* WebViewTool::FunctionName(PageFunction function) {
  switch (function) {
    case PageFunction::GetUserInfo: return "GetUserInfo";
    case PageFunction::RequestServeInfo: return "RequestServeInfo";
    case PageFunction::ShowToastTip: return "ShowToastTip";
    case PageFunction::ReFreshPage: return "ReFreshPage";
    case PageFunction::SavePhotoTip: return "SavePhotoTip";
  }
  return "";
}

// Builds one complete script statement. A null argument gives "ReFreshPage();", while an object
// gives the name with the JSON text between the parentheses.
std::string WebViewTool::PageCall(PageFunction function, const Json* argument) {
  std::string call = FunctionName(function);
  if (!argument) return call + "();";
  // Broken UTF-8 in a value is replaced rather than refused, so a call always goes out whole.
  std::string text = argument->dump(-1, ' ', false, Json::error_handler_t::replace);
  // JSON may carry the line separators raw, which older script engines end a line at, and a
  // "</" that would end a script element of the page.
  std::string safe;
  safe.reserve(text.size());
  // The replacements are JSON escapes, so the page's script reads back the same characters. Each
  // match advances i by one less than its length because the loop adds the last step: a separator
  // is three bytes, "</" is two.
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 3, "\xE2\x80\xA8") == 0) {
      safe += "\\u2028";
      i += 2;
    } else if (text.compare(i, 3, "\xE2\x80\xA9") == 0) {
      safe += "\\u2029";
      i += 2;
    } else if (text.compare(i, 2, "</") == 0) {
      safe += "<\\/";
      i += 1;
    } else {
      safe += text[i];
    }
  }
  return call + "(" + safe + ");";
}

void WebViewTool::SendDataToHtml(platform::WebView* webView, PageFunction function, const Json* argument) {
  if (!engine::Object::IsAlive(webView)) return;
  webView->EvaluateJavaScript(PageCall(function, argument));
}

void WebViewTool::SendDataToPage(const platform::WebViewPage& page, PageFunction function, const Json* argument) {
  // Tests the page and not just the view: a view can be alive and already show another page, which
  // must not get an answer meant for the earlier one.
  platform::WebView* view = page.Shown();
  if (!view) {
    Debuger::Log("the answer {0} to the page at {1} is dropped: that page is no longer shown", FunctionName(function),
                 engine::LoggableUrl(page.url));
    return;
  }
  SendDataToHtml(view, function, argument);
}

void WebViewTool::ShowToastTip(platform::WebView* webView, const std::string& text) {
  const Json arg = {{"content", text}};
  SendDataToHtml(webView, PageFunction::ShowToastTip, &arg);
}

void WebViewTool::ShowToastTip(const platform::WebViewPage& page, const std::string& text) {
  const Json arg = {{"content", text}};
  SendDataToPage(page, PageFunction::ShowToastTip, &arg);
}

bool WebViewTool::OnWebViewShouldClose(platform::WebView*) { return false; }

std::string WebViewTool::Cut(std::string_view text) { return engine::LogText(text, kLogCut); }

// Dereferences webView, so callers check that it is alive first.
platform::WebViewPage WebViewTool::SenderOf(platform::WebView* webView, const platform::WebViewMessage& message) {
  // A message the stand-in did not stamp comes from the page shown now.
  if (message.Page == 0) return webView->CurrentPage();
  return platform::WebViewPage{engine::Weak<platform::WebView>(webView), message.Page, message.PageUrl};
}

// The sender has to pass three tests in turn: the view is alive, the page that sent the message is
// still the one shown, and its address is allowed. The address tested is the sender's own, since
// the view may have moved on since the message was sent.
bool WebViewTool::FromServicePage(platform::WebView* webView, const platform::WebViewMessage& message) {
  if (!engine::Object::IsAlive(webView)) return false;
  const platform::WebViewPage sender = SenderOf(webView, message);
  if (!sender.Shown()) {
    Debuger::Warn("web page message {0} dropped: the page at {1} that sent it is no longer shown", Cut(message.Path),
                  engine::LoggableUrl(sender.url));
    return false;
  }
  if (!IsAllowedPage(sender.url)) {
    Debuger::Warn("web page message {0} dropped: the page at {1} is not one of the service's pages", Cut(message.Path),
                  engine::LoggableUrl(sender.url));
    return false;
  }
  return true;
}

// A host must appear both in the page-hosts setting and among URLDefine::PageOrigins, over https
// on port 443. Hosts are compared whole and in lower case, so a subdomain of a listed host does
// not match.
bool WebViewTool::IsAllowedPage(const std::string& url) {
  const auto page = engine::ParseUrl(url);
  if (!page || page->scheme != "https" || page->port != 443) return false;
  const std::string host = Lower(page->host);
  const auto hosts = PageHosts();
  if (std::find(hosts.begin(), hosts.end(), host) == hosts.end()) return false;
  // Of the listed hosts only those of this build's version type: a release client never
  // hands its player's token to a page of a test host.
  for (const std::string& origin : URLDefine::PageOrigins()) {
    const auto own = engine::ParseUrl(origin + "/");
    if (own && own->scheme == "https" && own->port == 443 && Lower(own->host) == host) return true;
  }
  return false;
}

void WebViewTool::HandleWebMessage(platform::WebView* webView, const platform::WebViewMessage& message) {
  if (!engine::Object::IsAlive(webView)) return;
  const std::string& path = message.Path;
  // Runs before the dispatch because the branches below hand out the account token, write files
  // and send requests in the player's name.
  if (!FromServicePage(webView, message)) return;
  Debuger::Log("message.Path:{0}##webView={1},msg={2}", Cut(path), webView->gameObject()->name(), Cut(message.RawMessage));
  const Args& args = message.Args;
  if (!args.empty()) {
    Json params = Json::object();
    for (const auto& [k, v] : args) params[k] = v;
    // The arguments have not been checked for UTF-8 yet, and a strict dump throws on broken bytes;
    // the replace handler keeps this log line from ending the call.
    Debuger::Log("H5Param={0}", Cut(params.dump(-1, ' ', false, Json::error_handler_t::replace)));
  }
  if (path.empty()) return;
  // Checked once here for all branches, since several put the texts into JSON or pass them on. One
  // bad key or value drops the whole message.
  for (const auto& [k, v] : args) {
    if (!ValidUtf8(k) || !ValidUtf8(v)) {
      Debuger::Error("web page message {0} dropped: the argument {1} is not UTF-8 text", Cut(path), Cut(k));
      return;
    }
  }

  if (path == "AgreeSavePhoto") {
    OSUtils::RequestPermission({kWritePermission, kReadPermission});
  } else if (path == "ShareImage" || path == "SavePhoto") {
    const std::string* picture = Arg(args, "picUrl");
    const auto width = RequiredInt(args, "width");
    const auto height = RequiredInt(args, "height");
    // SavePhoto has no shareType, so a filler 0 lets both messages share the check below. The 0 is
    // not passed on.
    const auto shareType = path == "ShareImage" ? RequiredInt(args, "shareType") : std::optional<int32_t>(0);
    if (!picture || !width || !height || !shareType) {
      Debuger::Error("web page message {0} dropped: picUrl, width, height{1} are required, the numbers as integers",
                     path, std::string(path == "ShareImage" ? " and shareType" : ""));
      return;
    }
    if (path == "ShareImage") {
      ShareFuction(webView, *picture, std::to_string(*shareType), *width, *height);
    } else {
      SavePhoto(*picture, *width, *height, webView);
    }
  } else if (path == "GetUserInfo") {
    AppConfig& cfg = AppConfig::Instance();
    const Json user = {{"idx", net::NetContext::userId()},
                       {"token", core::HelperContext::accountToken()},
                       {"appVersion", cfg.appVersion},
                       {"timespan", TimeHelper::GetServerTimeMs()},
                       {"deviceType", static_cast<int32_t>(cfg.DeviceType)},
                       {"deviceId", cfg.DeviceId}};
    // The reply can go straight to the view: it is sent within the same call in which
    // FromServicePage found the sender still shown.
    SendDataToHtml(webView, PageFunction::GetUserInfo, &user);
  } else if (path == "PlaySound") {
    const std::string* type = Arg(args, "soundType");
    // A missing soundType counts as 1, the click sound, and 2 is the bonus sound. Other integers
    // play nothing and are not logged, while a text such as "abc" is reported and dropped.
    const auto n = type ? IntOf(*type) : std::optional<int32_t>(1);
    if (!n) {
      Debuger::Error("web page message PlaySound dropped: soundType is no integer");
      return;
    }
    const char* sound = *n == 1 ? SoundDefine::ClickPath : *n == 2 ? MusicManager::kBonusPath : nullptr;
    if (sound)
      if (MusicManager* music = MusicManager::Instance()) music->PlaySoundByPath(sound, 5, 1.0f);
  } else if (path == "FriendHelp") {
    const auto idx = RequiredInt(args, "idx");
    const std::string* face = Arg(args, "faceDynamicID");
    const std::string* ornament = Arg(args, "ornamentID");
    // Absent picture ids become 0, but an id that is present and not an integer drops the whole
    // message. The texts below are looser: a missing one is passed on as an empty string.
    const auto faceId = face ? IntOf(*face) : std::optional<int32_t>(0);
    const auto ornamentId = ornament ? IntOf(*ornament) : std::optional<int32_t>(0);
    if (!idx || !faceId || !ornamentId) {
      Debuger::Error("web page message FriendHelp dropped: idx is required, idx, faceDynamicID and ornamentID are integers");
      return;
    }
    auto text = [&args](const char* key) {
      const std::string* v = Arg(args, key);
      return v ? *v : std::string();
    };
    device::SharePlayer player{*idx, text("nickName"), text("faceUrl"), *faceId, *ornamentId};
    device::ChatShare share{text("describeContent"), text("pictureUrl"), text("eventUrl")};
    device::DeviceContext::sendShareMessage(player, share);
  } else if (path == "UpdateSoftware") {
    // The window is hidden before the address is looked at, so it closes even when updateUrl is
    // missing or refused.
    Trelm::UIFramwork::UIManager::Instance().HideWindow(kEventRootWindow);
    if (const std::string* url = Arg(args, "updateUrl")) {
      Debuger::Log("updateUrl={0}", engine::LoggableUrl(*url));
      const auto parsed = engine::ParseUrl(*url);
      // rfind with position 0 can match only at the start, which makes it a prefix test. Other
      // addresses must parse and use https.
      const bool store = url->rfind("market://", 0) == 0;
      if (!store && !(parsed && parsed->scheme == "https")) {
        Debuger::Warn("updateUrl refused: only https and market addresses are opened");
      } else if (IsStoreAppInstalled()) {
        engine::Application::OpenURL(*url);
      } else {
        Trelm::UIFramwork::ToastManager::ShowToast("NotFoundGooglePlay", true);
      }
    }
  } else if (path == "AddFriend") {
    const auto to = RequiredInt(args, "toId");
    if (!to) {
      Debuger::Error("web page message AddFriend dropped: toId is required as an integer");
      return;
    }
    device::DeviceContext::sendFriendRequest(net::NetContext::userId(), *to, kFriendRequestFromPage);
  } else if (path == "DoBuriedPoint") {
    // Unlike RequiredInt, a missing or malformed number turns into 0 and the event is still
    // reported. Only an ext that does not parse stops the report.
    auto intOrZero = [&args](const char* key) {
      const std::string* v = Arg(args, key);
      return v ? IntOf(*v).value_or(0) : 0;
    };
    std::optional<Json> ext;
    if (const std::string* text = Arg(args, "ext")) {
      ext = engine::ParseOutsideJson(*text, "a page's ext argument");
      if (ext->is_discarded()) {
        Debuger::Error("web page message DoBuriedPoint dropped: ext is no JSON");
        return;
      }
    }
    // A null pointer tells the receiver that no ext was sent. Otherwise it points at a local
    // variable that is gone once this branch ends.
    device::DeviceContext::reportEvent(intOrZero("eventId"), intOrZero("eventType"), ext ? &*ext : nullptr);
  } else if (path == "CollectTaskRewards") {
    device::DeviceContext::refreshCurrency();
    device::DeviceContext::eventRedPointInfoRequest(true);
    device::DeviceContext::skinTabRedDotRequest(0, false);
  } else if (path == "RequestServeInfo") {
    const std::string* url = Arg(args, "requestUrl");
    const std::string* type = Arg(args, "requestType");
    if (!url || !type) {
      Debuger::Error("web page message RequestServeInfo dropped: requestUrl and requestType are required");
      return;
    }
    Json body = Json::object();
    if (const std::string* param = Arg(args, "requestParam")) {
      body = engine::ParseOutsideJson(*param, "a page's request parameters");
      if (!body.is_object()) {
        Debuger::Error("web page message RequestServeInfo dropped: requestParam is no JSON object");
        return;
      }
    }
    // Set after the page's parameters are merged, so it replaces a param1 the page sent. The body
    // travels only with the POST below, yet a malformed requestParam drops a GET as well.
    body["param1"] = "1";
    const std::string* only = Arg(args, "onlyKey");
    const std::string key = only ? *only : "empty";
    if (!HttpHead::IsUnderApiBase(*url)) {
      Debuger::Warn("web page request to {0} dropped: it is not under the service's API", engine::LoggableUrl(*url));
      return;
    }
    // The answer goes to the page that asked, and only while it is shown.
    const platform::WebViewPage page = SenderOf(webView, message);
    // Only "1" selects POST; every other requestType is sent as GET.
    if (*type == "1") {
      device::DeviceContext::htmlPostRequest(*url, page, body, key);
    } else {
      device::DeviceContext::htmlGetRequest(*url, page, key);
    }
  } else if (path == "TaskGo") {
    const std::string* task = Arg(args, "taskId");
    if (!task) return;
    // A taskId that is no integer is looked up as task 0, whereas a missing one was ignored above.
    // The value "error" marks a task this client cannot open, and the page is then asked to show
    // the update toast.
    const int32_t id = IntOf(*task).value_or(0);
    if (ConfigConter::GetGoToTaskValue(id) == "error") {
      ShowToastTip(webView, ToastText("UpdateLatestVersion"));
    } else {
      device::DeviceContext::gotoTask(id, kEventRootWindow);
    }
  }
}

// Takes the answer to a RequestServeInfo request together with the page remembered when it was
// sent. The shown check comes before parsing, so an answer nobody waits for costs no work.
void WebViewTool::SendServeInfoToHtml(const std::string& answer, const std::string& requestUrl,
                                      const platform::WebViewPage& page, const std::string& onlyKey) {
  if (!page.Shown()) {
    Debuger::Log("the answer to {0} is dropped: the page at {1} that asked is no longer shown",
                 engine::LoggableUrl(requestUrl), engine::LoggableUrl(page.url));
    return;
  }
  Json serveInfo = engine::ParseOutsideJson(answer, "the answer for a page");
  if (serveInfo.is_discarded()) {
    Debuger::Error("the answer to the page's request {0} is no JSON ({1} bytes); the page gets nothing",
                   engine::LoggableUrl(requestUrl), answer.size());
    return;
  }
  // The address and onlyKey are echoed so that the page can match the answer to its request when
  // several are under way. A page that sent no onlyKey gets "empty" back.
  const Json arg = {{"serveInfo", std::move(serveInfo)}, {"requestUrl", requestUrl}, {"onlyKey", onlyKey}};
  // The answer may carry the player's data: its address and size are enough for the log.
  Debuger::Error("传递给H5页面的数据={0} ({1} bytes)", engine::LoggableUrl(requestUrl), answer.size());
  SendDataToPage(page, PageFunction::RequestServeInfo, &arg);
}

std::string WebViewTool::MakePhotoPath() {
  return engine::Application::persistentDataPath + "/" + std::to_string(TimeHelper::GetLocalTimestampMs()) + ".png";
}

// Undoes what a data address and URL transport do to Base64. Everything up to "base64," goes,
// seven characters counted from the match, a blank or '-' becomes '+', and '_' becomes '/':
// "data:image/png;base64,A-_B" gives "A+/B".
std::string WebViewTool::CleanBase64(std::string text) {
  if (const auto at = text.find("base64,"); at != std::string::npos) text = text.substr(at + 7);
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '%' || c == ',') continue;
    if (c == ' ' || c == '-') c = '+';
    if (c == '_') c = '/';
    out += c;
  }
  return out;
}

bool WebViewTool::IsStoreAppInstalled() {
  auto activity = platform::AndroidBridge::CurrentActivity();
  // Without an activity the answer is no, and UpdateSoftware shows its toast instead of opening
  // the address.
  if (!activity) return false;
  const auto packages = activity->getInstalledPackages();
  return std::find(packages.begin(), packages.end(), kStorePackage) != packages.end();
}

// Returns the path of a finished PNG file, or none after logging the reason. Width and height are
// only checked against the range; the size of the stored picture comes from the decoded bytes.
std::optional<std::string> WebViewTool::WritePicture(const std::string& picture, int32_t width, int32_t height) {
  if (width < 1 || width > kMaxPictureSide || height < 1 || height > kMaxPictureSide) {
    Debuger::Error("page picture refused: {0} x {1} is outside 1..{2}", width, height, kMaxPictureSide);
    return std::nullopt;
  }
  // The length is tested before decoding, so an oversized text is refused without the cost of
  // cleaning and decoding it.
  if (picture.size() > kMaxPictureText) {
    Debuger::Error("page picture refused: {0} bytes of text is more than {1}", picture.size(), kMaxPictureText);
    return std::nullopt;
  }
  const auto bytes = core::crypto::Base64Decode(CleanBase64(picture));
  if (!bytes) {
    Debuger::Error("page picture refused: the text is no Base64");
    return std::nullopt;
  }
  std::string reason;
  auto texture = engine::OutsidePicture::Decode(*bytes, &reason);
  if (!texture) {
    Debuger::Error("page picture refused: {0}", reason);
    return std::nullopt;
  }
  // The picture is encoded afresh, so the file is a PNG whatever accepted format the page sent, in
  // line with the ".png" name.
  const std::vector<uint8_t> png = texture->EncodeToPNG();
  const std::string path = MakePhotoPath();
  // The temporary file sits beside the final one, so the move stays inside one directory and a
  // half-written picture never bears the final name.
  const std::string temp = path + ".part";
  {
    // The inner block ends before the rename, which closes the stream and flushes its buffer
    // first.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!out) {
      Debuger::Error("page picture not written to {0}", temp);
      std::error_code ec;
      std::filesystem::remove(temp, ec);
      return std::nullopt;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    Debuger::Error("page picture not moved to {0}: {1}", path, ec.message());
    std::filesystem::remove(temp, ec);
    return std::nullopt;
  }
  return path;
}

void WebViewTool::ShareFuction(platform::WebView* webView, const std::string& picture, const std::string& shareType,
                               int32_t width, int32_t height) {
  const std::string title = core::HelperContext::text("SegmentShare");
  const auto path = WritePicture(picture, width, height);
  if (!path) return;
  // Remembered now because the share result arrives later through a callback. By then the view may
  // be gone or show another page, and the toast belongs to the page that asked.
  const platform::WebViewPage page = engine::Object::IsAlive(webView) ? webView->CurrentPage() : platform::WebViewPage{};
  struct Target {
    const char* package;
    const char* activity;
    const char* scheme;
    const char* logTag;
    const char* notInstalledToast;
  };
  static const Target kFacebook{"com.facebook.katana", "com.facebook.composer.shareintent.ImplicitShareIntentHandlerDefaultAlias",
                                "fbauth2://", "OnFacebookButtonClick:", "InstallFacebook"};
  static const Target kWhatsApp{"com.whatsapp", "com.whatsapp.contact.picker.ContactPicker", "Whatsapp://",
                                "OnWhatsappButtonClick:", "InstallWhatsApp"};
  static const Target kSystem{"", "", "", "OnShareButtonClick:", nullptr};
  // The dispatcher passes the number through std::to_string, so the texts compared here are plain
  // decimals. Any other type ends without a native call. The targets are static, so the pointer
  // the callback captures stays valid.
  const Target* target = shareType == "1" ? &kFacebook : shareType == "2" ? &kWhatsApp : shareType == "3" ? &kSystem : nullptr;
  if (!target) return;
  OSUtils::NativeShareImage(*path, target->package, target->activity, title, target->scheme, [this, page, target](int32_t code) {
    Debuger::Log("{0}{1}", target->logTag, code);
    // Code 1 leads to the toast that names the app to install. The system share sheet has no such
    // toast, so its code is only logged.
    if (code == 1 && target->notInstalledToast) ShowToastTip(page, ToastText(target->notInstalledToast));
  });
}

void WebViewTool::SavePhoto(const std::string& picture, int32_t width, int32_t height, platform::WebView* webView) {
  // Without the permissions nothing is written; the page is told through SavePhotoTip. An
  // AgreeSavePhoto message from the page then requests the same two permissions, and the page has
  // to send SavePhoto again to get the picture stored.
  if (OSUtils::checkPermissionState({kWritePermission, kReadPermission}) != 0) {
    SendDataToHtml(webView, PageFunction::SavePhotoTip);
    return;
  }
  const auto path = WritePicture(picture, width, height);
  if (!path) return;
  const platform::WebViewPage page = engine::Object::IsAlive(webView) ? webView->CurrentPage() : platform::WebViewPage{};
  // The toast waits for the native side to report success or failure, and is dropped if the asking
  // page is no longer shown by then.
  MobileNativeAPI::Instance().SavePhoto(*path, [this, page](bool ok, const std::string& message) {
    Debuger::Log("SavePhoto:{0} {1}", ok, message);
    ShowToastTip(page, ToastText(ok ? "SaveImageSuccess" : "SaveImageFail"));
  });
}
