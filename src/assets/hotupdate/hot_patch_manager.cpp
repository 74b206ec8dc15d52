/*
 * Brings the bundles of one module up to date on the device: packaged bundles are copied into the
 * persistent Origin folder, and those listed by the server are downloaded into the DownLoad
 * folder, both judged by MD5. A check runs from CheckVersion through ReadXml to Select, which
 * fills the download list and reports through a callback. StartDownLoadAB then works through that
 * list, and VerifyMD5 either starts another round for the failed files or announces the end.
 * Paths, lists and versions are members shared by these steps, so the manager serves one module's
 * check at a time, while server answers are kept across checks. The coroutines run on the host
 * given to Init, which therefore comes first.
 */
#include "assets/hotupdate/hot_patch_manager.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "assets/asset_bundle_manager.h"
#include "assets/asset_bundle_setting.h"
#include "core/crypto/primitives.h"
#include "core/log/debuger.h"
#include "core/util/json_fields.h"
#include "engine/application.h"
#include "engine/component.h"
#include "engine/net/web_request.h"
#include "engine/outside_text.h"
#include "engine/resources/bundle_format.h"
#include "engine/resources/resources.h"
#include "engine/resources/text_asset.h"

namespace Trelm::AssetFramework {

namespace fs = std::filesystem;

namespace {

constexpr int kRequestTimeout = 30;
constexpr const char* kQueryPath = "?d=ANDROID&v=";
// Bundles are written under their target name plus this suffix and renamed only once the transfer
// has succeeded, so a half-written transfer does not appear under the final name.
constexpr const char* kTempSuffix = ".download";
// File sizes of the file list, in kilobytes: up to 1 GiB.
constexpr core::NumberRange<double> kFileSizeKbRange{0.0, 1024.0 * 1024.0};

std::string Persistent() { return engine::Application::persistentDataPath; }

bool FileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

std::string ToLower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// An MD5 digest of 128 bits is written as 32 hexadecimal digits, so text of another length could
// never equal the digest of a file.
bool IsHexDigest(const std::string& s) {
  return s.size() == 32 && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

// Numbers of the server information read the same whatever the device's number format.
int32_t ParseInt(const char* text, const char* what) {
  std::string s = text;
  int32_t v = 0;
  // from_chars stops at the first character that does not fit, so the test of end refuses "12a"
  // instead of reading it as 12. It takes no leading space or plus sign, a value beyond int32_t
  // sets ec, and a negative value parses but is refused by the last test.
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || v < 0)
    throw std::runtime_error(std::string(what) + " '" + s + "' is not a whole number");
  return v;
}

// A file's size in kilobytes; a size beyond any bundle the client takes is refused as unreadable.
float ParseSize(const char* text) {
  const auto kb = core::ReadNumberText<double>(text, "Size", kFileSizeKbRange);
  if (!kb) throw std::runtime_error(std::string("Size '") + engine::LogText(text, 64) + "' is not a size");
  // Narrowing to float costs little here: just below the upper limit of 1048576 KB a float still
  // resolves a sixteenth of a kilobyte, and the sizes serve only progress and transfer limits.
  return static_cast<float>(*kb);
}

// Whatever is not "true" in some mix of cases reads as false, including "1" and empty text, so an
// odd flag does not make the document unreadable as an odd number does.
bool ParseBool(const char* text) { return ToLower(text) == "true"; }

// A missing attribute throws, which makes ParseServerInfoXml refuse the whole document, while one
// that is present but empty passes as "". The returned text belongs to the XML document, so it
// must be copied before the document goes away.
const char* RequiredAttribute(const pugi::xml_node& node, const char* name) {
  pugi::xml_attribute a = node.attribute(name);
  if (!a) throw std::runtime_error(std::string("<") + node.name() + "> lacks the attribute " + name);
  return a.value();
}

// The scheme of a URL ignores case, so the first eight characters are lowered before the
// comparison. A shorter URL simply yields a shorter prefix and fails.
bool IsHttps(const std::string& url) { return ToLower(url.substr(0, 8)) == "https://"; }

std::string ModuleName(BundleModuleEnum m) { return BundleModuleName(m); }

}  // namespace

// --- FileTool and MD5Manager ---

bool FileTool::CreateFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  try {
    std::error_code ec;
    fs::remove(path, ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot create " + path);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Buffered bytes may reach the disk only on closing, so the stream is closed before it is
    // tested; a full disk could otherwise pass as success.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path);
    return true;
  } catch (const std::exception& ex) {
    Debuger::Error("{0}", std::string(ex.what()));
    return false;
  }
}

// Hashes the file block by block. A failure is logged and returned as kUnreadable instead of being
// thrown, because the callers compare the result directly with a listed digest.
std::string MD5Manager::BuildFileMd5(const std::string& path) {
  try {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    core::crypto::Md5Stream md5;
    // One block of 1 MiB is reused for the whole file, so memory use does not grow with the size
    // of the bundle.
    std::vector<char> block(1 << 20);
    while (in) {
      in.read(block.data(), static_cast<std::streamsize>(block.size()));
      // The last read usually fills only part of the block and ends the loop, so gcount decides
      // how much is hashed. A file of 2.5 MiB gives two full blocks and one of 0.5 MiB; without
      // gcount, stale bytes of the second block would enter the digest.
      if (in.gcount() > 0) md5.Update(reinterpret_cast<const uint8_t*>(block.data()), static_cast<size_t>(in.gcount()));
    }
    // Reaching the end sets the eof and fail bits as a matter of course; only the bad bit means
    // that the read itself broke.
    if (in.bad()) throw std::runtime_error("cannot read " + path);
    const auto digest = md5.Final();
    return core::crypto::HexText(digest.data(), digest.size(), false);
  } catch (const std::exception& ex) {
    Debuger::Error("{0}", std::string(ex.what()));
    return kUnreadable;
  }
}

// --- downloads ---

DownLoadItem::DownLoadItem(std::string url, std::string path) : m_Url(std::move(url)), m_SavePath(std::move(path)) {
  // The local names come from the URL, not from the patch entry. A URL ending in
  // /ui/icon.v2.ab?x=1 gives the file name icon.v2.ab, the name without extension icon.v2 and the
  // extension .ab with its dot; a name without a dot has an empty extension.
  m_FileName = HotPatchManager::LastUrlSegment(m_Url);
  const auto dot = m_FileName.rfind('.');
  m_FileNameWithoutExt = dot == std::string::npos ? m_FileName : m_FileName.substr(0, dot);
  m_FileExt = dot == std::string::npos ? "" : m_FileName.substr(dot);
  m_SaveFilePath = m_SavePath + "/" + m_FileName;
}

DownLoadAssetBundle::DownLoadAssetBundle(std::string url, std::string path, std::string expectedMd5,
                                         uint64_t maxBytes)
    : DownLoadItem(std::move(url), std::move(path)), expectedMd5_(std::move(expectedMd5)), maxBytes_(maxBytes) {}

// Fetches into a temporary file, checks it and moves it into place. No result is returned: on
// failure the callback is not called, and the caller learns of it when VerifyMD5 hashes the final
// path. The coroutine uses its object after each wait, so the object must outlive it;
// StartDownLoadAB holds it in its list of downloads.
engine::Coroutine DownLoadAssetBundle::Download(std::function<void(DownLoadItem*)> callback) {
  const std::string temp = m_SaveFilePath + kTempSuffix;
  m_WebRequest = engine::WebRequest::Get(m_Url);
  m_WebRequest->timeout = kRequestTimeout;
  // Zero means that no limit was given, and the request then keeps its own default.
  if (maxBytes_ > 0) m_WebRequest->maxResponseBytes = maxBytes_;
  // A bundle may be far larger than what is sensible to hold in memory.
  m_WebRequest->downloadFile = temp;
  m_StartDownLoad = true;
  co_await m_WebRequest->SendWebRequest();
  m_StartDownLoad = false;
  const auto result = m_WebRequest->result();
  if (result == engine::WebRequestResult::ConnectionError) {
    Debuger::Error("Download Error{0}", m_WebRequest->error());
    co_return;
  }
  if (result != engine::WebRequestResult::Success) {
    // An error page is never a bundle.
    Debuger::Error("Download Error{0} {1}", m_WebRequest->error(), m_Url);
    co_return;
  }
  std::error_code ec;
  const auto size = fs::file_size(temp, ec);
  if (ec || size == 0) {
    Debuger::Error("DownLoad fine bytes.length==0, plase check  filePath is correct!");
    fs::remove(temp, ec);
    co_return;
  }
  // A body shorter or longer than announced is dropped before the costlier hashing. An answer
  // without the header skips this test and relies on the digest alone.
  if (auto announced = m_WebRequest->GetResponseHeader("content-length")) {
    if (*announced != std::to_string(size)) {
      Debuger::Error("Download Error{0} {1}", std::string("cut body"), m_Url);
      fs::remove(temp, ec);
      co_return;
    }
  }
  Debuger::Log("Download\u3000Finish Path:{0}", m_SaveFilePath);
  const std::string digest = MD5Manager::Instance().BuildFileMd5(temp);
  Debuger::Log("downLoad.SaveFilePath{0}MD5:{1} ServerUrl:{2}", m_SaveFilePath, digest, m_Url);
  // An empty expected digest is refused too, so a file without a known MD5 is never put in place.
  if (expectedMd5_.empty() || digest != expectedMd5_) {
    // Kept out of place; the verification fetches it again and the old file stays.
    fs::remove(temp, ec);
    co_return;
  }
  // The temporary file lies in the same folder as its target, so the move stays on one file system
  // and replaces an earlier bundle in one step.
  fs::rename(temp, m_SaveFilePath, ec);
  if (ec) {
    Debuger::Error("{0}", ec.message());
    fs::remove(temp, ec);
    co_return;
  }
  co_await engine::NextFrame{};
  if (callback) callback(this);
}

// Reads 0 before the request is made and again after Destory.
float DownLoadAssetBundle::GetProcess() const { return m_WebRequest ? m_WebRequest->downloadProgress() : 0.0f; }

int64_t DownLoadAssetBundle::GetCurLength() const {
  return m_WebRequest ? static_cast<int64_t>(m_WebRequest->downloadedBytes()) : 0;
}

// Aborts a request only while it is running, then releases it. A second call finds no request and
// does nothing.
void DownLoadAssetBundle::Destory() {
  if (m_WebRequest && !m_WebRequest->isDone()) m_WebRequest->Abort();
  m_WebRequest.reset();
}

// --- HotPatchManager ---

HotPatchManager::HotPatchManager() {
  // Both paths hold only the parent folders for now; the methods that work on a module set them to
  // that module's own folder.
  m_UnPackPath = Persistent() + "/Origin/";
  m_DownLoadPath = Persistent() + "/DownLoad/";
}

// Assigning a fresh manager drops the host and the cached server answers along with everything
// else, so Init has to run again before another coroutine can start.
void HotPatchManager::ResetState() { *this = HotPatchManager(); }

// Accepts letters, digits, dot, underscore and hyphen, and refuses empty text, "." and "..". Such
// a name holds no separator, so appending it to a folder stays inside that folder. For example
// "ui_1.ab" passes, while "a/b" and "a%2Fb" do not.
bool HotPatchManager::IsPlainFileName(const std::string& name) {
  std::string decoded;
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '%' && i + 2 < name.size() && std::isxdigit(static_cast<unsigned char>(name[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(name[i + 2]))) {
      // Both digits were checked above, so stoi cannot throw here and yields at most 255. An
      // escape cut off at the end, such as "%4", is copied as it stands and fails the character
      // test below.
      decoded.push_back(static_cast<char>(std::stoi(name.substr(i + 1, 2), nullptr, 16)));
      i += 2;
    } else {
      decoded.push_back(name[i]);
    }
  }
  if (decoded.empty() || decoded == "." || decoded == "..") return false;
  // The undecoded form must be plain as well, so no escape survives into a file name.
  return decoded == name && std::all_of(name.begin(), name.end(), [](unsigned char c) {
           return std::isalnum(c) || c == '.' || c == '_' || c == '-';
         });
}

// Each part between slashes must be a plain file name. Thus "ui/icon.ab" passes, while "/ui",
// "ui//icon.ab" and "ui/" fail on an empty part and "../ui" fails on its first one.
bool HotPatchManager::IsPlainRelativePath(const std::string& path) {
  size_t start = 0;
  for (;;) {
    const auto slash = path.find('/', start);
    if (!IsPlainFileName(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start)))
      return false;
    if (slash == std::string::npos) return true;
    start = slash + 1;
  }
}

