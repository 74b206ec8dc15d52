#include "assets/files/file_path_name.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <tuple>

#include "assets/files/files_routine_host.h"
#include "assets/files/local_file_url.h"
#include "core/log/debuger.h"
#include "core/util/utils.h"
#include "engine/application.h"
#include "engine/net/web_request.h"
#include "engine/resources/sprite.h"
#include "engine/resources/texture2d.h"
#include "engine/time.h"

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

bool StartsWithNoCase(const std::string& s, std::string_view prefix) {
  return s.size() >= prefix.size() && Lower(s.substr(0, prefix.size())) == prefix;
}

// The calendar fields of a clock reading, in the order names compare them.
using Fields = std::tuple<int, int, int, int, int, int, int>;

Fields FieldsOf(core::DateTime t) {
  using namespace std::chrono;
  const auto day = floor<days>(t);
  const year_month_day ymd{local_days(day)};
  const auto ms = duration_cast<milliseconds>(t - day).count();
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day())), static_cast<int>(ms / 3'600'000),
          static_cast<int>(ms / 60'000 % 60), static_cast<int>(ms / 1000 % 60), static_cast<int>(ms % 1000)};
}

// A whole number as the name holds it (blanks around it allowed); 0 when it is not one.
int ParseField(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return ec == std::errc() && end == s.data() + s.size() && !s.empty() ? value : 0;
}

std::string Pad(int value, int width) {
  std::string s = std::to_string(value);
  return s.size() < static_cast<size_t>(width) ? std::string(width - s.size(), '0') + s : s;
}

// Writes the file whole through a temporary file beside it.
void ReplaceFile(const std::string& path, const FilePathName::Bytes& bytes) {
  const fs::path p(path);
  const std::string folder = p.has_parent_path() ? p.parent_path().string() + "/" : std::string();
  Utils::WriteBytesFile(folder, p.filename().string(), bytes);
}

// The last name of each kind and its repeat counter; main thread, unguarded.
struct StampState {
  std::string last;
  int counter = 1;
};
StampState withMs;
StampState withoutMs;

std::string FormatName(int64_t localMs, bool withMilliseconds) {
  using namespace std::chrono;
  const core::DateTime t{duration_cast<core::Ticks>(milliseconds(localMs))};
  const auto [y, mo, d, h, mi, s, ms] = FieldsOf(t);
  return FilePathName::Instance().FormatTimeStamp(y, mo, d, h, mi, s, withMilliseconds ? ms : -1);
}

}  // namespace

// --- paths ---

std::string FilePathName::GetAppPath(AppPath path) const {
  switch (path) {
    case AppPath::PersistentDataPath: return engine::Application::persistentDataPath;
    case AppPath::TemporaryCachePath: return engine::Application::temporaryCachePath;
    case AppPath::StreamingAssetsPath: return engine::Application::streamingAssetsPath;
    case AppPath::DataPath: return engine::Application::dataPath;
  }
  return "";
}

std::string FilePathName::GetAppFolder(bool useTempCache, const std::string& subFolder, bool create) const {
  std::string folder = useTempCache ? engine::Application::temporaryCachePath : engine::Application::persistentDataPath;
  if (!subFolder.empty()) folder = (fs::path(folder) / subFolder).string();
  std::error_code ec;
  if (create && !fs::is_directory(folder, ec)) fs::create_directories(folder, ec);
  return folder;
}

std::string FilePathName::GetFullPath(const std::string& path) const {
  if (StartsWithNoCase(path, "http") || StartsWithNoCase(path, "/idbfs/")) return path;
  return ToFileUrl(path);
}

std::string FilePathName::ToFileUrl(const std::string& path) const {
  if (StartsWithNoCase(path, "jar:") || StartsWithNoCase(path, "file:///")) return path;
  const size_t start = path.find_first_not_of('/');
  return "file:///" + (start == std::string::npos ? std::string() : path.substr(start));
}

// --- names ---

std::string FilePathName::GetTimeStampFileName(bool withMilliseconds) {
  StampState& state = withMilliseconds ? withMs : withoutMs;
  const std::string name = FormatName(engine::WallClock::LocalNowMilliseconds(), withMilliseconds);
  if (name == state.last) {
    ++state.counter;
    return name + " " + std::to_string(state.counter);
  }
  state.last = name;
  state.counter = 1;
  return name;
}

std::string FilePathName::GetGifFileName() { return "GIF_" + GetTimeStampFileName(false); }

std::string FilePathName::GetPhotoFileName() { return "Photo_" + GetTimeStampFileName(true); }

std::string FilePathName::GetPhotoJpgPath(const std::string& subFolder, bool create) {
  return GetAppFolder(false, subFolder, create) + "/" + GetPhotoFileName() + ".jpg";
}

