/*
 * Reads the game's JSON tables through AssetsManager, keeps the converted rows in one static
 * Tables record and answers lookups from it. LoadAllConfig takes the current language first, since
 * the toast and socket error file names depend on it, then fills most tables and hooks up the
 * reloads for a language change. The rule table and the skin item table have loaders of their own
 * and stay empty until those run. A table that does not read is logged, and its lookups then fall
 * back to a placeholder, null, an empty list or the key itself, depending on the method.
 */
#include "assets/config/config_conter.h"

#include <charconv>
#include <optional>

#include <nlohmann/json.hpp>

#include "assets/assets_manager.h"
#include "core/format.h"
#include "core/log/debuger.h"
#include "core/world_manager.h"
#include "engine/log.h"

using Trelm::UGUIPro::LocalizationManager;
using nlohmann::json;

namespace {

// Rows are shared, so one that a caller still holds stays valid after its table is cleared or
// reloaded.
template <class T>
using Rows = std::vector<std::shared_ptr<T>>;

// Holds all the loaded rows in one value, so that ResetState can drop them with a single
// assignment. The two pointer members are null until a load sets them; the lists and maps are just
// empty.
struct Tables {
  std::shared_ptr<Rows<ModeSelectData>> modeSelect;
  Rows<HeadData> heads;
  Rows<ToastData> toasts;
  std::unordered_map<int64_t, std::shared_ptr<FrameConfig>> frames;
  std::unordered_map<int32_t, std::shared_ptr<SocketErrorData>> socketErrors;
  Rows<CountryConfig> countries;
  Rows<LevelData> levels;
  Rows<ChatWord> ludoChat, dominoChat, qiuqiuChat;
  std::unordered_map<int32_t, std::shared_ptr<GlobalItemData>> baseItems;
  std::unordered_map<int32_t, std::shared_ptr<SocketErrorData>> goToTask;
  std::shared_ptr<GameConfigs> gameConfigs;
  // Keyed by ruleid; each value is one unbroken run of rows in file order.
  std::unordered_map<int32_t, Rows<RuleData>> rules;
  std::unordered_map<int32_t, std::shared_ptr<GlobalItemData>> skinItems;
};

// The record is built on the first call, so it does not depend on the order in which static
// objects are initialised.
Tables& T() {
  static Tables t;
  return t;
}

// The parsed text of a table file; null (logged) when the asset is missing or is no JSON.
std::optional<json> ReadTable(const std::string& path, bool logMissing = true) {
  auto text = AssetsManager::Instance().LoadTextAsset(path);
  if (!text) {
    // Callers that pass logMissing as false write their own message for a missing table. A parse
    // failure is logged either way.
    if (logMissing) engine::Debug::LogError("configuration table " + path + " is missing");
    return std::nullopt;
  }
  try {
    return json::parse(text->text());
  } catch (const std::exception& e) {
    engine::Debug::LogError("configuration table " + path + " is not JSON: " + e.what());
    return std::nullopt;
  }
}

// The records of a table that is a JSON array; empty (logged) when it does not read.
template <class R>
Rows<R> ReadRows(const std::string& path, const std::optional<json>& j) {
  Rows<R> rows;
  if (!j) return rows;
  try {
    if (!j->is_array()) throw std::runtime_error("the table is not a list");
    rows.reserve(j->size());
    for (const auto& e : *j) rows.push_back(std::make_shared<R>(e.get<R>()));
  } catch (const std::exception& e) {
    engine::Debug::LogError("configuration table " + path + " does not read: " + e.what());
    // The list is all or nothing: if the third of five records does not convert, the two already
    // made are dropped and the caller gets an empty list.
    rows.clear();
  }
  return rows;
}

// A failed read reaches the other overload as nullopt and becomes an empty list, without a second
// log line.
template <class R>
Rows<R> ReadRows(const std::string& path) {
  return ReadRows<R>(path, ReadTable(path));
}

// Keys of the keyed tables are unique in good data; a repeated key keeps the first row and
// names the key, so a broken table shows up in the log without stopping the load.
template <class K, class R>
void AddUnique(std::unordered_map<K, std::shared_ptr<R>>& map, K key, std::shared_ptr<R> row, const std::string& path) {
  if (!map.emplace(key, std::move(row)).second)
    engine::Debug::LogError(core::Format("configuration table {0} repeats the key {1}; the first row is kept", path, key));
}

}  // namespace

