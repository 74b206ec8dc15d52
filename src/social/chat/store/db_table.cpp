/*
 * Maps record objects to SQLite rows through the column getters and setters of each class's
 * schema. A record is bound to a controller and table first, then mapped, which fills its column
 * list and key. Writes copy the properties into those lists before the controller runs the
 * statement, while Query goes the other way and fills fresh records from rows. Inserts choose
 * their keys, write the rows and raise the table's key mark inside one transaction.
 */
#include "social/chat/store/db_table.h"

#include <charconv>
#include <cstdlib>

#include "device/os_utils.h"
#include "engine/application.h"

namespace Game::Hall {

namespace dbdetail {

// Reads a leading number and ignores what follows, so "12abc" gives 12. Empty text, a leading
// space or a value beyond 64 bits gives 0. A double loses its fraction.
std::int64_t ParseInt64(const SqlValue& value) {
  if (auto n = std::get_if<std::int64_t>(&value)) return *n;
  if (auto d = std::get_if<double>(&value)) return static_cast<std::int64_t>(*d);
  const std::string t = SqlValueText(value);
  std::int64_t out = 0;
  const auto r = std::from_chars(t.data(), t.data() + t.size(), out);
  return r.ec == std::errc() ? out : 0;
}

// Stricter than ParseInt64: the whole text has to be a number, so "1.5x" gives 0 and not 1.5.
double ParseDouble(const SqlValue& value) {
  if (auto d = std::get_if<double>(&value)) return *d;
  if (auto n = std::get_if<std::int64_t>(&value)) return static_cast<double>(*n);
  const std::string t = SqlValueText(value);
  if (t.empty()) return 0;
  char* end = nullptr;
  const double d = std::strtod(t.c_str(), &end);
  return end && *end == '\0' ? d : 0;
}

}  // namespace dbdetail

void DbTable::SetData(SqlDbCmdCtr* ctr, const std::string& tableName) {
  if (!ctr) throw SqlDbError("数据库为空!");
  SqlDbCtr = ctr;
  TName = tableName;
}

// Record constructors call this from their own body, where the virtual Schema() already resolves
// to the record class. The table name must be set before the mapping, which looks the table up by
// it.
void DbTable::AttachDB(SqlDbCmdCtr* ctr, std::int64_t child) {
  Child = child;
  SetData(ctr, DbHelper::GetTableName(Schema().className, child));
  CreateMappingTable(false);
}

DB_Field DbTable::SetField(const DbColumn& column) const {
  DB_Field f;
  f.Name = std::string(column.name);
  f.DataType = std::string(column.attr.DataType);
  f.AddType = std::string(column.attr.AddType);
  f.Bound = column.attr.DefaultValue;
  return f;
}

// Runs once per record: a list of more than one field counts as already mapped. The list keeps the
// schema's column order, which SaveListFieldData relies on to pair fields by index.
void DbTable::CreateMappingTable(bool hasCreate) {
  if (listDbFields.size() > 1) return;
  listDbFields.clear();
  for (const DbColumn& c : Schema().columns) {
    DB_Field f = SetField(c);
    if (f.IsPrimaryKey()) Key = f;
    listDbFields.push_back(std::move(f));
  }
  if (!SqlDbCtr->HasTable(TName)) {
    if (!hasCreate) SqlDbCtr->CreateTable(TName, listDbFields);
    SqlDbCtr->SetTB(TName);
  }
}

const DbColumn& DbTable::KeyColumn() const {
  for (const DbColumn& c : Schema().columns)
    if (c.attr.AddType == SqlAddType::PrimaryKey) return c;
  throw SqlDbError("a record class without a key column");
}

std::int64_t DbTable::KeyValue() const { return dbdetail::ParseInt64(KeyColumn().get(*this)); }

// Key is a separate copy of the key field, so its value is refreshed here too; Update finds its
// row by it.
void DbTable::SaveListFieldData() {
  const auto& cols = Schema().columns;
  for (size_t i = 0; i < cols.size() && i < listDbFields.size(); ++i) {
    DB_Field& f = listDbFields[i];
    f.Bound = cols[i].get(*this);
    if (f.IsPrimaryKey()) Key.Bound = f.Bound;
  }
}

void DbTable::SaveKey() {
  Key.Bound = KeyColumn().get(*this);
}

// Only picks and assigns the key. The caller raises the key mark once the row is written.
std::int64_t DbTable::SetNewKey(std::int64_t newKey) {
  if (newKey < 1) newKey = SqlDbCtr->NextKey(TName, Key);
  KeyColumn().set(*this, SqlValue(newKey));
  return newKey;
}

void DbTable::Insert() {
  SqlDbCmdCtr::Transaction tx(*SqlDbCtr);
  const std::int64_t key = SetNewKey(-1);
  SaveListFieldData();
  SqlDbCtr->InsertRows(TName, {listDbFields});
  SqlDbCtr->RaiseKeyMark(TName, key);
  tx.Commit();
}

// The row is found by the key property's present value, so that property must not change between
// loading and updating.
void DbTable::Update() {
  SaveListFieldData();
  SqlDbCtr->UpdateRow(TName, Key, listDbFields);
}

void DbTable::Delete() {
  SaveKey();
  SqlDbCtr->DeleteRows(TName, true, {Key});
}

std::unique_ptr<SqlDbCmdCtr> DbHelper::OpenDatabase(const std::string& name) {
  OSUtils::SqliteNativeConfig();
  const std::string folder = dataFolder.empty() ? engine::Application::persistentDataPath : dataFolder;
  return std::make_unique<SqlDbCmdCtr>(folder + "/" + name + ".db");
}

// Child 42 of class "ChatSession" gives "ChatSession_42". A child below 1 gives the bare class
// name, which is how ChatConfig, attached with -1, gets one table for all users.
std::string DbHelper::GetTableName(std::string_view className, std::int64_t child) {
  if (child < 1) return std::string(className);
  return std::string(className) + "_" + std::to_string(child);
}

void DbHelper::AddMissingColumns(const DbSchema& schema, SqlDbCmdCtr& ctr, std::int64_t child) {
  const std::string table = GetTableName(schema.className, child);
  if (!ctr.TableExists(table)) return;
  const SqlRows info = ctr.ReadTableInfo(table);
  const int nameAt = info.ColumnIndex("name");
  std::vector<DB_Field> missing;
  // An empty, unbound record, needed only because SetField is a member function.
  auto probe = schema.make();
  for (const DbColumn& c : schema.columns) {
    bool found = false;
    for (auto& row : info.rows)
      if (nameAt >= 0 && SqlValueText(row[static_cast<size_t>(nameAt)]) == c.name) found = true;
    if (!found) missing.push_back(probe->SetField(c));
  }
  if (!missing.empty()) ctr.AddColumns(table, missing);
  ctr.SetTB(table);
}

std::vector<std::shared_ptr<DbTable>> DbHelper::Query(const DbSchema& schema, SqlDbCmdCtr& ctr, std::int64_t child,
                                                      int count, int offset, bool orFlag,
                                                      const std::vector<DB_Field>& conditions) {
  std::vector<std::shared_ptr<DbTable>> out;
  const std::string table = GetTableName(schema.className, child);
  if (!ctr.HasTable(table) && !ctr.TableExists(table)) return out;
  const SqlRows rows = ctr.SelectRows(table, count, offset, orFlag, conditions);
  std::vector<int> at;
  // Columns are matched by name because one added later may stand elsewhere in the table than in
  // the schema. A column the table lacks gives -1, and its property is then set from an empty
  // value.
  for (const DbColumn& c : schema.columns) at.push_back(rows.ColumnIndex(c.name));
  for (const auto& row : rows.rows) {
    std::shared_ptr<DbTable> r = schema.make();
    r->Child = child;
    r->SetData(&ctr, table);
    for (size_t i = 0; i < schema.columns.size(); ++i)
      schema.columns[i].set(*r, at[i] >= 0 ? row[static_cast<size_t>(at[i])] : SqlValue{});
    // The table is known to exist here, so true maps the record without a CREATE.
    r->CreateMappingTable(true);
    out.push_back(std::move(r));
  }
  return out;
}

void DbHelper::InsertList(const std::vector<DbTable*>& list) {
  if (list.empty()) return;
  DbTable& first = *list.front();
  SqlDbCmdCtr& ctr = *first.SqlDbCtr;
  const auto& cols = first.Schema().columns;
  std::vector<std::string> names;
  names.reserve(cols.size());
  for (const DbColumn& c : cols) names.emplace_back(c.name);
  SqlDbCmdCtr::Transaction tx(ctr);
  const std::int64_t k = first.SetNewKey(-1);
  // The rows' values go straight into the statement's list; the records' own column lists are
  // brought up to date by their next Update.
  std::vector<SqlValue> values;
  values.reserve(list.size() * cols.size());
  for (size_t i = 0; i < list.size(); ++i) {
    DbTable& r = *list[i];
    // The first record already holds k. With k = 101 and three records the keys are 101, 102 and
    // 103, and the mark is raised to 103.
    if (i) r.SetNewKey(k + static_cast<std::int64_t>(i));
    r.SaveKey();
    for (const DbColumn& c : cols) values.push_back(c.get(r));
  }
  ctr.InsertValues(first.TName, names, values);
  ctr.RaiseKeyMark(first.TName, k + static_cast<std::int64_t>(list.size()) - 1);
  tx.Commit();
}

void DbHelper::DeleteList(const std::vector<DbTable*>& list) {
  if (list.empty()) return;
  DbTable& first = *list.front();
  SqlDbCmdCtr& ctr = *first.SqlDbCtr;
  std::vector<DB_Field> conditions;
  conditions.reserve(list.size());
  for (DbTable* r : list) {
    // The condition is a copy of Key, so the key must be refreshed before it is taken.
    r->SaveKey();
    conditions.push_back(r->Key);
  }
  // SQLite parses at most 1000 levels of one expression; a long list is deleted in parts,
  // all inside one transaction.
  constexpr size_t kPerStatement = 400;
  SqlDbCmdCtr::Transaction tx(ctr);
  // 1000 records go in three statements, of 400, 400 and 200 keys.
  for (size_t from = 0; from < conditions.size(); from += kPerStatement) {
    const size_t to = std::min(conditions.size(), from + kPerStatement);
    ctr.DeleteRows(first.TName, true,
                   std::vector<DB_Field>(conditions.begin() + static_cast<long>(from),
                                         conditions.begin() + static_cast<long>(to)));
  }
  tx.Commit();
}

// Removes the whole table, including rows that no loaded record stands for.
void DbHelper::DropTable(DbTable& first) { first.SqlDbCtr->DropTable(first.TName); }

}  // namespace Game::Hall
