/*
 * Gives features compile-time path constants for the common, hall, per-game, skin and hot-asset
 * folders, with four static builders that put an id or a file name behind some of them. The
 * constants spell their paths out in full instead of being joined from a parent, so moving a
 * folder means editing each constant beneath it. There is no state and no file access: a path
 * stays a plain string until a loader receives it.
 */
#pragma once
// Asset paths: the folder layout of the game data (features join these with file names; a
// path that ends without "/" names a sprite atlas) and the builders of skin, item-icon and
// activity asset paths. Every asset path starts with "Assets/GameData/".
#include <array>
#include <cstdint>
#include <string>

#include "assets/config/config_data.h"

// All members are static, so no object is needed. The folder constants are const char*, and two of
// them cannot be joined with +; one side has to become a std::string first, as GetSkinTemplatePath
// does with PassModule.
class AssetPathConfig {
 public:
  // Ends with "/", as the other folder constants do, so a file name is appended without a
  // separator.
  static constexpr const char* GameData = "Assets/GameData/";
  static constexpr const char* WindowPrefabs = "Assets/GameData/Prefabs/Windows/";
  static constexpr const char* Common = "Assets/GameData/Common/";
  static constexpr const char* CommonSounds = "Assets/GameData/Common/Sounds/";
  static constexpr const char* CommonTexture = "Assets/GameData/Common/Texture/";
  // The last segment is the atlas itself, so nothing is appended; the sprite's name goes
  // separately to AssetsManager::LoadAtlasSprite.
  static constexpr const char* BattleCommonAtlas = "Assets/GameData/Common/Texture/Battle/_BattleCommon";
  static constexpr const char* GameHall = "Assets/GameData/GameHall/";
  static constexpr const char* HallData = "Assets/GameData/GameHall/Data/";
  static constexpr const char* HallTxtData = "Assets/GameData/GameHall/Data/TxtData/";
  static constexpr const char* HallEffect = "Assets/GameData/GameHall/Effect/";
  static constexpr const char* HallPrefabs = "Assets/GameData/GameHall/Prefabs/";
  static constexpr const char* HallSounds = "Assets/GameData/GameHall/Sounds/";
  static constexpr const char* HallTexture = "Assets/GameData/GameHall/Texture/";
  static constexpr const char* ItemsAtlas = "Assets/GameData/GameHall/Texture/Items/_Items";
  static constexpr const char* SegmentLoadAtlas = "Assets/GameData/GameHall/Texture/SegmentLoad/_segmentload";
  static constexpr const char* SegmentPrefabs = "Assets/GameData/GameHall/Prefabs/Segment/";
  static constexpr const char* JackpotPrefabs = "Assets/GameData/GameHall/Prefabs/Jackpot/";
  static constexpr const char* FriendRoomPrefabs = "Assets/GameData/GameHall/Prefabs/FriendRoom/";
  static constexpr const char* FriendRoomAtlas = "Assets/GameData/GameHall/Texture/FriendRoom/_friendroom";
  static constexpr const char* ChampionshipPrefabs = "Assets/GameData/GameHall/Prefabs/Championship/";