std::string ConfigConter::ToastPath(LanguageType language) {
  return std::string(kToastFolder) + LanguageTypeName(language) + "Toast.txt";
}

std::string ConfigConter::SocketErrorPath(LanguageType language) {
  return std::string(kSocketErrorFolder) + LanguageTypeName(language) + "SocketError.txt";
}

// Puts a new list in place of the old one. After a failed read the list is empty, not null.
// GetModeSelectData also calls this to retry after a miss.
void ConfigConter::LoadModeSelectConfig() {
  T().modeSelect = std::make_shared<Rows<ModeSelectData>>(ReadRows<ModeSelectData>(kModeSelectPath));
}

void ConfigConter::LoadAllConfig() {
  auto& t = T();
  t.modeSelect = std::make_shared<Rows<ModeSelectData>>();
  t.gameConfigs = std::make_shared<GameConfigs>();
  // Must come before the toast and socket error loads below, which build their paths from it.
  s_LanguageType = LocalizationManager::Instance().CurrentLanguage();

  LoadModeSelectConfig();
  t.heads = ReadRows<HeadData>(kAvatarPath);
  engine::Debug::Log("LoadHeadConfig Finish Count:" + std::to_string(t.heads.size()));
  LoadToastConfig(s_LanguageType);
  for (auto& row : ReadRows<FrameConfig>(kFramePath)) AddUnique(t.frames, row->id, row, kFramePath);
  LoadSocketErrorConfig();
  t.countries = ReadRows<CountryConfig>(kCountryPath);
  t.levels = ReadRows<LevelData>(kLevelPath);
  t.ludoChat = ReadRows<ChatWord>(std::string(kChatFolder) + "Ludo.json");
  t.dominoChat = ReadRows<ChatWord>(std::string(kChatFolder) + "Domino.json");
  t.qiuqiuChat = ReadRows<ChatWord>(std::string(kChatFolder) + "QiuQiu.json");
  if (auto j = ReadTable(kItemsPath)) {
    try {
      // This table is an object whose member names are the ids as text, so it cannot go through
      // ReadRows, which takes arrays.
      if (!j->is_object()) throw std::runtime_error("the table is not an object of items by id");
      for (const auto& [name, record] : j->items()) {
        int32_t id = 0;
        const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), id);
        // The whole name must be a number that fits: "12" gives id 12, while "12a" stops at the
        // letter and "99999999999" is out of range, so both are skipped.
        if (ec != std::errc() || end != name.data() + name.size()) {
          engine::Debug::LogError(std::string(kItemsPath) + ": item key '" + name + "' is no id; skipped");
          continue;
        }
        AddUnique(t.baseItems, id, std::make_shared<GlobalItemData>(record.get<GlobalItemData>()), kItemsPath);
      }
    } catch (const std::exception& e) {
      // A record that does not convert ends the loop, but items added before it stay in the table,
      // unlike in ReadRows.
      engine::Debug::LogError(std::string("configuration table ") + kItemsPath + " does not read: " + e.what());
    }
  }
  for (auto& row : ReadRows<SocketErrorData>(kGoToTaskPath)) AddUnique(t.goToTask, row->Key, row, kGoToTaskPath);
  if (auto j = ReadTable(kGameConfigPath)) {
    // The assignment happens after the conversion succeeds, so a failure leaves the default
    // GameConfigs made above.
    try {
      *t.gameConfigs = j->get<GameConfigs>();
    } catch (const std::exception& e) {
      engine::Debug::LogError(std::string("configuration table ") + kGameConfigPath + " does not read: " + e.what());
    }
  }
  LocalizationManager::Instance().AddLanguageListener(engine::Delegate<void()>(&ConfigConter::ReloadLanguageTables));
  LocalizationManager::reloadToastTable = [](LanguageType language) { LoadToastConfig(language); };
}

// Uses the language it is given and leaves s_LanguageType alone, so a call through the
// reloadToastTable hook changes the toasts and nothing else.
void ConfigConter::LoadToastConfig(LanguageType language) {
  T().toasts.clear();
  T().toasts = ReadRows<ToastData>(ToastPath(language));
}