std::string FilePathName::GetPhotoPngPath(const std::string& subFolder, bool create) {
  return GetAppFolder(false, subFolder, create) + "/" + GetPhotoFileName() + ".png";
}

std::string FilePathName::FormatTimeStamp(int year, int month, int day, int hour, int minute, int second,
                                          int millisecond) const {
  std::string s = Pad(std::clamp(year, 1, 9999), 4) + "-" + Pad(std::clamp(month, 1, 12), 2) + "-" +
                  Pad(std::clamp(day, 1, 31), 2) + "-" + Pad(std::clamp(hour, 0, 23), 2) + "-" +
                  Pad(std::clamp(minute, 0, 59), 2) + "-" + Pad(std::clamp(second, 0, 59), 2);
  if (millisecond >= 0) s += "-" + Pad(std::min(millisecond, 999), 3);
  return s;
}

int FilePathName::CompareTimeStampName(const std::string& name, core::DateTime time) const {
  const size_t underscore = name.find('_');
  const std::string stamp = underscore == std::string::npos ? name : name.substr(underscore + 1);
  int parts[7] = {0, 0, 0, 0, 0, 0, 0};
  size_t start = 0;
  for (int i = 0; i < 7 && start <= stamp.size(); ++i) {
    const size_t dash = stamp.find('-', start);
    std::string_view part(stamp.data() + start, (dash == std::string::npos ? stamp.size() : dash) - start);
    // Milliseconds are the first three characters of the seventh part ("678.png", "678 2").
    if (i == 6) part = part.substr(0, std::min<size_t>(3, part.size()));
    parts[i] = ParseField(part);
    if (dash == std::string::npos) break;
    start = dash + 1;
  }
  const Fields inName{parts[0], parts[1], parts[2], parts[3], parts[4], parts[5], parts[6]};
  const Fields given = FieldsOf(time);
  return inName == given ? 0 : (inName > given ? 1 : -1);
}

bool FilePathName::IsTimeStampNameBetween(const std::string& name, core::DateTime from, core::DateTime to) const {
  return CompareTimeStampName(name, from) >= 0 && CompareTimeStampName(name, to) <= 0;
}

// --- files ---

