/*
 * Turns layout files into bundle archives. Pack clears and refills the output folders, then hands
 * the layouts in sorted order to PackModule, which reads and checks the whole layout before it
 * writes a bundle. A bundle's files become zip entries, the zip is made through a temporary file,
 * optionally enciphered, and written under its final name. The configuration bundle follows, since
 * it needs the dependencies found while packing, and the MD5 list comes last because it hashes the
 * finished files. Helpers report trouble by throwing, and Pack turns that into false and a
 * message. Sorting and fixed times keep the output repeatable.
 */
#include "packer/packer.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <stb_rect_pack.h>
#include <zip.h>

#include "engine/resources/asset.h"
#include "engine/resources/bundle_format.h"
#include "engine/resources/texture2d.h"

namespace packer {

namespace fs = std::filesystem;
namespace bf = engine::bundle_format;
using nlohmann::json;

namespace {
// Fixed entry times keep bundles byte-identical across builds of the same content.
constexpr time_t kEntryTime = 946684800;  // 2000-01-01T00:00:00Z

// Thrown by the helpers with a message meant for the user. It derives from std::exception, as the
// JSON library's errors do, so one catch in each public function that reads files covers both.
struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throws when the file does not open, while an empty file gives an empty vector.
std::vector<uint8_t> ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) throw Failure("cannot read " + p.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Creates missing parent folders first, so callers may name a module folder that does not exist
// yet. An existing file is replaced.
void WriteBytes(const fs::path& p, const std::vector<uint8_t>& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw Failure("cannot write " + p.string());
}

std::vector<uint8_t> ToBytes(const std::string& s) { return {s.begin(), s.end()}; }

// The name becomes a file name directly inside the module folder, so a separator must not pass.
// "." and ".." consist of allowed characters and have to be refused by themselves.
bool ValidBundleName(const std::string& n) {
  if (n.empty() || n.size() > 128 || n == "." || n == "..") return false;
  return std::all_of(n.begin(), n.end(), [](unsigned char c) {
    return std::islower(c) || std::isdigit(c) || c == '_' || c == '-' || c == '.';
  });
}

// An asset path as written in a layout: relative, '/'-separated, no "." or ".." parts.
bool ValidAssetPath(const std::string& p) {
  // A leading '/' must be refused because joining an absolute path to the content folder would
  // drop the content folder.
  if (p.empty() || p.front() == '/' || p.find('\\') != std::string::npos) return false;
  // Compares whole parts, so "Assets/../x" is refused while "Assets/a..b" passes.
  for (const auto& part : fs::path(p)) {
    const std::string s = part.string();
    if (s == "." || s == "..") return false;
  }
  return true;
}

// The size test needs at least one character before the suffix, so a file called just ".meta" does
// not count.
bool IsSidecar(const std::string& p) { return p.size() > 5 && p.compare(p.size() - 5, 5, ".meta") == 0; }

// These formats are compressed already, so deflating them again would cost time for little gain.
// The comparison is case-sensitive: "a.png" is stored, "a.PNG" is deflated.
bool StoredUncompressed(const std::string& p) {
  for (const char* ext : {".png", ".jpg", ".jpeg", ".mp3", ".ogg"}) {
    const std::string e(ext);
    if (p.size() > e.size() && p.compare(p.size() - e.size(), e.size(), e) == 0) return true;
  }
  return false;
}

// Files named by a layout item: one file, or every asset file under a folder, sorted.
std::vector<std::string> Expand(const fs::path& content, const std::string& item) {
  // The trailing '/' alone decides between folder and file, and is cut off before the check. An
  // item of just "/" leaves an empty path and is refused.
  const bool folder = !item.empty() && item.back() == '/';
  const std::string rel = folder ? item.substr(0, item.size() - 1) : item;
  if (!ValidAssetPath(rel)) throw Failure("invalid asset path '" + item + "'");
  const fs::path full = content / rel;
  std::vector<std::string> out;
  if (folder) {
    if (!fs::is_directory(full)) throw Failure("layout folder '" + item + "' does not exist");
    // Inside a folder, sidecars and files of no asset kind are passed over silently, whereas a
    // file named outright must have a kind. Paths are made relative to the content folder with '/'
    // separators, the form used as asset path and zip entry name.
    for (const auto& e : fs::recursive_directory_iterator(full)) {
      if (!e.is_regular_file()) continue;
      std::string p = fs::relative(e.path(), content).generic_string();
      if (!IsSidecar(p) && engine::AssetKindForFile(p)) out.push_back(std::move(p));
    }
    // Directory iteration has no specified order, and without the sort the entry order, and so the
    // archive bytes, could differ between machines.
    std::sort(out.begin(), out.end());
  } else {
    if (!fs::is_regular_file(full)) throw Failure("layout file '" + item + "' does not exist");
    if (!engine::AssetKindForFile(rel)) throw Failure("'" + item + "' is of no asset kind");
    out.push_back(rel);
  }
  return out;
}

// One file of an archive. It owns the bytes that libzip reads, so it has to outlive the closing of
// the archive.
struct Entry {
  std::string name;
  std::vector<uint8_t> bytes;
};

// One bundle as the layout asks for it: asset paths relative to the content folder, in layout
// order and without repeats, and the names of bundles of the same module it declares as
// dependencies.
struct BundlePlan {
  std::string name;
  std::vector<std::string> assets;
  std::set<std::string> dependencies;
};

// Writes a zip archive with the manifest first and returns its bytes.
std::vector<uint8_t> WriteZip(const fs::path& tmp, const bf::Manifest& manifest, std::vector<Entry> entries) {
  entries.insert(entries.begin(), Entry{bf::kManifestEntry, ToBytes(bf::WriteManifest(manifest))});
  fs::create_directories(tmp.parent_path());
  int code = 0;
  zip_t* z = zip_open(tmp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!z) throw Failure("cannot create " + tmp.string());
  for (const auto& e : entries) {
    // The last argument 0 leaves the buffer with the caller: libzip does not copy it and reads it
    // only in zip_close. The entries must therefore not be changed or freed before then.
    zip_source_t* src = zip_source_buffer(z, e.bytes.data(), e.bytes.size(), 0);
    const zip_int64_t idx = src ? zip_file_add(z, e.name.c_str(), src, ZIP_FL_ENC_UTF_8) : -1;
    if (idx < 0) {
      // A successful zip_file_add takes over the source; after a failed one it still belongs to
      // this code and must be freed. The error text is copied before zip_discard, which frees the
      // archive that holds it.
      if (src) zip_source_free(src);
      std::string why = zip_strerror(z);
      zip_discard(z);
      throw Failure("cannot add '" + e.name + "' to " + tmp.string() + ": " + why);
    }
    // Level 9 is the strongest deflate setting.
    zip_set_file_compression(z, static_cast<zip_uint64_t>(idx), StoredUncompressed(e.name) ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                             9);
    // Without a fixed time the current time would go into the archive and change its bytes, its
    // MD5 and, when enciphered, its IV on each run.
    zip_file_set_mtime(z, static_cast<zip_uint64_t>(idx), kEntryTime, 0);
  }
  // The compression and writing happen here, so most I/O errors show up only now. A failed close
  // leaves the archive open, hence the discard.
  if (zip_close(z) != 0) {
    std::string why = zip_strerror(z);
    zip_discard(z);
    throw Failure("cannot write " + tmp.string() + ": " + why);
  }
  // libzip wrote to a path, so the bytes are read back and the temporary file removed, leaving
  // only the final file in the module folder.
  auto bytes = ReadBytes(tmp);
  fs::remove(tmp);
  return bytes;
}

// Packs the images a ".spriteatlas" source names into one texture; returns the atlas record
// and the texture's PNG bytes.
std::pair<std::string, std::vector<uint8_t>> PackAtlas(const fs::path& content, const std::string& atlasPath,
                                                       const std::string& textureEntry) {
  // The steps are: gather the images, find the smallest square that holds them, copy the pixels,
  // then describe each sprite.
  json src;
  try {
    src = json::parse(ReadBytes(content / atlasPath));
  } catch (const json::exception& e) {
    throw Failure("sprite atlas '" + atlasPath + "' is not JSON: " + e.what());
  }
  const int padding = src.value("padding", 2);
  const int maxSize = src.value("maxSize", 2048);
  std::vector<std::string> images;
  // Packables follow the same file-or-folder rule as layout items, but assets other than textures
  // are dropped without an error.
  for (const auto& item : src.at("packables"))
    for (auto& f : Expand(content, item.get<std::string>()))
      if (engine::AssetKindForFile(f) == engine::AssetKind::Texture2D) images.push_back(std::move(f));
  if (images.empty()) throw Failure("sprite atlas '" + atlasPath + "' packs no images");

  std::vector<std::shared_ptr<engine::Texture2D>> textures;
  std::vector<stbrp_rect> rects;
  for (size_t i = 0; i < images.size(); ++i) {
    auto tex = engine::Texture2D::Decode(images[i], ReadBytes(content / images[i]));
    if (!tex) throw Failure("image '" + images[i] + "' of atlas '" + atlasPath + "' does not decode");
    // The padding is added once to the width and once to the height, which keeps neighbours at
    // least that far apart. A 30x30 image with padding 2 takes 32x32 and just fits the smallest
    // atlas. The id leads from a placed rectangle back to its image and texture.
    stbrp_rect r{};
    r.id = static_cast<int>(i);
    r.w = tex->width() + padding;
    r.h = tex->height() + padding;
    rects.push_back(r);
    textures.push_back(std::move(tex));
  }
  // Tries squares of 32, 64, 128 and so on until all the rectangles fit. A maxSize that is not in
  // this series is effectively rounded down: with 1000 the last try is 512, because 1024 is
  // already over the limit.
  int side = 32;
  for (;; side *= 2) {
    if (side > maxSize) throw Failure("sprite atlas '" + atlasPath + "' does not fit in " + std::to_string(maxSize));
    std::vector<stbrp_node> nodes(static_cast<size_t>(side));
    stbrp_context ctx;
    // A node count equal to the width lets stb_rect_pack work without rounding widths up. Each try
    // needs a new context and nodes, since packing changes them.
    stbrp_init_target(&ctx, side, side, nodes.data(), side);
    for (auto& r : rects) r.was_packed = 0;
    if (stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size()))) break;
  }
  engine::Texture2D atlas(side, side, engine::TextureFormat::RGBA32, false);
  json sprites = json::array();
  for (const auto& r : rects) {
    const auto& tex = textures[static_cast<size_t>(r.id)];
    for (int y = 0; y < tex->height(); ++y)
      for (int x = 0; x < tex->width(); ++x) atlas.SetPixel32(r.x + x, r.y + y, tex->GetPixel32(x, y));
    const std::string& image = images[static_cast<size_t>(r.id)];
    // The sprite is named after the file without folder and extension, and its rect has the
    // image's own size, without the padding.
    json s{{"name", fs::path(image).stem().string()},
           {"rect", {r.x, r.y, tex->width(), tex->height()}}};
    const fs::path meta = content / engine::MetaFileFor(image);
    // The sidecar is optional, and only these four settings are carried over, so a sprite without
    // them has no such keys in the record.
    if (fs::is_regular_file(meta)) {
      try {
        auto m = json::parse(ReadBytes(meta));
        for (const char* k : {"pivot", "border", "padding", "pixelsPerUnit"})
          if (m.contains(k)) s[k] = m[k];
      } catch (const json::exception& e) {
        throw Failure("sprite settings '" + meta.string() + "' are not JSON: " + e.what());
      }
    }
    sprites.push_back(std::move(s));
  }
  // Orders the record by sprite name rather than by the order of the packables.
  std::sort(sprites.begin(), sprites.end(), [](const json& a, const json& b) { return a["name"] < b["name"]; });
  return {json{{"texture", textureEntry}, {"sprites", sprites}}.dump(1), atlas.EncodeToPNG()};
}

