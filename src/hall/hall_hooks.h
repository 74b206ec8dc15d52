#pragma once
// What the hall calls in features that are not part of it: the shop and skins, friend rooms,
// feedback and customer service, the season pass, world chat and the marquee, activities,
// level-up, the chat friend mode, music, and what the game worlds take from the hall (the
// Domino data manager, the Domino message manager's quit flag, the Ludo game data and room
// connection, the QiuQiu message manager, the head controls of a player slot). Each owner fills
// its hooks when its managers are created; until then each logs once that the feature is
// missing and the hall goes on without it, in the same order and frame. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/util/hook_registry.h"

namespace engine {
class GameObject;
}
namespace KorvelDomino::Hall {
class MarqueeMessagePub;
class FindCustomerServiceRsp;
class MatchGameStartResponse;
}  // namespace KorvelDomino::Hall
namespace KorvelDomino::Activity {
class TicketRewardPub;
}
namespace KorvelDomino::Domino {
class EnterRoomRsp;
class RoomInfo;
}  // namespace KorvelDomino::Domino
namespace KorvelDomino::Ludo {
class RoomDetailPub;
}
struct ModeSelectData;

namespace Game::Hall {

struct HallHooks {
  // ---- shop and skins ----
  static std::function<void()> sendGetGoodsList;
  KORVEL_HOOK(HallHooks, sendGetGoodsList, "ShopMsgMgr");
  static std::function<void()> getDiscountedPacks;
  KORVEL_HOOK(HallHooks, getDiscountedPacks, "DiscountPackageMsgMgr");
  // The shop on its coin page (GoodsType Coin) with an entry type.
  static std::function<void(int32_t entryType)> openShopCoins;
  KORVEL_HOOK(HallHooks, openShopCoins, "ShopWindow");
  // The skin logic's forced refresh, then the skin-table red-dot request.
  static std::function<void()> refreshSkinsAndRedDot;
  KORVEL_HOOK(HallHooks, refreshSkinsAndRedDot, "SkinLogicCtrl");
  static std::function<void()> sendExchangeShopPeriodInfo;
  KORVEL_HOOK(HallHooks, sendExchangeShopPeriodInfo, "SkinMsgMgr");
  static std::function<void(bool)> sendGetUserAlreadUseSkin;
  KORVEL_HOOK(HallHooks, sendGetUserAlreadUseSkin, "SkinMsgMgr");
  // The skin logic rebuilds its skin list after goods were granted.
  static std::function<void()> refershSkinList;
  KORVEL_HOOK(HallHooks, refershSkinList, "SkinLogicCtrl");
  // ---- friend rooms ----
  static std::function<void()> getFriendRoomConfig;
  KORVEL_HOOK(HallHooks, getFriendRoomConfig, "FriendRoomConfigMsgMgr");
  static std::function<void(const std::string& roomNumber, int64_t roomId)> joinFriendRoom;
  KORVEL_HOOK(HallHooks, joinFriendRoom, "FriendRoomConfigMsgMgr");
  // ---- feedback and customer service ----
  static std::function<void()> resetFeedbackData;
  KORVEL_HOOK(HallHooks, resetFeedbackData, "Game::Hall::FeedBackDataMgr");
  // The customer-service window takes the answer while it is open.
  static std::function<void(const KorvelDomino::Hall::FindCustomerServiceRsp&)> customerServiceAnswer;
  KORVEL_HOOK(HallHooks, customerServiceAnswer, "Game::Hall::CusSerWindow");
  // ---- friends and mail (the settings and customer-service windows) ----
  // AddFriendLogicCtrl::SendAddFriendRequest (own id, the other's id, AddFriendType).
  static std::function<void(int32_t selfId, int32_t targetId, int32_t addType)> sendAddFriendRequest;
  KORVEL_HOOK(HallHooks, sendAddFriendRequest, "Game::Hall::AddFriendLogicCtrl");
  // The social window (TemanWindow) on its mail page.
  static std::function<void()> openSocialMail;
  KORVEL_HOOK(HallHooks, openSocialMail, "Game::Hall::TemanWindow");
  // ---- season pass ----
  static std::function<void()> sendPassRedpoint;
  KORVEL_HOOK(HallHooks, sendPassRedpoint, "PassMsgMgr");
  // ---- world chat, marquee, private chat ----
  static std::function<void()> joinWorldChatChannel;
  KORVEL_HOOK(HallHooks, joinWorldChatChannel, "Game::Hall::WorldChatMsgMgr");
  static std::function<void()> openWorldChatWindow;
  KORVEL_HOOK(HallHooks, openWorldChatWindow, "Game::Hall::WorldChatWindow (installed by the social layer)");
  static std::function<void()> hideWorldChatWindow;
  KORVEL_HOOK(HallHooks, hideWorldChatWindow, "Game::Hall::WorldChatWindow (installed by the social layer)");
  static std::function<void(const KorvelDomino::Hall::MarqueeMessagePub&)> marquee;
  KORVEL_HOOK(HallHooks, marquee, "Game::Hall::MarqueeFacade");
  static std::function<bool()> chatIsFriendMode;
  KORVEL_HOOK(HallHooks, chatIsFriendMode, "Game::Hall::InstallSocial");
  static std::function<void(bool)> setChatFriendMode;
  KORVEL_HOOK(HallHooks, setChatFriendMode, "Game::Hall::InstallSocial");
  // Closes the friend-mode private chat.
  static std::function<void()> closeFriendModeChat;
  KORVEL_HOOK(HallHooks, closeFriendModeChat, "Game::Hall::InstallSocial");
  static std::function<void(int32_t)> setChatMaxReconnect;
  KORVEL_HOOK(HallHooks, setChatMaxReconnect, "Game::Hall::InstallSocial");
  // ---- activities ----
  static std::function<void()> operationsRequest;
  KORVEL_HOOK(HallHooks, operationsRequest, "EventRootLogicCtrl (the activities feature)");
  static std::function<void(const KorvelDomino::Activity::TicketRewardPub&)> handleGameOperation;
  KORVEL_HOOK(HallHooks, handleGameOperation, "EventRootLogicCtrl (the activities feature)");
  // Stores the invite code as the invite-new link code and chooses the invite-new page.
  static std::function<void(const std::string& inviteCode)> prepareDrawNewInvite;
  KORVEL_HOOK(HallHooks, prepareDrawNewInvite, "EventDrawNewDataMgr");
  static std::function<void()> openActivityRootWindow;
  KORVEL_HOOK(HallHooks, openActivityRootWindow, "EventRootWindow");
  static std::function<void()> markActivityLoggedOut;
  KORVEL_HOOK(HallHooks, markActivityLoggedOut, "EventRootDataMgr");
  // ---- rules and guide ----
  static std::function<void()> pushGameGuideWindow;
  KORVEL_HOOK(HallHooks, pushGameGuideWindow, "Game::Hall::HallHooks (its default opens GameGuideWindow)");
  // The game rules window on a game and sub-tab.
  static std::function<void(int32_t gameId, int32_t subTab)> openGameRuleWindow;
  KORVEL_HOOK(HallHooks, openGameRuleWindow, "Game::Hall::HallHooks (its default opens GameRuleWindow)");
  // ---- level-up ----
  static std::function<void()> saveLevelBaseline;
  KORVEL_HOOK(HallHooks, saveLevelBaseline, "LvUpFacade");
  // ---- ranks ----
  static std::function<void()> markExpRankRewardRead;
  KORVEL_HOOK(HallHooks, markExpRankRewardRead, "RankLogicCtrl");
  // ---- championships ----
  // Runs at the end of every successful hall login (first login, reconnect, new account).
  static std::function<void()> hallLoginSucceeded;
  KORVEL_HOOK(HallHooks, hallLoginSucceeded, "Game::Hall::ChampionshipMsgMgr");
  // ---- account security ----
  static std::function<void()> clearBindRedDot;
  KORVEL_HOOK(HallHooks, clearBindRedDot, "Game::Hall::HallHooks (its default reaches AccountSecurityLogicCtrl)");
  // ---- music ----
  static std::function<void()> stopMusic;
  KORVEL_HOOK(HallHooks, stopMusic, "MusicManager");

