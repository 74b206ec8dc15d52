// The private chat view on the message page, over the real chat store filled by pushes from
// the loopback chat server and sends answered by the loopback hall server: typing and sending
// by taps, failed messages and their resend, invitation and share cards, following new messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "account/heads/head_ctrl.h"
#include "assets/files/picture_manager.h"
#include "chat/chat_rri_rm_json.h"
#include "chat/emojipro/emoji_input_field.h"
#include "chat/emojipro/emoji_text_pro.h"
#include "chat/quick/emoji_bubbles.h"
#include "chat/quick/pri_q_chat_window.h"
#include "core/util/time_helper.h"
#include "core/util/vant_helper.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/friend_room.pb.h"
#include "engine/resources/texture2d.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "hall/cus_ser_window.h"
#include "hall/create_room_window.h"
#include "shop/profile/game_player_info_window.h"
#include "loopback/game_servers_friendroom.h"
#include "social/friendroom/friend_room_records.h"
#include "core/world_manager.h"
#include "social/chat/private/chat_static_data.h"
#include "social/private/msg_page_fixture.h"
#include "social/social_context.h"
#include "support/drawn_text.h"
#include "support/screenshot.h"
#include "support/solid_picture.h"

namespace chattest {
namespace {

using namespace Game::Hall;

// Covers the private chat as one partner's conversation: pushes from the chat server fill the
// store, the page is opened on it, and taps go to the view. Outgoing messages end at the hall
// server, which answers them or, after NoAnswers, stays silent so that they time out. Results are
// read in three places: the items on screen, the chat data in memory, and the rows of the
// database. List items are filled again as messages come and go, so tests look an item up by its
// message after each change.
constexpr std::int64_t kPartner = 5000;

// Server time, as the pushed messages' times and an invitation's life are measured by it and not
// by the device's clock.
std::int64_t Now() { return TimeHelper::GetServerTimeMs(); }


class ChatViewTest : public MsgPageTest {
 protected:
  // One partner with one message, selected as the last partner when the page opens.
  ChatMsgComp* OpenChatWithPartner() {
    // Pushed before the page opens, because the page selects its last partner while opening.
    PushPartners(1, 400);
    MsgComp* page = OpenPage();
    // Null also when another partner is selected, so a test can't go on in the wrong conversation.
    if (!page || data()->selUserId != kPartner) return nullptr;
    return page->chatView();
  }
  void Type(ChatMsgComp* v, const std::string& text) {
    // Replaces the whole text of the inner field, and the frame after it lets the view switch its
    // send button.
    v->input.Get()->mInputField.Get()->SetText(text);
    Frame();
  }
  std::vector<ChatMsgItem*> Items(ChatMsgComp* v) { return Shown<ChatMsgItem>(v->list()); }
  // The first match among the items the list shows. A message that exists but is out of view gives
  // null, so a null alone does not prove that the message is gone.
  ChatMsgItem* ItemOf(ChatMsgComp* v, const std::function<bool(const PriChatMsg&)>& match) {
    for (auto* i : Items(v))
      if (i->msg && match(*i->msg)) return i;
    return nullptr;
  }
  // Own and received messages are made from different prefabs, "Item_me" and "Item", which tells
  // the two sides apart.
  std::string PrefabOf(ChatMsgItem* i) {
    return i->gameObject()->GetComponent<engine::LoopListViewItem2>()->ItemPrefabName();
  }
  void NoAnswers() {
    // The present options are read and one is changed, so the others keep what the fixture gave
    // them. The server stays silent for the rest of the test.
    auto o = script->hall().Options();
    o.answerImSends = false;
    script->hall().SetOptions(o);
  }
  // A room invitation from the partner, pushed.
  void PushInvitation(const std::string& mid, std::int64_t time, std::int32_t game, const std::string& room,
                      std::int64_t reqid) {
    // The room travels as JSON text in the body of an ordinary private message of type Battle.
    // Tests vary the game, the room key and the time; the id 77 and the minimum of 25000 are fixed
    // and checked by the accepting test.
    ChatRriRMJson rm;
    rm.gType = game;
    rm.rmKey = room;
    rm.rmId = 77;
    rm.pNum = 3;
    rm.pay = 500;
    rm.minCoin = 25000;
    PushChat(MakePush({Private(mid, time, kPartner, kSelf, PriMsgType::Battle, ToJson(rm))}, reqid, 0), reqid);
  }
  engine::ScrollRect* Scroll(ChatMsgComp* v) { return v->list()->scrollRect(); }
  // The own item of a message that went out unanswered and failed after the time-out; null
  // when it never showed "Bad".
  ChatMsgItem* SendAndFail(ChatMsgComp* v, const std::string& text) {
    NoAnswers();
    Type(v, text);
    Tap(v->sendBtn.Get());
    // Counts from the start of the test, so this works for a test's first message only.
    if (!Until([&] { return SentMessages().size() == 1; })) return nullptr;
    // Half a second past the fifteen-second time-out.
    RunLive(15.5f);
    ChatMsgItem* failed = nullptr;
    // The result is not used: the return line looks at the item's state itself, and gives null
    // when the mark never came.
    Until([&] {
      failed = ItemOf(v, [](const PriChatMsg& m) { return m.IsMineSend(); });
      return failed && Active(failed->bad);
    });
    return failed && Active(failed->bad) ? failed : nullptr;
  }
};

TEST_F(ChatViewTest, SpacesKeepTheSendButtonHiddenAndAQuoteIsSentDoubledAndShownSingle) {
  ChatMsgComp* v = OpenChatWithPartner();
  ASSERT_NE(v, nullptr);
  EXPECT_FALSE(Active(v->sendBtn));
  EXPECT_TRUE(Active(v->mask));
  Type(v, "    ");
  EXPECT_FALSE(Active(v->sendBtn));
  EXPECT_TRUE(Active(v->mask));
  // Spaces alone don't count as text, but the spaces around real text don't hold the button back
  // either.
  Type(v, "  it's me ");
  ASSERT_TRUE(Active(v->sendBtn));
  EXPECT_FALSE(Active(v->mask));
  Tap(v->sendBtn.Get());
  ASSERT_TRUE(Until([&] { return !SentMessages().empty(); }));
  const auto sent = SentMessages().back();
  EXPECT_EQ(sent.target, kPartner);
  // The outer spaces are gone and the quote is doubled: "  it's me " goes out as "it''s me". The
  // item further down shows it with one quote again.
  EXPECT_EQ(sent.body.msgCont, "it''s me");
  EXPECT_EQ(sent.body.msgType, PriMsgType::Text);
  // The input is empty again.
  EXPECT_EQ(v->input.Get()->mtext(), "");
  EXPECT_FALSE(Active(v->sendBtn));
  // The hall server's answer settles it and it shows, the user's own, with one quote.
  ChatMsgItem* own = nullptr;
  // The own message is waited for, since it shows after the hall server's answer and not at the
  // tap.
  ASSERT_TRUE(Until([&] {
    own = ItemOf(v, [](const PriChatMsg& m) { return m.IsMineSend(); });
    return own != nullptr;
  }));
  EXPECT_EQ(PrefabOf(own), "Item_me");
  EXPECT_EQ(own->msgText.Get()->text(), "it's me");
  EXPECT_FALSE(Active(own->bad));
  ChatMsgItem* theirs = ItemOf(v, [](const PriChatMsg& m) { return !m.IsMineSend(); });
  ASSERT_NE(theirs, nullptr);
  EXPECT_EQ(PrefabOf(theirs), "Item");
  // Text written by another player has to be marked as such on its label.
  EXPECT_TRUE(theirs->msgText.Get()->playerText());
  Frame(0);
  ASSERT_NE(testsupport::Screenshot("chat_view_sent"), nullptr);
  EXPECT_TRUE(testsupport::DrawsText(own->msgText.Get(), "it's me", testsupport::Ink::DarkerThan(120)));
  EXPECT_TRUE(testsupport::DrawsText(theirs->msgText.Get(), "hi 0", testsupport::Ink::DarkerThan(120)));
}

TEST_F(ChatViewTest, AMessageWithoutAnswerFailsAfterFifteenSecondsShowsBadAndATapResendsIt) {
  ChatMsgComp* v = OpenChatWithPartner();
  ASSERT_NE(v, nullptr);
  NoAnswers();
  Type(v, "hello");
  Tap(v->sendBtn.Get());
  ASSERT_TRUE(Until([&] { return SentMessages().size() == 1; }));
  ASSERT_EQ(data()->sendMsgs.size(), 1u);
  // The waiting messages are kept under their message id, which is how the failed item and its
  // database row are found again below.
  const std::int64_t firstKey = data()->sendMsgs.begin()->first;
  // Well past one second, still inside the send time-out: still waiting.
  RunLive(14.0f);
  EXPECT_EQ(data()->sendMsgs.size(), 1u);
  // Emptied so that the true found below comes from the failure and not from the sending. With the
  // 1.5 seconds that follow, the message has waited 15.5.
  refreshes.clear();
  RunLive(1.5f);
  ASSERT_TRUE(data()->sendMsgs.empty());
  EXPECT_NE(std::find(refreshes.begin(), refreshes.end(), true), refreshes.end());
  ChatMsgItem* failed = nullptr;
  ASSERT_TRUE(Until([&] {
    failed = ItemOf(v, [&](const PriChatMsg& m) { return m.M_msgId == firstKey; });
    return failed && Active(failed->bad);
  }));
  Frame(0);
  ASSERT_NE(testsupport::Screenshot("chat_view_failed"), nullptr);

  Tap(failed->bad.Get());
  ASSERT_TRUE(Until([&] { return SentMessages().size() == 2; }));
  EXPECT_EQ(SentMessages().back().body.msgCont, "hello");
  ASSERT_EQ(data()->sendMsgs.size(), 1u);
  // The resend is a new message with a new id. The old one has to leave both the database and the
  // view, or the text would stand there twice.
  EXPECT_NE(data()->sendMsgs.begin()->first, firstKey);
  EXPECT_TRUE(Rows("SELECT M_msgId FROM PriChatMsg_1001 WHERE M_msgId = " + std::to_string(firstKey)).empty());
  EXPECT_EQ(ItemOf(v, [&](const PriChatMsg& m) { return m.M_msgId == firstKey; }), nullptr);
}

TEST_F(ChatViewTest, ALateAnswerShowsTheFailedMessageAsSentAtTheNextRefresh) {
  ChatMsgComp* v = OpenChatWithPartner();
  ASSERT_NE(v, nullptr);
  ChatMsgItem* item = SendAndFail(v, "late one");
  ASSERT_NE(item, nullptr);
  // Given by hand, as the server still leaves messages unanswered. It carries the body of the
  // message that was sent.
  Answer(1, 0, SentMessages().back().body);
  // Looked up again at each poll, because a refresh may put the message into another item than the
  // one that failed.
  ASSERT_TRUE(Until([&] {
    item = ItemOf(v, [](const PriChatMsg& m) { return m.IsMineSend(); });
    return item && !Active(item->bad);
  }));
  EXPECT_TRUE(item->msg->sendSuss());
}

TEST_F(ChatViewTest, AReceivedInvitationShowsItsButtonsWhileOpenThenTheRefusedOrExpiredMark) {
  PushInvitation("inv-1", Now(), 10021, "402719", 401);
  MsgComp* page = OpenPage();
  ASSERT_NE(page, nullptr);
  ChatMsgComp* v = page->chatView();
  ChatMsgItem* item = ItemOf(v, [](const PriChatMsg& m) { return m.M_msgType == PriMsgType::Battle; });
  ASSERT_NE(item, nullptr);
  MsgPrivateRoom* card = item->room.Get();
  ASSERT_TRUE(Active(card->gameObject()));
  EXPECT_TRUE(Active(card->accBtn));
  EXPECT_TRUE(Active(card->refBtn));
  // Game 10021 shows the domino mark; 10023, in the next test, shows neither of the two marks.
  EXPECT_TRUE(Active(card->domino));
  EXPECT_FALSE(Active(card->ludo));
  EXPECT_TRUE(Active(card->minCoin));
  EXPECT_EQ(card->roomId.Get()->text(), "402719");
  EXPECT_FALSE(Active(item->msgText));
  // The card sets the bubble's height, 468 in all, while the text label is off.
  EXPECT_FLOAT_EQ(item->bubble.Get()->sizeDelta.y, 363 + 105);
  Frame(0);
  ASSERT_NE(testsupport::Screenshot("chat_view_invitation"), nullptr);
  EXPECT_TRUE(testsupport::DrawsText(card->roomId.Get(), "402719", testsupport::Ink::DarkerThan(120)));

  Tap(card->refBtn.Get());
  // The tap refreshes the list, so both the item and its card are fetched again before they are
  // read.
  item = ItemOf(v, [](const PriChatMsg& m) { return m.M_msgType == PriMsgType::Battle; });
  ASSERT_NE(item, nullptr);
  card = item->room.Get();
  EXPECT_TRUE(Active(card->refuse));
  EXPECT_FALSE(Active(card->accBtn));
  EXPECT_FALSE(Active(card->refBtn));
  // A refused invitation leaves the open ones in memory, while its row stays in the database with
  // button type 2, so the mark can be shown again later.
  EXPECT_EQ(data()->chatBattles.count(kPartner), 0u);
  auto rows = Rows("SELECT M_BtnType FROM ChatBattle_1001");
  ASSERT_EQ(rows.rows.size(), 1u);
  EXPECT_EQ(SqlValueText(rows.rows[0][0]), "2");

  // A newer one, already past its life: the per-frame check expires it.
  PushInvitation("inv-2", Now() - kInvitationLifeMs - 1000, 10021, "402720", 402);
  // No tap here: the invitation was pushed one second past its life, and the frames run by this
  // wait are what expire it.
  ASSERT_TRUE(Until([&] {
    auto* i = ItemOf(v, [](const PriChatMsg& m) { return m.M_mid == "inv-2"; });
    return i && Active(i->room.Get()->expire);
  }));
  auto* expired = ItemOf(v, [](const PriChatMsg& m) { return m.M_mid == "inv-2"; });
  EXPECT_FALSE(Active(expired->room.Get()->accBtn));
}

TEST_F(ChatViewTest, AQiuQiuInvitationShowsTheMinCoinRowAndNoGameMarkAndAcceptingJoinsTheRoom) {
  PushInvitation("inv-q", Now(), 10023, "555111", 403);
  MsgComp* page = OpenPage();
  ASSERT_NE(page, nullptr);
  ChatMsgItem* item = ItemOf(page->chatView(), [](const PriChatMsg& m) { return m.M_msgType == PriMsgType::Battle; });
  ASSERT_NE(item, nullptr);
  MsgPrivateRoom* card = item->room.Get();
  EXPECT_TRUE(Active(card->minCoin));
  // The expected text comes from the same money helper, so this checks which amount is shown and
  // not how it is written.
  EXPECT_EQ(card->minCoinText.Get()->text(), VantHelper::OptimizeMoney(25000));
  EXPECT_FALSE(Active(card->ludo));
  EXPECT_FALSE(Active(card->domino));
  // The join goes out to the hall server as the friend-room join request.
  const auto joins = [&] {
    // Reads the server's record anew at each call, so the wait below sees a request as soon as it
    // arrives.
    return Sent<KorvelDomino::FriendRoom::FriendRoomJoinReq>(halltest::kHallMsg, KorvelDomino::Dictionary::FriendRoomJoin);
  };
  Tap(card->accBtn.Get());
  ASSERT_TRUE(Until([&] { return joins().size() == 1; }));
  EXPECT_EQ(joins()[0].friendroomno(), "555111");
  EXPECT_EQ(joins()[0].friendroomid(), 77);
  EXPECT_EQ(data()->AcceptUserId, kPartner);
  // Both buttons stay visible but can't be pressed while the join is out, so a second tap can't
  // send another request or refuse the room being joined.
  EXPECT_FALSE(card->accBtn.Get()->interactable());
  EXPECT_FALSE(card->refBtn.Get()->interactable());
  ASSERT_TRUE(Until([&] { return !Report(10173).is_null(); }));
  EXPECT_NE(Report(10173).dump().find(R"("enterType":"2")"), std::string::npos) << Report(10173).dump();
}

TEST_F(ChatViewTest, TheJoinAnswerOfAnAcceptedInvitationMarksItJoinedOrFailedAndOnlyAJoinEntersTheRoom) {
  // The scripted friend-room server answers the join: 0 enters the room, a code is a failure.
  struct Case {
    std::int32_t joinCode;
    const char* btnType;  // of the stored invitation: 1 joined, 3 the join failed
    bool enters;
  } cases[] = {{0, "1", true}, {10256, "3", false}};
  loopback::FriendRoomServerOptions o;
  o.selfIdx = kSelf;
  // The entry itself is left unanswered: the test ends where the client asks to enter the room.
  o.answerEntry = false;
  loopback::FriendRoomServer server(peer->service, script->hall(), o);
  WorldManager::RestSetWorld(WorldEnum::HallWorld);
  std::int64_t reqid = 500;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.joinCode);
    o.joinCode = c.joinCode;
    o.joinGameId = 10021;
    server.SetOptions(o);
    ++reqid;
    // A room of its own for each case, 403201 and then 403202, so that the query below finds this
    // case's row and not the one before.
    const std::string roomNo = std::to_string(402700 + reqid);
    PushInvitation("join-" + std::to_string(reqid), Now(), 10021, roomNo, reqid);
    MsgComp* page = OpenPage();
    ASSERT_NE(page, nullptr);
    ChatMsgItem* item = ItemOf(page->chatView(), [&](const PriChatMsg& m) { return m.M_mid == "join-" + std::to_string(reqid); });
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(data()->chatBattles.count(kPartner));
    // Counts the requests since the server started, the earlier case's included, which is why each
    // case compares with its own starting count.
    const auto enters = [&] {
      size_t n = 0;
      for (const auto& f : server.Requests()) n += f.frame.command == KorvelDomino::Dictionary::GameEnterRoom ? 1 : 0;
      return n;
    };
    const size_t entersBefore = enters();
    Tap(item->room.Get()->accBtn.Get());
    // The invitation is closed after either answer, so this says that the answer was handled; the
    // stored button type says which it was.
    ASSERT_TRUE(Until([&] { return data()->chatBattles.count(kPartner) == 0; })) << "the answer reached the invitation";
    auto rows = Rows("SELECT M_BtnType FROM ChatBattle_1001 WHERE M_RmKey = '" + roomNo + "'");
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_EQ(SqlValueText(rows.rows[0][0]), c.btnType);
    if (c.enters) {
      ASSERT_TRUE(Until([&] { return enters() == entersBefore + 1; }));
    } else {
      // Some frames for a wrong entry to show itself; comparing at once would pass before it could
      // be sent.
      RunLive(0.3f);
      EXPECT_EQ(enters(), entersBefore);
    }
  }
  friendroomtest::ExpectNoFriendRoomStandIn(log);
}