// Asset paths a template mentions: every string value, anywhere in it.
void CollectStrings(const json& j, std::set<std::string>& out) {
  // Iterating a JSON object gives its values, so keys are not collected. Strings that are no asset
  // path do no harm, as PackModule looks them up and ignores those it does not find.
  if (j.is_string()) {
    out.insert(j.get<std::string>());
  } else if (j.is_structured()) {
    for (const auto& v : j) CollectStrings(v, out);
  }
}

// Without a key the bytes pass through unchanged. An empty result can stand for failure because a
// successful one has at least 32 bytes: the IV and one padded block, even for empty input.
std::vector<uint8_t> MaybeEncipher(std::vector<uint8_t> bytes, const Options& o) {
  if (!o.key) return bytes;
  std::string error;
  auto out = Encipher(bytes, *o.key, &error);
  if (out.empty()) throw Failure(error);
  return out;
}

// Works in passes: read the plans, check dependencies, write the bundles, then the configuration
// bundle, then the MD5 list. Each pass relies on the one before being complete.
ModuleReport PackModule(const Options& o, const fs::path& layoutFile, const fs::path& bundleRoot,
                        const fs::path& resourcesOut) {
  json layout;
  try {
    layout = json::parse(ReadBytes(layoutFile));
  } catch (const json::exception& e) {
    throw Failure("layout " + layoutFile.string() + " is not JSON: " + e.what());
  }
  ModuleReport report;
  report.module = layout.value("module", layoutFile.stem().string());
  // The module name becomes a single folder under the bundle root, so it must be one path part.
  if (!ValidAssetPath(report.module) || report.module.find('/') != std::string::npos)
    throw Failure("layout " + layoutFile.string() + ": invalid module name");
  const std::string configName = bf::ConfigBundleName(report.module);
  const fs::path moduleDir = bundleRoot / report.module;

  std::vector<BundlePlan> plans;
  std::map<std::string, std::string> bundleOf;  // asset path -> bundle
  try {
    for (const auto& b : layout.at("bundles")) {
      BundlePlan plan;
      plan.name = b.at("name").get<std::string>();
      // The configuration bundle is written to the same folder, and a layout bundle with its name
      // would be overwritten.
      if (!ValidBundleName(plan.name) || plan.name == configName)
        throw Failure("invalid bundle name '" + plan.name + "' (lower-case letters, digits, '_', '-', '.')");
      for (const auto& p : plans)
        if (p.name == plan.name) throw Failure("bundle '" + plan.name + "' is listed twice");
      for (const auto& item : b.at("assets"))
        for (auto& f : Expand(o.content, item.get<std::string>())) {
          // The first mention of a file claims it for the bundle. Naming it again in that bundle,
          // say by its folder and then by itself, adds nothing, but naming it in a second bundle
          // is an error, since a path must lead to one bundle.
          auto [it, fresh] = bundleOf.emplace(f, plan.name);
          if (!fresh && it->second != plan.name)
            throw Failure("'" + f + "' is in two bundles: " + it->second + " and " + plan.name);
          if (fresh) plan.assets.push_back(f);
        }
      for (const auto& d : b.value("dependencies", json::array())) plan.dependencies.insert(d.get<std::string>());
      plans.push_back(std::move(plan));
    }
  } catch (const json::exception& e) {
    throw Failure("layout " + layoutFile.string() + " does not read: " + e.what());
  }
  // Checked only after all plans are read, so a bundle may depend on one listed further down.
  for (auto& plan : plans)
    for (const auto& d : plan.dependencies)
      if (std::none_of(plans.begin(), plans.end(), [&](const BundlePlan& p) { return p.name == d; }))
        throw Failure("bundle '" + plan.name + "' depends on '" + d + "', which module " + report.module +
                      " does not have");

  std::vector<bf::ConfigRecord> records;
  for (auto& plan : plans) {
    bf::Manifest manifest;
    manifest.name = plan.name;
    std::vector<Entry> entries;
    // Starts with the declared dependencies and grows as the templates below are read.
    std::set<std::string> deps = plan.dependencies;
    for (const auto& asset : plan.assets) {
      // Expand let only files with an asset kind into the plan, so the optional holds a value.
      const auto kind = *engine::AssetKindForFile(asset);
      bf::ManifestEntry me{asset, kind, {}};
      if (kind == engine::AssetKind::SpriteAtlas) {
        // An atlas turns into two entries: "ui.spriteatlas" holds the sprite record and
        // "ui.spriteatlas.png" the packed picture. A content file already using the second name
        // would collide with it. The manifest lists only the first.
        const std::string texEntry = asset + ".png";
        if (bundleOf.count(texEntry)) throw Failure("'" + texEntry + "' clashes with the texture of its atlas");
        auto [record, png] = PackAtlas(o.content, asset, texEntry);
        entries.push_back({asset, ToBytes(record)});
        entries.push_back({texEntry, std::move(png)});
      } else {
        auto bytes = ReadBytes(o.content / asset);
        if (kind == engine::AssetKind::Template) {
          std::set<std::string> mentioned;
          try {
            CollectStrings(json::parse(bytes), mentioned);
          } catch (const json::exception& e) {
            throw Failure("template '" + asset + "' is not JSON: " + e.what());
          }
          // A string equal to the path of an asset in another bundle of this module makes that
          // bundle a dependency, even when the layout does not declare it. Assets in the
          // template's own bundle add nothing.
          for (const auto& m : mentioned)
            if (auto it = bundleOf.find(m); it != bundleOf.end() && it->second != plan.name) deps.insert(it->second);
        }
        entries.push_back({asset, std::move(bytes)});
        // The sidecar goes along as an entry of its own, and the manifest entry points to it. For
        // an atlas this step is skipped; the sidecars of its images were merged into the sprite
        // record.
        const std::string meta = engine::MetaFileFor(asset);
        if (fs::is_regular_file(o.content / meta)) {
          me.meta = meta;
          entries.push_back({meta, ReadBytes(o.content / meta)});
        }
      }
      manifest.assets.push_back(std::move(me));
    }
    // Needs a loop of its own because the dependency set is complete only after the last template.
    // Dependencies are kept per bundle, so all its assets get the same list.
    for (const auto& asset : plan.assets)
      records.push_back({asset, bf::Crc32(asset), plan.name, asset, {deps.begin(), deps.end()}});
    auto zip = WriteZip(moduleDir / (plan.name + ".tmp"), manifest, std::move(entries));
    WriteBytes(moduleDir / plan.name, MaybeEncipher(std::move(zip), o));
    report.bundles.push_back(plan.name);
  }
  // Gives the list an order by path that does not depend on the order of bundles in the layout.
  std::sort(records.begin(), records.end(), [](const auto& a, const auto& b) { return a.Path < b.Path; });

  bf::Manifest configManifest;
  configManifest.name = configName;
  // The list is wrapped as the single text asset of a bundle with the same name, so it takes the
  // same zip and cipher steps as the others.
  configManifest.assets.push_back({configName, engine::AssetKind::TextAsset, {}});
  auto configZip = WriteZip(moduleDir / (configName + ".tmp"), configManifest,
                            {Entry{configName, ToBytes(bf::WriteConfigList(records))}});
  WriteBytes(moduleDir / configName, MaybeEncipher(std::move(configZip), o));
  report.bundles.push_back(configName);

  std::vector<bf::Md5Record> md5;
  // Sorts a copy, because the report must keep the configuration bundle last.
  std::vector<std::string> names = report.bundles;
  std::sort(names.begin(), names.end());
  for (const auto& n : names) {
    // Hashes the files as they lie on disk, after any encipherment. The size is in units of 1024
    // bytes, so 1536 bytes give 1.5.
    auto bytes = ReadBytes(moduleDir / n);
    md5.push_back({n, Md5Hex(bytes), static_cast<double>(bytes.size()) / 1024.0});
  }
  WriteBytes(resourcesOut / (bf::Md5ListName(report.module) + ".json"), ToBytes(bf::WriteMd5List(md5)));
  return report;
}
}  // namespace

