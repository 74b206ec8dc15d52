#pragma once
// Records stored as table rows. A record class derives from DbTable and lists its columns
// once (name, member, SQL type, addition) in a static schema; the table is named after the
// class and an integer child (the signed-in user's id, so each user of the phone has tables of
// their own in one file) and is made on first use. Keys are chosen by the client and never
// given twice in a table of a file (see SqlDbCmdCtr::NextKey).
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "social/chat/store/sql_db.h"

namespace Game::Hall {

class DbTable;

// The mark that makes one property a column: type, addition (may be empty) and default.
struct AttrMap2DbTable {
  std::string_view DataType;
  std::string_view AddType;
  SqlValue DefaultValue;
};

// One declared column: its name (also the property's), its mark, and how to read and write
// the property of a record.
struct DbColumn {
  std::string_view name;
  AttrMap2DbTable attr;
  std::function<SqlValue(const DbTable&)> get;          // the value as it is stored
  std::function<void(DbTable&, const SqlValue&)> set;   // by the property's type
};

// What the store needs of a record class: its name, its columns in table order, and a way to
// make an empty record.
struct DbSchema {
  std::string_view className;
  std::vector<DbColumn> columns;
  std::function<std::shared_ptr<DbTable>()> make;
};

// Writes a stored value into a property of type M: its text form parsed as the number type
// (empty or unreadable text gives 0), or the text itself.
template <class M>
void SetPropertyValue(M& property, const SqlValue& value);

// A column of record class T held in member `member` (32/64-bit integer, float, double or text).
// An integer member in a TEXT column is stored as its decimal text.
template <class T, class M>
DbColumn Column(std::string_view name, M T::*member, std::string_view dataType, std::string_view addType = {},
                SqlValue defaultValue = {});

class DbTable {
 public:
  virtual ~DbTable() = default;

  std::string TName;
  DB_Field Key;
  std::vector<DB_Field> listDbFields;
  SqlDbCmdCtr* SqlDbCtr = nullptr;  // not owned
  std::int64_t Child = 0;           // the child number the table is named with

  virtual const DbSchema& Schema() const = 0;

  // Binds the record and its table; throws SqlDbError("数据库为空!") without a controller.
  void SetData(SqlDbCmdCtr* ctr, const std::string& tableName);
  // Builds the column list and key; makes the table unless hasCreate or already known.
  virtual void CreateMappingTable(bool hasCreate);
  DB_Field SetField(const DbColumn& column) const;
  void SaveListFieldData();
  void SaveKey();
  // newKey below 1: the table's next key (SqlDbCmdCtr::NextKey); the key goes into the key
  // property and is returned.
  std::int64_t SetNewKey(std::int64_t newKey);
  // A new key, then the row; key mark and row in one transaction.
  void Insert();
  virtual void Update();
  void Delete();

  // The key property's value.
  std::int64_t KeyValue() const;

 protected:
  DbTable() = default;
  // Binds to the controller and to table GetTableName(class, child), and maps (may CREATE).
  void AttachDB(SqlDbCmdCtr* ctr, std::int64_t child);

 private:
  const DbColumn& KeyColumn() const;
};

class DbHelper {
 public:
  // The persistent data folder databases live in; empty means engine::Application's.
  static inline std::string dataFolder;

  // Controller of "{folder}/{name}.db" (an empty file when there is none; SQLite makes it).
  static std::unique_ptr<SqlDbCmdCtr> OpenDatabase(const std::string& name);
  static std::string GetTableName(std::string_view className, std::int64_t child);
  template <class T>
  static std::string GetTableName(std::int64_t child) {
    return GetTableName(T::TableSchema().className, child);
  }

  // Adds the declared columns the table lacks, one statement each; nothing without a table.
  template <class T>
  static void AddMissingColumns(SqlDbCmdCtr& ctr, std::int64_t child) {
    AddMissingColumns(T::TableSchema(), ctr, child);
  }
  static void AddMissingColumns(const DbSchema& schema, SqlDbCmdCtr& ctr, std::int64_t child);

  // One record per row, in row order; empty when the table does not exist.
  template <class T>
  static std::vector<std::shared_ptr<T>> Query(SqlDbCmdCtr& ctr, std::int64_t child, int count, int offset,
                                               bool orFlag, const std::vector<DB_Field>& conditions) {
    std::vector<std::shared_ptr<T>> out;
    for (auto& r : Query(T::TableSchema(), ctr, child, count, offset, orFlag, conditions))
      out.push_back(std::static_pointer_cast<T>(r));
    return out;
  }
  static std::vector<std::shared_ptr<DbTable>> Query(const DbSchema& schema, SqlDbCmdCtr& ctr, std::int64_t child,
                                                     int count, int offset, bool orFlag,
                                                     const std::vector<DB_Field>& conditions);

  // New consecutive keys and every row, in one transaction (chunked INSERTs); nothing for an
  // empty list. All records share the first one's class, table and controller.
  template <class T>
  static void InsertList(const std::vector<std::shared_ptr<T>>& list) {
    InsertList(std::vector<DbTable*>(Raw(list)));
  }
  static void InsertList(const std::vector<DbTable*>& list);
  // Every row by key, in one transaction; nothing for an empty list.
  template <class T>
  static void DeleteList(const std::vector<std::shared_ptr<T>>& list) {
    DeleteList(std::vector<DbTable*>(Raw(list)));
  }
  static void DeleteList(const std::vector<DbTable*>& list);
  template <class T>
  static void DropListTable(const std::vector<std::shared_ptr<T>>& list) {
    if (!list.empty()) DropTable(*list.front());
  }
  static void DropTable(DbTable& first);

 private:
  template <class T>
  static std::vector<DbTable*> Raw(const std::vector<std::shared_ptr<T>>& list) {
    std::vector<DbTable*> raw;
    raw.reserve(list.size());
    for (auto& r : list) raw.push_back(r.get());
    return raw;
  }
};

// ---- templates ----

namespace dbdetail {
std::int64_t ParseInt64(const SqlValue& value);
double ParseDouble(const SqlValue& value);
}  // namespace dbdetail

template <class M>
void SetPropertyValue(M& property, const SqlValue& value) {
  if constexpr (std::is_same_v<M, std::string>) {
    property = SqlValueText(value);
  } else if constexpr (std::is_floating_point_v<M>) {
    property = static_cast<M>(dbdetail::ParseDouble(value));
  } else {
    static_assert(std::is_integral_v<M>, "a column holds a number or a text");
    property = static_cast<M>(dbdetail::ParseInt64(value));
  }
}

template <class T, class M>
DbColumn Column(std::string_view name, M T::*member, std::string_view dataType, std::string_view addType,
                SqlValue defaultValue) {
  DbColumn c;
  c.name = name;
  c.attr = AttrMap2DbTable{dataType, addType, std::move(defaultValue)};
  const bool asText = dataType == SqlDataType::Text;
  c.get = [member, asText](const DbTable& r) -> SqlValue {
    const M& v = static_cast<const T&>(r).*member;
    if constexpr (std::is_same_v<M, std::string>) {
      return v;
    } else if constexpr (std::is_floating_point_v<M>) {
      if (asText) return SqlValueText(SqlValue(static_cast<double>(v)));
      return static_cast<double>(v);
    } else {
      if (asText) return std::to_string(v);
      return static_cast<std::int64_t>(v);
    }
  };
  c.set = [member](DbTable& r, const SqlValue& v) { SetPropertyValue(static_cast<T&>(r).*member, v); };
  return c;
}

}  // namespace Game::Hall