TEST_F(ChatViewTest, AnInvitationWhoseRowIsMissingShowsAnEmptyCard) {
  PushInvitation("inv-x", Now(), 10021, "402719", 404);
  // The invitation row is lost from the file (another client version, a broken store).
  Rows("DELETE FROM ChatBattle_1001");
  // Builds the chat data again from the file. Without it the invitation would still be known in
  // memory from the push.
  data()->InitData();
  MsgComp* page = OpenPage();
  ASSERT_NE(page, nullptr);
  ChatMsgItem* item = ItemOf(page->chatView(), [](const PriChatMsg& m) { return m.M_msgType == PriMsgType::Battle; });
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->room.Get()->roomId.Get()->text(), "");
  EXPECT_FALSE(Active(item->room.Get()->accBtn));
  // The message itself is still there, so it keeps its item; the card just stays empty and the log
  // says why.
  EXPECT_TRUE(log.Contains("invitation of this message is missing"));
}

// A list in one language, as the server sends it. The text is put in unescaped, so it must hold no
// quotes or backslashes.
std::string LanList(const std::string& text) { return R"([{"content":")" + text + R"(","languageId":1}])"; }

class ShareTest : public ChatViewTest {
 protected:
  // A share from the partner, pushed; its picture at `picture` (a path of the loopback HTTPS).
  void PushShare(const std::string& mid, const std::string& url, const std::string& picture, std::int64_t reqid) {
    // The activity id 3 and the link are what a tap compares with the current activity. The
    // picture's address is wrapped in a language list just like the text.
    ChatShareJson share;
    share.ActId = 3;
    share.Url = url;
    share.ImgUrl = LanList(chatService->HttpsUrl(picture));
    share.Msg = LanList("Come and play");
    PushChat(MakePush({Private(mid, Now(), kPartner, kSelf, PriMsgType::Share, share.ToJson())}, reqid, 0), reqid);
  }
  MsgShare* CardOf(ChatMsgComp* v, const std::string& mid) {
    auto* item = ItemOf(v, [&](const PriChatMsg& m) { return m.M_mid == mid; });
    return item ? item->share.Get() : nullptr;
  }
  size_t Asked(const std::string& path) {
    size_t n = 0;
    // Adds one for each request with this path, since a comparison counts as 1 or 0.
    for (const auto& r : chatService->HttpRequests()) n += r.path == path;
    return n;
  }
};

