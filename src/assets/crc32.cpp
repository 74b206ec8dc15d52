#include "assets/crc32.h"

#include <array>

namespace Trelm::AssetFramework {

namespace {
// Eight tables for the "slicing by 8" form of the byte-wise table algorithm: table 0 is the
// classic 256-entry table, table k advances a byte through k more zero bytes. Every key of
// every load goes through here, so eight bytes are folded per step.
struct Tables {
  std::array<std::array<uint32_t, 256>, 8> t{};
  Tables() {
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[0][i] = c;
    }
    for (uint32_t i = 0; i < 256; ++i)
      for (size_t k = 1; k < 8; ++k) t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
  }
};
const Tables kTables;

inline uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

uint32_t Compute(const uint8_t* p, size_t n) {
  const auto& t = kTables.t;
  uint32_t c = 0xFFFFFFFFu;
  for (; n >= 8; p += 8, n -= 8) {
    const uint32_t a = Le32(p) ^ c;
    const uint32_t b = Le32(p + 4);
    c = t[7][a & 0xFF] ^ t[6][(a >> 8) & 0xFF] ^ t[5][(a >> 16) & 0xFF] ^ t[4][a >> 24] ^ t[3][b & 0xFF] ^
        t[2][(b >> 8) & 0xFF] ^ t[1][(b >> 16) & 0xFF] ^ t[0][b >> 24];
  }
  for (; n > 0; ++p, --n) c = t[0][(c ^ *p) & 0xFF] ^ (c >> 8);
  return ~c;
}
}  // namespace

uint32_t Crc32::GetCrc32(std::string_view text) {
  return text.empty() ? 0u : Compute(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

uint32_t Crc32::GetCrc32(std::span<const uint8_t> bytes) {
  return bytes.empty() ? 0u : Compute(bytes.data(), bytes.size());
}

}  // namespace Trelm::AssetFramework
