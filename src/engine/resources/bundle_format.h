#pragma once
// The file formats shared by the bundle packer (tools/) and the loaders: bundle files are zip
// archives holding the assets under their full asset paths plus a manifest entry; each module
// has a configuration list (which bundle holds which asset path) and an MD5 list of its bundle
// files, both JSON. Folder and file names of the packaged output are fixed here.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/asset.h"

namespace engine::bundle_format {

inline constexpr int kVersion = 1;
// The manifest inside every bundle; no asset path can take this name.
inline constexpr const char* kManifestEntry = "__bundle__.json";
// Packaged output: <root>/Resources (packaged resources) and <root>/StreamingAssets/Bundle/<Module>/.
inline constexpr const char* kResourcesFolder = "Resources";
inline constexpr const char* kStreamingAssetsFolder = "StreamingAssets";
inline constexpr const char* kBundleFolder = "Bundle";

// The bundle that holds a module's configuration list, and the text asset inside it: the
// module name in lower case followed by "assetbundleconfig".
std::string ConfigBundleName(std::string_view module);
// The packaged text asset holding a module's MD5 list: module + "ABMD5".
std::string Md5ListName(std::string_view module);

// Standard CRC-32 (zlib's) of the UTF-8 bytes; 0 for empty input.
uint32_t Crc32(std::string_view bytes);

struct ManifestEntry {
  std::string name;  // entry name in the archive (the asset path)
  AssetKind kind = AssetKind::Any;
  std::string meta;  // entry of the import-settings sidecar, or empty
};

struct Manifest {
  int version = kVersion;
  std::string name;  // the bundle's own name
  std::vector<ManifestEntry> assets;
};

struct ConfigRecord {
  std::string Path;
  uint32_t Crc = 0;
  std::string ABName;
  std::string AssetName;
  std::vector<std::string> ABDependce;
  friend bool operator==(const ConfigRecord&, const ConfigRecord&) = default;
};

struct Md5Record {
  std::string Name;
  std::string Md5;   // 32 lower-case hex digits
  double Size = 0;   // kilobytes
};

std::string WriteManifest(const Manifest& m);
// nullopt with *error set when the text is not a manifest of a version this build reads.
std::optional<Manifest> ReadManifest(std::string_view json, std::string* error);

// {"ABList": [{"Path", "Crc", "ABName", "AssetName", "ABDependce"}]}
std::string WriteConfigList(const std::vector<ConfigRecord>& records);
std::optional<std::vector<ConfigRecord>> ReadConfigList(std::string_view json, std::string* error);

// {"ABMD5List": [{"Name", "Md5", "Size"}]}
std::string WriteMd5List(const std::vector<Md5Record>& records);
std::optional<std::vector<Md5Record>> ReadMd5List(std::string_view json, std::string* error);

}  // namespace engine::bundle_format
