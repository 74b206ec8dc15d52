#pragma once
// The friend-room table with the private chat able to send: a throwaway chat key, one online
// friend on the hall server's friend list, and the private messages the client sent, read back
// from their bytes.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/list_view.h"
#include "friend_room_panel_fixture.h"
#include "net/protocol/friend.pb.h"
#include "net/protocol/im_agent.pb.h"
#include "social/chat/private/pri_msg_json.h"
#include "social/chat/store/chat_records.h"
#include "social/private/chat_keys.h"

namespace dominotest {
namespace friendroompanel {

class FriendRoomInviteTest : public FriendRoomPanelTest {
 protected:
  void SetUp() override {
    FriendRoomPanelTest::SetUp();
    if (HasFatalFailure()) return;
    keys = std::make_unique<chattest::ScopedChatKeys>();
  }
  void TearDown() override {
    FriendRoomPanelTest::TearDown();
    keys.reset();
  }
  // One online friend on the friend list the hall server answers with.
  void ServeFriend(int32_t id, const std::string& name) {
    KorvelDomino::Friend::FriendListResponse list;
    KorvelDomino::User::PlayerSimpleInfo p;
    p.set_idx(id);
    p.set_nickname(name);
    p.set_placeid(0);
    *list.add_playerlist() = p;
    script->hall().ScriptAnswer(KorvelDomino::Dictionary::FriendList, list.SerializeAsString());
  }
  struct Message {
    int32_t target = 0;
    Game::Hall::PriMsgJson body;
    nlohmann::json battle;  // the content read as JSON (discarded when it is none)
  };
  // The private messages the client sent, deciphered.
  std::vector<Message> Messages() const {
    std::vector<Message> out;
    for (const auto& req : Sent<KorvelDomino::IMAgent::IMSendMsgReq>(halltest::kHallMsg, KorvelDomino::Dictionary::ImSendMsg)) {
      Message s;
      s.target = req.targetuserid();
      if (auto b = Game::Hall::PriMsgJson::Parse(chattest::Decipher(req.msgbody()))) s.body = *b;
      s.battle = nlohmann::json::parse(s.body.msgCont, nullptr, false);
      out.push_back(s);
    }
    return out;
  }
  std::vector<FR::InviteFriendReq> Invites() const { return Received<FR::InviteFriendReq>(Dic::FriendRoomInviteFriend); }
  // Opens the invite window from the panel, answers the friend invitable and returns its row.
  Game::Hall::InvitesItem* InvitableRow(int32_t id) {
    Tap(Panel()->Invite.Get());
    auto* window = Trelm::UIFramwork::UIManager::Instance().GetWindw<Game::Hall::InvitesWindow>();
    EXPECT_TRUE(window && window->Visible);
    if (!window) return nullptr;
    EXPECT_TRUE(Until([&] { return !Received<FR::FindInviteFriendInfoReq>(Dic::FriendRoomFindInviteFriendInfo).empty(); }));
    FR::FindInviteFriendInfoRsp states;
    states.add_invitefriendinfos()->set_idx(id);
    states.mutable_invitefriendinfos(0)->set_invitestatus(1);
    server->Broadcast(Dic::FriendRoomFindInviteFriendInfo, states);
    engine::LoopListView2* list = window->dataComponent()->FriendsLoopListView2.Get();
    EXPECT_TRUE(Until([&] { return list->ShownItemCount() == 1; }));
    if (list->ShownItemCount() != 1) return nullptr;
    auto* row = list->GetShownItemByIndex(0)->gameObject()->GetComponent<Game::Hall::InvitesItem>();
    EXPECT_EQ(row->userId(), id);
    return row;
  }

  std::unique_ptr<chattest::ScopedChatKeys> keys;
};

}  // namespace friendroompanel
}  // namespace dominotest
