#pragma once
// The bundle packer: from content/ and one layout file per module it writes the packaged
// folder the client loads:
//   <out>/Resources/...                         content/Resources copied, plus <Module>ABMD5.json
//   <out>/StreamingAssets/Bundle/<Module>/<bundle>  bundle files (zip archives)
//   <out>/StreamingAssets/Bundle/<Module>/<module>assetbundleconfig  the configuration list
// A layout file (content/layouts/<Module>.json) says which content files go to which bundle:
//   {"module": "AllGame",
//    "bundles": [{"name": "common", "assets": ["Assets/GameData/Common/"], "dependencies": []}]}
// An "assets" item is a file or, ending in "/", a folder taken with its sub-folders.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace packer {

struct Options {
  std::filesystem::path content;  // holds Assets/..., Resources/... and layouts/
  std::filesystem::path layouts;  // empty: content/layouts
  std::filesystem::path out;
  // When set, bundle files are enciphered with this key text (see Encipher).
  std::optional<std::string> key;
};

struct ModuleReport {
  std::string module;
  std::vector<std::string> bundles;  // file names written, the configuration bundle last
};

// Writes everything; false with *error set on the first problem (nothing is guaranteed about a
// partly written output then).
bool Pack(const Options& options, std::vector<ModuleReport>* report, std::string* error);

// The key named by a key file: its text without surrounding white space.
std::optional<std::string> ReadKeyFile(const std::filesystem::path& file, std::string* error);
// The key of a settings asset: EncryptionKey when IsEncryption is true; nullopt when it is off.
std::optional<std::string> KeyFromSettings(const std::filesystem::path& file, bool* ok, std::string* error);

// AES in CBC mode with PKCS #7 padding; the key is the UTF-8 bytes of the key text (16, 24 or
// 32 bytes: AES-128, -192, -256); the 16-byte IV is written in front of the cipher text. The IV
// is the first 16 bytes of HMAC-SHA-256(key, plain bytes), so packing the same content again
// gives the same file (and the same MD5). Empty result with *error set on a bad key.
std::vector<uint8_t> Encipher(const std::vector<uint8_t>& plain, const std::string& key, std::string* error);

// 32 lower-case hexadecimal digits.
std::string Md5Hex(const std::vector<uint8_t>& bytes);

}  // namespace packer
