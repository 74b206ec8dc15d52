#pragma once
// The message side of private chat, a message manager of the hall world: it asks the hall
// server for the chat token (command 220) and opens the chat connection with the answer, signs
// in there, sends private messages over the hall connection (command 221, the JSON body
// enciphered with the chat key and IV), hands the server's answers and the chat server's
// pushes to the data manager, and acknowledges a push once it is stored. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/world.h"
#include "social/chat/private/chat_net.h"
#include "social/chat/private/pri_msg_json.h"

namespace KorvelDomino::IMAgent {
class IMTokenRsp;
}
namespace KorvelDomino::User {
class PlayerSimpleInfo;
}

namespace Game::Hall {

class ChatDataMgr;
class PriChatMsg;

class ChatMsgMgr : public IMsgBehaviour, public ChatNetReceiver {
 public:
  using Bytes = std::vector<uint8_t>;
  using MsgPtr = std::shared_ptr<PriChatMsg>;

  ChatMsgMgr();
  ~ChatMsgMgr() override;

  void OnCreate() override;
  void OnDestroy() override;

  // The token request: opens the store and asks the hall server.
  void GetIMToken();
  // The hall server's token answer.
  void GetIMToken(const Bytes& body);
  // The auth packet, with the data manager kept (or the one kept before when none is given).
  void SendAuth(ChatDataMgr* dataMgr);
  void SendHeartBeat();
  void SendEmpty(int64_t reqid);
  static bool CheckMsg(const Bytes& body);

  // Sending: the stored outgoing message, or null when nothing could be sent.
  MsgPtr SendMsg(const std::string& content, int32_t type);
  MsgPtr SendMsg(int64_t partner, const ChatRriRMJson& battle);
  MsgPtr SendMsg(const KorvelDomino::User::PlayerSimpleInfo& to, const ChatShareJson& share);
  void SendFristMsg(int64_t partner, const KorvelDomino::User::PlayerSimpleInfo& info);
  // The hall server's answer to a send.
  void SendRes(const Bytes& body);
  // A push of the chat connection: stored, then acknowledged with its reqid.
  void OnPushMessages(const Bytes& body, int64_t reqid) override;
  void SendAuthAgain() override { SendAuth(nullptr); }
  std::weak_ptr<const void> ReceiverLife() const override { return LifeToken(); }

  ChatDataMgr* mgr = nullptr;
  std::unique_ptr<KorvelDomino::IMAgent::IMTokenRsp> rsp;

 private:
  MsgPtr SendCore(int64_t partner, const std::string& content, int32_t type, bool add);
};

// Opening and clearing private chat.
struct PriChatFacade {
  // Starts the chat connection; once open, the heartbeat starts and the auth packet goes out.
  static void Init();
  // Clears the data manager (closing the store) and closes the connection for good.
  static void ClearPrivateChat();
};

// The private-chat managers join the hall world through this file's class table.
void LinkPrivateChat();
// The hooks that outlive a world (friend mode, the hall's close and reconnect-limit calls).
void InstallPrivateChatHooks();

}  // namespace Game::Hall
