#pragma once
// Private chat on the signed-in hall: the social layer installed as the executable installs it,
// a throwaway chat key and IV, the hall server answering the chat token with the address of a
// scripted chat server on a second loopback service (WSS with the test authority), the chat
// store on a real SQLite file in the test's data folder, and the fake clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/event_manager.h"
#include "core/world.h"
#include "core/world_manager.h"
#include "hall/hall_fixture.h"
#include "loopback/game_servers_chat.h"
#include "net/protocol/chat.pb.h"
#include "net/protocol/im_agent.pb.h"
#include "social/chat/private/chat_data_mgr.h"
#include "social/chat/private/chat_msg_mgr.h"
#include "social/chat/private/chat_net.h"
#include "social/chat/private/chat_static_data.h"
#include "social/chat/private/pri_msg_json.h"
#include "social/chat/store/chat_records.h"
#include "social/chat/store/sql_db.h"
#include "social/private/chat_keys.h"

namespace chattest {

namespace Chat = KorvelDomino::Chat;
namespace IM = KorvelDomino::IMAgent;

class PrivateChatTest : public halltest::SignedInHallTest {
 protected:
  static constexpr std::int64_t kSelf = kUserId;
  static constexpr std::int64_t kFriend = 2002;
  static constexpr std::int64_t kOther = 3003;

  void SetUp() override;
  void TearDown() override;

  Game::Hall::ChatDataMgr* data() const { return World::GetExitsDataCtrl<Game::Hall::ChatDataMgr>(); }
  Game::Hall::ChatMsgMgr* chatMsg() const { return World::GetExitsMsg<Game::Hall::ChatMsgMgr>(); }
  Game::Hall::ChatNet* chatNet() const { return Game::Hall::ChatNet::Existing(); }

  // The hall window's token request, answered; the chat socket opens and signs in.
  void OpenChat();
  // A push, handled; with `acked` it waits for its acknowledgement too.
  void PushChat(const Chat::PushMessages& push, std::int64_t reqid, bool acked = true);
  // A message of a push: private (kind 1) with a PriMsgJson body, or system (kind 0), the
  // system one with a picture for both languages when an address is given.
  static Chat::Message Private(const std::string& mid, std::int64_t time, std::int64_t from, std::int64_t to,
                               std::int32_t type, const std::string& content, std::int64_t msgId = 0);
  static Chat::Message System(const std::string& mid, std::int64_t time, const std::string& expireAt,
                              const std::string& text = R"([{"content":"Hi","languageId":1}])",
                              const std::string& pictureUrl = "");
  static Chat::PushMessages MakePush(std::vector<Chat::Message> msgs, std::int64_t pts = 0, std::int64_t syspts = 0);

  // The private messages the hall server received (221), with their bodies deciphered here.
  struct SentMessage {
    std::int32_t target = 0;
    std::string json;
    Game::Hall::PriMsgJson body;
  };
  std::vector<SentMessage> SentMessages() const;
  // The hall server's answer to a send, pushed and handled.
  void Answer(std::int32_t result, std::int32_t code, const Game::Hall::PriMsgJson& body);
  // A one-second heartbeat tick of fake time.
  void Tick();

  // Rows of the chat file as a second connection reads them.
  Game::Hall::SqlRows Rows(const std::string& sql) const;
  std::string DbPath() const;

  std::unique_ptr<ScopedChatKeys> keys;
  std::unique_ptr<loopback::LoopbackService> chatService;
  std::unique_ptr<loopback::ChatServer> chat;
  std::vector<bool> refreshes;
  engine::Delegate<void(bool)> refreshListener;
};

}  // namespace chattest
