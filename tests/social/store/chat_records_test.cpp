// The chat's stored records in the one "chatDb.db" file: users kept apart, the old-row repair,
// expiry and time-label boundaries, invitations, pending messages, a partner's chat deleted
// with everything hanging on it, and a push stored whole or not at all.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "net/protocol/chat.pb.h"
#include "store_fixture.h"

using namespace Game::Hall;
using storetest::StoreTest;
using ::testing::ElementsAre;

namespace {

using RecordsTest = StoreTest;

// The id is made from the sender alone, so two messages from one partner share it. The push test
// stores two such rows, which shows that the table itself does not refuse a repeated M_mid.
std::shared_ptr<PriChatMsg> Received(SqlDbCmdCtr* db, std::int64_t user, std::int64_t from, std::int32_t type,
                                     const std::string& content, std::int64_t time = 1000) {
  auto m = std::make_shared<PriChatMsg>(db, user);
  m->SetData("mid" + std::to_string(from), time, from, user, type, content, "", nullptr);
  return m;
}

// Carries sync points but no messages; the rows to store come from the callback handed to
// StorePush.
KorvelDomino::Chat::PushMessages Push(std::int64_t pts, std::int64_t syspts) {
  KorvelDomino::Chat::PushMessages p;
  p.set_pts(pts);
  p.set_syspts(syspts);
  return p;
}

}  // namespace

// Each user's messages come from a partner numbered one above them, 1235 and 5679, and each M_Pts
// is ten times the user id. A mix-up between users therefore shows up as a wrong number.
TEST_F(RecordsTest, TwoUsersKeepTheirOwnTablesAndConfigRowsInOneFile) {
  for (std::int64_t user : {1234, 5678}) {
    auto cfg = ChatConfig::Init(*db, user);
    cfg->RepairVersion(*db);
    cfg->M_Pts = user * 10;
    cfg->Update();
    auto sessions = ChatSession::Init(*db, user);
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0]->M_name, "System");
    EXPECT_EQ(sessions[0]->M_userId, -1);
    DbHelper::InsertList(std::vector{Received(db.get(), user, user + 1, PriMsgType::Text, "to " + std::to_string(user))});
  }
  // Reopens the database, so what follows is read from the file and not from objects still in
  // memory.
  Open();
  for (std::int64_t user : {1234, 5678}) {
    SCOPED_TRACE(user);
    auto cfg = ChatConfig::Init(*db, user);
    EXPECT_EQ(cfg->M_TChild, user);
    EXPECT_EQ(cfg->M_Pts, user * 10);
    auto msgs = PriChatMsg::Init(*db, user, user + 1, nullptr);
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0]->M_msgCont, "to " + std::to_string(user));
    // Asks for the other user's partner: 1234 looks for 5679 and must find nothing, although that
    // message is in the same file.
    EXPECT_TRUE(PriChatMsg::Init(*db, user, (user == 1234 ? 5678 : 1234) + 1, nullptr).empty());
  }
  Raw raw(File());
  // An underscore is a wildcard in LIKE, so it is escaped to pick out names that really contain
  // one. No SystemMsg table is listed, as nothing here has used system messages yet.
  EXPECT_EQ(raw.One("SELECT group_concat(name, ' ') FROM (SELECT name FROM sqlite_master WHERE type='table' AND name "
                    "LIKE '%\\_%' ESCAPE '\\' AND name <> 'DbKeyMark' ORDER BY name)"),
            "ChatSession_1234 ChatSession_5678 PriChatMsg_1234 PriChatMsg_5678");
  EXPECT_EQ(raw.One("SELECT count(*) FROM ChatConfig"), "2");
  // The version is a TEXT column and new rows start at 2.
  EXPECT_EQ(raw.One("SELECT typeof(M_Version) || ' ' || M_Version FROM ChatConfig WHERE M_TChild = 1234"), "text 2");
}

