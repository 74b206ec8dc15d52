// The friend-room panel and invite rows on the Domino table with input that does not fit: no
// handle for the game, a room description whose cost and copy entries point outside its entries,
// and an invitation answered for a friend who is no longer a candidate. Nothing crashes; what
// cannot be shown is left out.
#include "friend_room_invite_fixture.h"
#include "core/util/time_helper.h"
#include "games/domino/domino_handle.h"

namespace dominotest {
namespace {

using namespace friendroompanel;
using Game::Hall::HandleManager;
using Game::Hall::InvitesItem;

// The Domino description with its cost and copy entries pointing past its entries.
class OutsideIndexHandle : public Game::Domino::DominoHandle {
 public:
  Game::Hall::roomConfig GetRoomConfig(const FR::FriendRoomInfo& room, bool withRoomNo) override {
    Game::Hall::roomConfig c = DominoHandle::GetRoomConfig(room, withRoomNo);
    c.costIndex = static_cast<int32_t>(c.topInfos.entries().size()) + 3;
    c.copyIndex = static_cast<int32_t>(c.ruleInfos.entries().size()) + 2;
    return c;
  }
};

class FriendRoomBadInputTest : public FriendRoomInviteTest {
 protected:
  void SetUp() override {
    moreToasts = R"({"key": "InvitesHasDone", "value": "Invited", "toastEnum": 0, "showErrorCode": false})";
    FriendRoomInviteTest::SetUp();
  }
};

TEST_F(FriendRoomBadInputTest, AGameWithoutAHandleLeavesThePanelEmpty) {
  Serve(20);
  HandleManager::ResetState();
  ASSERT_NO_FATAL_FAILURE(EnterRoom(true));
  FriendRoomItem* panel = Panel();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(ShownEntries(panel->ruleEntries()).empty());
  EXPECT_TRUE(ShownEntries(panel->topEntries()).empty());
  EXPECT_TRUE(log.Contains("没有找到指定的对象:DOMINO"));
  // Later room events reach the panel and change nothing.
  FR::RefreshFriendRoomEpochCountPub count;
  count.set_friendroomid(server->Room()->friendroomid());
  count.set_epochcount(1);
  server->Broadcast(Dic::RefreshFriendRoomEpochCountPub, count);
  ASSERT_TRUE(Until([&] { return Game::Hall::FindFriendRoomData()->roomInfo->epochcount() == 1; }));
  EXPECT_TRUE(ShownEntries(panel->topEntries()).empty());
}

TEST_F(FriendRoomBadInputTest, CostAndCopyEntriesOutsideTheDescriptionAreLeftOut) {
  Serve(20);
  HandleManager::ResetState();
  HandleManager::RegisterFactory(GameID::DOMINO, [] { return std::make_unique<OutsideIndexHandle>(); });
  HandleManager::RegisterHandles();
  ASSERT_NO_FATAL_FAILURE(EnterRoom(true));
  FriendRoomItem* panel = Panel();
  ASSERT_NE(panel, nullptr);
  const auto rules = ShownEntries(panel->ruleEntries());
  ASSERT_EQ(rules.size(), 4u);
  for (engine::GameObject* r : rules) EXPECT_FALSE(ChildShown(r, "Copy")) << TextOf(r, "NameTxt");
  const auto tops = ShownEntries(panel->topEntries());
  ASSERT_FALSE(tops.empty());
  for (engine::GameObject* t : tops) EXPECT_FALSE(ChildShown(t, "Item/Icon")) << TextOf(t, "Item/NameTxt");
  EXPECT_EQ(TextOf(tops[0], "Item/value"), "0 / 4");
}

// An invitation answered after the friend left the candidates: the row's timer finds no friend
// and does nothing.
TEST_F(FriendRoomBadInputTest, AnInviteAnswerForAFriendNoLongerACandidateChangesNothing) {
  Serve(20);
  ServeFriend(3001, "Ayu");
  ASSERT_NO_FATAL_FAILURE(EnterRoom(true));
  InvitesItem* row = InvitableRow(3001);
  ASSERT_NE(row, nullptr);
  // The service's cooldown ends a second after its answer: a candidate's row would turn
  // invitable again then.
  auto o = server->Options();
  o.coolingEndTime = TimeHelper::GetServerTimeMs() + 1000;
  server->SetOptions(o);
  Game::Hall::FindFriendRoomData()->InvitePlayers.clear();
  Tap(row->inviteBtn.Get());
  ASSERT_TRUE(Until([&] { return !Invites().empty(); }));
  // The answer is shown; the row keeps the grey it took at the tap.
  ASSERT_TRUE(Until([&] { return ToastText() == "Invited"; }));
  Run(2.0f);
  EXPECT_TRUE(row->GreyBtn->gameObject()->activeSelf());
  EXPECT_FALSE(row->inviteBtn->gameObject()->activeSelf());
}

}  // namespace
}  // namespace dominotest