void ConfigConter::LoadSocketErrorConfig() {
  auto& map = T().socketErrors;
  // AddUnique keeps the row already present, so without this the old language's text would win for
  // each code found in both files.
  map.clear();
  const std::string path = SocketErrorPath(s_LanguageType);
  for (auto& row : ReadRows<SocketErrorData>(path)) AddUnique(map, row->Key, row, path);
}

void ConfigConter::ReloadLanguageTables() {
  // Set before the loads because LoadSocketErrorConfig takes its language from here, as does the
  // fallback text in GetSocketErrorData.
  s_LanguageType = LocalizationManager::Instance().CurrentLanguage();
  LoadToastConfig(s_LanguageType);
  LoadSocketErrorConfig();
}

void ConfigConter::LoadRuleConfig() {
  auto& rules = T().rules;
  // Cleared before the read, so a failed load leaves no rules instead of the earlier ones.
  rules.clear();
  auto j = ReadTable(kRulePath, false);
  if (!j) {
    Debuger::Error("GameRuleConfig Load fialed ! txt is null ...");
    return;
  }
  RuleDataModel model;
  try {
    model = j->get<RuleDataModel>();
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("configuration table ") + kRulePath + " does not read: " + e.what());
    return;
  }
  auto& list = model.ruleDataList;
  Rows<RuleData> run;
  // Cuts the list into runs of equal ruleid. With ids 1, 1, 2 the first row waits, the second
  // closes the run stored under 1, and the third, being last, closes the run stored under 2.
  for (size_t i = 0; i < list.size(); ++i) {
    run.push_back(std::make_shared<RuleData>(std::move(list[i])));
    const bool last = i + 1 == list.size();
    // Compares with the row in the run, because list[i] has just been moved from; list[i + 1] is
    // still intact.
    if (!last && list[i + 1].ruleid == run.back()->ruleid) continue;
    // Read before the run is moved into the map below.
    const int32_t type = run.back()->ruleid;
    // A type in two separate runs breaks the table's order; the first run is kept.
    if (!rules.emplace(type, std::move(run)).second)
      engine::Debug::LogError(core::Format("{0}: rule type {1} comes in two separate runs; the first is kept", kRulePath, type));
    // Needed in both cases: a moved-from vector has no promised content, and a refused run may
    // still hold its rows.
    run.clear();
  }
  engine::Debug::Log("sss");
}

void ConfigConter::LoadGlobalItemConfig() {
  auto& map = T().skinItems;
  map.clear();
  auto j = ReadTable(kGlobalItemPath, false);
  if (!j) {
    engine::Debug::LogError("Global Item not find  load fialed!");
    return;
  }
  // Passes on the JSON already parsed, so the file is not read twice.
  auto rows = ReadRows<GlobalItemData>(kGlobalItemPath, j);
  for (auto& row : rows) {
    const int32_t id = row->id;
    if (!map.emplace(id, row).second)
      engine::Debug::LogError(
          core::Format("Item id：{0}  Alread Exist GlobalItemDic ,Plase Check GlobalItemConfig  ", id));
  }
  // Counts the rows read, repeats included: three rows of which two share an id log 3, while the
  // map holds 2.
  engine::Debug::Log("GlobalItem load finish !  count:" + std::to_string(rows.size()));
}

// Returns a row even on a miss. The placeholder is not stored, so each further miss logs again and
// makes a new one.
std::shared_ptr<ToastData> ConfigConter::GetToastData(const std::string& key) {
  for (const auto& row : T().toasts)
    if (row->key == key) return row;
  Debuger::Error("Not find ToastConfig Config key:{0}", key);
  auto row = std::make_shared<ToastData>();
  row->key = key;
  row->value = "noConfig";
  return row;
}

std::shared_ptr<SocketErrorData> ConfigConter::GetSocketErrorData(int32_t code) {
  if (auto it = T().socketErrors.find(code); it != T().socketErrors.end()) return it->second;
  auto row = std::make_shared<SocketErrorData>();
  row->Key = code;
  // Every language but English gets the Indonesian text, LanguageType::None included.
  row->value = s_LanguageType == LanguageType::English ? "Unknown error" : "Kesalahan tidak diketahui";
  return row;
}

