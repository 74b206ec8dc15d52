/*
 * Reads, writes and deletes local files, and uploads files and makes folders on an FTP host
 * through libcurl. The operations that return a future go through OnPool, which carries a failure
 * to the caller; the callback ones post to the pool themselves and end a failure there. Both kinds
 * rest on the blocking LoadBytes, LoadText and WriteFileBytes. Each FTP call builds its own handle
 * in FtpHandle and blocks until the transfer ends.
 */
#include "assets/files/vant_files_utility.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "core/log/debuger.h"
#include "core/util/utf16.h"
#include "core/util/utils.h"
#include "engine/main_thread.h"
#include "engine/net/tls_settings.h"
#include "engine/net/url.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kAsyncBuffer = 4096;
constexpr size_t kFtpChunk = 4u << 20;

// Low byte first, whatever the machine's own byte order: "Aé" becomes 41 00 E9 00.
std::string Utf16Bytes(const std::string& utf8) {
  const std::u16string units = core::Utf8ToUtf16(utf8);
  std::string out;
  out.reserve(units.size() * 2);
  for (char16_t u : units) {
    out.push_back(static_cast<char>(u & 0xFF));
    out.push_back(static_cast<char>(u >> 8));
  }
  return out;
}

// The halved size drops an odd last byte: 5 bytes give 2 units. A byte-order mark is passed on
// like any other unit.
std::string FromUtf16Bytes(const VantFilesUtility::Bytes& bytes) {
  std::u16string units(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  return core::Utf16ToUtf8(units);
}

void WriteStream(const std::string& path, const char* data, size_t size, std::ios::openmode mode) {
  std::ofstream out(path, std::ios::binary | mode);
  if (!out) throw std::runtime_error("cannot open '" + path + "' for writing");
  out.write(data, static_cast<std::streamsize>(size));
  // Buffered data may reach the disk only on close, so the stream is checked after it; a check
  // before would miss a late write error.
  out.close();
  if (!out) throw std::runtime_error("cannot write '" + path + "'");
}

// Runs `work` on the task pool and hands its value (or its failure) to the future.
template <class T, class F>
std::future<T> OnPool(F work) {
  // A std::promise cannot be copied; the shared pointer keeps the task copyable as long as work
  // is. A future made from a promise does not block when dropped, so a caller may ignore the
  // result.
  auto promise = std::make_shared<std::promise<T>>();
  auto future = promise->get_future();
  engine::TaskPool::Shared().Run([promise, work = std::move(work)]() mutable {
    try {
      if constexpr (std::is_void_v<T>) {
        work();
        promise->set_value();
      } else {
        promise->set_value(work());
      }
    } catch (...) {
      // Kept in the future and thrown again from get(), on the caller's thread.
      promise->set_exception(std::current_exception());
    }
  });
  return future;
}

// --- FTP ---

struct CurlFree {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};

// The FTP address of a path on the host; the host decides whether TLS may be skipped.
std::unique_ptr<CURL, CurlFree> FtpHandle(const std::string& host, const std::string& user,
                                          const std::string& password, const std::string& url, char* errorBuffer) {
  std::unique_ptr<CURL, CurlFree> curl(curl_easy_init());
  if (!curl) return curl;
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_USERNAME, user.c_str());
  curl_easy_setopt(c, CURLOPT_PASSWORD, password.c_str());
  // libcurl keeps this pointer, unlike the strings above, which it copies, so the buffer must
  // outlive the handle; both callers declare it before the handle.
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_FORBID_REUSE, 1L);  // no keep-alive
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
  // Cuts a port off for the loopback test: "localhost:2121" becomes "localhost". A name with more
  // than one colon or with a bracket, as in an IPv6 address, is left whole.
  std::string hostName = host;
  if (auto colon = hostName.rfind(':'); colon != std::string::npos && hostName.find(']') == std::string::npos &&
                                        hostName.find(':') == colon)
    hostName.resize(colon);
  // Credentials and files never cross a network in the clear: explicit TLS with the
  // certificate and the name checked, except on this machine's own loopback address.
  const bool loopbackHost = engine::IsLoopbackHost(hostName);
  // TRY goes on unencrypted when the server offers no TLS; ALL fails the transfer instead.
  curl_easy_setopt(c, CURLOPT_USE_SSL, loopbackHost ? static_cast<long>(CURLUSESSL_TRY) : static_cast<long>(CURLUSESSL_ALL));
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  const std::string ca = engine::TlsSettings::CaBundle();
  if (!ca.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, ca.c_str());
  return curl;
}

