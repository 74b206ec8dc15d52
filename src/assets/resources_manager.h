#pragma once
// The engine's packaged resources (content/Resources): loads by path with an optional cache
// table, sheets of sprites by folder, the Ludo sprites, and a component that creates a
// packaged template after a delay. Also the names of the packaged resources. Main thread only.
#include <array>
#include <memory>
#include <queue>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/singleton.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/resources/asset.h"
#include "engine/resources/resources.h"
#include "engine/resources/sprite.h"
#include "engine/resources/texture2d.h"

namespace engine {
class GameObject;
}

// Names of packaged resources.
struct ResourceDefine {
  static constexpr const char* PlazaImgs = "Imgs/Plaza/";
  static constexpr const char* LudoImgs = "Imgs/Game/Ludo/";
  static constexpr const char* Txts = "Txts/";
  static constexpr const char* Ludo4p = "Txts/ludo4p";
  static constexpr const char* Roalthy = "Txts/roalthy";
  static constexpr const char* Country = "Txts/Country";
  static constexpr const char* DefaultPhoto = "Txts/defaultPhoto";
  static constexpr const char* LevelList = "Txts/LevelList";
  static constexpr const char* Chitu = "Txts/Chitu";
  static constexpr const char* Lang = "Txts/lang";
  static constexpr const char* Ddd = "Txts/ddd";
  static constexpr const char* Toast = "Txts/toast";
  static constexpr const char* Error = "Txts/error";
  static constexpr const char* SocketError = "Txts/socketError";
  static constexpr const char* FrameConfig = "Txts/frameConfig";
  static constexpr const char* SkinConfigTest = "Txts/skinConfigTest";
  static constexpr const char* SkinConfigRelease = "Txts/skinConfigRelease";
  static constexpr const char* SentiWords = "Txts/sentiWords";
  static constexpr const char* BuildInfo = "buildInfo";
  static constexpr const char* DefaultAvatar = "defaultAvatar";
  static constexpr const char* Coin = "coin";
  static constexpr const char* Diamond = "diamond";
  static constexpr const char* IconCoin = "icon_coin";
  static constexpr const char* IconDiamond = "icon_diamond";
  static constexpr const char* LinkPrefix = "link_";
  static constexpr const char* ChessPrefix = "chess_";
  static constexpr const char* Prop5 = "prop_5";
  static constexpr const char* Prop6 = "prop_6";
  static constexpr const char* Prop7 = "prop_7";
  static constexpr const char* X = "x";
  static constexpr const char* CurrencyBgPrefix = "Imgs/Plaza/bg_currency_";
  static constexpr std::array<const char*, 3> DailyBoxes{"daily_box_0", "daily_box_1", "daily_box_2"};
  static constexpr const char* RewardGoodsBg = "bg_reward_goods";
  // Per colour, in the order red, green, yellow, blue.
  static constexpr std::array<const char*, 4> LudoHeadFrames{"ludo_haedframe_red", "ludo_haedframe_green",
                                                             "ludo_haedframe_yellow", "ludo_haedframe_blue"};
  static constexpr std::array<const char*, 4> LudoBoards{"ludo-board-red", "ludo-board-green", "ludo-board-yellow",
                                                         "ludo-board-blue"};
  static constexpr std::array<const char*, 4> LudoGuides{"ludo_gd_r", "ludo_gd_g", "ludo_gd_y", "ludo_gd_b"};
  // Ludo sprites.
  static constexpr const char* Crown3 = "crown_3";
  static constexpr const char* Crown4 = "crown_4";
  static constexpr std::array<const char*, 4> Bubbles{"Bubble_0", "Bubble_1", "Bubble_2", "Bubble_3"};
  static constexpr std::array<const char*, 4> BubbleTails{"Bubble_0_0", "Bubble_1_0", "Bubble_2_0", "Bubble_3_0"};
  static constexpr std::array<const char*, 4> Labels{"lable_0", "lable_1", "lable_2", "lable_3"};
  static constexpr const char* EmojiCry = "Imgs/Game/Ludo/icon_emoji_cry";
  static constexpr const char* EmojiCool = "Imgs/Game/Ludo/icon_emoji_cool";
};

// A path and a texture; kept in a queue that nothing reads yet.
struct LocalTextureFileInfo {
  std::string path;
  std::shared_ptr<engine::Texture2D> texture;
};

class ResourcesManager : public Singleton<ResourcesManager> {
 public:
  // A path in the cache table gives its object as T; else the engine loads it, and a result is
  // kept in the table when cache is set.
  template <class T>
  std::shared_ptr<T> Load(const std::string& path, bool cache = false) {
    engine::EnsureAssetTypeKnown<T>();
    if (auto it = m_CacheTable.find(path); it != m_CacheTable.end()) return engine::AssetCast<T>(it->second);
    auto obj = engine::Resources::Load<T>(path);
    if (obj && cache) m_CacheTable[path] = obj;
    return obj;
  }

  // Splits at the last "/" into folder and name.
  template <class T>
  std::shared_ptr<T> LoadByPath(const std::string& fullPath) {
    const auto slash = fullPath.rfind('/');
    if (slash == std::string::npos) return LoadFromSheet<T>("", fullPath);
    return LoadFromSheet<T>(fullPath.substr(0, slash), fullPath.substr(slash + 1));
  }

  // The object named `name` among everything under the sheet of a folder (its key is the
  // folder followed by the folder's own last segment: "Imgs/Game/Ludo" -> "Imgs/Game/Ludo/Ludo"),
  // loaded once per key; null (logged) when none has that name.
  template <class T>
  std::shared_ptr<T> LoadFromSheet(const std::string& folder, const std::string& name) {
    for (const auto& obj : Sheet(folder))
      if (obj && obj->name() == name)
        if (auto t = engine::AssetCast<T>(obj)) return t;
    LogMissing(name);
    return nullptr;
  }

  // A copy of a packaged template as a new scene object (null when it does not load).
  engine::GameObject* LoadAndInstantiate(const std::string& path, bool cache = false);
  // The Ludo sprite of a name ("Imgs/Game/Ludo/" + name without ".png"), cached.
  std::shared_ptr<engine::Sprite> LoadLudoSprite(const std::string& name);
  // Whether a loaded sheet holds a sprite of that name.
  bool HasSprite(const std::string& name) const;

  static std::string SheetKey(const std::string& folder);

  std::queue<LocalTextureFileInfo> m_LocalTextureQueue;

 private:
  friend class Singleton<ResourcesManager>;
  ResourcesManager() = default;
  const std::vector<std::shared_ptr<engine::Asset>>& Sheet(const std::string& folder);
  static void LogMissing(const std::string& name);

  std::unordered_map<std::string, std::shared_ptr<engine::Asset>> m_CacheTable;
  std::unordered_map<std::string, std::vector<std::shared_ptr<engine::Asset>>> m_SheetTable;
};

// Creates a packaged template under itself `delayTime` seconds after it starts.
class DelayLoadObj : public engine::MonoBehaviour {
 public:
  // Packaged-resource path of the template.
  std::string path;
  float delayTime = 0.0f;
  engine::Vector3 m_pos = engine::Vector3::zero();

 protected:
  void Start() override;

 private:
  engine::Coroutine LoadLater();
  void Load();
};
