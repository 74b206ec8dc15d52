#pragma once
// What quick chat needs of features built above it (the player card, heads and frames, the
// social window and the private send). Each default logs once that its
// service is missing and does nothing; the owner installs its hook when it starts. Sounds and
// reports go through the window framework's UIHooks. Main thread.
#include <cstdint>
#include <functional>
#include <string>

#include "core/util/hook_registry.h"
#include "core/util/missing_service.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Trelm::Chat {

struct QuickChatHooks {
  // Whether the social window (the friends and private chat window) is open.
  static inline std::function<bool()> socialWindowOpen = core::MissingService<bool>("social window state", false);
  KORVEL_HOOK(QuickChatHooks, socialWindowOpen, "Game::Hall::TemanWindow");
  // Sends a private message of a kind to the partner of the open private chat.
  static inline std::function<void(const std::string& text, int32_t kind)> sendPrivateMessage =
      core::MissingAction<const std::string&, int32_t>("private chat send");
  KORVEL_HOOK(QuickChatHooks, sendPrivateMessage, "Game::Hall::ChatMsgMgr");
  // Loads a head picture (object holding the head, URL, dynamic head id) and releases it.
  static inline std::function<void(engine::GameObject* head, const std::string& url, int32_t dynamicId)> loadHead =
      core::MissingAction<engine::GameObject*, const std::string&, int32_t>("head pictures");
  KORVEL_HOOK(QuickChatHooks, loadHead, "Game::Hall::InstallShop");
  static inline std::function<void(engine::GameObject* head)> releaseHead =
      core::MissingAction<engine::GameObject*>("head pictures");
  KORVEL_HOOK(QuickChatHooks, releaseHead, "Game::Hall::InstallShop");
  // Plays and releases a head frame.
  static inline std::function<void(engine::GameObject* frame, int32_t frameId)> playHeadFrame =
      core::MissingAction<engine::GameObject*, int32_t>("head frames");
  KORVEL_HOOK(QuickChatHooks, playHeadFrame, "Game::Hall::InstallShop");
  static inline std::function<void(engine::GameObject* frame)> releaseHeadFrame =
      core::MissingAction<engine::GameObject*>("head frames");
  KORVEL_HOOK(QuickChatHooks, releaseHeadFrame, "Game::Hall::InstallShop");
  // Opens the player card (sender, game id, muted, mute callback, local position).
  static inline std::function<void(int32_t senderId, int32_t gameId, bool muted, std::function<void(bool)> onMute,
                                   float x, float y)>
      openPlayerCard = core::MissingAction<int32_t, int32_t, bool, std::function<void(bool)>, float, float>("player card");
  KORVEL_HOOK(QuickChatHooks, openPlayerCard, "Game::Hall::InstallShop");
  // The signed-in user's id.
  static inline std::function<int64_t()> signedInUserId = core::MissingService<int64_t>("signed-in user", 0);
  KORVEL_HOOK(QuickChatHooks, signedInUserId, "Game::Hall::UserDataMgr");
};

}  // namespace Trelm::Chat
