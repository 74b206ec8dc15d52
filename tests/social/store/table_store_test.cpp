// The record-to-table layer over a real SQLite file: tables made on first use, keys chosen by
// the client, values bound and read back unchanged, the statement shapes, the column repair.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "store_fixture.h"

using namespace Game::Hall;
using storetest::StoreTest;
using ::testing::ElementsAre;

namespace {

// The child number that ends the table names. The literals such as "PriChatMsg_1234" below repeat
// it, so the two must change together.
constexpr std::int64_t kUser = 1234;

// Builds a message in memory only; it gets its key when it is inserted. The record writes through
// the connection given here, so it must not be stored after Open() has replaced that connection.
std::shared_ptr<PriChatMsg> Msg(SqlDbCmdCtr* db, std::int64_t from, std::int64_t to, const std::string& text) {
  auto m = std::make_shared<PriChatMsg>(db, kUser);
  m->M_fromId = from;
  m->M_toId = to;
  m->M_msgType = PriMsgType::Text;
  m->M_msgCont = text;
  m->M_mid = "m";
  return m;
}

// Keeps the order of the list, so comparisons of its result check the order of the rows as well as
// their keys.
std::vector<std::int64_t> Keys(const std::vector<std::shared_ptr<PriChatMsg>>& list) {
  std::vector<std::int64_t> out;
  for (auto& m : list) out.push_back(m->M_msgId);
  return out;
}

using SelectTest = StoreTest;
using KeyTest = StoreTest;

}  // namespace

TEST_F(StoreTest, FirstRecordMakesTheTableWithEveryColumnAndGetsKeyOne) {
  // Querying a table that does not exist gives an empty list after the existence check alone: no
  // SELECT that would fail, and no table made by merely reading.
  EXPECT_TRUE(DbHelper::Query<PriChatMsg>(*db, kUser, 0, 0, false, {}).empty());
  EXPECT_THAT(Statements(), ElementsAre("SELECT name FROM sqlite_master WHERE name=?"));

  auto m = Msg(db.get(), kUser, 9, "hi");
  m->Insert();
  EXPECT_EQ(m->M_msgId, 1);

  Raw raw(File());
  // SQLite saves a CREATE statement from the table name on, so an IF NOT EXISTS clause in the
  // statement that was run does not appear here.
  EXPECT_EQ(raw.One("SELECT sql FROM sqlite_master WHERE name='PriChatMsg_1234'"),
            "CREATE TABLE PriChatMsg_1234(M_msgId INTEGER PRIMARY KEY, M_fromId INTEGER, M_toId INTEGER, "
            "M_msgType INTEGER, M_msgCont TEXT, M_mid TEXT, M_timeStamp INTEGER, M_TMShow INTEGER, "
            "M_SendSuss INTEGER)");
  // A second record of the table in this run makes no CREATE statement.
  ran.clear();
  Msg(db.get(), kUser, 9, "again")->Insert();
  // The search is case-sensitive, so this text has to match the spelling of the store's CREATE
  // statement.
  for (auto& s : Statements()) EXPECT_EQ(s.find("CREATE TABLE IF NOT exists PriChatMsg"), std::string::npos) << s;
  const auto back = DbHelper::Query<PriChatMsg>(*db, kUser, 0, 0, false, {});
  EXPECT_THAT(Keys(back), ElementsAre(1, 2));
}

