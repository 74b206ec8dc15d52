/*
 * Plays a phone's gallery with a folder on disk and a script that decides the permission, the
 * picked path and forced save errors. Both save methods check their input and then share Save,
 * which writes the file under GalleryRoot. Answers to picks and saves are posted to the
 * main-thread queue, so a callback never runs inside the call that asked for it. The returned
 * permission only tells whether the request was let through; success or failure of a save comes
 * through the callback.
 */
#include "platform/media_gallery.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "engine/application.h"
#include "engine/log.h"
#include "engine/main_thread.h"
#include "engine/resources/outside_picture.h"
#include "engine/resources/texture2d.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

bool ReadFile(const std::string& path, std::vector<uint8_t>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Writes beside the target and renames, so a picture in the gallery is never half written.
bool WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes, std::string& error) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  // The temporary file sits in the same folder, as "a.png.tmp" for "a.png", so the rename does not
  // have to cross file systems.
  const fs::path tmp = path.string() + ".tmp";
  {
    // The inner scope closes the stream before the rename, so buffered bytes go out while the file
    // still has its temporary name.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) {
      error = "cannot write " + tmp.string();
      return false;
    }
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      error = "cannot write " + tmp.string();
      return false;
    }
  }
  fs::rename(tmp, path, ec);
  if (ec) {
    // The text is taken first because the remove below reuses ec and would overwrite the reason.
    error = ec.message();
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}

GalleryPermission Save(const std::vector<uint8_t>& bytes, const std::string& album, const std::string& fileName,
                       MediaGallery::SaveCallback callback) {
  // A refusal ends here: no file, no callback, and the caller learns of it from the return value
  // alone.
  if (MediaGallery::script.permission != GalleryPermission::Granted) return MediaGallery::script.permission;
  bool ok = false;
  std::string answer;
  // A scripted error skips the disk entirely, yet the callback still comes with false and this
  // text, and the method still returns Granted.
  if (!MediaGallery::script.saveError.empty()) {
    answer = MediaGallery::script.saveError;
  } else {
    const fs::path target = fs::path(MediaGallery::GalleryRoot()) / album / fileName;
    ok = WriteFile(target, bytes, answer);
    if (ok) answer = target.string();
  }
  // The lambda holds copies of the callback and the answer, since these locals are gone by the
  // time the queue is drained.
  if (callback)
    engine::MainThreadQueue::Instance().Post([callback, ok, answer] { callback(ok, answer); });
  return GalleryPermission::Granted;
}

}  // namespace

GalleryPermission MediaGallery::CheckPermission() {
  calls.push_back("CheckPermission");
  return script.permission;
}

GalleryPermission MediaGallery::RequestPermission() {
  calls.push_back("RequestPermission");
  return script.permission;
}

GalleryPermission MediaGallery::PickImage(PickCallback callback, const std::string& title, const std::string& mime) {
  calls.push_back("PickImage(" + mime + ", " + title + ")");
  if (script.permission != GalleryPermission::Granted) return script.permission;
  // Copied now, so changing the script before the drain does not alter a pick already made.
  std::string path = script.pickPath;
  if (callback) engine::MainThreadQueue::Instance().Post([callback, path] { callback(path); });
  return GalleryPermission::Granted;
}

std::shared_ptr<engine::Texture2D> MediaGallery::LoadImageAtPath(const std::string& path, int maxSize,
                                                                 bool markNonReadable, bool generateMipmaps,
                                                                 bool linearColorSpace) {
  calls.push_back("LoadImageAtPath(" + path + ")");
  std::vector<uint8_t> bytes;
  if (!ReadFile(path, bytes)) {
    engine::Debug::LogError("Couldn't load image: file not found " + path);
    return nullptr;
  }
  // A picked file is outside input: judged by its header, a large photo decoded scaled down.
  std::string reason;
  auto decoded = engine::OutsidePicture::DecodePhoto(bytes, &reason);
  if (!decoded) {
    // Separates data that is not a picture from a picture that was turned down, because the second
    // case has a reason worth logging.
    engine::Debug::LogError(reason == engine::OutsidePicture::kNotAPicture
                                ? "Couldn't load image: not a picture " + path
                                : "Couldn't load image: picture refused: " + reason + ": " + path);
    return nullptr;
  }
  auto texture = std::make_shared<engine::Texture2D>(decoded->width(), decoded->height(),
                                                     engine::TextureFormat::RGBA32, generateMipmaps,
                                                     linearColorSpace);
  texture->SetPixels32(decoded->GetPixels32());
  texture->Apply(generateMipmaps, markNonReadable);
  if (maxSize > 0 && (texture->width() > maxSize || texture->height() > maxSize)) {
    // One factor from the longer side keeps the proportions: 4000x3000 with maxSize 1000 gives
    // 0.25 and so 1000x750. Smaller pictures are never enlarged.
    const double factor = static_cast<double>(maxSize) / std::max(texture->width(), texture->height());
    // The floor of 1 keeps very thin pictures alive: 5000x2 with maxSize 1000 has a factor of 0.2,
    // and a height of 0.4 would otherwise be cut to 0.
    texture = texture->Scaled(std::max(1, static_cast<int>(texture->width() * factor)),
                              std::max(1, static_cast<int>(texture->height() * factor)));
  }
  return texture;
}

GalleryPermission MediaGallery::SaveImageFile(const std::string& existingPath, const std::string& album,
                                              const std::string& fileName, SaveCallback callback) {
  calls.push_back("SaveImageFile(" + existingPath + ", " + album + ", " + fileName + ")");
  std::vector<uint8_t> bytes;
  // Thrown before the permission is looked at, so an unreadable source throws even when saving
  // would have been refused.
  if (!ReadFile(existingPath, bytes)) throw std::runtime_error("File not found: " + existingPath);
  return Save(bytes, album, fileName, std::move(callback));
}

GalleryPermission MediaGallery::SaveImageBytes(const std::vector<uint8_t>& bytes, const std::string& album,
                                               const std::string& fileName, SaveCallback callback) {
  calls.push_back("SaveImageBytes(" + std::to_string(bytes.size()) + ", " + album + ", " + fileName + ")");
  // Also ahead of the permission check: empty bytes are a caller's error whatever the script says.
  if (bytes.empty()) throw std::runtime_error("Image bytes are empty");
  return Save(bytes, album, fileName, std::move(callback));
}

bool MediaGallery::CanOpenSettings() { return script.canOpenSettings; }

void MediaGallery::OpenSettings() { calls.push_back("OpenSettings"); }

std::string MediaGallery::GalleryRoot() {
  // Worked out on each call, so a changed script root or cache path counts from the next save.
  if (!script.galleryRoot.empty()) return script.galleryRoot;
  return (fs::path(engine::Application::temporaryCachePath) / "Gallery").string();
}

// Answers already posted to the main-thread queue are not withdrawn and still arrive at the next
// drain.
void MediaGallery::Reset() {
  script = Script{};
  calls.clear();
}

}  // namespace platform
