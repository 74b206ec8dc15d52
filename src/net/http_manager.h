#pragma once
// The front the features call for HTTP: protected JSON POSTs and GETs (encrypted per request,
// see VantWebRequestManager), form POSTs and picture downloads, plus the two variants that
// carry a web page's request through the game. Each call queues a task and returns at once;
// answers come back as text through the callbacks, on the main thread. Each feature parses
// its own answer ({"resultCode", "resultMsg", "data"}; 200 is success). Request and answer
// texts are logged with their secret-bearing values redacted; headers are never logged.
//
// A plain singleton; its first use installs the user-agent and pre-release providers of the
// connection layer (net::NetContext) and the picture cache's downloader
// (PictureManager::downloader = SendHttpDownTexture). Main thread.
#include <any>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/singleton.h"
#include "net/vant_web_request_manager.h"

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

class HttpManager : public Singleton<HttpManager> {
 public:
  using TextAction = std::function<void(const std::string&)>;
  // (answer, url, web view, the page's key)
  using WebAction =
      std::function<void(const std::string& answer, const std::string& url, const std::any& webView, const std::string& key)>;

  // Protected JSON POST. Error gets the transport error text. The body's members are sent in
  // its own order (the account service reads some bodies by position).
  void StartRequestScrect(const std::string& url, const nlohmann::ordered_json& body, TextAction finish,
                          TextAction error);
  void StartRequestScrect(const std::string& url, std::any webView, const nlohmann::ordered_json& body, WebAction finish,
                          const std::string& onlyKey, TextAction error);
  // Protected GET. Error gets the answer body text (empty for a transport failure).
  void SendHttpGet(const std::string& url, TextAction finish, TextAction error);
  void SendHttpGet(const std::string& url, std::any webView, WebAction finish, const std::string& onlyKey,
                   TextAction error);
  // Form POST. Error gets the answer body text.
  void SendHttpPost(const std::string& url, const WebForm& form, TextAction finish, TextAction error);
  // Picture downloads on the texture queue. A texture failure calls nothing; a sprite failure
  // passes the transport error text.
  void SendHttpDownTexture(const std::string& url, std::function<void(std::shared_ptr<engine::Texture2D>)> finish,
                           TextAction error);
  void SendHttpDownSprite(const std::string& url, std::function<void(std::shared_ptr<engine::Sprite>)> finish,
                          TextAction error);
  // The texture download whose failure passes the transport error text to `failed`
  // (PictureManager::reportingDownloader).
  void SendHttpDownTextureOrFail(const std::string& url,
                                 std::function<void(std::shared_ptr<engine::Texture2D>)> finish, TextAction failed);

  // Installs net::NetContext::userAgent, ::preRelease (from AppConfig) and ::languageId (the
  // localisation's language, none while unset). Runs on first use;
  // the entry calls it at start-up so the game connection sends the same text.
  static void InstallNetContext();

 private:
  friend class Singleton<HttpManager>;
  HttpManager();
  static VantWebRequestManager& Queue();
};
