#pragma once
// A chat store over a real SQLite file in a fresh temporary folder, the time helper on a clock
// the test moves, and every statement the store runs recorded with its bound values.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log_to_engine.h"
#include "core/util/time_helper.h"
#include "loopback/temp_dir.h"
#include "social/chat/store/chat_records.h"
#include "social/chat/store/db_table.h"
#include "support/log_capture.h"

namespace storetest {

struct Ran {
  std::string sql;
  std::vector<Game::Hall::SqlValue> values;
};

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    coretest::LogToEngine();
    TimeHelper::Clock c;
    c.realtimeSinceStartup = [this] { return realtime; };
    c.utcNowTicks = [this] { return utcMs * 10'000; };
    c.utcOffsetSeconds = [](std::int64_t) { return std::int64_t{0}; };
    c.isDaylightSaving = [](std::int64_t) { return false; };
    TimeHelper::SetClock(c);
    TimeHelper::serverTimeMs = 0;
    TimeHelper::syncRealtime = 0;
    Game::Hall::DbHelper::dataFolder = dir.str();
    Open();
  }
  void TearDown() override {
    db.reset();
    Game::Hall::DbHelper::dataFolder.clear();
    TimeHelper::ResetClock();
  }

  // (Re)opens "chatDb.db" as the client does, recording its statements.
  void Open() {
    db.reset();
    db = Game::Hall::DbHelper::OpenDatabase("chatDb");
    ASSERT_TRUE(db->IsOpen());
    db->SetStatementObserver([this](const std::string& sql, const std::vector<Game::Hall::SqlValue>& v) {
      ran.push_back({sql, v});
    });
  }
  std::string File() const { return dir.str() + "/chatDb.db"; }
  std::vector<std::string> Statements() const {
    std::vector<std::string> out;
    for (auto& r : ran) out.push_back(r.sql);
    return out;
  }
  void ServerTime(std::int64_t ms) {
    TimeHelper::serverTimeMs = ms;
    TimeHelper::syncRealtime = realtime;
  }

  // A second, plain connection to the same file, for looking at what is stored.
  struct Raw {
    sqlite3* h = nullptr;
    explicit Raw(const std::string& path) { sqlite3_open_v2(path.c_str(), &h, SQLITE_OPEN_READWRITE, nullptr); }
    ~Raw() { sqlite3_close(h); }
    void Exec(const std::string& sql) const {
      char* err = nullptr;
      if (sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << (err ? err : "?");
        sqlite3_free(err);
      }
    }
    // Every row of a query, each value as text ("<null>" for NULL).
    std::vector<std::vector<std::string>> Rows(const std::string& sql) const {
      std::vector<std::vector<std::string>> out;
      sqlite3_stmt* s = nullptr;
      if (sqlite3_prepare_v2(h, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(h);
        return out;
      }
      while (sqlite3_step(s) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int i = 0; i < sqlite3_column_count(s); ++i) {
          if (sqlite3_column_type(s, i) == SQLITE_NULL) {
            row.emplace_back("<null>");
          } else {
            const auto* p = static_cast<const char*>(sqlite3_column_blob(s, i));
            row.emplace_back(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(s, i)));
          }
        }
        out.push_back(std::move(row));
      }
      sqlite3_finalize(s);
      return out;
    }
    std::string One(const std::string& sql) const {
      auto r = Rows(sql);
      return r.empty() || r[0].empty() ? "<none>" : r[0][0];
    }
  };

  testsupport::TempDir dir;
  testsupport::LogCapture log;
  float realtime = 100;
  std::int64_t utcMs = 1700000000000LL;
  std::unique_ptr<Game::Hall::SqlDbCmdCtr> db;
  std::vector<Ran> ran;
};

}  // namespace storetest
