/*
 * Wraps the Facebook SDK's callback-style calls for sign-in, profile, friends, invitations and
 * screenshots. Login queues the caller's callback and starts the SDK sign-in; its result stores
 * the token and user id and then passes through LoginResult, which ends the session and answers
 * everyone waiting. The graph requests write what they receive into the account context or
 * announce it as a UI event. Callbacks that need this component hold a weak pointer to it and do
 * nothing once it is gone.
 */
#include "account/face_book_utils.h"
#include "account/heads/head_manager.h"

#include <cctype>
#include <regex>

#include <nlohmann/json.hpp>

#include "account/account_context.h"
#include "core/app_config.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "engine/application.h"
#include "engine/outside_text.h"
#include "engine/resources/sprite.h"
#include "engine/resources/texture2d.h"
#include "engine/time.h"
#include "engine/ui/ui_renderer.h"
#include "platform/facebook_sdk.h"
#include "ui/framework/ui_event_control.h"

using platform::FacebookSdk;

namespace {
constexpr int kFacebookLoginType = 3;  // LoginType FACEBOOK
}

void FaceBookUtils::Awake() { engine::Object::DontDestroyOnLoad(gameObject()); }

// The first call starts the SDK, and activation then follows in InitCallback. A call made when the
// SDK is already running reports activation directly, provided the system is supported.
void FaceBookUtils::Initialized() {
  FacebookSdk& sdk = FacebookSdk::Instance();
  if (!sdk.IsInitialized()) {
    engine::Weak<FaceBookUtils> self(this);
    sdk.Init(
        [self] {
          if (FaceBookUtils* f = self.Get()) f->InitCallback();
        },
        [self](bool shown) {
          if (FaceBookUtils* f = self.Get()) f->OnHideUnity(shown);
        });
  } else if (IsFacebookAvailable()) {
    sdk.ActivateApp();
  }
}

void FaceBookUtils::InitCallback() {
  FacebookSdk& sdk = FacebookSdk::Instance();
  // The callback alone does not prove success, so the state is asked again before the SDK is used.
  if (!sdk.IsInitialized()) {
    Debuger::Error("Failed to Initialize the Facebook SDK");
    return;
  }
  if (IsFacebookAvailable()) sdk.ActivateApp();
}

void FaceBookUtils::OnHideUnity(bool isShown) { engine::Time::timeScale = isShown ? 0.0f : 1.0f; }

// Reads the two digits after "API-" in the system text: "API-23" gives 23 and false, "API-24"
// gives 24 and true. A text without this pattern counts as available, so systems that do not
// report an API level pass.
bool FaceBookUtils::IsFacebookAvailable() {
  static const std::regex level("API-([0-9]{2})");
  std::smatch m;
  const std::string& os = engine::SystemInfo::operatingSystem;
  if (!std::regex_search(os, m, level)) return true;
  return std::stoi(m[1].str()) > 23;
}

void FaceBookUtils::Login(LoginCallback cb) {
  // Queued before the SDK is called, so the callback is already waiting however soon the result
  // arrives.
  if (cb) OnLoginSuccessCallback.push_back(std::move(cb));
  FacebookSdk& sdk = FacebookSdk::Instance();
  // Drops any session left over, so that the result below belongs to this sign-in.
  sdk.LogOut();
  const std::vector<std::string> permissions(std::begin(kPermissions), std::end(kPermissions));
  std::string list;
  // The joined text is for the log only; the SDK receives the vector. The result is
  // "gaming_profile,user_friends,gaming_user_picture", with no comma in front of the first name.
  for (const auto& p : permissions) list += (list.empty() ? "" : ",") + p;
  Debuger::Log("FaceBook Login params:{0}", list);
  engine::Weak<FaceBookUtils> self(this);
  sdk.LogInWithReadPermissions(permissions, [self](const platform::FacebookLoginResult& result) {
    FaceBookUtils* f = self.Get();
    if (!f) return;
    // A cancelled sign-in may come with an empty error text, so callers have to go by the success
    // flag and not by whether the error is empty.
    if (result.cancelled || !result.error.empty()) {
      Debuger::Log("AuthCallBack Failed！cancelled:{0} error:{1}", result.cancelled, result.error);
      f->LoginResult(false, result.error);
    } else if (FacebookSdk::Instance().IsLoggedIn() && result.accessToken) {
      // Both values are copied before LoginResult runs, because it logs the SDK out and its
      // callbacks may read AccessToken() and UserId().
      f->m_token = result.accessToken->tokenString;
      f->m_id = result.accessToken->userId;
      f->LoginResult(true, "");
    } else {
      Debuger::Log("AuthCallBack no access token, cancelled:{0}", result.cancelled);
      f->LoginResult(false, result.error);
    }
  });
}

void FaceBookUtils::LoginResult(bool success, const std::string& error) {
  // The waiting callbacks are taken first: one of them may start the next sign-in.
  std::vector<LoginCallback> waiting;
  // Login appends to the member list, so looping over that list directly could have it reallocated
  // under the loop. After the swap, a callback added meanwhile waits for its own result.
  waiting.swap(OnLoginSuccessCallback);
  // Done before the callbacks run; a logout after them would end a sign-in that one of them had
  // just started.
  FacebookSdk::Instance().LogOut();
  for (auto& cb : waiting)
    if (cb) cb(success, error);
}

