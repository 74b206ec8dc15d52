/*
 * Converts bundle manifests, config lists and MD5 lists between structs and JSON text, and
 * supplies related names and the CRC-32. The readers run inside Guarded, so a parse error, a
 * missing or mistyped member or a failed check ends as nullopt, never as a partly filled result.
 * The writers do not catch: nlohmann's dump throws on strings that are not valid UTF-8.
 */
#include "engine/resources/bundle_format.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>
#include <zlib.h>

namespace engine::bundle_format {

using nlohmann::json;

// "Main" gives "mainassetbundleconfig", while Md5ListName keeps the case and gives "MainABMD5".
// Characters are taken as unsigned because tolower is undefined for most negative values.
std::string ConfigBundleName(std::string_view module) {
  std::string n(module);
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
  return n + "assetbundleconfig";
}

std::string Md5ListName(std::string_view module) { return std::string(module) + "ABMD5"; }

// Each piece continues from the CRC so far, so the result equals one pass over the whole input.
// Empty input gives 0.
uint32_t Crc32(std::string_view bytes) {
  uLong crc = crc32(0L, Z_NULL, 0);
  // zlib takes lengths as uInt; feed large inputs in pieces.
  while (!bytes.empty()) {
    const size_t n = std::min<size_t>(bytes.size(), 1u << 30);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(n));
    bytes.remove_prefix(n);
  }
  return static_cast<uint32_t>(crc);
}

namespace {
// nlohmann also iterates objects and single values, so without the check a wrong shape would slip
// into the callers' loops. The reference points into `j`, which must outlive it.
const json& Array(const json& j, const char* key) {
  const json& a = j.at(key);
  if (!a.is_array()) throw std::runtime_error(std::string("'") + key + "' is not a list");
  return a;
}

// Refuses negative, fractional and quoted values, and also 4294967296, which plain narrowing would
// turn into 0.
uint32_t Crc(const json& j) {
  const json& c = j.at("Crc");
  if (!c.is_number_unsigned() || c.get<uint64_t>() > UINT32_MAX) throw std::runtime_error("'Crc' is not a CRC-32");
  return static_cast<uint32_t>(c.get<uint64_t>());
}

// `f` must return an optional, since failure is reported as nullopt. `error` may be null and is
// left alone on success.
template <class F>
auto Guarded(std::string* error, F&& f) -> decltype(f()) {
  try {
    return f();
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}
}  // namespace

std::string WriteManifest(const Manifest& m) {
  json assets = json::array();
  for (const auto& a : m.assets) {
    json e{{"name", a.name}, {"kind", AssetKindName(a.kind)}};
    if (!a.meta.empty()) e["meta"] = a.meta;
    assets.push_back(std::move(e));
  }
  return json{{"format", "korvel-bundle"}, {"version", m.version}, {"name", m.name}, {"assets", assets}}.dump(1);
}

std::optional<Manifest> ReadManifest(std::string_view text, std::string* error) {
  return Guarded(error, [&]() -> std::optional<Manifest> {
    auto j = json::parse(text);
    if (j.at("format").get<std::string>() != "korvel-bundle") throw std::runtime_error("not a bundle manifest");
    Manifest m;
    m.version = j.at("version").get<int>();
    if (m.version != kVersion) throw std::runtime_error("bundle format version " + std::to_string(m.version));
    m.name = j.at("name").get<std::string>();
    for (const auto& a : Array(j, "assets")) {
      ManifestEntry e;
      e.name = a.at("name").get<std::string>();
      auto kind = AssetKindFromName(a.at("kind").get<std::string>());
      if (!kind || *kind == AssetKind::Any) throw std::runtime_error("unknown asset kind of " + e.name);
      e.kind = *kind;
      // WriteManifest leaves an empty `meta` out, so its absence is normal.
      e.meta = a.value("meta", "");
      m.assets.push_back(std::move(e));
    }
    return m;
  });
}

std::string WriteConfigList(const std::vector<ConfigRecord>& records) {
  // Starting as an array makes an empty list come out as [], which ReadConfigList accepts; a null
  // would be refused.
  json list = json::array();
  for (const auto& r : records)
    list.push_back({{"Path", r.Path}, {"Crc", r.Crc}, {"ABName", r.ABName}, {"AssetName", r.AssetName},
                    {"ABDependce", r.ABDependce}});
  return json{{"ABList", list}}.dump(1);
}

std::optional<std::vector<ConfigRecord>> ReadConfigList(std::string_view text, std::string* error) {
  return Guarded(error, [&]() -> std::optional<std::vector<ConfigRecord>> {
    auto j = json::parse(text);
    std::vector<ConfigRecord> out;
    for (const auto& r : Array(j, "ABList")) {
      ConfigRecord c;
      c.Path = r.at("Path").get<std::string>();
      c.Crc = Crc(r);
      c.ABName = r.at("ABName").get<std::string>();
      c.AssetName = r.at("AssetName").get<std::string>();
      c.ABDependce = r.at("ABDependce").get<std::vector<std::string>>();
      out.push_back(std::move(c));
    }
    return out;
  });
}

std::string WriteMd5List(const std::vector<Md5Record>& records) {
  json list = json::array();
  for (const auto& r : records) list.push_back({{"Name", r.Name}, {"Md5", r.Md5}, {"Size", r.Size}});
  return json{{"ABMD5List", list}}.dump(1);
}

std::optional<std::vector<Md5Record>> ReadMd5List(std::string_view text, std::string* error) {
  return Guarded(error, [&]() -> std::optional<std::vector<Md5Record>> {
    auto j = json::parse(text);
    std::vector<Md5Record> out;
    // Size is read as a double, so whole and fractional numbers both pass; a quoted number does
    // not.
    for (const auto& r : Array(j, "ABMD5List"))
      out.push_back({r.at("Name").get<std::string>(), r.at("Md5").get<std::string>(), r.at("Size").get<double>()});
    return out;
  });
}

}  // namespace engine::bundle_format
