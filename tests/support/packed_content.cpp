/*
 * Lays out source files in a content folder, runs the packer over it and names the places where
 * the results land. The write helpers fill content(), Pack reads that folder and writes to out(),
 * and resources() and BundleFile() only build paths below out(), so there is nothing to read at
 * them until Pack has succeeded.
 */
#include "support/packed_content.h"

#include <fstream>

#include "engine/resources/bundle_format.h"
#include "engine/resources/texture2d.h"
#include "packer/packer.h"

namespace testsupport {

namespace fs = std::filesystem;

// A file that can't be opened gives an empty vector, just as an empty file does.
std::vector<uint8_t> ReadFileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const fs::path& file, std::string_view bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

PackedContent::PackedContent() { fs::create_directories(content()); }

fs::path PackedContent::resources() const { return out() / engine::bundle_format::kResourcesFolder; }

fs::path PackedContent::BundleFile(std::string_view module, std::string_view bundle) const {
  return out() / engine::bundle_format::kStreamingAssetsFolder / engine::bundle_format::kBundleFolder /
         std::string(module) / std::string(bundle);
}

void PackedContent::Write(std::string_view relPath, std::string_view bytes) {
  WriteFileBytes(content() / std::string(relPath), bytes);
}

void PackedContent::WritePng(std::string_view relPath, int width, int height, engine::Color32 fill) {
  engine::Texture2D tex(width, height);
  // The cast widens the product to size_t, so width times height isn't computed in int.
  std::vector<engine::Color32> px(static_cast<size_t>(width) * height, fill);
  tex.SetPixels32(px);
  auto png = tex.EncodeToPNG();
  Write(relPath, {reinterpret_cast<const char*>(png.data()), png.size()});
}

void PackedContent::Layout(std::string_view module, std::string_view json) {
  Write("layouts/" + std::string(module) + ".json", json);
}

bool PackedContent::Pack(std::string* error, std::optional<std::string> key) {
  packer::Options o;
  o.content = content();
  o.out = out();
  o.key = std::move(key);
  std::string e;
  const bool ok = packer::Pack(o, nullptr, &e);
  // Assigned on success too, so a message from an earlier call doesn't linger in the caller's
  // string.
  if (error) *error = e;
  return ok;
}

}  // namespace testsupport