// Modules finished before a failure stay in the report. Both output pointers may be null.
bool Pack(const Options& o, std::vector<ModuleReport>* report, std::string* error) {
  try {
    if (!fs::is_directory(o.content)) throw Failure("content folder " + o.content.string() + " does not exist");
    const fs::path layouts = o.layouts.empty() ? o.content / "layouts" : o.layouts;
    const fs::path resourcesOut = o.out / bf::kResourcesFolder;
    const fs::path bundleRoot = o.out / bf::kStreamingAssetsFolder / bf::kBundleFolder;
    // Only the folders the packer owns are cleared, so nothing stale survives a rebuild.
    fs::remove_all(resourcesOut);
    // Clearing comes before the copy, which would fail on files that already exist. The copy in
    // turn comes before the modules, which add their MD5 lists to the Resources folder.
    fs::remove_all(bundleRoot);
    fs::create_directories(resourcesOut);
    fs::create_directories(bundleRoot);
    if (fs::is_directory(o.content / bf::kResourcesFolder))
      fs::copy(o.content / bf::kResourcesFolder, resourcesOut, fs::copy_options::recursive);
    std::vector<fs::path> files;
    // A missing layouts folder is no error: Resources is still copied and no module is packed.
    if (fs::is_directory(layouts))
      for (const auto& e : fs::directory_iterator(layouts))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
      auto r = PackModule(o, f, bundleRoot, resourcesOut);
      if (report) report->push_back(std::move(r));
    }
    return true;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return false;
  }
}

