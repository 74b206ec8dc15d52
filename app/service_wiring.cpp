#include "service_wiring.h"

#include <cstdint>

#include "account/face_book_utils.h"
#include "account/login_msg_mgr.h"
#include "account/user_data_mgr.h"
#include "account/user_msg_mgr.h"
#include "assets/hotupdate/hot_update_context.h"
#include "chat/emojipro/emoji_items.h"
#include "chat/emojipro/emoji_panels.h"
#include "chat/quick/chat_skins.h"
#include "chat/quick/emoji_define.h"
#include "core/world.h"
#include "device/analytics_hooks.h"
#include "device/music_manager.h"
#include "device/os_utils.h"
#include "device/web_view_tool.h"
#include "entry_hooks.h"
#include "games/domino/domino_handle.h"
#include "games/domino/domino_world.h"
#include "games/domino/ui_domino_menu.h"
#include "games/ludo/ludo_handle.h"
#include "games/ludo/ludo_world.h"
#include "games/qiuqiu/qiuqiu_handle.h"
#include "hall/hall_hooks.h"
#include "hall/hall_window_hooks.h"
#include "hall/handle_manager.h"
#include "hall/hall_msg_mgr.h"
#include "hall/hall_world.h"
#include "net/network_manager.h"
#include "competition/install_competition.h"
#include "events/install_events.h"
#include "shop/install_shop.h"
#include "social/chat/private/chat_net.h"
#include "social/install_social.h"

namespace app {

void WireServices() {
  entryHooks.initGameConnection = [] { NetWorkManager::Instance()->Init(); };
  entryHooks.gameNetWorkStatus = [](engine::NetworkReachability r) { NetWorkManager::Instance()->NetWorkStatus = r; };
  entryHooks.initChatConnection = [] { Game::Hall::ChatNet::Inst()->Init(); };
  entryHooks.chatNetWorkStatus = [](engine::NetworkReachability r) { Game::Hall::ChatNet::Inst()->NetWorkStatus = r; };
  entryHooks.facebookInitialized = [] { FaceBookUtils::Instance()->Initialized(); };
  entryHooks.getBarHeights = [] { return OSUtils::GetBarHeights(); };
  entryHooks.adoptAnalytics = [](engine::Transform* parent) { UmengGameManager::Instance()->SetParent(parent); };
  entryHooks.webViewKeyboardOff = [] { WebViewTool::KeyboardAvoidanceOff(); };
  // The account requests belong to the current world; before one exists there is nobody to ask.
  entryHooks.sendGetServerTimeHttpRequest = [] {
    if (auto* login = World::GetExitsMsg<Game::Hall::LoginMsgMgr>()) login->SendGetServerTimeHttpRequest();
  };
  entryHooks.sendRefershFlushCurrency = [] {
    if (auto* user = World::GetExitsMsg<Game::Hall::UserMsgMgr>()) user->SendRefershFlushCurrency();
  };
  // The hot-patch download error goes to the hall's event report while the hall world exists.
  entryHooks.reportEvent = [](std::int32_t eventId, std::int32_t reportType) {
    if (auto* msg = World::GetExitsMsg<Game::Hall::HallMsgMgr>())
      msg->ReportEvent(eventId, reportType, static_cast<const Game::Hall::HallMsgMgr::ExtraPairs*>(nullptr));
  };
  // The install-attribution check on focus names the signed-in player, or "0".
  entryHooks.playerPrettyId = [] {
    const auto* user = Game::Hall::HallWorld::UserData;
    return user ? user->prettyId() : std::int64_t{0};
  };
  entryHooks.prepareEmoji = [] {
    Trelm_EmojiFramework::Trelm_EmojiManager::Instance()->Prepare();
    // Quick chat's windows and items become known, and the picture-emoji tables load right
    // after the emoji manager (once: the atlas objects live for the whole run).
    Trelm::Chat::RegisterQuickChatTemplateReaders();
    static bool picturesLoaded = false;
    if (!picturesLoaded) {
      picturesLoaded = true;
      Trelm::Chat::EmojiHelper::PreLoadAsync();
    }
  };
  entryHooks.clearEmojiCache = [] { Trelm_EmojiFramework::Trelm_EmojiManager::Instance()->ClearSprites(); };
  entryHooks.addChatPanel = [](engine::GameObject* panel) {
    if (panel && !panel->GetComponent<Trelm_EmojiFramework::Trelm_ChatPanel>())
      panel->AddComponent<Trelm_EmojiFramework::Trelm_ChatPanel>();
  };
  // The survey link carries the signed-in player's id.
  Trelm_EmojiFramework::signedInUserId = [] {
    const auto* user = Game::Hall::HallWorld::UserData;
    return user ? static_cast<long long>(user->id()) : 0LL;
  };
  // The hall's music and its analytics events: the music manager and the analytics sink exist
  // for the whole run (each call finds them, or nothing when they are gone).
  Game::Hall::HallHooks::stopMusic = [] {
    if (MusicManager* music = MusicManager::Instance()) music->StopMusic();
  };
  Game::Hall::HallWindowHooks::fadeInMusic = [](const std::string& path, float seconds) {
    if (MusicManager* music = MusicManager::Instance()) music->PlayMusicFade(path, seconds);
  };
  Game::Hall::HallWindowHooks::trackEvent = [](const std::string& name) { UmengGameManager::TrackEvent(name); };
  // The games' handles are made once the modules are ready, from the factories the games
  // registered under their ids.
  Trelm::AssetFramework::HotUpdateContext::registerHandles = [] { Game::Hall::HandleManager::RegisterHandles(); };

  // The shop layer's managers and hooks (below the social layer, which reads them).
  Game::Hall::InstallShop();
  // The social layer's managers, windows and hooks (before the games, which sit above it).
  Game::Hall::InstallSocial();
  // The events layer, then the competition layer, each above the one before and below the games.
  Game::Hall::InstallEvents();
  Game::Hall::InstallCompetition();

  // The Domino table: its world's steps, the connection's Domino frames and the hall's hand-over.
  Game::Domino::LinkDominoWorld();
  Game::Domino::InstallDomino();
  // The Ludo table: its world's steps, the connection's Ludo frames, the hall's hand-over and
  // its handle with the settlement row.
  Game::Ludo::LinkLudoWorld();
  Game::Ludo::InstallLudo();
  Game::Ludo::RegisterLudoHandle();
  // The QiuQiu table's handle, made with the others once the modules are ready.
  Game::QiuQiu::RegisterQiuQiuHandle();
  // The Domino table's handle with its settlement row, and its room menu's template reader.
  Game::Domino::RegisterDominoHandle();
  Game::Domino::RegisterDominoMenu();
}

}  // namespace app
