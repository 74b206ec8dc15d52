#include "core/util/utils.h"

#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "core/util/utf16.h"
#include "engine/log.h"

namespace fs = std::filesystem;
using core::Bytes;

namespace {

std::optional<std::string> ReadWhole(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    // Something that exists but is not a regular file, such as a directory, is an error and not a
    // missing file.
    if (fs::exists(path, ec)) throw std::runtime_error("not a file: " + path.string());
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw std::runtime_error("cannot read " + path.string());
  return data;
}

void WriteWhole(const std::string& directory, const std::string& name, const char* data, size_t size) {
  Utils::EnsureDirectory(directory);
  // The parts are joined without a separator, so `directory` has to end with its own slash;
  // ReadBytesFile joins them the same way.
  Utils::ReplaceFile(directory + name, data, size);
}

}  // namespace

std::optional<Bytes> Utils::ReadBytesFile(const std::string& directory, const std::string& name) {
  auto data = ReadWhole(directory + name);
  if (!data) return std::nullopt;
  return core::ToBytes(*data);
}

std::optional<std::string> Utils::ReadTextFile(const std::string& path) { return ReadWhole(path); }

bool Utils::FileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

void Utils::EnsureDirectory(const std::string& directory) {
  if (directory.empty()) return;
  fs::create_directories(directory);
}

std::optional<std::vector<std::string>> Utils::ListTextFiles(const std::string& directory) {
  std::error_code ec;
  if (!fs::is_directory(directory, ec)) {
    // A missing directory is created and reported as no value, which differs from the empty list
    // an existing directory without .txt files gives.
    EnsureDirectory(directory);
    return std::nullopt;
  }
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(directory)) {
    if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path().string());
  }
  // Directory iteration has no specified order; sorting makes the result repeatable.
  std::sort(files.begin(), files.end());
  return files;
}

// Each write has a temporary name of its own: two threads writing one target at once must
// not share (and tear) one temporary file.
void Utils::ReplaceFile(const std::string& path, const void* data, size_t size) {
  static std::atomic<std::uint64_t> serial{0};
  const fs::path target(path);
  // The temporary file lies beside the target because a rename cannot cross file systems. The
  // process id keeps two processes apart, the serial two calls within one.
  const fs::path temp(path + "." + std::to_string(::getpid()) + "-" + std::to_string(++serial) + ".tmp");
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Flushed before the check so that an error in writing buffered data, such as a full disk,
    // shows up here and the target stays untouched.
    out.flush();
    if (!out) {
      out.close();
      std::error_code ec;
      fs::remove(temp, ec);
      throw std::runtime_error("cannot write " + target.string());
    }
  }
  std::error_code ec;
  // The rename swaps the complete file in at once: a reader opening the path gets the old content
  // or the new, not a half-written mix.
  fs::rename(temp, target, ec);
  if (ec) {
    std::error_code ignored;
    // A separate error code keeps the rename's own error for the exception.
    fs::remove(temp, ignored);
    throw fs::filesystem_error("cannot replace " + target.string(), temp, target, ec);
  }
}

void Utils::WriteBytesFile(const std::string& directory, const std::string& name, const Bytes& bytes) {
  WriteWhole(directory, name, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

void Utils::WriteTextFile(const std::string& directory, const std::string& name, const std::string& text) {
  WriteWhole(directory, name, text.data(), text.size());
}

Bytes Utils::Decompress(const Bytes& bytes, size_t maxOutput) {
  if (bytes.empty()) return {};  // an empty stream reads as nothing
  z_stream z{};
  // Adding 16 to the window bits makes zlib expect a gzip header and trailer.
  if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) throw std::runtime_error("gzip: cannot start");
  Bytes out;
  unsigned char buf[16384];
  z.next_in = const_cast<Bytef*>(bytes.data());
  size_t left = bytes.size();
  int rc = Z_OK;
  bool ended = false;
  while (true) {
    // avail_in is narrower than size_t on 64-bit systems, so input is handed over in pieces of at
    // most 1 GiB. inflate advances next_in itself, which is why it is set just once.
    if (z.avail_in == 0 && left > 0) {
      uInt n = static_cast<uInt>(std::min<size_t>(left, 1u << 30));
      z.avail_in = n;
      left -= n;
    }
    z.next_out = buf;
    z.avail_out = sizeof buf;
    rc = inflate(&z, Z_NO_FLUSH);
    const size_t produced = sizeof buf - z.avail_out;
    // Checked before appending, so `out` never exceeds the limit and the subtraction cannot wrap.
    // With a limit of 20,000 and 16,384 bytes held, a further 3,616 are accepted.
    if (produced > maxOutput - out.size()) {
      inflateEnd(&z);
      const std::string why = "gzip: the data decompresses to more than " + std::to_string(maxOutput) + " bytes; refused";
      engine::Debug::LogError(why);
      throw std::runtime_error(why);
    }
    out.insert(out.end(), buf, buf + produced);
    if (rc == Z_STREAM_END) {
      ended = true;
      if (z.avail_in == 0 && left == 0) break;
      // Another gzip member follows.
      if (inflateReset(&z) != Z_OK) break;
      // The next member must reach its own end as well; trailing bytes that are not a gzip member
      // make the whole call throw.
      ended = false;
      continue;
    }
    if (rc != Z_OK) break;  // Z_BUF_ERROR here means the input ended early
    // Input is used up and the output buffer has room, so nothing more can come. A full buffer
    // means output may still be pending, and the loop goes on.
    if (z.avail_in == 0 && left == 0 && z.avail_out != 0) break;
  }
  inflateEnd(&z);
  if (!ended) throw std::runtime_error("gzip: the data does not decode");
  return out;
}

Bytes Utils::Compress(const Bytes& bytes) {
  z_stream z{};
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("gzip: cannot start");
  // Room for the worst case lets one deflate call with Z_FINISH complete; any result but
  // Z_STREAM_END is therefore a failure.
  Bytes out(deflateBound(&z, static_cast<uLong>(bytes.size())) + 32);
  z.next_in = const_cast<Bytef*>(bytes.data());
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  int rc = deflate(&z, Z_FINISH);
  out.resize(out.size() - z.avail_out);
  deflateEnd(&z);
  if (rc != Z_STREAM_END) throw std::runtime_error("gzip: cannot compress");
  return out;
}

std::string Utils::ParseJsonData(const std::string& text) {
  // Without a backslash the text returns byte for byte, skipping the UTF-16 round trip that would
  // replace invalid UTF-8.
  if (text.find('\\') == std::string::npos) return text;
  std::u16string u = core::Utf8ToUtf16(text), out;
  auto hex = [](char16_t c) -> int {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
  };
  for (size_t i = 0; i < u.size(); ++i) {
    if (u[i] == u'\\' && i + 5 < u.size() && (u[i + 1] == u'u' || u[i + 1] == u'U')) {
      int d[4] = {hex(u[i + 2]), hex(u[i + 3]), hex(u[i + 4]), hex(u[i + 5])};
      if (d[0] >= 0 && d[1] >= 0 && d[2] >= 0 && d[3] >= 0) {
        out += static_cast<char16_t>((d[0] << 12) | (d[1] << 8) | (d[2] << 4) | d[3]);
        i += 5;
        continue;
      }
    }
    out += u[i];
  }
  return core::Utf16ToUtf8(out);
}
