#pragma once
// The records of the game's configuration tables. Each table file is UTF-8 JSON; a record is
// an object whose member names are the field names below; absent (or null) members keep
// their defaults; enumerations are their numbers.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/util/value_extensions.h"

enum class ToastEnum : int32_t { NormalToast = 0, LongToast = 1 };
enum class ItemQuality : int32_t { None = 0, Blue = 1, Purple = 2 };
enum class ItemType : int32_t { None = 0, HeadFrame = 1, DynamicHead = 2, BusinessCard = 3, Bubble = 15, QuickEmoji = 16 };
enum class ItemSubType : int32_t {
  None = 0,
  BusinessCardTheme = 4,
  BusinessCardPendant = 5,
  StickerLeft = 6,
  StickerRight = 7,
};

struct ToastData {
  std::string key;
  std::string value;
  ToastEnum toastEnum = ToastEnum::NormalToast;
  bool showErrorCode = false;
};

// Server error texts; with the same layout, the task jump targets.
struct SocketErrorData {
  int32_t Key = 0;
  std::string value;
  ToastEnum toastEnum = ToastEnum::NormalToast;
  bool showErrorCode = false;
};

// A head frame's display.
struct FrameConfig {
  std::string path;
  int64_t id = 0;
  bool isAnim = false;
  bool isLoop = false;
  std::string desKey;
  std::string desArabic;
};

// A room tier of a game.
struct ModeSelectData {
  int32_t GameID = 0;
  int32_t UID = 0;
  int32_t MinClampRange = 0;
  int32_t MaxClampRange = 0;
  int32_t Bets = 0;
  int32_t MinCanBringRange = 0;
  int32_t MaxCanBringRange = 0;
  // 1: the free-mode tier; 2: the tier the free tier replaces; 0: others.
  int32_t FreeType = 0;
};

// A built-in avatar.
struct HeadData {
  int32_t id = 0;
  std::string avatar;        // local picture name
  std::string serverAvatar;  // the value the server uses
};

// CountryConfig (a row of the countries table) is declared with the core helpers.

struct LevelData {
  int32_t FID = 0;
  int32_t FMinExperience = 0;
  int32_t FMaxExperience = 0;
};

// A quick-chat phrase.
struct ChatWord {
  std::string key;
  std::string Chinese;
  std::string English;
  std::string Indonesia;
};

struct GlobalItemData {
  int32_t id = 0;
  std::string name;
  std::string englishName;
  std::string indonesiaName;
  ItemQuality quality = ItemQuality::None;
  bool isAttire = false;
  bool isDynamic = false;
  ItemType type = ItemType::None;
  ItemSubType subType = ItemSubType::None;
  std::string englishDes;
  std::string indonesiaDes;
  std::string englishTypeDes;
  std::string indonesiaTypeDes;
  std::string source;
  // The decorations every player has: the default head frame, business-card theme and bubble.
  bool isDefault() const { return id == 2100 || id == 2301 || id == 2801; }
};

struct SubRuleData {
  int32_t tabid = 0;
  std::string englishTabName;
  std::string indonesiaTabName;
  std::string englishContent;
  std::string indonesiaContent;
};

// A rule page.
struct RuleData {
  int32_t ruleid = 0;  // the rule type
  int32_t tabid = 0;
  std::string ruleName;
  std::string englishTabName;
  std::string indonesiaTabName;
  std::string englishContent;
  std::string indonesiaContent;
  std::string useVersion;
  std::vector<int32_t> subTabIdArr;
  std::vector<SubRuleData> subRuleDataList;
};

// The whole rule file.
struct RuleDataModel {
  std::vector<RuleData> ruleDataList;
};

// One in-room option.
struct Row {
  int32_t showType = 0;
  std::string name;
  std::vector<std::string> Choice;
};

// The in-room option file.
struct GameConfigs {
  std::vector<Row> QiuQiu;
  std::vector<Row> DOMINO;
  std::vector<Row> LUDO;
};

// Reading records; a record that is no object, or a member of the wrong JSON type, throws
// (std::exception).
void from_json(const nlohmann::json& j, ToastData& r);
void from_json(const nlohmann::json& j, SocketErrorData& r);
void from_json(const nlohmann::json& j, FrameConfig& r);
void from_json(const nlohmann::json& j, ModeSelectData& r);
void from_json(const nlohmann::json& j, HeadData& r);
void from_json(const nlohmann::json& j, CountryConfig& r);
void from_json(const nlohmann::json& j, LevelData& r);
void from_json(const nlohmann::json& j, ChatWord& r);
void from_json(const nlohmann::json& j, GlobalItemData& r);
void from_json(const nlohmann::json& j, SubRuleData& r);
void from_json(const nlohmann::json& j, RuleData& r);
void from_json(const nlohmann::json& j, RuleDataModel& r);
void from_json(const nlohmann::json& j, Row& r);
void from_json(const nlohmann::json& j, GameConfigs& r);
