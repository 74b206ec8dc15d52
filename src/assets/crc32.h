#pragma once
// Keys of assets and bundles: the standard CRC-32 of IEEE 802.3 (reflected polynomial
// 0xEDB88320, start 0xFFFFFFFF, final complement) over the UTF-8 bytes, the same value the
// bundle packer writes into the configuration lists (it uses zlib's). Empty input gives 0.
#include <cstdint>
#include <span>
#include <string_view>

namespace Trelm::AssetFramework {

class Crc32 {
 public:
  static uint32_t GetCrc32(std::string_view text);
  static uint32_t GetCrc32(std::span<const uint8_t> bytes);
};

}  // namespace Trelm::AssetFramework