TEST_F(RecordsTest, AnOldRowIsRepairedOnceAndOldSessionsReadTheNewColumnAsZero) {
  Raw raw(File());
  // An old layout: version '1' and a session table without M_bubbleId. In the SQL literal each
  // pair of quotes stands for one, so O''''Neil is stored as O''Neil, the doubled form in which
  // the store keeps names.
  raw.Exec(
      "CREATE TABLE ChatConfig(M_Id INTEGER PRIMARY KEY, M_TChild INTEGER, M_Version TEXT, M_Pts INTEGER, M_SysPts "
      "INTEGER, M_LastRec INTEGER, M_SysLast INTEGER);"
      "INSERT INTO ChatConfig VALUES (1, 1234, '1', 5, 6, 0, 0);"
      "CREATE TABLE ChatSession_1234(M_sessId INTEGER PRIMARY KEY, M_sessType INTEGER, M_userId INTEGER, M_name TEXT, "
      "M_headUrl TEXT, M_headId INTEGER, M_framId INTEGER, M_timeStamp INTEGER, M_showTmStamp INTEGER, M_isRead "
      "INTEGER);"
      "INSERT INTO ChatSession_1234 VALUES (1, 1, 42, 'O''''Neil', '', 3, 4, 100, 0, 1)");
  // The first start has to add the column and raise the version. The second finds version 2 and
  // must not try again, since SQLite refuses to add a column that exists.
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    Open();
    // Emptied between opening and repairing, so a statement from the first start is not counted in
    // the second.
    ran.clear();
    auto cfg = ChatConfig::Init(*db, 1234);
    cfg->RepairVersion(*db);
    EXPECT_EQ(cfg->M_Version, 2);
    EXPECT_EQ(cfg->M_Pts, 5);
    std::vector<std::string> alters;
    for (auto& s : Statements())
      if (s.rfind("ALTER TABLE", 0) == 0) alters.push_back(s);
    if (start == 0)
      EXPECT_THAT(alters, ElementsAre("ALTER TABLE ChatSession_1234 ADD COLUMN M_bubbleId INTEGER"));
    else
      EXPECT_TRUE(alters.empty());
    auto sessions = ChatSession::Init(*db, 1234);
    ASSERT_EQ(sessions.size(), 1u);
    // SQLite fills a column added without a default with NULL in existing rows; the record has to
    // read that as 0.
    EXPECT_EQ(sessions[0]->M_bubbleId, 0);
    EXPECT_EQ(sessions[0]->M_name, "O''Neil");
    EXPECT_EQ(SingleQuotes(sessions[0]->M_name), "O'Neil");
  }
  EXPECT_EQ(raw.One("SELECT M_Version FROM ChatConfig WHERE M_TChild = 1234"), "2");
  // Missing tables are not made by the repair.
  EXPECT_EQ(raw.One("SELECT count(*) FROM sqlite_master WHERE name = 'SystemMsg_1234'"), "0");
}

TEST_F(RecordsTest, ASystemMessageStaysUntilItsExpirySecondHasPassed) {
  constexpr std::int64_t E = 1700000100;
  // The expiry is in seconds and the clock in milliseconds. Up to E * 1000 + 999 the clock is
  // still within second E, so the message stays; one millisecond later the whole second is E + 1,
  // and it goes.
  struct Case {
    std::int64_t nowMs;
    bool stays;
  } cases[] = {{E * 1000 - 1, true}, {E * 1000, true}, {E * 1000 + 999, true}, {E * 1000 + 1000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nowMs);
    // The cases share one file, so the rows of the previous case must go first or the counts would
    // add up.
    Raw(File()).Exec("DROP TABLE IF EXISTS SystemMsg_7");
    Open();
    auto keep = std::make_shared<SystemMsg>(db.get(), 7);
    keep->SetData("k", 1, "", false, "", "", "[{\"content\":\"It's on\"}]", E + 3600, nullptr);
    auto edge = std::make_shared<SystemMsg>(db.get(), 7);
    edge->SetData("e", 2, "", false, "", "", "edge", E, nullptr);
    DbHelper::InsertList(std::vector{keep, edge});
    // The clock moves only after both rows are stored, and the database is then opened again, so
    // the expiry is judged on loading with the new time.
    ServerTime(c.nowMs);
    Open();
    auto list = SystemMsg::Init(*db, 7);
    std::vector<std::string> mids;
    for (auto& m : list) mids.push_back(m->M_mid);
    const std::vector<std::string> want = c.stays ? std::vector<std::string>{"k", "e"} : std::vector<std::string>{"k"};
    EXPECT_EQ(mids, want);
    // Counted in the file itself: an expired message has to be deleted, not merely left out of the
    // list.
    EXPECT_EQ(Raw(File()).One("SELECT count(*) FROM SystemMsg_7"), c.stays ? "2" : "1");
    EXPECT_EQ(list[0]->M_msgCont, "[{\"content\":\"It''s on\"}]");
  }
}

