/*
 * Builds folder paths as plain text from a root and a fixed name for each kind, without touching
 * the disk.
 */
#include "platform/special_folders.h"

#include "engine/application.h"

namespace platform {

const char* SpecialFolders::FolderName(SpecialFolder kind) {
  switch (kind) {
    case SpecialFolder::Desktop: return "Desktop";
    case SpecialFolder::MyDocuments: return "Documents";
    case SpecialFolder::MyMusic: return "Music";
    case SpecialFolder::MyVideos: return "Videos";
    case SpecialFolder::MyPictures: return "Pictures";
  }
  return "Other";
}

std::string SpecialFolders::Root() {
  // Evaluated on each call, so a changed persistentDataPath takes effect at once while root is
  // empty.
  return root.empty() ? engine::Application::persistentDataPath + "/SpecialFolders" : root;
}

std::string SpecialFolders::GetFolderPath(SpecialFolder kind) { return Root() + "/" + FolderName(kind); }

}  // namespace platform