TEST_F(KeyTest, NewKeysFollowTheLargestKeyOfTheTable) {
  struct Case {
    const char* name;
    size_t batch;  // 0: one Insert
    std::vector<std::int64_t> want;
  };
  for (const Case& c : {Case{"one insert", 0, {8}}, Case{"batch of three", 3, {8, 9, 10}}}) {
    SCOPED_TRACE(c.name);
    // Gives children 1 and 4. The 1 is added because child 0 would name the table without a
    // number.
    const std::int64_t user = c.batch + 1;  // a table of its own per case
    // The rows are written past the store, so it has handed out no keys for this table and must
    // start from the rows themselves. With 1, 2 and 7 present the next key is 8; the gap at 3 is
    // not filled.
    Raw(File()).Exec("CREATE TABLE PriChatMsg_" + std::to_string(user) +
                     "(M_msgId INTEGER PRIMARY KEY, M_fromId INTEGER, M_toId INTEGER, M_msgType INTEGER, M_msgCont "
                     "TEXT, M_mid TEXT, M_timeStamp INTEGER, M_TMShow INTEGER, M_SendSuss INTEGER);"
                     "INSERT INTO PriChatMsg_" + std::to_string(user) +
                     "(M_msgId) VALUES (1),(2),(7)");
    std::vector<std::shared_ptr<PriChatMsg>> list;
    for (size_t i = 0; i < std::max<size_t>(1, c.batch); ++i) {
      auto m = std::make_shared<PriChatMsg>(db.get(), user);
      m->M_msgCont = "row";
      list.push_back(m);
    }
    if (c.batch == 0)
      list[0]->Insert();
    else
      DbHelper::InsertList(list);
    EXPECT_EQ(Keys(list), c.want);
    const auto back = DbHelper::Query<PriChatMsg>(*db, user, 0, 0, false, {});
    std::vector<std::int64_t> all{1, 2, 7};
    all.insert(all.end(), c.want.begin(), c.want.end());
    EXPECT_EQ(Keys(back), all);
  }
}

// Follows the keys through deletions. Taking the largest stored key plus one would give 3 again
// after row 3 is deleted, and 1 again once the table is empty; the expected keys are 4, then 5
// after the restart, then 6 and 7.
TEST_F(KeyTest, DeletedTopRowsNeverGiveTheirKeysAgainAlsoAfterARestart) {
  std::vector<std::shared_ptr<PriChatMsg>> list{Msg(db.get(), kUser, 5, "a"), Msg(db.get(), kUser, 5, "b"),
                                                Msg(db.get(), kUser, 5, "c")};
  DbHelper::InsertList(list);
  ASSERT_THAT(Keys(list), ElementsAre(1, 2, 3));
  // A share row left behind by the deleted message must not be adopted by a new one.
  auto share = std::make_shared<ChatShare>(db.get(), kUser);
  // Points at the message with key 3, which is deleted next. If the new message got key 3, the
  // lookup by chat key below would return this share instead of null.
  share->M_ChatId = 3;
  share->M_Msg = "old share";
  share->Insert();

  DbHelper::DeleteList(std::vector<std::shared_ptr<PriChatMsg>>{list[2]});
  auto next = Msg(db.get(), kUser, 5, "d");
  next->Insert();
  EXPECT_EQ(next->M_msgId, 4);
  EXPECT_EQ(ChatShare::Init(*db, kUser, next->M_msgId), nullptr);

  // The whole table emptied, then the client restarts on the same file.
  DbHelper::DeleteList(DbHelper::Query<PriChatMsg>(*db, kUser, 0, 0, false, {}));
  Open();
  auto afterRestart = Msg(db.get(), kUser, 5, "e");
  afterRestart->Insert();
  EXPECT_EQ(afterRestart->M_msgId, 5);
  std::vector<std::shared_ptr<PriChatMsg>> batch{Msg(db.get(), kUser, 5, "f"), Msg(db.get(), kUser, 5, "g")};
  // Deletes the row with the highest key, 5, between building the batch and storing it, so the
  // batch path must also go by the remembered key and start at 6.
  DbHelper::DeleteList(std::vector<std::shared_ptr<PriChatMsg>>{afterRestart});
  DbHelper::InsertList(batch);
  EXPECT_THAT(Keys(batch), ElementsAre(6, 7));
  // The record tables keep their own schema; the marks live in a table of the store's own.
  Raw raw(File());
  EXPECT_EQ(raw.One("SELECT count(*) FROM pragma_table_info('PriChatMsg_1234')"), "9");
}