// White space inside the text is kept, and the length is left for Encipher to check.
std::optional<std::string> ReadKeyFile(const fs::path& file, std::string* error) {
  try {
    auto bytes = ReadBytes(file);
    std::string s(bytes.begin(), bytes.end());
    const auto b = s.find_first_not_of(" \t\r\n");
    const auto e = s.find_last_not_of(" \t\r\n");
    // Must come before the substr, as both positions are npos for a blank file. For " abc\n" they
    // are 1 and 3, giving three characters.
    if (b == std::string::npos) throw Failure("key file " + file.string() + " is empty");
    return s.substr(b, e - b + 1);
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

// The result alone is ambiguous, so callers must look at *ok: nullopt with true means encipherment
// is off, nullopt with false means the settings could not be used. The ok pointer must not be
// null.
std::optional<std::string> KeyFromSettings(const fs::path& file, bool* ok, std::string* error) {
  *ok = false;
  try {
    auto j = json::parse(ReadBytes(file));
    *ok = true;
    // A missing IsEncryption counts as off, while a value that is not a boolean throws and ends in
    // the catch below.
    if (!j.value("IsEncryption", false)) return std::nullopt;
    auto key = j.value("EncryptionKey", std::string());
    if (key.empty()) {
      *ok = false;
      throw Failure("settings " + file.string() + " turn encipherment on without an EncryptionKey");
    }
    return key;
  } catch (const std::exception& e) {
    *ok = false;
    if (error) *error = std::string("settings ") + file.string() + ": " + e.what();
    return std::nullopt;
  }
}

// The key's length in bytes, not characters, picks the AES variant.
std::vector<uint8_t> Encipher(const std::vector<uint8_t>& plain, const std::string& key, std::string* error) {
  const EVP_CIPHER* cipher = key.size() == 16   ? EVP_aes_128_cbc()
                             : key.size() == 24 ? EVP_aes_192_cbc()
                             : key.size() == 32 ? EVP_aes_256_cbc()
                                                : nullptr;
  if (!cipher) {
    if (error) *error = "the bundle key must be 16, 24 or 32 bytes long";
    return {};
  }
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int macLen = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), plain.data(), plain.size(), mac, &macLen);
  // Room for the IV, the text and at most one block of padding.
  std::vector<uint8_t> out(16 + plain.size() + 16);
  std::copy(mac, mac + 16, out.begin());
  std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  int n1 = 0, n2 = 0;
  // The 32-byte MAC is passed as IV, of which CBC uses the first 16 bytes, the same ones copied to
  // the front of the output.
  if (!ctx || !EVP_EncryptInit_ex(ctx.get(), cipher, nullptr, reinterpret_cast<const unsigned char*>(key.data()), mac) ||
      !EVP_EncryptUpdate(ctx.get(), out.data() + 16, &n1, plain.data(), static_cast<int>(plain.size())) ||
      !EVP_EncryptFinal_ex(ctx.get(), out.data() + 16 + n1, &n2)) {
    if (error) *error = "encipherment failed";
    return {};
  }
  // Cuts the buffer to what was written. For 20 plain bytes it starts at 52; the update writes 16
  // and the final step 16, which leaves 48.
  out.resize(16 + static_cast<size_t>(n1 + n2));
  return out;
}

std::string Md5Hex(const std::vector<uint8_t>& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &len, EVP_md5(), nullptr);
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < len; ++i) {
    // The high half of the byte comes first and leading zeros stay, so a byte of 10 gives "0a".
    out += hex[digest[i] >> 4];
    out += hex[digest[i] & 15];
  }
  return out;
}

}  // namespace packer