TEST_F(RecordsTest, ATimeLabelShowsOnlyAfterMoreThanTenMinutes) {
  struct Case {
    std::int64_t after;
    std::int32_t label;
  } cases[] = {{0, 0}, {600000, 0}, {600001, 1}};
  const std::int64_t t0 = 1700000000000LL;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.after);
    ChatSession s(db.get(), 1);
    s.M_showTmStamp = t0;
    s.M_timeStamp = t0;
    auto m = Received(db.get(), 1, 2, PriMsgType::Text, "x", t0 + c.after);
    m->FixShowTM(&s);
    EXPECT_EQ(m->M_TMShow, c.label);
    EXPECT_EQ(s.M_showTmStamp, c.label ? t0 + c.after : t0);
    EXPECT_EQ(s.M_timeStamp, t0 + c.after);
  }
  // No session for the partner: always a label. An older message leaves the session's time.
  auto lone = Received(db.get(), 1, 2, PriMsgType::Text, "x", t0);
  // Received passes a null session to SetData, so the label has been decided there without a call
  // to FixShowTM.
  EXPECT_EQ(lone->M_TMShow, 1);
  ChatSession s(db.get(), 1);
  s.M_timeStamp = t0;
  // M_showTmStamp keeps its default here, so a label is due. The message is 5 ms older than the
  // session, whose time may only move forward.
  EXPECT_EQ(s.FixShowTM(t0 - 5), 1);
  EXPECT_EQ(s.M_timeStamp, t0);
}

TEST_F(RecordsTest, AnOpenInvitationExpiresFifteenMinutesAfterItsTime) {
  const std::int64_t t0 = 1700000000000LL;
  ChatRriRMJson body;
  body.gType = 10021;
  body.rmKey = "R'1";
  body.pNum = 3;
  body.pay = 500;
  // Fifteen minutes are 900000 ms and the limit itself counts as expired: at 899999 the button
  // type stays 0, at 900000 it becomes 3.
  struct Case {
    std::int64_t after;
    std::int32_t btn;
  } cases[] = {{899999, 0}, {900000, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.after);
    auto m = Received(db.get(), 1, 2, PriMsgType::Battle, "{}", t0);
    // Inserting comes first because it gives the message its M_msgId, the key under which the
    // invitation is stored and found again below.
    m->Insert();
    std::vector<std::int64_t> registered;
    m->SetPriRM(&body, nullptr, [&](std::int64_t partner, const std::shared_ptr<ChatBattle>&) {
      registered.push_back(partner);
    });
    EXPECT_THAT(registered, ElementsAre(2));
    ServerTime(t0 + c.after);
    int ran = 0;
    // The callback runs only when this call really expires the invitation, so it must not run at
    // 899999 ms.
    m->batMsg->TryInvalid([&] { ++ran; }, true);
    EXPECT_EQ(ran, c.btn == 3 ? 1 : 0);
    // Read back from the database, which shows that the new button type was saved and not only set
    // on the loaded object.
    auto stored = ChatBattle::Init(*db, 1, m->M_msgId);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->M_BtnType, c.btn);
    EXPECT_EQ(stored->M_RmKey, "R'1");
    EXPECT_EQ(stored->M_Pay, 500);
  }
  // Own invitations never change.
  auto own = std::make_shared<PriChatMsg>(db.get(), 1);
  own->SetData(2, "{}", PriMsgType::Battle);
  own->Insert();
  own->SetPriRM(&body, nullptr, nullptr);
  // An own invitation has button type 4 from the start, unlike the 0 of a received one, and keeps
  // it in the file after TryInvalid.
  EXPECT_EQ(own->batMsg->M_BtnType, 4);
  own->batMsg->TryInvalid(nullptr, false);
  EXPECT_EQ(ChatBattle::Init(*db, 1, own->M_msgId)->M_BtnType, 4);
}

