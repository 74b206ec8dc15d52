#pragma once
// The client's own texts in one of three languages. The current language comes from the
// saved preference, the device language and the app region; each language's key -> text table
// is a JSON text asset loaded on demand (through the assets facade, which installs the
// loader). Registered listeners hear of every language change. LanStr picks one text out of
// the multi-language texts the servers send. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/delegate.h"

enum class LanguageType : int32_t { None = 0, English = 1, Indonesia = 2, Chinese = 3 };

// The member name ("English", ...); "" for a value outside the enumeration.
const char* LanguageTypeName(LanguageType language);

struct LocalizationData {
  std::string Key;
  std::string value;
};

using LocalizationTable = std::vector<LocalizationData>;

class LocalizationDataConfig {
 public:
  static constexpr const char* kTableFolder = "Assets/GameData/GameHall/Data/LocalizationData/";

  // Reads a text asset by asset path: its text, or nullopt when there is none. The assets
  // facade installs it when it gets its loader.
  static inline std::function<std::optional<std::string>(const std::string& path)> textLoader;

  // kTableFolder + member name + ".txt"
  static std::string TablePath(LanguageType language);
  // The language's table; null when the asset has no text or is not a list of
  // {"Key", "value"} objects (logged).
  static std::shared_ptr<LocalizationTable> LoadLanguageTable(LanguageType language);
};

namespace Trelm::UGUIPro {

class LocalizationManager {
 public:
  static constexpr const char* kLanguagePrefKey = "lastlanguageType";
  static constexpr const char* kNoConfig = "noConfig";

  // Creates the manager on first use; loads the current language while no table is loaded.
  static LocalizationManager& Instance();

  LanguageType CurrentLanguage() const { return m_CurrentLanguage; }
  // Saves the language, loads its table, tells every listener (also when the language did not
  // change) and has the configuration tables reload the toast texts.
  void SetLanguage(LanguageType language);
  // Chooses the language (region, saved preference, device language) and loads its table;
  // nothing when the current language's table is loaded.
  void LoadLanguage();
  // The current language's table, or null when it is not loaded.
  const LocalizationTable* GetCurrentTable() const;

  // The first entry of the key in the current table; "" (logged) when there is none.
  std::string GetText(const std::string& key);
  // The entry of the key; an entry reading "noConfig" when the key is empty (silently) or
  // missing (logged).
  LocalizationData GetData(const std::string& key);
  std::string GetValue(const std::string& key) { return GetData(key).value; }

  // Listeners run in the order added; the same one is kept once.
  void AddLanguageListener(const engine::Delegate<void()>& listener);
  void RemoveLanguageListener(const engine::Delegate<void()>& listener);
  // The same without loading any table: for binders going away, also after ResetState (when
  // a lookup through Instance() would read the tables again).
  static void DropLanguageListener(const engine::Delegate<void()>& listener);

  // The configuration tables' reload of the toast texts for a new language (installed by them).
  static inline std::function<void(LanguageType)> reloadToastTable;

  // Back to a fresh process: no tables, no listeners, language None (loads nothing).
  static void ResetState();

 private:
  LocalizationManager();
  // The instance, made if needed, without loading a language.
  static LocalizationManager& Raw();
  bool HasTable(LanguageType language) const;

  LanguageType m_CurrentLanguage = LanguageType::None;
  std::vector<std::pair<LanguageType, std::shared_ptr<LocalizationTable>>> m_LanguageTables;
  engine::Event<> m_LanguageListeners;
};

}  // namespace Trelm::UGUIPro

class LanStr {
 public:
  std::string content;
  int32_t languageId = 0;
  std::string languageName;

  // A JSON array of {"content", "languageId", "languageName"}; empty when the text is not one.
  static std::vector<LanStr> GetList(const std::string& json);
  // The content in the current language, else the first entry's content ("" for an empty list).
  static std::string ShowCont(const std::vector<LanStr>& list);
};