std::optional<FilePathName::Bytes> FilePathName::ReadBytes(const std::string& path) const {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

void FilePathName::WriteBytes(const std::string& path, const Bytes& bytes) const { ReplaceFile(path, bytes); }

bool FilePathName::WriteBytesSafe(const std::string& path, const Bytes& bytes) const {
  try {
    ReplaceFile(path, bytes);
    return true;
  } catch (const std::exception& ex) {
    Debuger::Error("Exception caught in process: {0}", std::string(ex.what()));
    return false;
  }
}

void FilePathName::WriteBytesAsText(const Bytes& bytes, const std::string& path, const std::string& separator,
                                    bool asNumbers) const {
  std::string text;
  for (std::uint8_t b : bytes) {
    text += asNumbers ? std::to_string(b) : std::string(1, static_cast<char>(b));
    text += separator;
  }
  ReplaceFile(path, Bytes(text.begin(), text.end()));
}

void FilePathName::DeleteFile(const std::string& path) const {
  std::error_code ec;
  if (fs::is_regular_file(path, ec)) fs::remove(path, ec);
}

void FilePathName::CopyFile(const std::string& source, const std::string& target, bool overwrite) const {
  std::error_code ec;
  if (!fs::is_regular_file(source, ec)) return;
  if (!overwrite && fs::exists(target, ec)) {
    Debuger::Warn("CopyFile: {0} exists; not overwritten", target);
    return;
  }
  const auto bytes = ReadBytes(source);
  if (!bytes) {
    Debuger::Error("CopyFile: cannot read {0}", source);
    return;
  }
  ReplaceFile(target, *bytes);
}

void FilePathName::CopyToSameFolder(const std::string& source, const std::string& newName) const {
  CopyFile(source, (fs::path(source).parent_path() / newName).string(), true);
}

bool FilePathName::IsDirectory(const std::string& path) const {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

std::optional<std::vector<std::string>> FilePathName::ListFiles(const std::string& folder,
                                                                std::vector<std::string> extensions) const {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return std::nullopt;
  for (auto& e : extensions) e = Lower(e);
  std::vector<std::string> files;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string ext = Lower(it->path().extension().string());
    if (!extensions.empty() && std::find(extensions.begin(), extensions.end(), ext) == extensions.end()) continue;
    files.push_back(it->path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<std::optional<FilePathName::Bytes>> FilePathName::ReadAllFiles(const std::string& folder,
                                                                          std::vector<std::string> extensions) const {
  std::vector<std::optional<Bytes>> out;
  if (auto files = ListFiles(folder, std::move(extensions)))
    for (const auto& f : *files) out.push_back(ReadBytes(f));
  return out;
}

// --- images ---

std::shared_ptr<engine::Texture2D> FilePathName::LoadTextureFromFile(const std::string& path) const {
  const auto bytes = ReadBytes(path);
  if (!bytes) return nullptr;
  return engine::Texture2D::Decode(fs::path(path).stem().string(), *bytes);
}

std::vector<std::shared_ptr<engine::Texture2D>> FilePathName::LoadTexturesFromFolder(
    const std::string& folder, std::vector<std::string> extensions) const {
  if (extensions.empty()) extensions = {".jpg", ".png", ".gif"};
  std::vector<std::shared_ptr<engine::Texture2D>> out;
  if (auto files = ListFiles(folder, std::move(extensions)))
    for (const auto& f : *files)
      if (auto t = LoadTextureFromFile(f)) out.push_back(std::move(t));
  return out;
}

std::shared_ptr<engine::Sprite> FilePathName::TextureToSprite(std::shared_ptr<engine::Texture2D> texture) const {
  if (!texture) return nullptr;
  const engine::Rect whole(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  return engine::Sprite::Create(std::move(texture), whole, engine::Vector2(0.5f, 0.5f), 100.0f);
}

std::string FilePathName::SaveTexture(const engine::Texture2D& texture, AppPath path, const std::string& subFolder,
                                      bool asJpg, const std::string& fileName) {
  std::string folder = GetAppPath(path);
  if (!subFolder.empty()) folder = (fs::path(folder) / subFolder).string();
  std::error_code ec;
  fs::create_directories(folder, ec);
  const std::string name = (fileName.empty() ? GetTimeStampFileName(true) : fileName) + (asJpg ? ".jpg" : ".png");
  const std::string file = (fs::path(folder) / name).string();
  WriteBytes(file, asJpg ? texture.EncodeToJPG(90) : texture.EncodeToPNG());
  return file;
}

std::string FilePathName::SaveTextureToPhotoFolder(const engine::Texture2D& texture, SaveFormat format) {
  switch (format) {
    case SaveFormat::PNG: {
      const std::string path = GetPhotoPngPath("", false);
      WriteBytes(path, texture.EncodeToPNG());
      return path;
    }
    case SaveFormat::JPG: {
      const std::string path = GetPhotoJpgPath("", false);
      WriteBytes(path, texture.EncodeToJPG(90));
      return path;
    }
    default: return "";
  }
}

std::string FilePathName::SaveTextureToSpecialFolder(const engine::Texture2D& texture, const std::string& subFolder,
                                                     const std::string& fileName, SaveFormat format,
                                                     platform::SpecialFolder systemFolder, int jpgQuality) {
  Bytes bytes;
  const char* extension = "none";
  switch (format) {
    case SaveFormat::PNG:
      bytes = texture.EncodeToPNG();
      extension = "png";
      break;
    case SaveFormat::JPG:
      bytes = texture.EncodeToJPG(jpgQuality);
      extension = "jpg";
      break;
    case SaveFormat::GIF: extension = "gif"; break;
    case SaveFormat::NONE: break;
  }
  fs::path folder(platform::SpecialFolders::GetFolderPath(systemFolder));
  if (!subFolder.empty()) folder /= subFolder;
  const std::string path = (folder / (fileName + "." + extension)).string();
  WriteBytes(path, bytes);
  return path;
}

// --- web or file bytes ---

engine::Routine FilePathName::LoadUrlBytes(const std::string& url, BytesAction onBytes, RequestAction onRequest) {
  FilesRoutineHost* host = FilesRoutineHost::Instance();
  if (!host) {
    Debuger::Error("File load error.\n{0}", std::string("no routine host"));
    if (onBytes) onBytes(nullptr);
    if (onRequest) onRequest(nullptr);
    return {};
  }
  return host->StartCoroutine(LoadUrlBytesRoutine(url, std::move(onBytes), std::move(onRequest)));
}

engine::Coroutine FilePathName::LoadUrlBytesRoutine(std::string url, BytesAction onBytes, RequestAction onRequest) {
  auto request = engine::WebRequest::Get(files::EscapeForRequest(GetFullPath(url)));
  request->SendWebRequest();
  while (!request->isDone()) co_await engine::NextFrame{};
  if (request->result() != engine::WebRequestResult::Success) {
    Debuger::Error("File load error.\n{0}", request->error());
    if (onBytes) onBytes(nullptr);
    if (onRequest) onRequest(nullptr);
    co_return;
  }
  if (onBytes) onBytes(&request->data());
  if (onRequest) onRequest(request.get());
}

void FilePathName::ResetState() {
  withMs = {};
  withoutMs = {};
}