TEST_F(ShareTest, APictureThatArrivesAfterTheCardWasReusedDoesNotOverwriteTheNewerOne) {
  // The first picture answers late, the second at once.
  chatService->OnHttp("/share/old.png", [png = testsupport::SolidPng(40, 20, engine::Color32(220, 20, 30, 255))](
                                            const loopback::HttpRequestRecord&) {
    // Holds the old picture back long enough for the card to be filled with the newer share before
    // it arrives.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    return loopback::HttpReply{200, "image/png", {}, png};
  });
  ServePicture("/share/new.png", 40, 20);
  PushShare("sh-old", "https://events.example/a", "/share/old.png", 410);
  PushShare("sh-new", "https://events.example/b", "/share/new.png", 411);
  MsgComp* page = OpenPage();
  ASSERT_NE(page, nullptr);
  ChatMsgComp* v = page->chatView();
  MsgShare* card = CardOf(v, "sh-old");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->descText.Get()->text(), "Come and play");
  // The card is filled again with the newer share before the old picture came.
  std::shared_ptr<PriChatMsg> newer;
  // Taken from the chat data and not from an item, because the test fills the first share's card
  // with it by hand.
  for (const auto& m : data()->chatMsgs[kPartner])
    if (m->M_mid == "sh-new") newer = m;
  ASSERT_NE(newer, nullptr);
  card->SetData(newer);
  ASSERT_TRUE(Until([&] { return card->img.Get()->texture() != nullptr; }));
  // Being in the picture cache shows that the late download is complete. Without this wait the
  // test could end before the old picture had any chance to do harm.
  ASSERT_TRUE(Until([&] { return Asked("/share/old.png") > 0 && PictureManager::Instance().MemoryCache().count(
                                                                        chatService->HttpsUrl("/share/old.png")) > 0; }));
  Run(0.1f);
  const auto px = card->img.Get()->texture()->GetPixel32(5, 5);
  // The colour of the second picture; the late one is (220, 20, 30) and would fail on both
  // channels.
  EXPECT_EQ(px.r, 30);
  EXPECT_EQ(px.g, 160);
}

