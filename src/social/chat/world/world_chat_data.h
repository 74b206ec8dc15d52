#pragma once
// The world chat's records and the channel state held in memory: one public channel shared by
// every signed-in player, carrying texts, quick emojis and friend-room invitations. Nothing of
// it is stored on the device; the history comes from the server at every join. Main thread
// only; the two store steps still lock the list they change.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/world.h"
#include "net/protocol/chat.pb.h"
#include "net/protocol/user.pb.h"

namespace Game::Hall {

using ChatType = KorvelDomino::Chat::ChatType;

enum class WorldChatSendState : int32_t { SendSuccess = 0, Sending = 1, SendFialed = 2 };
enum class WorldChatRoomState : int32_t { WaiteJoin = 0, AlreadyJoin = 1 };

struct WorldChatMsgDataBase {
  virtual ~WorldChatMsgDataBase() = default;
  int32_t id = 0;
  int64_t time = 0;
  std::optional<std::string> sendTime;
  ChatType msgType = KorvelDomino::Chat::Txt;
  std::optional<KorvelDomino::User::PlayerSimpleInfo> playerInfo;
  std::string content;
  float timeOutTick = 0;
};

struct WorldChatMsgData : WorldChatMsgDataBase {
  int64_t msgId = 0;
  WorldChatSendState state = WorldChatSendState::SendSuccess;
  bool isReSend = false;
};

struct WorldChatInvitationMsgData : WorldChatMsgDataBase {
  int32_t gameid = 0;
  std::string roomNo;
  int64_t roomid = 0;
  std::string playerCount;
  WorldChatRoomState roomState = WorldChatRoomState::WaiteJoin;
};

using WorldChatMsgPtr = std::shared_ptr<WorldChatMsgData>;
using WorldChatInvitationPtr = std::shared_ptr<WorldChatInvitationMsgData>;

// The content JSON of a message: one key per field, enums as numbers, a missing value as null.
std::string WorldChatMsgToJson(const WorldChatMsgData& msg);
std::string WorldChatInvitationToJson(const WorldChatInvitationMsgData& msg);
// Reads a content text into a record by key name: missing keys keep their defaults, keys the
// record lacks are ignored. False (record untouched past the failing key) when the text is not
// a JSON object or a member has the wrong kind.
bool WorldChatMsgFromJson(std::string_view text, WorldChatMsgData& out);
bool WorldChatInvitationFromJson(std::string_view text, WorldChatInvitationMsgData& out);

class WorldChatDataMgr : public IDataBehaviour {
 public:
  static constexpr int32_t MAX_MSG_COUNT = 100;

  void OnCreate() override {}
  void OnDestroy() override {}

  std::vector<WorldChatMsgPtr> ChatMsgList;
  std::vector<WorldChatInvitationPtr> InvitationMsgList;
  int32_t ChatLevelLimit = 0;
  int32_t MsgIntervalLimit = 0;
  bool IsHaveNewMsg = false;
  ChatType LatestNewsType = KorvelDomino::Chat::Txt;

  // The signed-in player's level reaches the channel's level limit.
  bool IsAllowSendMsg() const;

  void CaCheFirstEnterMsg(const KorvelDomino::Chat::ChatJoinRsp& rsp, std::vector<WorldChatMsgPtr> chats,
                          std::vector<WorldChatInvitationPtr> invitations);
  void CaCheWorldChatMsg(const WorldChatMsgPtr& msg);
  void CacheIntivationNewMsg(const WorldChatInvitationPtr& msg);
  WorldChatMsgPtr GetFristNewMsg() const;
  WorldChatMsgPtr GetWorldChatMsgByMsgid(int64_t msgid) const;
  void GetFirstMsgType() {}

 private:
  std::mutex chatLock_, invitationLock_;
};

}  // namespace Game::Hall
