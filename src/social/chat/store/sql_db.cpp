/*
 * Turns table-level calls into SQLite statements on one connection and keeps batches
 * all-or-nothing. The builders check names, assemble the text in the shared sb_, collect values in
 * placeholder order and pass both to RunQuery, or to RunPrepared for inserts, which keeps compiled
 * statements for reuse. Both fetch the connection through Db(), which throws when none is open.
 * Transactions nest by the controller's depth_, and a rollback drops what is remembered about
 * existing tables. NextKey and RaiseKeyMark work as a pair over a small side table. Because sb_ is
 * shared, a statement has to run before the next one is built.
 */
#include "social/chat/store/sql_db.h"

#include <sqlite3.h>

#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <span>

#include "core/log/debuger.h"

namespace Game::Hall {

namespace {

// Keys ever given, per table of the file: a deleted top row's key is never given again.
constexpr const char* kKeyMarkTable = "DbKeyMark";

// Owns a statement for a single run: the destructor finalizes it on a normal return and also when
// Bind or a step throws. It stays null when the prepare failed.
struct Stmt {
  sqlite3_stmt* s = nullptr;
  ~Stmt() {
    if (s) sqlite3_finalize(s);
  }
};

// The text belongs to the connection and changes with later calls, so it is copied out at once.
// Without a connection, as when the open could not allocate one, it comes from the code alone.
std::string Message(sqlite3* db, int rc) {
  const char* m = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  return m ? m : sqlite3_errstr(rc);
}

void Bind(sqlite3* db, sqlite3_stmt* s, std::span<const SqlValue> values) {
  for (size_t i = 0; i < values.size(); ++i) {
    // SQLite numbers parameters from 1, so values[0] goes to parameter 1.
    const int at = static_cast<int>(i + 1);
    int rc = SQLITE_OK;
    const SqlValue& v = values[i];
    if (std::holds_alternative<std::monostate>(v)) {
      rc = sqlite3_bind_null(s, at);
    } else if (auto n = std::get_if<std::int64_t>(&v)) {
      rc = sqlite3_bind_int64(s, at, *n);
    } else if (auto d = std::get_if<double>(&v)) {
      rc = sqlite3_bind_double(s, at, *d);
    } else {
      const std::string& t = std::get<std::string>(v);
      // SQLITE_STATIC makes SQLite keep a pointer instead of copying the text, so the values must
      // stay alive and unchanged until the last step. RunQuery holds its caller's values through
      // the loop; RunPrepared clears the bindings before it returns.
      rc = sqlite3_bind_text64(s, at, t.data(), t.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    if (rc != SQLITE_OK) throw SqlDbError(Message(db, rc));
  }
}

SqlValue ReadColumn(sqlite3_stmt* s, int i) {
  switch (sqlite3_column_type(s, i)) {
    case SQLITE_INTEGER:
      return static_cast<std::int64_t>(sqlite3_column_int64(s, i));
    case SQLITE_FLOAT:
      return sqlite3_column_double(s, i);
    case SQLITE_NULL:
      return std::monostate{};
    default: {
      // Text and blobs both come back as a string whose length is taken from SQLite, so embedded
      // zero bytes survive. An empty blob gives a null pointer, hence the tests below. The pointer
      // is asked for before the size, because a conversion in the first call can change the size.
      const auto* p = reinterpret_cast<const char*>(sqlite3_column_blob(s, i));
      const int n = sqlite3_column_bytes(s, i);
      return std::string(p ? p : "", p ? static_cast<size_t>(n) : 0);
    }
  }
}

// Adds the condition text and its values in the same order, so placeholders and values stay paired
// with those already collected. A NULL value matches no row, since "=" with NULL is not true in
// SQL.
void JoinConditions(std::string& sb, bool orFlag, const std::vector<DB_Field>& conditions,
                    std::vector<SqlValue>& values) {
  for (size_t i = 0; i < conditions.size(); ++i) {
    if (i) sb += orFlag ? " or " : " and ";
    sb += conditions[i].Name;
    sb += " = ?";
    values.push_back(conditions[i].Bound);
  }
}

}  // namespace

std::string SqlValueText(const SqlValue& value) {
  if (auto n = std::get_if<std::int64_t>(&value)) return std::to_string(*n);
  if (auto d = std::get_if<double>(&value)) {
    char buf[40];
    // Seventeen significant digits are enough to read the same double back: 0.1 comes out as
    // 0.10000000000000001.
    std::snprintf(buf, sizeof buf, "%.17g", *d);
    return buf;
  }
  if (auto t = std::get_if<std::string>(&value)) return *t;
  return {};
}

std::string SqlLiteral(const SqlValue& value) {
  if (std::holds_alternative<std::monostate>(value)) return "NULL";
  if (auto t = std::get_if<std::string>(&value)) {
    std::string out = "'";
    for (char c : *t) {
      out += c;
      if (c == '\'') out += '\'';
    }
    return out + "'";
  }
  return SqlValueText(value);
}

DB_Field DB_Field::Condition(std::string name, SqlValue value) {
  DB_Field f;
  f.Name = std::move(name);
  f.DataType.clear();
  f.Bound = std::move(value);
  return f;
}

int SqlRows::ColumnIndex(std::string_view name) const {
  for (size_t i = 0; i < columns.size(); ++i)
    if (columns[i] == name) return static_cast<int>(i);
  return -1;
}

SqlDbCmdCtr::SqlDbCmdCtr(const std::string& file, const std::string& folder) {
  try {
    path_ = folder.empty() ? file : folder + "/" + file;
    if (!folder.empty()) std::filesystem::create_directories(folder);
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
      // The message lives in the handle, so it is copied before the close. SQLite usually gives a
      // handle even when the open fails; it is closed here because db_ is not set yet and the
      // catch below would miss it.
      const std::string m = Message(db, rc);
      sqlite3_close(db);
      throw SqlDbError(m);
    }
    // Set before the first RunQuery, which needs it through Db(). If the WAL statement throws, the
    // catch finds db_ set, closes it and leaves the controller without a connection.
    db_ = db;
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    sqlite3_extended_result_codes(db_, 1);
    // WAL keeps readers and the one writer apart and survives a killed process whole; a file
    // that cannot switch (read-only) stays in its journal mode.
    RunQuery("PRAGMA journal_mode=WAL");
    Debuger::Log("Connected to db");
  } catch (const std::exception& e) {
    Debuger::Error("Opening database {0} failed: {1}", path_, e.what());
    if (db_) {
      sqlite3_close(db_);
      db_ = nullptr;
    }
  }
}

SqlDbCmdCtr::~SqlDbCmdCtr() { Close(); }

sqlite3* SqlDbCmdCtr::Db() {
  if (!db_) throw SqlDbError("no database connection");
  return db_;
}

void SqlDbCmdCtr::CheckName(const std::string& name) {
  // Table and column names come from class names, integer children and declared columns;
  // anything else is a programming error, refused before it reaches a statement.
  bool ok = !name.empty() && !std::isdigit(static_cast<unsigned char>(name[0]));
  // Names become part of the text because SQLite has placeholders for values only. M_High passes;
  // 1st and a-b do not. The cast matters because isalnum is undefined for negative char values.
  for (char c : name) ok = ok && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
  if (!ok) throw SqlDbError("not a table or column name: " + name);
}

SqlRows SqlDbCmdCtr::RunQuery(const std::string& sql, const std::vector<SqlValue>& values) {
  sqlite3* db = Db();
  // Recorded before the prepare, so a statement the database refuses can still be seen in
  // LastStatement and by the observer.
  lastSql_ = sql;
  if (observer_) observer_(sql, values);
  Stmt st;
  // No tail pointer is taken, so just the first statement of a text would run; two statements need
  // two calls.
  int rc = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &st.s, nullptr);
  if (rc != SQLITE_OK) throw SqlDbError(Message(db, rc));
  Bind(db, st.s, values);
  SqlRows out;
  const int n = sqlite3_column_count(st.s);
  for (int i = 0; i < n; ++i) {
    const char* name = sqlite3_column_name(st.s, i);
    out.columns.emplace_back(name ? name : "");
  }
  while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
    std::vector<SqlValue> row;
    row.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) row.push_back(ReadColumn(st.s, i));
    out.rows.push_back(std::move(row));
  }
  // An end other than SQLITE_DONE is a failure, and the rows gathered so far are lost with the
  // throw.
  if (rc != SQLITE_DONE) throw SqlDbError(Message(db, rc));
  return out;
}

