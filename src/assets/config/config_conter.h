#pragma once
// The game's static data tables, read through the assets facade once the hot update is done,
// and the lookups every feature makes in them. Every lookup that can miss answers with a fixed
// fallback row or value. Toast and server-error texts follow the language (reloaded on each
// language change); the rule table and the skin item table are read again after their modules
// update. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "assets/config/config_data.h"
#include "core/localization.h"

class ConfigConter {
 public:
  static constexpr const char* kModeSelectPath = "Assets/GameData/GameHall/Data/TxtData/ModelSelectDataConfig.txt";
  static constexpr const char* kAvatarPath = "Assets/GameData/GameHall/Data/TxtData/defaultAvatar.txt";
  static constexpr const char* kToastFolder = "Assets/GameData/GameHall/Data/Toast/";
  static constexpr const char* kFramePath = "Assets/GameData/GameHall/Data/TxtData/FrameConfig.txt";
  static constexpr const char* kSocketErrorFolder = "Assets/GameData/GameHall/Data/SocketError/";
  static constexpr const char* kCountryPath = "Assets/GameData/GameHall/Data/TxtData/country.txt";
  static constexpr const char* kLevelPath = "Assets/GameData/GameHall/Data/TxtData/LevelDataConfig.txt";
  static constexpr const char* kChatFolder = "Assets/GameData/GameHall/Data/TxtData/Chat/";
  static constexpr const char* kItemsPath = "Assets/GameData/GameHall/Data/TxtData/Items.json";
  static constexpr const char* kGoToTaskPath = "Assets/GameData/GameHall/Data/TxtData/GoToTask.txt";
  static constexpr const char* kGameConfigPath = "Assets/GameData/GameHall/Data/TxtData/QiuQiuConfig.txt";
  static constexpr const char* kRulePath = "Assets/GameData/HotAsset/RuleModule/Config/GameRuleConfig.txt";
  static constexpr const char* kGlobalItemPath = "Assets/GameData/GameHall/SkinSystem/Config/GlobalItemConfig.txt";

  // Toast folder + language name + "Toast.txt"; server-error folder + name + "SocketError.txt".
  static std::string ToastPath(LanguageType language);
  static std::string SocketErrorPath(LanguageType language);

  // Reads every table once (called by the hot-update driver when the bundles are ready) and
  // follows language changes from then on.
  static void LoadAllConfig();
  static void LoadToastConfig(LanguageType language);
  static void LoadSocketErrorConfig();
  // The language-change listener: stores the new language and reloads toasts and server errors.
  static void ReloadLanguageTables();
  // After the GameRule module is updated.
  static void ReloadRuleConfig() { LoadRuleConfig(); }
  static void LoadRuleConfig();
  // After the Skin module is updated.
  static void LoadGlobalItemConfig();

  // --- lookups ---
  static std::shared_ptr<ToastData> GetToastData(const std::string& key);
  static std::shared_ptr<SocketErrorData> GetSocketErrorData(int32_t code);
  // The task jump target of an id; "error" when there is none (callers then ask for an update).
  static std::string GetGoToTaskValue(int32_t id);
  // The same with "/" when there is none.
  static std::string GetGoToTaskValueOrSlash(int32_t id);
  // Second names of the two task-jump lookups.
  static std::string GetErrorText(int32_t id) { return GetGoToTaskValue(id); }
  static std::string GetErrorTextOrEmpty(int32_t id) { return GetGoToTaskValueOrSlash(id); }
  // The skin item table first, then the base item table; a row with id 0 when neither has it.
  static std::shared_ptr<GlobalItemData> GetGlobalItemData(int32_t id);
  // The base item table only.
  static bool TryGetGlobalItemData(int32_t id, std::shared_ptr<GlobalItemData>& data);
  // The row of an item in either item table, or null without a log line: heads and frames ask
  // before the skin module's table has arrived.
  static std::shared_ptr<GlobalItemData> FindGlobalItemData(int32_t id);
  static std::vector<std::shared_ptr<RuleData>> GetRuleDataList(int32_t ruleType);
  // A new list of the tiers of a game in file order: with honourFreeMode and the game's free
  // mode open, the tiers whose FreeType is not 1; otherwise those whose FreeType is not 2.
  static std::vector<std::shared_ptr<ModeSelectData>> GetModeSelectDataList(int32_t gameId, bool honourFreeMode);
  static std::shared_ptr<ModeSelectData> GetModeSelectData(int32_t gameId, int32_t tierId);
  static std::shared_ptr<ModeSelectData> GetFreeModeSelectData(int32_t gameId);
  static std::shared_ptr<LevelData> GetLevelData(int32_t level);
  static std::shared_ptr<HeadData> FindHeadDataByAvatar(const std::string& serverAvatar);
  static std::shared_ptr<HeadData> FindHeadDataByAvatar2(const std::string& serverAvatar);
  static std::shared_ptr<HeadData> GetHeadDataById(int32_t id);
  static std::shared_ptr<CountryConfig> GetCountryConfig(int32_t id);
  static std::shared_ptr<FrameConfig> GetFrameConfig(int64_t id);
  // The quick-chat list of the game world in force (Ludo, Domino, QiuQiu); null elsewhere.
  static const std::vector<std::shared_ptr<ChatWord>>* GetChatWordList();
  static std::string GetChatWordText(const std::string& key);
  static const std::vector<std::shared_ptr<CountryConfig>>& GetCountryList();
  static const std::vector<std::shared_ptr<HeadData>>& GetHeadList();
  static std::shared_ptr<GameConfigs> GetGameConfigs();
  static void EmptyStringHook(const std::string& text) { (void)text; }

  // The language in force when the toast and server-error tables were read.
  static LanguageType languageType() { return s_LanguageType; }

  // Whether a game's free mode is open (the Domino free-task logic answers; installed by it).
  // Until then free modes count as closed.
  static inline std::function<bool(int32_t gameId)> FreeModeIsOpen;

  // Back to a fresh process: every table empty, no listener.
  static void ResetState();

 private:
  static void LoadModeSelectConfig();

  static inline LanguageType s_LanguageType = LanguageType::None;
};
