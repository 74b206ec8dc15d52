/*
 * Turns bundle modules into their names and back through one shared table.
 */
#include "assets/asset_enums.h"

namespace Trelm::AssetFramework {

namespace {
// Indexed by enumerator value, so the order must match BundleModuleEnum; both functions below
// count to 5.
constexpr const char* kModuleNames[] = {"AllGame", "Skin", "Pass", "Activity", "GameRule"};
}

const char* BundleModuleName(BundleModuleEnum module) {
  const auto i = static_cast<int32_t>(module);
  return i >= 0 && i < 5 ? kModuleNames[i] : "";
}

std::optional<BundleModuleEnum> BundleModuleFromName(std::string_view name) {
  for (int32_t i = 0; i < 5; ++i)
    if (name == kModuleNames[i]) return static_cast<BundleModuleEnum>(i);
  return std::nullopt;
}

}  // namespace Trelm::AssetFramework