SqlValue SqlDbCmdCtr::RunScalar(const std::string& sql, const std::vector<SqlValue>& values) {
  SqlRows rows = RunQuery(sql, values);
  // No row and a stored NULL look the same to the caller. SelectMax reports an empty table this
  // way, and TableExists a missing one.
  if (rows.rows.empty() || rows.rows[0].empty()) return std::monostate{};
  return rows.rows[0][0];
}

void SqlDbCmdCtr::CreateTable(const std::string& table, const std::vector<DB_Field>& columns) {
  if (columns.empty()) throw SqlDbError("创建的表字段为空！");
  CheckName(table);
  sb_.clear();
  sb_ += "CREATE TABLE IF NOT exists " + table + "(";
  for (size_t i = 0; i < columns.size(); ++i) {
    CheckName(columns[i].Name);
    if (i) sb_ += ", ";
    sb_ += columns[i].Name + " " + columns[i].DataType;
    if (columns[i].HasAddType()) sb_ += " " + columns[i].AddType;
  }
  sb_ += ")";
  // The table is not entered in tables_ here; that happens through SetTB.
  RunQuery(sb_);
}

void SqlDbCmdCtr::InsertRows(const std::string& table, const std::vector<std::vector<DB_Field>>& rows) {
  if (rows.empty() || rows.front().empty()) throw SqlDbError("字段列表内容为空！");
  std::vector<std::string> names;
  // The first row fixes the columns. Later rows are matched by position and checked for width
  // alone, so they must list the same columns in the same order.
  for (auto& f : rows.front()) names.push_back(f.Name);
  std::vector<SqlValue> values;
  values.reserve(rows.size() * names.size());
  for (auto& row : rows) {
    if (row.size() != names.size()) throw SqlDbError("字段列表内容为空！");
    for (auto& f : row) values.push_back(f.Bound);
  }
  InsertValues(table, names, values);
}