TEST_F(StoreTest, TextsRoundTripUnchangedWhateverTheyHold) {
  // The third text needs its explicit length of 12 (6 + 1 + 5 bytes), as a plain literal would end
  // at the zero byte. Keys follow the list, so texts[i] is stored under key i + 1.
  const std::vector<std::string> texts = {
      "O'Neil",
      "",
      std::string("before\0after", 12),
      "\xF0\x9F\x98\x80 smile \xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD",
      "'); DROP TABLE x;--",
      "\"double\" and ''two'' and \\ back",
      "?1 ? :name @x $y",
  };
  // The table that the DROP TABLE text would remove if it were ever run as SQL; it is looked up
  // again at the end.
  Raw(File()).Exec("CREATE TABLE x(a INTEGER)");
  std::vector<std::shared_ptr<PriChatMsg>> list;
  for (auto& t : texts) list.push_back(Msg(db.get(), kUser, 77, t));
  DbHelper::InsertList(list);
  // Sends the same text through UPDATE, since the batch above covers only INSERT.
  list.front()->M_mid = texts[4];
  list.front()->Update();

  Open();  // read back through a fresh connection
  const auto back = DbHelper::Query<PriChatMsg>(*db, kUser, 0, 0, false, {});
  ASSERT_EQ(back.size(), texts.size());
  for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(back[i]->M_msgCont, texts[i]) << i;
  EXPECT_EQ(back[0]->M_mid, texts[4]);
  // As the file holds them: the exact text, nothing doubled or cut; the other table is there.
  Raw raw(File());
  EXPECT_EQ(raw.One("SELECT M_msgCont FROM PriChatMsg_1234 WHERE M_msgId = 1"), "O'Neil");
  // length() of a text stops at the first zero byte and would give 6; the cast to BLOB counts all
  // 12 bytes.
  EXPECT_EQ(raw.One("SELECT length(CAST(M_msgCont AS BLOB)) FROM PriChatMsg_1234 WHERE M_msgId = 3"), "12");
  // Row 2 holds the empty string, which must be stored as text and not as NULL.
  EXPECT_EQ(raw.One("SELECT typeof(M_msgCont) FROM PriChatMsg_1234 WHERE M_msgId = 2"), "text");
  EXPECT_EQ(raw.One("SELECT name FROM sqlite_master WHERE name = 'x'"), "x");
  // Conditions are bound too: a text condition matches exactly that text.
  const auto found = DbHelper::Query<PriChatMsg>(*db, kUser, 0, 0, false, {DB_Field::Condition("M_msgCont", texts[4])});
  ASSERT_EQ(found.size(), 1u);
  // Row 1 carries the same text in M_mid, but the condition names M_msgCont, so only row 5
  // matches.
  EXPECT_EQ(found[0]->M_msgId, 5);
}

// Only a child above zero is appended to the class name; 0 and -1 both give the plain name.
TEST_F(StoreTest, TableNamesComeFromTheClassAndChild) {
  struct Case {
    std::int64_t child;
    const char* want;
  } cases[] = {{0, "ChatSession"}, {-1, "ChatSession"}, {57, "ChatSession_57"}, {1234, "ChatSession_1234"}};
  for (auto& c : cases) EXPECT_EQ(DbHelper::GetTableName<ChatSession>(c.child), c.want) << c.child;
}

