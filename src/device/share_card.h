#pragma once
// What the game's share cards have in common: the marquee hidden while a card captures itself,
// the capture of the card's picture element into a file named by the local time in
// milliseconds, saving that file to the gallery behind the storage permissions, and handing it
// to Facebook, WhatsApp or the system share sheet. Each card keeps its own reports and texts.
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Graphic;
class Texture2D;
}  // namespace engine

namespace device {

// The marquee is hidden while a card captures itself and comes back once, however the capture
// ends: with its picture, refused at once, or with nothing of it on screen (then the capture's
// callback never runs and the hold goes with it).
class MarqueeHold {
 public:
  MarqueeHold();
  ~MarqueeHold();
  MarqueeHold(const MarqueeHold&) = delete;
  MarqueeHold& operator=(const MarqueeHold&) = delete;
  void Release();

 private:
  bool held_ = true;
};

enum class ShareTarget { Facebook, WhatsApp, System };

class ShareCard {
 public:
  using Captured = std::function<void(const std::string& path, std::shared_ptr<engine::Texture2D> picture)>;

  // Write and read storage, asked for together before a card is saved.
  static const std::vector<std::string>& StoragePermissions();
  // The local time in milliseconds: the name of every captured card.
  static std::string CaptureFileName();

  // Hides the marquee, captures the screen area of `area` into the persistent folder under the
  // time name and shows the marquee again before `then` runs. `then` runs only when something
  // was captured (and, in the second form, while `life` still holds).
  static void Capture(const engine::Graphic* area, Captured then);
  static void Capture(const engine::Graphic* area, std::weak_ptr<const void> life, Captured then);

  // Saves with `savePhoto` when both storage permissions are granted; after a refusal for good
  // ("UserPhotoForbid" 1) offers the settings page instead; otherwise explains the permissions
  // and asks for them on confirm (nothing is saved in that pass).
  static void SaveWithPermission(const std::string& path, const std::function<void(const std::string&)>& savePhoto);
  // Saves the file into the gallery: `successToast`, or "SaveImageFail" with the reason logged.
  static void SavePhoto(const std::string& path, const std::string& successToast);

  // Hands the picture to the target under the localised `titleKey`. A target app that is not
  // installed (result 1) shows its install toast; `result` then gets the code either way.
  static void ShareImage(const std::string& path, ShareTarget target, const std::string& titleKey,
                         const std::function<void(int32_t)>& result = {});
};

}  // namespace device
