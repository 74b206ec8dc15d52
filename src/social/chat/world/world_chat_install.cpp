/*
 * Fills the hall's chat and marquee hooks and the account's marquee clean-up with lambdas that go
 * to the window manager and the marquee facade, and lists three chat classes under HallWorld at
 * file scope.
 */
#include "social/chat/world/world_chat_install.h"

#include "account/account_context.h"
#include "chat/emojipro/emoji_panels.h"
#include "core/type_manager.h"
#include "hall/hall_hooks.h"
#include "hall/hall_world.h"
#include "social/chat/world/marquee.h"
#include "social/chat/world/world_chat.h"
#include "social/chat/world/world_chat_window.h"
#include "ui/framework/ui_manager.h"

namespace Game::Hall {

void LinkWorldChat() {}

void InstallWorldChat() {
  static bool readers = false;
  // The flag keeps the three registrations to the first call. It is set after them, so a
  // registration that throws is tried again on the next call.
  if (!readers) {
    Trelm_EmojiFramework::RegisterEmojiTemplateReaders();
    RegisterMarqueeReaders();
    RegisterWorldChatWindows();
    readers = true;
  }
  HallHooks::openWorldChatWindow = [] { Trelm::UIFramwork::UIManager::Instance().PopUpWindow<WorldChatWindow>(); };
  HallHooks::hideWorldChatWindow = [] { Trelm::UIFramwork::UIManager::Instance().HideWindow("WorldChatWindow"); };
  HallHooks::marquee = [](const KorvelDomino::Hall::MarqueeMessagePub& pub) {
    MarqueeFacade::AddMessages(&pub.marqueemessages(), pub.serverts());
  };
  account::AccountContext::destroyMarquee = [] { MarqueeFacade::DestroyMarquee(); };
}

}  // namespace Game::Hall

KORVEL_WORLD_CLASSES(Game::Hall::HallWorld, Game::Hall::WorldChatDataMgr, Game::Hall::WorldChatMsgMgr,
                     Game::Hall::WorldChatLogicCtrl);
