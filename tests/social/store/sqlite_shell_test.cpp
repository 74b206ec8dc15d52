// The chat file as the sqlite3 command-line shell sees it: the tables and columns of every
// record, with the declared types, and the stored values as the client wrote them.
#include <gtest/gtest.h>

#include <cstdio>

#include "store_fixture.h"

using namespace Game::Hall;

namespace {

// The command's error output is merged into its normal output and its exit status is dropped, so a
// failure, even a missing sqlite3, shows up as a message in the compared text. The command stands
// in double quotes on the sh line: it may hold single quotes, but no double quote, $ or backtick.
std::string Shell(const std::string& file, const std::string& command) {
  const std::string line = "sqlite3 -batch '" + file + "' \"" + command + "\" 2>&1";
  std::string out;
  FILE* p = popen(line.c_str(), "r");
  if (!p) return "<no shell>";
  char buf[512];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

using ShellTest = storetest::StoreTest;

}  // namespace

// Stores a record of each kind through the client's own classes, since a table is made only when
// it is first needed, then compares what the shell prints character for character.
TEST_F(ShellTest, TheShellShowsEveryTableWithItsColumns) {
  const std::int64_t user = 1234;
  ChatConfig::Init(*db, user);
  auto sys = ChatSession::Init(*db, user);
  auto msg = std::make_shared<PriChatMsg>(db.get(), user);
  msg->SetData(9, "It''s me", PriMsgType::Text);
  msg->Insert();
  std::make_shared<SystemMsg>(db.get(), user)->Insert();
  std::make_shared<ChatBattle>(db.get(), user)->Insert();
  std::make_shared<ChatShare>(db.get(), user)->Insert();
  // Closes the store's connection before the shell opens the file.
  db.reset();

  struct Case {
    const char* table;
    const char* schema;
  } cases[] = {
      {"ChatConfig",
       "CREATE TABLE ChatConfig(M_Id INTEGER PRIMARY KEY, M_TChild INTEGER, M_Version TEXT, M_Pts INTEGER, M_SysPts "
       "INTEGER, M_LastRec INTEGER, M_SysLast INTEGER);"},
      {"ChatSession_1234",
       "CREATE TABLE ChatSession_1234(M_sessId INTEGER PRIMARY KEY, M_sessType INTEGER, M_userId INTEGER, M_name "
       "TEXT, M_headUrl TEXT, M_headId INTEGER, M_framId INTEGER, M_bubbleId INTEGER, M_timeStamp INTEGER, "
       "M_showTmStamp INTEGER, M_isRead INTEGER);"},
      {"PriChatMsg_1234",
       "CREATE TABLE PriChatMsg_1234(M_msgId INTEGER PRIMARY KEY, M_fromId INTEGER, M_toId INTEGER, M_msgType "
       "INTEGER, M_msgCont TEXT, M_mid TEXT, M_timeStamp INTEGER, M_TMShow INTEGER, M_SendSuss INTEGER);"},
      {"SystemMsg_1234",
       "CREATE TABLE SystemMsg_1234(M_msgId INTEGER PRIMARY KEY, M_mid TEXT, M_msgCont TEXT, M_EngImgUrl TEXT, "
       "M_IndImgUrl TEXT, M_Url TEXT, M_HasImg INTEGER, M_timeStamp INTEGER, M_ExpTime INTEGER, M_TMShow INTEGER);"},
      {"ChatBattle_1234",
       "CREATE TABLE ChatBattle_1234(M_Id INTEGER PRIMARY KEY, M_ChatId INTEGER, M_GType INTEGER, M_RmKey TEXT, "
       "M_RmID INTEGER, M_pNum INTEGER, M_Pay INTEGER, M_minCoin INTEGER, M_BtnType INTEGER, M_timeStamp INTEGER);"},
      {"ChatShare_1234",
       "CREATE TABLE ChatShare_1234(M_Id INTEGER PRIMARY KEY, M_ChatId INTEGER, M_ActId INTEGER, M_Url TEXT, "
       "M_ImgUrl TEXT, M_Msg TEXT);"},
  };
  for (const Case& c : cases) EXPECT_EQ(Shell(File(), std::string(".schema ") + c.table), c.schema + std::string("\n"));
  // The fields are position, name, type, not-null flag, default and key flag:
  // "0|M_Id|INTEGER|0||1" is a nullable column without a default that is the primary key.
  EXPECT_EQ(Shell(File(), "PRAGMA table_info(ChatConfig)"),
            "0|M_Id|INTEGER|0||1\n1|M_TChild|INTEGER|0||0\n2|M_Version|TEXT|0||0\n3|M_Pts|INTEGER|0||0\n"
            "4|M_SysPts|INTEGER|0||0\n5|M_LastRec|INTEGER|0||0\n6|M_SysLast|INTEGER|0||0\n");
  // typeof shows that the version is kept as the text "2", not as a number.
  EXPECT_EQ(Shell(File(), "SELECT M_TChild, typeof(M_Version), M_Version FROM ChatConfig"), "1234|text|2\n");
  // The two apostrophes given to SetData come back as two: the text is neither escaped nor
  // unescaped on its way.
  EXPECT_EQ(Shell(File(), "SELECT M_fromId, M_toId, M_msgCont, M_mid, M_SendSuss FROM PriChatMsg_1234"),
            "1234|9|It''s me|-1|0\n");
  EXPECT_EQ(Shell(File(), "SELECT M_userId, M_name, M_isRead FROM ChatSession_1234"), "-1|System|0\n");
  // WAL mode is recorded in the file itself, so a new connection reports it too.
  EXPECT_EQ(Shell(File(), "PRAGMA journal_mode"), "wal\n");
}