TEST_F(ShareTest, AShareOpensTheOperationsPageOnlyWhenItIsTheCurrentActivity) {
  ServePicture("/share/new.png", 40, 20);
  PushShare("sh-1", "https://events.example/a", "/share/new.png", 412);
  MsgComp* page = OpenPage();
  ASSERT_NE(page, nullptr);
  MsgShare* card = CardOf(page->chatView(), "sh-1");
  ASSERT_NE(card, nullptr);
  // Nobody installed the activity yet: the toast, and one line for all taps.
  Tap(card);
  EXPECT_EQ(ToastText(), "This event is not open");
  Tap(card);
  // Two taps, two toasts, but one line in the log.
  EXPECT_EQ(log.Count("EventRootDataMgr (operations info) is not available yet"), 1u);

  std::vector<std::string> opened;
  social::SocialContext::loadOperationsPage = [&](const std::string& url, bool share, int64_t friendId) {
    opened.push_back(url + (share ? " share " : " page ") + std::to_string(friendId));
  };
  // The same activity, 3, with another link: the id alone is not enough to open the page.
  social::SocialContext::operationsInfo = [] { return std::optional<OperationsInfo>(OperationsInfo{"1", "3", "https://events.example/other", ""}); };
  // Gives the earlier toast time to go, so that the one checked next belongs to this tap.
  Run(3.0f);
  Tap(card);
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(ToastText(), "This event is not open");
  social::SocialContext::operationsInfo = [] { return std::optional<OperationsInfo>(OperationsInfo{"1", "3", "https://events.example/a", ""}); };
  Tap(card);
  // Opened as a share, and with the user's own id, not that of the partner who sent the card. The
  // single entry also shows that the taps before opened nothing.
  EXPECT_EQ(opened, std::vector<std::string>{"https://events.example/a share " + std::to_string(kSelf)});
}

