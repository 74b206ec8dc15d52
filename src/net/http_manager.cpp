#include "net/http_manager.h"

#include "assets/files/picture_manager.h"
#include "core/app_config.h"
#include "core/localization.h"
#include "engine/log.h"
#include "engine/net/url.h"
#include "engine/net/web_request.h"
#include "engine/outside_text.h"
#include "engine/resources/texture2d.h"
#include "net/http_helper.h"
#include "net/net_context.h"

namespace {

using Task = VantWebRequestTask;

std::shared_ptr<Task> MakeTask(const std::string& url, DownLoadType type) {
  auto t = std::make_shared<Task>();
  t->url = url;
  t->downLoadType = type;
  return t;
}

void LogJsonRequest(const std::string& url, const nlohmann::ordered_json& body) {
  // Requests to a service known to be down would repeat its one line every few seconds.
  if (engine::WebRequest::IsKnownUnreachable(url)) return;
  engine::Debug::Log("Request URL:" + engine::LoggableUrl(url) + "  jsondata:" +
                     HttpHelper::RedactForLog(body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)));
}

// Logs the answer and says whether it goes to the feature. Any answer within the JSON limits is
// passed on whatever it holds (one that is not of the common shape is worth a line naming its
// address); one past them is one line and the feature's error path, so no handler walks it.
// Addresses are logged without their query (engine::LoggableUrl): a signed address carries its
// signature there.
bool AcceptAnswer(const std::string& url, const std::string& text, const HttpManager::TextAction& error) {
  const std::string shown = engine::LoggableUrl(url);
  engine::JsonRefusal refusal = engine::JsonRefusal::None;
  const auto j = engine::ParseOutsideJson(text, "HttpResponse URL:" + shown, &refusal);
  if (refusal != engine::JsonRefusal::None) {
    if (error) error("answer refused: " + engine::DescribeRefusal(refusal, text.size()));
    return false;
  }
  if (j.is_discarded()) {
    engine::Debug::Log("HttpResponse URL:" + shown + " jsonData:" + engine::LogText(text));
    engine::Debug::LogWarning("HttpResponse is not JSON, url:" + shown);
    return true;
  }
  engine::Debug::Log("HttpResponse URL:" + shown + " jsonData:" + HttpHelper::RedactValueForLog(j));
  if (!j.is_object() || !j.contains("resultCode") || !j["resultCode"].is_number_integer())
    engine::Debug::LogWarning("HttpResponse has no integer resultCode, url:" + shown);
  return true;
}

// The finish step of text answers.
std::function<void(engine::WebRequest&)> Forward(const std::string& url, HttpManager::TextAction finish,
                                                 HttpManager::TextAction error) {
  return [url, finish = std::move(finish), error = std::move(error)](engine::WebRequest& r) {
    const std::string text = r.text();
    if (AcceptAnswer(url, text, error) && finish) finish(text);
  };
}

std::function<void(engine::WebRequest&)> ForwardWeb(const std::string& url, std::any webView, std::string key,
                                                     HttpManager::WebAction finish, HttpManager::TextAction error) {
  return [url, webView = std::move(webView), key = std::move(key), finish = std::move(finish),
          error = std::move(error)](engine::WebRequest& r) {
    const std::string text = r.text();
    if (AcceptAnswer(url, text, error) && finish) finish(text, url, webView, key);
  };
}

// The error step: the transport's error text, or the answer body.
enum class ErrorText { Transport, Body };
std::function<void(engine::WebRequest&, Task&)> OnError(ErrorText kind, HttpManager::TextAction error) {
  return [kind, error = std::move(error)](engine::WebRequest& r, Task& t) {
    if (!error) return;
    error(kind == ErrorText::Transport ? t.error : r.text());
  };
}

}  // namespace

HttpManager::HttpManager() {
  InstallNetContext();
  // The picture cache sits below this layer and downloads through the texture queue.
  PictureManager::downloader = [](const std::string& url, PictureManager::TextureCallback finish,
                                  std::function<void(const std::string&)> error) {
    HttpManager::Instance().SendHttpDownTexture(url, std::move(finish), std::move(error));
  };
  PictureManager::reportingDownloader = [](const std::string& url, PictureManager::TextureCallback finish,
                                           std::function<void(const std::string&)> error) {
    HttpManager::Instance().SendHttpDownTextureOrFail(url, std::move(finish), std::move(error));
  };
}

void HttpManager::InstallNetContext() {
  net::NetContext::userAgent = [] { return VantWebRequestManager::GetUserAgent(); };
  net::NetContext::preRelease = [] {
    AppConfig& cfg = AppConfig::Instance();
    return net::PreRelease{cfg.isPrePublic, cfg.PreHeaderKey, cfg.PreHeaderValue};
  };
  // The web pages (share and landing pages) follow the language the player reads.
  net::NetContext::languageId = [] {
    const LanguageType language = Trelm::UGUIPro::LocalizationManager::Instance().CurrentLanguage();
    return language == LanguageType::None ? std::optional<int>() : std::optional<int>(static_cast<int>(language));
  };
}

