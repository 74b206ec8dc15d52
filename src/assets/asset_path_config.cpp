/*
 * Builds asset paths by joining a folder constant with an id or file name. Nothing checks that the
 * asset exists; a request that fits no folder is logged and gives "", so callers test for an empty
 * path.
 */
#include "assets/asset_path_config.h"

#include "core/format.h"
#include "engine/log.h"

std::string AssetPathConfig::GetDefaultSkinPath(int32_t id) {
  const std::string s = std::to_string(id);
  return "Assets/GameData/GameHall/Prefabs/DefaultSkin/" + s + "/" + s;
}

std::string AssetPathConfig::GetSkinTemplatePath(int32_t id) {
  // 20000 still takes the default-skin path, while 20001 gives PassModule + "20001/20001".
  if (id < kFirstPassSkinId) return GetDefaultSkinPath(id);
  const std::string s = std::to_string(id);
  return std::string(PassModule) + s + "/" + s;
}

std::string AssetPathConfig::GetItemIconPath(const GlobalItemData& item, bool bubbleShape) {
  const char* folder = nullptr;
  bool folderAndId = false;  // the path is folder + id (no sub-folder of its own)
  switch (item.type) {
    case ItemType::None:
      folder = SkinItemIcon;
      folderAndId = true;
      break;
    case ItemType::HeadFrame: folder = SkinHeadFrame; break;
    case ItemType::DynamicHead: folder = SkinHead; break;
    case ItemType::Bubble:
      folder = bubbleShape ? SkinBubble : SkinItemIcon;
      folderAndId = !bubbleShape;
      break;
    case ItemType::QuickEmoji: folder = SkinQuickEmoji; break;
    default: break;
  }
  // Runs after the type switch, so a sub-type listed here replaces the folder the type chose.
  switch (item.subType) {
    case ItemSubType::BusinessCardTheme: folder = SkinTheme; break;
    case ItemSubType::BusinessCardPendant: folder = SkinPendant; break;
    case ItemSubType::StickerLeft: folder = SkinStickerLeft; break;
    case ItemSubType::StickerRight: folder = SkinStickerRight; break;
    default: break;
  }
  if (!folder) {
    engine::Debug::LogError(core::Format(
        "return path empty,reason: Item Type or subType is None,id:{0} type: {1}  subType:{2} ", item.id,
        static_cast<int32_t>(item.type), static_cast<int32_t>(item.subType)));
    return "";
  }
  const std::string id = std::to_string(item.id);
  // A Bubble with id 7 gives SkinBubble + "7/7" when bubbleShape is set, and SkinItemIcon + "7"
  // when it is not.
  return folderAndId ? folder + id : folder + id + "/" + id;
}

std::string AssetPathConfig::GetActivityAssetPath(int32_t activityId, const std::string& fileName) {
  // The limit itself is refused: 10000 is logged, 10001 is the first id accepted.
  if (activityId > 10000) return std::string(ActivityModule) + std::to_string(activityId) + "/" + fileName;
  engine::Debug::LogError("运营活动资源id设置错误");
  return "";
}