std::string ConfigConter::GetGoToTaskValue(int32_t id) {
  auto it = T().goToTask.find(id);
  return it != T().goToTask.end() ? it->second->value : "error";
}

// Same lookup as GetGoToTaskValue, but a miss gives "/" and not "error".
std::string ConfigConter::GetGoToTaskValueOrSlash(int32_t id) {
  auto it = T().goToTask.find(id);
  return it != T().goToTask.end() ? it->second->value : "/";
}

// The skin table is searched first, so its row wins when both tables have the id. A miss is logged
// and gives a new default row, so callers get no null to test for.
std::shared_ptr<GlobalItemData> ConfigConter::GetGlobalItemData(int32_t id) {
  if (auto it = T().skinItems.find(id); it != T().skinItems.end()) return it->second;
  if (auto it = T().baseItems.find(id); it != T().baseItems.end()) return it->second;
  engine::Debug::LogError(core::Format("id:{0} in ItemConfig Not find!", id));
  return std::make_shared<GlobalItemData>();
}

// Searches in the same order as GetGlobalItemData, but a miss is silent and returns null.
std::shared_ptr<GlobalItemData> ConfigConter::FindGlobalItemData(int32_t id) {
  if (auto it = T().skinItems.find(id); it != T().skinItems.end()) return it->second;
  if (auto it = T().baseItems.find(id); it != T().baseItems.end()) return it->second;
  return nullptr;
}

// Looks in the base items alone: an id found just in the skin table gives false. On a miss the
// caller's pointer is overwritten with null.
bool ConfigConter::TryGetGlobalItemData(int32_t id, std::shared_ptr<GlobalItemData>& data) {
  auto it = T().baseItems.find(id);
  data = it != T().baseItems.end() ? it->second : nullptr;
  return data != nullptr;
}

// Returns a copy of the list, so a later reload does not change it, though the rows themselves are
// shared.
std::vector<std::shared_ptr<RuleData>> ConfigConter::GetRuleDataList(int32_t ruleType) {
  auto it = T().rules.find(ruleType);
  return it != T().rules.end() ? it->second : std::vector<std::shared_ptr<RuleData>>{};
}

std::vector<std::shared_ptr<ModeSelectData>> ConfigConter::GetModeSelectDataList(int32_t gameId, bool honourFreeMode) {
  std::vector<std::shared_ptr<ModeSelectData>> out;
  if (!T().modeSelect) return out;
  const bool freeOpen = honourFreeMode && FreeModeIsOpen && FreeModeIsOpen(gameId);
  // One FreeType is hidden and the rest pass. For rows of type 0, 1 and 2, an open free mode gives
  // 0 and 2; a closed, unset or ignored one gives 0 and 1.
  const int32_t hidden = freeOpen ? 1 : 2;
  for (const auto& row : *T().modeSelect)
    if (row->GameID == gameId && row->FreeType != hidden) out.push_back(row);
  return out;
}

std::shared_ptr<ModeSelectData> ConfigConter::GetModeSelectData(int32_t gameId, int32_t tierId) {
  // Builds the filtered list anew on each call, so the second search below sees the reloaded
  // table.
  auto find = [&]() -> std::shared_ptr<ModeSelectData> {
    for (const auto& row : GetModeSelectDataList(gameId, true))
      if (row->UID == tierId) return row;
    return nullptr;
  };
  if (auto row = find()) return row;
  const auto modeList = GetModeSelectDataList(gameId, true);
  engine::Debug::LogError(core::Format("没有找到场次为 {0} 的游戏配置数据!", tierId));
  engine::Debug::LogError(core::Format("modeList.Count: {0}!", modeList.size()));
  for (const auto& row : modeList) engine::Debug::LogError(core::Format("GameID:{0}  UDI: {1}!", row->GameID, row->UID));
  engine::Debug::LogError("重新加载本地模式选择配置数据...");
  // Reads the table again and searches once more; the result can still be null. A lookup that
  // misses therefore costs a full table load.
  LoadModeSelectConfig();
  return find();
}