TEST_F(ChatViewTest, ReadingOlderMessagesShowsNewMsgBtnAndADragBackToTheBottomHidesIt) {
  std::vector<Chat::Message> msgs;
  // One second apart and in the past, so their order is fixed and the messages pushed later come
  // after them. Fourteen are more than the view can show at once.
  for (int i = 0; i < 14; ++i)
    msgs.push_back(Private("old-" + std::to_string(i), Now() - 100000 + i * 1000, kPartner, kSelf, 1,
                           "line " + std::to_string(i)));
  PushChat(MakePush(std::move(msgs), 420, 0), 420);
  MsgComp* page = OpenPage();
  ASSERT_NE(page, nullptr);
  ChatMsgComp* v = page->chatView();
  ASSERT_EQ(v->shown().size(), 14u);
  EXPECT_FALSE(Active(v->newMsgBtn));
  EXPECT_FALSE(v->reading());
  // Drag the list down: older messages come into view.
  const auto c = ScreenCentre(v->list()->gameObject());
  es->InjectDrag(c, {c.x, c.y - 220}, 6);
  // A second for the list to come to rest, since the position is read after the drag has run out.
  Run(1.0f);
  ASSERT_TRUE(v->reading()) << Scroll(v)->verticalNormalizedPosition();
  PushChat(MakePush({Private("new-1", Now(), kPartner, kSelf, 1, "newest")}, 421, 0), 421);
  Frame();
  // The new message does not move the list while older ones are being read; the button announces
  // it instead.
  EXPECT_TRUE(Active(v->newMsgBtn));
  Frame(0);
  ASSERT_NE(testsupport::Screenshot("chat_view_new_message_button"), nullptr);
  // Back near the bottom by a drag: the button goes.
  es->InjectDrag(c, {c.x, c.y + 1200}, 6);
  Run(1.0f);
  // The position is 0 at the bottom and grows upwards, so near the bottom means below the limit.
  // The drag of 1200 is meant to overshoot and end there.
  EXPECT_LT(Scroll(v)->verticalNormalizedPosition(), ChatMsgComp::kNearBottom);
  EXPECT_FALSE(Active(v->newMsgBtn));
  // Following again: the next message scrolls to it and no button shows.
  PushChat(MakePush({Private("new-2", Now(), kPartner, kSelf, 1, "newer")}, 422, 0), 422);
  Frame();
  EXPECT_FALSE(Active(v->newMsgBtn));
  // The button itself scrolls to the newest message.
  es->InjectDrag(c, {c.x, c.y - 220}, 6);
  Run(1.0f);
  PushChat(MakePush({Private("new-3", Now(), kPartner, kSelf, 1, "newest again")}, 423, 0), 423);
  Frame();
  ASSERT_TRUE(Active(v->newMsgBtn));
  // Items filled again with longer lines ("line 10" after "line 9") keep one line each.
  const auto shownNow = Items(v);
  ASSERT_FALSE(shownNow.empty());
  for (auto* i : shownNow)
    EXPECT_FLOAT_EQ(i->bubble.Get()->sizeDelta.y, shownNow[0]->bubble.Get()->sizeDelta.y) << i->msg->M_mid;
  Tap(v->newMsgBtn.Get());
  Run(0.5f);
  EXPECT_FALSE(Active(v->newMsgBtn));
  EXPECT_FALSE(v->reading());
  // Found among the shown items, so the newest message is really in view and not merely in the
  // data.
  EXPECT_NE(ItemOf(v, [](const PriChatMsg& m) { return m.M_mid == "new-3"; }), nullptr);
}

