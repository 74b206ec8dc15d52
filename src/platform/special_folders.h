#pragma once
// Our own stand-in for the operating system's special folders (pictures, documents, the
// desktop, ...). Each kind is a folder of its own name under one root, which the host or a
// test sets; by default the root is "SpecialFolders" in the persistent data folder, so
// nothing is written outside the app's own folders.
#include <string>

namespace platform {

enum class SpecialFolder {
  Desktop = 0,
  MyDocuments = 5,
  MyMusic = 13,
  MyVideos = 14,
  MyPictures = 39,
};

class SpecialFolders {
 public:
  // The folder of that kind (without a trailing separator); not created here.
  static std::string GetFolderPath(SpecialFolder kind);
  // The folder name of a kind under the root ("Pictures", ...); "Other" for a value
  // outside the enumeration.
  static const char* FolderName(SpecialFolder kind);

  // Where the kinds live; empty means the default under the persistent data folder.
  static inline std::string root;
  static std::string Root();
};

}  // namespace platform