// Runs through the whole table, so the last matching row wins. It does not ask FreeModeIsOpen.
std::shared_ptr<ModeSelectData> ConfigConter::GetFreeModeSelectData(int32_t gameId) {
  std::shared_ptr<ModeSelectData> last;
  if (T().modeSelect)
    for (const auto& row : *T().modeSelect)
      if (row->GameID == gameId && row->FreeType == 1) last = row;
  return last;
}

std::shared_ptr<LevelData> ConfigConter::GetLevelData(int32_t level) {
  for (const auto& row : T().levels)
    if (row->FID == level) return row;
  auto row = std::make_shared<LevelData>();
  // Marks the placeholder: callers recognise an unknown level by FID -1, not by null.
  row->FID = -1;
  return row;
}

namespace {
// Passes over the row with skippedId even when its avatar matches. If rows 52 and 60 share an
// avatar and 52 is skipped, row 60 is returned; with row 52 alone the result is null.
std::shared_ptr<HeadData> FindHead(const std::string& serverAvatar, int32_t skippedId) {
  for (const auto& row : T().heads)
    if (row->serverAvatar == serverAvatar && row->id != skippedId) return row;
  return nullptr;
}
}  // namespace

std::shared_ptr<HeadData> ConfigConter::FindHeadDataByAvatar(const std::string& serverAvatar) {
  return FindHead(serverAvatar, 52);
}

// Differs from FindHeadDataByAvatar in the skipped id alone: row 52 can be returned here and row
// 99 cannot.
std::shared_ptr<HeadData> ConfigConter::FindHeadDataByAvatar2(const std::string& serverAvatar) {
  return FindHead(serverAvatar, 99);
}

std::shared_ptr<HeadData> ConfigConter::GetHeadDataById(int32_t id) {
  for (const auto& row : T().heads)
    if (row->id == id) return row;
  return nullptr;
}

std::shared_ptr<CountryConfig> ConfigConter::GetCountryConfig(int32_t id) {
  for (const auto& row : T().countries)
    if (row->id == id) return row;
  return nullptr;
}

std::shared_ptr<FrameConfig> ConfigConter::GetFrameConfig(int64_t id) {
  auto it = T().frames.find(id);
  return it != T().frames.end() ? it->second : nullptr;
}

// Points into the static tables, so the content changes when they are reloaded or reset. Null when
// none of the three worlds is active.
const std::vector<std::shared_ptr<ChatWord>>* ConfigConter::GetChatWordList() {
  if (WorldManager::IsLudoWorld()) return &T().ludoChat;
  if (WorldManager::IsDominoWorld()) return &T().dominoChat;
  if (WorldManager::IsQiuQiuWorld()) return &T().qiuqiuChat;
  return nullptr;
}

// Falls back to the key when there is no chat list, no matching row, no column for the current
// language, or an empty text in that column.
std::string ConfigConter::GetChatWordText(const std::string& key) {
  const auto* list = GetChatWordList();
  if (!list) return key;
  std::shared_ptr<ChatWord> found;
  for (const auto& row : *list)
    if (row->key == key) found = row;
  if (!found) return key;
  const std::string* text = nullptr;
  switch (LocalizationManager::Instance().CurrentLanguage()) {
    case LanguageType::English: text = &found->English; break;
    case LanguageType::Indonesia: text = &found->Indonesia; break;
    case LanguageType::Chinese: text = &found->Chinese; break;
    default: break;
  }
  return text && !text->empty() ? *text : key;
}

// Refers to the live table, so a caller must not reload or reset the tables while it loops over
// the list.
const std::vector<std::shared_ptr<CountryConfig>>& ConfigConter::GetCountryList() { return T().countries; }
const std::vector<std::shared_ptr<HeadData>>& ConfigConter::GetHeadList() { return T().heads; }
// Null before LoadAllConfig and after ResetState.
std::shared_ptr<GameConfigs> ConfigConter::GetGameConfigs() { return T().gameConfigs; }

void ConfigConter::ResetState() {
  // Frees the rows that nobody else holds and sets modeSelect and gameConfigs back to null.
  T() = Tables{};
  s_LanguageType = LanguageType::None;
  LocalizationManager::reloadToastTable = nullptr;
  FreeModeIsOpen = nullptr;
}