TEST_F(ChatViewTest, TheInviteAndCustomerServiceButtonsOpenTheHallWindows) {
  ChatMsgComp* v = OpenChatWithPartner();
  ASSERT_NE(v, nullptr);
  Tap(v->emojiBtn.Get());
  Run(0.5f);
  auto* emojis = ui().GetWindw<Trelm::Chat::PriQChatWindow>();
  ASSERT_NE(emojis, nullptr);
  EXPECT_TRUE(emojis->Visible);
  // Put away before the next tap, which goes by screen position and would otherwise land on the
  // open window.
  emojis->Hide();
  Run(0.5f);
  Tap(v->battleBtn.Get());
  Run(0.5f);
  auto* create = ui().GetWindw<CreateRoomWindow>();
  ASSERT_NE(create, nullptr);
  EXPECT_TRUE(create->Visible);
  // The window is told through this shared value which partner the new room is for, so it must be
  // set by the time the window is open.
  EXPECT_EQ(ChatStaticData::FreindId, kPartner);
  ASSERT_TRUE(Until([&] { return !Report(10151).is_null(); }));
  create->Hide();
  Run(0.5f);

  // The system side's service button.
  data()->SelectSys();
  host->page->OnPriChat(true);
  Frame();
  ASSERT_TRUE(Active(host->page->systemView()->gameObject()));
  // The button is found by its name in the template, so the two have to be renamed together.
  Tap(host->page->systemView()->transform()->Find("CusSer")->gameObject());
  Run(0.5f);
  auto* service = ui().GetWindw<CusSerWindow>();
  ASSERT_NE(service, nullptr);
  EXPECT_TRUE(service->Visible);
  ASSERT_TRUE(Until([&] { return !Report(10159).is_null(); }));
}