// Turns a listed size into the byte limit of a request. A size of 65536 KB is 64 MiB; a 64th of
// that and one more MiB make 66 MiB. The result is never below the usual limit unless
// kMaxTransferBytes caps it, and a zero, negative or non-finite size gets the usual limit.
uint64_t HotPatchManager::TransferLimit(double sizeKb) {
  const uint64_t usual = engine::WebRequest::kDefaultMaxResponseBytes;
  if (!std::isfinite(sizeKb) || sizeKb <= 0) return usual;
  const double listed = sizeKb * 1024.0;
  // Sizes are listed in rounded kilobytes; the MD5 check, not this limit, decides the bytes.
  const double withRoom = listed + listed / 64 + 1024.0 * 1024.0;
  // Compared as a double before the conversion, because converting a double too large for uint64_t
  // is undefined.
  if (withRoom >= static_cast<double>(kMaxTransferBytes)) return kMaxTransferBytes;
  return std::max(usual, static_cast<uint64_t>(withRoom));
}

// The query and fragment are cut off first, since they may contain slashes: "x/a.ab?p=b/c" yields
// "a.ab", not "c". A URL ending in a slash yields empty text, which IsPlainFileName refuses.
std::string HotPatchManager::LastUrlSegment(const std::string& url) {
  std::string path = url.substr(0, url.find_first_of("?#"));
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void HotPatchManager::Init(engine::MonoBehaviour* host, int32_t versionType, bool preRelease,
                           const std::string& appVersion) {
  m_Mono = host;
  m_CurVersionType = static_cast<VersionType>(versionType);
  m_IsPreRelease = preRelease;
  ReadMD5(BundleModuleEnum::AllGame);
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const auto dot = appVersion.find('.', start);
    parts.push_back(appVersion.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  m_AppVersion = parts.size() >= 4 ? parts[0] + "." + parts[1] + "." + parts[2] : appVersion;
  m_CurVersion = m_AppVersion;
}

// Replaces m_PackedMd5 with the packaged list of the module. The old list is cleared first, so a
// missing or unreadable one leaves it empty and ComputeUnPackFile then finds nothing to unpack.
void HotPatchManager::ReadMD5(BundleModuleEnum module) {
  m_PackedMd5.clear();
  auto asset = engine::Resources::Load<engine::TextAsset>(engine::bundle_format::Md5ListName(ModuleName(module)));
  if (!asset) {
    Debuger::Error("未读取到本地MD5");
    return;
  }
  std::string error;
  auto list = engine::bundle_format::ReadMd5List(asset->text(), &error);
  if (!list) {
    Debuger::Error("未读取到本地MD5 {0}", error);
    return;
  }
  for (const auto& r : *list) {
    // The name is later appended to folder paths, so an entry that is not a plain file name is
    // left out while the rest of the list stays usable.
    if (!IsPlainFileName(r.Name)) {
      Debuger::Error("skipped the packaged file name '{0}'", r.Name);
      continue;
    }
    m_PackedMd5[r.Name] = ABMD5Base{r.Name, r.Md5, static_cast<float>(r.Size)};
  }
}

// Lists the packaged bundles that are missing from the Origin folder or differ from their packaged
// MD5, and returns whether there are any. It must run before StartUnackFile, which takes its names
// and target folder from here.
bool HotPatchManager::ComputeUnPackFile(BundleModuleEnum module) {
  m_UnPackPath = Persistent() + "/Origin/" + ModuleName(module);
  ReadMD5(module);
  std::error_code ec;
  fs::create_directories(m_UnPackPath, ec);
  m_UnPackedList.clear();
  for (const auto& [name, entry] : m_PackedMd5) {
    const std::string path = m_UnPackPath + "/" + name;
    // The existence test comes first so that a bundle not yet unpacked is not logged as an
    // unreadable file.
    if (FileExists(path) && MD5Manager::Instance().BuildFileMd5(path) == entry.Md5) continue;
    m_UnPackedList.push_back(name);
  }
  for (const auto& name : m_UnPackedList) m_UnPackSumSize += m_PackedMd5[name].Size;
  return !m_UnPackedList.empty();
}

void HotPatchManager::StartUnackFile(BundleModuleEnum module, std::function<void()> done) {
  StartUnPack = true;
  if (m_Mono) m_Mono->StartCoroutine(UnPackToPersistentDataPath(module, std::move(done)));
}

// The share is measured in listed kilobytes, not in files. With no total yet it is 0 instead of a
// division by zero.
float HotPatchManager::GetUnpackProgress() const {
  return m_UnPackSumSize > 0 ? m_AlreadyUnPackSize / m_UnPackSumSize : 0.0f;
}

engine::Coroutine HotPatchManager::UnPackToPersistentDataPath(BundleModuleEnum module, std::function<void()> done) {
  // Taken as copies because the coroutine pauses at each file, and a ComputeUnPackFile for another
  // module may change both members in the meantime.
  const std::vector<std::string> names = m_UnPackedList;
  const std::string unpackPath = m_UnPackPath;
  for (const auto& name : names) {
    const std::string source = AssetBundleSetting::GetBuiltinBundlePath(module) + name;
    auto it = m_PackedMd5.find(name);
    const std::string target = unpackPath + "/" + name;
    auto request = engine::WebRequest::Get("file://" + source);
    request->timeout = kRequestTimeout;
    // A name no longer in the list passes 0 and so gets the usual limit.
    request->maxResponseBytes = TransferLimit(it != m_PackedMd5.end() ? it->second.Size : 0);
    // Streamed aside and moved in, so a failed copy leaves the previous one whole.
    request->downloadFile = target + kTempSuffix;
    co_await request->SendWebRequest();
    if (request->result() != engine::WebRequestResult::Success) {
      Debuger::Error("UnPack Error{0}", request->error());
    } else {
      std::error_code ec;
      fs::rename(target + kTempSuffix, target, ec);
      if (ec) {
        Debuger::Error("{0}", ec.message());
        fs::remove(target + kTempSuffix, ec);
      } else {
        Debuger::Log("UnPack finish{0}", target);
      }
    }
    // Looked up again because m_PackedMd5 may have been refilled during the wait, which would
    // leave the earlier iterator dangling. The size counts even if the copy failed, so the
    // progress keeps moving; the next ComputeUnPackFile finds the bundle missing or different and
    // lists it again.
    it = m_PackedMd5.find(name);
    if (it != m_PackedMd5.end()) m_AlreadyUnPackSize += it->second.Size;
  }
  if (done) done();
  StartUnPack = false;
}

// Skin files carry the version in their name, so each app version keeps its own information; with
// kind "K" and version 1.2.3 the file is SkinK1.2.3.xml. The other modules use one fixed name.
std::string HotPatchManager::ModuleFileName(BundleModuleEnum module, const char* kind) const {
  if (module == BundleModuleEnum::Skin) return Persistent() + "/Skin" + kind + m_CurVersion + ".xml";
  return Persistent() + "/" + ModuleName(module) + kind + ".xml";
}

// Takes the pack name from the packaged Version text and sets the version that the coming check
// matches.
void HotPatchManager::ReadVersion(BundleModuleEnum module) {
  auto asset = engine::Resources::Load<engine::TextAsset>("Version");
  if (!asset) {
    Debuger::Error("未读到本地版本！");
  } else {
    std::string text = asset->text();
    // Only the first line counts, with either kind of line ending. From "a;b|c;d" the second field
    // is "b|c" and the pack name is "c"; without a semicolon or a bar m_CurPackName keeps its
    // former value.
    std::string first = text.substr(0, text.find_first_of("\r\n"));
    const auto semi = first.find(';');
    if (semi != std::string::npos) {
      std::string second = first.substr(semi + 1);
      second = second.substr(0, second.find(';'));
      const auto bar = second.find('|');
      if (bar != std::string::npos) m_CurPackName = second.substr(bar + 1);
    }
  }
  // Each check matches its own version: Skin the installed app's, the others "0.0.0".
  m_CurVersion = module == BundleModuleEnum::Skin ? m_AppVersion : "0.0.0";
}

// Clears what the last check left, works out the file paths and starts the query. The answer comes
// later, through the callback or through ServerInfoError.
void HotPatchManager::CheckVersion(BundleModuleEnum module, CheckCallback callback) {
  AlreadDownLoading = true;
  m_ServerInfo.reset();
  m_GameVersion.reset();
  m_CheckingModule = module;
  // Has to come before the two paths, because ModuleFileName puts m_CurVersion into the names of
  // the Skin files.
  ReadVersion(module);
  m_LocalXmlPath = ModuleFileName(module, m_LocalInfoName);
  m_ServerXmlPath = ModuleFileName(module, m_ServerInfoName);
  // Gives each check its full number of download rounds.
  m_TryDownCount = 0;
  m_HotFixDic.clear();
  if (m_Mono) m_Mono->StartCoroutine(CheckVersionRoutine(module, std::move(callback)));
}

engine::Coroutine HotPatchManager::CheckVersionRoutine(BundleModuleEnum module, CheckCallback callback) {
  co_await ReadXml(module);
  // Runs even when the query failed: m_ServerInfo is then empty, and Select raises
  // ServerInfoError.
  Select(module, callback);
}

engine::Coroutine HotPatchManager::ReadXml(BundleModuleEnum module) {
  m_LastQueryUnreachable = false;
  // One answer may describe several modules, so a later check of any module it held needs no
  // request. The cached text is still written and parsed again, because CheckVersion has cleared
  // m_ServerInfo.
  if (m_ServerinfoDic.count(module)) {
    WriteServerInfoToLocal(module);
    co_return;
  }
  std::string url = AssetBundleSetting::GetServerInfoXmlUrl(m_CurVersionType, module, m_CurVersion) + kQueryPath +
                    (module == BundleModuleEnum::Skin ? m_CurVersion : std::string("0.0.0"));
  auto request = engine::WebRequest::Get(url);
  if (m_IsPreRelease) request->SetRequestHeader(kPreReleaseHeader, kPreReleaseValue);
  request->timeout = kRequestTimeout;
  // Re-checks of a service known to be down were said once already; they go on quietly.
  if (!engine::WebRequest::IsKnownUnreachable(url)) Debuger::Log("*** Request AssetBundle ServerInfo Url:{0}", url);
  co_await request->SendWebRequest();
  // Other failures go on to the parsing below, where a body that is not the expected JSON throws
  // and is reported through the same event.
  if (request->result() == engine::WebRequestResult::ConnectionError) {
    m_LastQueryUnreachable = true;
    if (!request->repeatsKnownFailure()) Debuger::Log("Download Error{0}", request->error());
    OnDownLoadXmlError.Invoke(request->error());
    co_return;
  }
  try {
    const std::string body = request->text();
    Debuger::Log("*** Request AssetBundle ServerInfo Url Finish Module:{0}   :{1}", ModuleName(module), engine::LogText(body));
    AddServerInfo(body);
    WriteServerInfoToLocal(module);
  } catch (const std::exception& ex) {
    Debuger::Error("DownLoad ServerXml Error:{0}", std::string(ex.what()));
    OnDownLoadXmlError.Invoke(std::string(ex.what()));
  }
}

// Expects an object whose "data" array holds entries with an integer moduleType and a string
// content, the content being the XML of that module. A violation throws, and ReadXml reports it.
void HotPatchManager::AddServerInfo(const std::string& body) {
  const auto json = engine::ParseOutsideJson(body, "the module list");
  if (json.is_discarded()) throw std::runtime_error("the module list is not JSON within the limits");
  if (!json.is_object() || !json.contains("data") || !json["data"].is_array())
    throw std::runtime_error("the answer has no \"data\" array");
  for (const auto& item : json["data"]) {
    const auto type = core::ReadNumber<std::int32_t>(item, "moduleType");
    if (!type || !item.contains("content") || !item["content"].is_string())
      throw std::runtime_error("an entry lacks moduleType or content");
    const auto module = static_cast<BundleModuleEnum>(*type);
    // The cast above takes whatever number was sent; an empty name marks one that is no known
    // module.
    if (BundleModuleName(module)[0] == '\0') throw std::runtime_error("unknown module " + std::to_string(*type));
    if (m_ServerinfoDic.count(module)) throw std::runtime_error("module " + ModuleName(module) + " is already known");
    m_ServerinfoDic[module] = item["content"].get<std::string>();
  }
}

// Writes the module's XML to disk and parses it from there, since Select later moves that same
// file into the place of the local one. On failure m_ServerInfo is left empty, which Select takes
// as an error.
void HotPatchManager::WriteServerInfoToLocal(BundleModuleEnum module) {
  try {
    auto it = m_ServerinfoDic.find(module);
    if (it != m_ServerinfoDic.end()) {
      const std::string& xml = it->second;
      if (!FileTool::CreateFile(m_ServerXmlPath, std::vector<uint8_t>(xml.begin(), xml.end())))
        throw std::runtime_error("cannot write " + m_ServerXmlPath);
    } else {
      Debuger::Error("bundleModule not exits ServerInfoDic ,Parse Fialed!");
    }
    // Also reached when the answer did not hold this module; a server file still on disk from an
    // earlier check is then parsed.
    if (FileExists(m_ServerXmlPath)) {
      m_ServerInfo = ParseServerInfoXml(m_ServerXmlPath);
      if (!m_ServerInfo) throw std::runtime_error("unreadable server information " + m_ServerXmlPath);
    } else {
      Debuger::Error("热更配置读取错误！ {0}  不存在", m_ServerXmlPath);
    }
  } catch (const std::exception& ex) {
    Debuger::Error("DownLoad ServerXml Error:{0}", std::string(ex.what()));
    m_ServerInfo.reset();
  }
}

// Reads three levels by position: game versions, their patch sets and the files of each set. Below
// the root the element names are not compared. The result is all or nothing: one bad node or
// attribute discards the document and returns nullopt.
std::optional<ServerInfo> HotPatchManager::ParseServerInfoXml(const std::string& path) {
  try {
    pugi::xml_document doc;
    auto parsed = doc.load_file(path.c_str());
    if (!parsed) throw std::runtime_error(parsed.description());
    pugi::xml_node root = doc.document_element();
    if (std::string(root.name()) != "ServerInfo") throw std::runtime_error("the root is not <ServerInfo>");
    ServerInfo info;
    int index = 0;
    for (pugi::xml_node gv = root.first_child(); gv; gv = gv.next_sibling()) {
      // By default pugixml makes no nodes for comments or for blank text between elements, so an
      // indented document passes and only stray content is refused.
      if (gv.type() != pugi::node_element) throw std::runtime_error("a game version is not an element");
      VersionInfo v;
      v.Version = RequiredAttribute(gv, "Version");
      v.ForcedUpdateAPP = ParseBool(RequiredAttribute(gv, "ForcedUpdateAPP"));
      v.SelectiveUpdateAPP = ParseBool(RequiredAttribute(gv, "SelectiveUpdateAPP"));
      Debuger::Log("服务器第{0}个游戏版本：{1}包内版本：{2}", index++, v.Version, m_CurVersion);
      for (pugi::xml_node ps = gv.first_child(); ps; ps = ps.next_sibling()) {
        if (ps.type() != pugi::node_element) throw std::runtime_error("a patch set is not an element");
        Pathces p;
        p.Version = ParseInt(RequiredAttribute(ps, "Version"), "Version");
        // The one optional attribute of a patch set: pugixml gives empty text when it is absent.
        p.Des = ps.attribute("Des").value();
        Debuger::Log("热更布丁版本： {0}", p.Version);
        for (pugi::xml_node f = ps.first_child(); f; f = f.next_sibling()) {
          if (f.type() != pugi::node_element) throw std::runtime_error("a file is not an element");
          Patch file;
          file.Name = RequiredAttribute(f, "Name");
          file.Url = RequiredAttribute(f, "Url");
          file.Platform = RequiredAttribute(f, "Platform");
          file.Md5 = RequiredAttribute(f, "Md5");
          file.Size = ParseSize(RequiredAttribute(f, "Size"));
          p.Files.push_back(std::move(file));
        }
        v.Pathces.push_back(std::move(p));
      }
      info.GameVersion.push_back(std::move(v));
    }
    Debuger::Log("ServerInfo 解析完成！");
    return info;
  } catch (const std::exception& ex) {
    Debuger::Error("ServerInof解析失败：{0}", std::string(ex.what()));
    return std::nullopt;
  }
}

// The first entry that matches in either way wins, so the order in the document matters: an entry
// "0.0.0" standing before "1.2.3" is chosen for an app of version 1.2.3 as well. The pointer
// refers into info and is valid only as long as info is.
const VersionInfo* HotPatchManager::SelectVersion(const ServerInfo& info) const {
  for (const auto& v : info.GameVersion)
    if (v.Version == m_CurVersion || v.Version == "0.0.0") return &v;
  return nullptr;
}

void HotPatchManager::Select(BundleModuleEnum module, const CheckCallback& callback) {
  // Here the event takes the place of the callback, which is not called.
  if (!m_ServerInfo) {
    ServerInfoError.Invoke();
    return;
  }
  const VersionInfo* selected = SelectVersion(*m_ServerInfo);
  if (!selected) {
    Debuger::Error("服务器上没有与该安装包版本{0}对应的热更资源 下载出错！", m_CurVersion);
    // Having no entry for this version counts as having nothing to update, so all three flags are
    // false.
    if (callback) callback(false, false, false);
    return;
  }
  m_GameVersion = *selected;
  Debuger::Log("包内版本和服务器版本一致 包内版本{0} 服务端版本号为：{1}", m_CurVersion, m_CurVersion);
  GetHotAB();
  // Set before ComputeDownload, which looks in this folder for bundles that are already present.
  m_DownLoadPath = Persistent() + "/DownLoad/" + ModuleName(module);
  // Compares the server information with the local file, so it must run before the move below
  // replaces that file.
  const bool changed = CheckLocalAndServerPatch();
  ComputeDownload();
  if (changed && FileExists(m_ServerXmlPath)) {
    std::error_code ec;
    // The server's file becomes the local one before any bundle is fetched. An interrupted
    // download is still noticed by the next check, because ComputeDownload goes by the digests of
    // the bundles and not by this file.
    fs::remove(m_LocalXmlPath, ec);
    fs::rename(m_ServerXmlPath, m_LocalXmlPath, ec);
    if (ec) Debuger::Error("{0}", ec.message());
  }
  m_LoadFileCount = static_cast<int32_t>(m_DownLoadList.size());
  m_LoadSumSize = 0;
  for (const auto& p : m_DownLoadList) m_LoadSumSize += p.Size;
  // The flags say, in this order, whether there is something to download, whether an app update is
  // forced and whether one is offered.
  if (callback) callback(!m_DownLoadList.empty(), m_GameVersion->ForcedUpdateAPP, m_GameVersion->SelectiveUpdateAPP);
}

// Records every file of the last patch set, including those that need no download, because
// ComputeABPath asks this map which bundles come from the DownLoad folder. Earlier patch sets are
// ignored, and of two files with the same name the first is kept.
void HotPatchManager::GetHotAB() {
  if (!m_GameVersion || m_GameVersion->Pathces.empty()) return;
  for (const auto& file : m_GameVersion->Pathces.back().Files) {
    Debuger::Log("需要热更的AB文件Name:{0}", file.Name);
    if (m_HotFixDic.count(file.Name)) {
      Debuger::Error("m_HotFixDic Alread Contains Key:{0}", file.Name);
      continue;
    }
    m_HotFixDic[file.Name] = file;
  }
}

// Tells whether the server's file should replace the local one: yes if there is none yet,
// otherwise if the last patch sets carry different numbers. The test is for difference, not for
// newer, so going from 3 to 2 counts just as 3 to 4 does.
bool HotPatchManager::CheckLocalAndServerPatch() {
  if (!FileExists(m_LocalXmlPath)) {
    Debuger::Log("本地配置文件不存在 直接进行热更...");
    return true;
  }
  Debuger::Log("本地配置文件存在正在读取本地资源配置...");
  m_LocalInfo = ParseServerInfoXml(m_LocalXmlPath);
  if (!m_LocalInfo) return false;
  const VersionInfo* local = SelectVersion(*m_LocalInfo);
  if (!local || !m_GameVersion) return false;
  return !m_GameVersion->Pathces.empty() && !local->Pathces.empty() &&
         m_GameVersion->Pathces.back().Version != local->Pathces.back().Version;
}

// Rebuilds the list and its two maps together, as they describe the same files by name. Only the
// last patch set counts, and Platform is searched as text, so a value naming several platforms
// matches if Android is among them.
void HotPatchManager::ComputeDownload() {
  m_DownLoadList.clear();
  m_DownLoadDic.clear();
  m_DownLoadMD5Dic.clear();
  if (!m_GameVersion || m_GameVersion->Pathces.empty()) return;
  m_CurrentPatches = m_GameVersion->Pathces.back();
  for (const auto& patch : m_CurrentPatches.Files) {
    Debuger::Log("计算下载的资源 path.name:{0}    patch.Platform{1}  md5:{2} downPath:{3}", patch.Name, patch.Platform,
                 patch.Md5, patch.Url);
    // This client is the Android build.
    if (patch.Platform.find("Android") == std::string::npos) continue;
    AddDownLoadList(patch);
  }
}

void HotPatchManager::AddDownLoadList(const Patch& patch) {
  if (patch.Url.empty() || !IsHttps(patch.Url)) {
    Debuger::Error("skipped a file whose address is not https: '{0}' at '{1}'", patch.Name, patch.Url);
    return;
  }
  // Both names end up in local paths: the listed one in the lookup below, and the last part of the
  // URL as the name the download is saved under.
  if (!IsPlainFileName(patch.Name) || !IsPlainFileName(LastUrlSegment(patch.Url))) {
    Debuger::Error("skipped a file with an unsafe name: '{0}' at '{1}'", patch.Name, patch.Url);
    return;
  }
  if (!IsHexDigest(patch.Md5)) {
    Debuger::Error("skipped a file whose Md5 is not 32 hexadecimal digits: '{0}'", patch.Name);
    return;
  }
  const std::string path = m_DownLoadPath + "/" + patch.Name;
  if (FileExists(path)) {
    // A bundle already present with the right digest is not fetched again, so after an interrupted
    // update only the remaining files are listed.
    if (MD5Manager::Instance().BuildFileMd5(path) == patch.Md5) {
      Debuger::Log("local  eques server AssetBundle    filePath:{0}", path);
      return;
    }
    Debuger::Log("local file exists Add Need DownLoad AssetBundle To List filePath:{0}", path);
  } else {
    Debuger::Log("Add Need DownLoad AssetBundle To List filePath:{0}", path);
  }
  // A repeated name keeps its first entry; a second one would be downloaded to the same file and
  // counted twice in the total size.
  if (m_DownLoadDic.count(patch.Name)) return;
  m_DownLoadList.push_back(patch);
  m_DownLoadDic[patch.Name] = patch;
  m_DownLoadMD5Dic[patch.Name] = patch.Md5;
}

// Downloads the given files, or the whole list when none are given; VerifyMD5 passes the failed
// ones for another round. done is called once the last round is over.
engine::Coroutine HotPatchManager::StartDownLoadAB(BundleModuleEnum module, std::function<void()> done,
                                                   std::optional<std::vector<Patch>> files) {
  m_AlreadyDownList.clear();
  m_DownLoadPath = Persistent() + "/DownLoad/" + ModuleName(module);
  Debuger::Error("开始下载热更资源 {0}{1}", ModuleName(module), m_DownLoadPath);
  StartDownload = true;
  std::vector<Patch> list = files ? *files : m_DownLoadList;
  std::error_code ec;
  fs::create_directories(m_DownLoadPath, ec);
  // Configuration and icons first, in their listed order.
  std::vector<Patch> front, rest;
  for (const auto& p : list) {
    const bool early = p.Url.find("skincfg") != std::string::npos || p.Url.find("itemicon") != std::string::npos ||
                       p.Url.find("bundleconfig") != std::string::npos;
    (early ? front : rest).push_back(p);
  }
  for (const auto& p : rest) Debuger::Log(" 准备下载 patch.name:{0}  md5:{1}", p.Name, p.Md5);
  // Shared ownership lets m_CurDownload point at the running item for the progress display, while
  // this list keeps all items alive until VerifyMD5 has looked at them.
  std::vector<std::shared_ptr<DownLoadAssetBundle>> downloads;
  for (auto* group : {&front, &rest})
    for (const auto& p : *group) {
      const std::string fileName = LastUrlSegment(p.Url);
      auto md5 = m_DownLoadMD5Dic.find(fileName);
      downloads.push_back(std::make_shared<DownLoadAssetBundle>(
          p.Url, m_DownLoadPath, md5 == m_DownLoadMD5Dic.end() ? "" : md5->second, TransferLimit(p.Size)));
    }
  // One file at a time, so the early group is finished before the rest begins and m_CurDownload
  // always names the single transfer under way.
  for (const auto& d : downloads) {
    m_CurDownload = d;
    co_await d->Download([this](DownLoadItem* item) {
      DownLoadAssetBundleFinish.Invoke(static_cast<DownLoadAssetBundle*>(item));
    });
    auto it = m_DownLoadDic.find(d->m_FileName);
    // Added whether or not the download succeeded: this list feeds the progress display, and
    // VerifyMD5 decides on success.
    if (it != m_DownLoadDic.end()) m_AlreadyDownList.push_back(it->second);
    d->Destory();
  }
  m_CurDownload.reset();
  VerifyMD5(downloads, std::move(done), module);
}

// Hashes the files at their final paths, so it also catches downloads that failed without leaving
// anything there, as well as older bundles that stayed in place.
void HotPatchManager::VerifyMD5(const std::vector<std::shared_ptr<DownLoadAssetBundle>>& downloads,
                                std::function<void()> done, BundleModuleEnum module) {
  std::vector<Patch> failed;
  for (const auto& d : downloads) {
    auto expected = m_DownLoadMD5Dic.find(d->m_FileName);
    if (expected == m_DownLoadMD5Dic.end()) continue;
    if (MD5Manager::Instance().BuildFileMd5(d->m_SaveFilePath) != expected->second) {
      Debuger::Log("此文件{0}MD5校验失败，即将重新下载", d->m_FileName);
      failed.push_back(m_DownLoadDic[d->m_FileName]);
    }
  }
  if (failed.empty()) {
    m_DownLoadMD5Dic.clear();
  } else if (m_TryDownCount < DOWNLOADCOUNT) {
    // Only the failed files go into the next round, and the digest map is narrowed to them. The
    // early return skips done and LoadOver, so listeners hear of one end however many rounds it
    // takes.
    ++m_TryDownCount;
    m_DownLoadMD5Dic.clear();
    for (const auto& p : failed) m_DownLoadMD5Dic[p.Name] = p.Md5;
    if (m_Mono) m_Mono->StartCoroutine(StartDownLoadAB(module, std::move(done), failed));
    return;
  } else {
    StartDownload = false;
    std::string names;
    for (const auto& p : failed) names += p.Name + ";";
    Debuger::Error("资源重复下载4次MD5校验都失败，请检查资源是否存在 或者路径是否正确{0}", names);
    // Reports the files that still fail when the rounds are used up, as one text with a semicolon
    // after each name.
    ItemError.Invoke(names);
  }
  // Reached both when all files verified and when the rounds ran out, in which case ItemError has
  // already been raised. done therefore means that downloading has ended, not that each file
  // arrived.
  if (done) {
    // Cleared before the call, so done already sees the download as ended.
    StartDownload = false;
    done();
  }
  LoadOver.Invoke();
}

// Adds the listed kilobytes of the finished files and the loaded share of the current one. With
// files of 100 and 200 KB, the first finished and the second half loaded, it gives 100 + 0.5 * 200
// = 200, and GetProgress gives 200 / 300, about 0.67.
float HotPatchManager::GetLoadSize() const {
  float size = 0;
  for (const auto& p : m_AlreadyDownList) size += p.Size;
  if (m_CurDownload) {
    auto it = m_DownLoadDic.find(m_CurDownload->m_FileName);
    // A file stays the current one for a moment after it joins the finished list; this test keeps
    // it from being counted twice.
    const bool done = std::any_of(m_AlreadyDownList.begin(), m_AlreadyDownList.end(),
                                  [&](const Patch& p) { return p.Name == m_CurDownload->m_FileName; });
    if (it != m_DownLoadDic.end() && !done) size += m_CurDownload->GetProcess() * it->second.Size;
  }
  return size;
}

// With nothing to download the total is 0, and so is the progress.
float HotPatchManager::GetProgress() const { return m_LoadSumSize > 0 ? GetLoadSize() / m_LoadSumSize : 0.0f; }

// For AllGame only a bundle named in the server's last patch set has a path in the DownLoad
// folder; for another name the result is empty. Bundles of the other modules get such a path in
// every case. Whether the file exists is not tested here.
std::string HotPatchManager::ComputeABPath(BundleModuleEnum module, const std::string& name) {
  m_DownLoadPath = Persistent() + "/DownLoad/" + ModuleName(module);
  if (m_HotFixDic.count(name) || module != BundleModuleEnum::AllGame) return m_DownLoadPath + "/" + name;
  return "";
}

}  // namespace Trelm::AssetFramework
