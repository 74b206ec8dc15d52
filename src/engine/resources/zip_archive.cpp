/*
 * Opens zip archives read-only through libzip, from a path or from bytes in memory, and hands out
 * whole entries as byte vectors. Both factories return either an opened archive or null with the
 * reason in *error. Lookups, reads and Close take the same mutex, so an archive can be closed
 * while other threads still hold it; afterwards it answers as if it were empty, and Read reports
 * that it is closed.
 */
#include "engine/resources/zip_archive.h"

#include <memory>

#include <zip.h>

#include "engine/resources/bundle_format.h"

namespace engine::detail {

namespace {
std::string ErrorText(int code) {
  zip_error_t e;
  zip_error_init_with_code(&e, code);
  // The text belongs to the error object, so it is copied before zip_error_fini releases it.
  std::string s = zip_error_strerror(&e);
  zip_error_fini(&e);
  return s;
}
}  // namespace

ZipArchive::~ZipArchive() { Close(); }

std::shared_ptr<ZipArchive> ZipArchive::OpenFile(const std::string& path, std::string* error) {
  int code = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!z) {
    if (error) *error = ErrorText(code);
    return nullptr;
  }
  std::shared_ptr<ZipArchive> a(new ZipArchive());
  a->zip_ = z;
  return a;
}

std::shared_ptr<ZipArchive> ZipArchive::OpenMemory(std::vector<uint8_t> bytes, std::string* error) {
  std::shared_ptr<ZipArchive> a(new ZipArchive());
  // The bytes move into the object before libzip sees them. With a free flag of 0 libzip neither
  // copies nor frees the buffer, so memory_ must stay untouched until the archive is discarded.
  a->memory_ = std::move(bytes);
  zip_error_t err;
  zip_error_init(&err);
  zip_source_t* src = zip_source_buffer_create(a->memory_.data(), a->memory_.size(), 0, &err);
  if (!src) {
    if (error) *error = zip_error_strerror(&err);
    zip_error_fini(&err);
    return nullptr;
  }
  zip_t* z = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &err);
  if (!z) {
    if (error) *error = zip_error_strerror(&err);
    zip_error_fini(&err);
    // A failed open leaves the source with the caller; after a successful one the archive owns it.
    zip_source_free(src);
    return nullptr;
  }
  zip_error_fini(&err);
  a->zip_ = z;
  return a;
}

bool ZipArchive::Has(const std::string& entry) const {
  std::lock_guard lock(mu_);
  return zip_ && zip_name_locate(zip_, entry.c_str(), ZIP_FL_ENC_UTF_8) >= 0;
}

std::vector<std::string> ZipArchive::Names() const {
  std::lock_guard lock(mu_);
  std::vector<std::string> out;
  if (!zip_) return out;
  const zip_int64_t n = zip_get_num_entries(zip_, 0);
  for (zip_int64_t i = 0; i < n; ++i)
    if (const char* name = zip_get_name(zip_, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS)) out.emplace_back(name);
  return out;
}

std::optional<std::vector<uint8_t>> ZipArchive::Read(const std::string& entry, uint64_t maxBytes,
                                                     std::string* error) const {
  std::lock_guard lock(mu_);
  auto fail = [&](std::string why) -> std::optional<std::vector<uint8_t>> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  if (!zip_) return fail("the archive is closed");
  const zip_int64_t index = zip_name_locate(zip_, entry.c_str(), ZIP_FL_ENC_UTF_8);
  if (index < 0) return fail("no entry '" + entry + "'");
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(zip_, static_cast<zip_uint64_t>(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
    return fail("entry '" + entry + "' has no size");
  // Checked before the buffer is allocated, so the declared size cannot force a large allocation.
  // An entry of exactly maxBytes passes.
  if (st.size > maxBytes) return fail("entry '" + entry + "' is larger than allowed");
  // Declared after the lock, so on every return the entry is closed while the mutex is still held.
  std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> f(zip_fopen_index(zip_, static_cast<zip_uint64_t>(index), 0),
                                                       zip_fclose);
  if (!f) return fail(std::string("entry '" + entry + "' does not open: ") + zip_strerror(zip_));
  std::vector<uint8_t> out(static_cast<size_t>(st.size));
  zip_uint64_t got = 0;
  // zip_fread may deliver less than asked for; 0 means the data ended early, which the size check
  // below reports.
  while (got < st.size) {
    const zip_int64_t n = zip_fread(f.get(), out.data() + got, st.size - got);
    if (n < 0) return fail(std::string("entry '" + entry + "' is corrupt: ") + zip_file_strerror(f.get()));
    if (n == 0) break;
    got += static_cast<zip_uint64_t>(n);
  }
  if (got != st.size) return fail("entry '" + entry + "' is cut short");
  // libzip does not check the CRC of stored entries on every path; check it here.
  if ((st.valid & ZIP_STAT_CRC) &&
      bundle_format::Crc32({reinterpret_cast<const char*>(out.data()), out.size()}) != st.crc)
    return fail("entry '" + entry + "' is corrupt: CRC mismatch");
  return out;
}

void ZipArchive::Close() {
  std::lock_guard lock(mu_);
  if (zip_) {
    zip_discard(zip_);
    zip_ = nullptr;
  }
  // Only after the discard, since libzip reads from this buffer. The swap gives the memory back,
  // where clear() would keep the capacity.
  std::vector<uint8_t>().swap(memory_);
}

}  // namespace engine::detail