TEST_F(ChatViewTest, AFailedMessageThatNoLongerExistsIsNotSentAgain) {
  ChatMsgComp* v = OpenChatWithPartner();
  ASSERT_NE(v, nullptr);
  ChatMsgItem* failed = SendAndFail(v, "gone soon");
  ASSERT_NE(failed, nullptr);
  // The message is gone from the chat (its row deleted) while the item still shows it.
  auto& list = data()->chatMsgs[kPartner];
  // Gone from memory here and from the database in the next step. The item still holds its own
  // reference, so its message stays valid for the tap.
  list.erase(std::remove(list.begin(), list.end(), failed->msg), list.end());
  failed->msg->Delete();
  Tap(failed->bad.Get());
  Run(0.5f);
  // Still the one message from SendAndFail: the tap on the mark added nothing.
  EXPECT_EQ(SentMessages().size(), 1u);
  EXPECT_TRUE(data()->sendMsgs.empty());
  EXPECT_TRUE(log.Contains("no longer exists; not sent again"));
}

TEST_F(ChatViewTest, AnEmojiMessageShowsTheEmojiInItsFixedBubble) {
  PushChat(MakePush({Private("emo", Now(), kPartner, kSelf, PriMsgType::Emoji, "common_phiz_like")}, 430, 0), 430);
  MsgComp* page = OpenPage();
  ASSERT_NE(page, nullptr);
  ChatMsgItem* item = ItemOf(page->chatView(), [](const PriChatMsg& m) { return m.M_mid == "emo"; });
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(Active(item->emoji));
  EXPECT_FALSE(Active(item->msgText));
  // An emoji bubble has a set size, 138 by 128, and does not follow its content as a text bubble
  // does. The whole item is 183 high, 55 more than the bubble.
  EXPECT_FLOAT_EQ(item->bubble.Get()->sizeDelta.x, 138);
  EXPECT_FLOAT_EQ(item->bubble.Get()->sizeDelta.y, 128);
  EXPECT_FLOAT_EQ(item->gameObject()->rectTransform()->sizeDelta.y, 183);
}

