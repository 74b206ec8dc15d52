#pragma once
// The client's wrapper of the Facebook SDK. Its main job is the sign-in: a Facebook access
// token and user id, which the Facebook login request sends to the account service and account
// security uses to bind or verify a Facebook account. It also initialises the SDK at start-up,
// offers a few graph requests (own name, friends, picture, screenshot post) and the friend
// invitation. The Facebook session never outlives a sign-in: the SDK is logged out before and
// after each one, and the client keeps only the token and the user id.
//
// A component created on first use that keeps its object across scene loads. The access token
// is never logged and leaves the wrapper only for the requests that carry it. Main thread.
#include <functional>
#include <string>
#include <vector>

#include "core/mono_singleton.h"
#include "engine/coroutine.h"

namespace platform {
struct FacebookGraphResult;
}

class FaceBookUtils : public MonoSingleton<FaceBookUtils> {
 public:
  using LoginCallback = std::function<void(bool success, const std::string& error)>;

  void Awake() override;

  // Start-up: initialises the SDK, or reports app activation when it already is.
  void Initialized();
  void InitCallback();
  // The SDK's own screen shown (true) or hidden again (false): the game pauses meanwhile.
  void OnHideUnity(bool isShown);
  // False when the operating-system text names an API level of 23 or lower ("API-23").
  static bool IsFacebookAvailable();

  // A fresh sign-in. Callbacks of sign-ins started before the result are all called with it.
  void Login(LoginCallback cb);
  void LogOut();

  void GetMyInfo();
  void GetFaceBookFriendsList();
  void GetFriendsList(const platform::FacebookGraphResult& result);
  void GetFBFriendInGame(std::function<void()> unused);
  void UpdatePlazaHead();
  void InviteFriends();
  void TakeScreenshot();
  void Share() {}

  // Of the last successful sign-in, until the next. The token is for the requests that carry
  // it (the Facebook login, the account binding) and nothing else.
  const std::string& AccessToken() const { return m_token; }
  const std::string& UserId() const { return m_id; }
  size_t waitingLogins() const { return OnLoginSuccessCallback.size(); }

  static constexpr const char* kPermissions[] = {"gaming_profile", "user_friends", "gaming_user_picture"};

 private:
  void LoginResult(bool success, const std::string& error);
  engine::Coroutine TakeScreenshotRoutine();

  std::vector<LoginCallback> OnLoginSuccessCallback;
  std::function<void()> mShareCallBack;
  std::string m_token;
  std::string m_id;
};