// libcurl's own text has more detail but may stay empty, hence the general text for the code as a
// fallback.
std::string CurlError(CURLcode code, const char* buffer) {
  return buffer[0] != '\0' ? std::string(buffer) : std::string(curl_easy_strerror(code));
}

}  // namespace

std::string VantFilesUtility::ReadAllText(const std::string& path) {
  Bytes b = ReadAllBytes(path);
  // EF BB BF 41 reads as "A". The size test keeps the indexing in range for files shorter than the
  // mark.
  size_t skip = b.size() >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF ? 3 : 0;
  return std::string(b.begin() + static_cast<std::ptrdiff_t>(skip), b.end());
}

VantFilesUtility::Bytes VantFilesUtility::ReadAllBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open '" + path + "'");
  Bytes b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw std::runtime_error("cannot read '" + path + "'");
  return b;
}

void VantFilesUtility::WriteAllText(const std::string& path, const std::string& content) {
  Utils::ReplaceFile(path, content.data(), content.size());
}

void VantFilesUtility::WriteAllBytes(const std::string& path, const Bytes& bytes) {
  Utils::ReplaceFile(path, bytes.data(), bytes.size());
}

void VantFilesUtility::WriteLine(const std::string& path, const std::string& text, bool overwrite) {
  const bool create = overwrite || !fs::exists(path);
  const std::string line = text + "\n";
  WriteStream(path, line.data(), line.size(), create ? std::ios::trunc : std::ios::app);
}

void VantFilesUtility::DeleteFile(const std::string& path) {
  std::error_code ec;
  if (fs::is_regular_file(path, ec)) fs::remove(path);
}

namespace {
// False once a removal failed (already logged).
bool DeleteTree(const fs::path& folder) {
  try {
    // The entries are collected before the first removal, so the iterator never walks a folder
    // that is being changed.
    std::vector<fs::path> files, folders;
    for (const auto& entry : fs::directory_iterator(folder)) {
      // is_directory() follows links, so a link to a folder is sorted with the files: the link is
      // removed and the folder it points to is left alone.
      if (entry.is_directory() && !entry.is_symlink())
        folders.push_back(entry.path());
      else
        files.push_back(entry.path());
    }
    for (const auto& f : files) VantFilesUtility::removeEntry(f);
    // The nested call has logged its failure, so this level only passes it up and leaves its own
    // folder in place.
    for (const auto& d : folders)
      if (!DeleteTree(d)) return false;
    VantFilesUtility::removeEntry(folder);
    return true;
  } catch (const std::exception& ex) {
    Debuger::Error("Exception ex.Message = {0}. Please make sure the folder is not used by any other program.",
                   std::string(ex.what()));
    return false;
  }
}
}  // namespace

void VantFilesUtility::DeleteFolder(const std::string& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return;
  DeleteTree(folder);
}