TEST_F(MsgPageTest, ASystemMessageWithoutLanguageEntriesShowsAnEmptyBubble) {
  MsgComp* page = OpenPage();
  ASSERT_NE(page, nullptr);
  // The language list is valid but empty, so there is no entry to take a text from. The message
  // still gets its item.
  PushChat(MakePush({System("s-empty", Now(), "9999999999", "[]")}, 0, 1), 431);
  Frame();
  auto items = Shown<SysMsgItem>(page->systemView()->list());
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]->msgText.Get()->text(), "");
  EXPECT_TRUE(log.Contains("has no text"));
  // The usual rule holds for the empty text too: the label's own height plus the padding, so the
  // bubble does not collapse.
  EXPECT_FLOAT_EQ(items[0]->bubbleHeight, items[0]->msgText.Get()->preferredHeight() + SysMsgItem::kBubblePadding);
}

TEST_F(ChatViewTest, APartnersHeadOpensTheirCardAndTheUsersOwnHeadNothing) {
  // What the window was last opened for is shared between tests, so one left open earlier would
  // make the null check below fail.
  GamePlayerInfoWindow::HideWindow();
  ChatMsgComp* v = OpenChatWithPartner();
  ASSERT_NE(v, nullptr);
  Type(v, "mine");
  Tap(v->sendBtn.Get());
  ChatMsgItem* own = nullptr;
  ASSERT_TRUE(Until([&] {
    own = ItemOf(v, [](const PriChatMsg& m) { return m.IsMineSend(); });
    return own != nullptr;
  }));
  ChatMsgItem* theirs = ItemOf(v, [](const PriChatMsg& m) { return !m.IsMineSend(); });
  ASSERT_NE(theirs, nullptr);
  // The own head comes first: after the partner's, the window would be open already and the null
  // check would say nothing.
  Tap(own->head.Get());
  EXPECT_EQ(GamePlayerInfoWindow::ShownOpening(), nullptr);
  Tap(theirs->head.Get());
  ASSERT_NE(GamePlayerInfoWindow::ShownOpening(), nullptr);
  EXPECT_EQ(GamePlayerInfoWindow::ShownOpening()->userId, kPartner);
  EXPECT_EQ(GamePlayerInfoWindow::ShownOpening()->game, GameID::LUDO);
  EXPECT_EQ(GamePlayerInfoWindow::ShownOpening()->gold, -1);
  GamePlayerInfoWindow::HideWindow();
}

}  // namespace
}  // namespace chattest