TEST_F(SelectTest, StatementShapesWithPlaceholdersAndBoundValues) {
  // Makes the table known to this connection, so that each query below runs exactly one statement,
  // and supplies the single row for the paging checks.
  Msg(db.get(), kUser, 3, "x")->Insert();
  const std::string t = "PriChatMsg_1234";
  struct Case {
    const char* name;
    int count, offset;
    bool orFlag;
    std::vector<DB_Field> conditions;
    std::string sql;
    std::vector<SqlValue> values;
  };
  // A count of 0 drops the LIMIT and with it the offset, as the 5 in the second case shows. The or
  // flag matters only between conditions. LIMIT ?,? takes the offset first, so count 10 and offset
  // 20 are bound as 20, 10, after the values of the conditions.
  const std::vector<Case> cases = {
      {"no conditions", 0, 0, false, {}, "SELECT * FROM " + t, {}},
      {"conditions, count 0: no LIMIT",
       0,
       5,
       true,
       {DB_Field::Condition("M_fromId", std::int64_t{3})},
       "SELECT * FROM " + t + " WHERE M_fromId = ?",
       {std::int64_t{3}}},
      {"two conditions, or clear",
       0,
       0,
       false,
       {DB_Field::Condition("M_fromId", std::int64_t{1}), DB_Field::Condition("M_mid", std::string("-1"))},
       "SELECT * FROM " + t + " WHERE M_fromId = ? and M_mid = ?",
       {std::int64_t{1}, std::string("-1")}},
      {"count 10 offset 20",
       10,
       20,
       true,
       {DB_Field::Condition("M_fromId", std::int64_t{3}), DB_Field::Condition("M_toId", std::int64_t{3})},
       "SELECT * FROM " + t + " WHERE M_fromId = ? or M_toId = ? LIMIT ?,?",
       {std::int64_t{3}, std::int64_t{3}, std::int64_t{20}, std::int64_t{10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ran.clear();
    DbHelper::Query<PriChatMsg>(*db, kUser, c.count, c.offset, c.orFlag, c.conditions);
    ASSERT_EQ(ran.size(), 1u);  // the table is known: no existence check
    EXPECT_EQ(ran[0].sql, c.sql);
    EXPECT_EQ(ran[0].values, c.values);
  }
  // The limit really pages: one row, skipped by an offset of 1.
  EXPECT_EQ(DbHelper::Query<PriChatMsg>(*db, kUser, 1, 0, false, {}).size(), 1u);
  EXPECT_TRUE(DbHelper::Query<PriChatMsg>(*db, kUser, 1, 1, false, {}).empty());
}

TEST_F(StoreTest, BatchesRunAsOneTransactionAndAnEmptyOneRunsNothing) {
  DbHelper::DeleteList(std::vector<std::shared_ptr<PriChatMsg>>{});
  DbHelper::InsertList(std::vector<std::shared_ptr<PriChatMsg>>{});
  // Not even a BEGIN is run. The observer is attached after the database is opened, so the
  // statements of the opening itself are not in the list.
  EXPECT_TRUE(ran.empty());

  std::vector<std::shared_ptr<PriChatMsg>> list{Msg(db.get(), kUser, 1, "a"), Msg(db.get(), kUser, 1, "b"),
                                                Msg(db.get(), kUser, 1, "c")};
  DbHelper::InsertList(list);
  ran.clear();
  // Deletion goes by the keys that InsertList wrote back into the records: the first and third
  // have 1 and 3, and these are the values bound to the one DELETE.
  DbHelper::DeleteList(std::vector<std::shared_ptr<PriChatMsg>>{list[0], list[2]});
  EXPECT_THAT(Statements(),
              ElementsAre("BEGIN IMMEDIATE", "DELETE FROM PriChatMsg_1234 WHERE M_msgId = ? or M_msgId = ?", "COMMIT"));
  EXPECT_EQ(ran[1].values, (std::vector<SqlValue>{std::int64_t{1}, std::int64_t{3}}));
  EXPECT_THAT(Keys(DbHelper::Query<PriChatMsg>(*db, kUser, 0, 0, false, {})), ElementsAre(2));
}

TEST_F(StoreTest, BatchesOverFiveHundredRowsAreWrittenInChunksOfOneTransaction) {
  std::vector<std::shared_ptr<PriChatMsg>> list;
  // 1201 rows make two full chunks of 500 and a rest of 201, so the ends of full chunks and a
  // short last one are both covered.
  for (int i = 0; i < 1201; ++i) list.push_back(Msg(db.get(), kUser, 2, "row " + std::to_string(i)));
  DbHelper::InsertList(list);
  EXPECT_EQ(list.back()->M_msgId, 1201);
  for (auto& r : ran)
    if (r.sql.rfind("INSERT INTO PriChatMsg", 0) == 0) {
      // Each row binds one value for each of its 9 columns, so a chunk of 500 rows has at most
      // 4500 values.
      EXPECT_LE(r.values.size(), 500u * 9) << r.sql.substr(0, 60);
    }
  const auto back = DbHelper::Query<PriChatMsg>(*db, kUser, 0, 0, false, {});
  ASSERT_EQ(back.size(), 1201u);
  EXPECT_EQ(back[1000]->M_msgCont, "row 1000");

  // A refusal in the last chunk takes the whole batch back.
  Raw(File()).Exec(
      "CREATE TRIGGER no_1100 BEFORE INSERT ON PriChatMsg_1234 WHEN NEW.M_msgCont = 'row 1100' "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  std::vector<std::shared_ptr<PriChatMsg>> second;
  // Row 1100 lies past the first 1000 rows, so full chunks have already been written when the
  // trigger refuses it. These rows carry M_toId 3 and the first batch 2, which lets the counts
  // below tell the batches apart.
  for (int i = 0; i < 1201; ++i) second.push_back(Msg(db.get(), kUser, 3, "row " + std::to_string(i)));
  EXPECT_THROW(DbHelper::InsertList(second), SqlDbError);
  EXPECT_EQ(Raw(File()).One("SELECT count(*) FROM PriChatMsg_1234 WHERE M_toId = 3"), "0");
  EXPECT_EQ(Raw(File()).One("SELECT count(*) FROM PriChatMsg_1234"), "1201");
}

TEST_F(StoreTest, AddMissingColumnsAddsOnlyWhatTheTableLacks) {
  struct Case {
    const char* name;
    const char* create;  // nullptr: no table
    std::vector<std::string> statements;
  };
  const std::string exists = "SELECT name FROM sqlite_master WHERE name=?";
  const std::string info = "PRAGMA table_info(ChatShare_9)";
  const std::vector<Case> cases = {
      {"two missing",
       "CREATE TABLE ChatShare_9(M_Id INTEGER PRIMARY KEY, M_ChatId INTEGER, M_ActId INTEGER, M_Url TEXT);"
       "INSERT INTO ChatShare_9(M_Id, M_ChatId, M_Url) VALUES (1, 4, 'u')",
       {exists, info, "ALTER TABLE ChatShare_9 ADD COLUMN M_ImgUrl TEXT", "ALTER TABLE ChatShare_9 ADD COLUMN M_Msg TEXT"}},
      {"complete", nullptr, {exists, info}},  // the table as the first case left it
      {"no table", "DROP TABLE ChatShare_9", {exists}},
  };
  Raw raw(File());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A null create runs nothing and leaves the table as the previous case left it, so the cases
    // depend on their order. The last one drops the table and expects the repair to stop after the
    // existence check without making it.
    if (c.create) raw.Exec(c.create);
    ran.clear();
    DbHelper::AddMissingColumns<ChatShare>(*db, 9);
    EXPECT_EQ(Statements(), c.statements);
  }
  // A row stored before the repair reads the added columns as empty text and 0.
  raw.Exec("CREATE TABLE ChatShare_10(M_Id INTEGER PRIMARY KEY, M_ChatId INTEGER, M_ActId INTEGER, M_Url TEXT);"
           "INSERT INTO ChatShare_10(M_Id, M_ChatId, M_Url) VALUES (1, 4, 'u')");
  DbHelper::AddMissingColumns<ChatShare>(*db, 10);
  // The last argument is matched against M_ChatId, which is 4 here, not against the row's own key
  // 1. The row holds NULL in M_ActId and in both added columns.
  auto old = ChatShare::Init(*db, 10, 4);
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(old->M_Url, "u");
  EXPECT_EQ(old->M_Msg, "");
  EXPECT_EQ(old->M_ActId, 0);
}

// If the list of known tables were shared between connections, the second insert would skip the
// CREATE and fail, because the new file has no such table.
TEST_F(StoreTest, KnownTablesBelongToTheConnectionNotTheRun) {
  Msg(db.get(), kUser, 1, "first file")->Insert();
  // Another database file in the same run: its table must still be made.
  auto other = DbHelper::OpenDatabase("Other");
  ASSERT_TRUE(other->IsOpen());
  auto m = std::make_shared<PriChatMsg>(other.get(), kUser);
  m->M_msgCont = "second file";
  ASSERT_NO_THROW(m->Insert());
  const auto back = DbHelper::Query<PriChatMsg>(*other, kUser, 0, 0, false, {});
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0]->M_msgCont, "second file");
}

TEST_F(StoreTest, OpeningLogsAndUsesWalWithABusyTimeout) {
  EXPECT_TRUE(log.Contains("Connected to db"));
  EXPECT_EQ(db->RunScalar("PRAGMA journal_mode"), SqlValue(std::string("wal")));
  // The busy timeout belongs to a connection and is not stored in the file, so it has to be asked
  // through db itself; a second connection would report its own.
  EXPECT_EQ(db->RunScalar("PRAGMA busy_timeout"), SqlValue(std::int64_t{SqlDbCmdCtr::kBusyTimeoutMs}));
  db->Close();
  EXPECT_TRUE(log.Contains("Disconnected from db."));
  // After Close a query throws instead of returning an empty result.
  EXPECT_THROW(db->RunQuery("SELECT 1"), SqlDbError);
  // A folder that cannot be made is logged and leaves no connection.
  SqlDbCmdCtr bad("x.db", "/proc/no/such");
  EXPECT_FALSE(bad.IsOpen());
  EXPECT_TRUE(log.Contains("Opening database"));
}

TEST_F(StoreTest, TransactionsRollBackWhatTheirScopeWroteAndNestAsSavepoints) {
  auto keep = Msg(db.get(), kUser, 1, "kept");
  keep->Insert();
  // Leaving the scope by an exception takes back everything written inside it.
  try {
    // Never committed: its destructor rolls back while the exception leaves the scope, and the
    // insert below goes with it.
    SqlDbCmdCtr::Transaction tx(*db);
    Msg(db.get(), kUser, 1, "gone")->Insert();
    throw std::runtime_error("caller gives up");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(db->InTransaction());
  // An inner failure takes back only its own part; the outer one commits the rest.
  {
    SqlDbCmdCtr::Transaction outer(*db);
    Msg(db.get(), kUser, 1, "outer")->Insert();
    // RunInTransaction catches the failure, logs it under the given label and returns false, so
    // the outer transaction stays usable. The inner insert succeeds before the bad statement
    // fails, which shows that finished work is undone too.
    EXPECT_FALSE(db->RunInTransaction("The inner part", [&] {
      Msg(db.get(), kUser, 1, "inner")->Insert();
      db->RunQuery("INSERT INTO NoSuchTable VALUES (1)");
    }));
    // Without this call the end of the scope would roll back "outer" as well.
    outer.Commit();
  }
  EXPECT_TRUE(log.Contains("The inner part failed and was rolled back: no such table: NoSuchTable"));
  Raw raw(File());
  EXPECT_EQ(raw.One("SELECT group_concat(M_msgCont) FROM PriChatMsg_1234"), "kept,outer");

  // A table made inside work that was rolled back is gone: the next record makes it again.
  EXPECT_FALSE(db->RunInTransaction("First share", [&] {
    auto s = std::make_shared<ChatShare>(db.get(), kUser);
    s->Insert();
    // Thrown after the insert has succeeded, so the rollback removes both the row and the table
    // created for it; SQLite undoes CREATE TABLE like any other write.
    throw SqlDbError("refused later");
  }));
  EXPECT_EQ(raw.One("SELECT count(*) FROM sqlite_master WHERE name = 'ChatShare_1234'"), "0");
  auto share = std::make_shared<ChatShare>(db.get(), kUser);
  share->M_Msg = "second try";
  // Works only if the rollback also made the connection forget the table; otherwise the insert
  // would skip the CREATE and find no table.
  ASSERT_NO_THROW(share->Insert());
  EXPECT_EQ(raw.One("SELECT M_Msg FROM ChatShare_1234"), "second try");
}