  // The folders of one game.
  struct GameFolders {
    // The members are filled by position and share one type, so swapping two of them, here or in a
    // table below, still compiles and sends loads to the wrong folder.
    const char* Root;
    const char* TxtData;
    const char* Effect;
    const char* Prefabs;
    const char* Sounds;
    const char* Texture;
  };
  // Texture points at the "plov" sub-folder, unlike Ludo and QiuQiu, whose Texture is the whole
  // texture folder.
  static constexpr GameFolders Domino{"Assets/GameData/Domino/",        "Assets/GameData/Domino/Data/TxtData/",
                                      "Assets/GameData/Domino/Effect/", "Assets/GameData/Domino/Prefabs/",
                                      "Assets/GameData/Domino/Sounds/", "Assets/GameData/Domino/Texture/plov/"};
  static constexpr GameFolders Ludo{"Assets/GameData/Ludo/",        "Assets/GameData/Ludo/Data/TxtData/",
                                    "Assets/GameData/Ludo/Effect/", "Assets/GameData/Ludo/Prefabs/",
                                    "Assets/GameData/Ludo/Sounds/", "Assets/GameData/Ludo/Texture/"};
  static constexpr GameFolders QiuQiu{"Assets/GameData/QiuQiu/",        "Assets/GameData/QiuQiu/Data/TxtData/",
                                      "Assets/GameData/QiuQiu/Effect/", "Assets/GameData/QiuQiu/Prefabs/",
                                      "Assets/GameData/QiuQiu/Sounds/", "Assets/GameData/QiuQiu/Texture/"};
  static constexpr const char* DominoAtlas = "Assets/GameData/Domino/Texture/plov/_domino";
  static constexpr const char* DominoFreeTaskAtlas = "Assets/GameData/Domino/Texture/plov/_FreeTask";
  // Lies in "Texture/Result/", outside Domino.Texture, so it cannot be reached by appending to
  // that member.
  static constexpr const char* DominoResultAtlas = "Assets/GameData/Domino/Texture/Result/result";

  static constexpr const char* SkinSystem = "Assets/GameData/GameHall/SkinSystem/";
  // GetItemIconPath gives each item its own sub-folder here: head frame 7 becomes SkinHeadFrame +
  // "7/7".
  static constexpr const char* SkinHeadFrame = "Assets/GameData/GameHall/SkinSystem/HeadFrame/";
  static constexpr const char* SkinHead = "Assets/GameData/GameHall/SkinSystem/Head/";
  static constexpr const char* SkinBubble = "Assets/GameData/GameHall/SkinSystem/Bubble/";
  static constexpr const char* SkinTheme = "Assets/GameData/GameHall/SkinSystem/Theme/";
  static constexpr const char* SkinQuickEmoji = "Assets/GameData/GameHall/SkinSystem/QuickEmoji/";
  static constexpr const char* SkinConfig = "Assets/GameData/GameHall/SkinSystem/Config/";
  // A flat folder: GetItemIconPath appends the id alone, for items of type None and for bubbles
  // asked for without their shape.
  static constexpr const char* SkinItemIcon = "Assets/GameData/GameHall/SkinSystem/ItemIcon/";
  static constexpr const char* SkinPendant = "Assets/GameData/GameHall/SkinSystem/Pendant/";
  static constexpr const char* SkinStickerLeft = "Assets/GameData/GameHall/SkinSystem/StickerLeft/";
  static constexpr const char* SkinStickerRight = "Assets/GameData/GameHall/SkinSystem/StickerRight/";
  static constexpr const char* SkinTag = "Assets/GameData/GameHall/SkinSystem/Tag/";

  static constexpr const char* HotAsset = "Assets/GameData/HotAsset/";
  static constexpr const char* RuleModule = "Assets/GameData/HotAsset/RuleModule/";
  // Activity 10001 with the file name "Main" gives ActivityModule + "10001/Main".
  static constexpr const char* ActivityModule = "Assets/GameData/HotAsset/ActivityModule/";
  // Holds the skins from kFirstPassSkinId up, one sub-folder for each id.
  static constexpr const char* PassModule = "Assets/GameData/HotAsset/PassModule/";

  // Skins below this id ship with the hall; the rest come with the season pass.
  static constexpr int32_t kFirstPassSkinId = 20001;

  // "Assets/GameData/GameHall/Prefabs/DefaultSkin/" + id + "/" + id
  static std::string GetDefaultSkinPath(int32_t id);
  // The default-skin path below 20001, else PassModule + id + "/" + id.
  static std::string GetSkinTemplatePath(int32_t id);
  // The icon or object of an item, by its type and sub-type; "" (logged) when neither names a
  // folder.
  static std::string GetItemIconPath(const GlobalItemData& item, bool bubbleShape);
  // ActivityModule + id + "/" + fileName for ids above 10000; "" (logged) otherwise.
  static std::string GetActivityAssetPath(int32_t activityId, const std::string& fileName);
};
