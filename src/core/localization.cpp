#include "core/localization.h"

#include <nlohmann/json.hpp>

#include "core/app_config.h"
#include "engine/application.h"
#include "engine/log.h"
#include "engine/player_prefs.h"

namespace {
constexpr const char* kLanguageNames[] = {"None", "English", "Indonesia", "Chinese"};

bool ValidLanguage(int32_t v) { return v >= 1 && v <= 3; }
}  // namespace

const char* LanguageTypeName(LanguageType language) {
  const auto i = static_cast<int32_t>(language);
  return i >= 0 && i <= 3 ? kLanguageNames[i] : "";
}

std::string LocalizationDataConfig::TablePath(LanguageType language) {
  return std::string(kTableFolder) + LanguageTypeName(language) + ".txt";
}

std::shared_ptr<LocalizationTable> LocalizationDataConfig::LoadLanguageTable(LanguageType language) {
  const std::string path = TablePath(language);
  std::optional<std::string> text;
  if (textLoader) text = textLoader(path);
  if (!text || text->empty()) return nullptr;
  try {
    auto j = nlohmann::json::parse(*text);
    if (!j.is_array()) throw std::runtime_error("not a list");
    auto table = std::make_shared<LocalizationTable>();
    table->reserve(j.size());
    for (const auto& row : j) {
      LocalizationData d;
      if (auto it = row.find("Key"); it != row.end() && it->is_string()) d.Key = it->get<std::string>();
      if (auto it = row.find("value"); it != row.end() && it->is_string()) d.value = it->get<std::string>();
      table->push_back(std::move(d));
    }
    return table;
  } catch (const std::exception& e) {
    engine::Debug::LogError("language table " + path + " does not read: " + e.what());
    return nullptr;
  }
}

namespace Trelm::UGUIPro {

LocalizationManager& LocalizationManager::Raw() {
  static LocalizationManager* instance = new LocalizationManager();
  return *instance;
}

LocalizationManager& LocalizationManager::Instance() {
  auto& instance = Raw();
  if (instance.m_LanguageTables.empty()) instance.LoadLanguage();
  return instance;
}

LocalizationManager::LocalizationManager() = default;

void LocalizationManager::ResetState() {
  auto& m = Raw();
  m.m_CurrentLanguage = LanguageType::None;
  m.m_LanguageTables.clear();
  m.m_LanguageListeners.Clear();
}

bool LocalizationManager::HasTable(LanguageType language) const {
  for (const auto& [lang, table] : m_LanguageTables)
    if (lang == language) return true;
  return false;
}

const LocalizationTable* LocalizationManager::GetCurrentTable() const {
  for (const auto& [lang, table] : m_LanguageTables)
    if (lang == m_CurrentLanguage) return table.get();
  return nullptr;
}

void LocalizationManager::LoadLanguage() {
  if (HasTable(m_CurrentLanguage)) return;
  if (AppConfig::Instance().AppRegion == AppRegion::India) {
    m_CurrentLanguage = LanguageType::English;
  } else {
    int32_t saved = engine::PlayerPrefs::GetInt(kLanguagePrefKey, 0);
    // A saved value that names no language counts as none saved.
    if (!ValidLanguage(saved)) saved = 0;
    m_CurrentLanguage = static_cast<LanguageType>(saved);
    if (m_CurrentLanguage == LanguageType::None)
      m_CurrentLanguage = engine::Application::systemLanguage == engine::SystemLanguage::Indonesian
                              ? LanguageType::Indonesia
                              : LanguageType::English;
    engine::PlayerPrefs::SetInt(kLanguagePrefKey, static_cast<int32_t>(m_CurrentLanguage));
  }
  if (HasTable(m_CurrentLanguage)) return;
  // A table that is not there yet (no loader, no asset) is looked for again at the next use.
  if (auto table = LocalizationDataConfig::LoadLanguageTable(m_CurrentLanguage))
    m_LanguageTables.emplace_back(m_CurrentLanguage, std::move(table));
}

void LocalizationManager::SetLanguage(LanguageType language) {
  m_CurrentLanguage = language;
  engine::PlayerPrefs::SetInt(kLanguagePrefKey, static_cast<int32_t>(language));
  LoadLanguage();
  m_LanguageListeners.Invoke();
  if (reloadToastTable) reloadToastTable(m_CurrentLanguage);
}

std::string LocalizationManager::GetText(const std::string& key) {
  if (const auto* table = GetCurrentTable())
    for (const auto& d : *table)
      if (d.Key == key) return d.value;
  engine::Debug::LogError(" key:" + key + " Can't find!");
  return "";
}

LocalizationData LocalizationManager::GetData(const std::string& key) {
  LocalizationData data{kNoConfig, kNoConfig};
  if (key.empty()) return data;
  LoadLanguage();
  if (const auto* table = GetCurrentTable())
    for (const auto& d : *table)
      if (d.Key == key) return d;
  engine::Debug::LogError(" key:" + key + " Can't find data!");
  return data;
}

void LocalizationManager::AddLanguageListener(const engine::Delegate<void()>& listener) {
  m_LanguageListeners.Add(listener);
}

void LocalizationManager::RemoveLanguageListener(const engine::Delegate<void()>& listener) {
  m_LanguageListeners.Remove(listener);
}

void LocalizationManager::DropLanguageListener(const engine::Delegate<void()>& listener) {
  Raw().m_LanguageListeners.Remove(listener);
}

}  // namespace Trelm::UGUIPro

std::vector<LanStr> LanStr::GetList(const std::string& json) {
  std::vector<LanStr> out;
  try {
    auto j = nlohmann::json::parse(json);
    if (!j.is_array()) return out;
    for (const auto& row : j) {
      LanStr s;
      if (auto it = row.find("content"); it != row.end() && it->is_string()) s.content = it->get<std::string>();
      if (auto it = row.find("languageId"); it != row.end() && it->is_number_integer())
        s.languageId = it->get<int32_t>();
      if (auto it = row.find("languageName"); it != row.end() && it->is_string())
        s.languageName = it->get<std::string>();
      out.push_back(std::move(s));
    }
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("multi-language text does not read: ") + e.what());
    out.clear();
  }
  return out;
}

std::string LanStr::ShowCont(const std::vector<LanStr>& list) {
  if (list.empty()) return "";
  const auto current = static_cast<int32_t>(Trelm::UGUIPro::LocalizationManager::Instance().CurrentLanguage());
  for (const auto& s : list)
    if (s.languageId == current) return s.content.empty() ? list.front().content : s.content;
  return list.front().content;
}
