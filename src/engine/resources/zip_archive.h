#pragma once
// Internal: a read-only zip archive over a file or a byte buffer, safe to read from several
// threads (reads are serialised).
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct zip;

namespace engine::detail {

class ZipArchive {
 public:
  ~ZipArchive();
  // Null with *error set when the data is no consistent zip archive.
  static std::shared_ptr<ZipArchive> OpenFile(const std::string& path, std::string* error);
  static std::shared_ptr<ZipArchive> OpenMemory(std::vector<uint8_t> bytes, std::string* error);

  bool Has(const std::string& entry) const;
  std::vector<std::string> Names() const;
  // nullopt with *error set when absent, larger than maxBytes, or its data is corrupt.
  std::optional<std::vector<uint8_t>> Read(const std::string& entry, uint64_t maxBytes, std::string* error) const;
  void Close();

 private:
  ZipArchive() = default;
  mutable std::mutex mu_;
  zip* zip_ = nullptr;
  std::vector<uint8_t> memory_;  // the bytes an in-memory archive reads from
};

}  // namespace engine::detail