void SqlDbCmdCtr::InsertValues(const std::string& table, const std::vector<std::string>& names,
                               const std::vector<SqlValue>& values) {
  // The values must fill whole rows: with three columns, six values are two rows and seven are
  // refused.
  if (names.empty() || values.empty() || values.size() % names.size() != 0) throw SqlDbError("字段列表内容为空！");
  CheckName(table);
  for (auto& n : names) CheckName(n);
  const size_t width = names.size();
  const size_t rowCount = values.size() / width;
  std::string placeholders = "(";
  for (size_t i = 0; i < width; ++i) placeholders += i ? ",?" : "?";
  placeholders += ")";
  // Writes rows from up to, but not including, to. Row r starts at value r * width, so with three
  // columns rows 500 to 1000 take 1500 values beginning at index 1500.
  auto write = [&](size_t from, size_t to) {
    sb_.clear();
    sb_ += "INSERT INTO " + table + " ";
    sb_ += " (";
    for (size_t i = 0; i < width; ++i) {
      if (i) sb_ += ",";
      sb_ += names[i];
    }
    sb_ += ") VALUES " + placeholders;
    for (size_t r = from + 1; r < to; ++r) sb_ += ", " + placeholders;
    RunPrepared(sb_, std::span<const SqlValue>(values).subspan(from * width, (to - from) * width));
  };
  // One INSERT is all-or-nothing by itself, so a small batch opens no transaction.
  if (rowCount <= kMaxRowsPerInsert) {
    write(0, rowCount);
    return;
  }
  Transaction tx(*this);
  // 1200 rows are written as 0-500, 500-1000 and 1000-1200. The first two chunks have the same
  // text and share one prepared statement; the last compiles its own.
  for (size_t from = 0; from < rowCount; from += kMaxRowsPerInsert)
    write(from, std::min(rowCount, from + kMaxRowsPerInsert));
  tx.Commit();
}

void SqlDbCmdCtr::RunPrepared(const std::string& sql, std::span<const SqlValue> values) {
  sqlite3* db = Db();
  lastSql_ = sql;
  if (observer_) observer_(sql, std::vector<SqlValue>(values.begin(), values.end()));
  // A reference into the map: a new text starts as a null entry, which the prepare below fills in
  // place.
  sqlite3_stmt*& st = prepared_[sql];
  if (!st) {
    const int rc = sqlite3_prepare_v3(db, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &st,
                                      nullptr);
    if (rc != SQLITE_OK) {
      prepared_.erase(sql);
      throw SqlDbError(Message(db, rc));
    }
  }
  // Declared before Bind so that a failed bind or step is cleaned up too. The statement outlives
  // this call: without the reset its next bind would be refused, and without the clear it would
  // keep pointers to texts that may be gone.
  struct Done {
    sqlite3_stmt* s;
    ~Done() {
      sqlite3_reset(s);
      sqlite3_clear_bindings(s);
    }
  } done{st};
  Bind(db, st, values);
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) throw SqlDbError(Message(db, rc));
}

