/*
 * Sets up the hall world and brings the player back to it, or to the login screen, when a game
 * ends. OnCreate publishes the account record in UserData, which other hall code reads and
 * OnDestroy clears. The return from a game switches the world first, then rebuilds the windows,
 * then may open a mode or Ludo selection on top. The friend-mode chat flag steers those choices
 * and is therefore cleared last.
 */
#include "hall/hall_world.h"

#include "account/account_security_logic_ctrl.h"
#include "account/account_security_msg_mgr.h"
#include "account/force_update_window.h"
#include "account/login_logic_ctrl.h"
#include "account/login_msg_mgr.h"
#include "account/signup_logic_ctrl.h"
#include "account/signup_msg_mgr.h"
#include "account/start_window.h"
#include "account/user_logic_ctrl.h"
#include "account/user_msg_mgr.h"
#include "assets/assets_manager.h"
#include "core/log/debuger.h"
#include "core/type_manager.h"
#include "engine/player_prefs.h"
#include "hall/feed_back.h"
#include "hall/game_common.h"
#include "hall/game_setting_logic_ctrl.h"
#include "hall/game_worlds.h"
#include "hall/hall_data_mgr.h"
#include "hall/hall_hooks.h"
#include "hall/hall_logic_ctrl.h"
#include "hall/hall_msg_mgr.h"
#include "hall/hall_window.h"
#include "hall/match_data_mgr.h"
#include "hall/match_logic_ctrl.h"
#include "hall/match_msg_mgr.h"
#include "hall/matching_window.h"
#include "hall/mode_select_window.h"
#include "net/network_manager.h"
#include "net/protocol/dictionary.pb.h"
#include "ui/framework/ui_manager.h"

namespace Game::Hall {

using Trelm::UIFramwork::UIManager;

void HallWorld::OnCreate() {
  account::RegisterAccountWindows();
  // LinkHallWorld registers these windows too, so the call has to tolerate being repeated.
  RegisterHallWindows();
  UserData = World::GetExitsDataCtrl<UserDataMgr>();
  // UserData is already set at this point, so it is available even when the start screen is
  // suppressed.
  if (!openStartScreen) return;
  UIManager::Instance().PopUpWindow<StartWindow>();
  if (auto* login = World::GetExitsMsg<LoginMsgMgr>()) login->SendGetForceUpdateRequest();
}

// Only the pointer is dropped; the record itself is not deleted here.
void HallWorld::OnDestroy() { UserData = nullptr; }

void HallWorld::FromGameGoBackToHallWorld(WorldEnum worldType, bool playAgain, bool backToHall, int32_t roomType) {
  UIManager& ui = UIManager::Instance();
  // Has to come before the switch to the hall world below, while the current world is still the
  // game's.
  if (WorldManager::IsGameWorld() && HallHooks::chatIsFriendMode()) HallHooks::closeFriendModeChat();
  if (!backToHall) {
    FromGameGoBackToLoginWorld(worldType);
  } else {
    engine::PlayerPrefs::DeleteKey("muteUserid");
    WorldManager::SetLastWrold(worldType);
    WorldManager::RestSetWorld(WorldEnum::HallWorld);
    if (worldType == WorldEnum::LudoWorld && playAgain) {
      auto* match = World::GetExitsLogicCtrl<MatchLogicCtrl>();
      // When matching starts, the matching window is all that opens. Any other result falls
      // through to the ordinary return to the hall.
      if (match && match->VerfiyGoldAndStartMatching() == MatchLogicCtrl::kStarted) {
        ui.PopUpWindow<MatchingWindow>();
        return;
      }
    }
    // Old windows go before the hall window is opened, or it would be destroyed along with them.
    ui.DestroyAllWindow(true);
    AssetsManager::Instance().ClearAssetsCache();
    HallHooks::openWorldChatWindow();
    ui.PopUpWindow<HallWindow>();
    // After a championship room the player gets the hall window alone, with no selection window
    // over it.
    if (roomType != KorvelDomino::Dictionary::RoomChampionship) {
      const bool friendMode = HallHooks::chatIsFriendMode();
      // For example, QiuQiuWorld with `playAgain` true outside friend mode shows the modes of
      // GameID::QiuQiu. Ludo needs no `playAgain`, so a replay whose matching did not start also
      // ends at its selection window.
      if ((worldType == WorldEnum::DominoWorld || worldType == WorldEnum::QiuQiuWorld) && playAgain && !friendMode) {
        if (auto* modes = ui.PopUpWindow<ModeSelectWindow>())
          modes->ShowModes(worldType == WorldEnum::DominoWorld ? GameID::DOMINO : GameID::QiuQiu);
      } else if (worldType == WorldEnum::LudoWorld && !HallHooks::ludoSelectWindowSuppressed() && !friendMode) {
        HallHooks::openLudoSelectWindow();
      }
    }
  }
  HallHooks::setChatFriendMode(false);
}

void HallWorld::FromGameGoBackToLoginWorld(WorldEnum worldType) {
  UIManager& ui = UIManager::Instance();
  HallHooks::markActivityLoggedOut();
  // Existing may give null, in which case there is nothing to disconnect.
  if (NetWorkManager* net = NetWorkManager::Existing()) net->DisConnect();
  WorldManager::SetLastWrold(worldType);
  // Forgets the stored account along with the mute entry.
  for (const char* key : {"lastLoginAccount", "lastLoginAccountData", "muteUserid"}) engine::PlayerPrefs::DeleteKey(key);
  // Only a player leaving from the hall itself has the music stopped and the windows destroyed
  // here; the start window must open after this, or it would go with them.
  if (worldType == WorldEnum::HallWorld) {
    HallHooks::stopMusic();
    ui.DestroyWindow<HallWindow>();
    ui.DestroyAllWindow(true);
  }
  AssetsManager::Instance().ClearAssetsCache();
  World::ClearDataCache();
  HallHooks::clearBindRedDot();
  ui.PopUpWindow<StartWindow>();
  HallHooks::hideWorldChatWindow();
}

void LinkHallWorld() {
  LinkGameWorlds();
  // Templates read their component types once, when first loaded: the hall's readers must be
  // in place before the start-up preloads the hall window.
  RegisterHallWindows();
}

}  // namespace Game::Hall

// The managers fetched above, UserDataMgr, LoginMsgMgr and MatchLogicCtrl, are all listed here
// under HallWorld.
KORVEL_WORLD_CLASSES(Game::Hall::HallWorld, Game::Hall::UserDataMgr, Game::Hall::HallDataMgr,
                     Game::Hall::MatchDataMgr, Game::Hall::GameCommonDataMgr, Game::Hall::FeedBackDataMgr,
                     Game::Hall::LoginMsgMgr,
                     Game::Hall::ForceUpdateMsgMgr, Game::Hall::UserMsgMgr, Game::Hall::HallMsgMgr,
                     Game::Hall::MatchMsgMgr, Game::Hall::GameCommonMsgMgr, Game::Hall::FeedBackMsgMgr,
                     Game::Hall::SignupMsgMgr, Game::Hall::AccountSecurityMsgMgr,
                     Game::Hall::LoginLogicCtrl,
                     Game::Hall::UserLogicCtrl, Game::Hall::HallLogicCtrl, Game::Hall::MatchLogicCtrl,
                     Game::Hall::GameCommonLogicCtrl, Game::Hall::FeedBackLogicCtrl,
                     Game::Hall::GameSettingLogicCtrl, Game::Hall::SignupLogicCtrl,
                     Game::Hall::AccountSecurityLogicCtrl, Game::Hall::BindAccountLogicCtrl);
