#pragma once
// A content tree in a temporary folder, packed with the real bundle packer: tests write the
// sources and layouts they need and load the bundles the packer makes. The folder is removed
// when the object goes.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "loopback/temp_dir.h"

namespace testsupport {

std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& file);
void WriteFileBytes(const std::filesystem::path& file, std::string_view bytes);

class PackedContent {
 public:
  PackedContent();
  std::filesystem::path content() const { return temp_.path() / "content"; }
  std::filesystem::path out() const { return temp_.path() / "out"; }
  std::filesystem::path resources() const;
  std::filesystem::path BundleFile(std::string_view module, std::string_view bundle) const;

  // Writes a source file under content/ (folders made as needed).
  void Write(std::string_view relPath, std::string_view bytes);
  // A PNG of one colour.
  void WritePng(std::string_view relPath, int width, int height, engine::Color32 fill);
  // content/layouts/<module>.json
  void Layout(std::string_view module, std::string_view json);

  // Runs the packer; false with *error set when it refuses.
  bool Pack(std::string* error = nullptr, std::optional<std::string> key = std::nullopt);

 private:
  TempDir temp_;
};

}  // namespace testsupport