bool VantFilesUtility::IsDirectory(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool VantFilesUtility::IsDirectory(const fs::directory_entry& entry) {
  std::error_code ec;
  return entry.is_directory(ec);
}

bool VantFilesUtility::FtpUploadFile(const std::string& host, const std::string& user, const std::string& password,
                                     const std::string& folder, const std::string& localPath) {
  const std::string url = "ftp://" + host + "/" + folder + "/" + fs::path(localPath).filename().string();
  Debuger::Log("upload:{0}", localPath);
  std::ifstream in(localPath, std::ios::binary);
  std::error_code ec;
  const auto size = fs::file_size(localPath, ec);
  if (!in || ec) {
    Debuger::Log("FtpWeb Error desc:{0}", "cannot open " + localPath);
    return false;
  }
  char err[CURL_ERROR_SIZE] = {0};
  auto curl = FtpHandle(host, user, password, url, err);
  if (!curl) return false;
  std::vector<char> chunk(kFtpChunk);
  struct Source {
    std::ifstream* in;
    std::vector<char>* chunk;
    size_t pos = 0, len = 0;
  } src{&in, &chunk};
  // The plus turns the lambda into a plain function pointer: curl_easy_setopt is variadic and
  // would otherwise receive the closure object.
  auto read = +[](char* buffer, size_t size, size_t n, void* user) -> size_t {
    auto* s = static_cast<Source*>(user);
    if (s->pos == s->len) {  // refill in chunks of 4 MiB
      s->in->read(s->chunk->data(), static_cast<std::streamsize>(s->chunk->size()));
      s->len = static_cast<size_t>(s->in->gcount());
      s->pos = 0;
      if (s->len == 0) return 0;
    }
    // libcurl may ask for less than a chunk, so pos keeps the place between calls: at 64 KiB a
    // call, one refill of 4 MiB serves 64 calls.
    const size_t take = std::min(size * n, s->len - s->pos);
    std::memcpy(buffer, s->chunk->data() + s->pos, take);
    s->pos += take;
    return take;
  };
  curl_easy_setopt(curl.get(), CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(curl.get(), CURLOPT_TRANSFERTEXT, 0L);  // binary
  // The option reads a curl_off_t from the variable arguments, where no conversion takes place,
  // hence the cast.
  curl_easy_setopt(curl.get(), CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
  curl_easy_setopt(curl.get(), CURLOPT_READFUNCTION, read);
  curl_easy_setopt(curl.get(), CURLOPT_READDATA, &src);
  const CURLcode rc = curl_easy_perform(curl.get());
  if (rc != CURLE_OK) {
    Debuger::Log("FtpWeb Error desc:{0}", CurlError(rc, err));
    return false;
  }
  return true;
}

bool VantFilesUtility::FtpMakeDir(const std::string& host, const std::string& user, const std::string& password,
                                  const std::string& folder) {
  const std::string url = "ftp://" + host + "/" + folder;
  Debuger::Log("MakeDir:{0}", url);
  char err[CURL_ERROR_SIZE] = {0};
  // Connects to the root, not to the folder, which is still to be made; the full address above is
  // for the log.
  auto curl = FtpHandle(host, user, password, "ftp://" + host + "/", err);
  if (!curl) return false;
  struct curl_slist* commands = curl_slist_append(nullptr, ("MKD " + folder).c_str());
  // Quoted commands run before the transfer, and NOBODY leaves out the directory listing that
  // would follow. The list is not copied, so it is freed only after the perform. A server that
  // refuses MKD fails the call.
  curl_easy_setopt(curl.get(), CURLOPT_QUOTE, commands);
  curl_easy_setopt(curl.get(), CURLOPT_NOBODY, 1L);
  const CURLcode rc = curl_easy_perform(curl.get());
  curl_slist_free_all(commands);
  if (rc != CURLE_OK) {
    Debuger::Error("MakeDirFtp:{0}", CurlError(rc, err));
    return false;
  }
  return true;
}

VantFilesUtility::Bytes VantFilesUtility::LoadBytes(const std::string& path) {
  try {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open the file");
    Bytes out;
    char buffer[kAsyncBuffer];
    // The last block is usually short: read() then fails although gcount() is above 0, and the
    // second test keeps those bytes. 10000 bytes arrive as 4096, 4096 and 1808.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
      out.insert(out.end(), buffer, buffer + in.gcount());
      if (in.eof()) break;
    }
    if (in.bad()) throw std::runtime_error("read failed");
    Debuger::Log("Async Read Bytes Finish...");
    return out;
  } catch (const std::exception& ex) {
    Debuger::Error("文件读取出错 ：{0} {1}", path, std::string(ex.what()));
    throw;
  }
}

std::string VantFilesUtility::LoadText(const std::string& path) {
  // The whole buffer is decoded at once, so a surrogate pair split by a read block stays whole.
  return FromUtf16Bytes(LoadBytes(path));
}

void VantFilesUtility::WriteFileBytes(const std::string& path, const Bytes& bytes) {
  try {
    Utils::ReplaceFile(path, bytes.data(), bytes.size());
  } catch (const std::exception& ex) {
    Debuger::Error("文件写入出错 ：{0} {1}", path, std::string(ex.what()));
    throw;
  }
}

std::future<VantFilesUtility::Bytes> VantFilesUtility::LoadBytesAsync(const std::string& path) {
  return OnPool<Bytes>([path] { return LoadBytes(path); });
}

std::future<std::string> VantFilesUtility::LoadTextAsync(const std::string& path) {
  return OnPool<std::string>([path] { return LoadText(path); });
}

void VantFilesUtility::ReadBytesAsync(const std::string& path, std::function<void(const Bytes&)> readCallback) {
  engine::TaskPool::Shared().Run([path, cb = std::move(readCallback)] {
    // LoadBytes logs its own failure before it throws, so the handler below has nothing to add;
    // the callback is skipped.
    try {
      Bytes b = LoadBytes(path);
      if (cb) cb(b);
    } catch (const std::exception&) {
    }
  });
}

void VantFilesUtility::ReadTextAsync(const std::string& path, std::function<void(const std::string&)> readCallback) {
  engine::TaskPool::Shared().Run([path, cb = std::move(readCallback)] {
    std::error_code ec;
    if (!fs::exists(path, ec)) {
      Debuger::Log("file not found: {0}", path);
      return;
    }
    try {
      std::string text = LoadText(path);
      if (cb) cb(text);
      Debuger::Log("{0}", text);
    } catch (const std::exception& ex) {
      Debuger::Log("{0}", std::string(ex.what()));
    }
  });
}

void VantFilesUtility::ReadTextAsync(const std::string& path, std::function<void(const Bytes&)> readCallback) {
  // Turns the decoded text back into UTF-16 little-endian bytes, so the callback gets the file's
  // encoding and not UTF-8. Missing files and failed reads are handled by the string overload.
  ReadTextAsync(path, std::function<void(const std::string&)>([cb = std::move(readCallback)](const std::string& t) {
                  const std::string b = Utf16Bytes(t);
                  if (cb) cb(Bytes(b.begin(), b.end()));
                }));
}

std::future<void> VantFilesUtility::WriteFileBytesAsync(const std::string& path, const Bytes& bytes) {
  return OnPool<void>([path, bytes] { WriteFileBytes(path, bytes); });
}

void VantFilesUtility::WriteAllBytesAsync(const std::string& path, const Bytes& bytes,
                                          std::function<void()> writeFinish) {
  engine::TaskPool::Shared().Run([path, bytes, cb = std::move(writeFinish)] {
    try {
      // writeFinish runs only after this has returned, on the pool thread; a failure is logged
      // inside and skips it.
      WriteFileBytes(path, bytes);
      if (cb) cb();
    } catch (const std::exception&) {
    }
  });
}

void VantFilesUtility::WriteAllTextAsync(const std::string& path, const std::string& content,
                                         std::function<void()> writeFinish) {
  // Encoded on the calling thread; LoadText reads the result back.
  const std::string b = Utf16Bytes(content);
  WriteAllBytesAsync(path, Bytes(b.begin(), b.end()), std::move(writeFinish));
}