TEST_F(RecordsTest, APendingMessageIsOverTimeOnlyAfterFifteenSeconds) {
  struct Case {
    float after;
    bool over;
  } cases[] = {{1.1f, false}, {14.9f, false}, {15.1f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.after);
    // Only the real-time clock advances in this test while the server time stands still, so the 15
    // seconds must be counted on the former.
    realtime = 100;
    ServerTime(1700000000000LL);
    auto m = std::make_shared<PriChatMsg>(db.get(), 1);
    m->SetData(2, "hello", PriMsgType::Text);
    // An own message has no server id yet and holds "-1" until an echo brings one. GetUserId gives
    // the partner, here 2, and not the sender.
    EXPECT_EQ(m->M_mid, "-1");
    EXPECT_EQ(m->M_SendSuss, 0);
    EXPECT_EQ(m->M_fromId, 1);
    EXPECT_TRUE(m->IsMineSend());
    EXPECT_EQ(m->GetUserId(), 2);
    realtime += c.after;
    EXPECT_EQ(m->IsOverTime(), c.over);
  }
}

TEST_F(RecordsTest, DeletingAPartnersChatRemovesAllItsRowsLoadedOrNot) {
  ChatShareFields share{7, "https://x/'a'", "img", "Look"};
  ChatRriRMJson battle;
  battle.gType = 10019;
  // Both the battle and the share are handed over for every message, and the message type decides
  // which one becomes a row. As before, Insert must run first to supply the id those rows hang on.
  auto add = [&](std::int64_t from, std::int64_t to, std::int32_t type) {
    auto m = std::make_shared<PriChatMsg>(db.get(), 1);
    m->SetData("x", 5, from, to, type, "{}", "", nullptr);
    m->Insert();
    m->SetPriRM(&battle, &share, nullptr);
    return m->M_msgId;
  };
  // Partner 2 (both directions, a share and a battle), partner 3 keeps everything.
  add(2, 1, PriMsgType::Text);
  add(1, 2, PriMsgType::Share);
  add(2, 1, PriMsgType::Battle);
  const std::int64_t keepShare = add(3, 1, PriMsgType::Share);
  const std::int64_t keepBattle = add(1, 3, PriMsgType::Battle);
  Open();  // nothing loaded
  // With nothing loaded, the deletion has to find the share and battle rows through the file, as
  // there are no message objects to lead to them.
  PriChatMsg::DeletePartner(*db, 1, 2);
  Raw raw(File());
  EXPECT_EQ(raw.One("SELECT group_concat(M_msgId) FROM PriChatMsg_1"), std::to_string(keepShare) + "," + std::to_string(keepBattle));
  EXPECT_EQ(raw.One("SELECT group_concat(M_ChatId) FROM ChatShare_1"), std::to_string(keepShare));
  EXPECT_EQ(raw.One("SELECT group_concat(M_ChatId) FROM ChatBattle_1"), std::to_string(keepBattle));
  EXPECT_TRUE(PriChatMsg::Init(*db, 1, 2, nullptr).empty());
  auto kept = PriChatMsg::Init(*db, 1, 3, nullptr);
  ASSERT_EQ(kept.size(), 2u);
  ASSERT_NE(kept[0]->shareMsg, nullptr);
  // Loading a partner's messages also reattaches their share or battle. The address contains
  // single quotes, which must survive storing and loading.
  EXPECT_EQ(kept[0]->shareMsg->M_Url, "https://x/'a'");
  ASSERT_NE(kept[1]->batMsg, nullptr);
  // Deleting a partner with no messages table at all does nothing and does not fail.
  EXPECT_NO_THROW(PriChatMsg::DeletePartner(*db, 99, 2));
}