VantWebRequestManager& HttpManager::Queue() { return *VantWebRequestManager::Instance(); }

void HttpManager::StartRequestScrect(const std::string& url, const nlohmann::ordered_json& body, TextAction finish,
                                     TextAction error) {
  auto t = MakeTask(url, DownLoadType::SCRECTPOST);
  t->jsonBody = body;
  t->onFinish = Forward(url, std::move(finish), error);
  t->onError = OnError(ErrorText::Transport, std::move(error));
  LogJsonRequest(url, body);
  Queue().AddTask(std::move(t));
}

void HttpManager::StartRequestScrect(const std::string& url, std::any webView, const nlohmann::ordered_json& body,
                                     WebAction finish, const std::string& onlyKey, TextAction error) {
  auto t = MakeTask(url, DownLoadType::SCRECTPOST);
  t->jsonBody = body;
  t->onFinish = ForwardWeb(url, std::move(webView), onlyKey, std::move(finish), error);
  // A page's request never leaves the address that was checked for it.
  t->followRedirects = false;
  t->onError = OnError(ErrorText::Transport, std::move(error));
  LogJsonRequest(url, body);
  Queue().AddTask(std::move(t));
}

void HttpManager::SendHttpGet(const std::string& url, TextAction finish, TextAction error) {
  auto t = MakeTask(url, DownLoadType::SCRECTGET);
  t->onFinish = Forward(url, std::move(finish), error);
  t->onError = OnError(ErrorText::Body, std::move(error));
  engine::Debug::Log("Request URL:" + engine::LoggableUrl(url) + "  jsondata:");
  Queue().AddTask(std::move(t));
}

void HttpManager::SendHttpGet(const std::string& url, std::any webView, WebAction finish, const std::string& onlyKey,
                              TextAction error) {
  auto t = MakeTask(url, DownLoadType::SCRECTGET);
  t->onFinish = ForwardWeb(url, std::move(webView), onlyKey, std::move(finish), error);
  // A page's request never leaves the address that was checked for it.
  t->followRedirects = false;
  t->onError = OnError(ErrorText::Body, std::move(error));
  engine::Debug::Log("Request URL:" + engine::LoggableUrl(url) + "  jsondata:");
  Queue().AddTask(std::move(t));
}

void HttpManager::SendHttpPost(const std::string& url, const WebForm& form, TextAction finish, TextAction error) {
  auto t = MakeTask(url, DownLoadType::POST);
  t->form = form;
  t->onFinish = Forward(url, std::move(finish), error);
  t->onError = OnError(ErrorText::Body, std::move(error));
  nlohmann::json shown = nlohmann::json::object();
  for (const auto& [k, v] : form) shown[k] = v;
  engine::Debug::Log("Request URL:" + engine::LoggableUrl(url) + "  param:" + HttpHelper::RedactForLog(shown.dump()));
  Queue().AddTask(std::move(t));
}

void HttpManager::SendHttpDownTexture(const std::string& url,
                                      std::function<void(std::shared_ptr<engine::Texture2D>)> finish, TextAction) {
  SendHttpDownTextureOrFail(url, std::move(finish), {});
}

void HttpManager::SendHttpDownTextureOrFail(const std::string& url,
                                            std::function<void(std::shared_ptr<engine::Texture2D>)> finish,
                                            TextAction failed) {
  auto t = MakeTask(url, DownLoadType::TEXTURE);
  t->onSpriteFinish = [url, finish = std::move(finish)](engine::WebRequest& r, Task&, std::shared_ptr<engine::Sprite>) {
    const auto& data = r.data();
    if (data.empty())
      engine::Debug::Log("DownData is NUll");
    else
      engine::Debug::Log("DownData" + std::to_string(data.size()));
    engine::Debug::Log("DownData txt" + std::to_string(data.size()) + " bytes   url:" + engine::LoggableUrl(url));
    if (finish) finish(r.texture());
  };
  // A failure reaches only `failed` (none for the plain download); the queue still frees its
  // place.
  t->onError = [failed = std::move(failed)](engine::WebRequest& r, Task&) {
    if (failed) failed(r.error());
  };
  Queue().AddTextureTask(std::move(t));
}

void HttpManager::SendHttpDownSprite(const std::string& url, std::function<void(std::shared_ptr<engine::Sprite>)> finish,
                                     TextAction error) {
  auto t = MakeTask(url, DownLoadType::SPRITE);
  t->onSpriteFinish = [finish = std::move(finish)](engine::WebRequest&, Task&, std::shared_ptr<engine::Sprite> s) {
    if (finish) finish(std::move(s));
  };
  t->onError = OnError(ErrorText::Transport, std::move(error));
  Queue().AddTextureTask(std::move(t));
}
