#pragma once
// The pictures the client writes for the moment (share and save pictures of the web pages and
// the settle windows' screenshots in the persistent data folder, the Android side's pictures in
// "UpLoadTexture/"), all named after the time in milliseconds they were made. Nothing else
// removes them, so each start keeps the newest few of each folder and removes the older ones.
#include <cstddef>
#include <filesystem>

namespace device {

inline constexpr size_t kPicturesKept = 10;

// Removes every "<digits>.png" file of `folder` but the `keep` newest (by the number in the
// name); other files stay. Returns how many were removed.
size_t KeepNewestPictures(const std::filesystem::path& folder, size_t keep = kPicturesKept);
// Both folders of the persistent data folder.
void RemoveOldPictures();

}  // namespace device