void SqlDbCmdCtr::UpdateRow(const std::string& table, const DB_Field& key, const std::vector<DB_Field>& columns) {
  if (columns.empty()) throw SqlDbError("字段列表内容为空！");
  CheckName(table);
  CheckName(key.Name);
  sb_.clear();
  sb_ += "UPDATE " + table + " SET ";
  std::vector<SqlValue> values;
  for (size_t i = 0; i < columns.size(); ++i) {
    CheckName(columns[i].Name);
    if (i) sb_ += ", ";
    sb_ += columns[i].Name + " = ?";
    values.push_back(columns[i].Bound);
  }
  sb_ += " WHERE " + key.Name + " = ?";
  // Bound last because the key's placeholder follows the SET list. A key that matches no row
  // changes nothing and raises no error.
  values.push_back(key.Bound);
  RunQuery(sb_, values);
}

void SqlDbCmdCtr::DeleteRows(const std::string& table, bool orFlag, const std::vector<DB_Field>& conditions) {
  // A delete without conditions is refused, unlike SelectRows, where no conditions means the whole
  // table.
  if (conditions.empty()) throw SqlDbError("字段列表内容为空！");
  CheckName(table);
  for (auto& c : conditions) CheckName(c.Name);
  sb_.clear();
  sb_ += "DELETE FROM " + table + " WHERE ";
  std::vector<SqlValue> values;
  JoinConditions(sb_, orFlag, conditions, values);
  RunQuery(sb_, values);
}

SqlRows SqlDbCmdCtr::SelectRows(const std::string& table, int count, int offset, bool orFlag,
                                const std::vector<DB_Field>& conditions) {
  CheckName(table);
  for (auto& c : conditions) CheckName(c.Name);
  sb_.clear();
  sb_ += "SELECT * FROM " + table;
  std::vector<SqlValue> values;
  if (!conditions.empty()) {
    sb_ += " WHERE ";
    JoinConditions(sb_, orFlag, conditions, values);
  }
  // SQLite reads "LIMIT ?,?" as offset, then count: count 20 with offset 40 skips 40 rows and
  // gives the next 20. With a count below 1 the offset is ignored too. The text has no ORDER BY,
  // so callers can't rely on the row order.
  if (count >= 1) {
    sb_ += " LIMIT ?,?";
    values.emplace_back(static_cast<std::int64_t>(offset));
    values.emplace_back(static_cast<std::int64_t>(count));
  }
  return RunQuery(sb_, values);
}

SqlValue SqlDbCmdCtr::SelectMax(const std::string& table, const DB_Field& key) {
  CheckName(table);
  CheckName(key.Name);
  sb_.clear();
  sb_ += "SELECT MAX(" + key.Name + ") FROM " + table;
  return RunScalar(sb_);
}

SqlRows SqlDbCmdCtr::ReadTableInfo(const std::string& table) {
  CheckName(table);
  sb_.clear();
  sb_ += "PRAGMA table_info(" + table + ")";
  return RunQuery(sb_);
}

void SqlDbCmdCtr::AddColumns(const std::string& table, const std::vector<DB_Field>& columns) {
  if (columns.empty()) throw SqlDbError("字段列表内容为空！");
  CheckName(table);
  // SQLite adds one column per ALTER TABLE. If a later column is refused, the earlier ones stay
  // unless the caller has a Transaction open.
  for (auto& c : columns) {
    CheckName(c.Name);
    sb_.clear();
    sb_ += "ALTER TABLE " + table + " ADD COLUMN ";
    sb_ += c.Name + " " + c.DataType;
    if (c.HasAddType()) sb_ += " " + c.AddType;
    RunQuery(sb_);
  }
}

void SqlDbCmdCtr::DropTable(const std::string& table) {
  CheckName(table);
  sb_.clear();
  sb_ += "DROP TABLE " + table;
  RunQuery(sb_);
  // Reached only when the drop succeeded, so a refused drop leaves the table known. Its key mark
  // is kept, and a table made again under the same name continues its old numbering.
  tables_.erase(table);
}

bool SqlDbCmdCtr::TableExists(const std::string& table) {
  const SqlValue v = RunScalar("SELECT name FROM sqlite_master WHERE name=?", {table});
  return !std::holds_alternative<std::monostate>(v);
}

void SqlDbCmdCtr::Close() {
  if (!db_) return;
  // Kept statements go first, since sqlite3_close_v2 puts off the real close while any are left.
  // Clearing db_ afterwards makes a second Close, such as the destructor's, return at once.
  for (auto& [sql, st] : prepared_) sqlite3_finalize(st);
  prepared_.clear();
  sqlite3_close_v2(db_);
  db_ = nullptr;
  tables_.clear();
  keyMarkReady_ = false;
  Debuger::Log("Disconnected from db.");
}