TEST_F(RecordsTest, APushIsStoredWithItsSyncPointsOrNotAtAll) {
  auto cfg = ChatConfig::Init(*db, 1);
  cfg->M_Pts = 10;
  cfg->M_SysPts = 20;
  cfg->Update();
  std::vector<std::shared_ptr<PriChatMsg>> first{Received(db.get(), 1, 2, PriMsgType::Text, "a"),
                                                 Received(db.get(), 1, 2, PriMsgType::Text, "b")};
  // The push offers 12 and 15 against the stored 10 and 20: the first rises to 12, and the second
  // stays at 20.
  EXPECT_TRUE(cfg->StorePush(Push(12, 15), [&] { DbHelper::InsertList(first); }));
  EXPECT_EQ(cfg->M_Pts, 12);
  EXPECT_EQ(cfg->M_SysPts, 20);  // only raised, never lowered

  // A refused row: nothing of the push is written, the sync points stay where they were.
  Raw raw(File());
  // Only rows with the text 'bad' are refused, so other rows can still be stored while the trigger
  // is in place.
  raw.Exec("CREATE TRIGGER no_bad BEFORE INSERT ON PriChatMsg_1 WHEN NEW.M_msgCont = 'bad' "
           "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  std::vector<std::shared_ptr<PriChatMsg>> second{Received(db.get(), 1, 2, PriMsgType::Text, "c")};
  std::vector<std::shared_ptr<PriChatMsg>> third{Received(db.get(), 1, 2, PriMsgType::Text, "bad")};
  log.Clear();
  // "c" is accepted before "bad" fails. Both inserts run inside one transaction, so "c" has to
  // vanish as well; a commit after each list would leave it behind.
  EXPECT_FALSE(cfg->StorePush(Push(30, 40), [&] {
    DbHelper::InsertList(second);
    DbHelper::InsertList(third);
  }));
  EXPECT_TRUE(log.Contains("Storing a chat push failed and was rolled back"));
  // The values in memory must not run ahead of the file, or the next sign-in would report messages
  // as received that were never stored.
  EXPECT_EQ(cfg->M_Pts, 12);
  EXPECT_EQ(cfg->M_SysPts, 20);
  EXPECT_EQ(raw.One("SELECT group_concat(M_msgCont) FROM PriChatMsg_1"), "a,b");
  EXPECT_EQ(raw.One("SELECT M_Pts || ',' || M_SysPts FROM ChatConfig WHERE M_TChild = 1"), "12,20");
  // The store goes on working afterwards.
  std::vector<std::shared_ptr<PriChatMsg>> fourth{Received(db.get(), 1, 2, PriMsgType::Text, "d")};
  // A failed push must not leave a transaction open, which would block this one. Its points, 31
  // and 41, are above the stored 12 and 20, so both rise.
  EXPECT_TRUE(cfg->StorePush(Push(31, 41), [&] { DbHelper::InsertList(fourth); }));
  EXPECT_EQ(raw.One("SELECT group_concat(M_msgCont) FROM PriChatMsg_1"), "a,b,d");
  EXPECT_EQ(raw.One("SELECT M_Pts || ',' || M_SysPts FROM ChatConfig WHERE M_TChild = 1"), "31,41");
}

TEST_F(RecordsTest, AFullOrReadOnlyFileIsLoggedAndLeavesNothingHalfWritten) {
  struct Case {
    const char* name;
    const char* pragma;
    const char* error;
  } cases[] = {{"full", "PRAGMA max_page_count = %d", "full"},
               {"read-only", "PRAGMA query_only = 1", "readonly"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Raw(File()).Exec("DROP TABLE IF EXISTS PriChatMsg_8");
    Open();
    std::vector<std::shared_ptr<PriChatMsg>> seed{Received(db.get(), 8, 2, PriMsgType::Text, "seed")};
    DbHelper::InsertList(seed);
    const std::int64_t pages = std::get<std::int64_t>(db->RunScalar("PRAGMA page_count"));
    char pragma[64];
    std::snprintf(pragma, sizeof pragma, c.pragma, static_cast<int>(pages));
    // Both settings belong to this connection and are not kept in the file, so the Open below
    // gives a store that can write again.
    db->RunQuery(pragma);
    std::vector<std::shared_ptr<PriChatMsg>> big;
    // 600 texts of 400 characters come to 240000 bytes, far more than the pages already there can
    // take. The failure therefore strikes partway through the batch, after some rows have gone in.
    for (int i = 0; i < 600; ++i) big.push_back(Received(db.get(), 8, 2, PriMsgType::Text, std::string(400, 'z')));
    log.Clear();
    EXPECT_FALSE(db->RunInTransaction("Storing a batch", [&] { DbHelper::InsertList(big); }));
    EXPECT_TRUE(log.Contains("Storing a batch failed and was rolled back")) << c.name;
    EXPECT_TRUE(log.Contains(c.error)) << c.name;
    Open();
    // The one row left is the seed, stored before the limit was set; none of the 600 may remain.
    EXPECT_EQ(Raw(File()).One("SELECT count(*) FROM PriChatMsg_8"), "1");
    EXPECT_EQ(Raw(File()).One("PRAGMA integrity_check"), "ok");
  }
}
