/*
 * Turns a hot-update script into HTTP handlers: each module's versions are rendered to XML, the
 * texts are wrapped in one JSON answer for the query, and the patch files get a handler each. The
 * address written in the XML and the path a file is served at are built from the same module name
 * and segment, so a client that follows the address reaches the bytes. Answers are made at install
 * time, so a later change to the script needs another install.
 */
#include "loopback/game_servers_hotupdate.h"

#include <nlohmann/json.hpp>

#include <cstdio>

#include "core/crypto/primitives.h"

namespace loopback {

namespace {

// Works in one pass, so the ampersand that starts an escape is not escaped again. Apostrophes stay
// as they are because the attributes are written in double quotes.
std::string Attr(std::string s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string UrlName(const HotUpdateFile& f) { return f.urlName.empty() ? f.name : f.urlName; }

}  // namespace

std::string HotUpdateModuleName(int module) {
  static const char* kNames[] = {"AllGame", "Skin", "Pass", "Activity", "GameRule"};
  // Module 1 gives "Skin" and module 7 gives "Module7"; the bound 5 must follow the length of the
  // table.
  return module >= 0 && module < 5 ? kNames[module] : "Module" + std::to_string(module);
}

std::string HotUpdateFileUrl(const LoopbackService& service, int module, const std::string& urlName) {
  return service.HttpsUrl("/hotupdate/" + HotUpdateModuleName(module) + "/" + urlName);
}

std::string HotUpdateMd5(const std::string& bytes) {
  const auto d = core::crypto::Md5(bytes);
  return core::crypto::HexText(d.data(), d.size(), false);
}

std::string HotUpdateServerInfoXml(const LoopbackService& service, int module,
                                   const std::vector<HotUpdateGameVersion>& versions) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ServerInfo>\n";
  for (const auto& v : versions) {
    xml += "  <GameVersion Version=\"" + Attr(v.version) + "\" ForcedUpdateAPP=\"" +
           (v.forcedUpdateApp ? "true" : "false") + "\" SelectiveUpdateAPP=\"" +
           (v.selectiveUpdateApp ? "true" : "false") + "\">\n";
    for (const auto& p : v.patches) {
      xml += "    <Pathces Version=\"" + std::to_string(p.version) + "\" Des=\"" + Attr(p.des) + "\">\n";
      for (const auto& f : p.files) {
        char size[32];
        // Any size from 0 up is written as given. A negative one is computed: 1536 bytes become
        // "1.500".
        std::snprintf(size, sizeof size, "%.3f", f.sizeKb >= 0 ? f.sizeKb : static_cast<double>(f.bytes.size()) / 1024.0);
        const std::string url = f.url ? *f.url : HotUpdateFileUrl(service, module, UrlName(f));
        // A given md5 is not compared with the bytes, so a test can list a checksum that does not
        // match the file.
        xml += "      <Files Name=\"" + Attr(f.name) + "\" Url=\"" + Attr(url) + "\" Platform=\"" + Attr(f.platform) +
               "\" Md5=\"" + Attr(f.md5.empty() ? HotUpdateMd5(f.bytes) : f.md5) + "\" Size=\"" + size + "\"/>\n";
      }
      xml += "    </Pathces>\n";
    }
    xml += "  </GameVersion>\n";
  }
  return xml + "</ServerInfo>\n";
}

size_t RequestsTo(const LoopbackService& service, const std::string& path) {
  size_t n = 0;
  for (const auto& r : service.HttpRequests())
    if (r.path == path) ++n;
  return n;
}

void InstallHotUpdateServers(LoopbackService& service, const HotUpdateScript& script) {
  nlohmann::json data = nlohmann::json::array();
  for (const auto& [module, versions] : script.modules) {
    auto raw = script.rawXml.find(module);
    // A raw text replaces the built XML, yet the module's files below are still served.
    data.push_back({{"moduleType", module},
                    {"content", raw != script.rawXml.end() ? raw->second : HotUpdateServerInfoXml(service, module, versions)}});
    for (const auto& v : versions)
      for (const auto& p : v.patches)
        for (const auto& f : p.files) {
          // A file with its own address gets no handler here.
          if (f.url) continue;
          // Copied into the handler, which may run after the script is gone. Two patches that use
          // the same segment in one module share a path, so different contents need different
          // urlName values.
          const std::string bytes = f.bytes;
          service.OnHttp("/hotupdate/" + HotUpdateModuleName(module) + "/" + UrlName(f), [bytes](const HttpRequestRecord&) {
            HttpReply r;
            r.contentType = "application/octet-stream";
            r.body = bytes;
            return r;
          });
        }
  }
  // Adds the modules that have a raw text and no versions; they follow the others in the answer
  // and bring no files.
  for (const auto& [module, xml] : script.rawXml)
    if (!script.modules.count(module)) data.push_back({{"moduleType", module}, {"content", xml}});
  const std::string body = nlohmann::json{{"code", 200}, {"data", data}}.dump();
  // A fixed reply replaces the query answer alone; the file handlers installed above stay.
  const std::optional<HttpReply> fixed = script.queryReply;
  service.OnHttp(kHotUpdateQueryPath, [body, fixed](const HttpRequestRecord&) {
    return fixed ? *fixed : HttpReply::Json(body);
  });
}

}  // namespace loopback
