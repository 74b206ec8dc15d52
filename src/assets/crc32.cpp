#include "assets/crc32.h"

#include "engine/resources/bundle_format.h"

namespace Trelm::AssetFramework {

// One implementation for loader and packer, so a key can never disagree with the lists.
uint32_t Crc32::GetCrc32(std::string_view text) { return engine::bundle_format::Crc32(text); }

uint32_t Crc32::GetCrc32(std::span<const uint8_t> bytes) {
  return engine::bundle_format::Crc32(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace Trelm::AssetFramework