void SqlDbCmdCtr::EnsureKeyMarkTable() {
  if (keyMarkReady_) return;
  RunQuery(std::string("CREATE TABLE IF NOT exists ") + kKeyMarkTable + "(M_Table TEXT PRIMARY KEY, M_High INTEGER)");
  keyMarkReady_ = true;
}

// Reads but does not reserve: until a row is inserted or RaiseKeyMark is called, another call
// gives the same number.
std::int64_t SqlDbCmdCtr::NextKey(const std::string& table, const DB_Field& key) {
  EnsureKeyMarkTable();
  const SqlValue top = SelectMax(table, key);
  std::int64_t next = 1;
  if (!std::holds_alternative<std::monostate>(top)) {
    const std::string t = SqlValueText(top);
    std::int64_t n = 0;
    // The key may be stored as a number or as text, so both are parsed from their text form. Text
    // that does not start with a number leaves n at 0, which gives 1.
    std::from_chars(t.data(), t.data() + t.size(), n);
    next = n + 1;
  }
  const SqlValue mark =
      RunScalar(std::string("SELECT M_High FROM ") + kKeyMarkTable + " WHERE M_Table = ?", {table});
  // With a largest key of 7 and a mark of 12 the result is 13; an empty table with no mark gives
  // 1.
  if (auto m = std::get_if<std::int64_t>(&mark)) next = std::max(next, *m + 1);
  return next;
}

void SqlDbCmdCtr::RaiseKeyMark(const std::string& table, std::int64_t key) {
  EnsureKeyMarkTable();
  // The primary key on M_Table turns a second insert into an update, and max keeps the mark from
  // falling: 12 stored and 9 given stays 12.
  RunQuery(std::string("INSERT INTO ") + kKeyMarkTable +
               " (M_Table,M_High) VALUES (?,?) ON CONFLICT(M_Table) DO UPDATE SET M_High = max(M_High, excluded.M_High)",
           {table, key});
}

SqlDbCmdCtr::Transaction::Transaction(SqlDbCmdCtr& ctr) : ctr_(ctr), depth_(ctr.depth_) {
  // BEGIN IMMEDIATE takes the write lock at the start, so waiting for another writer happens here
  // and not halfway through the work. Inner levels are named by depth: sp1, then sp2.
  if (depth_ == 0)
    ctr_.RunQuery("BEGIN IMMEDIATE");
  else
    ctr_.RunQuery("SAVEPOINT sp" + std::to_string(depth_));
  // Raised after the statement succeeded: if it throws, no destructor runs for this object to
  // lower the depth again.
  ++ctr_.depth_;
}

void SqlDbCmdCtr::Transaction::Commit() {
  if (done_) return;
  if (depth_ == 0)
    ctr_.RunQuery("COMMIT");
  else
    ctr_.RunQuery("RELEASE sp" + std::to_string(depth_));
  // Set after the statement, so when a COMMIT throws the destructor still rolls back.
  done_ = true;
  --ctr_.depth_;
}

SqlDbCmdCtr::Transaction::~Transaction() {
  if (done_) return;
  --ctr_.depth_;
  if (!ctr_.db_) return;
  // A rollback that fails (the connection is gone) leaves nothing to do: SQLite itself rolls
  // back an unfinished transaction when the connection closes.
  if (depth_ == 0) {
    sqlite3_exec(ctr_.db_, "ROLLBACK", nullptr, nullptr, nullptr);
  } else {
    // ROLLBACK TO undoes the work but leaves the savepoint open; RELEASE then removes it.
    // sqlite3_exec runs both from one text and reports failure without throwing, which matters
    // while an exception is already unwinding.
    const std::string sp = "sp" + std::to_string(depth_);
    sqlite3_exec(ctr_.db_, ("ROLLBACK TO " + sp + "; RELEASE " + sp).c_str(), nullptr, nullptr, nullptr);
  }
  // A table made inside the rolled-back work is gone again: check them anew.
  ctr_.tables_.clear();
  ctr_.keyMarkReady_ = false;
}

bool SqlDbCmdCtr::RunInTransaction(std::string_view what, const std::function<void()>& work) {
  try {
    // Leaving the try block destroys tx, so the rollback is done before the handler logs. Without
    // a connection this line throws, work is not called and the result is false.
    Transaction tx(*this);
    work();
    tx.Commit();
    return true;
  } catch (const std::exception& e) {
    Debuger::Error("{0} failed and was rolled back: {1}", what, e.what());
    return false;
  }
}

}  // namespace Game::Hall