void FaceBookUtils::LogOut() { FacebookSdk::Instance().LogOut(); }

void FaceBookUtils::GetMyInfo() {
  FacebookSdk& sdk = FacebookSdk::Instance();
  if (!sdk.IsLoggedIn()) return;
  sdk.API("me?fields=id,name,picture", platform::FacebookHttpMethod::GET, [](const platform::FacebookGraphResult& r) {
    if (!r.error.empty() || r.cancelled) return;
    auto j = engine::ParseOutsideJson(r.rawResult, "the Facebook profile");
    // A reply that is not an object, or has no text under "name", leaves the nickname as it was
    // and sends no event.
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) return;
    account::AccountContext::setNickName(j["name"].get<std::string>());
    // Sent after the nickname is stored, so listeners that read it get the new one.
    UIEventControl::Dispatch(UIEventEnum::UserInfoChange);
  });
}

void FaceBookUtils::GetFaceBookFriendsList() {
  engine::Weak<FaceBookUtils> self(this);
  FacebookSdk::Instance().API("me/friends", platform::FacebookHttpMethod::GET,
                              [self](const platform::FacebookGraphResult& r) {
                                if (FaceBookUtils* f = self.Get()) f->GetFriendsList(r);
                              });
}

void FaceBookUtils::GetFriendsList(const platform::FacebookGraphResult& result) {
  if (!result.error.empty() || result.cancelled) return;
  // The reply is stored as raw text; it is not parsed or checked here.
  account::AccountContext::setFacebookFriends(result.rawResult);
}

void FaceBookUtils::GetFBFriendInGame(std::function<void()>) {
  FacebookSdk& sdk = FacebookSdk::Instance();
  if (!sdk.IsLoggedIn()) return;
  sdk.API("/me/friends", platform::FacebookHttpMethod::GET, [](const platform::FacebookGraphResult& r) {
    auto j = engine::ParseOutsideJson(r.rawResult, "the Facebook friends");
    if (j.is_object() && j.contains("data")) Debuger::Log("Facebook friends in game: {0}", j["data"].size());
  });
}

void FaceBookUtils::UpdatePlazaHead() {
  FacebookSdk::Instance().API("/me/picture", platform::FacebookHttpMethod::GET, [](const platform::FacebookGraphResult& r) {
    if (!r.texture) return;
    // The rectangle covers the whole picture. The sprite is kept only when FBTestLogin is on,
    // while the HeadChange event goes out in either case.
    auto sprite = engine::Sprite::Create(
        r.texture, engine::Rect(0, 0, static_cast<float>(r.texture->width()), static_cast<float>(r.texture->height())),
        engine::Vector2(0, 0));
    if (AppConfig::Instance().FBTestLogin) Game::Hall::HeadManager::Instance().testSprite = sprite;
    UIEventControl::Dispatch(UIEventEnum::HeadChange);
  });
}

void FaceBookUtils::InviteFriends() {
  FacebookSdk& sdk = FacebookSdk::Instance();
  if (account::AccountContext::loginType() == kFacebookLoginType && !account::AccountContext::isAutoLogin()) sdk.LogOut();
  const std::string title = Trelm::UGUIPro::LocalizationManager::Instance().GetText("InviteTitle");
  engine::Weak<FaceBookUtils> self(this);
  sdk.AppRequest("Play with me", title, [self](const platform::FacebookAppRequestResult& r) {
    if (r.cancelled) return;
    // The friends are requested again after an invitation that was not cancelled.
    if (FaceBookUtils* f = self.Get()) f->GetFaceBookFriendsList();
    Debuger::Log("Sync Facebook Friends");
  });
}

void FaceBookUtils::TakeScreenshot() { StartCoroutine(TakeScreenshotRoutine()); }

engine::Coroutine FaceBookUtils::TakeScreenshotRoutine() {
  // The capture has to wait until the frame is completely drawn; earlier it could miss part of the
  // picture.
  co_await engine::WaitForEndOfFrame{};
  auto shot = engine::ScreenCapture::CaptureScreenshotAsTexture();
  if (!shot) co_return;
  // The pixels are copied into a texture of the same size without an alpha channel, so the posted
  // PNG carries no transparency from the frame buffer.
  auto rgb = std::make_shared<engine::Texture2D>(shot->width(), shot->height(), engine::TextureFormat::RGB24, false);
  rgb->SetPixels32(shot->GetPixels32());
  rgb->Apply();
  platform::FacebookFormField image;
  image.name = "image";
  image.bytes = rgb->EncodeToPNG();
  image.fileName = "screenshot.png";
  image.mimeType = "image/png";
  FacebookSdk::Instance().API("me/photos", platform::FacebookHttpMethod::POST, [](const platform::FacebookGraphResult&) {},
                              {std::move(image)});
}
