#pragma once
// Our own stand-in for a media-gallery plug-in: the gallery permission (check and request),
// picking one picture, loading a picture file, saving a picture file or encoded bytes into an
// album, and the app's settings page. Nothing touches a phone: the gallery is a folder
// (settable root, one sub-folder per album), picks answer with a scripted path at the next
// drain of the main-thread queue, and every call is recorded.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Texture2D;
}

namespace platform {

// The plug-in's permission results.
enum class GalleryPermission : int { Denied = 0, Granted = 1, ShouldAsk = 2 };

// What the test scripts; see MediaGallery.
struct GalleryScript {
  GalleryPermission permission = GalleryPermission::Granted;
  std::string pickPath;
  // The gallery's folder; empty: <temporary cache>/Gallery.
  std::string galleryRoot;
  bool canOpenSettings = true;
  // A save that fails in the gallery itself answers (false, this) when not empty.
  std::string saveError;
};

class MediaGallery {
 public:
  // A path, or "" when the player backed out.
  using PickCallback = std::function<void(const std::string& path)>;
  // (success, saved path or error text).
  using SaveCallback = std::function<void(bool success, const std::string& pathOrError)>;

  static GalleryPermission CheckPermission();
  static GalleryPermission RequestPermission();
  // Asks for the permission and, when granted, shows the picker; `callback` gets the answer
  // at the next drain. Nothing is picked (and no callback comes) unless granted.
  static GalleryPermission PickImage(PickCallback callback, const std::string& title, const std::string& mime);
  // The picture at `path` decoded; null (logged) when missing or not a picture. `maxSize` <= 0
  // is no limit.
  static std::shared_ptr<engine::Texture2D> LoadImageAtPath(const std::string& path, int maxSize,
                                                            bool markNonReadable, bool generateMipmaps,
                                                            bool linearColorSpace);
  // Copies the file (or writes the bytes) as <root>/<album>/<fileName>; `callback` gets the
  // result at the next drain. Throws std::runtime_error when the source file cannot be read.
  // Nothing is saved (and no callback comes) unless the permission is granted.
  static GalleryPermission SaveImageFile(const std::string& existingPath, const std::string& album,
                                         const std::string& fileName, SaveCallback callback);
  static GalleryPermission SaveImageBytes(const std::vector<uint8_t>& bytes, const std::string& album,
                                          const std::string& fileName, SaveCallback callback);
  static bool CanOpenSettings();
  static void OpenSettings();

  // --- The test's side. ---
  using Script = GalleryScript;
  static inline Script script;
  static std::string GalleryRoot();
  static inline std::vector<std::string> calls;
  static void Reset();
};

}  // namespace platform
