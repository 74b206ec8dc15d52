#pragma once
// The connection and statement side of the chat's local table store: one SQLite connection per
// database file, opened on the main thread, in WAL mode with a busy time-out. Every statement
// is built here from a table name (a class name and an integer child), the declared column
// names and placeholders; every value is bound, never written into the text. A statement the
// database refuses throws SqlDbError to the caller. Batches and the storing of one push run
// in a Transaction: all of it is written, or nothing.
// Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Game::Hall {

// Column data types (the texts used in CREATE TABLE).
struct SqlDataType {
  static constexpr std::string_view Null = "NULL";
  static constexpr std::string_view Integer = "INTEGER";
  static constexpr std::string_view Real = "REAL";
  static constexpr std::string_view Text = "TEXT";
  static constexpr std::string_view Blob = "BLOB";
};

// Column additions; only the primary key means something to the store.
struct SqlAddType {
  static constexpr std::string_view PrimaryKey = "PRIMARY KEY";
  static constexpr std::string_view AutoIncrement = "AUTOINCREMENT";
  static constexpr std::string_view NotNull = "NOT NULL";
};

// One value as SQLite binds and returns it: NULL, a whole number, a real or a text.
using SqlValue = std::variant<std::monostate, std::int64_t, double, std::string>;

// The text form of a stored value: decimal for numbers, the text itself, empty for NULL.
std::string SqlValueText(const SqlValue& value);
// The SQL literal of a value as it would read in a statement ('O''Neil', 12, NULL); used only
// for DB_Field::Value and for log lines, never to build a statement.
std::string SqlLiteral(const SqlValue& value);

// A column descriptor: the column's name, its current value (Bound), its type and addition.
// As a query condition only Name and Bound matter.
struct DB_Field {
  std::string Name;
  std::string DataType = std::string(SqlDataType::Null);
  std::string AddType;
  SqlValue Bound;

  // The value as an SQL literal, for log lines.
  std::string Value() const { return SqlLiteral(Bound); }
  bool IsPrimaryKey() const { return AddType == SqlAddType::PrimaryKey; }
  bool HasAddType() const { return !AddType.empty(); }
  // A condition "Name = value".
  static DB_Field Condition(std::string name, SqlValue value);
};

// A statement the database refused, or a store call that cannot run (no connection, empty
// column list).
class SqlDbError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The rows a statement produced, read whole (the statement is finished when this is made).
struct SqlRows {
  std::vector<std::string> columns;
  std::vector<std::vector<SqlValue>> rows;

  // Index of a column by name, or -1.
  int ColumnIndex(std::string_view name) const;
  bool empty() const { return rows.empty(); }
  size_t size() const { return rows.size(); }
};

class SqlDbCmdCtr {
 public:
  // SQLite refuses more bound values or compound rows than this in one INSERT; larger
  // batches are written in chunks of at most this many rows (inside their one transaction).
  static constexpr size_t kMaxRowsPerInsert = 500;
  // How long a statement waits for another connection's lock before it fails.
  static constexpr int kBusyTimeoutMs = 2000;

  // Opens "{folder}/{file}" (the folder is made when missing) or, with no folder, the file
  // itself. A failure is logged; the controller then has no connection and every statement
  // throws.
  explicit SqlDbCmdCtr(const std::string& file, const std::string& folder = {});
  ~SqlDbCmdCtr();
  SqlDbCmdCtr(const SqlDbCmdCtr&) = delete;
  SqlDbCmdCtr& operator=(const SqlDbCmdCtr&) = delete;

  bool IsOpen() const { return db_ != nullptr; }
  const std::string& Path() const { return path_; }

  // Runs one statement with its bound values; the rows it gives (maybe none).
  SqlRows RunQuery(const std::string& sql, const std::vector<SqlValue>& values = {});
  // The first column of the first row, or NULL.
  SqlValue RunScalar(const std::string& sql, const std::vector<SqlValue>& values = {});

  void CreateTable(const std::string& table, const std::vector<DB_Field>& columns);
  // One INSERT per chunk of at most kMaxRowsPerInsert rows, in the first row's column order.
  void InsertRows(const std::string& table, const std::vector<std::vector<DB_Field>>& rows);
  // The same from column names and the rows' values one after another (row by row).
  void InsertValues(const std::string& table, const std::vector<std::string>& names,
                    const std::vector<SqlValue>& values);
  void UpdateRow(const std::string& table, const DB_Field& key, const std::vector<DB_Field>& columns);
  // Conditions joined by " or " when orFlag is set, else by " and "; at least one.
  void DeleteRows(const std::string& table, bool orFlag, const std::vector<DB_Field>& conditions);
  // count >= 1 adds " LIMIT ?,?" with offset and count.
  SqlRows SelectRows(const std::string& table, int count, int offset, bool orFlag,
                     const std::vector<DB_Field>& conditions);
  SqlValue SelectMax(const std::string& table, const DB_Field& key);
  SqlRows ReadTableInfo(const std::string& table);
  void AddColumns(const std::string& table, const std::vector<DB_Field>& columns);
  void DropTable(const std::string& table);
  bool TableExists(const std::string& table);
  // Ends the connection ("Disconnected from db."); the controller is not used again.
  void Close();

  // The tables known to exist on this connection (spares the existence check and CREATE).
  bool HasTable(const std::string& table) const { return tables_.count(table) != 0; }
  void SetTB(const std::string& table) { tables_.insert(table); }

  // The next key of a table: one above both the table's largest key and the highest key the
  // table was ever given on this file, so a deleted row's key is never given again.
  std::int64_t NextKey(const std::string& table, const DB_Field& key);
  // Records that keys up to `key` were given in `table`.
  void RaiseKeyMark(const std::string& table, std::int64_t key);

  // A scoped transaction: begun when made, committed by Commit, rolled back when it ends
  // uncommitted (an exception leaving the scope). Inside another one it is a savepoint.
  class Transaction {
   public:
    explicit Transaction(SqlDbCmdCtr& ctr);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();

   private:
    SqlDbCmdCtr& ctr_;
    int depth_;
    bool done_ = false;
  };
  bool InTransaction() const { return depth_ > 0; }

  // Runs `work` in one transaction. A failure (SqlDbError or any exception) is logged with
  // `what`, everything `work` wrote is rolled back, and false comes back.
  bool RunInTransaction(std::string_view what, const std::function<void()>& work);

  // Sees every statement text run, with its bound values (diagnostics and tests).
  using StatementObserver = std::function<void(const std::string& sql, const std::vector<SqlValue>& values)>;
  void SetStatementObserver(StatementObserver observer) { observer_ = std::move(observer); }
  const std::string& LastStatement() const { return lastSql_; }

 private:
  friend class Transaction;
  sqlite3* Db();
  static void CheckName(const std::string& name);
  // Runs a statement that is made many times with other values (a batch's INSERT), keeping
  // it prepared until Close.
  void RunPrepared(const std::string& sql, std::span<const SqlValue> values);
  void EnsureKeyMarkTable();

  sqlite3* db_ = nullptr;
  std::string path_;
  std::string sb_;  // the one text builder, cleared for every statement
  std::string lastSql_;
  std::set<std::string> tables_;
  std::map<std::string, sqlite3_stmt*> prepared_;
  bool keyMarkReady_ = false;
  int depth_ = 0;
  StatementObserver observer_;
};

}  // namespace Game::Hall
