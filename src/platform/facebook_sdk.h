#pragma once
// Our own stand-in for the Facebook SDK: the operations the client uses (initialise with its
// callbacks, app activation, login with read permissions, logout, graph requests, app requests)
// with the results scripted by whoever drives it (tests, or a developer build). Every call is
// recorded. Results arrive on the main thread, in the order the requests were made, when the
// script completes them. Access tokens are never recorded.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Texture2D;
}

namespace platform {

struct FacebookAccessToken {
  std::string tokenString;
  std::string userId;
};

struct FacebookLoginResult {
  bool cancelled = false;
  std::string error;
  // Present on success.
  std::shared_ptr<FacebookAccessToken> accessToken;
  std::string rawResult;
};

enum class FacebookHttpMethod { GET, POST };

// A form field of a graph POST; file fields carry a file name and bytes.
struct FacebookFormField {
  std::string name;
  std::vector<std::uint8_t> bytes;
  std::string fileName;
  std::string mimeType;
};

struct FacebookGraphResult {
  bool cancelled = false;
  std::string error;
  std::string rawResult;
  std::shared_ptr<engine::Texture2D> texture;
};

struct FacebookAppRequestResult {
  bool cancelled = false;
  std::string error;
  std::string rawResult;
};

class FacebookSdk {
 public:
  using LoginCallback = std::function<void(const FacebookLoginResult&)>;
  using GraphCallback = std::function<void(const FacebookGraphResult&)>;
  using AppRequestCallback = std::function<void(const FacebookAppRequestResult&)>;

  static FacebookSdk& Instance();

  // ---- the SDK's surface ----
  bool IsInitialized() const { return initialized_; }
  bool IsLoggedIn() const { return loggedIn_; }
  // The init-complete callback runs when the script completes the initialisation; the
  // visibility callback whenever the SDK's own screen is shown (true) or hidden (false).
  void Init(std::function<void()> onInitComplete, std::function<void(bool shown)> onHideUnity);
  void ActivateApp();
  void LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginCallback callback);
  void LogOut();
  void API(const std::string& path, FacebookHttpMethod method, GraphCallback callback,
           std::vector<FacebookFormField> form = {});
  void AppRequest(const std::string& message, const std::string& title, AppRequestCallback callback);

  // ---- the script ----
  struct Call {
    std::string what;    // "Init", "ActivateApp", "LogIn", "LogOut", "API GET", "API POST", "AppRequest"
    std::string detail;  // permissions, path, message and title
  };
  const std::vector<Call>& calls() const { return calls_; }
  size_t CountCalls(const std::string& what) const;
  size_t pendingLogins() const { return logins_.size(); }
  size_t pendingGraphs() const { return graphs_.size(); }
  size_t pendingAppRequests() const { return appRequests_.size(); }
  // The form of the oldest pending graph request.
  const std::vector<FacebookFormField>* PendingGraphForm() const;

  // Finishes the pending initialisation: `initialized` tells how it went.
  void CompleteInit(bool initialized);
  // Shows or hides the SDK's own screen.
  void ShowScreen(bool shown);
  // Completes the oldest pending login; a result with a token logs the SDK in.
  void CompleteLogin(const FacebookLoginResult& result);
  void CompleteGraph(const FacebookGraphResult& result);
  void CompleteAppRequest(const FacebookAppRequestResult& result);

  // Back to a fresh, uninitialised SDK with nothing recorded.
  void Reset();

 private:
  FacebookSdk() = default;
  bool initialized_ = false;
  bool loggedIn_ = false;
  std::function<void()> onInit_;
  std::function<void(bool)> onHide_;
  std::vector<LoginCallback> logins_;
  std::vector<std::pair<GraphCallback, std::vector<FacebookFormField>>> graphs_;
  std::vector<AppRequestCallback> appRequests_;
  std::vector<Call> calls_;
};

}  // namespace platform
