#pragma once
// Enumerations of the asset framework, shared with the hot update.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/app_enums.h"  // VersionType

namespace Trelm::AssetFramework {

enum class LoadResPriority : int32_t {
  RES_HIGHT = 0,
  RES_MIDDLE = 1,
  RES_SLOW = 2,
  RES_NUM = 3,  // the number of priorities
};

// The bundle modules. A module's name in paths is the enumerator's name.
enum class BundleModuleEnum : int32_t { AllGame = 0, Skin = 1, Pass = 2, Activity = 3, GameRule = 4 };

// "AllGame", "Skin", ...; "" for a value outside the enumeration.
const char* BundleModuleName(BundleModuleEnum module);
std::optional<BundleModuleEnum> BundleModuleFromName(std::string_view name);

}  // namespace Trelm::AssetFramework
