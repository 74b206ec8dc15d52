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
  static std::function<void()> getDiscountedPacks;
  // The shop on its coin page (GoodsType Coin) with an entry type.
  static std::function<void(int32_t entryType)> openShopCoins;
  // The skin logic's forced refresh, then the skin-table red-dot request.
  static std::function<void()> refreshSkinsAndRedDot;
  static std::function<void()> sendExchangeShopPeriodInfo;
  static std::function<void(bool)> sendGetUserAlreadUseSkin;
  // The skin logic rebuilds its skin list after goods were granted.
  static std::function<void()> refershSkinList;
  // ---- friend rooms ----
  static std::function<void()> getFriendRoomConfig;
  static std::function<void(const std::string& roomNumber, int64_t roomId)> joinFriendRoom;
  // ---- feedback and customer service ----
  static std::function<void()> resetFeedbackData;
  // The customer-service window takes the answer while it is open.
  static std::function<void(const KorvelDomino::Hall::FindCustomerServiceRsp&)> customerServiceAnswer;
  // ---- season pass ----
  static std::function<void()> sendPassRedpoint;
  // ---- world chat, marquee, private chat ----
  static std::function<void()> joinWorldChatChannel;
  static std::function<void()> openWorldChatWindow;
  static std::function<void()> hideWorldChatWindow;
  static std::function<void(const KorvelDomino::Hall::MarqueeMessagePub&)> marquee;
  static std::function<bool()> chatIsFriendMode;
  static std::function<void(bool)> setChatFriendMode;
  // Closes the friend-mode private chat.
  static std::function<void()> closeFriendModeChat;
  static std::function<void(int32_t)> setChatMaxReconnect;
  // ---- activities ----
  static std::function<void()> operationsRequest;
  static std::function<void(const KorvelDomino::Activity::TicketRewardPub&)> handleGameOperation;
  // Stores the invite code as the invite-new link code and chooses the invite-new page.
  static std::function<void(const std::string& inviteCode)> prepareDrawNewInvite;
  static std::function<void()> openActivityRootWindow;
  static std::function<void()> markActivityLoggedOut;
  // ---- rules and guide ----
  static std::function<void()> pushGameGuideWindow;
  // The game rules window on a game and sub-tab.
  static std::function<void(int32_t gameId, int32_t subTab)> openGameRuleWindow;
  // ---- level-up ----
  static std::function<void()> saveLevelBaseline;
  // ---- ranks ----
  static std::function<void()> markExpRankRewardRead;
  // ---- account security ----
  static std::function<void()> clearBindRedDot;
  // ---- music ----
  static std::function<void()> stopMusic;

  // ---- the game worlds ----
  // The Domino data manager.
  static std::function<void(const KorvelDomino::Domino::EnterRoomRsp&)> dominoReceiveEnterRoom;
  static std::function<void(const ModeSelectData&)> dominoSetModeData;
  static std::function<void(int64_t ts)> dominoSetServerTime;
  static std::function<void(const KorvelDomino::Domino::RoomInfo&)> dominoSetRoomInfo;
  // The Domino message manager's quitRequested, cleared on every room entry.
  static std::function<void()> dominoClearQuitRequested;
  // The Domino free-task request (game id, page).
  static std::function<void(int32_t gameId, int32_t page)> dominoFreeTaskRequest;
  static std::function<void()> openDominoSelectWindow;
  // The room's emojis into the emoji definitions.
  static std::function<void(const std::vector<int32_t>& emojis)> loadRoomEmojis;
  // The Ludo game data: room id, table-chat bans, prize list.
  static std::function<void(int64_t roomId)> ludoSetRoomId;
  static std::function<void(const std::string& banTalkJson)> setGameBanTalkData;
  // The prize of each place for a Ludo table of that many players and that pot.
  static std::function<std::vector<int64_t>(int32_t gameId, int32_t playerNum, int64_t pot)> ludoPrizeList;
  static std::function<bool()> ludoSelectWindowSuppressed;
  static std::function<void()> openLudoSelectWindow;
  // The Ludo room connection.
  static std::function<void(const std::string& host, int32_t port)> ludoSetHostPort;
  static std::function<void(int64_t roomId)> ludoSendLogin;
  // A friend-room detail once the Ludo world exists: room type, table window, players as
  // playing, board check.
  static std::function<void(const KorvelDomino::Ludo::RoomDetailPub&)> ludoFriendRoomDetail;
  // The Ludo data manager receives a started match.
  static std::function<void(const KorvelDomino::Hall::MatchGameStartResponse&)> ludoReceiveMatchStart;
  // The QiuQiu message manager.
  static std::function<void(const std::vector<uint8_t>& body)> qiuqiuJoinRoomSelf;
  static std::function<void(const std::vector<uint8_t>& body)> qiuqiuJoinRoomResponse;
  // The head controls of a player slot (its head and frame objects).
  static std::function<void(engine::GameObject* head, const std::string& faceUrl, int32_t dynamicId)> loadHead;
  static std::function<void(engine::GameObject* head)> releaseHead;
  static std::function<void(engine::GameObject* frame, int32_t frameId)> playHeadFrame;
  static std::function<void(engine::GameObject* frame)> defaultHeadFrame;

  // Every hook back to its logging default.
  static void Reset();
};

}  // namespace Game::Hall
