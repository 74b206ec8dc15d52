#pragma once
// The shop window's real content for a test's packed bundles (the window fixture's layout packs
// them): the window and goods item templates and the shop atlas.
#include <filesystem>
#include <string>

#include "support/packed_content.h"

namespace shoptest {

inline void CopyShopWindowContent(testsupport::PackedContent& content) {
  namespace fs = std::filesystem;
  const fs::path root(KORVEL_CONTENT_DIR);
  auto copy = [&](const fs::path& file) {
    const auto bytes = testsupport::ReadFileBytes(file);
    content.Write(fs::relative(file, root).generic_string(), std::string(bytes.begin(), bytes.end()));
  };
  const std::string hall = "Assets/GameData/GameHall/";
  for (const char* file : {"Prefabs/Window/ShopWindow.prefab", "Prefabs/DynamicItem/GoldItem.prefab",
                           "Prefabs/DynamicItem/DiamondItem.prefab"})
    copy(root / (hall + file));
  for (const auto& entry : fs::directory_iterator(root / (hall + "Texture/Shop")))
    if (entry.is_regular_file()) copy(entry.path());
}

}  // namespace shoptest