  // ---- the game worlds ----
  // The Domino data manager.
  static std::function<void(const KorvelDomino::Domino::EnterRoomRsp&)> dominoReceiveEnterRoom;
  KORVEL_HOOK(HallHooks, dominoReceiveEnterRoom, "Game::Domino (InstallDomino)");
  static std::function<void(const ModeSelectData&)> dominoSetModeData;
  KORVEL_HOOK(HallHooks, dominoSetModeData, "Game::Domino (InstallDomino)");
  static std::function<void(int64_t ts)> dominoSetServerTime;
  KORVEL_HOOK(HallHooks, dominoSetServerTime, "Game::Domino (InstallDomino)");
  static std::function<void(const KorvelDomino::Domino::RoomInfo&)> dominoSetRoomInfo;
  KORVEL_HOOK(HallHooks, dominoSetRoomInfo, "Game::Domino (InstallDomino)");
  // The Domino message manager's quitRequested, cleared on every room entry.
  static std::function<void()> dominoClearQuitRequested;
  KORVEL_HOOK(HallHooks, dominoClearQuitRequested, "Game::Domino (InstallDomino)");
  // The Domino free-task request (game id, page).
  static std::function<void(int32_t gameId, int32_t page)> dominoFreeTaskRequest;
  KORVEL_HOOK(HallHooks, dominoFreeTaskRequest, "Game::Domino (InstallDomino)");
  static std::function<void()> openDominoSelectWindow;
  KORVEL_HOOK(HallHooks, openDominoSelectWindow, "Game::Domino::DominoSelectWindow");
  // The Domino quit-room request, for the Ludo settings panel opened outside the Ludo world.
  static std::function<void()> dominoQuitRoom;
  KORVEL_HOOK(HallHooks, dominoQuitRoom, "Game::Domino::DominoNet (InstallDomino)");
  // The room's emojis into the emoji definitions.
  static std::function<void(const std::vector<int32_t>& emojis)> loadRoomEmojis;
  KORVEL_HOOK(HallHooks, loadRoomEmojis, "Game::Domino (InstallDomino)");
  // The Ludo game data: room id, table-chat bans, prize list.
  static std::function<void(int64_t roomId)> ludoSetRoomId;
  KORVEL_HOOK(HallHooks, ludoSetRoomId, "GameData (the Ludo game data)");
  static std::function<void(const std::string& banTalkJson)> setGameBanTalkData;
  KORVEL_HOOK(HallHooks, setGameBanTalkData, "Game::Domino (InstallDomino)");
  // The prize of each place for a Ludo table of that many players and that pot.
  static std::function<std::vector<int64_t>(int32_t gameId, int32_t playerNum, int64_t pot)> ludoPrizeList;
  KORVEL_HOOK(HallHooks, ludoPrizeList, "GameData (the Ludo game data)");
  static std::function<bool()> ludoSelectWindowSuppressed;
  KORVEL_HOOK(HallHooks, ludoSelectWindowSuppressed, "Game::Ludo::LudoDefine (InstallLudo)");
  static std::function<void()> openLudoSelectWindow;
  KORVEL_HOOK(HallHooks, openLudoSelectWindow, "Game::Ludo::LudoSelectWindow (InstallLudo)");
  // The Ludo room connection.
  static std::function<void(const std::string& host, int32_t port)> ludoSetHostPort;
  KORVEL_HOOK(HallHooks, ludoSetHostPort, "Game::Ludo::LudoNetConfig (InstallLudo)");
  static std::function<void(int64_t roomId)> ludoSendLogin;
  KORVEL_HOOK(HallHooks, ludoSendLogin, "Game::Ludo::LudoNet (InstallLudo)");
  // A friend-room detail once the Ludo world exists: room type, table window, players as
  // playing, board check.
  static std::function<void(const KorvelDomino::Ludo::RoomDetailPub&)> ludoFriendRoomDetail;
  KORVEL_HOOK(HallHooks, ludoFriendRoomDetail, "Game::Ludo (InstallLudo)");
  // The Ludo data manager receives a started match.
  static std::function<void(const KorvelDomino::Hall::MatchGameStartResponse&)> ludoReceiveMatchStart;
  KORVEL_HOOK(HallHooks, ludoReceiveMatchStart, "Game::Ludo::LudoDataMgr (InstallLudo)");
  // The QiuQiu message manager.
  static std::function<void(const std::vector<uint8_t>& body)> qiuqiuJoinRoomSelf;
  KORVEL_HOOK(HallHooks, qiuqiuJoinRoomSelf, "Game::QiuQiu::QiuQiuMsgMgr");
  static std::function<void(const std::vector<uint8_t>& body)> qiuqiuJoinRoomResponse;
  KORVEL_HOOK(HallHooks, qiuqiuJoinRoomResponse, "Game::QiuQiu::QiuQiuMsgMgr");

  // Every hook back to its logging default.
  static void Reset();
};

}  // namespace Game::Hall
