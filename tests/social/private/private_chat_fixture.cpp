/*
 * Builds a signed-in hall whose private chat talks to a loopback chat server, and takes it down
 * again after each test. SetUp points the hall server's token answer at the loopback port, so
 * OpenChat only has to request a token and wait for the sign-in. Private and System build
 * messages, MakePush gathers them and PushChat delivers them. SentMessages and Rows then read back
 * what the hall server received and what the store wrote.
 */
#include "social/private/private_chat_fixture.h"

#include <algorithm>
#include <iostream>

#include "engine/application.h"
#include "hall/hall_window_hooks.h"
#include "net/net_config.h"
#include "net/protocol/dictionary.pb.h"
#include "social/install_social.h"
#include "social/social_context.h"

namespace chattest {

using namespace Game::Hall;

void PrivateChatTest::SetUp() {
  SignedInHallTest::SetUp();
  // A fatal assertion in the base SetUp returns only from that function, so without this check the
  // setup would go on with a half-built hall.
  if (HasFatalFailure()) return;
  keys = std::make_unique<ScopedChatKeys>();
  chatService = std::make_unique<loopback::LoopbackService>();
  // The server is built on the service by reference, so the service is made first and released
  // last in TearDown.
  chat = std::make_unique<loopback::ChatServer>(*chatService, loopback::ChatServerOptions{kKey, kIv});
  // The options are read, changed in one field and set back, which leaves the other fields of the
  // hall script as they were.
  auto o = script->hall().Options();
  o.imServerUrl = "127.0.0.1:" + std::to_string(chatService->wssPort()) + "/chat";
  script->hall().SetOptions(o);
  ChatNet::MAX_RECONNECT_COUNT = -1;
  ChatStaticData::Reset();
  // As the executable wires the social layer.
  InstallSocial();
  WorldManager::RestSetWorld(WorldEnum::HallWorld);
  // The delegate is kept in a member because TearDown must hand the same one to RemoveListener;
  // its lambda captures this and must not outlive the fixture.
  refreshListener = engine::Delegate<void(bool)>([this](bool b) { refreshes.push_back(b); });
  EventManager::Instance().ChatRefresh.AddListener(refreshListener);
}

void PrivateChatTest::TearDown() {
  // The service's own problems are printed only for a failed test; chat is null when SetUp
  // returned early.
  if (HasFailure() && chat)
    for (const auto& p : chat->Problems()) std::cerr << "chat service: " << p << "\n";
  EventManager::Instance().ChatRefresh.RemoveListener(refreshListener);
  if (ChatNet* n = ChatNet::Existing()) n->DisConnect();
  ChatStaticData::Reset();
  ChatNet::MAX_RECONNECT_COUNT = -1;
  NetConfig::chatServerUrl.clear();
  PriChatMsg::PendingTimeoutSeconds = 15.0;
  keys.reset();
  SignedInHallTest::TearDown();
  chat.reset();
  chatService.reset();
}

void PrivateChatTest::OpenChat() {
  // Counting the earlier sign-ins first makes the wait below end on a new one, even when a test
  // opens the chat again.
  const size_t before = chat->Auths().size();
  HallWindowHooks::requestPrivateChatToken();
  ASSERT_TRUE(Until([&] { return chat->Auths().size() > before && chatNet() && chatNet()->IsConnected(); }));
}

void PrivateChatTest::PushChat(const Chat::PushMessages& push, std::int64_t reqid, bool acked) {
  const size_t seen = log.Count("ChatReceive:Chat Len:");
  const auto acks = chat->Acks();
  // Acknowledgements are counted per request id, so a reqid that is pushed twice still waits for
  // its own new acknowledgement.
  const auto ackedBefore = std::count(acks.begin(), acks.end(), reqid);
  chat->Push(push, reqid);
  ASSERT_TRUE(Until([&] { return log.Count("ChatReceive:Chat Len:") > seen; }));
  if (acked)
    ASSERT_TRUE(Until([&] {
      const auto a = chat->Acks();
      return std::count(a.begin(), a.end(), reqid) > ackedBefore;
    }));
}

Chat::Message PrivateChatTest::Private(const std::string& mid, std::int64_t time, std::int64_t from, std::int64_t to,
                                       std::int32_t type, const std::string& content, std::int64_t msgId) {
  PriMsgJson body;
  body.msgId = msgId;
  body.fromId = from;
  body.toId = to;
  body.msgType = type;
  body.msgCont = content;
  PriMsgUserJson who;
  who.name = "Friend" + std::to_string(from);
  who.headUrl = "https://heads.example/" + std::to_string(from) + ".png";
  who.headId = 7;
  // The sender info is JSON held as a string inside the message JSON, so a reader parses twice.
  body.data = who.ToJson();
  Chat::Message m;
  m.set_mid(mid);
  m.set_timestamp(time);
  m.set_msgtype(1);
  m.mutable_msg_content()->set_content_body(body.ToJson());
  return m;
}

Chat::Message PrivateChatTest::System(const std::string& mid, std::int64_t time, const std::string& expireAt,
                                      const std::string& text, const std::string& pictureUrl) {
  SysMsgJson body;
  body.id = 1;
  body.displayContent = text;
  body.expireAt = expireAt;
  body.webUrl = "https://events.example/1";
  body.isImage = !pictureUrl.empty();
  body.englishImageUrl = pictureUrl;
  body.indonesiaImageUrl = pictureUrl;
  Chat::Message m;
  m.set_mid(mid);
  m.set_timestamp(time);
  m.set_msgtype(0);
  m.mutable_msg_content()->set_content_body(body.ToJson());
  return m;
}

Chat::PushMessages PrivateChatTest::MakePush(std::vector<Chat::Message> msgs, std::int64_t pts, std::int64_t syspts) {
  Chat::PushMessages p;
  p.set_pts(pts);
  p.set_syspts(syspts);
  for (auto& m : msgs) *p.add_msgs() = std::move(m);
  return p;
}

std::vector<PrivateChatTest::SentMessage> PrivateChatTest::SentMessages() const {
  std::vector<SentMessage> out;
  for (const auto& req : Sent<IM::IMSendMsgReq>(halltest::kHallMsg, KorvelDomino::Dictionary::ImSendMsg)) {
    SentMessage s;
    s.target = req.targetuserid();
    s.json = Decipher(req.msgbody());
    // A body that does not parse leaves s.body at its defaults, while s.json still shows the
    // deciphered text.
    if (auto b = PriMsgJson::Parse(s.json)) s.body = *b;
    out.push_back(s);
  }
  return out;
}

void PrivateChatTest::Answer(std::int32_t result, std::int32_t code, const PriMsgJson& body) {
  IM::IMSendMsgRsp rsp;
  rsp.set_command(KorvelDomino::Dictionary::ImSendMsg);
  rsp.set_result(static_cast<KorvelDomino::Dictionary::OperateResult>(result));
  rsp.set_code(static_cast<KorvelDomino::Dictionary::ErrorCode>(code));
  rsp.set_msgbody(Encipher(body.ToJson()));
  Push(halltest::kHallMsg, KorvelDomino::Dictionary::ImSendMsg, rsp);
}

void PrivateChatTest::Tick() {
  Frame(1.0f);
  Frame(0.0f);
}

std::string PrivateChatTest::DbPath() const { return engine::Application::persistentDataPath + "/chatDb.db"; }

SqlRows PrivateChatTest::Rows(const std::string& sql) const {
  SqlDbCmdCtr reader(DbPath());
  SqlRows rows = reader.RunQuery(sql);
  reader.Close();
  return rows;
}

}  // namespace chattest
