#pragma once
// The hot-update service as a script on the loopback service: the module query at
// "/account/common/hotUpdateResources" answers {"code":200,"data":[{moduleType, content}]}
// with a server-information XML per module, and each patch file is served at
// "/hotupdate/<Module>/<file>". Tests and the client's main job build the script, install it,
// and change answers by installing again or by replacing a path's handler.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "loopback/loopback_service.h"

namespace loopback {

inline constexpr const char* kHotUpdateQueryPath = "/account/common/hotUpdateResources";

struct HotUpdateFile {
  std::string name;   // the Name attribute
  std::string bytes;  // what the file address serves
  // Written as given; empty: the MD5 of `bytes` in lower case.
  std::string md5{};
  std::string platform = "Android";
  // The file's address segment; empty: `name`.
  std::string urlName{};
  // Size attribute; negative: the byte count in kilobytes.
  double sizeKb = -1;
  // Set: the whole Url attribute as given (not served by the script).
  std::optional<std::string> url{};
};

struct HotUpdatePatchSet {
  int version = 1;
  std::string des = "update";
  std::vector<HotUpdateFile> files;
};

struct HotUpdateGameVersion {
  std::string version = "0.0.0";
  bool forcedUpdateApp = false;
  bool selectiveUpdateApp = false;
  std::vector<HotUpdatePatchSet> patches;
};

struct HotUpdateScript {
  // Module number -> its game versions; a module absent here is absent from the answer.
  std::map<int, std::vector<HotUpdateGameVersion>> modules;
  // Module number -> a server-information text used as is instead of the built one.
  std::map<int, std::string> rawXml;
  // Set: the whole query answer, used as is.
  std::optional<HttpReply> queryReply;
};

// The module's name in paths ("AllGame", "Skin", "Pass", "Activity", "GameRule").
std::string HotUpdateModuleName(int module);
// The address the script serves a file of a module at.
std::string HotUpdateFileUrl(const LoopbackService& service, int module, const std::string& urlName);
// The server-information XML of one module's game versions, with addresses on `service`.
std::string HotUpdateServerInfoXml(const LoopbackService& service, int module,
                                   const std::vector<HotUpdateGameVersion>& versions);
// The MD5 of bytes as 32 lower-case hexadecimal digits.
std::string HotUpdateMd5(const std::string& bytes);

// How many requests the service has received for a path (without the query).
size_t RequestsTo(const LoopbackService& service, const std::string& path);

// Installs the query answer and every file of the script.
void InstallHotUpdateServers(LoopbackService& service, const HotUpdateScript& script);

}  // namespace loopback
