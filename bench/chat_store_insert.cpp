// DbHelper::InsertList of 1,000 PriChatMsg records (one transaction, chunked multi-row INSERTs,
// every value bound, the key mark raised) beside bare SQLite: one prepared single-row INSERT
// of the same rows, stepped 1,000 times in one transaction. Both write a WAL file of their own
// in the same folder, in the same run, with the client's log quiet. Compare items_per_second;
// the target is at least 0.8 of the bare rate.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "loopback/temp_dir.h"
#include "social/chat/store/chat_records.h"
#include "support/bench_helpers.h"

namespace {

using namespace Game::Hall;

// Measures what the chat store adds on top of SQLite by writing the same generated rows through
// two routes. Fill makes row i identical for both benchmarks, and Folder gives them one temporary
// directory, so data and disk are shared while the database files are not. Each iteration empties
// its table with the clock paused, then times one batch of 1,000 inserts. Both report iterations
// times kRows as items, which makes their rates directly comparable.
constexpr int kRows = 1000;
constexpr std::int64_t kUser = 1234;

testsupport::TempDir& Folder() {
  static testsupport::TempDir dir;
  return dir;
}

// The parity of i picks the direction: row 3 goes from kUser to 777, row 4 from 777 to kUser. The
// text mixes quotes and a four-byte UTF-8 character, so its byte length exceeds its character
// count.
void Fill(PriChatMsg& m, int i) {
  m.M_fromId = i % 2 ? kUser : 777;
  m.M_toId = i % 2 ? 777 : kUser;
  m.M_msgType = PriMsgType::Text;
  m.M_msgCont = "message number " + std::to_string(i) + " with O''Neil's words \xF0\x9F\x98\x80";
  m.M_mid = "6f1c" + std::to_string(100000 + i);
  m.M_timeStamp = 1700000000000LL + i * 1000;
  m.M_TMShow = i % 10 == 0;
  m.M_SendSuss = 1;
}

void BM_StoreInsertList(benchmark::State& state) {
  testsupport::QuietClientLog();
  DbHelper::dataFolder = Folder().str();
  // Declared before the list because the messages are built with its raw pointer; locals are
  // destroyed in reverse order, so the messages go first.
  auto db = DbHelper::OpenDatabase("storeBench");
  std::vector<std::shared_ptr<PriChatMsg>> list;
  for (int i = 0; i < kRows; ++i) {
    auto m = std::make_shared<PriChatMsg>(db.get(), kUser);
    Fill(*m, i);
    list.push_back(std::move(m));
  }
  const std::string table = DbHelper::GetTableName<PriChatMsg>(kUser);
  for (auto _ : state) {
    state.PauseTiming();
    db->RunQuery("DELETE FROM " + table);
    state.ResumeTiming();
    DbHelper::InsertList(list);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRows);
}
// Real time counts waits for the disk as well, which CPU time would leave out of the rate.
BENCHMARK(BM_StoreInsertList)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareSqlitePreparedInserts(benchmark::State& state) {
  testsupport::QuietClientLog();
  const std::string path = Folder().str() + "/bareBench.db";
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    state.SkipWithError("open failed");
    return;
  }
  sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  sqlite3_busy_timeout(db, SqlDbCmdCtr::kBusyTimeoutMs);
  sqlite3_exec(db,
               "CREATE TABLE IF NOT EXISTS Bare(M_msgId INTEGER PRIMARY KEY, M_fromId INTEGER, M_toId INTEGER, "
               "M_msgType INTEGER, M_msgCont TEXT, M_mid TEXT, M_timeStamp INTEGER, M_TMShow INTEGER, M_SendSuss "
               "INTEGER)",
               nullptr, nullptr, nullptr);
  std::vector<PriChatMsg> rows(kRows);
  for (int i = 0; i < kRows; ++i) Fill(rows[static_cast<size_t>(i)], i);
  sqlite3_stmt* ins = nullptr;
  // Prepared once outside the loop, so parsing the SQL is not part of the measured time.
  sqlite3_prepare_v2(db,
                     "INSERT INTO Bare (M_msgId,M_fromId,M_toId,M_msgType,M_msgCont,M_mid,M_timeStamp,M_TMShow,"
                     "M_SendSuss) VALUES (?,?,?,?,?,?,?,?,?)",
                     -1, &ins, nullptr);
  // Keeps rising across iterations: the second batch starts at 1001. Ascending integer primary
  // keys append at the end of SQLite's table tree.
  std::int64_t key = 0;
  for (auto _ : state) {
    state.PauseTiming();
    sqlite3_exec(db, "DELETE FROM Bare", nullptr, nullptr, nullptr);
    state.ResumeTiming();
    // Takes the write lock up front and gives the whole batch a single commit instead of one per
    // row.
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (const PriChatMsg& m : rows) {
      sqlite3_bind_int64(ins, 1, ++key);
      sqlite3_bind_int64(ins, 2, m.M_fromId);
      sqlite3_bind_int64(ins, 3, m.M_toId);
      sqlite3_bind_int64(ins, 4, m.M_msgType);
      // SQLITE_STATIC makes SQLite read the string in place; rows outlives the statement and is
      // not changed while bound.
      sqlite3_bind_text(ins, 5, m.M_msgCont.data(), static_cast<int>(m.M_msgCont.size()), SQLITE_STATIC);
      sqlite3_bind_text(ins, 6, m.M_mid.data(), static_cast<int>(m.M_mid.size()), SQLITE_STATIC);
      sqlite3_bind_int64(ins, 7, m.M_timeStamp);
      sqlite3_bind_int64(ins, 8, m.M_TMShow);
      sqlite3_bind_int64(ins, 9, m.M_SendSuss);
      if (sqlite3_step(ins) != SQLITE_DONE) {
        state.SkipWithError(sqlite3_errmsg(db));
        break;
      }
      // A stepped statement must be reset before it accepts new bindings. Old values survive the
      // reset, but all nine are bound again.
      sqlite3_reset(ins);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
  // The statement has to go first, as sqlite3_close refuses a connection that still has one open.
  sqlite3_finalize(ins);
  sqlite3_close(db);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRows);
}
BENCHMARK(BM_BareSqlitePreparedInserts)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
