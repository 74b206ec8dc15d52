/*
 * Trims picture folders by file name alone: it gathers the files named with digits, sorts them
 * newest first and removes those past the limit. File times are not read.
 */
#include "device/picture_files.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

#include "core/log/debuger.h"
#include "engine/application.h"

namespace device {

namespace fs = std::filesystem;

namespace {

// The number of a "<digits>.png" name, as text; empty for any other name.
std::string TimeOf(const fs::path& file) {
  // The match is exact: "12.PNG" and "shot12.png" both stay in the folder.
  if (file.extension() != ".png") return {};
  const std::string stem = file.stem().string();
  if (stem.empty() || !std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; })) return {};
  return stem;
}

}  // namespace

size_t KeepNewestPictures(const fs::path& folder, size_t keep) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return 0;
  std::vector<std::pair<std::string, fs::path>> pictures;
  // With the error code, a folder that cannot be read ends the loop instead of throwing.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string time = TimeOf(it->path().filename());
    if (!time.empty()) pictures.emplace_back(std::move(time), it->path());
  }
  if (pictures.size() <= keep) return 0;
  // Newest first: a longer number is later, the same length compares as text.
  std::sort(pictures.begin(), pictures.end(), [](const auto& a, const auto& b) {
    // "1000" comes before "999" by length, where plain text order would put "999" first.
    return a.first.size() != b.first.size() ? a.first.size() > b.first.size() : a.first > b.first;
  });
  size_t removed = 0;
  // With 12 pictures and 10 kept, indexes 10 and 11 go. A failed removal is not counted and the
  // loop goes on.
  for (size_t i = keep; i < pictures.size(); ++i)
    if (fs::remove(pictures[i].second, ec)) ++removed;
  Debuger::Log("removed {0} old pictures of {1}", static_cast<int64_t>(removed), folder.string());
  return removed;
}

void RemoveOldPictures() {
  const fs::path data(engine::Application::persistentDataPath);
  // Joined to an empty path, the second folder would become a relative "UpLoadTexture".
  if (data.empty()) return;
  KeepNewestPictures(data);
  KeepNewestPictures(data / "UpLoadTexture");
}

}  // namespace device
