#pragma once
// A text or binary file as shipped: its bytes, and the same read as UTF-8 text.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/resources/asset.h"

namespace engine {

class TextAsset : public Asset {
 public:
  static constexpr AssetKind kKind = AssetKind::TextAsset;

  TextAsset(std::string name, std::vector<uint8_t> bytes);
  TextAsset(std::string name, std::string_view text);
  AssetKind kind() const override { return kKind; }

  const std::vector<uint8_t>& bytes() const { return bytes_; }
  // The bytes as UTF-8 text, without a leading byte-order mark.
  std::string text() const;

 private:
  void OnDestroy() override { std::vector<uint8_t>().swap(bytes_); }
  std::vector<uint8_t> bytes_;
};

}  // namespace engine
